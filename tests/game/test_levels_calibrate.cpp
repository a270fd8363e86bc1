// The calibration of the star, rival and descent tables from an autoplayer
// report: the rows it may set follow the plays, the rows and ranges the
// design fixes stay, and the .inc rows are read and rewritten in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/InfoRes.h"
#include "foundation/InfoScore.h"
#include "foundation/InfoSpeed.h"
#include "foundation/Util.h"
#include "tools/levels/Calibrate.h"

using namespace levels;
using E = PlayRecord::End;

namespace {

// Row r is stored at index r - 1 here and in the two copies below, which is why the tests read
// level 150 as stars[149].
std::vector<StarRow> currentStars() {
    std::vector<StarRow> out;
    for (int r = 1; r <= 192; ++r) out.push_back({game::InfoScore::scoreToStar(r).s2, game::InfoScore::scoreToStar(r).s3});
    return out;
}
// Each row holds one level's five rival scores, weakest first, as the ascending check further down
// requires.
std::vector<std::array<int, 5>> currentRivals() {
    std::vector<std::array<int, 5>> out;
    for (int r = 1; r <= 192; ++r) out.push_back(game::InfoScore::headRankScore(r));
    return out;
}
// The live table is copied by value, so a calibration works on its own rows and the game's own
// speeds stay as they were.
std::vector<SpeedRow> currentSpeeds() {
    std::vector<SpeedRow> out;
    for (int r = 1; r <= 192; ++r) {
        const auto& d = game::InfoSpeed::dropSpeeds(r);
        out.push_back({d.first, d.second, d.third});
    }
    return out;
}

// Five plays of every shown level; level n scores n x 1000 more than the
// base, and levels whose id is a multiple of 7 are won only once.
std::vector<PlayRecord> syntheticRun() {
    std::vector<PlayRecord> plays;
    for (int id = 1; id <= 192; ++id) {
        // Leaving out one level exercises the path where there is nothing to calibrate from.
        if (id == 100) continue;  // no play: its rows stay
        for (int seed = 1; seed <= 5; ++seed) {
            // Level 10 wins seeds 1 to 4 and loses seed 5, while level 14 wins seed 1 only. Scores
            // rise with the seed, so the lost plays score highest: counting them for level 150
            // would move its median from 300000 to 310000, and the star test would notice.
            bool won = id % 7 ? seed != 5 : seed == 1;
            // Shots differ between levels as well as seeds: level 150 takes 21 to 25, level 17
            // takes 27 to 31.
            plays.push_back({id, seed, won ? E::Won : E::Lost, 20 + seed + (id % 5) * 3,
                             100000 + id * 1000 + seed * 20000, 0});
        }
    }
    return plays;
}

// Rows run through the shown levels in area order and hidden levels take none, so the start is one
// past the sum of the earlier areas' shown counts. With three shown levels in area 1 and five in
// area 2, area 2 gives {4, 8}. Both ends are inclusive.
std::pair<int, int> areaRows(int area) {
    int first = 1;
    for (int a = 1; a < area; ++a) first += game::areaLevels(a).shown;
    return {first, first + game::areaLevels(area).shown - 1};
}

}  // namespace

TEST(LevelCalibrate, TableRowsReadAndRewriteBetweenTheMarkers) {
    // The head and tail lines lie outside the markers; the rewrite below must return them
    // unchanged.
    const std::string text =
        "// head\n// BEGIN t\n/* lev_1 */ {1, 2.5},\n/* lev_2 */ {3, 4},\n// END t\n// tail\n";
    std::string why;
    auto rows = parseTableRows(text, "t", &why);
    ASSERT_TRUE(rows) << why;
    EXPECT_EQ(*rows, (TableRows{{1, 2.5}, {3, 4}}));
    // The lev_ labels are written anew from the row's position. 1079100 would come out as
    // 1.0791e+06 under default six-digit stream formatting, so this also holds the writer to plain
    // digits.
    EXPECT_EQ(replaceTableRows(text, "t", {{5, 0.12}, {1079100, 0.175}}),
              "// head\n// BEGIN t\n/* lev_1 */ {5, 0.12},\n/* lev_2 */ {1079100, 0.175},\n// END t\n// tail\n");
    EXPECT_FALSE(parseTableRows("/* lev_1 */ {1, 2},\n", "t", &why));  // no markers
    EXPECT_FALSE(parseTableRows("// BEGIN t\n/* lev_2 */ {1, 2},\n// END t\n", "t", &why));  // out of order
    // Rows must be equally wide: the second has one value where the first has two.
    EXPECT_FALSE(parseTableRows("// BEGIN t\n/* lev_1 */ {1, 2},\n/* lev_2 */ {1},\n// END t\n", "t", &why));
}

