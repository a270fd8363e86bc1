#pragma once
// The Director owns the scene stack, game time, the scheduler, the action
// manager and touch dispatch. One instance for the run: Director::instance().
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

class ActionManager;
class Renderer;

class Director {
public:
    static Director& instance();

    // --- scene stack ---
    // A scene that leaves the stack (replaced or popped) stops the actions of
    // its whole tree; a scene covered by a push only pauses until uncovered.
    void runWithScene(const ScenePtr& scene);
    void replaceScene(const ScenePtr& scene);  // on an empty stack: runs the scene
    void pushScene(const ScenePtr& scene);
    void popScene();                           // popping the last scene ends the run
    ScenePtr getRunningScene() const;
    const std::vector<ScenePtr>& getSceneStack() const { return stack_; }

    // --- time ---
    // Advances game time by dt (clamped to kMaxFrameTime): scheduler, then
    // actions. The frame loop and the tests both call this.
    void step(float dt);
    static constexpr float kMaxFrameTime = 0.25f;
    double getTime() const { return scheduler_.now(); }
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return *actions_; }

    // --- drawing ---
    // Draws the running scene into the renderer's current target.
    void drawScene(Renderer& renderer);
    Size getWinSize() const { return {kDesignWidth, kDesignHeight}; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }

    // --- input, in design coordinates ---
    void touchBegan(Vec2 p, int id = 0);
    void touchMoved(Vec2 p, int id = 0);
    void touchEnded(Vec2 p, int id = 0);
    void touchCancelled(int id = 0);
    // For a handler that takes a touch over from the others that claimed it
    // (a scroll view that starts a drag over a button): they get a cancel
    // and nothing more of this touch.
    void cancelOtherClaims(const Layer* keeper, int id = 0);
    // The same for the claimants `which` picks: a scroll view that starts a
    // drag lets go of the buttons under the finger, while layers that tell
    // taps from drags themselves keep hearing the touch.
    void cancelClaimsIf(const std::function<bool(const Layer&)>& which, int id = 0);
    // The "back" key (Escape on the desktop). The game sets the handler.
    void setBackKeyHandler(std::function<void()> h) { backKey_ = std::move(h); }
    void keyBack() { if (backKey_) backKey_(); }

    // True once popScene removed the last scene or end() was called.
    bool isEnded() const { return ended_; }
    void end() { ended_ = true; }

    // Back to a clean state: no scenes, no timers, no actions (tests).
    void reset();

private:
    Director();
    ~Director();
    void enterScene(const ScenePtr& s);
    void exitScene(const ScenePtr& s);
    // A scene leaving the stack for good stops and keeps until the next step.
    void retire(const ScenePtr& s);
    // Drops the claimed touches; claimants with a cancel handler hear of it
    // while their scene still runs.
    void cancelTouches();

    std::vector<ScenePtr> stack_;
    // Scenes that left the stack; kept alive until the next step, because the
    // call that replaced or popped them may still be running inside them.
    std::vector<ScenePtr> retired_;
    Scheduler scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::function<void()> backKey_;
    bool ended_ = false;

    struct TouchState;
    std::unique_ptr<TouchState> touch_;
};

// Steps the actions of running nodes. Actions of nodes that are not running
// (not in the running scene's tree) wait until they are.
class ActionManager {
public:
    void add(const ActionPtr& action, Node* target);
    void remove(const ActionPtr& action);
    void removeAllFor(const Node* target);
    void removeByTag(int tag, const Node* target);  // the first such action
    // For a node being destroyed: drops its actions without letting them
    // touch it (no stop effects).
    void forgetTarget(const Node* target);
    ActionPtr getByTag(int tag, const Node* target) const;
    size_t countFor(const Node* target) const;
    void update(float dt);
    void clear();
    size_t size() const;

private:
    struct Item;
    std::vector<std::shared_ptr<Item>> items_;
};

}  // namespace engine
