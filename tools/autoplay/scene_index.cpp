/*
 * Flattens a node tree into one list, so that lookups by picture or class scan an array instead of
 * walking the tree. The constructor fills the list through add, which also gives each node the
 * index range of its subtree; the lookups get their bounds from range. Entries hold pointers to
 * nodes and their strings, not copies, so an index must not outlive the nodes it was built from.
 */
#include "tools/autoplay/scene_index.h"

#include <cstring>

#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/node.h"

namespace tf::autoplay {

namespace {

// Shared by all nodes that are not sprites, so the picture pointer can be dereferenced without a
// null check.
const std::string kNoPicture;

// Class names are compared for every node of every frame: most differ in their first letter.
bool Same_Class(const char* a, const char* b) { return a == b || (a[0] == b[0] && std::strcmp(a, b) == 0); }

bool Is_Overlay_Class(const char* name)
{
    return Same_Class(name, "Setting_Panel") || Same_Class(name, "Hand_Indication") ||
           Same_Class(name, "Thought_popup");
}

} // namespace

Scene_Index::Scene_Index(Node* root)
{
    if (root) add(root, false);
}

void Scene_Index::add(Node* node, bool overlay)
{
    const char* name = node->className();
    // Once set, the flag passes down to the whole subtree.
    overlay = overlay || Is_Overlay_Class(name);
    const std::size_t first = nodes_.size();
    const auto& children = node->getChildren();
    // Children with negative z go before their parent, the others after it. The split relies on
    // the children being sorted by z. With A at -1 and B at 0 under P, the list is A, P, B: P has
    // first 0, its own index 1 and end 3.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) add(children[i], overlay);
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    const auto* label = dynamic_cast<const Label*>(node);
    const std::size_t self = nodes_.size();
    nodes_.push_back(Indexed_Node{node, sprite ? &sprite->getPictureName() : &kNoPicture, name,
                                  label ? &label->getString() : nullptr, overlay, first, 0});
    for (; i < children.size(); ++i) add(children[i], overlay);
    // Indexed afresh because the recursive calls may have reallocated nodes_, which would break a
    // reference kept from before.
    nodes_[self].end = nodes_.size();
}

// The range is half open and includes root itself. A null root means the whole list; a root that
// was not indexed gives an empty range, so lookups find nothing.
std::pair<std::size_t, std::size_t> Scene_Index::range(const Node* root) const
{
    if (!root) return {0, nodes_.size()};
    for (const Indexed_Node& n : nodes_)
        if (n.node == root) return {n.first, n.end};
    return {0, 0};
}

std::vector<Node*> Scene_Index::byPicture(const std::string& picture, const Node* root) const
{
    std::vector<Node*> out;
    const auto [first, end] = range(root);
    for (std::size_t i = first; i < end; ++i)
        if (*nodes_[i].picture == picture) out.push_back(nodes_[i].node);
    return out;
}

Node* Scene_Index::firstByPicture(const std::string& picture, const Node* root) const
{
    const auto [first, end] = range(root);
    for (std::size_t i = first; i < end; ++i)
        if (*nodes_[i].picture == picture) return nodes_[i].node;
    return nullptr;
}

std::vector<Node*> Scene_Index::byClass(const char* className, const Node* root) const
{
    std::vector<Node*> out;
    const auto [first, end] = range(root);
    for (std::size_t i = first; i < end; ++i)
        if (Same_Class(nodes_[i].className, className)) out.push_back(nodes_[i].node);
    return out;
}

Node* Scene_Index::firstByClass(const char* className, const Node* root) const
{
    const auto [first, end] = range(root);
    for (std::size_t i = first; i < end; ++i)
        if (Same_Class(nodes_[i].className, className)) return nodes_[i].node;
    return nullptr;
}

} // namespace tf::autoplay
