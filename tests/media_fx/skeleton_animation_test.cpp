// Skeletal characters: durations, slots, playback on track 0, the box under mirroring, and broken files.
//
// The fixture character (fx_hero): a body 20 by 40 standing on the origin, an arm 20 by 10 reaching
// right from (10, 30), a half-transparent hat 16 by 8 on top (y 46 to 54). "Wave" turns the arm up
// (90 degrees at 0.5 s, back at 1 s), "Blink" fades and swaps the hat (1.5 s), "Jump" lifts the root
// and ends stretched twice as wide (0.5 s).
#include <functional>

#include "engine/math/mat4.h"
#include "engine/media/skeleton_animation.h"
#include "engine/render/draw_list.h"
#include "media_fx_env.h"

using namespace tf;

namespace {

// Takes the four edges, not an origin and a size as Rect does. The tolerance absorbs the rounding
// of turned and scaled corners.
void expectRect(const Rect& r, float x0, float y0, float x1, float y1)
{
    EXPECT_NEAR(r.getMinX(), x0, 1e-3f);
    EXPECT_NEAR(r.getMinY(), y0, 1e-3f);
    EXPECT_NEAR(r.getMaxX(), x1, 1e-3f);
    EXPECT_NEAR(r.getMaxY(), y1, 1e-3f);
}

// Draws one node into a fresh list from the identity transform, so the quads counted are those of
// this node and its children. Nothing carries over from an earlier call.
DrawList drawn(Node* node)
{
    DrawList list;
    node->visit(list, Mat4::identity());
    return list;
}

class Skeletons : public MediaFx {
protected:
    // Makes a new character on each call and puts it in the scene, so that running the host's
    // frames also advances its animation.
    SkeletonAnimation* hero()
    {
        auto* skeleton = SkeletonAnimation::createWithJsonFile("fx_hero.json", "fx_hero.atlas");
        scene_->addChild(skeleton);
        return skeleton;
    }
};

} // namespace

TEST_F(Skeletons, DurationsComeFromTheLastKeyAndUnknownNamesAreLoggedOnceAndIgnored)
{
    SkeletonAnimation* s = hero();
    ASSERT_TRUE(s->isLoaded());
    EXPECT_FLOAT_EQ(s->getAnimationDuration("Wave"), 1.0f);
    EXPECT_FLOAT_EQ(s->getAnimationDuration("Blink"), 1.5f);  // slot timelines only
    EXPECT_FLOAT_EQ(s->getAnimationDuration("Jump"), 0.5f);
    EXPECT_TRUE(s->hasAnimation("Wave"));

    s->setAnimation(0, "Wave", true);
    // "Dance" is asked for three times, by the duration, by setAnimation and by addAnimation. The
    // running "Wave" stays current and one log line covers all three.
    EXPECT_FLOAT_EQ(s->getAnimationDuration("Dance"), 0);
    s->setAnimation(0, "Dance", false);
    s->addAnimation(0, "Dance", false);
    EXPECT_EQ(s->getCurrentAnimation(), "Wave");
    EXPECT_EQ(logsMentioning("\"Dance\""), 1);
    EXPECT_EQ(s->findSlot("Cape_1"), nullptr);
    EXPECT_EQ(s->findSlot("Cape_1"), nullptr);
    EXPECT_EQ(logsMentioning("\"Cape_1\""), 1);
    // An unknown animation or slot name must not be counted as a missing file.
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
}

