/*
 * Makes the WebGL context on the page's canvas and converts points between CSS pixels and
 * drawing-buffer pixels. The scale is read from the canvas at each conversion, so a resize needs
 * no notice.
 */
#include "platform/web/web_gl.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

namespace tf::web {

bool createGlContext()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Without an alpha channel the page behind cannot show through the picture.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    for (int version : {2, 1}) {
        attributes.majorVersion = version;
        context = emscripten_webgl_create_context(kCanvas, &attributes);
        // A valid handle is positive; zero or a negative error code moves on to the next version.
        if (context > 0) break;
    }
    return context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void* glProcAddress(const char* name) { return emscripten_webgl_get_proc_address(name); }

Size canvasPixels()
{
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

namespace {
// Canvas pixels per CSS pixel, across and down (1 while the canvas has no size).
Vec2 pixelsPerCss()
{
    // A canvas of 400 by 300 CSS pixels with an 800 by 600 buffer gives {2, 2}. The fallback of 1
    // keeps canvasToCss from dividing by zero.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    Size pixels = canvasPixels();
    if (cssWidth <= 0 || cssHeight <= 0 || pixels.width <= 0 || pixels.height <= 0) return {1, 1};
    return {static_cast<float>(pixels.width / cssWidth), static_cast<float>(pixels.height / cssHeight)};
}
} // namespace

Vec2 cssToCanvas(Vec2 cssPoint)
{
    Vec2 scale = pixelsPerCss();
    return {cssPoint.x * scale.x, cssPoint.y * scale.y};
}

Vec2 canvasToCss(Vec2 canvasPoint)
{
    Vec2 scale = pixelsPerCss();
    return {canvasPoint.x / scale.x, canvasPoint.y / scale.y};
}

} // namespace tf::web
