// The window's stand-ins for advertisements: a labelled box wherever the
// advertisement stand-in says a banner, rectangle, overlay, interstitial or
// rewarded video is showing, drawn over the game so placements can be seen.
//
// Guarantees: the boxes follow what the Java stand-in reports, read once
// per frame; without a Java VM nothing is drawn.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/nodes/node.h"

namespace tf {

class DrawList;

class AdPlaceholders {
public:
    AdPlaceholders();
    ~AdPlaceholders();
    // Reads what is showing and appends its boxes to the frame's draw list.
    void draw(DrawList& list);

private:
    void rebuild(const std::string& showing);
    RefPtr<Node> overlay_;
    std::string shown_;
};

} // namespace tf
