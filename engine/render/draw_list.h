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
//
// Covers: a node that has just painted a rectangle opaque in the normal
// blend (a picture's opaque areas at full opacity, under a transform with no
// turn, skew or 3D turn; mirrored or not) says so with addCover. hideCovered() then cuts the
// flat axis-aligned quads (addQuad) added before that node to what the
// rectangle leaves showing: a quad wholly hidden goes, one partly hidden
// becomes up to four quads of what shows, each with the quad's colour and
// its texture coordinates carried over, so every pixel shows the same up to
// the rounding of those coordinates. Nothing else is cut (subdivided
// quads, triangles of particles, skeletons and waves, the quads that show a
// layer), and a cover hides only in its own list (a layer's in its content).
// hideCovered() applies the kMaxCovers covers of a list that hide most of
// the screen it is given (whatever the visible area, so a frame is cut the
// same with and without leaving out what is unseen); covers added later hide
// only what is added after it. The covering node's own flat quads are drawn
// without blending inside its rectangle (BlendMode::Opaque, in commands of
// their own): opaque there, they blend to exactly their own colour.
//
// Dimmers: a node that has just drawn one flat axis-aligned quad black in
// every pixel, in the normal blend, blending at alpha a (above 0, below 1:
// the picture's alpha times the node's opacity) says so with addDimmer.
// Where that quad holds the whole screen, hideCovered() folds it into what
// lies under it: the colours of everything added before it (layers shown
// included) are multiplied by 1 - a and its own quad goes, so each pixel
// shows the same to within a level of rounding with a screen less blended.
// Additive blending saturates, so the dimmer stays drawn over the additive
// triangles before it, and nothing under that part of it is darkened: it
// keeps the boxes of those triangles, grown to take in every triangle that
// reaches into them (or shares a vertex with one kept) other than flat
// axis-aligned quads, which are cut at the boxes' edges instead. When the
// boxes hold the whole dimmer, it is drawn as it is. Dimmers fold from the
// last back, each darkening all before it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/box.h"
#include "engine/math/geometry.h"
#include "engine/math/mat4.h"

namespace tf {

class Texture;

// Opaque (no blending) is made only by hideCovered(), for what it knows is opaque.
enum class BlendMode : uint8_t { Alpha, Additive, Opaque };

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
    // The most covers a list applies (those that hide most), so that cutting stays cheap.
    static constexpr std::size_t kMaxCovers = 6;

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

    // Where the list stands, for addCover: what is added from here on is the covering node's own.
    std::size_t position() const { return indices_.size(); }
    // The rectangle `local`, under `transform`, is painted opaque by what was added since `since`
    // (see above); ignored unless the transform keeps it flat and axis-aligned on the screen.
    void addCover(std::size_t since, const Mat4& transform, const Rect& local);
    // What was added since `since` is one quad black in every pixel that blends at alpha (see
    // above); ignored unless it is a single flat, axis-aligned quad and alpha lies between 0 and 1.
    void addDimmer(std::size_t since, float alpha);
    // Folds the dimmers and cuts the quads that the covers hide, in this list and its layers (see above).
    void hideCovered(const Rect& screen);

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
    using Box = BoxOf<float>;
    // Part of a quad, its colour multiplied by `keep` (dimmers folded into that part).
    struct Piece {
        Box box;
        float keep;
    };
    // A quad of addQuad, flat and axis-aligned on the screen: its indices, its corners from
    // firstVertex on (bottom-left, bottom-right, top-left, top-right of the local rectangle) and
    // its box on the screen.
    struct CoverableQuad {
        std::size_t firstIndex;
        uint32_t firstVertex;
        Box box;
        bool folded = false;        // a dimmer folded into what lies under it: drawn no more
        std::vector<Piece> pieces;  // when a dimmer was folded into part of it: what it draws
    };
    // A cover hides the quads whose indices start before `since`, and is painted opaque by those
    // from `since` up to `before`.
    struct Cover {
        Box box;
        std::size_t since, before;
    };
    // A dimmer: its quad (in quads_) and how much of what lies under it still shows.
    struct Dimmer {
        std::size_t quad;
        float keep;
    };
    // Folds the dimmers that hold the whole screen (see above); whether any was.
    bool foldDimmers(const Rect& screen);
    // What a dimmer whose quad starts at `end` leaves drawn: the boxes, none overlapping another,
    // around the additive triangles before it and the triangles that reach them (see above), with
    // `kept` set for the vertices of those triangles.
    std::vector<Box> dimmerKeeps(std::size_t end, std::vector<bool>& kept) const;
    // Darkens by `keep` what lies before `end` outside the boxes.
    void darkenOutside(std::size_t end, const std::vector<Box>& boxes, const std::vector<bool>& kept, float keep);
    // Notes the quad just added from those vertices and indices when it is flat and axis-aligned.
    void noteCoverable(uint32_t firstVertex, std::size_t firstIndex);
    // Appends the quad's indices, or those of the pieces of it that no later cover hides; the
    // pieces inside its own cover's box go to `opaque`.
    void keepUncovered(const CoverableQuad& quad, std::vector<uint32_t>& indices, std::vector<uint32_t>& opaque);
    // Keeps the kMaxCovers covers that hide most of the screen, none that hide none of it.
    void keepLargestCovers(const Rect& screen);
    void appendCommand(const Texture* texture, BlendMode blend, uint32_t indexCount, int layer = -1);
    bool shows(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
    // Keeps the triangles from firstIndex on that show; those of vertices from firstVertex on.
    // Returns how many indices are left (vertices no triangle uses are given back).
    uint32_t keepShown(uint32_t firstVertex, std::size_t firstIndex);

    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawList> layers_;
    std::vector<CoverableQuad> quads_;
    std::vector<Cover> covers_;
    std::vector<Dimmer> dimmers_;
    Rect area_;
    bool hasArea_ = false;
};

} // namespace tf
