#pragma once
// Clock, calendar, random source and the engine's log. All replaceable in tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t now() const = 0;  // seconds since the epoch
};

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    std::string text() const;  // "YYYY-MM-DD"
    int code() const { return year * 10000 + month * 100 + day; }
};

// The local date of a moment.
CalendarDate calendarOf(int64_t epochSeconds);

// The wall clock.
class SystemClock : public Clock {
public:
    int64_t now() const override;
};

// Starts at a given second and moves with game time (Director time).
class GameTimeClock : public Clock {
public:
    explicit GameTimeClock(int64_t start) : start_(start) {}
    int64_t now() const override;

private:
    int64_t start_;
};

// A clock a test sets by hand.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t t = 0) : t_(t) {}
    int64_t now() const override { return t_; }
    void set(int64_t t) { t_ = t; }
    void advance(int64_t dt) { t_ += dt; }

private:
    int64_t t_;
};

Clock& clock();
void setClock(std::shared_ptr<Clock> c);  // nullptr restores the system clock
inline int64_t nowSeconds() { return clock().now(); }
inline CalendarDate today() { return calendarOf(nowSeconds()); }

// One seedable random source for the whole game.
class Random {
public:
    static Random& instance();
    void seed(uint64_t s);
    uint32_t next();
    int range(int lo, int hi);  // inclusive; lo when hi < lo
    double unit();              // [0, 1)
    std::mt19937& engine() { return gen_; }

private:
    std::mt19937 gen_{5489u};
};

// Engine log: every line to stderr with an "[engine]" prefix.
void logLine(const std::string& text);
// Logs a missing asset once per (kind, name) pair.
void logMissingOnce(const std::string& kind, const std::string& name);
// Every (kind, name) reported missing so far.
const std::vector<std::pair<std::string, std::string>>& missingAssets();

}  // namespace engine
