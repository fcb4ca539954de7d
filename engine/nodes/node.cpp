/*
 * Keeps a tree of reference-counted nodes: a parent retains its children, and a child holds a
 * plain pointer back. Actions and timers live in the director's action manager and scheduler,
 * filed under the node as target, and start paused while running_ is false. onEnter() and onExit()
 * carry the running state down the tree and resume or pause both services. Drawing goes through
 * the 3D matrix, while boxes and point conversion use the 2D transform.
 */
#include "engine/nodes/node.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/director/director.h"
#include "engine/nodes/acting_scene.h"
#include "engine/input/events.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {
unsigned nextArrival()
{
    // One counter serves all parents, so a child that is removed and added again sorts after its
    // siblings of equal z-order.
    static unsigned counter = 0;
    return ++counter;
}
Director* director() { return Director::getInstance(); }
} // namespace

Node* Node::create()
{
    auto* node = makeAutoreleased<Node>();
    node->init();
    return node;
}

Node::Node() = default;

Node::~Node()
{
    // The null check lets a node be destroyed when there is no director; otherwise everything
    // filed under this pointer is withdrawn before it dangles.
    Director* d = Director::peekInstance();
    if (d) {
        d->getActionManager()->forgetTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : children_) {
        // A child may outlive this node when someone else holds a reference, so its back pointer
        // is cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    // A null child, the node itself and a child that already has a parent are silently ignored. To
    // move a node, remove it from its old parent first.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    sortChildren();
    // Comes after linking and sorting, so an onEnter() override already sees its parent and its
    // place among the siblings.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    // Comes last because it may give up the final reference and destroy the child.
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanupNode)
{
    if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren()
{
    std::vector<Node*> children;
    // Emptying children_ first means that onExit() and cleanup() overrides see a parent without
    // children, and that changes they make to children_ do not disturb this loop.
    children.swap(children_);
    for (Node* child : children) {
        if (running_) child->onExit();
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z)
{
    localZ_ = z;
    if (parent_) parent_->sortChildren();
}

void Node::sortChildren()
{
    // arrival_ breaks ties and does not change with the z-order. If A and B arrived in that order
    // at z 0, setting A to 1 moves it after B, and setting it back to 0 puts it first again.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { size_ = size; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setRotationX(float degrees) { rotationX_ = degrees; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

AffineTransform Node::getNodeToParentTransform() const
{
    // The product applies from right to left: anchor to the origin, scale, rotate, move to origin.
    // Ignoring the anchor adds its offset back. With size 100 by 50, anchor (0.5, 0.5) and
    // position (10, 20), origin is (60, 45), and the unscaled, unrotated corner (0, 0) lands on
    // (-50, -25) + (60, 45) = (10, 20).
    Vec2 ap = getAnchorPointInPoints();
    Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
    return AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotationDegrees(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-ap.x, -ap.y);
}

Mat4 Node::getNodeToParentMatrix() const
{
    // Without a turn about x the affine transform says it all. Otherwise the turn goes between
    // rotation and scaling, when the anchor is at the origin, so that its axis passes through the
    // anchor.
    if (rotationX_ == 0) return Mat4::fromAffine(getNodeToParentTransform());
    Vec2 ap = getAnchorPointInPoints();
    Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
    return Mat4::fromAffine(AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotationDegrees(rotation_)) *
           Mat4::rotationX(rotationX_) *
           Mat4::fromAffine(AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-ap.x, -ap.y));
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so it applies after everything below it. The root's
    // own transform is included.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // The last argument adds the action paused when the node is not running; onEnter() resumes it
    // later.
    director()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { director()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { director()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { director()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return director()->getActionManager()->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const
{
    return director()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

namespace {
// A node's timers and update run as code of the node's scene.
Scheduler::Callback actingAs(const Node* node, std::function<void(float)> callback)
{
    // The scene is looked up at each call, so a node moved to another tree acts for its new scene.
    // The lambda holds a plain pointer and relies on ~Node() to unschedule it.
    return [node, callback = std::move(callback)](float dt) {
        ActingScene acting(node);
        callback(dt);
    };
}
} // namespace

void Node::scheduleUpdate()
{
    director()->getScheduler()->scheduleUpdate(this, 0, actingAs(this, [this](float dt) { update(dt); }), !running_);
}
void Node::unscheduleUpdate() { director()->getScheduler()->unscheduleUpdate(this); }

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    director()->getScheduler()->scheduleOnce(actingAs(this, std::move(callback)), this, delay, key, !running_);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    director()->getScheduler()->schedule(actingAs(this, std::move(callback)), this, interval,
                                         Scheduler::kRepeatForever, 0, key, !running_);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    director()->getScheduler()->schedule(actingAs(this, std::move(callback)), this, interval, repeat, delay, key,
                                         !running_);
}

void Node::unschedule(const std::string& key) { director()->getScheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { director()->getScheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return director()->getScheduler()->isScheduled(key, this); }

void Node::onEnter()
{
    // Set before the children enter, so that a child added from one of their onEnter() calls
    // enters at once through addChild().
    running_ = true;
    director()->getActionManager()->resumeTarget(this);
    director()->getScheduler()->resumeTarget(this);
    // A copy, because an onEnter() override may change children_ and invalidate its iterators.
    // Children added meanwhile are not in the copy and so do not enter twice.
    auto children = children_;
    for (Node* child : children) child->onEnter();
}

// This pauses actions and timers without removing them, so a node removed with cleanup false can
// resume them at its next onEnter().
void Node::onExit()
{
    running_ = false;
    director()->getActionManager()->pauseTarget(this);
    director()->getScheduler()->pauseTarget(this);
    auto children = children_;
    for (Node* child : children) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    auto children = children_;
    for (Node* child : children) child->cleanup();
}

void Node::visit(DrawList& list, const Mat4& parentTransform)
{
    // Hides the whole subtree, since the children are visited from here.
    if (!visible_) return;
    Mat4 transform = parentTransform * getNodeToParentMatrix();
    std::size_t i = 0;
    // Relies on the sorting: the loop stops at the first child with z 0 or more. With z-orders -1,
    // 0 and 2, one child is drawn behind the node, and i stays at 1 for the two drawn after it.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(list, transform);
    draw(list, transform);
    for (; i < children_.size(); ++i) children_[i]->visit(list, transform);
}

} // namespace tf
