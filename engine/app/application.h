// The application the host runs: its four callbacks.
//
// Guarantees: there is at most one application; a host asks for the GL
// surface attributes before it makes the surface, calls
// applicationDidFinishLaunching() once (after it has set up the services:
// audio, store, asset folder, random seed, log, GL view factory), and calls
// the background and foreground callbacks when the window is hidden or shown.
#pragma once

#include <string>
#include <vector>

namespace tf {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    // The current application, or null before the game's start hook has made one.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Asks the application for the attributes of the GL surface.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The pictures of the first scene the launch runs, which a host that draws starts decoding
    // (TextureCache::decodeAhead) while it opens its window; none by default.
    virtual std::vector<std::string> firstScenePictures() const { return {}; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

} // namespace tf
