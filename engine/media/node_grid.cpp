/*
 * Draws a node's children through a moving sine distortion. Waves is the timed action: its
 * update() hands settings and progress to the target grid with setWave(), and stop() switches the
 * wave off. The grid only stores those values; the work happens in the next visit(), which
 * collects the children's triangles in a private list, cuts them into smaller ones, shifts the
 * corners and passes the result to the real list.
 */
#include "engine/media/node_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The finest cut of one triangle, whatever the grid says.
constexpr int kMaxCuts = 32;
// One DrawList call takes 16-bit indices.
constexpr std::size_t kMaxBatchVertices = 60000;

// Blends three corners by weights that add up to 1: fb for b, fc for c and the rest for a. Bytes
// are rounded, so halfway between 0 and 255 gives 127.5 and then 128.
DrawVertex mix(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float fb, float fc)
{
    float fa = 1 - fb - fc;
    auto blend = [&](float va, float vb, float vc) { return va * fa + vb * fb + vc * fc; };
    auto blendByte = [&](uint8_t va, uint8_t vb, uint8_t vc) {
        return static_cast<uint8_t>(std::lround(std::clamp(blend(va, vb, vc), 0.0f, 255.0f)));
    };
    return DrawVertex{blend(a.x, b.x, c.x), blend(a.y, b.y, c.y), blend(a.z, b.z, c.z), blend(a.w, b.w, c.w),
                      blend(a.u, b.u, c.u), blend(a.v, b.v, c.v), blendByte(a.r, b.r, c.r),
                      blendByte(a.g, b.g, c.g), blendByte(a.b, b.b, c.b), blendByte(a.a, b.a, c.a)};
}

} // namespace

NodeGrid::NodeGrid() = default;

NodeGrid* NodeGrid::create()
{
    auto* grid = makeAutoreleased<NodeGrid>();
    grid->init();
    return grid;
}

void NodeGrid::setWave(Size gridSize, int waves, float amplitude, float time, bool horizontal, bool vertical)
{
    waveActive_ = true;
    gridSize_ = gridSize;
    waves_ = waves;
    amplitude_ = amplitude;
    time_ = time;
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void NodeGrid::visit(DrawList& list, const Mat4& parentTransform)
{
    if (!waveActive_ || !visible_) {
        Node::visit(list, parentTransform);
        return;
    }
    DrawList flat;
    Node::visit(flat, parentTransform);

    Size area = size_.width > 0 && size_.height > 0 ? size_ : Director::getInstance()->getWinSize();
    float cellW = area.width / std::max(1.0f, gridSize_.width);
    float cellH = area.height / std::max(1.0f, gridSize_.height);
    // As time_ goes from 0 to 1 the phase makes waves_ whole turns; with 2 waves, time_ 0.25 gives
    // pi, half a turn.
    float phase = static_cast<float>(time_ * kPi * waves_ * 2);
    auto displace = [&](DrawVertex& v) {
        // Positions are divided by w for the sine, and the shift is multiplied by w so that it is
        // still amplitude_ after the perspective divide. Both x and y are read before either
        // changes, so the two directions do not feed into each other.
        float w = v.w != 0 ? v.w : 1;
        float x = v.x / w, y = v.y / w;
        if (vertical_) v.x += std::sin(phase + y * 0.01f) * amplitude_ * w;
        if (horizontal_) v.y += std::sin(phase + x * 0.01f) * amplitude_ * w;
    };

    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    const auto& source = flat.vertices();
    const auto& sourceIndices = flat.indices();
    for (const DrawCommand& command : flat.commands()) {
        auto flush = [&] {
            if (!vertices.empty()) list.addTriangles(command.texture, vertices, indices, command.blend);
            vertices.clear();
            indices.clear();
        };
        for (uint32_t t = command.firstIndex; t + 2 < command.firstIndex + command.indexCount; t += 3) {
            const DrawVertex& a = source[sourceIndices[t]];
            const DrawVertex& b = source[sourceIndices[t + 1]];
            const DrawVertex& c = source[sourceIndices[t + 2]];
            // The longest edge in cells, on either axis, sets the cut count: with cells 10 wide,
            // an edge 35 across gives 3.5 and so 4 cuts.
            float reach = 0;
            for (const auto* e : {&b, &c})
                reach = std::max({reach, std::fabs(e->x - a.x) / cellW, std::fabs(e->y - a.y) / cellH});
            reach = std::max({reach, std::fabs(c.x - b.x) / cellW, std::fabs(c.y - b.y) / cellH});
            int cuts = std::clamp(static_cast<int>(std::ceil(reach)), 1, kMaxCuts);
            // Flushing comes before base is taken, so the new indices stay within 16 bits. One
            // triangle adds at most 33 * 34 / 2 = 561 points.
            if (vertices.size() + static_cast<std::size_t>((cuts + 1) * (cuts + 2) / 2) > kMaxBatchVertices) flush();

            // Row j holds cuts + 1 - j points; rowStart[j] is the first point's index.
            auto base = static_cast<uint16_t>(vertices.size());
            std::vector<uint16_t> rowStart(static_cast<std::size_t>(cuts + 1));
            for (int j = 0; j <= cuts; ++j) {
                rowStart[static_cast<std::size_t>(j)] = static_cast<uint16_t>(vertices.size() - base);
                for (int i = 0; i + j <= cuts; ++i) {
                    DrawVertex v = mix(a, b, c, static_cast<float>(i) / cuts, static_cast<float>(j) / cuts);
                    displace(v);
                    vertices.push_back(v);
                }
            }
            auto at = [&](int i, int j) { return static_cast<uint16_t>(base + rowStart[static_cast<std::size_t>(j)] + i); };
            // Each step gives an upright triangle and, except along the slanted edge, an inverted
            // one beside it. With 2 cuts that is 3 upright and 1 inverted.
            for (int j = 0; j < cuts; ++j)
                for (int i = 0; i + j < cuts; ++i) {
                    for (uint16_t k : {at(i, j), at(i + 1, j), at(i, j + 1)}) indices.push_back(k);
                    if (i + j + 1 < cuts)
                        for (uint16_t k : {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) indices.push_back(k);
                }
        }
        flush();
    }
}

Waves* Waves::create(float seconds, const Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                     bool vertical)
{
    auto* action = makeAutoreleased<Waves>();
    action->initWithDuration(seconds);
    action->gridSize_ = gridSize;
    action->waves_ = waves;
    action->amplitude_ = amplitude;
    action->horizontal_ = horizontal;
    action->vertical_ = vertical;
    return action;
}

Waves* Waves::clone() const
{
    return create(static_cast<float>(duration_), gridSize_, waves_, amplitude_, horizontal_, vertical_);
}

void Waves::update(float t)
{
    if (auto* grid = dynamic_cast<NodeGrid*>(target_))
        grid->setWave(gridSize_, static_cast<int>(waves_), amplitude_, t, horizontal_, vertical_);
}

void Waves::stop()
{
    // Done ahead of the base call, while target_ is still at hand. Without it the grid would go on
    // drawing the last wave shape.
    if (auto* grid = dynamic_cast<NodeGrid*>(target_)) grid->clearWave();
    ActionInterval::stop();
}

} // namespace tf
