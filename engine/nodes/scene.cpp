/*
 * Gives layers and scenes their common geometry in init(), taking the size from the director at
 * that moment; a later change of window size does not reach them.
 */
#include "engine/nodes/scene.h"

#include "engine/director/director.h"

namespace tf {

namespace {
void makeScreenSized(Node* node)
{
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(Director::getInstance()->getWinSize());
}
} // namespace

Layer* Layer::create()
{
    auto* layer = makeAutoreleased<Layer>();
    layer->init();
    return layer;
}

bool Layer::init()
{
    makeScreenSized(this);
    return true;
}

Scene* Scene::create()
{
    auto* scene = makeAutoreleased<Scene>();
    scene->init();
    return scene;
}

bool Scene::init()
{
    makeScreenSized(this);
    return true;
}

const char* Scene::contentClassName() const
{
    // Children are in z-order, so the first layer is the lowest one, not necessarily the first
    // added. Without a layer the lowest child gives the name, and an empty scene gives its own.
    for (Node* child : children_)
        if (dynamic_cast<Layer*>(child)) return child->className();
    return children_.empty() ? className() : children_.front()->className();
}

} // namespace tf