TEST(LevelCalibrate, StarsFollowThePlaysInsideTheFixedRowsAndRanges) {
    auto out = calibrateScores(syntheticRun(), currentStars(), currentRivals());
    // This stops the test on a short result, because everything below indexes the rows directly.
    ASSERT_EQ(out.stars.size(), 192u);
    // A free row past the given ones: won plays 120000 + 4 x 20000 steps.
    // Row 150 (level 150): won seeds 1-4 score 270000, 290000, 310000, 330000;
    // the median is 300000, and one play in five reaches 330000.
    EXPECT_EQ(out.stars[149].s2, 300000);
    EXPECT_EQ(out.stars[149].s3, 330000);
    // Row 147 is won once (280000): three stars must still lie 1.10 above two.
    EXPECT_EQ(out.stars[146].s2, 267000);
    // Level 147 scores 100000 + 147000 + 20000 = 267000 in its only win, so no won play lies above
    // the median. The gap has to come from the minimum ratio, which puts three stars at 293700 or
    // more.
    EXPECT_GE(out.stars[146].s3, out.stars[146].s2 * 1.10);
    // No play: kept as it was.
    EXPECT_EQ(out.keptRows, std::vector<int>{100});
    // Row 100 must come back from the tables passed in, for stars and rivals alike, so a level
    // missing from a report keeps its thresholds.
    EXPECT_EQ(out.stars[99].s2, game::InfoScore::scoreToStar(100).s2);
    EXPECT_EQ(out.rivals[99], game::InfoScore::headRankScore(100));

    // These rows hold whatever the plays say. Level 1's won plays have a median of 151000 in this
    // run, yet its two stars stay at 41000.
    const std::vector<std::tuple<int, int, int>> fixed{{1, 41000, 52600},  {2, 70400, 94000},  {3, 72000, 87000},
                                                       {7, 62800, 84000},  {8, 51000, 72000},  {15, 87000, 118900},
                                                       {46, 211000, 254000}, {54, 172000, 217500}};
    for (auto [row, s2, s3] : fixed) {
        EXPECT_EQ(out.stars[static_cast<size_t>(row - 1)].s2, s2) << row;
        EXPECT_EQ(out.stars[static_cast<size_t>(row - 1)].s3, s3) << row;
    }
    // The lowest and highest value each column may take over a block of rows, first and last
    // included.
    struct Range {
        int first, last, s2lo, s2hi, s3lo, s3hi;
    };
    // The ends must be reached, not merely respected. Fixed rows supply some of them: row 8 gives
    // the lowest s2 of its block, 51000, and row 46 gives both highs of its block, 211000 and
    // 254000.
    for (const Range& r : std::vector<Range>{{4, 8, 51000, 76000, 61000, 108000},
                                             {9, 15, 68000, 88000, 105900, 124500},
                                             {16, 21, 82900, 139000, 119000, 163000},
                                             {22, 29, 109900, 165000, 146900, 198000},
                                             {30, 37, 101000, 173000, 154000, 217000},
                                             {38, 46, 106000, 211000, 154000, 254000},
                                             {47, 54, 106000, 172000, 153000, 217500}}) {
        // The minima start above any score in the tables and the maxima at zero, so the first row
        // replaces them all.
        int s2min = 1 << 30, s2max = 0, s3min = 1 << 30, s3max = 0;
        for (int row = r.first; row <= r.last; ++row) {
            const StarRow& t = out.stars[static_cast<size_t>(row - 1)];
            s2min = std::min(s2min, t.s2);
            s2max = std::max(s2max, t.s2);
            s3min = std::min(s3min, t.s3);
            s3max = std::max(s3max, t.s3);
            // Fitting s2 and s3 to their ranges separately could spoil a row: in rows 4 to 8 the
            // highest s2, 76000, is above the lowest s3, 61000. The ratio between 1.10 and 1.68
            // keeps each pair in order.
            EXPECT_GE(t.s3, t.s2 * 1.10) << row;
            EXPECT_LE(t.s3, t.s2 * 1.68) << row;
        }
        EXPECT_EQ(s2min, r.s2lo) << r.first;
        EXPECT_EQ(s2max, r.s2hi) << r.first;
        EXPECT_EQ(s3min, r.s3lo) << r.first;
        EXPECT_EQ(s3max, r.s3hi) << r.first;
    }
    // Row 100 is carried over unchanged, so it passes only if the game's present table already
    // keeps these rules.
    for (int row = 1; row <= 192; ++row) {
        const StarRow& t = out.stars[static_cast<size_t>(row - 1)];
        const auto& v = out.rivals[static_cast<size_t>(row - 1)];
        // Neither remainder is negative for a positive score, so a zero sum means both thresholds
        // are whole hundreds.
        EXPECT_EQ(t.s2 % 100 + t.s3 % 100, 0) << row;
        // The weakest rival falls between two and three stars and the next one above three. In row
        // 1 that reads 41000 <= 50000 < 52600 < 56900.
        EXPECT_GE(v[0], t.s2) << row;
        EXPECT_LT(v[0], t.s3) << row;
        EXPECT_GT(v[1], t.s3) << row;
        for (int i = 1; i < 5; ++i) EXPECT_GT(v[static_cast<size_t>(i)], v[static_cast<size_t>(i - 1)]) << row;
    }
    EXPECT_EQ(out.rivals[0], (std::array<int, 5>{50000, 56900, 64900, 76800, 92300}));
}

