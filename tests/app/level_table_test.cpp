// The level table and what reads it: the HUD panel's analytics names, a level's finish, the story restart.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/services/recording_analytics.h"
#include "game/app/Globals.h"
#include "game/app/LevelTable.h"
#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Setting_Panel.h"
#include "platform/headless/headless_host.h"

namespace {

TEST(LevelTable, EveryLevelHasOneRowWithItsMarkerAndItsFirstSceneStartedByTheStory)
{
    std::set<std::string> finishers;
    for (int n = 1; n <= Level_Count; ++n) {
        const Level_Row* row = Level_Of(n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(row->number, n);
        // The marker of level n is "Unlock_<n+1>" with 100 + that number.
        EXPECT_EQ(std::string(row->unlockKey), "Unlock_" + std::to_string(n + 1));
        // For level 9 the key is "Unlock_10" and the value 110.
        EXPECT_EQ(row->unlockValue, 101 + n);
        EXPECT_EQ(Level_Finished_By(row->finishingScene), row) << row->finishingScene;
        // insert() reports false for a class already in the set, so two levels cannot share a
        // finishing scene: a lookup by scene could give back just one of them.
        EXPECT_TRUE(finishers.insert(row->finishingScene).second) << row->finishingScene;
        // The story's first hand-over starts the level's first scene.
        EXPECT_EQ(std::string(row->handOvers[0].sceneClass), row->firstScene) << n;
    }
    // Numbers outside 1 to Level_Count, 0 and negative ones included, give null and not the
    // nearest row.
    for (int n : {-1, 0, Level_Count + 1}) EXPECT_EQ(Level_Of(n), nullptr) << n;
    EXPECT_EQ(Level_Finished_By("Wakeup_View"), nullptr) << "the wake-up scene hands over; the hub completes level 1";
}

TEST(LevelTable, TheHudPanelOfAnySceneOfALevelReportsTheLevelsFirstScene)
{
    tf::HeadlessHost host;
    for (int level : {4, 10}) {
        auto recording = std::make_unique<tf::RecordingAnalytics>();
        // The plain pointer is taken before the recorder is moved away, and is read only while
        // that recorder is the installed one.
        tf::RecordingAnalytics* calls = recording.get();
        tf::setAnalytics(std::move(recording));
        Selected_Level = level;
        Setting_Panel* panel = Setting_Panel::create();
        EXPECT_TRUE(calls->calls().empty()) << "a panel whose scene is refused is never entered, and reports nothing";
        // Entering, leaving and entering again by hand stands for a scene that is covered and then
        // uncovered; the second entry must add no calls.
        panel->onEnter();
        panel->onExit();
        panel->onEnter();
        const std::string name = Level_Of(level)->firstScene;
        EXPECT_EQ(calls->calls(), (std::vector<tf::RecordingAnalytics::Call>{
                                      {"setCurrentScreen", name + "_Screen", name + "_Screen"},
                                      {"logEvent", name + "_Start", ""}}))
            << "reported once, on the first entry, not again when the scene is uncovered";
    }
    // With level 0 selected there is no row to take a name from, so the panel must report nothing
    // when it is entered.
    Selected_Level = 0;
    auto recording = std::make_unique<tf::RecordingAnalytics>();
    tf::RecordingAnalytics* calls = recording.get();
    tf::setAnalytics(std::move(recording));
    Setting_Panel::create()->onEnter();
    EXPECT_TRUE(calls->calls().empty()) << "the level-select screen is no level";
    // Analytics is global, so the recorder is taken out again before the next test runs.
    tf::setAnalytics(nullptr);
}

// A scene that finishes as the class it is named after.
class Finishing_Scene : public Scene_Frame {
public:
    // The pointer is kept and the text is not copied, so the name must outlive the scene; the
    // string literals used here do.
    explicit Finishing_Scene(const char* name) : name_(name) {}
    const char* className() const override { return name_; }
    void Finish() { Finish_Level(nullptr); }

private:
    const char* name_;
};

// The scene's class name alone decides which marker is saved: "Tea_Serve_View" finishes level 9,
// so "Unlock_10" gets 110, while "TeaMaking_View" is no level's last scene.
TEST(LevelTable, ALevelsLastSceneSavesTheMarkerOfItsRowAndOtherScenesSaveNone)
{
    tf::HeadlessHost host;
    auto finish = [](const char* sceneClass) {
        auto* scene = tf::makeAutoreleased<Finishing_Scene>(sceneClass);
        scene->init();
        scene->Finish();
    };
    finish("Tea_Serve_View");
    EXPECT_EQ(host.store().getIntegerForKey("Unlock_10", 0), 110);
    finish("TeaMaking_View");
    // Markers run one ahead of the levels, hence 2 to Level_Count + 1. Number 10 is skipped
    // because the first finish wrote it; the default of 0 coming back for the others shows that
    // neither finish touched them.
    for (int n = 2; n <= Level_Count + 1; ++n) {
        if (n == 10) continue;
        EXPECT_EQ(host.store().getIntegerForKey("Unlock_" + std::to_string(n), 0), 0) << n;
    }
}

TEST(LevelTable, RestartingTheStoriesClearsEveryLevelsCounterAndTheTitles)
{
    // Every entry starts away from 0, so a 0 afterwards can come only from the restart.
    for (int& entry : Text_Sequence) entry = 3;
    Restart_Stories();
    for (int entry = 0; entry <= 13; ++entry) EXPECT_EQ(Text_Sequence[entry], 0) << entry;
    EXPECT_EQ(Text_Sequence[14], 3) << "the last entry is no story's and is left alone";
}

} // namespace
