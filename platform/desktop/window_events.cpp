/*
 * Reduces SDL's event stream to calls on a WindowEventSink, remembering just enough to drop
 * repeats. handle() takes mouse, keys and quitting itself and passes window events to
 * handleWindow(), which may move the game to the background or back. A touch that has begun
 * finishes once, as Ended or as Cancelled. Both flags change before the sink hears of it, so a
 * sink that asks isInBackground() gets the new state.
 */
#include "platform/desktop/window_events.h"

#include <SDL.h>

namespace tf {

namespace {
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

Vec2 pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
} // namespace

void WindowEvents::handle(const SDL_Event& event, WindowEventSink& sink)
{
    using Phase = Director::TouchPhase;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || pressed_) return;
        pressed_ = true;
        last_ = pointOf(event.button.x, event.button.y);
        sink.touch(Phase::Began, 0, last_);
        return;
    case SDL_MOUSEMOTION:
        if (!pressed_) return;
        last_ = pointOf(event.motion.x, event.motion.y);
        sink.touch(Phase::Moved, 0, last_);
        return;
    case SDL_MOUSEBUTTONUP:
        // The release that follows a cancelled press finds pressed_ false and is dropped, or the
        // touch would finish twice.
        if (event.button.button != SDL_BUTTON_LEFT || !pressed_) return;
        pressed_ = false;
        sink.touch(Phase::Ended, 0, pointOf(event.button.x, event.button.y));
        return;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym)) sink.backReleased();
        return;
    case SDL_KEYDOWN:
        // A held key sends repeated key-downs; without the repeat test the window would flip back
        // and forth.
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) sink.fullscreenToggled();
        return;
    case SDL_WINDOWEVENT:
        handleWindow(event, sink);
        return;
    case SDL_QUIT:
        sink.closeRequested();
        return;
    default:
        return;
    }
}

void WindowEvents::handleWindow(const SDL_Event& event, WindowEventSink& sink)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        goBackground(sink);
        return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        goForeground(sink);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!pressed_) return;
        pressed_ = false;
        // Focus events carry no pointer position, so the cancel uses the last one seen.
        sink.touch(Director::TouchPhase::Cancelled, 0, last_);
        return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        sink.resized(Size(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)));
        return;
    case SDL_WINDOWEVENT_CLOSE:
        sink.closeRequested();
        return;
    default:
        return;
    }
}

void WindowEvents::goBackground(WindowEventSink& sink)
{
    // Minimising and hiding can both be reported for one move; the second stops here.
    if (background_) return;
    background_ = true;
    // The touch is cancelled first, so the sink enters the background with no finger down.
    if (pressed_) {
        pressed_ = false;
        sink.touch(Director::TouchPhase::Cancelled, 0, last_);
    }
    sink.enteredBackground();
}

void WindowEvents::goForeground(WindowEventSink& sink)
{
    if (!background_) return;
    background_ = false;
    sink.enteringForeground();
}

} // namespace tf
