// Sprites: boxes and hit areas from picture sizes, picture changes, missing pictures, flips, looks in the draw list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

// Compares within a thousandth, because boxes that went through a rotation or a scale carry float
// rounding.
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Visits the node under an identity transform, so the vertices come out in the space the node is
// placed in, its own position and scale applied. Children are visited too and add their quads
// after the parent's, four vertices to a quad.
DrawList drawOnly(Node* node)
{
    DrawList list;
    node->visit(list, Mat4::identity());
    return list;
}

} // namespace

TEST(Sprite, BoxComesFromThePictureAndFollowsAPictureChange)
{
    MediaStage s;
    s.assets.addPicture("wide.png", 80, 40, {255, 255, 255, 255});
    s.assets.addPicture("tall.png", 20, 60, {255, 255, 255, 255});
    Sprite* sprite = Sprite::create("wide.png");
    sprite->setPosition(100, 200);
    sprite->setScale(2);
    // The anchor is still the centre here: 80 by 40 at scale 2 is 160 by 80, so the box starts at
    // 100 - 80 = 20 and 200 - 40 = 160.
    expectRect(sprite->getBoundingBox(), 20, 160, 160, 80);

    // With the anchor in the lower-left corner the box has to start at the position itself,
    // whatever size the next picture brings: 20 by 60 at scale 2 gives 40 by 120 from (100, 200).
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setTexture("tall.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 60));
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 200));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), 2);
    EXPECT_EQ(sprite->getPictureName(), "tall.png");
    expectRect(sprite->getBoundingBox(), 100, 200, 40, 120);

    // The hit area is the new picture's: a point inside the old wide box but outside the tall one misses.
    Rect box = sprite->getBoundingBox();
    // (140, 320) is exactly the box's upper-right corner, so this also holds containsPoint to
    // counting the edges as inside.
    EXPECT_TRUE(box.containsPoint(Vec2(140, 320)));
    EXPECT_FALSE(box.containsPoint(Vec2(150, 210)));
}

TEST(Sprite, RotatedAndMirroredBoxesAreNormalHulls)
{
    MediaStage s;
    s.assets.addPicture("bar.png", 100, 20, {255, 255, 255, 255});
    Sprite* sprite = Sprite::create("bar.png");
    sprite->setPosition(500, 300);
    sprite->setRotation(90);
    // The turn is about the centre (500, 300), so 100 by 20 becomes 20 by 100 and starts at (490,
    // 250).
    expectRect(sprite->getBoundingBox(), 490, 250, 20, 100);
    sprite->setRotation(0);
    // A negative scale swaps the left and right edges. The box must still come back with its lower
    // corner first and a positive width, or hit checks against it would fail.
    sprite->setScaleX(-1);
    expectRect(sprite->getBoundingBox(), 450, 290, 100, 20);
}

TEST(Sprite, MissingPictureGivesAnEmptySpriteCountedOnce)
{
    MediaStage s;
    // Two sprites ask for the same missing name on purpose: misses are counted by name, so the
    // count below is 1 and not 2.
    Sprite* a = Sprite::create("nowhere.png");
    Sprite* b = Sprite::create("nowhere.png");
    a->setPosition(30, 40);
    EXPECT_EQ(a->getContentSize(), Size());
    EXPECT_EQ(a->getTexture(), nullptr);
    // With no size there is nothing for the anchor to offset, so the box shrinks to the position.
    expectRect(a->getBoundingBox(), 30, 40, 0, 0);
    EXPECT_EQ(drawOnly(a).quadCount(), 0u);
    EXPECT_EQ(b->getPictureName(), "");
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 1u);
    EXPECT_TRUE(FileUtils::instance().missingAssets().count("nowhere.png"));
}

