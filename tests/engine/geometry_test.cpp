// Bounding boxes and coordinate conversions under rotation, mirroring, zero scale and scaled layers.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/nodes/scene.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// The expected box is in the parent's coordinates, with its origin at the lower-left corner.
struct BoxCase {
    std::string name;
    std::function<void(Node*)> setup;
    Rect expected;
};

// The parts are compared one by one, so a failure shows which side is off.
void expectRect(const Rect& r, const Rect& e)
{
    EXPECT_NEAR(r.origin.x, e.origin.x, 1e-3);
    EXPECT_NEAR(r.origin.y, e.origin.y, 1e-3);
    EXPECT_NEAR(r.size.width, e.size.width, 1e-3);
    EXPECT_NEAR(r.size.height, e.size.height, 1e-3);
}

TEST(BoundingBox, Table)
{
    HeadlessHost host;
    // The cases start from a 40 by 40 node centred on (100, 200), so the plain box begins at (80,
    // 180). Scaling by 0.5 and 2 makes it 20 by 80, beginning at (90, 160). At 45 degrees it
    // reaches half the diagonal, 20 * 1.41421 = 28.2843, each way.
    const BoxCase cases[] = {
        {"centred", [](Node*) {}, Rect(80, 180, 40, 40)},
        {"scaled", [](Node* n) { n->setScale(0.5f, 2.0f); }, Rect(90, 160, 20, 80)},
        {"rotated 90 clockwise", [](Node* n) { n->setContentSize({40, 20}); n->setRotation(90); }, Rect(90, 180, 20, 40)},
        {"rotated 45", [](Node* n) { n->setRotation(45); }, Rect(100 - 28.2843f, 200 - 28.2843f, 56.5685f, 56.5685f)},
        {"mirrored gives a normal box", [](Node* n) { n->setScaleX(-1); }, Rect(80, 180, 40, 40)},
        {"hidden does not matter", [](Node* n) { n->setVisible(false); }, Rect(80, 180, 40, 40)},
        {"anchor at the foot", [](Node* n) { n->setAnchorPoint({0.5f, 0}); }, Rect(80, 200, 40, 40)},
        {"scaled to 0", [](Node* n) { n->setScale(0); }, Rect(100, 200, 0, 0)},
        {"empty node", [](Node* n) { n->setContentSize({0, 0}); }, Rect(100, 200, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize({40, 40});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(100, 200);
        // The setup runs last so that it can override the size and anchor set above.
        c.setup(n);
        expectRect(n->getBoundingBox(), c.expected);
    }
}

TEST(Conversions, RoundTripUnderRotatedScaledAndMirroredParents)
{
    HeadlessHost host;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // Unequal scales above a rotated parent also shear the child, so the way back needs the full
    // inverse, not just the opposite angle and scale.
    layer->setScale(0.8f, 0.9f);
    scene->addChild(layer);
    Node* parent = Node::create();
    parent->setPosition(300, 200);
    parent->setRotation(30);
    parent->setScaleX(-1.5f);
    layer->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({50, 30});
    child->setPosition(40, -20);
    child->setRotation(-70);
    parent->addChild(child);

    // The tolerance is wider than elsewhere because rounding builds up through three nested
    // transforms and back.
    for (Vec2 p : {Vec2(0, 0), Vec2(568, 320), Vec2(1000, 10)}) {
        Vec2 back = child->convertToWorldSpace(child->convertToNodeSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
    // The layer scales about the screen centre and is placed by its lower-left corner.
    EXPECT_NEAR(layer->convertToWorldSpace({568, 320}).x, 568, 1e-3);
    // The left edge moves in to 568 - 454.4 = 113.6.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).x, 568 - 568 * 0.8f, 1e-3);
    // The lower edge moves up to 320 - 288 = 32.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).y, 320 - 320 * 0.9f, 1e-3);
    // Clockwise positive: a child to the right of a parent turned 90 degrees ends up below it.
    Node* turned = Node::create();
    turned->setRotation(90);
    scene->addChild(turned);
    Vec2 right = turned->convertToWorldSpace({10, 0});
    EXPECT_NEAR(right.x, 0, 1e-4);
    EXPECT_NEAR(right.y, -10, 1e-4);
}

// A scale of 0 has no inverse. NaN is checked for separately because comparisons with it are
// false, so a NaN point could pass as merely outside the rectangle.
TEST(Conversions, APointIntoANodeScaledToZeroHitsNothing)
{
    HeadlessHost host;
    Node* n = Node::create();
    n->setContentSize({100, 100});
    n->setScale(0);
    Vec2 p = n->convertToNodeSpace({0, 0});
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(p));
}

TEST(Conversions, ViewPixelsToDesignUnitsUnderExactFit)
{
    HeadlessHost::Options options;
    options.surface = {2340, 1080};
    HeadlessHost host(options);
    // Each axis has its own factor, and y is flipped: the top right corner of the view, (2340, 0),
    // becomes (1136, 640).
    Vec2 design = host.director()->convertToGL({2340, 0});
    EXPECT_NEAR(design.x, 1136, 1e-3);
    EXPECT_NEAR(design.y, 640, 1e-3);
    Vec2 view = host.director()->convertToUI({568, 320});
    EXPECT_NEAR(view.x, 1170, 1e-3);
    EXPECT_NEAR(view.y, 540, 1e-3);
}

TEST(Rects, EdgesCount)
{
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    // The other rectangle starts 0.01 past the edge, so touching counts and the smallest gap does
    // not.
    EXPECT_FALSE(r.intersectsRect(Rect(10.01f, 0, 5, 5)));
}

TEST(ZOrder, ChangingZReSortsSiblings)
{
    HeadlessHost host;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 1);
    EXPECT_EQ(parent->getChildren().back(), b) << "equal z: insertion order";
    // The new order has to be visible at once, as no frame is run before the list is read again.
    a->setLocalZOrder(2);
    EXPECT_EQ(parent->getChildren().back(), a);
}

} // namespace
