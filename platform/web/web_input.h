// The page's input as the game's: touches and the mouse on the canvas, the
// back key (Escape or Backspace), and the page hidden or shown again.
//
// Guarantees:
// - Several fingers: the first touch plays, as on a phone; others are
//   ignored until it ends. A touch that the browser cancels is cancelled in
//   the game, never left half-way.
// - The mouse plays as touch 0 while its left button is down, also when it
//   leaves the canvas; the mouse events a browser makes up after a touch
//   never reach the game (touch events are not passed on).
// - Points are the pixels of the game's surface, letterboxed in the canvas
//   as the desktop window letterboxes it. The canvas fills the page, so a
//   point in the page is a point on the canvas.
#pragma once

#include <functional>

#include "engine/math/geometry.h"
#include "tumblefern/recording.h"

namespace tf::web {

class WebInput {
public:
    using Sink = std::function<void(const InputEvent&)>;
    // `surface`: the game's surface in pixels.
    WebInput(Sink sink, Size surface);
    // Registers the page's callbacks (once).
    void install();

    // For the page's own back button.
    void backReleased();

private:
    void touch(InputEvent::Kind kind, long cssX, long cssY);
    void lifeEvent(InputEvent::Kind kind);

    Sink sink_;
    Size surface_;
    // The browser's identifier of the touch that plays, or -1.
    long playingTouch_ = -1;
    bool mouseDown_ = false;

    friend struct WebInputCallbacks;
};

} // namespace tf::web
