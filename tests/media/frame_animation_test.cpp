// Frame animations: missing frames skipped, duration, the last frame kept, restoring the original.
#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/media/frame_animation.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

// Each picture has its own size, Run_1 to Run_4 being 11 to 14 wide and Stand 30 by 30, so the
// content size alone tells which one is showing. One frame is run at the end so that the scene is
// already running when a test adds an action.
struct AnimationStage : MediaStage {
    Scene* scene = Scene::create();
    Sprite* sprite = nullptr;
    AnimationStage()
    {
        for (int i = 1; i <= 4; ++i) assets.addPicture("Run_" + std::to_string(i) + ".png", 10 + i, 20, {255, 255, 255, 255});
        assets.addPicture("Stand.png", 30, 30, {255, 255, 255, 255});
        sprite = Sprite::create("Stand.png");
        scene->addChild(sprite);
        host.director()->runWithScene(scene);
        host.runFrames(1);
    }
    // Asks for seven pictures where only four exist, so each call also leaves Run_5 to Run_7
    // counted as missing.
    Animation* frames1to7(float delay, unsigned loops)
    {
        Animation* a = Animation::create();
        for (int i = 1; i <= 7; ++i) a->addSpriteFrameWithFile("Run_" + std::to_string(i) + ".png");
        a->setDelayPerUnit(delay);
        a->setLoops(loops);
        return a;
    }
};

} // namespace

TEST(FrameAnimation, MissingNumbersAreSkippedAndTheRestPlaysInOrder)
{
    AnimationStage s;
    Animation* animation = s.frames1to7(0.1f, 1);
    ASSERT_EQ(animation->frames().size(), 4u);
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 3u);
    Animate* animate = Animate::create(animation);
    // The delay is a float, and 0.1f widened to double is not 0.1, so the expected value is built
    // from the same float.
    EXPECT_DOUBLE_EQ(animate->getDuration(), 4 * static_cast<double>(0.1f));
    s.sprite->runAction(animate);

    std::vector<std::string> seen;
    // Four frames of 0.1 s take 24 host frames at 60 a second, so 30 runs past the end. Only
    // changes of name are recorded, so a picture shown out of order or twice would appear in the
    // list.
    for (int frame = 0; frame < 30; ++frame) {
        s.host.runFrames(1);
        if (seen.empty() || seen.back() != s.sprite->getPictureName()) seen.push_back(s.sprite->getPictureName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Run_1.png", "Run_2.png", "Run_3.png", "Run_4.png"}));
    // The picture change sets the content size; the last frame stays.
    EXPECT_EQ(s.sprite->getContentSize(), Size(14, 20));
    EXPECT_EQ(s.sprite->getNumberOfRunningActions(), 0u);
}

TEST(FrameAnimation, LastsFramesTimesDelayTimesLoops)
{
    AnimationStage s;
    // 4 frames of 0.05 s, 3 loops: 0.6 s, so 36 frames.
    s.sprite->runAction(Animate::create(s.frames1to7(0.05f, 3)));
    // Checking at 35 and again at 36 pins the end to the exact frame, so a rounding slip in the
    // summed time would show.
    s.host.runFrames(35);
    EXPECT_EQ(s.sprite->getNumberOfRunningActions(), 1u);
    s.host.runFrames(1);
    EXPECT_EQ(s.sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s.sprite->getPictureName(), "Run_4.png");
}

TEST(FrameAnimation, RestoringTheOriginalFrameShowsThePictureItStartedWith)
{
    AnimationStage s;
    Animation* animation = s.frames1to7(0.1f, 1);
    animation->setRestoreOriginalFrame(true);
    s.sprite->runAction(Animate::create(animation));
    // The animation lasts 0.4 s, or 24 frames. After 23 the last picture must still be up, and the
    // 24th puts the original back along with its size.
    s.host.runFrames(23);
    EXPECT_EQ(s.sprite->getPictureName(), "Run_4.png");
    s.host.runFrames(1);
    EXPECT_EQ(s.sprite->getPictureName(), "Stand.png");
    EXPECT_EQ(s.sprite->getContentSize(), Size(30, 30));
}
