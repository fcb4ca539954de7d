// Boxes given by their edges, and what is left of boxes once another is cut out of them.
//
// Guarantees: a box holds x0 <= x from x0 to x1 and y0 to y1 exactly, with no rounding of a
// width; boxes that only touch do not overlap; cutting a box out of another leaves up to four
// boxes (below, above, left and right of the cut) that do not overlap and cover exactly what the
// cut leaves, their edges the two boxes' own.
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
