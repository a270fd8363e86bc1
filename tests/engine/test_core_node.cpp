/*
 * Checks the node tree: child order, removal and moving, running state, coordinate transforms and
 * drawing order. Small helpers give nodes names, so that an order can be compared as a list of
 * strings. The fixture resets the shared director before and after each test, which keeps a scene
 * run by one test from reaching the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Reads the children in the order the parent stores them, which is the order the sorting test is
// about.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& c : parent.getChildren()) out.push_back(c->getName());
    return out;
}

NodePtr named(const std::string& n) {
    auto node = Node::create();
    node->setName(n);
    return node;
}

class CoreNode : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
};

}  // namespace

TEST_F(CoreNode, ChildrenSortByZThenArrival) {
    auto p = Node::create();
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d"), e = named("e");
    p->addChild(a, 1);
    p->addChild(b, -1);
    p->addChild(c, 0);
    p->addChild(d, 1);
    p->addChild(e, 0);
    // By z: b at -1, then c and e at 0, then a and d at 1. Equal z keeps the order of the addChild
    // calls.
    EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
    // A new z moves the child without a separate sort call: c goes from second place to last.
    c->setLocalZOrder(2);
    EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "e", "a", "d", "c"}));
    p->reorderChild(a, 1);  // re-placed: now after d, which has the same z
    EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
}

TEST_F(CoreNode, TagsAndRemovalAreForgiving) {
    auto p = Node::create();
    auto x = named("x"), y = named("y"), stranger = named("s");
    p->addChild(x, 0, 5);
    p->addChild(y, 0, 5);
    // Two children share tag 5: lookup finds the earlier one, and removal by tag below takes just
    // that one and leaves y.
    EXPECT_EQ(p->getChildByTag(5), x);
    EXPECT_EQ(p->getChildByTag(6), nullptr);
    p->removeChildByTag(6);
    p->removeChild(stranger);
    p->removeChild(nullptr);
    stranger->removeFromParent();
    EXPECT_EQ(p->getChildrenCount(), 2u);
    p->removeChildByTag(5);
    EXPECT_EQ(names(*p), (std::vector<std::string>{"y"}));
    EXPECT_EQ(x->getParent(), nullptr);
    y->removeFromParent();
    EXPECT_EQ(p->getChildrenCount(), 0u);

    // No cycles: a node cannot be added below itself.
    auto top = Node::create(), mid = Node::create();
    top->addChild(mid);
    // Both calls are refused without an error: top is already above mid, and mid is the node
    // itself. Either link would make a tree walk endless.
    mid->addChild(top);
    mid->addChild(mid);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(mid->getChildrenCount(), 0u);

    // Adding a child that has a parent moves it.
    auto other = Node::create();
    other->addChild(mid);
    EXPECT_EQ(mid->getParent(), other.get());
    EXPECT_EQ(top->getChildrenCount(), 0u);
}

TEST_F(CoreNode, RunningStateFollowsTheRunningTree) {
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto child = Node::create(), grand = Node::create();
    child->addChild(grand);
    EXPECT_FALSE(grand->isRunning());
    scene->addChild(child);  // enters at once, with its subtree
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(grand->isRunning());
    auto late = Node::create();
    // The new parent is two levels below the scene, so running state has to come from the parent
    // and not from the scene directly.
    grand->addChild(late);
    EXPECT_TRUE(late->isRunning());
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
    scene->addChild(child);
    // Removing all children detaches the direct ones. The subtree below stays whole: grand stops
    // running but still has child as its parent.
    scene->removeAllChildren();
    EXPECT_FALSE(grand->isRunning());
    EXPECT_EQ(grand->getParent(), child.get());
}

namespace {
// One node setup with a matching pair of points: local must map to world, and world back to local.
struct Case {
    const char* name;
    Vec2 pos, anchor;
    Size size;
    float sx, sy, rot, skewX, skewY;
    Vec2 local, world;
};
}  // namespace

TEST_F(CoreNode, TransformsMapLocalToWorldAndBack) {
    // In the first row the anchor is half of 20 x 10, so the local origin lies (10, 5) before the
    // position: (100, 50) becomes (90, 45). In the last row the origin is (-10, -10) from the
    // anchor, a half turn makes that (10, 10), and it lands on (60, 60).
    const Case cases[] = {
        {"anchor in content units", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, 0, 0, {0, 0}, {90, 45}},
        {"rotation is clockwise, y up", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, 0, 0, {10, 0}, {0, -10}},
        {"scale per axis", {5, 5}, {0, 0}, {0, 0}, 2, 3, 0, 0, 0, {1, 1}, {7, 8}},
        {"skew x shears x by y", {0, 0}, {0, 0}, {0, 0}, 1, 1, 0, 45, 0, {0, 10}, {10, 10}},
        {"skew y shears y by x", {0, 0}, {0, 0}, {0, 0}, 1, 1, 0, 0, 45, {10, 0}, {10, 10}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, 0, 0, {0, 0}, {60, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Node::create();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        n->setSkewX(c.skewX);
        n->setSkewY(c.skewY);
        Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        Vec2 back = n->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }

    auto parent = Node::create(), child = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    child->setPosition(10, 0);
    parent->addChild(child);
    // The child's offset is applied before the parent's scale: 1 + 10 = 11, doubled is 22, plus
    // 100 gives 122.
    Vec2 w = child->convertToWorldSpace({1, 0});
    EXPECT_NEAR(w.x, 122.f, 1e-4);
    EXPECT_NEAR(w.y, 100.f, 1e-4);

    auto box = Node::create();
    box->setContentSize({20, 10});
    box->setRotation(90);
    // A clockwise quarter turn sends (x, y) to (y, -x), so the 20 x 10 box covers 0 to 10 across
    // and -20 to 0 up.
    Rect r = box->getBoundingBox();
    EXPECT_NEAR(r.minX(), 0.f, 1e-4);
    EXPECT_NEAR(r.maxX(), 10.f, 1e-4);
    EXPECT_NEAR(r.minY(), -20.f, 1e-4);
    EXPECT_NEAR(r.maxY(), 0.f, 1e-4);
}

namespace {
// Logs its name and the opacity it is handed instead of drawing. The log is held by pointer, so it
// must be set before a visit and outlive it.
struct Recorder : Node {
    std::vector<std::string>* log = nullptr;
    void draw(Renderer&, const Affine&, float opacity) override {
        // Adding 0.5 rounds to the nearest percent: 127 of 255 is 49.8 and is logged as 50.
        log->push_back(getName() + "@" + std::to_string(static_cast<int>(opacity * 100.f + 0.5f)));
    }
};
std::shared_ptr<Recorder> rec(const std::string& n, std::vector<std::string>& log) {
    auto r = std::make_shared<Recorder>();
    r->setName(n);
    r->log = &log;
    return r;
}
}  // namespace

TEST_F(CoreNode, VisitDrawsBackChildrenThenSelfThenTheRestAndSkipsHidden) {
    auto renderer = Renderer::createOffscreen(48, 80);
    if (!renderer) GTEST_SKIP() << "no offscreen renderer";
    std::vector<std::string> log;
    auto root = rec("root", log), back = rec("back", log), front = rec("front", log), hidden = rec("hidden", log),
         under = rec("under", log);
    root->setOpacity(127);
    root->addChild(front, 1);
    root->addChild(back, -1);
    // Neither hidden nor its child may reach the log, although under is itself still set visible.
    root->addChild(hidden, 2);
    hidden->addChild(under);
    hidden->setVisible(false);
    front->setOpacity(127);
    root->visit(*renderer, Affine{}, 1.f);
    // Opacity multiplies down the tree: front has 127/255 of its own under a root with the same,
    // about 0.248, logged as 25.
    EXPECT_EQ(log, (std::vector<std::string>{"back@50", "root@50", "front@25"}));
    EXPECT_FALSE(under->isVisibleInTree());
    EXPECT_TRUE(front->isVisibleInTree());
}
