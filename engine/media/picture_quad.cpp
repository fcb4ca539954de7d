#include "engine/media/picture_quad.h"

#include <utility>

#include "engine/media/texture.h"

namespace tf {

namespace {
constexpr int kTiltDivisions = 8;
}

PictureUv PictureUv::whole(bool flipX, bool flipY)
{
    PictureUv p{{0, 0, 1, 1}};
    if (flipX) std::swap(p.uv[0], p.uv[2]);
    if (flipY) std::swap(p.uv[1], p.uv[3]);
    return p;
}

Rect pictureArea(const Texture* texture, const Size& nodeSize, bool flipX, bool flipY)
{
    const Rect whole(0, 0, nodeSize.width, nodeSize.height);
    if (!texture) return whole;
    const Size& full = texture->getContentSize();
    if (full.width <= 0 || full.height <= 0) return whole;
    const Rect& a = texture->area();
    const float left = flipX ? full.width - a.getMaxX() : a.getMinX();
    const float bottom = flipY ? full.height - a.getMaxY() : a.getMinY();
    const float sx = nodeSize.width / full.width, sy = nodeSize.height / full.height;
    return Rect(left * sx, bottom * sy, a.size.width * sx, a.size.height * sy);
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
    return Color4B(color.r, color.g, color.b, static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
}

} // namespace tf
