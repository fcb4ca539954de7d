#include "engine/media/progress_timer.h"

#include <algorithm>

#include "engine/media/picture_quad.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "engine/render/radial_sweep.h"

namespace tf {

namespace {

uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The filled part of the unit square for a bar: it grows from the midpoint along the change rate,
// and slides back inside the square when it would leave it.
Rect barFraction(Vec2 midpoint, Vec2 rate, float alpha)
{
    Vec2 offset(1 - rate.x + alpha * rate.x, 1 - rate.y + alpha * rate.y);
    Vec2 lo(midpoint.x - offset.x * midpoint.x, midpoint.y - offset.y * midpoint.y);
    Vec2 hi(midpoint.x + offset.x * (1 - midpoint.x), midpoint.y + offset.y * (1 - midpoint.y));
    auto fit = [](float& a, float& b) {
        if (a < 0) { b -= a; a = 0; }
        if (b > 1) { a -= b - 1; b = 1; }
    };
    fit(lo.x, hi.x);
    fit(lo.y, hi.y);
    return Rect::fromCorners(lo, hi);
}

} // namespace

ProgressTimer::ProgressTimer() { anchor_ = Vec2(0.5f, 0.5f); }

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = makeAutoreleased<ProgressTimer>();
    timer->init();
    timer->sprite_ = sprite;
    timer->setContentSize(sprite ? sprite->getContentSize() : Size());
    return timer;
}

ProgressTimer* ProgressTimer::createBar(Sprite* sprite, Vec2 midpoint, Vec2 rate)
{
    ProgressTimer* timer = create(sprite);
    timer->type_ = Type::Bar;
    timer->midpoint_ = midpoint;
    timer->rate_ = rate;
    return timer;
}

void ProgressTimer::draw(DrawList& list, const Mat4& transform)
{
    if (!sprite_ || !sprite_->getTexture()) return;
    const Size size = sprite_->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const float alpha = std::clamp(percentage_, 0.0f, 100.0f) / 100;
    const bool flipX = sprite_->isFlippedX(), flipY = sprite_->isFlippedY();
    const Color3B& tint = sprite_->getColor();
    Color4B color(modulate(color_.r, tint.r), modulate(color_.g, tint.g), modulate(color_.b, tint.b),
                  modulate(nodeColor(color_, opacity_).a, nodeColor(tint, sprite_->getOpacity()).a));
    const Texture* texture = sprite_->getTexture();
    // Texture coordinates of a point given as a fraction of the node (a trimmed picture's pixels
    // cover only its area; past it lies the clear pixel the file keeps around them).
    const Rect area = pictureArea(texture, size, flipX, flipY);
    auto u = [&](float fx) {
        const float t = (fx * size.width - area.getMinX()) / area.size.width;
        return flipX ? 1 - t : t;
    };
    auto v = [&](float fy) {
        const float t = (fy * size.height - area.getMinY()) / area.size.height;
        return flipY ? t : 1 - t;
    };

    if (type_ == Type::Bar) {
        if (alpha <= 0) return;
        Vec2 mid = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
        Rect f = barFraction(mid, rate_, alpha);
        const Rect shown(area.getMinX() / size.width, area.getMinY() / size.height, area.size.width / size.width,
                         area.size.height / size.height);
        const Vec2 lo(std::max(f.getMinX(), shown.getMinX()), std::max(f.getMinY(), shown.getMinY()));
        const Vec2 hi(std::min(f.getMaxX(), shown.getMaxX()), std::min(f.getMaxY(), shown.getMaxY()));
        if (lo.x >= hi.x || lo.y >= hi.y) return;
        f = Rect::fromCorners(lo, hi);
        float uv[4] = {u(f.getMinX()), v(f.getMaxY()), u(f.getMaxX()), v(f.getMinY())};
        addPictureQuad(list, texture, transform,
                       Rect(f.origin.x * size.width, f.origin.y * size.height, f.size.width * size.width,
                            f.size.height * size.height),
                       uv, color);
        return;
    }

    // Radial: counter-clockwise when reversed, by sweeping the mirrored picture.
    Rect whole(0, 0, size.width, size.height);
    Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    if (reverse_) centre.x = size.width - centre.x;
    std::vector<Vec2> fan = clockwiseSweep(whole, centre, alpha);
    if (fan.size() < 3) return;
    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    for (Vec2 p : fan) {
        if (reverse_) p.x = size.width - p.x;
        Vec4 q = transform.transformPoint(p.x, p.y);
        float fx = p.x / size.width, fy = p.y / size.height;
        vertices.push_back({q.x, q.y, q.z, q.w, u(fx), v(fy), color.r, color.g, color.b, color.a});
    }
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        for (std::size_t k : {std::size_t(0), i, i + 1}) indices.push_back(static_cast<uint16_t>(k));
    list.addTriangles(texture, vertices, indices);
}

} // namespace tf