TEST(Sprite, AMissingPictureTheListNamesKeepsItsSizeAndNameAndDrawsAPlainShape)
{
    MediaStage s;
    // Only the first line is usable: the second goes past the size limit and the third has no size
    // fields. Neither may keep gone.png from getting its 120 by 80.
    s.assets.addFile("Picture_Sizes.txt", "gone.png\t120\t80\nhuge.png\t99999\t5\nbad line\n");
    Sprite* gone = Sprite::create("gone.png");
    gone->setPosition(100, 100);
    EXPECT_EQ(gone->getContentSize(), Size(120, 80));
    EXPECT_EQ(gone->getPictureName(), "gone.png");
    EXPECT_EQ(gone->getTexture(), nullptr);
    expectRect(gone->getBoundingBox(), 40, 60, 120, 80);
    DrawList list = drawOnly(gone);
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.commands().at(0).texture, nullptr) << "a plain shape";
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 1u) << "still counted as missing";

    s.assets.addPicture("there.png", 10, 20, Color4B(1, 2, 3, 255));
    // Once a real picture is set, its own 10 by 20 replaces the size that came from the list.
    gone->setTexture("there.png");
    EXPECT_EQ(gone->getContentSize(), Size(10, 20));
    EXPECT_EQ(Sprite::create("huge.png")->getContentSize(), Size()) << "a listed size past 4096 is not taken";
    EXPECT_EQ(Sprite::create("unlisted.png")->getContentSize(), Size());
}

TEST(Sprite, BrokenPictureFileDrawsNothingAndNeverCrashes)
{
    MediaStage s;
    s.assets.addFile("garbage.png", "not a picture at all, just some words to fill it up");
    // The explicit length of 24 keeps the zero bytes, at which a plain C string would end. It
    // covers the 8-byte signature, the chunk length and type, then width and height, each 0x10 =
    // 16. That is enough to give the sprite a size, so the failure shows only when the pixels are
    // asked for.
    std::string header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24);
    s.assets.addFile("truncated.png", header);
    EXPECT_EQ(Sprite::create("garbage.png")->getContentSize(), Size());
    Sprite* truncated = Sprite::create("truncated.png");
    EXPECT_EQ(truncated->getContentSize(), Size(16, 16));
    EXPECT_FALSE(truncated->getTexture()->ensureDecoded());
}

