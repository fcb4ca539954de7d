// Layers and scenes.
//
// Guarantees: both have the design size as their content size, turn and
// scale about their centre, and are placed by their lower-left corner.
#pragma once

#include "engine/nodes/node.h"

namespace tf {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    // The class name of the first child layer, which names the screen in run summaries.
    const char* contentClassName() const;
    virtual bool isTransition() const { return false; }
};

} // namespace tf