TEST_F(Skeletons, SlotAlphaHidesAnAttachmentAndTheNodesColourAndOpacityMultiplyIt)
{
    SkeletonAnimation* s = hero();
    DrawList list = drawn(s);
    // Body, arm and hat give one quad each, with four vertices to a quad. Vertex 0 therefore
    // belongs to the body and vertex 8 to the hat, and the count is asserted before either is
    // indexed.
    ASSERT_EQ(list.quadCount(), 3u);
    EXPECT_EQ(list.vertices()[8].a, 128);  // the hat's own alpha (0x80)
    // The body spans x -10 to 10, the arm reaches on to 30, and the hat sets the top at 54.
    expectRect(s->getBoundingBox(), -10, 0, 30, 54);

    s->setOpacity(128);
    s->setColor(Color3B(255, 0, 0));
    list = drawn(s);
    EXPECT_EQ(list.vertices()[0].a, 128);
    EXPECT_EQ(list.vertices()[0].g, 0);
    // The alphas multiply: 128 * 128 / 255 is about 64 for the hat, while the opaque body just
    // takes the node's 128.
    EXPECT_EQ(list.vertices()[8].a, 64);

    SkeletonSlot* hat = s->findSlot("hat");
    ASSERT_NE(hat, nullptr);
    // The slot's colour runs from 0 to 1, unlike the vertex bytes. At alpha 0 the hat leaves both
    // the draw list and the box, whose top drops from 54 to the body's 40.
    hat->color.a = 0;
    EXPECT_EQ(drawn(s).quadCount(), 2u);
    expectRect(s->getBoundingBox(), -10, 0, 30, 40);
    hat->color.a = 1;
    EXPECT_EQ(drawn(s).quadCount(), 3u);
}

TEST_F(Skeletons, TrackZeroPlaysOnceOrLoopedAndHoldsTheLastPose)
{
    SkeletonAnimation* s = hero();
    s->setAnimation(0, "Wave", false);
    // 30 frames are 0.5 s, when the arm points straight up from (10, 30). It then covers x 5 to
    // 15, so the right edge of the box moves in from 30 to 15.
    host_->runFrames(30);
    expectRect(s->getBoundingBox(), -10, 0, 15, 54);  // arm straight up
    // 120 frames in all, twice the length of "Wave". The arm is back at rest, and the ended
    // animation still counts as the current one.
    host_->runFrames(90);
    expectRect(s->getBoundingBox(), -10, 0, 30, 54);
    EXPECT_EQ(s->getCurrentAnimation(), "Wave");

    s->setAnimation(0, "Jump", false);
    // 0.25 s into the 0.5 s jump the root is 30 up, so the box runs from 30 to 54 + 30 = 84.
    host_->runFrames(15);
    expectRect(s->getBoundingBox(), -10, 30, 30, 84);  // half-way up; not stretched before the stretch key
    host_->runFrames(45);
    // Twice as wide about x = 0 turns -10 and 30 into -20 and 60.
    expectRect(s->getBoundingBox(), -20, 0, 60, 54);  // the stretched end pose holds
    // Starts from the held, stretched pose. The box 15 frames later has its normal width, so the
    // stretch does not leak into the new run.
    s->setAnimation(0, "Jump", true);
    host_->runFrames(15);
    expectRect(s->getBoundingBox(), -10, 30, 30, 84);  // a loop starts again from its first keys

    // Clearing the tracks empties the current name but leaves the bones where they are. Going back
    // to the rest pose takes the separate call to setToSetupPose.
    s->clearTracks();
    EXPECT_EQ(s->getCurrentAnimation(), "");
    host_->runFrames(5);
    expectRect(s->getBoundingBox(), -10, 30, 30, 84);  // clearing keeps the pose
    s->setToSetupPose();
    expectRect(s->getBoundingBox(), -10, 0, 30, 54);
}

// One way of filling the queue: start sets it up, and frames is how many further frames pass until
// awaited is the current animation. Frames that start runs itself are not counted.
struct QueueCase {
    const char* what;
    std::function<void(SkeletonAnimation*, HeadlessHost&)> start;
    const char* awaited;
    int frames;
};

