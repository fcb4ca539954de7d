/*
 * Draws part of a sprite's picture in proportion to a percentage, as a growing rectangle or a
 * radial sweep. The factories fix the kind, the midpoint and the rate; draw() works the geometry
 * out afresh from the current percentage, so a new percentage needs no other call. The sprite
 * serves as the source of texture, size, flips and tint.
 */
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
    // The share of each axis covered: rate 0 keeps it full, rate 1 makes it alpha. With alpha
    // 0.25, rate (1, 0) and midpoint (0, 0.5) the offset is (0.25, 1), giving corners (0, 0) and
    // (0.25, 1).
    Vec2 offset(1 - rate.x + alpha * rate.x, 1 - rate.y + alpha * rate.y);
    Vec2 lo(midpoint.x - offset.x * midpoint.x, midpoint.y - offset.y * midpoint.y);
    Vec2 hi(midpoint.x + offset.x * (1 - midpoint.x), midpoint.y + offset.y * (1 - midpoint.y));
    // Moves both ends together, so the length stays: 0.75..1.25 becomes 0.5..1.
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
    const PictureOnNode picture{sprite_->getTexture(), size, flipX, flipY};

    if (type_ == Type::Bar) {
        // A rate below 1 leaves some extent even at alpha 0, so an empty bar has to stop here.
        if (alpha <= 0) return;
        Vec2 mid = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
        Rect f = barFraction(mid, rate_, alpha);
        addPictureRect(list, picture, transform,
                       Rect(f.origin.x * size.width, f.origin.y * size.height, f.size.width * size.width,
                            f.size.height * size.height),
                       color);
        return;
    }

    // Radial: counter-clockwise when reversed, by sweeping the mirrored picture.
    Rect whole(0, 0, size.width, size.height);
    Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    // The centre is mirrored before the sweep and the points after it, which turns the clockwise
    // result round: in a width of 100, centre 30 is swept at 70, and a point at 90 lands on 10.
    if (reverse_) centre.x = size.width - centre.x;
    std::vector<Vec2> fan = clockwiseSweep(whole, centre, alpha);
    if (fan.size() < 3) return;
    if (reverse_)
        for (Vec2& p : fan) p.x = size.width - p.x;
    std::vector<Vec2> triangles;
    // The triangles share fan[0]: 5 points give (0,1,2), (0,2,3), (0,3,4).
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        for (std::size_t k : {std::size_t(0), i, i + 1}) triangles.push_back(fan[k]);
    addPictureTriangles(list, picture, transform, triangles, color);
}

} // namespace tf
