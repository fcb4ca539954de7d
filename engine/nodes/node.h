// The node tree: every visible thing of the game is a Node.
//
// Guarantees:
// - Children are kept sorted by local z-order, then by insertion order; a
//   change of z-order re-sorts the siblings at once.
// - Rotation is in degrees, clockwise positive, and never normalised.
//   rotationX is a 3D turn about the x axis through the anchor, clockwise
//   as seen from the left: a positive turn tips the part above the anchor
//   toward the viewer and the part below it away, so a board hung by its
//   top edge (anchor (0.5, 1)) swings back into the screen, never out of it.
//   It shows when drawn and is ignored by bounding boxes and hit tests.
// - Opacity (0..255, saturating) and colour belong to the node only and do
//   not cascade to children.
// - getBoundingBox() is the axis-aligned hull, in the parent's space, of the
//   content rectangle under anchor, position, rotation and scale; it does
//   not depend on visibility, a negative scale gives a normal box, and an
//   empty node has a box of size 0 at its position.
// - Converting a point into a node whose transform cannot be inverted (a
//   scale of 0) yields a point far away that no rectangle contains.
// - A node that is not part of the running scene (or whose scene is covered)
//   is paused: its actions, timers, update and listeners wait until it runs.
// - Removing a node with cleanup stops its actions and timers; a destroyed
//   node leaves nothing behind in the action manager, scheduler or dispatcher.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"
#include "engine/math/mat4.h"

namespace tf {

class Action;
class DrawList;
struct Touch;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    virtual bool init() { return true; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Geometry.
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setRotationX(float degrees);
    float getRotationX() const { return rotationX_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // There is no single getScale(): a node may be stretched, so read the axis you mean.
    // Layers and scenes are placed by their lower-left corner but scale and turn about their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Looks.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // Flipping turns a sprite's picture only, never the node's children.
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Transforms (2D affine; rotationX is not part of them).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // The drawing transform, with the 3D turn about x.
    Mat4 getNodeToParentMatrix() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Node space measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // A touch (design coordinates) into node space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    virtual Rect getBoundingBox() const;

    // Actions (see engine/actions).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Counts every action from the moment it is run until the frame it completes.
    std::size_t getNumberOfRunningActions() const;

    // Scheduling (see engine/scheduler). Callbacks get the frame's elapsed seconds.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Life in the running scene.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and all its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing: visit() walks children with z < 0, the node itself, then the rest.
    virtual void visit(DrawList& list, const Mat4& parentTransform);
    virtual void draw(DrawList& list, const Mat4& transform) {}

    // The class name shown by scene queries and in run summaries.
    virtual const char* className() const { return "Node"; }

protected:
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZ_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float rotation_ = 0;
    float rotationX_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;
    bool flippedX_ = false;
    bool flippedY_ = false;

    bool running_ = false;
};

// Makes a T, runs its init() and hands it to the autorelease pool; null (and nothing kept) when
// init() fails. The factories of the game's layers use it.
template <typename T>
T* createInitialized()
{
    T* node = new T();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace tf
