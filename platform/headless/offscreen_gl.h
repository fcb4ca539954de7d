// PNG frames for the headless host: a GL ES 2 context on SDL's offscreen
// video driver (no display needed) and the engine's renderer.
//
// Guarantees: nothing is drawn until a screenshot is asked for; a screenshot
// builds the director's draw list, draws it into an offscreen framebuffer of
// the size asked (the design area stretched onto it) and writes a PNG. When
// no GL context can be made, open() and screenshot() return false with a
// log line, and nothing crashes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Window;

namespace tf {

class OffscreenGl {
public:
    OffscreenGl() = default;
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Makes the context and the renderer (done by the first screenshot if not before).
    bool open();
    bool isOpen() const { return context_ != nullptr; }
    // Draws the current frame at that size and writes it to a PNG file.
    bool screenshot(const std::string& pngPath, int width = 1136, int height = 640);
    // Draws the current frame at that size and hands back its pixels (RGBA, top row first).
    bool capture(std::vector<uint8_t>& rgba, int width = 1136, int height = 640);
    Renderer& renderer() { return renderer_; }

private:
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    Renderer renderer_;
};

} // namespace tf
