#pragma once
// Timed actions on nodes. An action runs on one node; the Director's action
// manager steps it with game time while the node is running. Interval actions
// reach their exact end state on their last step, whatever the frame rate.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;
class Animation;
using AnimationPtr = std::shared_ptr<Animation>;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    // Binds the action to its node and captures start values.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    // Lets go of a node that is being destroyed, touching nothing of it.
    virtual void detach() { target_ = nullptr; }
    // Once done: the part of the last step's dt the action did not use, which
    // a sequence or repeat hands on to what comes next.
    virtual float leftover() const { return 0.f; }
    // A fresh, unstarted copy (sequences and repeats restart copies).
    virtual ActionPtr clone() const = 0;
    virtual float getDuration() const { return 0.f; }
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;  // valid only while the action manager runs it
    int tag_ = -1;
};

// An action with a duration whose effect is a function of progress 0..1.
class ActionInterval : public Action {
public:
    explicit ActionInterval(float duration) : duration_(duration > 0.f ? duration : 0.f) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getDuration() const override { return duration_; }
    float getElapsed() const { return elapsed_; }
    float leftover() const override { return done_ && elapsed_ > duration_ ? elapsed_ - duration_ : 0.f; }
    // t in 0..1; called with exactly 1 on the last step.
    virtual void update(float t) = 0;

protected:
    float duration_;
    float elapsed_ = 0.f;
    bool first_ = true;
    bool done_ = false;
};

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// --- factories ---
ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionPtr bezierTo(float duration, const BezierConfig& config);
ActionPtr bezierBy(float duration, const BezierConfig& config);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float sx, float sy);
ActionPtr scaleBy(float duration, float scale);
ActionPtr scaleBy(float duration, float sx, float sy);
ActionPtr rotateTo(float duration, float degrees);
ActionPtr rotateBy(float duration, float degrees);
ActionPtr skewTo(float duration, float sx, float sy);
ActionPtr skewBy(float duration, float sx, float sy);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, uint8_t opacity);
ActionPtr delayTime(float duration);
// Composites run copies of the actions given, so one action object may be
// passed to several of them. Leftover time of a part flows into the next.
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
ActionPtr repeat(const ActionPtr& action, int times);
ActionPtr repeatForever(const ActionPtr& action);
ActionPtr callFunc(std::function<void()> fn);
// Runs fn with the node the action runs on.
ActionPtr callFuncN(std::function<void(Node*)> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();
// For a ProgressTimer: from its current percentage to `percent` (0..100).
ActionPtr progressTo(float duration, float percent);
ActionPtr progressFromTo(float duration, float from, float to);
// Frame animation. restoreOriginalFrame puts back the frame shown before.
ActionPtr animate(const AnimationPtr& animation, bool restoreOriginalFrame = false);

}  // namespace engine
