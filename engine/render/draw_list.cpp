#include "engine/render/draw_list.h"

namespace tf {

void DrawList::clear()
{
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    layers_.clear();
}

void DrawList::appendCommand(const Texture* texture, BlendMode blend, uint32_t indexCount, int layer)
{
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
    return static_cast<int>(layers_.size()) - 1;
}

void DrawList::addLayerTriangles(int layer, const std::vector<DrawVertex>& vertices,
                                 const std::vector<uint16_t>& indices, BlendMode blend)
{
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint16_t i : indices) indices_.push_back(base + i);
    appendCommand(nullptr, blend, static_cast<uint32_t>(indices.size()), layer);
}

void DrawList::addQuad(const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                       Color4B color, BlendMode blend)
{
    auto base = static_cast<uint32_t>(vertices_.size());
    const float xs[2] = {local.getMinX(), local.getMaxX()};
    const float ys[2] = {local.getMinY(), local.getMaxY()};
    // Order: bottom-left, bottom-right, top-left, top-right.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            Vec4 p = transform.transformPoint(xs[i], ys[j]);
            vertices_.push_back(DrawVertex{p.x, p.y, p.z, p.w, uv[i == 0 ? 0 : 2], uv[j == 0 ? 3 : 1], color.r, color.g,
                                           color.b, color.a});
        }
    for (uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u}) indices_.push_back(base + k);
    appendCommand(texture, blend, 6);
}

void DrawList::addSubdividedQuad(const Texture* texture, const Mat4& transform, const Rect& local, const float uv[4],
                                 Color4B color, int divisions, BlendMode blend)
{
    if (divisions < 1) divisions = 1;
    auto base = static_cast<uint32_t>(vertices_.size());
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
            uint32_t a = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            for (uint32_t k : {a, a + 1, a + row, a + 1, a + row + 1, a + row}) indices_.push_back(k);
        }
    appendCommand(texture, blend, static_cast<uint32_t>(divisions * divisions * 6));
}

void DrawList::addTriangles(const Texture* texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<uint16_t>& indices, BlendMode blend)
{
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint16_t i : indices) indices_.push_back(base + i);
    appendCommand(texture, blend, static_cast<uint32_t>(indices.size()));
}

} // namespace tf
