// Drawing a picture (or part of one) as a quad, the way every media node does.
//
// Guarantees: a quad under a 3D turn (a transform with depth) is drawn as an
// 8 by 8 grid so it stays straight; flipping swaps texture coordinates only;
// the colour carries the node's own tint and opacity (straight alpha); a
// picture stored in parts (trimmed, or cut) is drawn only where its parts
// lie, each from its own pixels, mirrored with the picture; a picture drawn
// whole and opaque tells the list what it hides (addPictureCovers).
#pragma once

#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/mat4.h"
#include "engine/render/draw_list.h"

namespace tf {

class Texture;

// Texture coordinates (u0, v0, u1, v1; v0 at the top) of a whole picture, mirrored as asked.
struct PictureUv {
    float uv[4];
    static PictureUv whole(bool flipX, bool flipY);
};

// How a picture lies on a node that shows all of it at the node's size, mirrored as asked.
struct PictureOnNode {
    const Texture* texture;  // null: a plain shape over the whole node
    Size nodeSize;
    bool flipX, flipY;
};

// Draws the part of the picture inside `shown` (a rectangle of the node's space): a quad for each
// of its parts that it meets.
void addPictureRect(DrawList& list, const PictureOnNode& picture, const Mat4& transform, const Rect& shown,
                    Color4B color);
// Draws the picture under the triangles given (three points each, in the node's space), clipped to
// its parts.
void addPictureTriangles(DrawList& list, const PictureOnNode& picture, const Mat4& transform,
                         const std::vector<Vec2>& triangles, Color4B color);

// Tells the list where the picture, just drawn whole since `since` at full opacity in the normal
// blend, is opaque (its opaque areas, mirrored with it), so that what it hides is cut.
void addPictureCovers(DrawList& list, std::size_t since, const PictureOnNode& picture, const Mat4& transform);

// Whether the transform turns the plane in depth (a 3D turn about x somewhere above).
bool hasDepth(const Mat4& transform);

void addPictureQuad(DrawList& list, const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                    Color4B color);

// The node's own tint and opacity as a vertex colour.
Color4B nodeColor(const Color3B& color, int opacity);

} // namespace tf