TEST_F(Skeletons, QueuedAnimationsStartWhenTheCurrentOneEnds)
{
    const QueueCase cases[] = {
        {"after one played once",
         [](SkeletonAnimation* s, HeadlessHost&) {
             // "Wave" lasts 1 s, so "Jump" takes over after 60 frames.
             s->setAnimation(0, "Wave", false);
             s->addAnimation(0, "Jump", true);
         },
         "Jump", 60},
        {"at the end of the running loop",
         [](SkeletonAnimation* s, HeadlessHost& host) {
             s->setAnimation(0, "Wave", true);
             // 90 frames are one and a half rounds of the 60-frame loop. The queued animation
             // waits for the end of the second round, 30 frames on.
             host.runFrames(90);
             s->addAnimation(0, "Blink", false);
         },
         "Blink", 30},
        {"after the ones queued before",
         [](SkeletonAnimation* s, HeadlessHost&) {
             // "Jump" takes 30 frames and "Wave" 60, so "Blink" starts at 90.
             s->setAnimation(0, "Jump", false);
             s->addAnimation(0, "Wave", false);
             s->addAnimation(0, "Blink", true);
         },
         "Blink", 90},
        {"after its delay",
         [](SkeletonAnimation* s, HeadlessHost&) {
             s->setAnimation(0, "Jump", false);
             // The delay is added to the end of the animation before: 0.5 s + 0.25 s is 45 frames.
             s->addAnimation(0, "Wave", false, 0.25f);
         },
         "Wave", 45},
        {"sooner at a higher time scale",
         [](SkeletonAnimation* s, HeadlessHost&) {
             // At double speed the 1 s of "Wave" passes in 30 frames.
             s->setTimeScale(2);
             s->setAnimation(0, "Wave", false);
             s->addAnimation(0, "Jump", false);
         },
         "Jump", 30},
        {"at once behind one that has ended",
         [](SkeletonAnimation* s, HeadlessHost& host) {
             s->setAnimation(0, "Jump", false);
             // "Jump" ended after 30 of these 60 frames and merely holds its pose, so the next
             // animation needs a single update to start.
             host.runFrames(60);
             s->addAnimation(0, "Wave", false);
         },
         "Wave", 1},
        {"on an empty track, as the current one",
         [](SkeletonAnimation* s, HeadlessHost&) { s->addAnimation(0, "Wave", false); }, "Wave", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonAnimation* s = hero();
        c.start(s, *host_);
        int frames = 0;
        // The cap of 400 lies far above the longest expected wait of 90, so an animation that does
        // not start gives a wrong count instead of an endless loop.
        while (s->getCurrentAnimation() != c.awaited && frames < 400) {
            host_->runFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        s->removeFromParent();
    }
}

TEST_F(Skeletons, AMirroredCharacterHasANormalBoxAndChildrenSitInItsSpace)
{
    struct Case {
        float scaleX, scaleY;
        Rect box;
    };
    // The unscaled box runs from x -10 to 30. Mirrored it is -30 to 10, which at position 100
    // gives 70 to 110. With scale -2 it is -60 to 20, giving 40 to 120. The width stays positive
    // each time.
    const Case cases[] = {
        {1, 1, Rect(90, 50, 40, 54)},
        {-1, 1, Rect(70, 50, 40, 54)},
        {-2, 2, Rect(40, 50, 80, 108)},
    };
    for (const auto& c : cases) {
        SkeletonAnimation* s = hero();
        s->setPosition(100, 50);
        s->setScale(c.scaleX, c.scaleY);
        Rect box = s->getBoundingBox();
        expectRect(box, c.box.getMinX(), c.box.getMinY(), c.box.getMaxX(), c.box.getMaxY());
        Node* child = Node::create();
        child->setPosition(10, 0);
        s->addChild(child);
        Vec2 at = child->convertToWorldSpace(Vec2());
        // The child sits at x = 10 in the character's own space, so the mirroring moves it too:
        // with scale -2 it lands at 100 - 20 = 80.
        EXPECT_NEAR(at.x, 100 + 10 * c.scaleX, 1e-3f);
        s->removeFromParent();
    }
}

TEST_F(Skeletons, BrokenSkeletonsAndAtlasesGiveOneLoggedErrorAndAnEmptyCharacter)
{
    std::string json = readFixture("fx_hero.json");
    std::string atlas = readFixture("fx_hero.atlas");
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed because this part holds zero bytes, and a plain literal would end at
    // the first of them.
    bytes += std::string("\x00\x00\x00\x0dIHDR\x00\x10", 10);
    struct Case {
        std::string json, atlas;
        bool badAtlas;
    };
    // The JSON faults run from cut-off text through wrong types to references to bones that do not
    // exist. The first atlas cut ends right after "xy: 8", so the second number is gone, and the
    // next one leaves a region name without its fields.
    const Case cases[] = {
        {json.substr(0, json.size() / 3), atlas, false},
        {json.substr(0, json.size() - 3), atlas, false},
        {"this is not { a skeleton", atlas, false},
        {"[1, 2, 3]", atlas, false},
        {R"({"bones": "many"})", atlas, false},
        {R"({"bones": [{"name": "a", "parent": "ghost"}]})", atlas, false},
        {R"({"bones": [{"name": "a", "x": "left"}]})", atlas, false},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz"}]})", atlas, false},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"ghost": {}}}}})", atlas, false},
        {json, atlas.substr(0, atlas.find("xy: 8") + 5), true},
        {json, atlas.substr(0, atlas.find("arm") + 4), true},
        {json, "hello world", true},
        {json, bytes, true},
        {json, "page.png\nsize: 16,16\nbody\n  xy: 0, 0\n  size: 8, eight\n", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number goes up after the second name, so both files of a case share it. Names of
        // their own keep the log count of one case free of lines from another.
        std::string jsonName = "broken_" + std::to_string(n) + ".json";
        std::string atlasName = "broken_" + std::to_string(n++) + ".atlas";
        SCOPED_TRACE(jsonName);
        writeAsset(jsonName, c.json);
        writeAsset(atlasName, c.atlas);
        // A failed load still returns a character. The calls that follow must all be harmless on
        // it, including playing an animation and drawing.
        auto* s = SkeletonAnimation::createWithJsonFile(jsonName, atlasName);
        EXPECT_FALSE(s->isLoaded());
        EXPECT_EQ(logsMentioning(c.badAtlas ? atlasName : jsonName), 1);
        s->setPosition(40, 30);
        s->setAnimation(0, "Wave", true);
        scene_->addChild(s);
        host_->runFrames(3);
        EXPECT_FLOAT_EQ(s->getAnimationDuration("Wave"), 0);
        EXPECT_EQ(s->findSlot("hat"), nullptr);
        EXPECT_EQ(s->getCurrentAnimation(), "");
        // With nothing to enclose, the box is the node's position with no size.
        EXPECT_EQ(s->getBoundingBox(), Rect(40, 30, 0, 0));
        EXPECT_TRUE(drawn(s).vertices().empty());
    }
    // The broken files do exist, so they are not counted as missing. The names used below have no
    // file and are.
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);

    auto* missing = SkeletonAnimation::createWithJsonFile("nobody.json", "nobody.atlas");
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(FileUtils::instance().missingAssets().count("nobody.json"), 1u);
}

