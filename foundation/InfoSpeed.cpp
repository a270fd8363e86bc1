#include "foundation/InfoSpeed.h"

#include <algorithm>

#include "foundation/InfoConst.h"
#include "foundation/InfoRes.h"

namespace game {

namespace {

// Index 0 is unused so that the row number is the index.
constexpr std::array<DropSpeedRow, InfoSpeed::rows + 1> kDropSpeeds{{
    {},
#include "foundation/InfoSpeed_dropSpeeds.inc"
}};

constexpr std::array<DropSpeedRow, InfoSpeed::seaRows + 1> kDropSpeedsSea{{
    {},
#include "foundation/InfoSpeed_dropSpeeds_sea.inc"
}};

// A row the generated files left out would read as zeros and freeze the board.
constexpr bool allRowsFilled() {
    for (size_t i = 1; i < kDropSpeeds.size(); ++i)
        if (kDropSpeeds[i].first <= 0 || kDropSpeeds[i].second <= 0) return false;
    for (size_t i = 1; i < kDropSpeedsSea.size(); ++i)
        if (kDropSpeedsSea[i].first <= 0 || kDropSpeedsSea[i].second <= 0) return false;
    return true;
}
static_assert(allRowsFilled(), "every descent row needs its values");

}  // namespace

namespace InfoSpeed {

void init() {}

const DropSpeedRow& dropSpeeds(int tableRow) { return kDropSpeeds[std::clamp(tableRow, 1, rows)]; }

const DropSpeedRow& dropSpeeds_sea(int layer) { return kDropSpeedsSea[std::clamp(layer, 1, seaRows)]; }

const DropSpeedRow& dropSpeedsFor(int n) { return limit_sea ? dropSpeeds_sea(n) : dropSpeeds(n); }

double zoneDescent(const DropSpeedRow& row, double h, double current, double petFactor) {
    // The heights are art units times 0.7, which lands a hair off the round
    // design value (330 * 0.7 is 230.99999999999997); a bubble at exactly 231
    // belongs to the zone, so the bounds are compared with a small slack.
    constexpr double slack = 1e-9;
    // The order matters: the warning zone and the zone above it both take the
    // second value, and the band between b and a leaves the value alone.
    if (h >= linePot.a - slack) return linePot.fastDown;
    if (h <= linePot.d + slack) return row.second * petFactor;
    if (h <= linePot.c + slack) return row.second * petFactor;
    if (h <= linePot.b + slack) return row.first * petFactor;
    return current;
}

}  // namespace InfoSpeed

}  // namespace game
