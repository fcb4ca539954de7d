// Scene queries: what tests and the autoplay bot read off the screen.
//
// Guarantees: finds nodes of a tree by picture name, by name, by tag or by
// class; reads world boxes (the design-space hull of a node's bounding box under
// all its ancestors), effective visibility (the node and every ancestor
// visible, and not fully transparent itself), running actions, labels'
// texts, and the point of a node at a fraction of its content (the hand
// hint's fingertip is its point at (0.5, 1): the middle of its top edge).
// It only reads; scenes carry no test hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {

class Node;
class Scene;

namespace query {

// Every node under root (root included), in drawing order.
std::vector<Node*> allNodes(Node* root);
std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match);
Node* findFirst(Node* root, const std::function<bool(Node*)>& match);

std::vector<Node*> byPicture(Node* root, const std::string& pictureName);
Node* firstByPicture(Node* root, const std::string& pictureName);
Node* byName(Node* root, const std::string& name);
std::vector<Node*> byTag(Node* root, int tag);
std::vector<Node*> byClass(Node* root, const std::string& className);
Node* firstByClass(Node* root, const std::string& className);

// The picture a sprite shows ("" for other nodes).
std::string pictureOf(const Node* node);
// A label's text ("" for other nodes).
std::string textOf(const Node* node);
// All label texts under root, in drawing order.
std::vector<std::string> texts(Node* root);

Rect worldBox(const Node* node);
Vec2 worldPoint(const Node* node, Vec2 fractionOfContent);
bool effectivelyVisible(const Node* node);
bool runsAction(const Node* node);

// The visible scene (the incoming one during a transition) and the class of its first layer.
Scene* visibleScene();
std::string visibleSceneClass();

} // namespace query
} // namespace tf