TEST_F(Skeletons, HugeAtlasNumbersAreCutToTheLargestPictureWithOneLogLine)
{
    std::string atlas = readFixture("fx_hero.atlas");
    // Two edits make three extreme numbers: the largest and the smallest 32-bit integer, and a
    // size of twenty digits that does not fit 64 bits either. The second pattern ends in "hat" to
    // pick the region listed just before it.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"xy: 8, 0", "xy: 2147483647, 0"},
                                   {"size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\nhat",
                                    "size: 99999999999999999999, 8\n  orig: 8, 8\n  offset: -2147483648, 0\n  index: -1\nhat"}}) {
        std::size_t at = atlas.find(from);
        // Without a match, at would be npos and replace would throw. Stopping here names the
        // pattern that no longer fits the fixture.
        ASSERT_NE(at, std::string::npos) << from;
        atlas.replace(at, from.size(), to);
    }
    writeAsset("huge.atlas", atlas);
    auto* s = SkeletonAnimation::createWithJsonFile("fx_hero.json", "huge.atlas");
    EXPECT_TRUE(s->isLoaded());
    // Three numbers are out of range, yet the file is mentioned in one log line.
    EXPECT_EQ(logsMentioning("huge.atlas"), 1);
    EXPECT_EQ(logsMentioning("cut to it"), 1);
    scene_->addChild(s);
    // No result is checked after this: updating and drawing with the cut regions just has to run
    // through.
    host_->runFrames(3);
    drawn(s);
}
