/*
 * One shared pointer holds the acting scene; a scope saves the old value in previous_ and its
 * destructor writes it back, so scopes must end in reverse order.
 */
#include "engine/nodes/acting_scene.h"

#include "engine/nodes/scene.h"

namespace tf {

namespace {
Scene* acting = nullptr;
} // namespace

Scene* ActingScene::sceneOf(const Node* node)
{
    if (!node) return nullptr;
    while (node->getParent()) node = node->getParent();
    // A root that is not a Scene gives null here, for example a subtree that has not been added to
    // a scene yet.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

ActingScene::ActingScene(const Node* node) : previous_(acting) { acting = sceneOf(node); }

ActingScene::~ActingScene() { acting = previous_; }

Scene* ActingScene::current() { return acting; }

} // namespace tf
