#pragma once
// The scene graph. A parent owns its children through shared pointers; a
// node with no parent that nobody holds is gone. Children draw in ascending
// z-order, ties in the order they were added; negative z draws behind the
// parent's own content.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Types.h"

namespace engine {

class Node;
class Action;
class Renderer;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

inline constexpr int kNoTag = -1;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static NodePtr create();
    // Type name used by the automation dump ("Node", "Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }

    // --- tree ---
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int z);
    void addChild(const NodePtr& child, int z, int tag);
    NodePtr getChildByTag(int tag) const;         // first child with the tag, or nullptr
    void removeChildByTag(int tag);               // does nothing when absent
    // Removing a node stops the actions of its whole subtree, so that a node
    // kept elsewhere and added again does not resume stale animations.
    void removeChild(const NodePtr& child);       // does nothing when not a child
    void removeFromParent();                      // does nothing without a parent
    void removeAllChildren();
    const std::vector<NodePtr>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr shared() { return shared_from_this(); }

    // Unique for the run, never reused (the renderer tells nodes apart by it).
    uint64_t uid() const { return uid_; }
    // Orders siblings of one z: a later arrival draws on top.
    uint64_t arrivalOrder() const { return arrival_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);                   // re-sorts among siblings
    void reorderChild(const NodePtr& child, int z);
    const std::string& getName() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- transform and look ---
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }   // degrees, clockwise
    void setRotation(float deg) { rotation_ = deg; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    void setSkewX(float s) { skewX_ = s; }
    void setSkewY(float s) { skewY_ = s; }
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    Color3 getColor() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // Local space -> parent space.
    Affine nodeToParentTransform() const;
    // Local space -> design (world) space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Axis-aligned box of the content in the parent's space.
    Rect getBoundingBox() const;
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // --- actions (run by the Director's action manager while the node is running) ---
    ActionPtr runAction(const ActionPtr& action);
    void stopAllActions();
    // Stops the actions of this node and of its whole subtree.
    void stopAllActionsInTree();
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    ActionPtr getActionByTag(int tag) const;
    bool isRunningAction() const;                 // any action not yet done
    size_t getNumberOfRunningActions() const;

    // --- life cycle ---
    // A node is running while it is in the tree of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- drawing ---
    // Draws this node's own content; children are drawn by visit().
    virtual void draw(Renderer& renderer, const Affine& world, float opacity) {}
    virtual void visit(Renderer& renderer, const Affine& parentWorld, float parentOpacity);

    // --- automation ---
    // Adds this node's type-specific members (frame, file, text, ...) to a dump object.
    virtual void dumpExtra(nlohmann::json& out) const {}

private:
    friend class Director;
    void sortChildrenIfNeeded() const;

    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    uint64_t arrival_ = 0;
    uint64_t uid_ = 0;
    int tag_ = kNoTag;
    int z_ = 0;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_{0.f, 0.f};
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f, skewY_ = 0.f;
    uint8_t opacity_ = 255;
    Color3 color_;
    bool visible_ = true;
    bool running_ = false;
};

}  // namespace engine
