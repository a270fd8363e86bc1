/*
 * Drives actions by stepping the Director by hand, so time is exact and no window or clock is
 * involved. The fixture runs one scene and hands out nodes with a known start state; tests attach
 * actions to them, step, and compare the node with values worked out from that start. A table of
 * actions that last half a second is run at several frame rates, and the other tests cover
 * leftover time, callbacks, stopping and node lifetime. The Director is one shared object, so it
 * is reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

using namespace engine;

namespace {

class CoreActions : public ::testing::Test {
protected:
    // The scene must be running before the actions are stepped, because an action waits while its
    // node is outside a running scene. It must also exist before freshNode, which adds the node to
    // it.
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create("test");
        Director::instance().runWithScene(scene);
        node = freshNode();
    }
    void TearDown() override { Director::instance().reset(); }

    // The expected values in the tests are counted from this state. It is deliberately not zero,
    // so that a relative action and an absolute one end in different places: moveBy (5, 7) gives
    // (15, 27), not (5, 7).
    NodePtr freshNode() {
        auto n = Node::create();
        n->setPosition(10.f, 20.f);
        n->setRotation(350.f);
        n->setOpacity(100);
        n->setColor({200, 100, 50});
        scene->addChild(n);
        return n;
    }
    static void steps(float dt, int n) {
        for (int i = 0; i < n; ++i) Director::instance().step(dt);
    }
    // Counts the actions of every node known to the manager, including those whose node is not
    // running yet.
    size_t runningActions() const { return Director::instance().getActionManager().size(); }

    ScenePtr scene;
    NodePtr node;
};

// The action comes from a function because the case runs once for each frame rate and needs a new
// action each time.
struct EndCase {
    std::string name;
    std::function<ActionPtr()> make;
    std::function<void(const Node&)> expectEnd;
};

// Compares exactly, without a float tolerance: an action has to set its end value and not just
// come near it through summed steps.
void expectPos(const Node& n, float x, float y) {
    EXPECT_EQ(n.getPositionX(), x);
    EXPECT_EQ(n.getPositionY(), y);
}

// Each case must last 0.5 s in total, since the test computes its frame count from that. The
// composites add up to it as well: 0.2 + 0.3 for sequence, 4 times 0.125 for repeat, and the
// longer child for spawn.
std::vector<EndCase> endCases() {
    const float d = 0.5f;
    // The end values follow from freshNode. A jump lands back on its base line, a bezier ends at
    // its third point, and bezierBy adds that point to the start: (10 + 40, 20 - 20) = (50, 0).
    // rotateTo must read 10 at the end even though it passes through 360, while rotateBy gives 350
    // - 90 = 260.
    return {
        {"moveTo", [=] { return moveTo(d, {100.f, -40.f}); }, [](const Node& n) { expectPos(n, 100.f, -40.f); }},
        {"moveBy", [=] { return moveBy(d, {5.f, 7.f}); }, [](const Node& n) { expectPos(n, 15.f, 27.f); }},
        {"jumpTo", [=] { return jumpTo(d, {60.f, 20.f}, 30.f, 3); }, [](const Node& n) { expectPos(n, 60.f, 20.f); }},
        {"jumpBy", [=] { return jumpBy(d, {10.f, 0.f}, 30.f, 2); }, [](const Node& n) { expectPos(n, 20.f, 20.f); }},
        {"bezierTo", [=] { return bezierTo(d, {{0.f, 100.f}, {100.f, 100.f}, {200.f, 0.f}}); },
         [](const Node& n) { expectPos(n, 200.f, 0.f); }},
        {"bezierBy", [=] { return bezierBy(d, {{0.f, 100.f}, {100.f, 100.f}, {40.f, -20.f}}); },
         [](const Node& n) { expectPos(n, 50.f, 0.f); }},
        {"scaleTo", [=] { return scaleTo(d, 2.f, 3.f); },
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 2.f); EXPECT_EQ(n.getScaleY(), 3.f); }},
        {"scaleBy", [=] { return scaleBy(d, 0.5f, 4.f); },
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.5f); EXPECT_EQ(n.getScaleY(), 4.f); }},
        {"rotateTo short way", [=] { return rotateTo(d, 10.f); }, [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.f); }},
        {"rotateBy", [=] { return rotateBy(d, -90.f); }, [](const Node& n) { EXPECT_EQ(n.getRotation(), 260.f); }},
        {"skewTo", [=] { return skewTo(d, 10.f, -5.f); },
         [](const Node& n) { EXPECT_EQ(n.getSkewX(), 10.f); EXPECT_EQ(n.getSkewY(), -5.f); }},
        {"skewBy", [=] { return skewBy(d, 5.f, 6.f); },
         [](const Node& n) { EXPECT_EQ(n.getSkewX(), 5.f); EXPECT_EQ(n.getSkewY(), 6.f); }},
        {"fadeIn", [=] { return fadeIn(d); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"fadeOut", [=] { return fadeOut(d); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fadeTo", [=] { return fadeTo(d, 128); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 128); }},
        {"delayTime", [=] { return delayTime(d); }, [](const Node& n) { expectPos(n, 10.f, 20.f); }},
        {"sequence", [] { return sequence({moveBy(0.2f, {10.f, 0.f}), moveBy(0.3f, {0.f, 10.f})}); },
         [](const Node& n) { expectPos(n, 20.f, 30.f); }},
        {"spawn", [] { return spawn({moveBy(0.5f, {10.f, 0.f}), fadeOut(0.25f)}); },
         [](const Node& n) { expectPos(n, 20.f, 20.f); EXPECT_EQ(n.getOpacity(), 0); }},
        {"repeat", [] { return repeat(moveBy(0.125f, {1.f, 0.f}), 4); }, [](const Node& n) { expectPos(n, 14.f, 20.f); }},
    };
}

}  // namespace

TEST_F(CoreActions, EveryActionEndsExactlyOnTimeAtAnyFrameRate) {
    for (const auto& c : endCases()) {
        for (int fps : {60, 7, 4}) {  // 4 fps: the longest frame the Director allows
            SCOPED_TRACE(c.name + " at " + std::to_string(fps) + " fps");
            // A new node for each run keeps the end state of the last one out of the start values.
            node->removeFromParent();
            node = freshNode();
            ActionPtr a = node->runAction(c.make());
            const float dt = 1.f / static_cast<float>(fps);
            // Number of frames needed to reach 0.5 s: 30 at 60 fps, 4 at 7 fps (3.5 rounded up)
            // and 2 at 4 fps. Taking off 1e-4 keeps a float product slightly above a whole number
            // from adding a frame.
            const int frames = static_cast<int>(std::ceil(0.5f * static_cast<float>(fps) - 1e-4f));
            // One frame short of the end the action must still run. At 7 fps that is 3/7 = 0.43 s,
            // and the last frame then overshoots to 0.57 s, which must not carry the node past its
            // target.
            steps(dt, frames - 1);
            EXPECT_FALSE(a->isDone()) << "done before its time";
            steps(dt, 1);
            EXPECT_TRUE(a->isDone());
            EXPECT_FALSE(node->isRunningAction());
            c.expectEnd(*node);
        }
    }
}

TEST_F(CoreActions, IntermediateStatesFollowTheirPaths) {
    node->runAction(moveTo(1.f, {110.f, 120.f}));
    auto spin = freshNode();
    spin->runAction(rotateTo(1.f, 10.f));  // from 350: the short way, through 360
    auto hop = freshNode();
    hop->runAction(jumpBy(1.f, {0.f, 0.f}, 30.f, 1));
    // Half a second is taken in two steps, because 0.25 s is the longest frame the Director
    // allows. All three actions are then at their middle.
    steps(0.25f, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 70.f);
    // The angle grows from 350 towards 370 and is not wrapped on the way, so the middle is 360 and
    // not 0.
    EXPECT_FLOAT_EQ(spin->getRotation(), 360.f);
    EXPECT_FLOAT_EQ(hop->getPositionY(), 50.f);  // top of the jump
}

TEST_F(CoreActions, CompositesCarryLeftoverTimeIntoTheNextAction) {
    node->runAction(sequence({moveBy(0.1f, {10.f, 0.f}), moveBy(0.1f, {0.f, 10.f})}));
    auto rep = freshNode();
    rep->runAction(repeat(moveBy(0.1f, {10.f, 0.f}), 3));
    auto sp = freshNode();
    sp->runAction(sequence({spawn({delayTime(0.1f), delayTime(0.05f)}), moveBy(0.1f, {10.f, 0.f})}));
    // The first move uses 0.1 s and the remaining 0.05 s goes to the second in the same step,
    // which gets half way: (20, 25). The spawn ends with its longer child at 0.1 s, so the move
    // after it also gets 0.05 s and reaches 15.
    steps(0.15f, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25.f);
    EXPECT_FLOAT_EQ(sp->getPositionX(), 15.f);
    // At 0.25 s in total, two repeats are done and the third is half way: 10 + 10 + 10 + 5 = 35.
    steps(0.1f, 1);
    EXPECT_FLOAT_EQ(rep->getPositionX(), 35.f);
}

TEST_F(CoreActions, InstantActionsTakeNoTimeAndCallbacksRunOnce) {
    int calls = 0;
    node->runAction(sequence({hide(), callFunc([&] { ++calls; }), show(), moveBy(0.1f, {10.f, 0.f}),
                              callFunc([&] { ++calls; })}));
    // The three instant actions run in this one step and use none of its time, so the move gets
    // the full 0.05 s.
    steps(0.05f, 1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15.f);
    // Runs well past the end: the last callback must add one call and no more.
    steps(1.f, 3);
    EXPECT_EQ(calls, 2);

    int thrice = 0;
    node->runAction(repeat(callFunc([&] { ++thrice; }), 3));
    steps(0.01f, 2);
    EXPECT_EQ(thrice, 3);
}

TEST_F(CoreActions, RepeatForeverNeverEndsAndKeepsTime) {
    int ticks = 0, perStep = 0;
    ActionPtr a = node->runAction(repeatForever(sequence({delayTime(0.1f), callFunc([&] { ++ticks; })})));
    node->runAction(repeatForever(callFunc([&] { ++perStep; })));  // must not spin
    // Seven steps make one second, in which a 0.1 s loop must tick 10 times. Each step is longer
    // than the loop, so dropping the leftover would lose ticks. The loop of zero length runs once
    // per step instead, 7 times.
    steps(1.f / 7.f, 7);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(perStep, 7);
    EXPECT_FALSE(a->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(CoreActions, CallbacksMayRemoveTheirNodeOrStopItsActions) {
    std::weak_ptr<Node> gone = node;
    int after = 0;
    // The node leaves the scene while its own sequence is being stepped. The rest of the sequence
    // must not run, and the second action on the same node must go too.
    node->runAction(sequence({callFuncN([](Node* n) { n->removeFromParent(); }), moveBy(0.1f, {1.f, 0.f}),
                              callFunc([&] { ++after; })}));
    node->runAction(moveBy(1.f, {5.f, 0.f}));
    node.reset();  // the scene held the only other reference
    steps(0.5f, 3);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(runningActions(), 0u);

    auto n2 = freshNode();
    int later = 0;
    n2->runAction(sequence({callFuncN([](Node* n) { n->stopAllActions(); }), callFunc([&] { ++later; })}));
    auto n3 = freshNode();
    // The 0.1 s step leaves time after removeSelf, so the callback would run in the same step if
    // the removal did not end the sequence. n3 still holds the node, which allows its parent to be
    // read afterwards.
    n3->runAction(sequence({delayTime(0.01f), removeSelf(), callFunc([&] { ++later; })}));
    steps(0.1f, 2);
    EXPECT_EQ(later, 0) << "stopping or removing the node ends its sequences";
    EXPECT_EQ(n3->getParent(), nullptr);
    EXPECT_NE(n2->getParent(), nullptr);
}

TEST_F(CoreActions, ActionsWaitForTheirNodeToRunAndDieWithIt) {
    auto loose = Node::create();
    loose->runAction(moveBy(0.1f, {10.f, 0.f}));
    // Time spent outside a running scene does not count. The action is still at its start when the
    // node is added, and then needs its full 0.1 s.
    steps(0.1f, 2);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene->addChild(loose);
    steps(0.1f, 1);
    EXPECT_EQ(loose->getPositionX(), 10.f);

    auto doomed = Node::create();
    doomed->runAction(moveBy(1.f, {10.f, 0.f}));
    // The waiting action is already counted, though its node has no parent. Destroying the node
    // takes the action out of the manager without a step.
    EXPECT_EQ(runningActions(), 1u);
    doomed.reset();
    EXPECT_EQ(runningActions(), 0u);
    steps(0.1f, 1);
}

TEST_F(CoreActions, StoppingByHandleOrTagLeavesTheStateReached) {
    ActionPtr a = node->runAction(moveBy(1.f, {10.f, 0.f}));
    ActionPtr b = moveBy(1.f, {0.f, 10.f});
    b->setTag(7);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), b);
    // Both moves are at their middle here, 5 units each. The four steps after the stop would
    // finish them if either were still running.
    steps(0.25f, 2);
    node->stopAction(a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    steps(0.25f, 4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25.f);
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(CoreActions, ProgressToDrivesABar) {
    auto bar = ProgressTimer::create(Sprite::create());
    bar->setPercentage(20.f);
    scene->addChild(bar);
    bar->runAction(progressTo(0.5f, 80.f));
    // Half way from the current 20 to 80 is 50.
    steps(0.25f, 1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.f);
    steps(0.25f, 1);
    EXPECT_EQ(bar->getPercentage(), 80.f);
    // Starts from the given 100, not from the bar's current 80. Two steps of 1/7 s overshoot the
    // 0.2 s, and the bar must still end at exactly 0.
    bar->runAction(progressFromTo(0.2f, 100.f, 0.f));
    steps(1.f / 7.f, 2);
    EXPECT_EQ(bar->getPercentage(), 0.f);
}

TEST_F(CoreActions, AnimateStepsFramesAndRestoresTheOriginal) {
    std::vector<SpriteFramePtr> frames;
    // The frames are told apart by name alone. The last one is taken out of the list again below,
    // to serve as the picture shown before the animation.
    for (const char* name : {"f0", "f1", "f2", "orig"}) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = name;
        f->originalSize = {8.f, 8.f};
        frames.push_back(f);
    }
    SpriteFramePtr orig = frames.back();
    frames.pop_back();
    // Three frames of 0.1 s played twice, 0.6 s in total.
    auto anim = Animation::create(frames, 0.1f, 2);

    auto keep = Sprite::createWithSpriteFrame(orig);
    auto restore = Sprite::createWithSpriteFrame(orig);
    auto stopped = Sprite::createWithSpriteFrame(orig);
    for (auto& s : {keep, restore, stopped}) scene->addChild(s);
    keep->runAction(animate(anim));
    restore->runAction(animate(anim, true));
    ActionPtr cut = stopped->runAction(animate(anim, true));

    std::vector<std::string> seen;
    // Samples fall at 0.05, 0.15 and so on up to 0.65 s, away from the frame changes where
    // rounding could decide the result. The last one is past the end: without the restore flag the
    // sprite stays on f2, with it the original is back.
    steps(0.05f, 1);  // sample in the middle of each frame
    seen.push_back(keep->getFrameName());
    for (int i = 0; i < 6; ++i) {
        steps(0.1f, 1);
        seen.push_back(keep->getFrameName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1", "f2", "f2"}));
    EXPECT_EQ(restore->getFrameName(), "orig");
    EXPECT_FALSE(keep->isRunningAction());

    stopped->runAction(cut);  // runs again from the start
    steps(0.15f, 1);
    EXPECT_EQ(stopped->getFrameName(), "f1");
    // Stopping part way must also put the original back, not just running to the end.
    stopped->stopAllActions();
    EXPECT_EQ(stopped->getFrameName(), "orig");
}
