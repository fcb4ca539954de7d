#include "engine/render/transition_look.h"

#include <cmath>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {

const float kWholeUv[4] = {0, 0, 1, 1};

void cover(DrawList& list, const Mat4& transform, const Rect& area, uint8_t alpha)
{
    if (alpha == 0) return;
    list.addQuad(nullptr, transform, area, kWholeUv, Color4B(0, 0, 0, alpha));
}

uint8_t toAlpha(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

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
        // The outgoing scene shows through the part of the dial not yet swept: drawn as a dark
        // sector over the incoming scene, so no stencil is needed.
        if (in) in->visit(list, transform);
        const int segments = 48;
        float cx = win.width / 2, cy = win.height / 2, r = std::hypot(cx, cy) + 2;
        std::vector<DrawVertex> vertices;
        std::vector<uint16_t> indices;
        Vec4 c = transform.transformPoint(cx, cy);
        vertices.push_back({c.x, c.y, c.z, c.w, 0, 0, 0, 0, 0, 200});
        double start = progress * 2 * 3.14159265358979;
        for (int i = 0; i <= segments; ++i) {
            double a = start + (2 * 3.14159265358979 - start) * i / segments;
            Vec4 p = transform.transformPoint(cx + static_cast<float>(std::sin(a) * r), cy + static_cast<float>(std::cos(a) * r));
            vertices.push_back({p.x, p.y, p.z, p.w, 0, 0, 0, 0, 0, 200});
            if (i > 0) {
                indices.push_back(0);
                indices.push_back(static_cast<uint16_t>(i));
                indices.push_back(static_cast<uint16_t>(i + 1));
            }
        }
        if (progress < 1) list.addTriangles(nullptr, vertices, indices);
        return;
    }
    case TransitionKind::TilesUp:
    case TransitionKind::TilesBottomLeft: {
        // The incoming scene, under tiles of black that fade away in the wave's direction.
        if (in) in->visit(list, transform);
        const int cols = 12, rows = 8;
        float tw = win.width / cols, th = win.height / rows;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                float order = kind == TransitionKind::TilesUp
                                  ? static_cast<float>(j) / rows
                                  : (static_cast<float>(cols - 1 - i) / cols + static_cast<float>(rows - 1 - j) / rows) / 2;
                float local = std::clamp((progress - order * 0.6f) / 0.4f, 0.0f, 1.0f);
                cover(list, transform, Rect(i * tw, j * th, tw + 0.5f, th + 0.5f), toAlpha(1 - local));
            }
        return;
    }
    }
}

} // namespace tf
