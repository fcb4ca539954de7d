// Rewarded-video callbacks from many Java threads while the game's own video scenes (the
// dress-up and the fishing) come and go: each scene asks for a video through the SDK stand-in,
// and is replaced a few frames later, while the stand-in's SDK thread and a storm of test threads
// keep reporting loads, failures and earned rewards. Meant to be run under the thread sanitizer
// as well.
#include <gtest/gtest.h>

#include <string>

#include "engine/director/transition.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/AppDelegate.h"
#include "game/app/LevelRouting.h"
#include "game/kit/Video_Gate.h"

#include "tests/bridge/jvm_fixture.h"

namespace tf::test {
namespace {

struct Video_Scene {
    int level;
    const char* sceneClass;
};
constexpr Video_Scene kVideoScenes[] = {{3, "Dressup_View"}, {7, "FIshCathching_View"}};

class CallbackScenesTest : public JvmTest {
protected:
    void SetUp() override
    {
        JvmTest::SetUp();
        setJavaProperty("tumblefern.ad.rewardFrames", "4");
        app_.applicationDidFinishLaunching();
        host_->runFrames(1);
    }
    void TearDown() override
    {
        clearJavaProperty("tumblefern.ad.rewardFrames");
        JvmTest::TearDown();
    }

    // Starts the level and runs frames until its first scene shows with no transition running.
    Video_Gate* Enter(const Video_Scene& scene)
    {
        Start_Level(scene.level);
        for (int frame = 0; frame < 10 * 60; ++frame) {
            host_->runFrames(1);
            if (query::visibleSceneClass() == scene.sceneClass && !host_->director()->getRunningTransition()) break;
        }
        for (Node* child : query::visibleScene()->getChildren())
            if (auto* gate = dynamic_cast<Video_Gate*>(child)) return gate;
        return nullptr;
    }

    AppDelegate app_;
};

TEST_F(CallbackScenesTest, RewardsFromManyJavaThreadsOnlyReachTheLiveVideoSceneWhileScenesComeAndGo)
{
    constexpr int kThreads = 3;
    constexpr int kEach = 400;
    for (int round = 0; round < 24; ++round) {
        const Video_Scene& scene = kVideoScenes[round % 2];
        Video_Gate* gate = Enter(scene);
        ASSERT_NE(gate, nullptr) << scene.sceneClass << " in round " << round;
        // A new storm each round, still sending while the scene asks, is replaced and goes.
        ASSERT_TRUE(startSending("QuorVexOnUserEarnedReward", kThreads, kEach));
        ASSERT_TRUE(startSending("QuorVexOnRewardADLoaded", kThreads, kEach));
        ASSERT_TRUE(startSending("QuorVexOnRewardAdFailedToLoad", kThreads, kEach));
        gate->Ask();
        EXPECT_EQ(rewardListener.load(), gate);
        // The scene goes a few frames later: before, while or after its pretend video reports.
        host_->runFrames(round % 9);
        Leave_To(TransitionFade::create(0.1f, Level_Select_Scene()));
        host_->runFrames(12);
        EXPECT_EQ(query::visibleSceneClass(), "LevelScreen");
        EXPECT_EQ(rewardListener.load(), nullptr) << "the registration of the scene that went, round " << round;
        EXPECT_FALSE(Unlock_Item.load()) << "a reward the scene that went did not take, round " << round;
    }
    JniHelper::callStaticVoidMethod(kSender, "await", "()V");
    host_->runFrames(2);
    EXPECT_EQ(rewardListener.load(), nullptr);
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
}

} // namespace
} // namespace tf::test
