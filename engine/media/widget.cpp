/*
 * Gives scene nodes touch handling and, for buttons, a picture. Turning touch on registers a
 * one-touch listener; its handlers check the node's state and box when a touch begins, then pass
 * each phase to the widget's single callback. Button adds a child sprite, takes its own size from
 * it and hands its opacity and colour down to it.
 */
#include "engine/media/widget.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/media/touch_target.h"

namespace tf {

Widget::Widget() { anchor_ = Vec2(0.5f, 0.5f); }
Widget::~Widget() = default;

Widget* Widget::create()
{
    auto* w = makeAutoreleased<Widget>();
    w->init();
    return w;
}

bool Widget::init() { return true; }

void Widget::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (listener_) dispatcher->removeEventListener(listener_);
        listener_ = nullptr;
        return;
    }
    // The listener exists exactly while touch is on. A second one here would overwrite the pointer
    // needed to remove the first.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    auto report = [this](TouchEventType type) {
        if (callback_) callback_(this, type);
    };
    listener_->onTouchBegan = [this, report](Touch* touch, Event*) {
        // State is read afresh for each new touch, so setEnabled() and visibility changes need not
        // update the listener.
        if (!canTakeTouch() || !hitTest(touch->getLocation())) return false;
        report(TouchEventType::Began);
        return true;
    };
    listener_->onTouchMoved = [report](Touch*, Event*) { report(TouchEventType::Moved); };
    listener_->onTouchEnded = [this, report](Touch* touch, Event*) {
        report(hitTest(touch->getLocation()) ? TouchEventType::Ended : TouchEventType::Cancelled);
    };
    listener_->onTouchCancelled = [report](Touch*, Event*) { report(TouchEventType::Cancelled); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setSwallowTouches(bool swallow)
{
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(Vec2 worldPoint) const { return hitsContent(this, worldPoint); }

bool Widget::canTakeTouch() const { return touchEnabled_ && enabled_ && isShownInTree(this); }

Rect Widget::getBoundingBoxInPixels() const
{
    AffineTransform toWorld = getNodeToWorldTransform();
    GLView* view = Director::getInstance()->getOpenGLView();
    Vec2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    // Under rotation any corner can be the outermost, so all four are mapped: 100 by 50 turned a
    // quarter gives 50 by 100. Without a view the box stays in world units.
    for (Vec2 corner : {Vec2(0, 0), Vec2(size_.width, 0), Vec2(0, size_.height), Vec2(size_.width, size_.height)}) {
        Vec2 world = toWorld.apply(corner);
        Vec2 p = view ? view->designToView(world) : world;
        lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect::fromCorners(lo, hi);
}

Button::Button() = default;

Button* Button::create(const std::string& normalImage)
{
    auto* b = makeAutoreleased<Button>();
    b->init();
    b->loadTextureNormal(normalImage);
    b->setTouchEnabled(true);
    return b;
}

void Button::loadTextureNormal(const std::string& normalImage)
{
    if (!image_) {
        image_ = Sprite::create();
        addChild(image_, -1);
    }
    image_->setTexture(normalImage);
    // Read after setTexture(), since the new picture decides the size: 80 by 40 puts the image at
    // (40, 20).
    Size s = image_->getContentSize();
    setContentSize(s);
    image_->setPosition(s.width / 2, s.height / 2);
    // Restores values set before the image existed, when the setters had nothing to pass them to.
    image_->setOpacity(opacity_);
    image_->setColor(color_);
}

void Button::setOpacity(int opacity)
{
    Widget::setOpacity(opacity);
    if (image_) image_->setOpacity(getOpacity());
}

void Button::setColor(const Color3B& color)
{
    Widget::setColor(color);
    if (image_) image_->setColor(color);
}

} // namespace tf
