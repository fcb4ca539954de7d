/*
 * Turns a picture lying on a node into draw-list geometry. The rectangle and triangle paths map
 * the wanted shape from node space into picture space, cut it there against the stored parts, read
 * texture coordinates at the cut points and map those points back to the node. Scaling and
 * mirroring sit in one mapping object that the covers use too, so all three agree on where a pixel
 * lies. Rectangles end in a plain or subdivided quad, while triangles are transformed here and
 * sent as one batch.
 */
#include "engine/media/picture_quad.h"

#include <algorithm>
#include <utility>

#include "engine/media/texture.h"

namespace tf {

namespace {
constexpr int kTiltDivisions = 8;
}

PictureUv PictureUv::whole(bool flipX, bool flipY)
{
    // Each flip exchanges one pair: flipX alone gives {1, 0, 0, 1}, both flips give {1, 1, 0, 0}.
    PictureUv p{{0, 0, 1, 1}};
    if (flipX) std::swap(p.uv[0], p.uv[2]);
    if (flipY) std::swap(p.uv[1], p.uv[3]);
    return p;
}

namespace {

// The picture's parts, as a picture stored whole would have them when it has none (a plain shape).
const std::vector<PicturePart>& partsOf(const PictureOnNode& p, std::vector<PicturePart>& whole)
{
    if (p.texture) return p.texture->parts();
    // The single part is kept in the caller's vector because a reference is returned, so that
    // vector must outlive the use of the result.
    whole = {{Rect(0, 0, p.nodeSize.width, p.nodeSize.height), {0, 0, 1, 1}}};
    return whole;
}

// Maps points between the node's space and the picture's (unmirrored, in its own units).
struct NodeToPicture {
    float sx, sy, nodeW, nodeH;
    bool flipX, flipY;
    explicit NodeToPicture(const PictureOnNode& p)
        : nodeW(p.nodeSize.width), nodeH(p.nodeSize.height), flipX(p.flipX), flipY(p.flipY)
    {
        const Size full = p.texture ? p.texture->getContentSize() : p.nodeSize;
        // A node without width or height gets scale 0 instead of a division by zero, and toNode()
        // tests for that 0 before it divides.
        sx = nodeW > 0 ? full.width / nodeW : 0;
        sy = nodeH > 0 ? full.height / nodeH : 0;
    }
    // Mirrors in node units, then scales; toNode() undoes the two in reverse order. With a node 50
    // wide, a picture 100 wide and flipX, x = 10 becomes (50 - 10) * 2 = 80, and back again 50 -
    // 80 / 2 = 10.
    Vec2 toPicture(Vec2 n) const { return Vec2((flipX ? nodeW - n.x : n.x) * sx, (flipY ? nodeH - n.y : n.y) * sy); }
    Vec2 toNode(Vec2 q) const
    {
        const float x = sx > 0 ? q.x / sx : 0, y = sy > 0 ? q.y / sy : 0;
        return Vec2(flipX ? nodeW - x : x, flipY ? nodeH - y : y);
    }
};

// Texture coordinates of a point of the picture inside one of its parts.
void uvAt(const PicturePart& part, Vec2 q, float& u, float& v)
{
    // v is measured down from the part's top edge, while y grows upwards. In an area from y = 0 to
    // 20 with v from 0 to 1, y = 15 gives (20 - 15) / 20 = 0.25.
    const Rect& a = part.area;
    u = part.uv[0] + (q.x - a.getMinX()) / a.size.width * (part.uv[2] - part.uv[0]);
    v = part.uv[1] + (a.getMaxY() - q.y) / a.size.height * (part.uv[3] - part.uv[1]);
}

// Cuts a convex polygon to what lies inside the rectangle.
std::vector<Vec2> clip(std::vector<Vec2> poly, const Rect& r)
{
    // Each pass cuts along one side of the rectangle and hands its result to the next. Inside
    // corners stay, and an edge with its ends on different sides adds the crossing point, which
    // keeps the corners in order around the polygon.
    auto edge = [&](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](float x) {
        // Called only for an edge with one end on each side, so b.x differs from a.x and the
        // divisor is not zero.
        return [x](Vec2 a, Vec2 b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    };
    edge([&](Vec2 p) { return p.x >= r.getMinX(); }, atX(r.getMinX()));
    edge([&](Vec2 p) { return p.x <= r.getMaxX(); }, atX(r.getMaxX()));
    edge([&](Vec2 p) { return p.y >= r.getMinY(); }, atY(r.getMinY()));
    edge([&](Vec2 p) { return p.y <= r.getMaxY(); }, atY(r.getMaxY()));
    return poly;
}

} // namespace

void addPictureRect(DrawList& list, const PictureOnNode& picture, const Mat4& transform, const Rect& shown,
                    Color4B color)
{
    std::vector<PicturePart> whole;
    const NodeToPicture map(picture);
    const Vec2 a = map.toPicture(Vec2(shown.getMinX(), shown.getMinY()));
    const Vec2 b = map.toPicture(Vec2(shown.getMaxX(), shown.getMaxY()));
    // A mirror reverses which corner is the smaller, so the bounds are sorted again. With flipX
    // and a node and picture both 100 wide, shown x from 0 to 30 maps to 100 and 70.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    for (const PicturePart& part : partsOf(picture, whole)) {
        const Rect& r = part.area;
        const float lx = std::max(x0, r.getMinX()), hx = std::min(x1, r.getMaxX());
        const float ly = std::max(y0, r.getMinY()), hy = std::min(y1, r.getMaxY());
        // Also skips parts that merely touch the shown area along an edge, which would give a quad
        // of no size.
        if (lx >= hx || ly >= hy) continue;
        float uv[4];
        uvAt(part, Vec2(lx, hy), uv[0], uv[1]);
        uvAt(part, Vec2(hx, ly), uv[2], uv[3]);
        // The picture's left edge lies on the node's right when mirrored, so the coordinates
        // change ends: u from 0.7 to 1 runs from 1 to 0.7 across the node.
        if (picture.flipX) std::swap(uv[0], uv[2]);
        if (picture.flipY) std::swap(uv[1], uv[3]);
        const Rect local = Rect::fromCorners(map.toNode(Vec2(lx, ly)), map.toNode(Vec2(hx, hy)));
        addPictureQuad(list, picture.texture, transform, local, uv, color);
    }
}

void addPictureTriangles(DrawList& list, const PictureOnNode& picture, const Mat4& transform,
                         const std::vector<Vec2>& triangles, Color4B color)
{
    std::vector<PicturePart> whole;
    const NodeToPicture map(picture);
    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    for (const PicturePart& part : partsOf(picture, whole)) {
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            std::vector<Vec2> poly = clip({map.toPicture(triangles[t]), map.toPicture(triangles[t + 1]),
                                           map.toPicture(triangles[t + 2])},
                                          part.area);
            if (poly.size() < 3) continue;
            const auto first = static_cast<uint16_t>(vertices.size());
            for (Vec2 q : poly) {
                const Vec2 n = map.toNode(q);
                const Vec4 at = transform.transformPoint(n.x, n.y);
                float u = 0, v = 0;
                // Read at the picture point, which is already mirrored, so no coordinates are
                // swapped here.
                uvAt(part, q, u, v);
                vertices.push_back({at.x, at.y, at.z, at.w, u, v, color.r, color.g, color.b, color.a});
            }
            // The cut polygon is convex, so a fan from its first corner fills it: five corners
            // give 0-1-2, 0-2-3 and 0-3-4.
            for (std::size_t k = 1; k + 1 < poly.size(); ++k)
                for (std::size_t i : {std::size_t(0), k, k + 1}) indices.push_back(static_cast<uint16_t>(first + i));
        }
    }
    if (!indices.empty()) list.addTriangles(picture.texture, vertices, indices);
}

void addPictureCovers(DrawList& list, std::size_t since, const PictureOnNode& picture, const Mat4& transform)
{
    if (!picture.texture) return;
    const NodeToPicture map(picture);
    for (const Rect& area : picture.texture->opaqueAreas())
        list.addCover(since, transform,
                      Rect::fromCorners(map.toNode(Vec2(area.getMinX(), area.getMinY())),
                                        map.toNode(Vec2(area.getMaxX(), area.getMaxY()))));
}

bool hasDepth(const Mat4& transform) { return transform.m[2] != 0 || transform.m[6] != 0; }

void addPictureQuad(DrawList& list, const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                    Color4B color)
{
    if (hasDepth(transform))
        list.addSubdividedQuad(texture, transform, local, uv, color, kTiltDivisions);
    else
        list.addQuad(texture, transform, local, uv, color);
}

Color4B nodeColor(const Color3B& color, int opacity)
{
    // Clamped before narrowing, because a cast alone would wrap 256 round to 0 and make the node
    // invisible.
    return Color4B(color.r, color.g, color.b, static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
}

} // namespace tf
