// One walk of the visible scene per reading: every node in drawing order
// with its picture, class, label text and whether it belongs to an overlay
// (the HUD panel, the hand hint or a thought popup), so the bot's many
// questions about a frame cost one pass over the tree instead of one each.
#pragma once

#include <string>
#include <vector>

namespace tf {
class Node;
}

namespace tf::autoplay {

struct Indexed_Node {
    Node* node;
    const std::string* picture;  // the sprite's picture name, or an empty string
    const char* className;
    const std::string* text;     // a label's text, or null
    bool overlay;
    // The node's subtree (the node included) is entries [first, end) of the index.
    std::size_t first, end;
};

class Scene_Index {
public:
    explicit Scene_Index(Node* root);
    const std::vector<Indexed_Node>& nodes() const { return nodes_; }
    // The nodes under root (root included, the whole index when null) showing that picture, in drawing order.
    std::vector<Node*> byPicture(const std::string& picture, const Node* root = nullptr) const;
    Node* firstByPicture(const std::string& picture, const Node* root = nullptr) const;
    std::vector<Node*> byClass(const char* className, const Node* root = nullptr) const;
    Node* firstByClass(const char* className, const Node* root = nullptr) const;

private:
    void add(Node* node, bool overlay);
    std::pair<std::size_t, std::size_t> range(const Node* root) const;

    std::vector<Indexed_Node> nodes_;
};

} // namespace tf::autoplay
