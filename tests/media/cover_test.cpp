// What an opaque picture hides is not painted: the flat quads drawn before it are cut to what it
// leaves showing, or dropped, its own opaque part is drawn unblended, and the frame looks the same; a picture that is turned, translucent,
// drawn under them or not yet known to decode hides nothing, and the list of pictures' opaque boxes
// is taken only where the picture draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "platform/headless/offscreen_gl.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::filledScene;
using tf::testing::MediaStage;

namespace {

const Rect kScreen(0, 0, 1136, 640);
const float kWholeUv[4] = {0, 0, 1, 1};

// A card of 100 by 50, opaque over x 10 to 70 and y 5 to 45 from its top-left corner (5 to 45 from
// its lower-left one too), and a picture whose file does not decode with the same box.
void addCards(const MediaStage& s)
{
    s.assets.addPicture("back.png", 16, 16, {30, 60, 90, 255});
    s.assets.addPicture("card.png", 100, 50, {200, 0, 0, 255});
    s.assets.addFile("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x32", 24));
    s.assets.addFile("Picture_Sizes.txt", "card.png\t100\t50\ncard.png\topaque\t10\t5\t60\t40\n"
                                          "broken.png\t100\t50\nbroken.png\topaque\t10\t5\t60\t40\n");
}

// A full-screen background under a card placed at (300, 200) at twice its size: its box on the
// screen is x 320 to 440, y 210 to 290 (x 360 to 480 mirrored).
struct CardScene {
    Scene* scene = filledScene("back.png");
    Sprite* card;
    CardScene() : card(Sprite::create("card.png"))
    {
        card->setAnchorPoint(Vec2(0, 0));
        card->setPosition(300, 200);
        card->setScale(2);
        scene->addChild(card);
    }
};

DrawList frame(MediaStage& s, bool hides)
{
    s.host.director()->setHidesCovered(hides);
    DrawList list;
    s.host.director()->buildDrawList(list);
    return list;
}

} // namespace

