/*
 * Gathers vertices, triangle indices and draw commands for later painting. An add call appends its
 * geometry, keepShown() drops triangles that cannot be seen, and appendCommand() records what is
 * left, joining it to the last command where possible. That order is required, because a command's
 * start is worked out from the end of indices_. Layers are nested lists with geometry of their
 * own, which triangles in this list refer to by number.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// Such a vertex has no depth or perspective, so its x and y can be compared with the area
// directly.
bool flat(const DrawVertex& v) { return v.z == 0 && v.w == 1; }

// The area of a triangle's part inside a rectangle (the polygon clipped edge by edge).
double clippedArea(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Rect& r)
{
    std::vector<Vec2> poly{{a.x / a.w, a.y / a.w}, {b.x / b.w, b.y / b.w}, {c.x / c.w, c.y / c.w}};
    const float bounds[4] = {r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY()};
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        // The bounds are ordered min x, max x, min y, max y: the first two edges test x, and the
        // even ones keep what lies above the limit.
        const bool isX = edge < 2, keepAbove = edge % 2 == 0;
        const float limit = bounds[edge];
        auto inside = [&](Vec2 p) { return keepAbove ? (isX ? p.x : p.y) >= limit : (isX ? p.x : p.y) <= limit; };
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            if (inside(p)) out.push_back(p);
            if (inside(p) != inside(q)) {
                float pv = isX ? p.x : p.y, qv = isX ? q.x : q.y;
                // The two ends lie on different sides, so the divisor is not 0. With limit 0, pv
                // -10 and qv 30, t is 10 / 40 = 0.25, and the new corner falls exactly on the
                // edge.
                float t = (limit - pv) / (qv - pv);
                out.push_back(Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t));
            }
        }
        poly = std::move(out);
    }
    // The shoelace sum is twice the signed area, and fabs() removes the effect of the winding.
    // Corners (0, 0), (4, 0) and (0, 3) sum to 12, an area of 6; a polygon clipped away gives 0.
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twice) / 2;
}

} // namespace

void DrawList::setVisibleArea(const Rect& area)
{
    area_ = area;
    hasArea_ = true;
}

bool DrawList::shows(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const
{
    if (!hasArea_) return true;
    if (a.a == 0 && b.a == 0 && c.a == 0) return false;
    // A vertex with depth or perspective is not yet divided by w, so its triangle is kept without
    // a position test.
    if (!flat(a) || !flat(b) || !flat(c)) return true;
    // Tests the triangle's bounding box, so a slanted triangle that only passes near a corner of
    // the area may be kept. One that merely touches an edge is dropped.
    return !(std::max({a.x, b.x, c.x}) <= area_.getMinX() || std::min({a.x, b.x, c.x}) >= area_.getMaxX() ||
             std::max({a.y, b.y, c.y}) <= area_.getMinY() || std::min({a.y, b.y, c.y}) >= area_.getMaxY());
}

uint32_t DrawList::keepShown(uint32_t firstVertex, std::size_t firstIndex)
{
    std::size_t kept = firstIndex;
    // Packs the kept triangles in place; kept never passes i, so no unread triangle is
    // overwritten. With firstIndex 12 and the middle one of three dropped, the third moves from 18
    // to 15 and the result is 6.
    for (std::size_t i = firstIndex; i + 2 < indices_.size(); i += 3) {
        if (!shows(vertices_[indices_[i]], vertices_[indices_[i + 1]], vertices_[indices_[i + 2]])) continue;
        std::copy_n(indices_.begin() + static_cast<std::ptrdiff_t>(i), 3,
                    indices_.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += 3;
    }
    indices_.resize(kept);
    // Vertices go only when no new triangle is left. Otherwise the kept indices still count on
    // their positions, so unused vertices stay.
    if (kept == firstIndex) vertices_.resize(firstVertex);
    return static_cast<uint32_t>(kept - firstIndex);
}

double DrawList::paintedScreens(const Rect& screen) const
{
    double screens = 0;
    // Overlaps add up, so two full-screen quads give 2. Alpha is not considered, and a layer's
    // content counts on top of the triangles that show it.
    for (const DrawCommand& command : commands_) screens += paintedScreens(screen, command);
    for (const DrawList& layer : layers_) screens += layer.paintedScreens(screen);
    return screens;
}

double DrawList::paintedScreens(const Rect& screen, const DrawCommand& command) const
{
    const double whole = static_cast<double>(screen.size.width) * screen.size.height;
    if (whole <= 0) return 0;
    double area = 0;
    const std::size_t end = std::min<std::size_t>(indices_.size(), command.firstIndex + command.indexCount);
    for (std::size_t i = command.firstIndex; i + 2 < end; i += 3)
        area += clippedArea(vertices_[indices_[i]], vertices_[indices_[i + 1]], vertices_[indices_[i + 2]], screen);
    return area / whole;
}

void DrawList::clear()
{
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    layers_.clear();
    quads_.clear();
    covers_.clear();
    dimmers_.clear();
    // The area is forgotten too, so setVisibleArea() must be called again after clear(), or
    // nothing is filtered.
    hasArea_ = false;
}

void DrawList::appendCommand(const Texture* texture, BlendMode blend, uint32_t indexCount, int layer)
{
    // Only the last command may grow: its indices end where the new ones begin, and joining an
    // earlier one would change the painting order.
    if (!commands_.empty() && commands_.back().texture == texture && commands_.back().blend == blend &&
        commands_.back().layer == layer) {
        commands_.back().indexCount += indexCount;
        return;
    }
    commands_.push_back(
        DrawCommand{texture, layer, blend, static_cast<uint32_t>(indices_.size() - indexCount), indexCount});
}

int DrawList::addLayer(DrawList*& content)
{
    layers_.emplace_back();
    content = &layers_.back();
    // The layer gets a copy of the area as it is now; a later setVisibleArea() on this list does
    // not reach it.
    if (hasArea_) content->setVisibleArea(area_);
    return static_cast<int>(layers_.size()) - 1;
}

void DrawList::addLayerTriangles(int layer, const std::vector<DrawVertex>& vertices,
                                 const std::vector<uint16_t>& indices, BlendMode blend)
{
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const std::size_t first = indices_.size();
    // Incoming indices count from the caller's first vertex, so base shifts them to where those
    // vertices now stand in the shared list.
    for (uint16_t i : indices) indices_.push_back(base + i);
    if (uint32_t kept = keepShown(base, first)) appendCommand(nullptr, blend, kept, layer);
}

void DrawList::addQuad(const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                       Color4B color, BlendMode blend)
{
    if (hasArea_ && color.a == 0) return;
    auto base = static_cast<uint32_t>(vertices_.size());
    const std::size_t first = indices_.size();
    const float xs[2] = {local.getMinX(), local.getMaxX()};
    const float ys[2] = {local.getMinY(), local.getMaxY()};
    // Order: bottom-left, bottom-right, top-left, top-right.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            Vec4 p = transform.transformPoint(xs[i], ys[j]);
            // The uv array holds left, top, right, bottom: the lower row takes v from uv[3] and
            // the upper row from uv[1].
            vertices_.push_back(DrawVertex{p.x, p.y, p.z, p.w, uv[i == 0 ? 0 : 2], uv[j == 0 ? 3 : 1], color.r, color.g,
                                           color.b, color.a});
        }
    // Two triangles with the same winding share the diagonal from bottom-right to top-left.
    for (uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u}) indices_.push_back(base + k);
    const uint32_t kept = keepShown(base, first);
    if (!kept) return;
    appendCommand(texture, blend, kept);
    // Only a quad that kept both triangles is passed on; in that case keepShown() moved nothing
    // and first still marks its six indices.
    if (kept == 6) noteCoverable(base, first);
}

void DrawList::addSubdividedQuad(const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                                 Color4B color, int divisions, BlendMode blend)
{
    if (hasArea_ && color.a == 0) return;
    // Keeps the divisions below from dividing by 0; one division gives a plain quad.
    if (divisions < 1) divisions = 1;
    auto base = static_cast<uint32_t>(vertices_.size());
    const std::size_t first = indices_.size();
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) {
            float fx = static_cast<float>(i) / divisions, fy = static_cast<float>(j) / divisions;
            Vec4 p = transform.transformPoint(local.getMinX() + fx * local.size.width,
                                              local.getMinY() + fy * local.size.height);
            vertices_.push_back(DrawVertex{p.x, p.y, p.z, p.w, uv[0] + (uv[2] - uv[0]) * fx,
                                           uv[3] + (uv[1] - uv[3]) * fy, color.r, color.g, color.b, color.a});
        }
    auto row = static_cast<uint32_t>(divisions + 1);
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            // This is the cell's lower-left vertex. With 2 divisions a row has 3 vertices, so the
            // upper-right cell starts at base + 4 and uses offsets 4, 5, 7 and 5, 8, 7.
            uint32_t a = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            for (uint32_t k : {a, a + 1, a + row, a + 1, a + row + 1, a + row}) indices_.push_back(k);
        }
    if (uint32_t kept = keepShown(base, first)) appendCommand(texture, blend, kept);
}

void DrawList::addTriangles(const Texture* texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<uint16_t>& indices, BlendMode blend)
{
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const std::size_t first = indices_.size();
    for (uint16_t i : indices) indices_.push_back(base + i);
    // When no triangle is left, no command is added and the vertices are already gone again.
    if (uint32_t kept = keepShown(base, first)) appendCommand(texture, blend, kept);
}

} // namespace tf
