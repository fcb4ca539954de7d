// The effects toolkit: voices, bursts, frame animations and the two squash effects.
#include <gtest/gtest.h>
#include <map>

#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "game/app/Effects.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// Members are built in order, so the host exists before Scene::create() runs and before the
// constructor hands the scene to the director.
struct Stage {
    HeadlessHost host;
    Scene* scene = Scene::create();
    Stage() { host.director()->runWithScene(scene); }
};

TEST(Appriciation, PlaysEachOfTheFiveVoicesAboutEquallyOften)
{
    Stage s;
    for (int i = 0; i < 5000; ++i) Appriciation();
    std::map<std::string, int> counts;
    for (const auto& e : s.host.audio().events())
        if (e.kind == AudioEvent::Kind::PlayEffect) ++counts[e.file];
    // A voice that never played has no entry in the map, so the loop below would not miss it; the
    // count of five has to be checked first.
    ASSERT_EQ(counts.size(), 5u);
    for (const auto& [voice, n] : counts) EXPECT_NEAR(n, 1000, 150) << voice;
}

TEST(Particle, ABurstWhoseParentLeavesBeforeItsDelayNeverSounds)
{
    Stage s;
    Node* parent = Node::create();
    s.scene->addChild(parent);
    Particle(parent, {100, 100}, 0.5f, false, 2);
    Particle(s.scene, {100, 100}, 0.5f, true, 10);
    // Ten frames are about 0.17 s, inside the 0.5 s delay, so the parent leaves before its burst
    // is due. The second burst, on the scene itself, shows that a burst left in place is heard
    // once.
    s.host.runFrames(10);
    parent->removeFromParent();
    s.host.runFrames(60);
    EXPECT_EQ(s.host.audio().countEffects("tool_particle.mp3"), 0u);
    EXPECT_EQ(s.host.audio().countEffects("Phase_complete.mp3"), 1u);
}

TEST(Particle, TheBurstRemovesItselfAfterItsDurationAndExtraTime)
{
    Stage s;
    Particle(s.scene, {100, 100}, 0.1f, false, 2);
    // The burst is a child of the scene at once, before its delay of 0.1 s is over. Without this
    // check the zero below would also pass if nothing had been added.
    ASSERT_EQ(s.scene->getChildrenCount(), 1u);
    s.host.runSeconds(30);
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
}

TEST(FrameAnimation, PlaysOnlyThePicturesThatExistAndKeepsTheLastFrame)
{
    Stage s;
    Sprite* sprite = Sprite::create("LD_Loading_1.png");
    s.scene->addChild(sprite);
    Frame_Animation_WO_SOUND(sprite, 0, 1, 7, "LD_Loading_", 1, 0.2f);
    // Each picture lasts 0.2 s, which is 12 frames: four pictures take 48, and one frame more lets
    // the action end.
    s.host.runFrames(4 * 12 + 1);
    EXPECT_EQ(sprite->getPictureName(), "LD_Loading_4.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "four frames of 0.2 s, not seven";
    Reverse_Frame_Animation(sprite, 0, 1, 4, "LD_Loading_", 1, 0.2f);
    s.host.runSeconds(1);
    EXPECT_EQ(sprite->getPictureName(), "LD_Loading_1.png");
}

TEST(SquashEffects, ReturnToTheScaleTheNodeHadNotToOne)
{
    Stage s;
    Node* a = Node::create();
    Node* b = Node::create();
    s.scene->addChild(a);
    s.scene->addChild(b);
    // The two axes differ, so an effect that put back 1, or one value for both, would be caught.
    a->setScale(0.6f, 0.45f);
    b->setScale(0.3f);
    Scale_In_out(a, 0.2f, 2);
    Jelly_effect(b, 0.0f, 1);
    s.host.runSeconds(0.2 + 0.3);
    // The value is read in mid-effect, 0.6 - 0.08 = 0.52, because the checks after the effect
    // would also pass if it had done nothing.
    EXPECT_NEAR(a->getScaleX(), 0.52f, 1e-4) << "pressed by 0.08";
    s.host.runSeconds(3);
    EXPECT_FLOAT_EQ(a->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 0.45f);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.3f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.3f);
}

} // namespace
