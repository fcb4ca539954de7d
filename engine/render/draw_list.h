// The draw list: what one frame shows, as textured, coloured triangles.
//
// Guarantees: nodes append triangles in drawing order; consecutive
// triangles with the same texture and blend mode share one command, so the
// renderer draws them in one batch. Positions are in design units with a
// w component (the 3D turn about x gives perspective); tint and opacity are
// in the vertex colours (straight alpha). A layer is a list of its own that
// the renderer first draws into a picture of the whole framebuffer (cleared
// to opaque black); triangles that show a layer sample it with u = x / width
// and v = y / height of the design area (v = 0 at the bottom).
//
// A list given a visible area drops what changes no pixel: triangles whose
// three vertices have alpha 0 (they blend to the pixels already there, in
// both modes), and flat triangles (z 0, w 1) wholly outside the area. Only
// the triangles go, never a node's children (opacity does not cascade);
// a list without an area keeps every triangle. Layers share their list's area.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/mat4.h"

namespace tf {

class Texture;

enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawVertex {
    float x, y, z, w;
    float u, v;
    uint8_t r, g, b, a;
};

struct DrawCommand {
    const Texture* texture = nullptr;  // null draws plain colour
    int layer = -1;                    // 0 or more: shows that layer instead of a texture
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void clear();
    // Drops unseen triangles from here on (see above), until the next clear(); layers added later
    // use the same area.
    void setVisibleArea(const Rect& area);
    bool hasVisibleArea() const { return hasArea_; }
    // A quad of the given local rectangle, with texture coordinates uv (u0, v0, u1, v1; v0 at the top).
    void addQuad(const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4], Color4B color,
                 BlendMode blend = BlendMode::Alpha);
    // A grid of quads for nodes turned in 3D, so the picture stays straight.
    void addSubdividedQuad(const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                           Color4B color, int divisions, BlendMode blend = BlendMode::Alpha);
    void addTriangles(const Texture* texture, const std::vector<DrawVertex>& vertices,
                      const std::vector<uint16_t>& indices, BlendMode blend = BlendMode::Alpha);

    // A new layer to draw into (valid until the next addLayer); its index for addLayerTriangles.
    int addLayer(DrawList*& content);
    void addLayerTriangles(int layer, const std::vector<DrawVertex>& vertices, const std::vector<uint16_t>& indices,
                           BlendMode blend = BlendMode::Alpha);
    const std::vector<DrawList>& layers() const { return layers_; }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t quadCount() const { return indices_.size() / 6; }
    // The area the triangles cover inside the screen, in screens, this list's layers included:
    // what the GPU blends for this frame, overlaps counted each time (clears not counted;
    // turned nodes measured flat).
    double paintedScreens(const Rect& screen) const;
    // The same for one of this list's commands (its layer's content not included).
    double paintedScreens(const Rect& screen, const DrawCommand& command) const;

private:
    void appendCommand(const Texture* texture, BlendMode blend, uint32_t indexCount, int layer = -1);
    bool shows(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
    // Keeps the triangles from firstIndex on that show; those of vertices from firstVertex on.
    // Returns how many indices are left (vertices no triangle uses are given back).
    uint32_t keepShown(uint32_t firstVertex, std::size_t firstIndex);

    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawList> layers_;
    Rect area_;
    bool hasArea_ = false;
};

} // namespace tf
