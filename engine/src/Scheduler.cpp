#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Platform.h"

namespace engine {

namespace {

// Float sums of frame times land a hair below a due time that is a whole
// multiple of the interval; this slack keeps "100 per second" exact.
constexpr double kDueSlack = 1e-6;

float sane(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }

// 0.01f is 0.0099999998; due times built from it would drift below the
// decimal grid the game's intervals are written on.
double roundedStep(float interval) { return std::round(static_cast<double>(interval) * 1e6) / 1e6; }


}  // namespace

ScheduleHandle Scheduler::schedule(Callback cb, float interval, int repeat, float delay, std::string name) {
    if (!cb) return kNoSchedule;
    Entry e;
    e.cb = std::move(cb);
    e.interval = sane(interval);
    e.step = roundedStep(e.interval);
    // The largest count is as good as forever, and its firings would not fit.
    e.remaining = repeat < 0 || repeat == std::numeric_limits<int>::max() ? -1 : repeat + 1;
    double wait = delay > 0.f && std::isfinite(delay) ? roundedStep(delay) : e.step;
    e.base = now_ + wait;
    e.nextDue = e.base;
    e.lastFired = now_;
    e.name = std::move(name);
    ScheduleHandle h = next_++;
    entries_.emplace(h, std::move(e));
    return h;
}

ScheduleHandle Scheduler::scheduleOnce(std::function<void()> cb, float delay, std::string name) {
    if (!cb) return kNoSchedule;
    return schedule([fn = std::move(cb)](float) { fn(); }, 0.f, 0, delay, std::move(name));
}

void Scheduler::unschedule(ScheduleHandle handle) {
    auto it = entries_.find(handle);
    if (it == entries_.end()) return;
    // During an update the entry's callback may be the one running: only
    // mark it, and drop it when the update is over.
    if (updating_) {
        it->second.dead = true;
        deadPending_ = true;
    } else
        entries_.erase(it);
}

void Scheduler::unscheduleAll() {
    if (updating_) {
        for (auto& [h, e] : entries_) e.dead = true;
        deadPending_ = true;
    } else {
        entries_.clear();
    }
}

void Scheduler::reset() {
    if (updating_) {
        unscheduleAll();
        return;
    }
    entries_.clear();
    now_ = 0.0;
}

bool Scheduler::isScheduled(ScheduleHandle handle) const {
    auto it = entries_.find(handle);
    return it != entries_.end() && !it->second.dead;
}

float Scheduler::intervalOf(ScheduleHandle handle) const {
    auto it = entries_.find(handle);
    return it != entries_.end() && !it->second.dead ? it->second.interval : 0.f;
}

void Scheduler::update(float dt) {
    if (updating_) {
        logLine("scheduler update called from inside a timer; ignored");
        return;
    }
    dt = sane(dt);
    updating_ = true;
    const ScheduleHandle firstNew = next_;
    const double target = now_ + dt;
    now_ = target;

    // Everything due at the start, sorted once; catch-up firings go through a
    // small heap and are merged in by due time.
    std::vector<Due>& due = due_;
    std::vector<Due>& again = again_;
    due.clear();
    again.clear();
    for (auto& [h, e] : entries_) {
        if (!e.dead && e.nextDue <= target + kDueSlack) due.push_back({e.nextDue, h, &e});
    }
    // Due::operator< is inverted for the heap; sort ascending with it swapped.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return b < a; });
    size_t next = 0;

    while (next < due.size() || !again.empty()) {
        Due d;
        if (!again.empty() && (next >= due.size() || due[next] < again.front())) {
            std::pop_heap(again.begin(), again.end());
            d = again.back();
            again.pop_back();
        } else {
            d = due[next++];
        }
        // Map nodes never move and are not erased during the update, so the
        // pointer stays valid even when callbacks schedule new entries.
        Entry& e = *d.entry;
        if (e.dead || d.handle >= firstNew) continue;

        float arg = e.step > 0.0 ? static_cast<float>(d.at - e.lastFired) : dt;
        e.lastFired = d.at;
        ++e.fired;
        if (e.remaining > 0 && --e.remaining == 0) {
            e.dead = true;
            deadPending_ = true;
        }
        // An interval of 0 fires once per update; it is due again on the next.
        e.nextDue = e.step > 0.0 ? e.base + static_cast<double>(e.fired) * e.step : target;
        e.cb(arg);
        if (!e.dead && e.step > 0.0 && e.nextDue <= target + kDueSlack) {
            again.push_back({e.nextDue, d.handle, &e});
            std::push_heap(again.begin(), again.end());
        }
    }

    updating_ = false;
    if (deadPending_) std::erase_if(entries_, [](const auto& kv) { return kv.second.dead; });
    deadPending_ = false;
}

std::map<ScheduleHandle, Scheduler::Info> Scheduler::entries() const {
    std::map<ScheduleHandle, Info> out;
    for (const auto& [h, e] : entries_) {
        if (!e.dead) out.emplace(h, Info{e.name, e.interval});
    }
    return out;
}

}  // namespace engine
