// The draw list's covers: quads cut to what the opaque pictures drawn after them leave showing.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/box.h"

namespace tf {

namespace {

// Records, while a frame is built, which quads are flat rectangles, which of them dim the screen
// and which areas are painted opaque, then rewrites the index and command lists once in
// hideCovered(). That pass handles the layers first, folds the dimmers into the colours under
// them, picks the covers worth applying, and copies every index run across, replacing cut quads
// with new smaller ones. The recorded quads, covers and dimmers point into the index list by
// position, so they hold only until the rewrite and are cleared after it. Covers and dimmers must
// be added right after their node's triangles, before anything else is appended.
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
    // The comparisons are exact, so a slight turn or skew disqualifies the quad. A quarter turn
    // fails too, because the bottom edge then runs vertically and its two y values differ.
    if (c.bl.y != c.br.y || c.tl.y != c.tr.y || c.bl.x != c.tl.x || c.br.x != c.tr.x) return std::nullopt;
    // A box without width or height is refused here, which is what lets at() divide by the edge
    // lengths.
    if (c.bl.x == c.br.x || c.bl.y == c.tl.y) return std::nullopt;
    return BoxOf<float>{std::min(c.bl.x, c.br.x), std::min(c.bl.y, c.tl.y), std::max(c.bl.x, c.br.x),
                        std::max(c.bl.y, c.tl.y)};
}

// The quad's vertex at a screen point: texture coordinates carried along its edges.
DrawVertex at(const Corners& c, float x, float y)
{
    // Both differences carry the sign of the edge, so mirrored quads work as well. With bl.x 300,
    // br.x 100 and x 250, s is -50 / -200 = 0.25, a quarter of the way from bl to br.
    const float s = (x - c.bl.x) / (c.br.x - c.bl.x), t = (y - c.bl.y) / (c.tl.y - c.bl.y);
    // The colour comes from the bottom-left corner alone, which is enough because addQuad gives a
    // quad one colour and darkening treats its four vertices alike.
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
    if (auto box = axisBox(c)) quads_.push_back({firstIndex, firstVertex, *box, false, {}});
}

void DrawList::addCover(std::size_t since, const Mat4& transform, const Rect& local)
{
    DrawVertex v[4];
    const float xs[2] = {local.getMinX(), local.getMaxX()}, ys[2] = {local.getMinY(), local.getMaxY()};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const Vec4 p = transform.transformPoint(xs[i], ys[j]);
            // Stored in the order bottom-left, bottom-right, top-left, top-right, as Corners
            // expects. Only the position matters to axisBox, so the rest is zero.
            v[j * 2 + i] = DrawVertex{p.x, p.y, p.z, p.w, 0, 0, 0, 0, 0, 0};
        }
    // The current end of the indices closes the node's own range: quads from `since` up to here
    // count as painted opaque, and later ones are neither hidden nor made opaque by this cover.
    if (auto box = axisBox({v[0], v[1], v[2], v[3]})) covers_.push_back({*box, since, indices_.size()});
}

void DrawList::addDimmer(std::size_t since, float alpha)
{
    // Written as a negated range so that a NaN alpha is refused as well.
    if (!(alpha > 0 && alpha < 1) || quads_.empty()) return;
    // Exactly six indices since `since`, starting where the last noted quad starts, means that the
    // node drew that quad and nothing else.
    if (quads_.back().firstIndex != since || indices_.size() != since + 6) return;
    dimmers_.push_back({quads_.size() - 1, 1 - alpha});
}

