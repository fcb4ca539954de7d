/*
 * Turns browser events into InputEvents and hands them to the sink at once, inside the browser's
 * callback. The static callbacks get the WebInput back from their data pointer and decide by
 * playingTouch_ and mouseDown_ whether an event counts. At most one of the two is active, so the
 * game sees a single pointer. Points go from CSS pixels through the canvas to the game's surface.
 */
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/desktop/letterbox.h"
#include "platform/web/web_gl.h"

namespace tf::web {

struct WebInputCallbacks {
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* event, void* data)
    {
        auto& input = *static_cast<WebInput*>(data);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            // The list also holds fingers that did not cause this event.
            if (!t.isChanged) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // A finger ignored here stays ignored until it is lifted: it does not take over
                // when the playing touch ends.
                if (input.playingTouch_ >= 0 || input.mouseDown_) continue;
                input.playingTouch_ = t.identifier;
                input.touch(InputEvent::Kind::TouchBegan, t.clientX, t.clientY);
                continue;
            }
            if (t.identifier != input.playingTouch_) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.touch(InputEvent::Kind::TouchMoved, t.clientX, t.clientY);
                continue;
            }
            // Cleared before the sink runs, so the state already allows a new touch.
            input.playingTouch_ = -1;
            input.touch(type == EMSCRIPTEN_EVENT_TOUCHEND ? InputEvent::Kind::TouchEnded
                                                           : InputEvent::Kind::TouchCancelled,
                        t.clientX, t.clientY);
        }
        return EM_TRUE;
    }

    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* event, void* data)
    {
        auto& input = *static_cast<WebInput*>(data);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            // Other buttons, and a press during a touch, are left to the page.
            if (event->button != 0 || input.mouseDown_ || input.playingTouch_ >= 0) return EM_FALSE;
            input.mouseDown_ = true;
            input.touch(InputEvent::Kind::TouchBegan, event->clientX, event->clientY);
            return EM_TRUE;
        }
        // Moves and releases come from the whole window; those without a press on the canvas are
        // not the game's.
        if (!input.mouseDown_) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            input.touch(InputEvent::Kind::TouchMoved, event->clientX, event->clientY);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
            input.mouseDown_ = false;
            input.touch(InputEvent::Kind::TouchEnded, event->clientX, event->clientY);
        }
        // Releasing another button during a drag lands here as well, with the drag still going on.
        return EM_TRUE;
    }

    // Registered for key-up, so holding a key down gives one back event, not a series.
    static EM_BOOL key(int, const EmscriptenKeyboardEvent* event, void* data)
    {
        bool back = std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "Backspace") == 0;
        if (back) static_cast<WebInput*>(data)->backReleased();
        return back ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* event, void* data)
    {
        static_cast<WebInput*>(data)->lifeEvent(event->hidden ? InputEvent::Kind::Background
                                                              : InputEvent::Kind::Foreground);
        return EM_FALSE;
    }
};

WebInput::WebInput(Sink sink, Size surface) : sink_(std::move(sink)), surface_(surface) {}

// The browser keeps `this` as a bare pointer, so the object must stay alive and at its address
// while events can arrive.
void WebInput::install()
{
    using C = WebInputCallbacks;
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &C::touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &C::touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &C::touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &C::touch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &C::mouse);
    // Moves and the release are followed on the whole page, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &C::mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &C::mouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &C::key);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &C::visibility);
}

void WebInput::backReleased() { lifeEvent(InputEvent::Kind::BackReleased); }

// With two canvas pixels per CSS pixel, (100, 50) becomes (200, 100) on the canvas, and the
// letterbox then maps that to the surface. The canvas size is read for each event, so a resize in
// the middle of a drag is followed.
void WebInput::touch(InputEvent::Kind kind, long cssX, long cssY)
{
    InputEvent event;
    event.kind = kind;
    event.touchId = 0;
    Vec2 canvasPoint = cssToCanvas({static_cast<float>(cssX), static_cast<float>(cssY)});
    event.point = Letterbox::fit(surface_, canvasPixels()).toSurface(canvasPoint);
    sink_(event);
}

void WebInput::lifeEvent(InputEvent::Kind kind)
{
    InputEvent event;
    event.kind = kind;
    sink_(event);
}

} // namespace tf::web
