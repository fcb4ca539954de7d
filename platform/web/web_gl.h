// The page's canvas as the game's GL surface: a WebGL context (WebGL 2 when
// the browser has it, else WebGL 1; the renderer asks only the OpenGL ES 2
// level of either) and the function loader the renderer fills its table with.
#pragma once

#include "engine/math/geometry.h"

namespace tf::web {

// CSS selector of the canvas the game draws on.
inline constexpr const char* kCanvas = "#canvas";

// False when the browser gives no WebGL context.
bool createGlContext();
void* glProcAddress(const char* name);
// The canvas's drawing buffer, in pixels.
Size canvasPixels();
// A point in the canvas's CSS pixels, in its drawing buffer's pixels.
Vec2 cssToCanvas(Vec2 cssPoint);
Vec2 canvasToCss(Vec2 canvasPoint);

} // namespace tf::web