namespace {

// The screen box of a triangle of the list.
BoxOf<float> triangleBox(const std::vector<DrawVertex>& vertices, const uint32_t* corner)
{
    BoxOf<float> box{1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
        const DrawVertex& v = vertices[corner[k]];
        // Dividing by w gives the place on the screen, so triangles turned in 3D are measured
        // where they appear.
        const float x = v.x / v.w, y = v.y / v.w;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    return box;
}

void darken(DrawVertex& v, float keep)
{
    // Alpha stays as it is, so the triangle still covers what is under it as much as before. With
    // keep 0.4, a channel of 200 becomes 80.
    for (uint8_t* channel : {&v.r, &v.g, &v.b})
        *channel = static_cast<uint8_t>(std::lround(static_cast<float>(*channel) * keep));
}

// Cuts the pieces at the boxes' edges: what lies in a box keeps its colour, the rest is darkened
// by `keep`.
template <typename Piece>
void splitAt(std::vector<Piece>& pieces, const std::vector<BoxOf<float>>& boxes, float keep)
{
    // For a piece from x 0 to 100, a box from 40 to 60 over its full height and keep 0.4, the
    // middle goes out unchanged while 0 to 40 and 60 to 100 go out with their factor times 0.4.
    // Factors multiply, so a part already at 0.5 ends at 0.2.
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
        std::vector<BoxOf<float>> outside{p.box};
        for (const BoxOf<float>& b : boxes) {
            for (const BoxOf<float>& o : outside)
                if (overlaps(o, b)) out.push_back({overlap(o, b), p.keep});
            // Taking each box out before trying the next keeps any area from being emitted twice.
            cutOut(outside, b);
        }
        for (const BoxOf<float>& o : outside) out.push_back({o, p.keep * keep});
    }
    pieces = std::move(out);
}

// Walks the triangles of the list before index `end`, in order: each of `quads` (flat
// axis-aligned quads, in index order) as one, by its place in `quads`, and every other triangle
// by its first index, each with its command.
template <typename Quads, typename OnQuad, typename OnTriangle>
void walkBefore(std::size_t end, const std::vector<DrawCommand>& commands, const Quads& quads, OnQuad onQuad,
                OnTriangle onTriangle)
{
    // The place in `quads` runs on across commands and never goes back, so both lists must be in
    // index order. A quad out of order would be taken for two loose triangles.
    std::size_t q = 0;
    for (const DrawCommand& command : commands) {
        const std::size_t stop = std::min<std::size_t>(end, command.firstIndex + command.indexCount);
        for (std::size_t i = command.firstIndex; i + 2 < stop;) {
            if (q < quads.size() && quads[q].firstIndex == i) {
                onQuad(q++, command);
                i += 6;
            } else {
                onTriangle(i, command);
                i += 3;
            }
        }
    }
}

} // namespace

std::vector<DrawList::Box> DrawList::dimmerKeeps(std::size_t end, std::vector<bool>& kept) const
{
    // The triangles before the dimmer that are not flat axis-aligned quads, and whether they are kept.
    struct Triangle {
        std::size_t at;
        Box box;
        bool in;
    };
    std::vector<Triangle> triangles;
    std::vector<Box> boxes;
    walkBefore(
        end, commands_, quads_,
        [&](std::size_t q, const DrawCommand& command) {
            if (command.blend == BlendMode::Additive) addJoined(boxes, quads_[q].box);
        },
        [&](std::size_t i, const DrawCommand& command) {
            const bool additive = command.blend == BlendMode::Additive;
            triangles.push_back({i, triangleBox(vertices_, &indices_[i]), additive});
            if (additive) addJoined(boxes, triangles.back().box);
        });
    kept.assign(vertices_.size(), false);
    // Marks vertices rather than triangles, because darkening works on vertices and neighbours may
    // share them.
    auto keep = [&](const Triangle& t) {
        for (int k = 0; k < 3; ++k) kept[indices_[t.at + k]] = true;
    };
    for (const Triangle& t : triangles)
        if (t.in) keep(t);
    // Repeats until a pass adds nothing, since a grown box can reach a triangle that was already
    // passed over. Each further pass needs at least one newly kept triangle, so the loop ends.
    // Without additive triangles there are no boxes and it does not run.
    for (bool grew = !boxes.empty(); grew;) {
        grew = false;
        for (Triangle& t : triangles) {
            if (t.in) continue;
            const uint32_t* v = &indices_[t.at];
            // A triangle sharing even one kept vertex must be kept whole, or its colour would run
            // from undimmed to dimmed across it.
            if (!kept[v[0]] && !kept[v[1]] && !kept[v[2]] &&
                std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) { return touches(b, t.box); }))
                continue;
            t.in = grew = true;
            keep(t);
            addJoined(boxes, t.box);
        }
    }
    return boxes;
}

