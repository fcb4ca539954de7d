/*
 * Opens an SDL window with a GL context, trying the kinds in a table until one works, and wraps
 * the SDL calls for size, title, icon, full screen, events and buffer swaps. Since the constructor
 * is private, callers get a window from open(), which returns it with both handles set. The
 * destructor takes down the context, the window and the video subsystem in that order. In between,
 * waitForEvent() only sleeps and leaves the event queued, and pollEvents() takes it out and passes
 * it through the stored WindowEvents to the sink.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include <cmath>

#include "platform/desktop/letterbox.h"
#include "platform/desktop/window_events.h"

namespace tf {

namespace {
struct ContextKind {
    int profile;
    int major;
    int minor;
    const char* name;
};
// In order of preference: the second is tried only when the window or the context of the first
// cannot be made.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 2, 0, "OpenGL ES"},
    {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1, "OpenGL"},
};

// Must run before SDL_CreateWindow(), which picks the window's pixel format from these values.
// They are global to SDL and stay set, so each attempt writes the whole set again with its own
// profile and version.
void setSurfaceAttributes(const GLContextAttrs& attrs, const ContextKind& kind)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    // A count of 4 asks for one multisample buffer with 4 samples, a count of 0 for neither.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
}

int whole(float pixels) { return static_cast<int>(std::lround(pixels)); }

// The window's size: as asked, or of that shape within the screen's free area (less room for its frame).
Size openingSize(Size asked)
{
    SDL_Rect usable;
    // Looks at the first display only; when its free area is unknown or empty, the size asked for
    // is used unchanged.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return asked;
    constexpr float kFrameRoom = 0.92f;
    // With 1024 x 768 free the room is about 942 x 706, so 1136 x 640 is scaled by 0.829 to 942 x
    // 530; with 1280 x 720 free it stays as asked.
    return fitWithin(asked, Size(static_cast<float>(usable.w) * kFrameRoom, static_cast<float>(usable.h) * kFrameRoom));
}
} // namespace

// Keeps the SDL types out of the header. Either handle can be null while open() is still trying,
// which is why the destructor tests both.
struct DesktopWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowEvents events;
};

DesktopWindow::DesktopWindow() : state_(std::make_unique<State>()) {}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, const GLContextAttrs& attrs,
                                                   std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    // This kind of full screen takes the desktop's resolution instead of switching the display
    // mode, so the size asked for needs no fitting below.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<DesktopWindow> result(new DesktopWindow());
    State& s = *result->state_;
    Size size = options.fullscreen ? options.pixels : openingSize(options.pixels);
    for (const ContextKind& kind : kContextKinds) {
        setSurfaceAttributes(attrs, kind);
        // Made anew for each kind, because the pixel format is fixed when the window is created.
        s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    whole(size.width), whole(size.height), flags);
        if (!s.window) continue;
        s.context = SDL_GL_CreateContext(s.window);
        if (s.context) {
            using GetString = const unsigned char* (*)(unsigned);
            // Can be called here because creating the context has also made it current on this
            // thread. Without the function or its string, the description is just the kind's name
            // and a space.
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* version = getString ? getString(0x1F02) : nullptr;
            result->glDescription_ = std::string(kind.name) + " " + (version ? reinterpret_cast<const char*>(version) : "");
            // Makes swapBuffers() wait for the display's refresh. The result is not looked at, so
            // a driver that refuses still gives a usable window.
            SDL_GL_SetSwapInterval(1);
            return result;
        }
        SDL_DestroyWindow(s.window);
        // Cleared so that neither the next attempt nor the destructor meets the destroyed window.
        s.window = nullptr;
    }
    error = std::string("cannot open a GL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

DesktopWindow::~DesktopWindow()
{
    if (state_->context) SDL_GL_DeleteContext(state_->context);
    if (state_->window) SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size DesktopWindow::pixelSize() const
{
    // Asked from SDL on each call, as in pointSize(), so there is no stored size to update after a
    // resize or a full-screen switch.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size DesktopWindow::pointSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(state_->window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void DesktopWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(state_->window, title.c_str()); }

void DesktopWindow::setIcon(int width, int height, const PixelBuffer& rgba)
{
    // The buffer must hold exactly 4 bytes a pixel, 16384 for 64 x 64; anything else leaves the
    // icon as it is. The product is taken in size_t so that it does not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    // The surface borrows the pixels without copying them, so the buffer has to last until the
    // surface is freed; the cast is there only because SDL takes a non-const pointer.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(state_->window, icon);
    SDL_FreeSurface(icon);
}

void DesktopWindow::toggleFullscreen()
{
    // The constant has more than one bit and includes the plain full-screen one, so testing for
    // any of them catches both kinds.
    bool full = (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(state_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::pollEvents(WindowEventSink& sink)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) state_->events.handle(event, sink);
}

void DesktopWindow::waitForEvent(double seconds)
{
    // Whole milliseconds, rounded up: a wait shorter than one still sleeps instead of spinning.
    if (!(seconds > 0)) return;
    // With a null event SDL leaves what it finds in the queue for pollEvents(). A wait of 0.0162 s
    // becomes 17 ms.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

void DesktopWindow::swapBuffers() { SDL_GL_SwapWindow(state_->window); }

void* DesktopWindow::glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

} // namespace tf
