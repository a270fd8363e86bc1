#pragma once
// Descent speeds of every level and every sea-altar layer, and the zone rule
// that turns a row into the current descent value. Built once; never written.
#include <array>

namespace game {

// A descent value v moves the board v / 2 design units per main tick.
struct DropSpeedRow {
    double first = 0;   // upper slow zone
    double second = 0;  // lower slow zone, down to the fail line
    double third = 0;   // stored with every row, read by nothing
};

// The row of the level being played: taken at every play start
// (dropSpeedsFor) and kept until the next one.
inline DropSpeedRow dSpeed{};

namespace InfoSpeed {

inline constexpr int rows = 192;    // one per table row
inline constexpr int seaRows = 24;  // a run reads layers 1 to 12 only

// The rows are compile-time constants: nothing is left to build at start-up.
void init();

// Row "lev_" + n of dropSpeeds; a row outside 1-192 reads the nearest one.
const DropSpeedRow& dropSpeeds(int tableRow);
// Row "lev_" + n of dropSpeeds_sea; a layer outside 1-24 reads the nearest one.
const DropSpeedRow& dropSpeeds_sea(int layer);
// The row a play start takes: n is the table row of the level, or the layer
// while the sea altar runs (limit_sea), which reads the sea twin.
const DropSpeedRow& dropSpeedsFor(int n);

// The descent value after the zone choice, for a lowest bubble at screen
// height h. `current` is kept between the slow zones and the fast zone; the
// pet factor applies to the slow zones only.
double zoneDescent(const DropSpeedRow& row, double h, double current, double petFactor = 1.0);

}  // namespace InfoSpeed

}  // namespace game
