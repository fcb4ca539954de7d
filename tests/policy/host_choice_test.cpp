// Against the real JVM and the host stand-ins: the host activity's start-up answer chooses the
// advertisement policy (a host without the question keeps the default), and in the family-safe
// policy a rewarded video is asked for only after the child's yes, and only while one is loaded.
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/Ad_Policy.h"
#include "game/app/AppDelegate.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Video_Confirm_Popup.h"
#include "game/kit/Video_Gate.h"
#include "tests/bridge/jvm_fixture.h"

namespace tf::test {
namespace {

const char* const kPolicy = "tumblefern.ad.policy";

// The Java properties and the advertisement setting outlive a test, so they are put back after
// each one; otherwise a family-safe run would change the tests that follow.
class HostChoice : public JvmTest {
protected:
    void TearDown() override
    {
        clearJavaProperty(kPolicy);
        clearJavaProperty("tumblefern.ad.rewardLoaded");
        Set_Ad_Setting(Ad_Setting::Default);
        JvmTest::TearDown();
    }
};

// Only the exact text "family-safe" switches the policy. Another case, a trailing space, "default"
// or no answer at all leaves the default.
TEST_F(HostChoice, TheActivitysAnswerChoosesThePolicy)
{
    struct Row {
        const char* property;  // null: not set
        Ad_Setting expected;
    };
    for (const Row& row : {Row{nullptr, Ad_Setting::Default}, Row{"default", Ad_Setting::Default},
                           Row{"family-safe", Ad_Setting::Family_Safe}, Row{"Family-Safe", Ad_Setting::Default},
                           Row{"family-safe ", Ad_Setting::Default}}) {
        if (row.property) setJavaProperty(kPolicy, row.property);
        else clearJavaProperty(kPolicy);
        // Without this reset, a row that expects the default could still see the family-safe
        // setting of the row before it.
        Set_Ad_Setting(Ad_Setting::Default);
        Adopt_Host_Ad_Policy(BridgeClass::Ad_Policy_Answer());
        EXPECT_EQ(Current_Ad_Setting(), row.expected) << (row.property ? row.property : "(unset)");
    }
}

TEST_F(HostChoice, AHostActivityWithoutTheQuestionKeepsTheDefault)
{
    // The property says family-safe, so a default result can only come from the class lacking the
    // method.
    setJavaProperty(kPolicy, "family-safe");
    const char* activity = AppActivityClassName;
    // A real class of the host that has no such method.
    AppActivityClassName = "org/tumblefern/host/HostSettings";
    EXPECT_EQ(BridgeClass::Ad_Policy_Answer(), "");
    Adopt_Host_Ad_Policy(BridgeClass::Ad_Policy_Answer());
    // The class name is a global that later bridge calls use, so it is restored before the last
    // checks.
    AppActivityClassName = activity;
    EXPECT_EQ(Current_Ad_Setting(), Ad_Setting::Default);
    // Looking up a missing method leaves a Java exception pending, and most JNI calls must not be
    // made until it is cleared.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
}

// The setting is not touched by hand here: the launch itself has to ask the host and adopt the
// answer.
TEST_F(HostChoice, TheGameAsksAtLaunch)
{
    setJavaProperty(kPolicy, "family-safe");
    AppDelegate app;
    app.applicationDidFinishLaunching();
    EXPECT_TRUE(Family_Safe());
}

// A bare layer with the gate mixed in, so the question and the reward can be tested without
// playing a level.
class Offering : public Layer, public Video_Gate {
public:
    static Offering* create() { return createInitialized<Offering>(); }
};

// Runs the offering's scene past the quiet start, during which the family-safe policy asks for
// nothing, then forgets the SDK calls made so far. Whatever Video_Asked finds afterwards was
// caused by the test.
class FamilySafeVideo : public HostChoice {
protected:
    void SetUp() override
    {
        HostChoice::SetUp();
        Set_Ad_Setting(Ad_Setting::Family_Safe);
        Scene* scene = Scene::create();
        offering_ = Offering::create();
        scene->addChild(offering_);
        host_->director()->runWithScene(scene);
        host_->runSeconds(Quiet_Start_Seconds + 1);
        forgetSdkCalls();
    }
    // The two counters tell a yes from a no and also show that an answer was reported once, not
    // twice. The second that follows gives the popup time to open.
    void Offer()
    {
        offering_->Ask_Confirmed(offering_, {"FCV_Revive_Clock.png", 1, "+ 30"}, [this] { ++asked_; },
                                 [this] { ++declined_; });
        host_->runSeconds(1);
    }
    void Tap(const Node* node) { host_->tap(query::worldBox(node).center()); }
    // Searches the text of the recorded calls, so it stays true after the first request until the
    // record is cleared.
    bool Video_Asked() const { return sdkCalls().find("RewardVideoAD") != std::string::npos; }

    Offering* offering_ = nullptr;
    int asked_ = 0;
    int declined_ = 0;
};

TEST_F(FamilySafeVideo, AYesToALoadedVideoAsksForItAndTheRewardArrives)
{
    Offer();
    Video_Confirm_Popup* popup = offering_->confirmPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(Video_Asked()) << "nothing before the yes";
    ASSERT_TRUE(popup->watchReady());
    Tap(popup->watchButton());
    host_->runSeconds(1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(Video_Asked());
    EXPECT_EQ(asked_, 1);
    bool arrived = false;
    // The reward comes some time after the request, so it is polled each frame for up to 360
    // frames. The loop stops at the first true and does not rely on the answer staying true.
    for (int frame = 0; frame < 6 * 60 && !arrived; ++frame) {
        host_->runFrames(1);
        arrived = offering_->Reward_Arrived();
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(declined_, 0);
}

TEST_F(FamilySafeVideo, WithNoVideoLoadedTheWatchButtonIsGreyAndDoesNothing)
{
    // Set before the offer, so the popup already finds no video when it opens.
    setJavaProperty("tumblefern.ad.rewardLoaded", "no");
    Offer();
    Video_Confirm_Popup* popup = offering_->confirmPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->watchReady());
    EXPECT_EQ(popup->watchButton()->getOpacity(), 150);
    // A tap on the grey button must neither close the question nor count as an answer.
    Tap(popup->watchButton());
    host_->runSeconds(1);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(Video_Asked());

    // The video loads while the question is open: the button wakes up.
    setJavaProperty("tumblefern.ad.rewardLoaded", "yes");
    // The open popup looks again at intervals; the extra 0.1 s makes sure that one check falls
    // after the video has loaded.
    host_->runSeconds(Video_Confirm_Popup::kReadyCheckSeconds + 0.1);
    EXPECT_TRUE(popup->watchReady());
    // The Back key counts as a no: the popup closes, the refusal is reported once, and no video is
    // asked for although one is now loaded.
    host_->releaseKey(KeyCode::Back);
    host_->runSeconds(1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(declined_, 1);
    EXPECT_FALSE(Video_Asked());
}

} // namespace
} // namespace tf::test