void DrawList::darkenOutside(std::size_t end, const std::vector<Box>& boxes, const std::vector<bool>& kept, float keep)
{
    std::vector<bool> darkened(vertices_.size(), false);
    walkBefore(
        end, commands_, quads_,
        [&](std::size_t q, const DrawCommand&) {
            CoverableQuad& quad = quads_[q];
            if (quad.folded) return;
            // A quad clear of the boxes and not yet in pieces is darkened in its own vertices,
            // which avoids cutting it. Once it has pieces, their factors carry the darkening
            // instead.
            if (quad.pieces.empty() && std::none_of(boxes.begin(), boxes.end(),
                                                    [&](const Box& b) { return overlaps(b, quad.box); })) {
                for (uint32_t v = quad.firstVertex; v < quad.firstVertex + 4; ++v) darken(vertices_[v], keep);
                return;
            }
            if (quad.pieces.empty()) quad.pieces.push_back({quad.box, 1});
            splitAt(quad.pieces, boxes, keep);
        },
        [&](std::size_t i, const DrawCommand&) {
            for (std::size_t k = i; k < i + 3; ++k) {
                const uint32_t v = indices_[k];
                // Triangles may share vertices, and each vertex must be darkened once: twice at
                // keep 0.4 would leave 0.16 of its colour.
                if (kept[v] || darkened[v]) continue;
                darken(vertices_[v], keep);
                darkened[v] = true;
            }
        });
}

bool DrawList::foldDimmers(const Rect& screen)
{
    const Box whole{screen.getMinX(), screen.getMinY(), screen.getMaxX(), screen.getMaxY()};
    bool any = false;
    std::vector<bool> kept;
    for (auto d = dimmers_.rbegin(); d != dimmers_.rend(); ++d) {
        CoverableQuad& quad = quads_[d->quad];
        if (quad.box.x0 > whole.x0 || quad.box.y0 > whole.y0 || quad.box.x1 < whole.x1 || quad.box.y1 < whole.y1)
            continue;
        const std::vector<Box> boxes = dimmerKeeps(quad.firstIndex, kept);
        // What remains of the screen outside the boxes is what folding would save. When nothing
        // remains, the dimmer stays as it is and no colour is touched.
        std::vector<Box> left{whole};
        for (const Box& b : boxes) cutOut(left, b);
        if (left.empty()) continue;
        if (boxes.empty()) {
            // Vertices are appended in drawing order, so those below the dimmer's first one belong
            // to what lies under it. Quads already in pieces are darkened too, since their pieces
            // take their colour from these vertices.
            for (uint32_t v = 0; v < quad.firstVertex; ++v) darken(vertices_[v], d->keep);
            quad.folded = true;
        } else {
            darkenOutside(quad.firstIndex, boxes, kept, d->keep);
            quad.pieces.clear();
            for (const Box& b : boxes)
                if (overlaps(b, quad.box)) quad.pieces.push_back({overlap(b, quad.box), 1});
        }
        any = true;
    }
    return any;
}

void DrawList::keepUncovered(const CoverableQuad& quad, std::vector<uint32_t>& indices, std::vector<uint32_t>& opaque)
{
    auto hides = [&](const Cover& cover) { return cover.since > quad.firstIndex && overlaps(quad.box, cover.box); };
    auto paints = [&](const Cover& cover) {
        return cover.since <= quad.firstIndex && quad.firstIndex < cover.before && overlaps(quad.box, cover.box);
    };
    // Covers are sorted by now, so this finds the one hiding most of the screen among the node's
    // own that meet the quad. Parts in its other covers are still drawn blended, which looks the
    // same.
    const auto own = std::find_if(covers_.begin(), covers_.end(), paints);
    if (quad.pieces.empty() && own == covers_.end() && std::none_of(covers_.begin(), covers_.end(), hides)) {
        indices.insert(indices.end(), indices_.begin() + static_cast<std::ptrdiff_t>(quad.firstIndex),
                       indices_.begin() + static_cast<std::ptrdiff_t>(quad.firstIndex + 6));
        return;
    }
    std::vector<Piece> pieces = quad.pieces.empty() ? std::vector<Piece>{{quad.box, 1}} : quad.pieces;
    for (const Cover& cover : covers_) {
        if (!hides(cover)) continue;
        std::vector<Piece> left;
        for (const Piece& p : pieces) {
            std::vector<Box> cut{p.box};
            cutOut(cut, cover.box);
            for (const Box& b : cut) left.push_back({b, p.keep});
        }
        pieces = std::move(left);
        if (pieces.empty()) return;
    }
    // Copied because Corners holds references, and the vertices added below may move the vector's
    // storage.
    const DrawVertex corners[4] = {vertices_[quad.firstVertex], vertices_[quad.firstVertex + 1],
                                   vertices_[quad.firstVertex + 2], vertices_[quad.firstVertex + 3]};
    const Corners c{corners[0], corners[1], corners[2], corners[3]};
    auto add = [&](const Box& box, float keep, std::vector<uint32_t>& to) {
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (float y : {box.y0, box.y1})
            for (float x : {box.x0, box.x1}) {
                vertices_.push_back(at(c, x, y));
                if (keep != 1) darken(vertices_.back(), keep);
            }
        // The corners were added row by row from the lower left, so these are two triangles split
        // along the diagonal from lower right to upper left. The quad's old vertices stay in the
        // list, used by no index.
        for (uint32_t k : {0u, 1u, 2u, 1u, 3u, 2u}) to.push_back(base + k);
    };
    for (const Piece& p : pieces) {
        if (own == covers_.end() || !overlaps(p.box, own->box)) {
            add(p.box, p.keep, indices);
            continue;
        }
        add(overlap(p.box, own->box), p.keep, opaque);
        std::vector<Box> rest{p.box};
        cutOut(rest, own->box);
        for (const Box& b : rest) add(b, p.keep, indices);
    }
}