TEST(Sprite, APictureLargerThanAPhoneTakesIsRefusedUndecodedWithOneErrorLine)
{
    MediaStage s;
    // Only the header: a valid picture of that size would take gigabytes once decoded.
    for (const char* side : {"\x40\x00", "\x10\x01"}) {  // 16384 and 4097 pixels
        // The first 18 bytes end with the upper half of the width, and side supplies the lower
        // half: 0x4000 is 16384 and 0x1001 is 4097, one past the limit. The height is put together
        // the same way.
        std::string header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18) + std::string(side, 2) +
                             std::string("\0\0", 2) + std::string(side, 2);
        s.assets.addFile("huge.png", header);
        // Both rounds use the name huge.png, so the cache and the missing list are emptied first.
        // Otherwise the second round could meet what the first left behind, and its count of 1
        // would not be its own.
        TextureCache::instance().clear();
        FileUtils::instance().clearMissingAssets();
        std::vector<std::string> errors;
        // The sink holds a reference to errors, which lives for one round only, so it is taken out
        // again right after the sprite is made and before any check can leave the test.
        setLogSink([&](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        Sprite* huge = Sprite::create("huge.png");
        setLogSink({});
        EXPECT_EQ(huge->getContentSize(), Size());
        EXPECT_EQ(huge->getTexture(), nullptr);
        EXPECT_EQ(FileUtils::instance().missingAssetCount(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("more than the 4096 pixels"), std::string::npos) << errors[0];
    }
    // The limit itself is allowed: a side of exactly 4096 still loads.
    s.assets.addPicture("largest.png", 4096, 2, Color4B(1, 2, 3, 255));
    EXPECT_EQ(Sprite::create("largest.png")->getContentSize(), Size(4096, 2));
}

TEST(Sprite, FlipMirrorsTextureCoordinatesOnlyAndLooksDoNotCascade)
{
    MediaStage s;
    s.assets.addPicture("dot.png", 10, 10, {255, 255, 255, 255});
    Sprite* parent = Sprite::create("dot.png");
    Sprite* child = Sprite::create("dot.png");
    parent->addChild(child);
    child->setPosition(50, 0);
    parent->setFlippedX(true);
    // If looks were passed down, the child's alpha would be 0 instead of 128 and its blue would be
    // lost under the parent's red.
    parent->setOpacity(0);
    parent->setColor(Color3B(255, 0, 0));
    child->setColor(Color3B(0, 0, 255));
    child->setOpacity(128);
    EXPECT_EQ(parent->getColor(), Color3B(255, 0, 0));

    // The parent comes first in the list, so vertices 0 to 3 are its quad and 4 to 7 the child's.
    // The parent's quad is listed even at opacity 0.
    DrawList list = drawOnly(parent);
    ASSERT_EQ(list.quadCount(), 2u);
    const auto& v = list.vertices();
    // Bottom-left vertex of each quad: the flipped parent starts at u = 1, the child at u = 0 and is not mirrored.
    EXPECT_EQ(v[0].u, 1.0f);
    EXPECT_EQ(v[4].u, 0.0f);
    // The child's vertices still run from left to right, so the parent's flip has not mirrored its
    // geometry either.
    EXPECT_LT(v[4].x, v[5].x);
    EXPECT_EQ(v[0].a, 0);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[4].a, 128);
    EXPECT_EQ(v[4].b, 255);
    EXPECT_EQ(v[4].r, 0);
}

TEST(Sprite, ATurnAboutXIsSubdividedAndReachesChildren)
{
    MediaStage s;
    s.assets.addPicture("title.png", 200, 50, {255, 255, 255, 255});
    Sprite* title = Sprite::create("title.png");
    title->addChild(Sprite::create("title.png"));
    // Flat sprites need one quad each, so the two here are title and child.
    EXPECT_EQ(drawOnly(title).quadCount(), 2u);
    title->setRotationX(20);
    DrawList list = drawOnly(title);
    // Only the title was turned, yet the child is split into 64 quads as well, because it is drawn
    // under its parent's turn.
    EXPECT_EQ(list.quadCount(), 2u * 64u);
    // The edges leave the screen plane.
    float depth = 0;
    // The absolute value is taken because the edges on either side of the axis leave the plane in
    // opposite directions. Half the height, 25, times sin 20 is about 8.6, clear of the 5 asked
    // for.
    for (const DrawVertex& v : list.vertices()) depth = std::max(depth, std::abs(v.z));
    EXPECT_GT(depth, 5);
}

TEST(Sprite, APositiveTurnAboutXTipsABoardHungByItsTopEdgeAway)
{
    MediaStage s;
    s.assets.addPicture("board.png", 200, 50, {255, 255, 255, 255});
    Sprite* board = Sprite::create("board.png");
    // The anchor puts the axis on the top edge, so the whole height swings: 50 times sin 30 is 25,
    // which brings the bottom edge to about z = -25.
    board->setAnchorPoint({0.5f, 1.0f});
    board->setPosition(568, 600);
    board->setRotationX(30);
    DrawList list = drawOnly(board);
    float lowest = 1e9f, depthThere = 0;
    for (const DrawVertex& v : list.vertices())
        if (v.y < lowest) {
            lowest = v.y;
            depthThere = v.z;
        }
    EXPECT_LT(depthThere, -20) << "the bottom edge goes into the screen (+z is toward the viewer)";
}

TEST(Sprite, APictureStoredSmallerOrInPartsIsPlacedAtItsListedSizeAndDrawnOnlyWhereItsPartsLie)
{
    MediaStage s;
    s.assets.addPicture("half.png", 40, 20, {255, 255, 255, 255});
    s.assets.addPicture("part.png", 20, 10, {255, 255, 255, 255});
    // This file is 30 wide, but its two listed parts take columns 0 to 10 and 20 to 30. The second
    // therefore runs from u = 2/3 to 1, and the middle third is never shown.
    s.assets.addPicture("two.png", 30, 10, {255, 255, 255, 255});
    s.assets.addPicture("astray.png", 20, 10, {255, 255, 255, 255});
    // Its listed part starts at column 10 and is 20 wide, so it would end at 30 in a file only 20
    // wide.
    s.assets.addPicture("short.png", 20, 10, {255, 255, 255, 255});
    // Each part: where it lies in the picture, from its top-left corner, then where in the file.
    s.assets.addFile("Picture_Sizes.txt", "half.png\t80\t40\n"
                                          "part.png\t100\t50\t10\t5\t20\t10\t0\t0\t20\t10\n"
                                          "two.png\t100\t50\t0\t0\t10\t10\t0\t0\t10\t10\t90\t40\t10\t10\t20\t0\t10\t10\n"
                                          "astray.png\t100\t50\t90\t5\t20\t10\t0\t0\t20\t10\n"
                                          "short.png\t100\t50\t0\t0\t20\t10\t10\t0\t20\t10\n");
    // One expected quad. u0 and u1 are shares of the file's width at the quad's left and right
    // edges, so u0 is the larger one when the picture is flipped in x.
    struct Quad {
        Rect drawn;  // in the sprite's own space (anchor at its lower-left corner)
        float u0, u1;
    };
    struct Case {
        const char* picture;
        bool flipX, flipY;
        Size size;
        std::vector<Quad> quads;
    };
    // Listed offsets count from the top, drawn ones from the bottom: 50 - 5 - 10 = 35. Flipping
    // moves a part within the whole picture, so x becomes 100 - 10 - 20 = 70, and a flip in y
    // gives 50 - 35 - 10 = 5 with u unchanged.
    const Case cases[] = {
        {"half.png", false, false, {80, 40}, {{{0, 0, 80, 40}, 0, 1}}},
        {"part.png", false, false, {100, 50}, {{{10, 35, 20, 10}, 0, 1}}},  // 5 from the top is 35 from the bottom
        {"part.png", true, false, {100, 50}, {{{70, 35, 20, 10}, 1, 0}}},   // mirrored with the picture
        {"part.png", false, true, {100, 50}, {{{10, 5, 20, 10}, 0, 1}}},
        {"two.png", false, false, {100, 50}, {{{0, 40, 10, 10}, 0, 1 / 3.0f}, {{90, 0, 10, 10}, 2 / 3.0f, 1}}},
        {"astray.png", false, false, {20, 10}, {{{0, 0, 20, 10}, 0, 1}}},  // a part past the picture: line not taken
        {"short.png", false, false, {100, 50}, {{{0, 0, 100, 50}, 0, 1}}},  // a part past its file: a placeholder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + (c.flipX ? " flipped x" : "") + (c.flipY ? " flipped y" : ""));
        Sprite* sprite = Sprite::create(c.picture);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        // The box spans the whole listed size even where the parts leave it empty, so hit areas do
        // not shrink to the stored pixels.
        expectRect(sprite->getBoundingBox(), 0, 0, c.size.width, c.size.height);
        DrawList list = drawOnly(sprite);
        // This has to stop the test on a mismatch, since the loop below indexes the vertices by
        // the expected number of quads.
        ASSERT_EQ(list.quadCount(), c.quads.size());
        for (std::size_t q = 0; q < c.quads.size(); ++q) {
            const DrawVertex* v = &list.vertices()[q * 4];
            // The extents start inside out, so the first vertex sets both corners.
            Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
            for (int k = 0; k < 4; ++k) {
                lo = Vec2(std::min(lo.x, v[k].x), std::min(lo.y, v[k].y));
                hi = Vec2(std::max(hi.x, v[k].x), std::max(hi.y, v[k].y));
            }
            const Rect& want = c.quads[q].drawn;
            expectRect(Rect::fromCorners(lo, hi), want.origin.x, want.origin.y, want.size.width, want.size.height);
            // The corner nearest the node's left edge shows u0 of the part.
            const DrawVertex* left = std::min_element(v, v + 4, [](const DrawVertex& a, const DrawVertex& b) {
                return a.x < b.x || (a.x == b.x && a.y < b.y);
            });
            const DrawVertex* right = std::max_element(v, v + 4, [](const DrawVertex& a, const DrawVertex& b) {
                return a.x < b.x || (a.x == b.x && a.y < b.y);
            });
            EXPECT_NEAR(left->u, c.quads[q].u0, 1e-5);
            EXPECT_NEAR(right->u, c.quads[q].u1, 1e-5);
        }
    }
    // Only short.png counts. The rejected line for astray.png just leaves that sprite at its
    // file's own 20 by 10.
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 1u) << "the picture too small for its parts";
}
