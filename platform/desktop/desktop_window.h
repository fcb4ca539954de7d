// The playable window: SDL2 with an OpenGL context for the renderer.
//
// Guarantees: the window opens at the size asked for, in pixels, or scaled
// down to the same shape when that is bigger than the screen's free area
// (or fills the screen); it can be resized to any shape and toggled to full
// screen and back; its GL context is current on the calling thread. The context is OpenGL ES 2 when the driver offers
// it, else a desktop GL 2.1 context (both run the renderer's shader); the
// surface attributes are the application's. Mouse coordinates and sizes are
// window pixels, origin at the top left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/math/geometry.h"
#include "engine/media/pixel_buffer.h"

namespace tf {

class WindowEventSink;

struct WindowOptions {
    Size pixels{1136, 640};
    bool fullscreen = false;
    std::string title = "Tumblefern";
};

class DesktopWindow {
public:
    // Null, with the reason in `error`, when no window or GL context can be made.
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, const GLContextAttrs& attrs,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The drawable, in pixels.
    Size pixelSize() const;
    // The window in the units of mouse positions.
    Size pointSize() const;
    void setTitle(const std::string& title);
    // RGBA pixels, top row first.
    void setIcon(int width, int height, const PixelBuffer& rgba);
    void toggleFullscreen();
    // Hands every pending window event to the sink.
    void pollEvents(WindowEventSink& sink);
    // Sleeps up to `seconds` (at least a millisecond when above 0), waking early for a window event.
    void waitForEvent(double seconds);
    void swapBuffers();
    // "OpenGL ES" or "OpenGL", with the driver's version string.
    const std::string& glDescription() const { return glDescription_; }

    // The GL function loader for the renderer.
    static void* glProcAddress(const char* name);

private:
    struct State;
    DesktopWindow();

    std::unique_ptr<State> state_;
    std::string glDescription_;
};

} // namespace tf
