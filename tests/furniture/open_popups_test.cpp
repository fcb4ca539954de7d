// What is open on screen is one model: a popup over another, a result popup that arrives while a
// settings or exit popup is open, the back key just after a popup closed, and scenes covered and
// uncovered with popups open. Every button that shows keeps working.
#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/media/menu.h"
#include "engine/media/widget.h"
#include "furniture_fixture.h"
#include "game/app/Globals.h"

using namespace tf;

namespace {

enum class Lower { SettingsButton, BackKey, LevelButton };
enum class Result { Complete, GameOver };

void Open_Lower(Furniture_Stage& stage, Lower lower)
{
    if (lower == Lower::SettingsButton) stage.tapNode(stage.panel()->settingButton());
    if (lower == Lower::BackKey) stage.host.releaseKey(KeyCode::Back);
    if (lower == Lower::LevelButton) stage.tapNode(stage.panel()->levelButton());
    // Open and still, and the corner button's own press is over.
    stage.host.runSeconds(0.7);
}

void Close_Lower(Furniture_Stage& stage, Lower lower)
{
    if (lower == Lower::SettingsButton) stage.tapNode(stage.panel()->closeButton());
    else stage.tapNode(stage.panel()->noItem());
}

class ResultOverALowerPopup : public ::testing::TestWithParam<std::tuple<Lower, Result>> {};

// The result popup waits until the popup under it has closed, then opens alive: its buttons
// answer and the back key leaves it alone.
TEST_P(ResultOverALowerPopup, OpensOnceTheLowerPopupHasClosedAndAnswers)
{
    const auto [lower, result] = GetParam();
    Furniture_Stage stage;
    Setting_Panel* p = stage.panel();
    Open_Lower(stage, lower);
    ASSERT_TRUE(p->isSettingPopupOpen() || p->isExitPopupOpen());
    if (result == Result::Complete) p->Level_Complete_Call();
    else p->Level_GameOver_Call();
    stage.host.runSeconds(2.2);
    const auto resultOpen = [&] { return result == Result::Complete ? p->isResultPopupOpen() : p->isGameOverOpen(); };
    EXPECT_FALSE(resultOpen()) << "not over the open popup";
    EXPECT_TRUE(PopupOpen);

    Close_Lower(stage, lower);
    stage.host.runSeconds(0.7);
    EXPECT_FALSE(p->isSettingPopupOpen() || p->isExitPopupOpen());
    EXPECT_TRUE(resultOpen());
    stage.host.runSeconds(3);
    EXPECT_TRUE(PopupOpen) << "the closed popup did not unlock the scene under the result popup";
    stage.host.releaseKey(KeyCode::Back);
    stage.host.runFrames(2);
    EXPECT_FALSE(p->isExitPopupOpen()) << "the back key does nothing over a result popup";
    Sprite* replay = result == Result::Complete ? p->completeReplay() : p->gameOverReplay();
    stage.tapNode(replay);
    EXPECT_EQ(replay->getTag(), 1) << "the result popup's buttons answer";
}

INSTANTIATE_TEST_SUITE_P(Popups, ResultOverALowerPopup,
                         ::testing::Combine(::testing::Values(Lower::SettingsButton, Lower::BackKey,
                                                              Lower::LevelButton),
                                            ::testing::Values(Result::Complete, Result::GameOver)));

// The settings popup still fades out for 0.65 s after its close: an exit popup opened by the
// back key in that time keeps the scene locked and its Yes and No answer.
TEST(BackKeyAfterClosingSettings, TheExitPopupItOpensIsAlive)
{
    for (double after : {0.50, 0.55, 0.62}) {
        SCOPED_TRACE(after);
        Furniture_Stage stage;
        Setting_Panel* p = stage.panel();
        Open_Lower(stage, Lower::SettingsButton);
        stage.tapNode(p->closeButton());
        stage.host.runSeconds(after);
        stage.host.releaseKey(KeyCode::Back);
        stage.host.runSeconds(1);
        ASSERT_TRUE(p->isExitPopupOpen());
        EXPECT_TRUE(PopupOpen) << "the settings popup's end did not clear the exit popup's lock";
        stage.tapNode(p->noItem());
        stage.host.runSeconds(0.6);
        EXPECT_FALSE(p->isExitPopupOpen());
        EXPECT_FALSE(PopupOpen);
        tf::Director::destroyInstance();
    }
}

// Yes leaves the screen 0.5 s later; until then the scene and the corner buttons stay locked.
TEST(ExitPopupYes, KeepsTheSceneLockedUntilTheScreenChanges)
{
    Furniture_Stage stage;
    Setting_Panel* p = stage.panel();
    Open_Lower(stage, Lower::BackKey);
    stage.tapNode(p->yesItem());
    stage.host.runSeconds(0.2);
    EXPECT_TRUE(PopupOpen);
    stage.tapNode(p->settingButton());
    stage.host.runSeconds(0.2);
    EXPECT_FALSE(p->isSettingPopupOpen()) << "the corner buttons are locked after Yes";
    stage.host.runSeconds(1.5);
    EXPECT_EQ(query::visibleSceneClass(), "LevelScreen");
}

// A scene pushed over one with an open popup is not blocked by it; when it pops, the popup below
// is back and answers. A scene that pops with a popup of its own open leaves nothing locked.
TEST(Covering, PopupsBelongToTheirSceneAcrossAPushAndAPop)
{
    struct Case {
        bool popupBelow;
        bool popupOnTop;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "below " << c.popupBelow << ", on top " << c.popupOnTop);
        Furniture_Stage stage;
        Setting_Panel* below = stage.panel();
        if (c.popupBelow) Open_Lower(stage, Lower::SettingsButton);
        Scene* top = Scene::create();
        Setting_Panel* onTop = Setting_Panel::create();
        top->addChild(onTop);
        stage.host.director()->pushScene(top);
        stage.host.runFrames(2);
        EXPECT_FALSE(PopupOpen) << "the scene on top is free";
        if (c.popupOnTop) {
            stage.host.releaseKey(KeyCode::Back);
            stage.host.runSeconds(0.6);
            ASSERT_TRUE(onTop->isExitPopupOpen());
            EXPECT_TRUE(PopupOpen);
        }
        stage.host.director()->popScene();
        stage.host.runFrames(2);
        EXPECT_EQ(static_cast<bool>(PopupOpen), c.popupBelow);
        if (c.popupBelow) {
            stage.tapNode(below->closeButton());
            stage.host.runSeconds(0.8);
            EXPECT_FALSE(below->isSettingPopupOpen());
            EXPECT_FALSE(PopupOpen) << "the uncovered popup closed";
        }
        stage.tapNode(below->settingButton());
        stage.host.runSeconds(0.6);
        EXPECT_TRUE(below->isSettingPopupOpen()) << "the uncovered scene answers";
        tf::Director::destroyInstance();
    }
}

} // namespace
