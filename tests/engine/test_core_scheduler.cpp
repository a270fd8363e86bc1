/*
 * Pins down when scheduled callbacks fire as game time is fed in through update calls of chosen
 * lengths. Most tests use a scheduler of their own and count firings, so no real time passes; the
 * last one goes through the shared director to check how it limits a frame. Between them they
 * cover catching up after long frames, repeat counts, stale handles, and changes made from inside
 * a callback.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

void runFrames(Scheduler& s, int fps, int frames) {
    const float dt = 1.f / static_cast<float>(fps);
    for (int i = 0; i < frames; ++i) s.update(dt);
}

}  // namespace

TEST(CoreScheduler, HundredthIntervalFiresHundredTimesPerGameSecondAtAnyFrameRate) {
    // At 7 fps one update spans about 14 intervals, while at 1000 fps an interval takes ten
    // updates. The totals must agree, so rounding may not add up over ten seconds.
    for (int fps : {60, 7, 1000}) {
        Scheduler s;
        int fired = 0;
        double seen = 0.0;
        s.schedule([&](float dt) { ++fired; seen += dt; }, 0.01f);
        runFrames(s, fps, fps);
        EXPECT_EQ(fired, 100) << fps << " fps, first second";
        EXPECT_NEAR(seen, 1.0, 1e-4) << "callbacks are told the time between their firings";
        runFrames(s, fps, fps * 9);
        EXPECT_EQ(fired, 1000) << fps << " fps, ten seconds";
    }
}

TEST(CoreScheduler, StoppedAndStaleHandlesStayHarmless) {
    Scheduler s;
    int a = 0, b = 0;
    ScheduleHandle ha = s.schedule([&](float) { ++a; }, 0.1f);
    ScheduleHandle hb = s.schedule([&](float) { ++b; }, 0.1f);
    s.update(0.1f);
    s.unschedule(ha);
    EXPECT_FALSE(s.isScheduled(ha));
    s.unschedule(ha);      // twice
    s.unschedule(987654);  // never issued
    s.unschedule(kNoSchedule);
    for (int i = 0; i < 5; ++i) s.update(0.1f);
    EXPECT_EQ(a, 1);
    // One firing before the handle was stopped and five after it: stopping a must not disturb b.
    EXPECT_EQ(b, 6);
    EXPECT_TRUE(s.isScheduled(hb));

    // A later entry never gets an old handle back, so the stale one cannot stop it.
    ScheduleHandle hc = s.schedule([](float) {}, 0.1f);
    EXPECT_NE(hc, ha);
    EXPECT_NE(hc, hb);
    s.unschedule(ha);
    EXPECT_TRUE(s.isScheduled(hc));
    s.reset();
    // Handles go on rising across a reset, so one kept from before it cannot match a new entry.
    EXPECT_GT(s.schedule([](float) {}, 0.1f), hc);
}

TEST(CoreScheduler, TheLargestRepeatCountRunsLikeForever) {
    Scheduler s;
    int fired = 0;
    // The count excludes the first firing, so the total here is one more than an int can hold.
    s.schedule([&](float) { ++fired; }, 0.1f, std::numeric_limits<int>::max());
    runFrames(s, 10, 10);
    EXPECT_EQ(fired, 10);
}

TEST(CoreScheduler, OneShotFiresOnceAfterItsDelay) {
    Scheduler s;
    int fired = 0;
    ScheduleHandle h = s.scheduleOnce([&] { ++fired; }, 0.5f);
    for (int i = 0; i < 4; ++i) s.update(0.1f);
    EXPECT_EQ(fired, 0);
    s.update(0.1f);
    EXPECT_EQ(fired, 1);
    s.update(5.f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(s.isScheduled(h));
    EXPECT_EQ(s.size(), 0u);
}

TEST(CoreScheduler, RepeatCountAndDelayShapeTheFirings) {
    Scheduler s;
    std::vector<double> at;
    // Interval 0.1, two repeats, delay 0.25: the delay replaces the first interval, giving 0.25,
    // 0.35 and 0.45.
    s.schedule([&](float) { at.push_back(s.now()); }, 0.1f, 2, 0.25f);
    for (int i = 0; i < 20; ++i) s.update(0.05f);
    ASSERT_EQ(at.size(), 3u) << "the first firing plus two repeats";
    EXPECT_NEAR(at[0], 0.25, 1e-6);
    EXPECT_NEAR(at[1], 0.35, 1e-6);
    EXPECT_NEAR(at[2], 0.45, 1e-6);
}

TEST(CoreScheduler, CatchUpFiresInDueOrderWithTiesInSchedulingOrder) {
    Scheduler s;
    std::string order;
    s.schedule([&](float) { order += 'A'; }, 0.03f);
    s.schedule([&](float) { order += 'B'; }, 0.02f);
    s.update(0.06f);
    EXPECT_EQ(order, "BABAB");  // .02 .03 .04 .06(A first) .06
}

TEST(CoreScheduler, UnscheduleFromInsideAnUpdateTakesEffectAtOnce) {
    Scheduler s;
    int self = 0, other = 0;
    ScheduleHandle hSelf = 0, hOther = 0;
    // The handles are captured by reference because they get their values only after the lambda is
    // made.
    hSelf = s.schedule([&](float) { ++self; s.unschedule(hSelf); s.unschedule(hOther); }, 0.01f);
    hOther = s.schedule([&](float) { ++other; }, 0.01f);
    s.update(0.05f);  // both were due five times
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(s.size(), 0u);

    int all = 0;
    s.schedule([&](float) { ++all; s.unscheduleAll(); }, 0.01f);
    s.schedule([&](float) { ++all; }, 0.01f);
    s.update(0.05f);
    EXPECT_EQ(all, 1);
}

TEST(CoreScheduler, EntriesScheduledDuringAnUpdateFireOnALaterOne) {
    Scheduler s;
    int inner = 0, once = 0;
    bool made = false;
    s.schedule([&](float) {
        // The outer entry fires on each update; the flag keeps it from adding a new pair every
        // time.
        if (made) return;
        made = true;
        s.schedule([&](float) { ++inner; }, 0.f);
        s.scheduleOnce([&] { ++once; }, 0.f);
    }, 0.f);
    s.update(0.1f);
    EXPECT_EQ(inner + once, 0);
    s.update(0.1f);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(once, 1);
    s.update(0.1f);
    EXPECT_EQ(inner, 2) << "interval 0 fires once per update";
    EXPECT_EQ(once, 1);
}

TEST(CoreScheduler, DirectorClampsALongFrame) {
    Director& d = Director::instance();
    d.reset();
    int fired = 0;
    d.getScheduler().schedule([&](float) { ++fired; }, 0.01f);
    d.step(3.f);  // a stall: counted as one long frame, not three seconds
    // The stall is cut to kMaxFrameTime, which holds 25 intervals of 0.01.
    EXPECT_EQ(fired, 25);
    EXPECT_NEAR(d.getTime(), Director::kMaxFrameTime, 1e-6);
    // A negative step must neither fire anything nor turn time back.
    d.step(-1.f);
    EXPECT_EQ(fired, 25);
    d.reset();
    EXPECT_EQ(d.getTime(), 0.0);
}
