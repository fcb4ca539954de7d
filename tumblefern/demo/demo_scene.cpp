/*
 * Shows one of two screens on which five boxes drift and answer touches. createScene() makes a
 * layer, and build() fills it and calls listen() last, when the button and boxes that the handlers
 * use exist. Each box keeps itself moving: wander() ends its action by calling wander() again. A
 * tap on the button replaces the whole scene with a fresh layer for the other screen; any other
 * touch diverts the nearest box, which then goes back to wandering.
 */
#include "tumblefern/demo/demo_scene.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/input/events.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {

// A plain rectangle of colour.
class ColourBox : public Node {
public:
    static ColourBox* create(Size size, Color3B colour)
    {
        auto* box = makeAutoreleased<ColourBox>();
        box->setContentSize(size);
        box->setAnchorPoint({0.5f, 0.5f});
        box->setColor(colour);
        return box;
    }
    void draw(DrawList& list, const Mat4& transform) override
    {
        static const float uv[4] = {0, 0, 1, 1};
        list.addQuad(nullptr, transform, Rect(0, 0, size_.width, size_.height), uv,
                     Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity_)));
    }
    const char* className() const override { return "ColourBox"; }
};

struct ScreenLook {
    const char* className;
    Color3B ground;
    Color3B button;
};

constexpr ScreenLook kScreens[] = {
    {"Demo_Meadow", {118, 186, 96}, {236, 92, 64}},
    {"Demo_Pond", {72, 128, 196}, {250, 200, 60}},
};

constexpr Color3B kBoxColours[] = {{250, 240, 90}, {240, 120, 170}, {120, 220, 240}, {255, 160, 60}, {180, 120, 240}};

constexpr float kWidth = 1136, kHeight = 640;

// Keeps spots 80 units inside the edges (1136 - 80 = 1056, 640 - 80 = 560), so a 60-unit box stays
// whole at any angle: its half-diagonal is about 42.
Vec2 randomSpot() { return {static_cast<float>(randomInt(80, 1056)), static_cast<float>(randomInt(80, 560))}; }

} // namespace

Scene* DemoLayer::createScene(int screen)
{
    Scene* scene = Scene::create();
    auto* layer = makeAutoreleased<DemoLayer>();
    layer->init();
    layer->build(screen);
    scene->addChild(layer);
    return scene;
}

const char* DemoLayer::className() const { return kScreens[screen_].className; }

void DemoLayer::build(int screen)
{
    // Wraps round: screen 1 asks for 2, and 2 % 2 is 0.
    screen_ = screen % 2;
    const ScreenLook& look = kScreens[screen_];
    auto* ground = ColourBox::create(Size(kWidth, kHeight), look.ground);
    ground->setPosition(kWidth / 2, kHeight / 2);
    addChild(ground, -1);

    for (const Color3B& colour : kBoxColours) {
        auto* box = ColourBox::create(Size(60, 60), colour);
        box->setPosition(randomSpot());
        box->setRotation(static_cast<float>(randomInt(0, 359)));
        addChild(box, 1);
        boxes_.push_back(box);
        wander(box);
    }

    button_ = ColourBox::create(Size(200, 90), look.button);
    button_->setPosition(kWidth / 2, 110);
    addChild(button_, 2);
    listen();
}

void DemoLayer::wander(Node* box)
{
    float seconds = static_cast<float>(randomInt(30, 120)) / 60.0f;
    // The braces fix the order of the random draws, spot before turn, which keeps a seeded run
    // repeatable.
    box->runAction(Sequence::create({
        Spawn::create({MoveTo::create(seconds, randomSpot()), RotateBy::create(seconds, static_cast<float>(randomInt(-90, 90)))}),
        CallFunc::create([this, box] { wander(box); }),
    }));
}

// Compares squared distances, which rank the same as real ones; a tie keeps the earlier box, and
// no boxes gives null.
Node* DemoLayer::nearestBox(Vec2 point) const
{
    Node* best = nullptr;
    float bestDistance = 0;
    for (Node* box : boxes_) {
        Vec2 d = box->getPosition() - point;
        float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = box;
            bestDistance = distance;
        }
    }
    return best;
}

void DemoLayer::listen()
{
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        // Both paths return true to claim the touch, so its end arrives here even when it began
        // off the button.
        if (!button_->getBoundingBox().containsPoint(touch->getLocation())) return true;
        button_->setScale(0.9f);
        return true;
    };
    touches->onTouchEnded = [this](Touch* touch, Event*) {
        // Back to full size before testing: at 0.9 the button spans x 478 to 658, and a tap at 470
        // that began on it would miss.
        button_->setScale(1.0f);
        bool onButton = button_->getBoundingBox().containsPoint(touch->getLocation()) &&
                        button_->getBoundingBox().containsPoint(touch->getStartLocation());
        if (onButton) {
            ++buttonTaps_;
            Director::getInstance()->replaceScene(createScene(screen_ + 1));
            return;
        }
        Node* box = nearestBox(touch->getLocation());
        // Drops the running wander with its closing callback; otherwise two chains would move the
        // same box.
        box->stopAllActions();
        box->runAction(Sequence::create({
            MoveTo::create(0.25f, touch->getLocation()),
            CallFunc::create([this, box] { wander(box); }),
        }));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key == KeyCode::Back) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

} // namespace tf
