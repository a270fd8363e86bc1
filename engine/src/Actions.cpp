/*
 * Changes nodes over time: startWithTarget binds an action to a node, step feeds it frame time,
 * and isDone tells when it has finished. Interval actions turn the elapsed time into a fraction t
 * from 0 to 1 and pass it to update, while instant ones do their work in their first step.
 * Sequence, Spawn and Repeat drive other actions through the same calls and hand on unused time
 * through leftover, so a chain loses none at a frame boundary. The action classes are local to
 * this source, so callers build them through the factory functions at the end.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

// Float sums of frame times fall a hair short of a duration they should meet
// (30 steps of 1/60 s are 0.49999997 s); this slack ends the action on time.
constexpr float kTimeSlack = 1e-5f;

// At t = 1 float rounding can leave this slightly off b, which is why the actions test atEnd and
// assign their end value directly.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest byte: 255 to 0 at t = 0.25 gives 191.25, stored as 191. The clamp comes
// before the cast because converting an out-of-range float to uint8_t is undefined.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(lerp(static_cast<float>(a), static_cast<float>(b), t));
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

ActionPtr cloneOf(const ActionPtr& a) { return a ? a->clone() : nullptr; }

// An interval action's last step passes exactly 1, where it lands on its end
// state.
bool atEnd(float t) { return t == 1.f; }

}  // namespace

// --- interval base ---

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // A full reset, so that one object can run many times over, as the inner action of a Repeat
    // does.
    elapsed_ = 0.f;
    first_ = true;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_ || !target_) return;
    // A NaN, infinite or negative frame time adds nothing, so elapsed_ never runs backwards;
    // update is still called with the current fraction.
    if (std::isfinite(dt) && dt > 0.f) elapsed_ += dt;
    float t = 1.f;
    // With a duration of 0.5, an elapsed time of 0.25 gives t = 0.5, and 0.49999997 already counts
    // as the end. A duration of zero or less skips this branch and finishes in the first step with
    // t = 1.
    if (duration_ > 0.f && elapsed_ < duration_ - kTimeSlack) {
        t = std::clamp(elapsed_ / duration_, 0.f, 1.f);
    } else {
        done_ = true;
    }
    first_ = false;
    update(t);
}

namespace {

// --- instant actions: zero time, run once ---

class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        done_ = false;
        left_ = 0.f;
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        // Set before execute runs, so a step made from inside the call returns at once instead of
        // running it twice.
        done_ = true;
        // The action itself takes no time, so the whole frame time is left for whatever follows it
        // in a sequence.
        left_ = std::isfinite(dt) && dt > 0.f ? dt : 0.f;
        execute();
    }
    bool isDone() const override { return done_; }
    float leftover() const override { return left_; }

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
    float left_ = 0.f;
};

class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override { return std::make_shared<CallFunc>(fn_); }

protected:
    void execute() override {
        // A copy: the call may stop this very action and free the stored function.
        auto fn = fn_;
        // An empty std::function throws when called, so it is skipped and the action simply
        // finishes.
        if (fn) fn();
    }

private:
    std::function<void()> fn_;
};

class CallFuncN : public ActionInstant {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override { return std::make_shared<CallFuncN>(fn_); }

protected:
    void execute() override {
        auto fn = fn_;
        if (fn) fn(target_);
    }

private:
    std::function<void(Node*)> fn_;
};

class SetVisible : public ActionInstant {
public:
    explicit SetVisible(bool v) : visible_(v) {}
    ActionPtr clone() const override { return std::make_shared<SetVisible>(visible_); }

protected:
    void execute() override { target_->setVisible(visible_); }

private:
    bool visible_;
};

class RemoveSelf : public ActionInstant {
public:
    ActionPtr clone() const override { return std::make_shared<RemoveSelf>(); }

protected:
    void execute() override { target_->removeFromParent(); }
};

// --- movement ---

// Relative moves add up when several run on one node at once.
class MoveBy : public ActionInterval {
public:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Equal values here make the first update see no outside movement.
        start_ = prev_ = t->getPosition();
    }
    void update(float t) override {
        Vec2 cur = target_->getPosition();
        // Whatever moved the node since the last update is added to the start point. If this
        // action moves by 100 and another adds 10 meanwhile, the node ends 110 away from where it
        // began.
        start_ += cur - prev_;
        Vec2 p = start_ + delta_ * t;
        target_->setPosition(p);
        prev_ = p;
    }
    ActionPtr clone() const override { return std::make_shared<MoveBy>(duration_, delta_); }

private:
    Vec2 delta_, start_, prev_;
};

// Computes each position from its own start and end, so unlike MoveBy it overwrites any movement
// made by others while it runs.
class MoveTo : public ActionInterval {
public:
    MoveTo(float d, Vec2 end) : ActionInterval(d), end_(end) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Read at start and not at construction, so a move inside a sequence sets out from where
        // the part before it left the node.
        start_ = t->getPosition();
    }
    void update(float t) override {
        target_->setPosition(atEnd(t) ? end_ : start_ + (end_ - start_) * t);
    }
    ActionPtr clone() const override { return std::make_shared<MoveTo>(duration_, end_); }

private:
    Vec2 end_, start_;
};

// Moves in a straight line with jumps_ parabolic hops added on top. With absolute_ set, delta_
// holds the end position instead of an offset. A negative jump count becomes 0, which leaves the
// plain line.
class JumpBy : public ActionInterval {
public:
    JumpBy(float d, Vec2 delta, float height, int jumps, bool absolute)
        : ActionInterval(d), delta_(delta), height_(height), jumps_(std::max(jumps, 0)), absolute_(absolute) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        start_ = prev_ = t->getPosition();
        if (absolute_) {
            end_ = delta_;
            // Only known now, because it depends on where the node stands when the action starts.
            move_ = delta_ - start_;
        } else {
            move_ = delta_;
        }
    }
    void update(float t) override {
        Vec2 cur = target_->getPosition();
        start_ += cur - prev_;
        if (atEnd(t)) {
            // The exact end position is used when the node still stands where the last update put
            // it. Otherwise the shifted start plus the move is used, which keeps the outside
            // movement.
            Vec2 p = absolute_ && cur == prev_ ? end_ : start_ + move_;
            target_->setPosition(p);
            prev_ = p;
            return;
        }
        // frac is the progress within the current hop, and 4 * frac * (1 - frac) peaks at 1 in its
        // middle. With 2 jumps, t = 0.25 gives frac 0.5 and the full height, and t = 0.5 gives
        // frac 0, back on the line.
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
        float y = height_ * 4.f * frac * (1.f - frac) + move_.y * t;
        Vec2 p = start_ + Vec2{move_.x * t, y};
        target_->setPosition(p);
        prev_ = p;
    }
    ActionPtr clone() const override {
        return std::make_shared<JumpBy>(duration_, delta_, height_, jumps_, absolute_);
    }

private:
    Vec2 delta_, move_, start_, prev_, end_;
    float height_;
    int jumps_;
    bool absolute_;
};

// Follows a cubic Bezier curve whose first point is the node's position at start. The curve is
// evaluated as offsets from that point, so outside movement can shift it as a whole, as in MoveBy.
class BezierBy : public ActionInterval {
public:
    BezierBy(float d, const BezierConfig& c, bool absolute) : ActionInterval(d), config_(c), absolute_(absolute) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        start_ = prev_ = t->getPosition();
        rel_ = config_;
        if (absolute_) {
            // Absolute points become offsets in rel_, while config_ stays untouched so that clone
            // and a restart from another position still work.
            rel_.controlPoint1 = config_.controlPoint1 - start_;
            rel_.controlPoint2 = config_.controlPoint2 - start_;
            rel_.endPosition = config_.endPosition - start_;
        }
    }
    void update(float t) override {
        Vec2 cur = target_->getPosition();
        bool moved = !(cur == prev_);
        start_ += cur - prev_;
        Vec2 p;
        if (atEnd(t)) {
            p = absolute_ && !moved ? config_.endPosition : start_ + rel_.endPosition;
        } else {
            float u = 1.f - t;
            // At t = 0.5 the weights are 0.375, 0.375 and 0.125. The remaining 0.125 belongs to
            // the start point, whose offset is zero and needs no term.
            Vec2 off = rel_.controlPoint1 * (3.f * u * u * t) + rel_.controlPoint2 * (3.f * u * t * t) +
                       rel_.endPosition * (t * t * t);
            p = start_ + off;
        }
        target_->setPosition(p);
        prev_ = p;
    }
    ActionPtr clone() const override { return std::make_shared<BezierBy>(duration_, config_, absolute_); }

private:
    BezierConfig config_, rel_;
    Vec2 start_, prev_;
    bool absolute_;
};

// --- scale, rotation, skew ---

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float d, float sx, float sy, bool relative) : ActionInterval(d), sx_(sx), sy_(sy), relative_(relative) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        startX_ = t->getScaleX();
        startY_ = t->getScaleY();
        // In the relative form the arguments are factors: a scale of 2 with factor 1.5 ends at 3,
        // and a scale of 0 stays 0.
        endX_ = relative_ ? startX_ * sx_ : sx_;
        endY_ = relative_ ? startY_ * sy_ : sy_;
    }
    void update(float t) override {
        if (atEnd(t))
            target_->setScale(endX_, endY_);
        else
            target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
    ActionPtr clone() const override { return std::make_shared<ScaleTo>(duration_, sx_, sy_, relative_); }

private:
    float sx_, sy_, startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f;
    bool relative_;
};

// Turns the short way round and lands exactly on the angle asked for.
class RotateTo : public ActionInterval {
public:
    RotateTo(float d, float deg) : ActionInterval(d), end_(deg) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        start_ = std::fmod(t->getRotation(), 360.f);
        // From 350 to 10 the raw difference is -340, which becomes +20 below. The node then turns
        // up towards 370, and the last step sets it to 10, the same direction.
        diff_ = std::fmod(end_, 360.f) - start_;
        if (diff_ > 180.f) diff_ -= 360.f;
        if (diff_ < -180.f) diff_ += 360.f;
    }
    void update(float t) override { target_->setRotation(atEnd(t) ? end_ : start_ + diff_ * t); }
    ActionPtr clone() const override { return std::make_shared<RotateTo>(duration_, end_); }

private:
    float end_, start_ = 0.f, diff_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(float d, float deg) : ActionInterval(d), by_(deg) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        start_ = t->getRotation();
    }
    // by_ is not reduced to one turn, so 720 makes two full rotations.
    void update(float t) override { target_->setRotation(start_ + by_ * t); }
    ActionPtr clone() const override { return std::make_shared<RotateBy>(duration_, by_); }

private:
    float by_, start_ = 0.f;
};

class SkewTo : public ActionInterval {
public:
    SkewTo(float d, float sx, float sy, bool relative) : ActionInterval(d), sx_(sx), sy_(sy), relative_(relative) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        startX_ = t->getSkewX();
        startY_ = t->getSkewY();
        // Relative skew adds to the current value, whereas relative scale multiplies it.
        endX_ = relative_ ? startX_ + sx_ : sx_;
        endY_ = relative_ ? startY_ + sy_ : sy_;
    }
    void update(float t) override {
        target_->setSkewX(atEnd(t) ? endX_ : lerp(startX_, endX_, t));
        target_->setSkewY(atEnd(t) ? endY_ : lerp(startY_, endY_, t));
    }
    ActionPtr clone() const override { return std::make_shared<SkewTo>(duration_, sx_, sy_, relative_); }

private:
    float sx_, sy_, startX_ = 0.f, startY_ = 0.f, endX_ = 0.f, endY_ = 0.f;
    bool relative_;
};

// --- look ---

class FadeTo : public ActionInterval {
public:
    FadeTo(float d, uint8_t to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Fades begin at the current opacity, so fadeIn on a fully opaque node changes nothing
        // visible but still takes its time.
        from_ = t->getOpacity();
    }
    void update(float t) override { target_->setOpacity(atEnd(t) ? to_ : lerpByte(from_, to_, t)); }
    ActionPtr clone() const override { return std::make_shared<FadeTo>(duration_, to_); }

private:
    uint8_t to_, from_ = 255;
};

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float d) : ActionInterval(d) {}
    // Nothing to change: the base step counts the time and reports the end.
    void update(float) override {}
    ActionPtr clone() const override { return std::make_shared<DelayTime>(duration_); }
};

class ProgressFromTo : public ActionInterval {
public:
    ProgressFromTo(float d, float from, float to, bool fromCurrent)
        : ActionInterval(d), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // On a node that is not a ProgressTimer this is null, and the action just lets its
        // duration pass.
        bar_ = dynamic_cast<ProgressTimer*>(t);
        start_ = fromCurrent_ && bar_ ? bar_->getPercentage() : from_;
    }
    void update(float t) override {
        if (bar_) bar_->setPercentage(atEnd(t) ? to_ : lerp(start_, to_, t));
    }
    void stop() override {
        // bar_ points to the same node as the target without owning it, so it is dropped together
        // with the target here and in detach.
        bar_ = nullptr;
        ActionInterval::stop();
    }
    void detach() override {
        bar_ = nullptr;
        ActionInterval::detach();
    }
    ActionPtr clone() const override { return std::make_shared<ProgressFromTo>(duration_, from_, to_, fromCurrent_); }

private:
    float from_, to_, start_ = 0.f;
    bool fromCurrent_;
    ProgressTimer* bar_ = nullptr;
};

class Animate : public ActionInterval {
public:
    // The duration is taken from the animation once, here. A null animation gets zero length and
    // ends in its first step.
    Animate(const AnimationPtr& anim, bool restore)
        : ActionInterval(anim ? anim->duration() : 0.f), anim_(anim), restore_(restore) {}
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        sprite_ = dynamic_cast<Sprite*>(t);
        original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
        // No frame has index -1, so the first update always counts as a change.
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || !anim_ || anim_->frames().empty()) return;
        const auto& frames = anim_->frames();
        int n = static_cast<int>(frames.size());
        int total = n * std::max(anim_->loops(), 1);
        // With restore_ the last step shows the frame from before the animation, not the
        // animation's final one.
        if (atEnd(t) && restore_) {
            if (original_) sprite_->setSpriteFrame(original_);
            return;
        }
        // Counts frames over all loops. With 4 frames and 2 loops, total is 8, and t = 0.7 gives
        // index 5, which is frame 1 of the second loop. At the end floor would give 8, one past
        // the range, so total - 1 is used.
        int idx = atEnd(t) ? total - 1 : std::clamp(static_cast<int>(std::floor(t * static_cast<float>(total))), 0, total - 1);
        // The sprite is touched only when the index changes. A null frame leaves the previous
        // picture up for its share of the time.
        if (idx != shown_) {
            shown_ = idx;
            if (frames[static_cast<size_t>(idx % n)]) sprite_->setSpriteFrame(frames[static_cast<size_t>(idx % n)]);
        }
    }
    void stop() override {
        // Stopped before its end: put the original frame back when asked to.
        if (sprite_ && restore_ && !done_ && original_) sprite_->setSpriteFrame(original_);
        sprite_ = nullptr;
        ActionInterval::stop();
    }
    void detach() override {
        // Unlike stop, this only lets go of the sprite and does not put the original frame back.
        sprite_ = nullptr;
        ActionInterval::detach();
    }
    ActionPtr clone() const override { return std::make_shared<Animate>(anim_, restore_); }

private:
    AnimationPtr anim_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    SpriteFramePtr original_;
    int shown_ = -1;
};

// --- composition ---

// Owns the parts of a sequence or spawn; the parts run on its node.
class Composite : public Action {
public:
    // The parts must not be null, since the loops call them unchecked; sequence and spawn drop
    // null entries before they build one.
    explicit Composite(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
    bool isDone() const override { return done_; }
    float leftover() const override { return left_; }
    void detach() override {
        for (auto& a : actions_) a->detach();
        Action::detach();
    }

protected:
    template <class Self>
    ActionPtr cloneAs() const {
        // Each part is cloned too, so the copy shares no running state with the original. Self
        // keeps the concrete class.
        std::vector<ActionPtr> c;
        for (const auto& a : actions_) c.push_back(a->clone());
        return std::make_shared<Self>(std::move(c));
    }
    std::vector<ActionPtr> actions_;
    float left_ = 0.f;
    bool done_ = false;
};

// Runs its parts one after another; cur_ is the only part that is started and unfinished at a
// time.
class Sequence : public Composite {
public:
    using Composite::Composite;
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        cur_ = 0;
        left_ = 0.f;
        done_ = actions_.empty();
        // Later parts are started when their turn comes, so each reads the node's state as its
        // predecessor left it.
        if (!done_) actions_[0]->startWithTarget(t);
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        float rem = dt;
        // One step may finish several parts. If a part reports 0.06 s left over from a 0.1 s
        // frame, the next one starts in the same frame and gets those 0.06 s. The loop ends
        // because each pass either returns or moves cur_ forward.
        while (true) {
            Action& a = *actions_[cur_];
            a.step(rem);
            if (!target_) return;  // stopped from inside the step
            if (!a.isDone()) return;
            rem = a.leftover();
            if (++cur_ >= actions_.size()) {
                done_ = true;
                left_ = rem;
                return;
            }
            actions_[cur_]->startWithTarget(target_);
        }
    }
    float getDuration() const override {
        float d = 0.f;
        for (const auto& a : actions_) d += a->getDuration();
        return d;
    }
    void stop() override {
        // Parts before cur_ have finished and parts after it were never started, so only this one
        // needs stopping.
        if (target_ && !done_ && cur_ < actions_.size()) actions_[cur_]->stop();
        Action::stop();
    }
    ActionPtr clone() const override { return cloneAs<Sequence>(); }

private:
    size_t cur_ = 0;
};

// Runs its parts side by side: each unfinished one gets the full frame time, and the whole is done
// when the last of them is.
class Spawn : public Composite {
public:
    using Composite::Composite;
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        left_ = 0.f;
        done_ = actions_.empty();
        for (auto& a : actions_) a->startWithTarget(t);
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        bool all = true;
        float left = dt;
        for (auto& a : actions_) {
            // Parts that ended in an earlier frame are passed over, so their leftovers do not
            // affect the result.
            if (a->isDone()) continue;
            a->step(dt);
            // A part may have stopped the whole spawn from inside its step, so the remaining parts
            // must not run.
            if (!target_) return;
            if (a->isDone())
                left = std::min(left, a->leftover());  // the longest part ends last
            else
                all = false;
        }
        if (all) {
            done_ = true;
            // If the last two parts end in one frame with 0.07 and 0.02 s to spare, 0.02 is passed
            // on. A negative frame time cannot turn into a negative leftover.
            left_ = std::max(left, 0.f);
        }
    }
    float getDuration() const override {
        float d = 0.f;
        for (const auto& a : actions_) d = std::max(d, a->getDuration());
        return d;
    }
    void stop() override {
        if (target_ && !done_) {
            for (auto& a : actions_) {
                if (!a->isDone()) a->stop();
            }
        }
        Action::stop();
    }
    ActionPtr clone() const override { return cloneAs<Spawn>(); }
};

// times < 0: forever.
class Repeat : public Action {
public:
    Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        count_ = 0;
        left_ = 0.f;
        // A null inner action or zero rounds is finished before any step. The other methods rely
        // on this: while done_ is false after a start, inner_ is not null.
        done_ = !inner_ || times_ == 0;
        if (!done_) inner_->startWithTarget(t);
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        float rem = dt;
        // An inner action of (almost) no duration would otherwise spin here.
        const bool instant = inner_->getDuration() <= 0.f;
        // Several rounds fit into one long frame, each fed with the leftover of the one before.
        // The guard bounds the rounds in a single step; when it runs out, done_ stays false and
        // counting goes on in the next step.
        for (int guard = 0; guard < 100000; ++guard) {
            inner_->step(rem);
            if (!target_) return;
            if (!inner_->isDone()) return;
            rem = inner_->leftover();
            ++count_;
            if (times_ >= 0 && count_ >= times_) {
                done_ = true;
                left_ = rem;
                return;
            }
            inner_->startWithTarget(target_);
            // An endless repeat of a zero-length action runs one round per step. The inner action
            // has already been restarted, so the next step can use it directly.
            if (instant && times_ < 0) return;
        }
    }
    bool isDone() const override { return done_; }
    float leftover() const override { return left_; }
    float getDuration() const override {
        // An endless repeat has no finite length and reports 0, so a sequence that contains it
        // sums only its other parts.
        return times_ < 0 || !inner_ ? 0.f : inner_->getDuration() * static_cast<float>(times_);
    }
    void stop() override {
        if (target_ && !done_) inner_->stop();
        Action::stop();
    }
    void detach() override {
        if (inner_) inner_->detach();
        Action::detach();
    }
    // The copy gets its own inner action and begins counting from zero.
    ActionPtr clone() const override { return std::make_shared<Repeat>(cloneOf(inner_), times_); }

private:
    ActionPtr inner_;
    int times_;
    int count_ = 0;
    float left_ = 0.f;
    bool done_ = false;
};

}  // namespace

// --- factories ---

ActionPtr moveTo(float duration, Vec2 position) { return std::make_shared<MoveTo>(duration, position); }
ActionPtr moveBy(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }
// Shares JumpBy with jumpBy; the last argument marks the vector as a position instead of an
// offset.
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, position, height, jumps, true);
}
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps, false);
}
ActionPtr bezierTo(float duration, const BezierConfig& config) { return std::make_shared<BezierBy>(duration, config, true); }
ActionPtr bezierBy(float duration, const BezierConfig& config) { return std::make_shared<BezierBy>(duration, config, false); }
ActionPtr scaleTo(float duration, float scale) { return std::make_shared<ScaleTo>(duration, scale, scale, false); }
ActionPtr scaleTo(float duration, float sx, float sy) { return std::make_shared<ScaleTo>(duration, sx, sy, false); }
ActionPtr scaleBy(float duration, float scale) { return std::make_shared<ScaleTo>(duration, scale, scale, true); }
ActionPtr scaleBy(float duration, float sx, float sy) { return std::make_shared<ScaleTo>(duration, sx, sy, true); }
ActionPtr rotateTo(float duration, float degrees) { return std::make_shared<RotateTo>(duration, degrees); }
ActionPtr rotateBy(float duration, float degrees) { return std::make_shared<RotateBy>(duration, degrees); }
ActionPtr skewTo(float duration, float sx, float sy) { return std::make_shared<SkewTo>(duration, sx, sy, false); }
ActionPtr skewBy(float duration, float sx, float sy) { return std::make_shared<SkewTo>(duration, sx, sy, true); }
ActionPtr fadeIn(float duration) { return std::make_shared<FadeTo>(duration, 255); }
ActionPtr fadeOut(float duration) { return std::make_shared<FadeTo>(duration, 0); }
ActionPtr fadeTo(float duration, uint8_t opacity) { return std::make_shared<FadeTo>(duration, opacity); }
ActionPtr delayTime(float duration) { return std::make_shared<DelayTime>(duration); }

// Parts are copied so that one action object passed twice, or reused by the
// caller elsewhere, never shares running state.
ActionPtr sequence(std::vector<ActionPtr> actions) {
    std::vector<ActionPtr> parts;
    for (const auto& a : actions) {
        // Null entries are left out, so a caller can pass an optional part that is not there, and
        // Composite never sees one.
        if (a) parts.push_back(a->clone());
    }
    return std::make_shared<Sequence>(std::move(parts));
}

// Copies its parts as sequence does. This matters most here, because the same action passed twice
// would otherwise be stepped twice per frame on one state.
ActionPtr spawn(std::vector<ActionPtr> actions) {
    std::vector<ActionPtr> parts;
    for (const auto& a : actions) {
        if (a) parts.push_back(a->clone());
    }
    return std::make_shared<Spawn>(std::move(parts));
}

ActionPtr repeat(const ActionPtr& action, int times) {
    // Negative counts become 0 and do nothing, because Repeat reads a negative number as forever.
    return std::make_shared<Repeat>(cloneOf(action), std::max(times, 0));
}
ActionPtr repeatForever(const ActionPtr& action) { return std::make_shared<Repeat>(cloneOf(action), -1); }
ActionPtr callFunc(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
ActionPtr callFuncN(std::function<void(Node*)> fn) { return std::make_shared<CallFuncN>(std::move(fn)); }
ActionPtr show() { return std::make_shared<SetVisible>(true); }
ActionPtr hide() { return std::make_shared<SetVisible>(false); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelf>(); }
ActionPtr progressTo(float duration, float percent) {
    // The 0 is only a placeholder for a bar, whose current percentage is read at start.
    return std::make_shared<ProgressFromTo>(duration, 0.f, percent, true);
}
ActionPtr progressFromTo(float duration, float from, float to) {
    return std::make_shared<ProgressFromTo>(duration, from, to, false);
}
ActionPtr animate(const AnimationPtr& animation, bool restoreOriginalFrame) {
    return std::make_shared<Animate>(animation, restoreOriginalFrame);
}

}  // namespace engine
