// The draw list's covers: quads cut to what the opaque pictures drawn after them leave showing.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/box.h"

namespace tf {

namespace {

struct Corners {
    const DrawVertex& bl;
    const DrawVertex& br;
    const DrawVertex& tl;
    const DrawVertex& tr;
};

bool flat(const DrawVertex& v) { return v.z == 0 && v.w == 1; }

// The screen box of four corners that form a flat rectangle with edges along the screen's axes
// (mirroring allowed, no quarter turn), if they do.
std::optional<BoxOf<float>> axisBox(const Corners& c)
{
    if (!flat(c.bl) || !flat(c.br) || !flat(c.tl) || !flat(c.tr)) return std::nullopt;
    if (c.bl.y != c.br.y || c.tl.y != c.tr.y || c.bl.x != c.tl.x || c.br.x != c.tr.x) return std::nullopt;
    if (c.bl.x == c.br.x || c.bl.y == c.tl.y) return std::nullopt;
    return BoxOf<float>{std::min(c.bl.x, c.br.x), std::min(c.bl.y, c.tl.y), std::max(c.bl.x, c.br.x),
                        std::max(c.bl.y, c.tl.y)};
}

// The quad's vertex at a screen point: texture coordinates carried along its edges.
DrawVertex at(const Corners& c, float x, float y)
{
    const float s = (x - c.bl.x) / (c.br.x - c.bl.x), t = (y - c.bl.y) / (c.tl.y - c.bl.y);
    DrawVertex v = c.bl;
    v.x = x;
    v.y = y;
    v.u = c.bl.u + (c.br.u - c.bl.u) * s + (c.tl.u - c.bl.u) * t;
    v.v = c.bl.v + (c.br.v - c.bl.v) * s + (c.tl.v - c.bl.v) * t;
    return v;
}

} // namespace

void DrawList::noteCoverable(uint32_t firstVertex, std::size_t firstIndex)
{
    const Corners c{vertices_[firstVertex], vertices_[firstVertex + 1], vertices_[firstVertex + 2],
                    vertices_[firstVertex + 3]};
    if (auto box = axisBox(c)) quads_.push_back({firstIndex, firstVertex, *box});
}

void DrawList::addCover(std::size_t since, const Mat4& transform, const Rect& local)
{
    DrawVertex v[4];
    const float xs[2] = {local.getMinX(), local.getMaxX()}, ys[2] = {local.getMinY(), local.getMaxY()};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const Vec4 p = transform.transformPoint(xs[i], ys[j]);
            v[j * 2 + i] = DrawVertex{p.x, p.y, p.z, p.w, 0, 0, 0, 0, 0, 0};
        }
    if (auto box = axisBox({v[0], v[1], v[2], v[3]})) covers_.push_back({*box, since});
}

void DrawList::addDimmer(std::size_t since, float alpha)
{
    if (!(alpha > 0 && alpha < 1) || quads_.empty()) return;
    if (quads_.back().firstIndex != since || indices_.size() != since + 6) return;
    dimmers_.push_back({quads_.size() - 1, 1 - alpha});
}

bool DrawList::foldDimmers(const Rect& screen)
{
    // Additive blending saturates, so a dimmer over it darkens what saturated by less than the
    // fold would: only dimmers with no additive triangles before them fold.
    std::size_t firstAdditive = indices_.size();
    for (const DrawCommand& command : commands_)
        if (command.blend == BlendMode::Additive) firstAdditive = std::min<std::size_t>(firstAdditive, command.firstIndex);
    bool any = false;
    for (auto d = dimmers_.rbegin(); d != dimmers_.rend(); ++d) {
        CoverableQuad& quad = quads_[d->quad];
        if (firstAdditive < quad.firstIndex) continue;
        if (quad.box.x0 > screen.getMinX() || quad.box.y0 > screen.getMinY() || quad.box.x1 < screen.getMaxX() ||
            quad.box.y1 < screen.getMaxY())
            continue;
        const float keep = d->keep;
        auto darken = [keep](uint8_t& channel) {
            channel = static_cast<uint8_t>(std::lround(static_cast<float>(channel) * keep));
        };
        for (uint32_t v = 0; v < quad.firstVertex; ++v) {
            darken(vertices_[v].r);
            darken(vertices_[v].g);
            darken(vertices_[v].b);
        }
        quad.folded = true;
        any = true;
    }
    return any;
}