TEST(CoveredQuads, AnOpaquePictureHidesWhatLiesUnderItsBoxUnlessTurnedTranslucentBelowOrUnproven)
{
    struct Case {
        const char* what;
        std::function<void(CardScene&)> change;
        Rect hole;    // empty: nothing hidden
        Rect opaque;  // what the card draws unblended; empty: nothing
    };
    const Rect box(320, 210, 120, 80), mirrored(360, 210, 120, 80);
    const Case cases[] = {
        {"opaque", [](CardScene&) {}, box, box},
        {"tinted at full opacity", [](CardScene& c) { c.card->setColor(Color3B(10, 200, 10)); }, box, box},
        {"mirrored", [](CardScene& c) { c.card->setFlippedX(true); }, mirrored, mirrored},
        {"opacity 254", [](CardScene& c) { c.card->setOpacity(254); }, {}, {}},
        {"turned 10 degrees", [](CardScene& c) { c.card->setRotation(10); }, {}, {}},
        {"tipped in 3D", [](CardScene& c) { c.card->setRotationX(20); }, {}, {}},
        {"drawn under the background", [](CardScene& c) { c.card->setLocalZOrder(-1); }, {}, box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MediaStage s;
        addCards(s);
        CardScene scene;
        c.change(scene);
        s.host.director()->runWithScene(scene.scene);
        s.host.runFrames(1);
        ASSERT_TRUE(scene.card->getTexture()->ensureDecoded());
        const DrawList all = frame(s, false), cut = frame(s, true);
        const double hole = c.hole.size.width * c.hole.size.height / (1136.0 * 640.0);
        EXPECT_NEAR(all.paintedScreens(kScreen) - cut.paintedScreens(kScreen), hole, 1e-6);
        // The background is not painted in the hole, and still is all around it.
        const Texture* backPicture = TextureCache::instance().getTexture("back.png");
        const auto back = *std::find_if(cut.commands().begin(), cut.commands().end(),
                                        [&](const DrawCommand& d) { return d.texture == backPicture; });
        if (hole > 0) {
            EXPECT_NEAR(cut.paintedScreens(c.hole, back), 0, 1e-9);
            const Rect around(c.hole.origin.x - 5, c.hole.origin.y - 5, c.hole.size.width + 10,
                              c.hole.size.height + 10);
            const double holeArea = c.hole.size.width * c.hole.size.height;
            EXPECT_NEAR(cut.paintedScreens(around, back), 1 - holeArea / (around.size.width * around.size.height), 1e-6);
        }
        // What the card paints opaque is drawn unblended, in a command of its own.
        const auto unblended = std::find_if(cut.commands().begin(), cut.commands().end(),
                                            [](const DrawCommand& d) { return d.blend == BlendMode::Opaque; });
        const double opaque = c.opaque.size.width * c.opaque.size.height / (1136.0 * 640.0);
        EXPECT_EQ(cut.commands().size(), all.commands().size() + (opaque > 0 ? 1 : 0));
        if (opaque > 0) {
            ASSERT_NE(unblended, cut.commands().end());
            EXPECT_EQ(unblended->texture, scene.card->getTexture());
            EXPECT_NEAR(cut.paintedScreens(kScreen, *unblended), opaque, 1e-6);
            EXPECT_NEAR(cut.paintedScreens(c.opaque, *unblended), 1, 1e-6) << "the card's opaque box, all of it";
        }
    }
}

TEST(CoveredQuads, APictureHidesNothingUntilItsFileHasDecodedWell)
{
    MediaStage s;
    addCards(s);
    CardScene fresh;
    s.host.director()->runWithScene(fresh.scene);
    s.host.runFrames(1);
    EXPECT_TRUE(fresh.card->getTexture()->opaqueAreas().empty()) << "not decoded yet";
    EXPECT_NEAR(frame(s, true).paintedScreens(kScreen), frame(s, false).paintedScreens(kScreen), 1e-9);
    Texture* broken = TextureCache::instance().getTexture("broken.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->ensureDecoded());
    EXPECT_TRUE(broken->opaqueAreas().empty()) << "a file that draws nothing hides nothing";
}

TEST(CoveredQuads, TheListsOpaqueBoxesAreTakenOnlyWhereTheirPicturesPartsCoverThem)
{
    struct Case {
        const char* lines;  // after the picture's size line
        std::vector<Rect> areas;  // from the lower-left corner
    };
    const Case cases[] = {
        {"p.png\topaque\t10\t5\t60\t40\t0\t0\t100\t5\n", {{10, 5, 60, 40}, {0, 45, 100, 5}}},
        {"p.png\topaque\t0\t0\t100\t50\n", {{0, 0, 100, 50}}},
        {"p.png\topaque\t10\t5\t91\t40\n", {}},             // past the picture's right edge
        {"p.png\topaque\t10\t5\t0\t40\n", {}},              // empty
        {"p.png\topaque\t-1\t5\t10\t40\n", {}},             // negative
        {"p.png\topaque\t10\t5\t60\n", {}},                  // three numbers
        {"p.png\topaque\t10\t5\t60\t4x\n", {}},             // not a number
        {"p.png\topaque\n", {}},                                // no box
        {"p.png\topaquest\t10\t5\t60\t40\n", {}},            // another word
        {"q.png\topaque\t10\t5\t60\t40\n", {}},              // another picture's
        {"p.png\topaque\t0\t0\t1\t1\t0\t0\t1\t1\t0\t0\t1\t1\t0\t0\t1\t1\t0\t0\t1\t1\t0\t0\t1\t1\t0\t0\t1\t1"
         "\t0\t0\t1\t1\t0\t0\t1\t1\n", {}},                     // more than kMaxOpaqueAreas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        MediaStage s;
        s.assets.addPicture("p.png", 100, 50, {0, 0, 0, 255});
        s.assets.addFile("Picture_Sizes.txt", std::string("p.png\t100\t50\n") + c.lines);
        Texture* p = TextureCache::instance().getTexture("p.png");
        ASSERT_TRUE(p && p->ensureDecoded());
        EXPECT_EQ(p->getContentSize(), Size(100, 50)) << "the size line stays";
        EXPECT_EQ(p->opaqueAreas(), c.areas);
    }
    // A picture stored in two parts, with a gap between them: a box the parts cover is taken, one
    // over the gap is not.
    const std::pair<const char*, bool> boxes[] = {
        {"0\t0\t10\t10", true}, {"5\t2\t95\t5", false}, {"20\t0\t80\t10", true}};
    for (const auto& [box, taken] : boxes) {
        MediaStage s;
        s.assets.addPicture("two.png", 20, 10, {0, 0, 0, 255});
        s.assets.addFile("Picture_Sizes.txt", std::string("two.png\t100\t10\t0\t0\t10\t10\t0\t0\t10\t10"
                                                          "\t20\t0\t80\t10\t10\t0\t10\t10\ntwo.png\topaque\t") +
                                                  box + "\n");
        Texture* two = TextureCache::instance().getTexture("two.png");
        ASSERT_TRUE(two && two->ensureDecoded());
        EXPECT_EQ(two->opaqueAreas().size(), taken ? 1u : 0u) << box;
    }
    // Parts side by side cover a box across both.
    MediaStage s;
    s.assets.addPicture("halves.png", 20, 10, {0, 0, 0, 255});
    s.assets.addFile("Picture_Sizes.txt", "halves.png\t100\t10\t0\t0\t50\t10\t0\t0\t10\t10\t50\t0\t50\t10\t10\t0"
                                          "\t10\t10\nhalves.png\topaque\t1\t1\t98\t8\n");
    Texture* halves = TextureCache::instance().getTexture("halves.png");
    ASSERT_TRUE(halves && halves->ensureDecoded());
    EXPECT_EQ(halves->opaqueAreas(), std::vector<Rect>{Rect(1, 1, 98, 8)});
}

TEST(CoveredQuads, APartlyHiddenQuadIsCutIntoWhatShowsWithItsTextureCarriedAcross)
{
    struct Case {
        const char* what;
        float uv[4];
        Rect cover;
        std::vector<Rect> pieces;  // left to right, bottom to top
    };
    const Case cases[] = {
        {"a bite off the bottom", {0, 0, 1, 1}, {25, -10, 50, 60}, {{0, 0, 25, 50}, {0, 50, 100, 50}, {75, 0, 25, 50}}},
        {"mirrored", {1, 0, 0, 1}, {25, -10, 50, 60}, {{0, 0, 25, 50}, {0, 50, 100, 50}, {75, 0, 25, 50}}},
        {"a hole in the middle", {0, 0, 1, 1}, {25, 25, 50, 50},
         {{0, 0, 100, 25}, {0, 25, 25, 50}, {0, 75, 100, 25}, {75, 25, 25, 50}}},
        {"wholly hidden", {0, 0, 1, 1}, {-1, -1, 102, 102}, {}},
        {"touching only", {0, 0, 1, 1}, {100, 0, 50, 100}, {{0, 0, 100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        const Mat4 at = Mat4::translation(200, 100);
        list.addQuad(nullptr, at, Rect(0, 0, 100, 100), c.uv, Color4B(1, 2, 3, 255));
        list.addCover(list.position(), at, c.cover);
        list.hideCovered(kScreen);
        std::vector<Rect> pieces;
        for (std::size_t i = 0; i < list.indices().size(); i += 6) {
            const DrawVertex& a = list.vertices()[list.indices()[i]];
            const DrawVertex& d = list.vertices()[list.indices()[i + 4]];
            pieces.push_back(Rect::fromCorners(Vec2(a.x - 200, a.y - 100), Vec2(d.x - 200, d.y - 100)));
            for (const DrawVertex* v : {&a, &d}) {
                // u runs across x and v down y (v0 at the top), as on the whole quad.
                const float fx = (v->x - 200) / 100, fy = (v->y - 100) / 100;
                EXPECT_FLOAT_EQ(v->u, c.uv[0] + (c.uv[2] - c.uv[0]) * fx);
                EXPECT_FLOAT_EQ(v->v, c.uv[3] + (c.uv[1] - c.uv[3]) * fy);
                EXPECT_EQ(v->r + v->g + v->b + v->a, 1 + 2 + 3 + 255);
            }
        }
        std::sort(pieces.begin(), pieces.end(), [](const Rect& p, const Rect& q) {
            return p.origin.x != q.origin.x ? p.origin.x < q.origin.x : p.origin.y < q.origin.y;
        });
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(list.commands().size(), c.pieces.empty() ? 0u : 1u);
    }
}

TEST(CoveredQuads, ACoverHidesOnlyWhatCameBeforeItInItsOwnList)
{
    DrawList list;
    const Mat4 none;
    const Rect whole(0, 0, 1136, 640);
    list.addQuad(nullptr, none, whole, kWholeUv, Color4B(1, 1, 1, 255));
    DrawList* content = nullptr;
    list.addLayer(content);
    content->addQuad(nullptr, none, whole, kWholeUv, Color4B(2, 2, 2, 255));
    content->addCover(content->position(), none, Rect(0, 0, 568, 640));  // hides half the layer's quad
    const std::size_t since = list.position();
    list.addQuad(nullptr, none, Rect(0, 0, 100, 100), kWholeUv, Color4B(3, 3, 3, 255));
    list.addCover(since, none, whole);  // hides the first quad, not its own nor the layer's content
    list.addQuad(nullptr, none, whole, kWholeUv, Color4B(4, 4, 4, 128));  // drawn after: stays
    list.hideCovered(kScreen);
    ASSERT_EQ(list.layers().size(), 1u);
    EXPECT_NEAR(list.layers()[0].paintedScreens(kScreen), 0.5, 1e-6);
    ASSERT_EQ(list.commands().size(), 2u) << "the cover's own quad unblended, then the one after it";
    EXPECT_EQ(list.commands()[0].blend, BlendMode::Opaque);
    EXPECT_EQ(list.commands()[1].blend, BlendMode::Alpha);
    EXPECT_EQ(list.quadCount(), 2u);
    EXPECT_EQ(list.vertices()[list.indices()[0]].r, 3);
    EXPECT_EQ(list.vertices()[list.indices()[6]].r, 4);

    // A turned cover hides nothing; of more than kMaxCovers, those that hide most are kept.
    DrawList turned;
    turned.addQuad(nullptr, none, whole, kWholeUv, Color4B(1, 1, 1, 255));
    turned.addCover(turned.position(), Mat4::fromAffine(AffineTransform{0.98f, 0.17f, -0.17f, 0.98f, 0, 0}), whole);
    turned.hideCovered(kScreen);
    EXPECT_NEAR(turned.paintedScreens(kScreen), 1, 1e-6);
    DrawList many;
    many.addQuad(nullptr, none, whole, kWholeUv, Color4B(1, 1, 1, 255));
    for (std::size_t i = 0; i < DrawList::kMaxCovers; ++i)
        many.addCover(many.position(), none, Rect(static_cast<float>(i) * 10, 0, 1, 1));
    many.addCover(many.position(), none, Rect(600, 0, 536, 640));
    many.hideCovered(kScreen);
    const double kept = (536.0 * 640 + (DrawList::kMaxCovers - 1)) / (1136.0 * 640);
    EXPECT_NEAR(many.paintedScreens(kScreen), 1 - kept, 1e-6);
    // Covers off the screen, however large, leave room for one on it.
    DrawList off;
    off.addQuad(nullptr, none, whole, kWholeUv, Color4B(1, 1, 1, 255));
    for (std::size_t i = 0; i <= DrawList::kMaxCovers; ++i)
        off.addCover(off.position(), none, Rect(2000 + static_cast<float>(i) * 3000, 0, 3000, 640));
    off.addCover(off.position(), none, Rect(0, 0, 568, 640));
    off.hideCovered(kScreen);
    EXPECT_NEAR(off.paintedScreens(kScreen), 0.5, 1e-6);
}

TEST(CoveredFrame, ShowsTheSamePixelsCutAsDrawnWhole)
{
    MediaStage s;
    // A background of many colours, so that texture coordinates cut wrong would show.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            for (int k : {x * 4, y * 8, ((x ^ y) * 8) & 255, 255}) rgba.push_back(static_cast<uint8_t>(k));
    ASSERT_TRUE(writePng(s.assets.folder() + "/back.png", 64, 32, rgba));
    s.assets.addPicture("card.png", 100, 50, {200, 0, 0, 255});
    s.assets.addFile("Picture_Sizes.txt", "card.png\t100\t50\ncard.png\topaque\t1\t1\t98\t48\n");
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create("back.png");
    back->setAnchorPoint(Vec2(0, 0));
    back->setScale(1136 / 64.0f, 640 / 32.0f);
    scene->addChild(back);
    // Edges between screen pixels, and one card partly off the screen.
    for (Vec2 at : {Vec2(333.3f, 177.7f), Vec2(1100.45f, 600.2f)}) {
        Sprite* card = Sprite::create("card.png");
        card->setAnchorPoint(Vec2(0, 0));
        card->setPosition(at);
        card->setScale(1.73f);
        scene->addChild(card);
    }
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    OffscreenGl gl;
    std::vector<uint8_t> first, cut, whole;
    ASSERT_TRUE(gl.capture(first));  // decodes the card
    s.host.director()->setHidesCovered(true);
    ASSERT_TRUE(gl.capture(cut));
    // The cards' boxes: one whole, one cut by the screen's top-right corner.
    const double hidden = 98 * 1.73 * 48 * 1.73 + (1136 - (1100.45 + 1.73)) * (640 - (600.2 + 1.73));
    EXPECT_NEAR(frame(s, false).paintedScreens(kScreen) - frame(s, true).paintedScreens(kScreen),
                hidden / (1136 * 640), 1e-4);
    s.host.director()->setHidesCovered(false);
    ASSERT_TRUE(gl.capture(whole));
    ASSERT_EQ(cut.size(), whole.size());
    int differing = 0, most = 0;
    for (std::size_t i = 0; i < cut.size(); i += 4) {
        int d = 0;
        for (std::size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(cut[i + k] - whole[i + k]));
        differing += d > 0;
        most = std::max(most, d);
    }
    // Only the rounding of texture coordinates at the cuts may show, by one step at most.
    EXPECT_LE(most, 1) << differing << " pixels differ";
    EXPECT_LE(differing, 2000);
}

// Pictures the list calls shades (black at one alpha), and one whose file is broken.
const char* const kShades = "shade.png\t16\t16\nshade.png\tshade\t255\ndim.png\t16\t16\ndim.png\tshade\t170\n"
                            "broken.png\t16\t16\nbroken.png\tshade\t255\n";

// A black picture over the whole screen that lets some of it show (the picture's alpha times the
// node's opacity) is folded into what lies under it: the colours before it darkened by as much,
// its quad gone, a screen less painted; one that leaves some of the screen, is turned, is not
// listed as a shade, or is opaque is drawn as it is.
TEST(CoveredQuads, AWholeScreenBlackDimmerIsFoldedIntoWhatLiesUnderIt)
{
    struct Case {
        const char* what;
        const char* picture;
        std::function<void(Sprite&)> change;
        int blue;  // the background's blue after it: 255 when not folded
    };
    const Case cases[] = {
        {"black at half opacity", "shade.png", [](Sprite&) {}, 127},
        {"black, tinted", "shade.png", [](Sprite& d) { d.setColor(Color3B(200, 10, 10)); }, 127},
        {"a picture black at alpha 170, fully shown", "dim.png", [](Sprite& d) { d.setOpacity(255); }, 85},
        {"short of the screen's top", "shade.png", [](Sprite& d) { d.setScaleY(600 / 16.0f); }, 255},
        {"turned", "shade.png", [](Sprite& d) { d.setRotation(1); }, 255},
        {"not listed as a shade", "grey.png", [](Sprite&) {}, 255},
        {"opaque", "shade.png", [](Sprite& d) { d.setOpacity(255); }, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MediaStage s;
        s.assets.addPicture("back.png", 16, 16, {30, 60, 90, 255});
        s.assets.addPicture("shade.png", 16, 16, {0, 0, 0, 255});
        s.assets.addPicture("dim.png", 16, 16, {0, 0, 0, 170});
        s.assets.addPicture("grey.png", 16, 16, {0, 0, 0, 255});
        s.assets.addFile("Picture_Sizes.txt", kShades);
        Scene* scene = filledScene("back.png");
        Sprite* dimmer = Sprite::create(c.picture);
        dimmer->setPosition(568, 320);
        dimmer->setScale(1200 / 16.0f, 700 / 16.0f);
        dimmer->setOpacity(128);
        c.change(*dimmer);
        scene->addChild(dimmer);
        s.host.director()->runWithScene(scene);
        s.host.runFrames(1);
        const DrawList all = frame(s, false), cut = frame(s, true);
        EXPECT_NEAR(all.paintedScreens(kScreen) - cut.paintedScreens(kScreen), c.blue == 255 ? 0.0 : 1.0, 1e-6);
        EXPECT_EQ(cut.vertices()[cut.indices().front()].b, c.blue);
    }
}

TEST(CoveredQuads, TwoDimmersDarkenWhatLiesUnderBothTwiceAndWhatLiesBetweenOnce)
{
    MediaStage s;
    s.assets.addPicture("back.png", 16, 16, {30, 60, 90, 255});
    s.assets.addPicture("shade.png", 16, 16, {0, 0, 0, 255});
    s.assets.addFile("Picture_Sizes.txt", kShades);
    Scene* scene = filledScene("back.png");
    Sprite* middle = nullptr;
    for (int i = 0; i < 2; ++i) {
        Sprite* dimmer = Sprite::create("shade.png");
        dimmer->setPosition(568, 320);
        dimmer->setScale(1200 / 16.0f, 700 / 16.0f);
        dimmer->setOpacity(102);  // keeps 153 of 255: three fifths
        scene->addChild(dimmer);
        if (i == 0) {
            middle = Sprite::create("back.png");
            middle->setPosition(100, 100);
            scene->addChild(middle);
        }
    }
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    const DrawList cut = frame(s, true);
    EXPECT_NEAR(frame(s, false).paintedScreens(kScreen) - cut.paintedScreens(kScreen), 2.0, 1e-6);
    ASSERT_EQ(cut.commands().size(), 1u) << "both grounds, one batch";
    const auto& v = cut.vertices();
    EXPECT_EQ(v[cut.indices().front()].b, 92) << "255 three fifths, then three fifths again";
    EXPECT_EQ(v[cut.indices().back()].b, 153) << "the ground between the dimmers, once";
}

TEST(CoveredQuads, AShadeWhoseFileFailsToDecodeDarkensNothing)
{
    MediaStage s;
    s.assets.addPicture("back.png", 16, 16, {30, 60, 90, 255});
    s.assets.addFile("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24));
    s.assets.addFile("Picture_Sizes.txt", kShades);
    Scene* scene = filledScene("back.png");
    Sprite* dimmer = Sprite::create("broken.png");
    dimmer->setPosition(568, 320);
    dimmer->setScale(1200 / 16.0f, 700 / 16.0f);
    dimmer->setOpacity(128);
    scene->addChild(dimmer);
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    EXPECT_EQ(dimmer->getTexture()->shade(), 255) << "listed";
    EXPECT_FALSE(dimmer->getTexture()->ensureDecoded());
    EXPECT_EQ(dimmer->getTexture()->shade(), 0) << "a file that draws nothing darkens nothing";
    const DrawList cut = frame(s, true);
    EXPECT_EQ(cut.vertices()[cut.indices().front()].b, 255);
}

namespace {

// Two triangles of one colour over a box.
std::vector<DrawVertex> boxVertices(float x0, float y0, float x1, float y1, Color4B c)
{
    std::vector<DrawVertex> v;
    for (float y : {y0, y1})
        for (float x : {x0, x1}) v.push_back({x, y, 0, 1, 0, 0, c.r, c.g, c.b, c.a});
    return v;
}
const std::vector<uint16_t> kBoxIndices{0, 1, 2, 1, 3, 2};

// A small screen: a ground, a fire of two additive boxes that saturate, a turned sheet touching
// the fire, a card reaching into it, something far off, and a dimmer over all of it.
DrawList dimmedFire(BoxOf<float> fire)
{
    DrawList list;
    const Mat4 flat;
    list.addQuad(nullptr, flat, Rect(0, 0, 200, 100), kWholeUv, Color4B(40, 120, 200, 255));
    for (int i = 0; i < 2; ++i)
        list.addTriangles(nullptr, boxVertices(fire.x0, fire.y0, fire.x1, fire.y1, Color4B(200, 150, 50, 255)), kBoxIndices,
                          BlendMode::Additive);
    list.addTriangles(nullptr,
                      {{78, 50, 0, 1, 0, 0, 250, 250, 250, 128},
                       {120, 70, 0, 1, 0, 0, 250, 250, 250, 128},
                       {90, 95, 0, 1, 0, 0, 250, 250, 250, 128}},
                      {0, 1, 2});
    list.addQuad(nullptr, flat, Rect(60, 10, 100, 30), kWholeUv, Color4B(10, 200, 10, 200));
    list.addQuad(nullptr, flat, Rect(150, 10, 40, 30), kWholeUv, Color4B(220, 30, 30, 255));
    const std::size_t since = list.position();
    list.addQuad(nullptr, flat, Rect(-10, -10, 220, 120), kWholeUv, Color4B(0, 0, 0, 170));
    list.addDimmer(since, 170 / 255.0f);
    return list;
}

std::vector<uint8_t> drawn(OffscreenGl& gl, const DrawList& list)
{
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(gl.renderer().beginOffscreen(200, 100));
    gl.renderer().render(list, 200, 100, Size(200, 100));
    EXPECT_TRUE(gl.renderer().readPixels(200, 100, rgba));
    gl.renderer().endOffscreen();
    return rgba;
}

} // namespace

// Over additive triangles the dimmer stays, and nothing under that part of it is darkened: the
// fire keeps its saturated core, the sheet touching it stays whole, the card reaching into it is
// cut at the fire's edge, and everything else is darkened with the dimmer gone from there. A fire
// over the whole screen leaves nothing to fold.
TEST(CoveredFrame, ADimmerOverAdditiveTrianglesFoldsEverywhereElse)
{
    MediaStage s;
    OffscreenGl gl;
    ASSERT_TRUE(gl.open());
    const Rect screen(0, 0, 200, 100);
    const DrawList whole = dimmedFire({50, 30, 80, 60});
    DrawList folded = dimmedFire({50, 30, 80, 60});
    folded.hideCovered(screen);
    // Kept: the fire (50 to 80, 30 to 60) grown by the sheet (78 to 120, 50 to 95) into x 50 to
    // 120, y 30 to 95; the dimmer is drawn there only.
    const double kept = 70.0 * 65 / (200 * 100);
    EXPECT_NEAR(whole.paintedScreens(screen) - folded.paintedScreens(screen), 1 - kept, 1e-6);
    const auto a = drawn(gl, whole), b = drawn(gl, folded);
    ASSERT_EQ(a.size(), b.size());
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    EXPECT_LE(most, 2);
    // The fire's core saturated, then dimmed: a third of white in red.
    const std::size_t core = (static_cast<std::size_t>(100 - 45) * 200 + 65) * 4;
    EXPECT_NEAR(a[core], 85, 1);

    DrawList wide = dimmedFire({-5, -5, 205, 105});
    const double before = wide.paintedScreens(screen);
    wide.hideCovered(screen);
    EXPECT_NEAR(wide.paintedScreens(screen), before, 1e-6);
}
