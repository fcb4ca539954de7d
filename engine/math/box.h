// Boxes given by their edges, and what is left of boxes once another is cut out of them.
//
// Guarantees: a box holds x0 <= x from x0 to x1 and y0 to y1 exactly, with no rounding of a
// width; boxes that only touch do not overlap; cutting a box out of another leaves up to four
// boxes (below, above, left and right of the cut) that do not overlap and cover exactly what the
// cut leaves, their edges the two boxes' own; boxes kept apart by addJoined never touch.
#pragma once

#include <algorithm>
#include <vector>

namespace tf {

template <typename T>
struct BoxOf {
    T x0, y0, x1, y1;
};

template <typename T>
bool overlaps(const BoxOf<T>& a, const BoxOf<T>& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Whether the boxes overlap or meet at an edge or a corner.
template <typename T>
bool touches(const BoxOf<T>& a, const BoxOf<T>& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// What two overlapping boxes share.
template <typename T>
BoxOf<T> overlap(const BoxOf<T>& a, const BoxOf<T>& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Adds a box to boxes that touch none of one another, joining it with those it touches into the
// box that holds them all, until it touches none.
template <typename T>
void addJoined(std::vector<BoxOf<T>>& boxes, BoxOf<T> box)
{
    for (auto b = boxes.begin(); b != boxes.end();) {
        if (!touches(*b, box)) {
            ++b;
            continue;
        }
        box = {std::min(b->x0, box.x0), std::min(b->y0, box.y0), std::max(b->x1, box.x1), std::max(b->y1, box.y1)};
        boxes.erase(b);
        b = boxes.begin();
    }
    boxes.push_back(box);
}

// Replaces the boxes by what is left of them once `cut` is taken out.
template <typename T>
void cutOut(std::vector<BoxOf<T>>& boxes, const BoxOf<T>& cut)
{
    std::vector<BoxOf<T>> out;
    for (const BoxOf<T>& p : boxes) {
        if (!overlaps(p, cut)) {
            out.push_back(p);
            continue;
        }
        const T y0 = std::max(p.y0, cut.y0), y1 = std::min(p.y1, cut.y1);
        if (p.y0 < cut.y0) out.push_back({p.x0, p.y0, p.x1, cut.y0});
        if (cut.y1 < p.y1) out.push_back({p.x0, cut.y1, p.x1, p.y1});
        if (p.x0 < cut.x0) out.push_back({p.x0, y0, cut.x0, y1});
        if (cut.x1 < p.x1) out.push_back({cut.x1, y0, p.x1, y1});
    }
    boxes = std::move(out);
}

} // namespace tf