void DrawList::keepUncovered(const CoverableQuad& quad, std::vector<uint32_t>& indices)
{
    auto hides = [&](const Cover& cover) { return cover.before > quad.firstIndex && overlaps(quad.box, cover.box); };
    if (std::none_of(covers_.begin(), covers_.end(), hides)) {
        indices.insert(indices.end(), indices_.begin() + static_cast<std::ptrdiff_t>(quad.firstIndex),
                       indices_.begin() + static_cast<std::ptrdiff_t>(quad.firstIndex + 6));
        return;
    }
    std::vector<Box> pieces{quad.box};
    for (const Cover& cover : covers_) {
        if (!hides(cover)) continue;
        cutOut(pieces, cover.box);
        if (pieces.empty()) return;
    }
    const DrawVertex corners[4] = {vertices_[quad.firstVertex], vertices_[quad.firstVertex + 1],
                                   vertices_[quad.firstVertex + 2], vertices_[quad.firstVertex + 3]};
    const Corners c{corners[0], corners[1], corners[2], corners[3]};
    for (const Box& p : pieces) {
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (float y : {p.y0, p.y1})
            for (float x : {p.x0, p.x1}) vertices_.push_back(at(c, x, y));
        for (uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u}) indices.push_back(base + k);
    }
}

void DrawList::keepLargestCovers(const Rect& screen)
{
    // How much of the screen a cover hides: one off the screen hides nothing that shows.
    auto seen = [&screen](const Cover& c) {
        const float w = std::min(c.box.x1, screen.getMaxX()) - std::max(c.box.x0, screen.getMinX());
        const float h = std::min(c.box.y1, screen.getMaxY()) - std::max(c.box.y0, screen.getMinY());
        return w > 0 && h > 0 ? w * h : 0.0f;
    };
    std::stable_sort(covers_.begin(), covers_.end(), [&](const Cover& a, const Cover& c) { return seen(a) > seen(c); });
    while (!covers_.empty() && (covers_.size() > kMaxCovers || seen(covers_.back()) == 0)) covers_.pop_back();
}

void DrawList::hideCovered(const Rect& screen)
{
    for (DrawList& layer : layers_) layer.hideCovered(screen);
    const bool folded = foldDimmers(screen);
    keepLargestCovers(screen);
    if ((folded || !covers_.empty()) && !quads_.empty()) {
        std::vector<uint32_t> indices;
        indices.reserve(indices_.size());
        std::vector<DrawCommand> commands;
        std::size_t q = 0;
        for (const DrawCommand& command : commands_) {
            const std::size_t start = indices.size(), end = command.firstIndex + command.indexCount;
            for (std::size_t i = command.firstIndex; i < end;) {
                if (q < quads_.size() && quads_[q].firstIndex == i) {
                    if (!quads_[q].folded) keepUncovered(quads_[q], indices);
                    ++q;
                    i += 6;
                } else {
                    indices.push_back(indices_[i++]);
                }
            }
            const auto count = static_cast<uint32_t>(indices.size() - start);
            if (count == 0) continue;
            DrawCommand kept = command;
            kept.firstIndex = static_cast<uint32_t>(start);
            kept.indexCount = count;
            DrawCommand* last = commands.empty() ? nullptr : &commands.back();
            if (last && last->texture == kept.texture && last->blend == kept.blend && last->layer == kept.layer)
                last->indexCount += count;
            else
                commands.push_back(kept);
        }
        indices_ = std::move(indices);
        commands_ = std::move(commands);
    }
    quads_.clear();
    covers_.clear();
    dimmers_.clear();
}

} // namespace tf
