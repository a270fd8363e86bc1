#include "foundation/InfoRes.h"

#include <algorithm>
#include <map>

namespace game {

namespace {

std::map<int, LimitBubRow>& limitRows() {
    static std::map<int, LimitBubRow> rows;
    return rows;
}

std::vector<int> buildKeys() {
    std::vector<int> keys{40};
    for (int a = 1; a <= 24; ++a) keys.push_back(a * 100 + 1);
    return keys;
}

std::vector<int> buildDoors() {
    std::vector<int> d;
    for (int n = 31; n <= 109; n += 2) d.push_back(n);
    for (int n : {115, 129, 167, 179, 184, 186, 191}) d.push_back(n);
    return d;
}

}  // namespace

AreaLevels areaLevels(int area) {
    if (area < 1 || area > 24) return {};
    return largeToSmall[area];
}

int unlockStarOf(int area) { return area >= 2 && area <= 24 ? unlockStar[area] : 0; }

const std::vector<int>& speBubKeys() {
    static const std::vector<int> keys = buildKeys();
    return keys;
}

bool isKeyCode(int code) {
    const auto& k = speBubKeys();
    return std::find(k.begin(), k.end(), code) != k.end();
}

const std::vector<int>& doorLevels() {
    static const std::vector<int> doors = buildDoors();
    return doors;
}

bool isDoorLevel(int runningNumber) {
    const auto& d = doorLevels();
    return std::find(d.begin(), d.end(), runningNumber) != d.end();
}

const LimitBubRow* limitBubRow(int runningNumber) {
    auto it = limitRows().find(runningNumber);
    return it == limitRows().end() ? nullptr : &it->second;
}

int limitBubStartCount(int runningNumber, int code) {
    const LimitBubRow* row = limitBubRow(runningNumber);
    if (!row || row->bub.size() != row->num.size()) return 0;
    for (size_t j = 0; j < row->bub.size(); ++j)
        if (row->bub[j] == code && row->num[j] > 0) return row->num[j];
    return 0;
}

namespace InfoRes {

void init() {
    linePot = LinePot{};
    linePot.a = 720 * adrate;
    linePot.b = 500 * adrate;
    linePot.c = 330 * adrate;
    linePot.d = 292 * adrate;
    linePot.e = 210 * adrate;
    linePot.lastFail = 127 * adrate;

    // Roads climb from island to island along the map (see larPots); each is
    // turned to follow the slope between its two islands.
    roadPots = {};
    for (int m = 1; m <= 23; ++m) {
        double x = 290 + (m - 1) * 260;  // midway between islands m and m + 1
        double y = 340;                  // drawn 60 higher, at the islands' mean height
        roadPots[m] = RoadPot{{x, y}, (m % 2) ? 32.0 : -32.0};
    }

    // Levels that carry limit bubbles, from the running number at which they
    // are introduced; counts grow with the campaign.
    auto& rows = limitRows();
    rows.clear();
    rows[20] = {{72}, {3}};
    rows[24] = {{72, 73}, {3, 3}};
    rows[38] = {{71, 72, 74}, {4, 4, 4}};
    rows[52] = {{70, 73, 75}, {5, 5, 5}};
    rows[77] = {{70, 71, 72, 73}, {6, 6, 6, 6}};
    rows[104] = {{74, 75, 76, 77}, {8, 8, 8, 8}};
    rows[150] = {{70, 71, 72, 73, 74, 75, 76, 77}, {10, 10, 10, 10, 10, 10, 10, 10}};
}

}  // namespace InfoRes
}  // namespace game
