// The one OpenGL ES 2 renderer: draws a draw list into the current
// framebuffer (a window's, or an offscreen one for PNG frames).
//
// Guarantees: GL functions are loaded through the host's loader, so the same
// code runs on a desktop GL context, SDL's offscreen driver and (later)
// WebGL; the design area is stretched onto the framebuffer (exact fit), or
// onto an area of it with the rest cleared to black (a letterboxed window);
// a frame drawn offscreen reads back as RGBA rows, top row first. Triangles
// are drawn indexed (16-bit indices, which every GLES2 has), and a texture
// or blend mode is set only when it differs from the one in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {

class DrawList;

// A rectangle of framebuffer pixels, origin at the bottom left as GL counts them.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Renderer {
public:
    using ProcLoader = void* (*)(const char* name);
    // What the last render() asked of GL, layers included.
    struct FrameStats {
        int drawCalls = 0;
        int textureBinds = 0;
        int blendChanges = 0;
        int passes = 0;
    };

    Renderer();
    ~Renderer();
    // Loads the GL functions and builds the shader; false (and a log line) when GL is unusable.
    bool init(ProcLoader loader);
    bool isReady() const;

    // Clears and draws the list onto a framebuffer of that many pixels, mapping the design size onto it.
    void render(const DrawList& list, int framebufferWidth, int framebufferHeight, Size design);
    // Clears the whole framebuffer to black and draws the list into `area` only.
    void render(const DrawList& list, PixelArea area, Size design);
    // A host's start-up, before its first frame: uploads every picture decoding ahead (those of the
    // first scene), waiting for any still decoding, so the first frame only draws.
    void uploadDecodedAhead();
    const FrameStats& lastFrame() const;
    // Draws into an offscreen target of that size until endOffscreen().
    bool beginOffscreen(int width, int height);
    void endOffscreen();
    // Reads the current framebuffer: RGBA, top row first.
    bool readPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    // Reads an area of it (bottom-left origin), top row first.
    bool readPixels(PixelArea area, std::vector<uint8_t>& rgba) const;
    // Forgets uploaded textures (before the GL context goes).
    void releaseGpuResources();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes RGBA pixels (top row first) to a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace tf