TEST(LevelCalibrate, SpeedsTakeTheAreaListsSlowerForTheHarderLevels) {
    // In the plain run levels 16 to 20 all win four plays in five, so none stands out by wins.
    // Turning every play of 17 into a loss makes it plainly the hardest.
    auto plays = syntheticRun();
    // Level 17 (area 4) is lost in every play: the hardest of its area.
    for (auto& p : plays)
        if (p.fileId == 17) p.end = E::Lost;
    auto out = calibrateSpeeds(plays, currentSpeeds());
    ASSERT_EQ(out.size(), 192u);
    // Index 16 is level 17.
    EXPECT_DOUBLE_EQ(out[16].first, 0.36);
    EXPECT_DOUBLE_EQ(out[16].second, 0.12);
    for (int area = 1; area <= 24; ++area) {
        auto [first, last] = areaRows(area);
        const AreaSpeeds& a = areaSpeeds(area);
        std::set<double> firsts, seconds;
        // The area's last row is left out because it takes its own three speeds, checked after the
        // loop.
        for (int row = first; row < last; ++row) {
            const SpeedRow& r = out[static_cast<size_t>(row - 1)];
            // The comparison is exact, so speeds have to be copied from the area's list; an
            // interpolated or rounded value would fail.
            EXPECT_NE(std::find(a.first.begin(), a.first.end(), r.first), a.first.end()) << row;
            EXPECT_NE(std::find(a.second.begin(), a.second.end(), r.second), a.second.end()) << row;
            // A pair meant to be 0.2 apart can come out a hair less in doubles, hence the small
            // tolerance.
            EXPECT_GE(r.first - r.second, 0.2 - 1e-9) << row;
            firsts.insert(r.first);
            seconds.insert(r.second);
        }
        // Every value collected was just found in the list, so equal sizes mean that no listed
        // speed went unused.
        EXPECT_EQ(firsts.size(), a.first.size()) << "area " << area << " uses every first value";
        EXPECT_EQ(seconds.size(), a.second.size()) << "area " << area << " uses every second value";
        EXPECT_DOUBLE_EQ(out[static_cast<size_t>(last - 1)].first, a.last.first) << last;
        EXPECT_DOUBLE_EQ(out[static_cast<size_t>(last - 1)].second, a.last.second) << last;
        EXPECT_DOUBLE_EQ(out[static_cast<size_t>(last - 1)].third, a.last.third) << last;
    }
    // The loop checks the third speed only in an area's last row, so row 1 is pinned here by its
    // number.
    EXPECT_DOUBLE_EQ(out[0].third, 0.08);
    EXPECT_DOUBLE_EQ(out[79].first, 0.56);
    EXPECT_DOUBLE_EQ(out[79].second, 0.19);
    EXPECT_DOUBLE_EQ(out[79].third, 0.17);
}
