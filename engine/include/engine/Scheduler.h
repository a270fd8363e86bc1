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

namespace engine {

using ScheduleHandle = uint64_t;
inline constexpr ScheduleHandle kNoSchedule = 0;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    // Fires every `interval` seconds (an interval of 0 fires once per update),
    // `repeat` more times after the first (-1 = forever), after `delay`.
    ScheduleHandle schedule(Callback cb, float interval, int repeat = -1, float delay = 0.f,
                            std::string name = {});
    // Fires once after `delay` seconds, then stops itself.
    ScheduleHandle scheduleOnce(std::function<void()> cb, float delay, std::string name = {});
    void unschedule(ScheduleHandle handle);
    void unscheduleAll();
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
    };
    std::map<ScheduleHandle, Entry> entries_;
    ScheduleHandle next_ = 1;
    double now_ = 0.0;
};

}  // namespace engine
