#include "engine/nodes/acting_scene.h"

#include "engine/nodes/scene.h"

namespace tf {

namespace {
Scene*& slot()
{
    static Scene* acting = nullptr;
    return acting;
}
} // namespace

Scene* ActingScene::sceneOf(const Node* node)
{
    if (!node) return nullptr;
    while (node->getParent()) node = node->getParent();
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

ActingScene::ActingScene(const Node* node) : previous_(slot()) { slot() = sceneOf(node); }

ActingScene::~ActingScene() { slot() = previous_; }

Scene* ActingScene::current() { return slot(); }

} // namespace tf
