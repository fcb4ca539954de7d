// Drawing a picture (or part of one) as a quad, the way every media node does.
//
// Guarantees: a quad under a 3D turn (a transform with depth) is drawn as an
// 8 by 8 grid so it stays straight; flipping swaps texture coordinates only;
// the colour carries the node's own tint and opacity (straight alpha); a
// picture stored trimmed is drawn only where its pixels lie, mirrored with it.
#pragma once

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

// Where a picture's stored pixels lie on a node of the given size showing all of it, mirrored as
// asked (the whole node for a picture stored whole, or for none).
Rect pictureArea(const Texture* texture, const Size& nodeSize, bool flipX, bool flipY);

// Whether the transform turns the plane in depth (a 3D turn about x somewhere above).
bool hasDepth(const Mat4& transform);

void addPictureQuad(DrawList& list, const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                    Color4B color);

// The node's own tint and opacity as a vertex colour.
Color4B nodeColor(const Color3B& color, int opacity);

} // namespace tf
