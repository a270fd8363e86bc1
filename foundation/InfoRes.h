#pragma once
// The shape of the campaign and the board: counts, levels per area, unlock
// stars, door levels, key codes, play-field heights, the life timer, the map's
// roads and the hit counts of limit bubbles. Built once; never changed.
// Including this header also gives the play vocabulary of InfoLevs.h.
#include <array>
#include <vector>

#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"

namespace game {

struct SpeMaxNums {
    int allLev = 24;
    int allPetNum = 6;
    int baseLevs = 192;
};
inline constexpr SpeMaxNums speMaxNums{};

// Per area (index 1-24; 0 unused): {shown, hidden}.
struct AreaLevels {
    int shown = 0;
    int hidden = 0;
};
inline constexpr std::array<AreaLevels, 25> largeToSmall{{
    {0, 0}, {3, 2}, {5, 4}, {7, 6}, {6, 5}, {8, 7}, {8, 7}, {9, 8}, {9, 8}, {8, 7},
    {7, 6}, {9, 8}, {9, 8}, {7, 0}, {8, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {8, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
}};
// The {shown, hidden} row of an area; {0, 0} outside 1-24.
AreaLevels areaLevels(int area);

// Stars from area n-1 that unlock area n (index 2-24; 0 for areas 0 and 1).
inline constexpr std::array<int, 25> unlockStar{{0, 0, 3, 8, 10, 12, 18, 18, 18, 18, 18, 16, 20,
                                                 16, 16, 16, 17, 18, 18, 18, 18, 22, 23, 23, 24}};
int unlockStarOf(int area);

// The key bubble 40 and the boss of every area (area * 100 + 1).
const std::vector<int>& speBubKeys();
bool isKeyCode(int code);

// Running numbers of the levels with door pairs.
const std::vector<int>& doorLevels();
bool isDoorLevel(int runningNumber);

// Heights of the play field, measured on the lowest bubble.
struct LinePot {
    double a = 720 * 0.7;
    double b = 500 * 0.7;
    double c = 330 * 0.7;
    double d = 292 * 0.7;
    double e = 210 * 0.7;
    double lastFail = 127 * 0.7;
    double fastDown = 6;
};
inline LinePot linePot;

// Seconds to regain life i while holding i - 1 lives (index 1-10), and the
// kind codes of updateHp.
struct HpNeedTimes {
    std::array<int, 11> need{{0, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600}};
    int addHP = 1, delHP = 2, updHP = 3;
    int of(int life) const { return life >= 1 && life <= 10 ? need[life] : 600; }
};
inline constexpr HpNeedTimes hpNeedTimes{};

// Road m (1-23) leads into area m + 1: its point on the map and its angle.
struct RoadPot {
    Point pot;
    double angle = 0;
};
inline std::array<RoadPot, 24> roadPots{};

// Hit counts of limit bubbles, per running number: parallel lists of colour
// codes (70-77) and counts.
struct LimitBubRow {
    std::vector<int> bub;
    std::vector<int> num;
};
// The starting count of a limit bubble of code c on the level with that running
// number: the first position holding c with a count above 0; 0 without one,
// without a row, or with lists of different lengths.
int limitBubStartCount(int runningNumber, int code);
const LimitBubRow* limitBubRow(int runningNumber);

namespace InfoRes {
void init();
}  // namespace InfoRes

}  // namespace game