void DrawList::keepLargestCovers(const Rect& screen)
{
    // How much of the screen a cover hides: one off the screen hides nothing that shows.
    auto seen = [&screen](const Cover& c) {
        const float w = std::min(c.box.x1, screen.getMaxX()) - std::max(c.box.x0, screen.getMinX());
        const float h = std::min(c.box.y1, screen.getMaxY()) - std::max(c.box.y0, screen.getMinY());
        // Both sides are checked before multiplying, as two negative lengths would give a positive
        // area for a cover off the screen.
        return w > 0 && h > 0 ? w * h : 0.0f;
    };
    // The stable sort lets covers of equal area keep their drawing order, so the choice at the
    // limit is the same every time.
    std::stable_sort(covers_.begin(), covers_.end(), [&](const Cover& a, const Cover& c) { return seen(a) > seen(c); });
    while (!covers_.empty() && (covers_.size() > kMaxCovers || seen(covers_.back()) == 0)) covers_.pop_back();
}

void DrawList::hideCovered(const Rect& screen)
{
    for (DrawList& layer : layers_) layer.hideCovered(screen);
    // Folding comes before the rewrite because it finds quads and triangles by their old index
    // positions and leaves pieces for keepUncovered() to draw.
    const bool folded = foldDimmers(screen);
    keepLargestCovers(screen);
    if ((folded || !covers_.empty()) && !quads_.empty()) {
        std::vector<uint32_t> indices, opaque;
        indices.reserve(indices_.size());
        std::vector<DrawCommand> commands;
        // Ends a run of indices from `start` as a command like `like` in that blend.
        auto close = [&](const DrawCommand& like, BlendMode blend, std::size_t start) {
            const auto count = static_cast<uint32_t>(indices.size() - start);
            if (count == 0) return;
            DrawCommand* last = commands.empty() ? nullptr : &commands.back();
            // Runs are written back to back, so a run matching the last command only lengthens it.
            // This joins neighbours when what stood between them is gone.
            if (last && last->texture == like.texture && last->blend == blend && last->layer == like.layer) {
                last->indexCount += count;
                return;
            }
            DrawCommand kept = like;
            kept.blend = blend;
            kept.firstIndex = static_cast<uint32_t>(start);
            kept.indexCount = count;
            commands.push_back(kept);
        };
        std::size_t q = 0;
        for (const DrawCommand& command : commands_) {
            std::size_t start = indices.size();
            const std::size_t end = command.firstIndex + command.indexCount;
            for (std::size_t i = command.firstIndex; i < end;) {
                if (q < quads_.size() && quads_[q].firstIndex == i) {
                    opaque.clear();
                    if (!quads_[q].folded) keepUncovered(quads_[q], indices, opaque);
                    // The blended run ends here so that the opaque parts get a command of their
                    // own. The quad's blended parts come first, which changes nothing on the
                    // screen because its parts do not overlap.
                    if (!opaque.empty()) {
                        close(command, command.blend, start);
                        start = indices.size();
                        indices.insert(indices.end(), opaque.begin(), opaque.end());
                        close(command, BlendMode::Opaque, start);
                        start = indices.size();
                    }
                    ++q;
                    // Skips the quad's six old indices whether it was copied, cut or dropped.
                    i += 6;
                } else {
                    indices.push_back(indices_[i++]);
                }
            }
            close(command, command.blend, start);
        }
        indices_ = std::move(indices);
        commands_ = std::move(commands);
    }
    quads_.clear();
    covers_.clear();
    dimmers_.clear();
}

} // namespace tf
