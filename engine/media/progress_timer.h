// Progress timers over a picture: bars and the clockwise radial wipe.
//
// Guarantees: the percentage is kept exactly as given (13 steps of 7.7 read
// 100.1) and drawn clamped to 0..100. create() makes a radial wipe; createBar()
// makes a bar in one call, which fills from the midpoint along the bar change
// rate: rate (1, 0) with midpoint (0, y) fills left to right, rate (0, 1) with
// midpoint (x, 0) fills bottom to top. The kind and direction are fixed when it
// is made. The content size is the picture's.
#pragma once

#include "engine/actions/interval_actions.h"
#include "engine/nodes/node.h"

namespace tf {

class Sprite;

class ProgressTimer : public Node, public PercentageHolder {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    static ProgressTimer* createBar(Sprite* sprite, Vec2 midpoint, Vec2 rate);

    Type getType() const { return type_; }
    Vec2 getMidpoint() const { return midpoint_; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(DrawList& list, const Mat4& transform) override;
    const char* className() const override { return "ProgressTimer"; }

    ProgressTimer();

protected:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
    bool reverse_ = false;
};

} // namespace tf
