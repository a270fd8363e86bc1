#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

}  // namespace

Node::Node() : arrival_(nextArrival()) {
    static uint64_t uids = 0;
    uid_ = ++uids;
}

Node::~Node() {
    // Actions hold a raw pointer to their node; they must not outlive it.
    Director::instance().getActionManager().forgetTarget(this);
    for (auto& c : children_) c->parent_ = nullptr;
}

NodePtr Node::create() { return std::make_shared<Node>(); }

// --- tree ---

void Node::addChild(const NodePtr& child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(const NodePtr& child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(const NodePtr& child, int z, int tag) {
    if (!child) return;
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            logLine("addChild refused: a node cannot be its own descendant");
            return;
        }
    }
    NodePtr keep = child;  // the old parent may hold the only reference
    if (keep->parent_) keep->removeFromParent();
    keep->z_ = z;
    keep->tag_ = tag;
    keep->arrival_ = nextArrival();
    keep->parent_ = this;
    // Kept sorted at all times: ascending z, ties by arrival.
    auto pos = std::upper_bound(children_.begin(), children_.end(), keep, [](const NodePtr& a, const NodePtr& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    children_.insert(pos, keep);
    if (running_) keep->onEnter();
}

NodePtr Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

void Node::removeChildByTag(int tag) {
    if (NodePtr c = getChildByTag(tag)) removeChild(c);
}

// A removed subtree stops its actions, so a node kept alive elsewhere does
// not resume stale animations when it is added again.
void Node::stopAllActionsInTree() {
    stopAllActions();
    auto kids = children_;  // a stop effect may change the tree
    for (auto& c : kids) c->stopAllActionsInTree();
}

void Node::removeChild(const NodePtr& child) {
    if (!child || child->parent_ != this) return;
    NodePtr keep = child;
    if (keep->running_) keep->onExit();
    keep->stopAllActionsInTree();
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
}

void Node::removeFromParent() {
    if (!parent_) return;
    NodePtr self = weak_from_this().lock();
    if (self) {
        parent_->removeChild(self);
        return;
    }
    // Not owned by a shared pointer: find it among the parent's children.
    for (const auto& c : parent_->children_) {
        if (c.get() == this) {
            parent_->removeChild(c);
            return;
        }
    }
    parent_ = nullptr;
}

void Node::removeAllChildren() {
    std::vector<NodePtr> kids;
    kids.swap(children_);
    for (auto& c : kids) {
        if (c->running_) c->onExit();
        c->stopAllActionsInTree();
        c->parent_ = nullptr;
    }
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;  // games set it every frame: spare the siblings a sort
    z_ = z;
    if (parent_) parent_->sortChildrenIfNeeded();
}

void Node::reorderChild(const NodePtr& child, int z) {
    if (!child || child->parent_ != this) return;
    child->arrival_ = nextArrival();  // goes on top of siblings with the same z
    child->z_ = z;
    sortChildrenIfNeeded();
}

void Node::sortChildrenIfNeeded() const {
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- transforms ---

Affine Node::nodeToParentTransform() const {
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Most nodes are neither turned nor skewed: no trigonometry for them,
    // since this runs for every node on every frame.
    Affine t{scaleX_, 0.f, 0.f, scaleY_, 0.f, 0.f};
    if (skewX_ != 0.f || skewY_ != 0.f) {
        Affine skew{1.f, std::tan(skewY_ * kDegToRad), std::tan(skewX_ * kDegToRad), 1.f, 0.f, 0.f};
        t = skew * t;
    }
    if (rotation_ != 0.f) {
        // Clockwise rotation with y up.
        float r = rotation_ * kDegToRad;
        float cr = std::cos(r), sr = std::sin(r);
        t = Affine{cr, -sr, sr, cr, 0.f, 0.f} * t;
    }
    // Then the anchor to the origin before, the position after.
    Vec2 shift = t.apply({-ap.x, -ap.y});
    t.tx = shift.x + position_.x;
    t.ty = shift.y + position_.y;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    Vec2 corners[4] = {t.apply({0.f, 0.f}), t.apply({contentSize_.width, 0.f}),
                       t.apply({0.f, contentSize_.height}), t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- actions ---

ActionPtr Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    Director::instance().getActionManager().add(action, this);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllFor(this); }

void Node::stopAction(const ActionPtr& action) {
    if (action && action->getTarget() == this) Director::instance().getActionManager().remove(action);
}

void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeByTag(tag, this); }

ActionPtr Node::getActionByTag(int tag) const { return Director::instance().getActionManager().getByTag(tag, this); }

bool Node::isRunningAction() const { return getNumberOfRunningActions() > 0; }

size_t Node::getNumberOfRunningActions() const { return Director::instance().getActionManager().countFor(this); }

// --- life cycle ---

void Node::onEnter() {
    running_ = true;
    // A copy: an entering child may add or remove its siblings.
    auto kids = children_;
    for (auto& c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    auto kids = children_;
    for (auto& c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

// --- drawing ---

void Node::visit(Renderer& renderer, const Affine& parentWorld, float parentOpacity) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.f);
    Renderer::NodeScope scope(renderer, *this);
    size_t i = 0;
    // Index-based with a held reference: a draw that changes the tree must
    // not leave us with a dangling iterator or child.
    for (; i < children_.size(); ++i) {
        NodePtr c = children_[i];
        if (c->z_ >= 0) break;
        c->visit(renderer, world, opacity);
    }
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) {
        NodePtr c = children_[i];
        c->visit(renderer, world, opacity);
    }
}

}  // namespace engine
