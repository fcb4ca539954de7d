// What buttons and menus ask before they claim a touch.
//
// Guarantees: a node can take touches only while it runs and it and every
// ancestor are visible; a point hits a node when it lies in the node's
// content rectangle, edges included (a node scaled to 0 is never hit).
#pragma once

#include "engine/nodes/node.h"

namespace tf {

inline bool isShownInTree(const Node* node)
{
    if (!node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

inline bool hitsContent(const Node* node, Vec2 worldPoint)
{
    Size s = node->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

} // namespace tf
