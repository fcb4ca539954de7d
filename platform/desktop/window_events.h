// Turns the window's SDL events into the game's input and life events.
//
// Guarantees: the left mouse button pressed, dragged and released is one
// touch (id 0), in window pixels; a press that loses the window's focus is
// cancelled, never left half-way; releasing Esc or Backspace (or a device's
// back key) is the back key; minimising or hiding the window is one move to
// the background and restoring or showing it one move back; a new size is
// reported in pixels; F11 asks to toggle full screen; closing the window is
// a request to end.
#pragma once

#include "engine/director/director.h"
#include "engine/math/geometry.h"

union SDL_Event;

namespace tf {

class WindowEventSink {
public:
    virtual ~WindowEventSink() = default;
    virtual void touch(Director::TouchPhase phase, int id, Vec2 viewPixels) = 0;
    virtual void backReleased() = 0;
    virtual void enteredBackground() = 0;
    virtual void enteringForeground() = 0;
    virtual void resized(Size pixels) = 0;
    virtual void fullscreenToggled() = 0;
    virtual void closeRequested() = 0;
};

class WindowEvents {
public:
    void handle(const SDL_Event& event, WindowEventSink& sink);
    bool isInBackground() const { return background_; }

private:
    void handleWindow(const SDL_Event& event, WindowEventSink& sink);
    void goBackground(WindowEventSink& sink);
    void goForeground(WindowEventSink& sink);

    bool pressed_ = false;
    Vec2 last_;
    bool background_ = false;
};

} // namespace tf
