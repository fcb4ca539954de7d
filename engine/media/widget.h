// Button widgets and plain widgets.
//
// Guarantees: a button claims and swallows a touch that begins inside its
// box while it is enabled, visible (with every ancestor visible) and
// running; its callback hears began, moved, ended (only when released on the
// button) and cancelled (released elsewhere, or input switched off). A
// disabled button ignores touches and may keep its bright look
// (setBright). A plain widget has size 0 unless given one; its box can be
// read in screen pixels.
#pragma once

#include <functional>
#include <string>

#include "engine/media/sprite.h"

namespace tf {

class EventListenerTouchOneByOne;

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    void setSwallowTouches(bool swallow);
    // The box in screen pixels (origin at the top left of the surface).
    Rect getBoundingBoxInPixels() const;

    const char* className() const override { return "Widget"; }

    Widget();
    ~Widget() override;

protected:
    bool hitTest(Vec2 worldPoint) const;
    bool canTakeTouch() const;

    TouchCallback callback_;
    EventListenerTouchOneByOne* listener_ = nullptr;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool swallow_ = true;
};

class Button : public Widget {
public:
    // A button with a normal image only (asset picture name).
    static Button* create(const std::string& normalImage);
    void loadTextureNormal(const std::string& normalImage);
    Sprite* getRendererNormal() const { return image_; }
    // Opacity and colour reach the button's image.
    void setOpacity(int opacity) override;
    void setColor(const Color3B& color) override;

    const char* className() const override { return "Button"; }

    Button();

protected:
    Sprite* image_ = nullptr;
};

} // namespace tf
