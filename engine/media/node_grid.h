// A grid node that deforms its children, and the vertical waves effect.
//
// Guarantees: while a Waves action runs on a NodeGrid, everything its
// children draw is cut into pieces no larger than the grid's cells (the grid
// spans the node's content size, or the design area when it has none) and
// displaced by the waves: vertical waves move x by
// sin(progress * pi * waves * 2 + y * 0.01) * amplitude, horizontal ones move
// y alike with x; the effect clears when the action stops;
// when no effect runs, children draw unchanged.
#pragma once

#include "engine/actions/action.h"
#include "engine/nodes/node.h"

namespace tf {

class NodeGrid : public Node {
public:
    static NodeGrid* create();
    void visit(DrawList& list, const Mat4& parentTransform) override;
    const char* className() const override { return "NodeGrid"; }

    // Set by the effect while it runs.
    void setWave(Size gridSize, int waves, float amplitude, float time, bool horizontal, bool vertical);
    void clearWave() { waveActive_ = false; }

    NodeGrid();

private:
    bool waveActive_ = false;
    Size gridSize_;
    int waves_ = 0;
    float amplitude_ = 0;
    float time_ = 0;
    bool horizontal_ = false;
    bool vertical_ = true;
};

class Waves : public ActionInterval {
public:
    static Waves* create(float seconds, const Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                         bool vertical);
    Waves* clone() const override;
    void update(float t) override;
    void stop() override;

private:
    Size gridSize_;
    unsigned waves_ = 1;
    float amplitude_ = 0;
    bool horizontal_ = false;
    bool vertical_ = true;
};

} // namespace tf
