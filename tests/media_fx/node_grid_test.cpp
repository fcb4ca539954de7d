// The grid node: children draw unchanged until a waves effect runs, then cut into cells and displaced.
#include <cmath>

#include "engine/math/mat4.h"
#include "engine/media/node_grid.h"
#include "engine/render/draw_list.h"
#include "media_fx_env.h"

using namespace tf;

namespace {

// A plain 200 by 100 quad at (100, 100).
class Block : public Node {
public:
    static Block* create() { return makeAutoreleased<Block>(); }
    void draw(DrawList& list, const Mat4& transform) override
    {
        const float uv[4] = {0, 0, 1, 1};
        list.addQuad(nullptr, transform, Rect(100, 100, 200, 100), uv, Color4B());
    }
};

} // namespace

// Vertical waves shift x by a sine of y, horizontal ones shift y by a sine of x. Each case runs
// one direction alone so that the shift can be worked out again from the coordinate left
// untouched.
TEST_F(MediaFx, WavesCutChildrenIntoCellsAndDisplaceThemWhileTheyRun)
{
    struct Case {
        bool horizontal, vertical;
    };
    const double kPi = 3.14159265358979323846;
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        NodeGrid* grid = NodeGrid::create();
        grid->addChild(Block::create());
        scene_->addChild(grid);
        DrawList plain;
        grid->visit(plain, Mat4::identity());
        ASSERT_EQ(plain.vertices().size(), 4u);

        grid->runAction(Waves::create(1, Size(16, 8), 2, 5, c.horizontal, c.vertical));
        host_->runFrames(15);  // progress 0.25: the phase is pi
        DrawList waved;
        grid->visit(waved, Mat4::identity());
        // More corners than four quads have, so the single block was really cut up.
        EXPECT_GT(waved.vertices().size(), 4u * 4);
        float moved = 0;
        for (const auto& v : waved.vertices()) {
            // Taking the expected shift off again must put each corner back inside the block, x
            // 100 to 300 and y 100 to 200.
            float shift = static_cast<float>(std::sin(kPi + (c.vertical ? v.y : v.x) * 0.01) * 5);
            float x = c.vertical ? v.x - shift : v.x;
            float y = c.horizontal ? v.y - shift : v.y;
            EXPECT_GE(x, 100 - 1e-3f);
            EXPECT_LE(x, 300 + 1e-3f);
            EXPECT_GE(y, 100 - 1e-3f);
            EXPECT_LE(y, 200 + 1e-3f);
            moved = std::max(moved, std::fabs(shift));
        }
        // Keeps the bounds above from passing on waves too small to matter.
        EXPECT_GT(moved, 1.0f);

        // With the 15 before, 61 frames have run, one more than the effect's one second.
        host_->runFrames(46);  // the effect is over and clears itself
        DrawList after;
        grid->visit(after, Mat4::identity());
        EXPECT_EQ(after.vertices().size(), 4u);
        grid->removeFromParent();
    }
}
