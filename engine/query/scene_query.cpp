/*
 * Flattens a node tree into a list in drawing order and filters it with a predicate, so the first
 * match is the one drawn furthest back. Hidden nodes are listed too; callers who care also ask
 * effectivelyVisible(). Results are plain pointers that keep no node alive.
 */
#include "engine/query/scene_query.h"

#include "engine/director/director.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"

namespace tf::query {

namespace {
void collect(Node* node, std::vector<Node*>& out)
{
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Must split the children at z 0 just as Node::visit() does, or the list would no longer
    // follow the drawing order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], out);
}
} // namespace

std::vector<Node*> allNodes(Node* root)
{
    std::vector<Node*> out;
    if (root) collect(root, out);
    return out;
}

std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match)
{
    std::vector<Node*> out;
    for (Node* n : allNodes(root))
        if (match(n)) out.push_back(n);
    return out;
}

Node* findFirst(Node* root, const std::function<bool(Node*)>& match)
{
    for (Node* n : allNodes(root))
        if (match(n)) return n;
    return nullptr;
}

std::string pictureOf(const Node* node)
{
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite ? sprite->getPictureName() : std::string();
}

std::string textOf(const Node* node)
{
    auto* label = dynamic_cast<const Label*>(node);
    return label ? label->getString() : std::string();
}

std::vector<Node*> byPicture(Node* root, const std::string& pictureName)
{
    // An empty name matches every node that is not a sprite, because pictureOf() gives those an
    // empty string.
    return findAll(root, [&](Node* n) { return pictureOf(n) == pictureName; });
}

Node* firstByPicture(Node* root, const std::string& pictureName)
{
    return findFirst(root, [&](Node* n) { return pictureOf(n) == pictureName; });
}

Node* byName(Node* root, const std::string& name)
{
    return findFirst(root, [&](Node* n) { return n->getName() == name; });
}

std::vector<Node*> byTag(Node* root, int tag)
{
    return findAll(root, [&](Node* n) { return n->getTag() == tag; });
}

std::vector<Node*> byClass(Node* root, const std::string& className)
{
    // Compares the exact name as text, so a subclass that overrides className() is not found under
    // its base's name.
    return findAll(root, [&](Node* n) { return className == n->className(); });
}

Node* firstByClass(Node* root, const std::string& className)
{
    return findFirst(root, [&](Node* n) { return className == n->className(); });
}

std::vector<std::string> texts(Node* root)
{
    std::vector<std::string> out;
    for (Node* n : allNodes(root))
        if (dynamic_cast<Label*>(n)) out.push_back(textOf(n));
    return out;
}

Rect worldBox(const Node* node)
{
    Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    // The bounding box is already in the parent's space, so the node's own transform must not be
    // applied again. A box starting at x 10 under a root parent that only shifts by 100 starts at
    // 110 in the world.
    return parent ? parent->getNodeToWorldTransform().applyToRect(box) : box;
}

Vec2 worldPoint(const Node* node, Vec2 fraction)
{
    const Size& s = node->getContentSize();
    // Fractions count from the lower-left corner: (0.5, 1) on content of 80 by 40 is the node
    // point (40, 40).
    return node->convertToWorldSpace({s.width * fraction.x, s.height * fraction.y});
}

bool effectivelyVisible(const Node* node)
{
    if (!node || node->getOpacity() == 0) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool runsAction(const Node* node) { return node && node->getNumberOfRunningActions() > 0; }

Scene* visibleScene() { return Director::getInstance()->getVisibleScene(); }

std::string visibleSceneClass()
{
    Scene* s = visibleScene();
    return s ? s->contentClassName() : std::string();
}

} // namespace tf::query
