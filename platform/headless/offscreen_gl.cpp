/*
 * Draws the director's current frame without a display and reads it back as pixels or a PNG.
 * open() builds up in order the video subsystem, a window, a GL context and the renderer; close()
 * undoes them in reverse and also cleans up after a half-finished open(). capture() opens on
 * demand, so the first picture pays for the setup.
 */
#include "platform/headless/offscreen_gl.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {
void* loadGlFunction(const char* name) { return SDL_GL_GetProcAddress(name); }
} // namespace

OffscreenGl::~OffscreenGl() { close(); }

bool OffscreenGl::open()
{
    if (context_) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL picks its video driver during initialisation, so the hint has to come first. If
        // video is already up, its driver is kept and ownsVideo_ stays false, so close() leaves it
        // running for its owner.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError("offscreen GL: no video driver: %s", SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // SDL needs a window to make a context; its size does not matter, as frames go to a
    // framebuffer of the size asked.
    window_ = SDL_CreateWindow("Tumblefern", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        logError("offscreen GL: no window: %s", SDL_GetError());
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        logError("offscreen GL: no GL ES 2 context: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!renderer_.init(&loadGlFunction)) {
        close();
        return false;
    }
    return true;
}

void OffscreenGl::close()
{
    if (context_) {
        // GL objects can be freed only while their context is current, and before it is deleted.
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.releaseGpuResources();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

bool OffscreenGl::capture(std::vector<uint8_t>& rgba, int width, int height)
{
    if (!open()) return false;
    SDL_GL_MakeCurrent(window_, context_);
    if (!renderer_.beginOffscreen(width, height)) return false;
    Director* director = Director::getInstance();
    DrawList list;
    director->buildDrawList(list);
    renderer_.render(list, width, height, director->getWinSize());
    bool ok = renderer_.readPixels(width, height, rgba);
    // Runs even when reading the pixels failed, so a begun offscreen pass is closed.
    renderer_.endOffscreen();
    return ok;
}

bool OffscreenGl::screenshot(const std::string& pngPath, int width, int height)
{
    std::vector<uint8_t> rgba;
    // A failed capture stops here and no file is written.
    return capture(rgba, width, height) && writePng(pngPath, width, height, rgba);
}

} // namespace tf
