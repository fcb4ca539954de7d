// The grown-up gate before the privacy page: a child's taps, thousands of them, never pass it;
// a grown-up who reads the question passes it in a few taps, and only then does the page open;
// it closes by its own button and by the back key, and it keeps and sends nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/media/sprite.h"
#include "engine/services/page_opener.h"
#include "engine/services/recording_analytics.h"
#include "game/app/Globals.h"
#include "game/furniture/Grown_Up_Gate.h"
#include "game/furniture/Setting_Panel.h"
#include "game/screens/MainScreen.h"
#include "tests/screens/screen_test_support.h"
#include "tests/support/child_dice.h"

namespace tf::test {
namespace {

class PrivacyGateTest : public ScreenTest {
protected:
    void SetUp() override
    {
        setPageOpener(std::make_unique<Recording_Opener>(opened));
        host.store().setBoolForKey("Mainscreen_First_Effect", true);
        start(MainScreen::createScene());
        host.runSeconds(3);
        title_ = screenLayer<MainScreen>();
        ASSERT_NE(title_, nullptr);
    }
    void TearDown() override
    {
        setPageOpener(nullptr);
        ScreenTest::TearDown();
    }
    Grown_Up_Gate* gate() const { return title_->gate(); }
    Node* privacy() const { return query::firstByPicture(query::visibleScene(), "BT_privacy_policy.png"); }
    // Presses the privacy button and waits until the gate has grown in and the press's input
    // lock is over.
    void Open_Gate()
    {
        tapNode(privacy());
        for (int frame = 0; frame < 120 && !(gate()->isSettled() && inputOn()); ++frame) host.runFrames(1);
        ASSERT_TRUE(gate()->isSettled() && inputOn());
    }
    void Type(int digit)
    {
        tapNode(gate()->key(digit));
        host.runSeconds(0.3);
    }

    std::vector<std::string> opened;
    MainScreen* title_ = nullptr;
};

TEST_F(PrivacyGateTest, AGrownUpWhoReadsTheQuestionPassesAndOnlyThenThePageOpens)
{
    auto recorder = std::make_unique<RecordingAnalytics>();
    RecordingAnalytics* analytics = recorder.get();
    setAnalytics(std::move(recorder));
    const int flushesBefore = host.store().flushCount();
    Open_Gate();
    EXPECT_TRUE(opened.empty()) << "the button alone opens nothing";
    EXPECT_TRUE(PopupOpen);
    EXPECT_EQ(gate()->dimmer()->getOpacity(), 200) << "the screen dims under the gate";
    const std::string question = gate()->question();
    for (int i = 0; i < Grown_Up_Gate::kDigits; ++i) {
        static const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
        EXPECT_NE(question.find(kWords[gate()->answer()[i]]), std::string::npos) << question;
        EXPECT_TRUE(opened.empty()) << "not before the last digit";
        Type(gate()->answer()[i]);
    }
    host.runSeconds(0.5);
    EXPECT_EQ(opened, std::vector<std::string>{TF_PRIVACY_URL});
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_FALSE(PopupOpen);
    EXPECT_EQ(host.store().flushCount(), flushesBefore) << "the gate keeps nothing";
    EXPECT_FALSE(host.store().isDirty());
    EXPECT_TRUE(analytics->calls().empty()) << "and sends nothing";
    setAnalytics(nullptr);
    EXPECT_EQ(screen(), "MainScreen");
}

TEST_F(PrivacyGateTest, AWrongDigitStartsAgainWithANewQuestionAndTheThirdClosesTheGate)
{
    Open_Gate();
    for (int tries = 1; tries <= Grown_Up_Gate::kTries; ++tries) {
        const int wrong = (gate()->answer()[0] + 1) % 10;
        Type(wrong);
        if (tries < Grown_Up_Gate::kTries) {
            EXPECT_TRUE(gate()->isOpen());
            EXPECT_EQ(gate()->typed(), 0);
            // A right digit during the pause is not taken.
            Type(gate()->answer()[0]);
            EXPECT_EQ(gate()->typed(), 0);
            host.runSeconds(Grown_Up_Gate::kWrongPause);
        }
    }
    host.runSeconds(1);
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_TRUE(opened.empty());
}

TEST_F(PrivacyGateTest, ItClosesByItsButtonAndTheBackKeyWithoutTheExitPopup)
{
    const char* const ways[] = {"close button", "back key"};
    for (const char* way : ways) {
        Open_Gate();
        if (way == ways[0]) tapNode(gate()->closeButton());
        else host.releaseKey(KeyCode::Back);
        host.runSeconds(2.5);
        EXPECT_FALSE(gate()->isOpen()) << way;
        EXPECT_FALSE(MS_STN->isExitPopupOpen()) << way;
        EXPECT_FALSE(PopupOpen) << way;
    }
    EXPECT_TRUE(opened.empty());
    tapNode(query::firstByPicture(query::visibleScene(), "MS_Play.png"));
    EXPECT_TRUE(runUntilScreen("LevelScreen", 5)) << "the title screen works on";
}

// A young child at the gate: taps mostly on the bright keys, sometimes anywhere, and whenever the
// gate closes opens it again. Over thousands of taps it never passes.
class ChildAtTheGate : public PrivacyGateTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(ChildAtTheGate, NeverPasses)
{
    Child_Dice dice{GetParam() * 2654435761u + 11};
    int keyTaps = 0;
    int openings = 0;
    for (int tap = 0; tap < 4000 && opened.empty(); ++tap) {
        if (!gate()->isOpen()) {
            tapNode(privacy());
            ++openings;
        } else if (dice.next() % 5 != 0) {
            tapNode(gate()->key(static_cast<int>(dice.next() % 10)));
            ++keyTaps;
        } else {
            host.tap({dice.within(0, 1136), dice.within(0, 640)});
        }
        host.runFrames(4 + static_cast<int>(dice.next() % 12));
    }
    EXPECT_TRUE(opened.empty()) << "after " << keyTaps << " key taps";
    EXPECT_GT(keyTaps, 1500) << "the child kept at the keys";
    EXPECT_GT(openings, 50) << "and the gate kept opening";
    EXPECT_NE(screen(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChildAtTheGate, ::testing::Values(1u, 2u, 3u));

} // namespace
} // namespace tf::test
