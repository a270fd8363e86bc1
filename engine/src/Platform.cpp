/*
 * Turns epoch seconds into local calendar dates, and supplies the current time, random numbers and
 * log lines on stderr. Time is read through one shared clock slot, which starts on the system
 * clock and can be swapped for one that follows the director's time. Missing assets go through a
 * set that drops repeats and a list that keeps the order in which they were first reported.
 */
#include "engine/Platform.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "engine/Director.h"

namespace engine {

std::string CalendarDate::text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

CalendarDate calendarOf(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // A time that cannot be converted gives a default date. Otherwise the fields are shifted,
    // since tm counts years from 1900 and months from 0: 124, 2, 5 becomes 2024-03-05.
    if (!localtime_r(&t, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int64_t SystemClock::now() const { return static_cast<int64_t>(std::time(nullptr)); }

int64_t GameTimeClock::now() const {
    return start_ + static_cast<int64_t>(std::floor(Director::instance().getTime()));
}

namespace {
std::shared_ptr<Clock>& clockSlot() {
    static std::shared_ptr<Clock> slot = std::make_shared<SystemClock>();
    return slot;
}
}  // namespace

Clock& clock() { return *clockSlot(); }

void setClock(std::shared_ptr<Clock> c) {
    // Null puts the system clock back, so the slot is never empty and clock() can dereference it
    // unchecked.
    clockSlot() = c ? std::move(c) : std::make_shared<SystemClock>();
}

Random& Random::instance() {
    static Random r;
    return r;
}

void Random::seed(uint64_t s) {
    // Both halves of the seed matter, so seeds that differ only above bit 31
    // still give different sequences.
    std::seed_seq seq{static_cast<uint32_t>(s), static_cast<uint32_t>(s >> 32)};
    gen_.seed(seq);
}

uint32_t Random::next() { return static_cast<uint32_t>(gen_()); }

int Random::range(int lo, int hi) {
    // Equal or reversed bounds return early without drawing a number, so the sequence does not
    // advance.
    if (hi <= lo) return lo;
    // Widen before subtracting so that the full int range does not overflow.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Both ends are included: range(3, 5) has span 3, draws 0 to 2 and returns 3 to 5.
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(dist(gen_)));
}

double Random::unit() { return static_cast<double>(next()) / 4294967296.0; }

void logLine(const std::string& text) { std::fprintf(stderr, "[engine] %s\n", text.c_str()); }

namespace {
std::vector<std::pair<std::string, std::string>>& missingList() {
    static std::vector<std::pair<std::string, std::string>> list;
    return list;
}
}  // namespace

void logMissingOnce(const std::string& kind, const std::string& name) {
    static std::set<std::pair<std::string, std::string>> seen;
    if (!seen.insert({kind, name}).second) return;
    missingList().emplace_back(kind, name);
    logLine("missing " + kind + ": " + name);
}

const std::vector<std::pair<std::string, std::string>>& missingAssets() { return missingList(); }

}  // namespace engine
