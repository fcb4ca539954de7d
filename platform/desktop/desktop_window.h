// The playable window: SDL2 with an OpenGL context for the renderer.
//
// Guarantees: the window opens at the size asked for, in pixels (or fills
// the screen), can be resized to any shape, and its GL context is current
// on the calling thread. The context is OpenGL ES 2 when the driver offers
// it, else a desktop GL 2.1 context (both run the renderer's shader); the
// surface attributes are the application's. Mouse coordinates and sizes are
// window pixels, origin at the top left.
#pragma once

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/math/geometry.h"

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

    Size pixelSize() const;
    void setTitle(const std::string& title);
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
