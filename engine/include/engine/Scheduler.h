#pragma once
// Repeating and one-shot timers on game time. An entry with interval I fires
// once for every I seconds of game time that passed (catch-up), so a 0.01 s
// entry fires 100 times per game second at any frame rate. Handles are never
// reused; unscheduling a stale or unknown handle does nothing. An entry that
// is unscheduled during an update does not fire again, not even in the same
// update; an entry scheduled during an update first fires on a later update.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

using ScheduleHandle = uint64_t;
inline constexpr ScheduleHandle kNoSchedule = 0;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    // Fires every `interval` seconds (an interval of 0 fires once per update),
    // `repeat` more times after the first (-1 = forever). The first firing
    // comes `delay` seconds from now when delay > 0, else one interval from now.
    // A callback gets the game time since its previous firing (the frame's dt
    // for interval 0). An empty callback is not scheduled (kNoSchedule).
    ScheduleHandle schedule(Callback cb, float interval, int repeat = -1, float delay = 0.f,
                            std::string name = {});
    // Fires once after `delay` seconds, then stops itself.
    ScheduleHandle scheduleOnce(std::function<void()> cb, float delay, std::string name = {});
    void unschedule(ScheduleHandle handle);
    void unscheduleAll();
    // No entries and game time back at 0 (tests). Handles stay unique.
    void reset();
    bool isScheduled(ScheduleHandle handle) const;
    float intervalOf(ScheduleHandle handle) const;  // 0 when not scheduled
    size_t size() const { return entries_.size(); }

    // Advances game time by dt seconds and fires what is due, in order of due
    // time (ties in order of scheduling).
    void update(float dt);
    double now() const { return now_; }

    // Running entries, for the automation dump: handle -> (name, interval).
    struct Info {
        std::string name;
        float interval;
    };
    std::map<ScheduleHandle, Info> entries() const;

private:
    struct Entry {
        Callback cb;
        float interval = 0.f;
        int remaining = -1;   // -1 forever
        double nextDue = 0.0;
        double lastFired = 0.0;
        std::string name;
        bool dead = false;
        double step = 0.0;    // the interval, rounded to whole microseconds
        double base = 0.0;    // due time of the first firing
        uint64_t fired = 0;   // firings so far; due times are base + fired * step
    };
    bool updating_ = false;
    bool deadPending_ = false;  // some entry died during the update
    // Scratch lists of one update, kept to spare an allocation per frame.
    struct Due {
        double at;
        ScheduleHandle handle;
        Entry* entry;
        bool operator<(const Due& o) const { return at != o.at ? at > o.at : handle > o.handle; }  // min-heap
    };
    std::vector<Due> due_, again_;
    std::map<ScheduleHandle, Entry> entries_;
    ScheduleHandle next_ = 1;
    double now_ = 0.0;
};

}  // namespace engine
