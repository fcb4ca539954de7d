#include "engine/render/transition_look.h"

#include <cmath>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/radial_sweep.h"

namespace tf {

namespace {

const float kWholeUv[4] = {0, 0, 1, 1};

void cover(DrawList& list, const Mat4& transform, const Rect& area, uint8_t alpha)
{
    if (alpha == 0) return;
    list.addQuad(nullptr, transform, area, kWholeUv, Color4B(0, 0, 0, alpha));
}

uint8_t toAlpha(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

// The outgoing scene as a layer, so parts of it can be shown over the incoming one.
int sceneLayer(DrawList& list, const Mat4& transform, Scene* scene)
{
    DrawList* content = nullptr;
    int layer = list.addLayer(content);
    if (scene) scene->visit(*content, transform);
    return layer;
}

DrawVertex layerVertex(const Mat4& transform, Vec2 p, Size win, uint8_t alpha)
{
    Vec4 q = transform.transformPoint(p.x, p.y);
    return {q.x, q.y, q.z, q.w, p.x / win.width, p.y / win.height, 255, 255, 255, alpha};
}

// A fan of points (centre first) of the layer, at full opacity.
void layerFan(DrawList& list, int layer, const Mat4& transform, const std::vector<Vec2>& fan, Size win)
{
    if (fan.size() < 3) return;
    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    for (Vec2 p : fan) vertices.push_back(layerVertex(transform, p, win, 255));
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        for (std::size_t k : {std::size_t(0), i, i + 1}) indices.push_back(static_cast<uint16_t>(k));
    list.addLayerTriangles(layer, vertices, indices);
}

void layerTile(DrawList& list, int layer, const Mat4& transform, const Rect& tile, Size win, uint8_t alpha)
{
    if (alpha == 0) return;
    std::vector<DrawVertex> vertices;
    for (Vec2 p : {tile.origin, Vec2(tile.getMaxX(), tile.getMinY()), Vec2(tile.getMinX(), tile.getMaxY()),
                   Vec2(tile.getMaxX(), tile.getMaxY())})
        vertices.push_back(layerVertex(transform, p, win, alpha));
    list.addLayerTriangles(layer, vertices, {0, 1, 2, 1, 3, 2});
}

} // namespace

void drawTransition(DrawList& list, const Mat4& transform, TransitionKind kind, float progress, Scene* out, Scene* in)
{
    Size win = Director::getInstance()->getWinSize();
    Rect screen(0, 0, win.width, win.height);
    switch (kind) {
    case TransitionKind::Fade:
        if (progress < 0.5f) {
            if (out) out->visit(list, transform);
            cover(list, transform, screen, toAlpha(progress * 2));
        } else {
            if (in) in->visit(list, transform);
            cover(list, transform, screen, toAlpha((1 - progress) * 2));
        }
        return;
    case TransitionKind::RadialClockwise: {
        // The incoming scene, with the outgoing one over the part of the dial not yet swept. That part,
        // mirrored left to right, is a clockwise sweep of the rest of the turn.
        if (in) in->visit(list, transform);
        if (progress >= 1) return;
        int layer = sceneLayer(list, transform, out);
        std::vector<Vec2> rest = clockwiseSweep(screen, screen.center(), 1 - progress);
        for (Vec2& p : rest) p.x = win.width - p.x;
        layerFan(list, layer, transform, rest, win);
        return;
    }
    case TransitionKind::TilesUp:
    case TransitionKind::TilesBottomLeft: {
        // The incoming scene under tiles of the outgoing one, which fade out row by row upwards, or
        // from the top-right corner toward the bottom-left one.
        if (in) in->visit(list, transform);
        int layer = sceneLayer(list, transform, out);
        const int cols = 12, rows = 8;
        float tw = win.width / cols, th = win.height / rows;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                float order = kind == TransitionKind::TilesUp
                                  ? static_cast<float>(j) / rows
                                  : (static_cast<float>(cols - 1 - i) / cols + static_cast<float>(rows - 1 - j) / rows) / 2;
                float local = std::clamp((progress - order * 0.6f) / 0.4f, 0.0f, 1.0f);
                layerTile(list, layer, transform, Rect(i * tw, j * th, tw, th), win, toAlpha(1 - local));
            }
        return;
    }
    }
}

} // namespace tf
