/*
 * Holds the score and drop speed tables to known values, checking single rows against literals and
 * whole areas against bounds. Both groups find their rows through areaRows, which turns an area
 * into a span of the one continuous row numbering, so a change to an area's shown count moves the
 * rows that the area tests look at. Tests of out-of-range rows compare addresses, because the
 * accessors hand out references into the tables. The sea tests also depend on the global
 * limit_sea, which SeaGuard sets for one block and then puts back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/InfoConst.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoScore.h"
#include "foundation/InfoSpeed.h"

using namespace game;

namespace {

// Table rows of an area's shown levels.
std::pair<int, int> areaRows(int area) {
    // Rows count from 1 and run on from area to area, so an area starts after all levels shown
    // before it. With 3 levels shown in area 1, area 2 starts at row 4.
    int first = 1;
    for (int a = 1; a < area; ++a) first += largeToSmall[a].shown;
    // Both ends are inclusive, hence the minus 1. Callers that loop with row < last leave out the
    // area's last row on purpose.
    return {first, first + largeToSmall[area].shown - 1};
}

// Sets limit_sea for one scope. The destructor restores it on an early return too, so a test that
// ends halfway does not leak the sea mode into the next one.
struct SeaGuard {
    // The initialiser list copies the old flag before the body overwrites it; swapped, the guard
    // would restore its own value.
    explicit SeaGuard(bool on) : saved(limit_sea) { limit_sea = on; }
    ~SeaGuard() { limit_sea = saved; }
    bool saved;
};

}  // namespace

TEST(TablesScore, StarRatingAtTheThresholdsOfRowOne) {
    // A threshold belongs to the higher rating: 52600 gives three stars and 52599 two. A score of
    // 0 still gives one star, so no result is below 1.
    const std::vector<std::pair<long long, int>> cases{
        {52600, 3}, {52599, 2}, {41000, 2}, {40999, 1}, {0, 1}, {1000000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(InfoScore::starsForScore(1, score), stars) << score;
}

TEST(TablesScore, TellingStarRowsAndTheFirstRivalRow) {
    // Each entry is a row, its two-star threshold and its three-star threshold.
    const std::vector<std::tuple<int, int, int>> cases{{1, 41000, 52600},   {2, 70400, 94000},
                                                       {3, 72000, 87000},   {7, 62800, 84000},
                                                       {8, 51000, 72000},   {15, 87000, 118900},
                                                       {46, 211000, 254000}, {54, 172000, 217500}};
    for (auto [row, s2, s3] : cases) {
        EXPECT_EQ(InfoScore::scoreToStar(row).s2, s2) << row;
        EXPECT_EQ(InfoScore::scoreToStar(row).s3, s3) << row;
    }
    // Rivals are stored from lowest to highest, the reverse of the order in which rankList shows
    // them.
    EXPECT_EQ(InfoScore::headRankScore(1), (std::array<int, 5>{50000, 56900, 64900, 76800, 92300}));
}

TEST(TablesScore, GivenAreasKeepTheirRangesAndEveryRowItsShape) {
    struct Range {
        int area, s2lo, s2hi, s3lo, s3hi;
    };
    // These are exact extremes, not loose limits: some row of the area must reach each one. A
    // retuned threshold at an extreme therefore needs its entry here changed as well.
    const std::vector<Range> ranges{{1, 41000, 72000, 52600, 94000},   {2, 51000, 76000, 61000, 108000},
                                    {3, 68000, 88000, 105900, 124500}, {4, 82900, 139000, 119000, 163000},
                                    {5, 109900, 165000, 146900, 198000}, {6, 101000, 173000, 154000, 217000},
                                    {7, 106000, 211000, 154000, 254000}};
    for (const auto& r : ranges) {
        auto [first, last] = areaRows(r.area);
        // The ranges are the area's lowest and highest thresholds.
        int s2min = 1 << 30, s2max = 0, s3min = 1 << 30, s3max = 0;
        // The first pass finds the extremes. The minima start at 1 << 30, far above any threshold
        // listed here, so the first row replaces them.
        for (int row = first; row <= last; ++row) {
            s2min = std::min(s2min, InfoScore::scoreToStar(row).s2);
            s2max = std::max(s2max, InfoScore::scoreToStar(row).s2);
            s3min = std::min(s3min, InfoScore::scoreToStar(row).s3);
            s3max = std::max(s3max, InfoScore::scoreToStar(row).s3);
        }
        EXPECT_EQ(s2min, r.s2lo) << "area " << r.area;
        EXPECT_EQ(s2max, r.s2hi) << "area " << r.area;
        EXPECT_EQ(s3min, r.s3lo) << "area " << r.area;
        EXPECT_EQ(s3max, r.s3hi) << "area " << r.area;
        // The second pass repeats the limits row by row so that a failure names the row at fault,
        // and adds the rules that hold within one row.
        for (int row = first; row <= last; ++row) {
            const ScoreToStar& t = InfoScore::scoreToStar(row);
            EXPECT_GE(t.s2, r.s2lo) << row;
            EXPECT_LE(t.s2, r.s2hi) << row;
            EXPECT_GE(t.s3, r.s3lo) << row;
            EXPECT_LE(t.s3, r.s3hi) << row;
            EXPECT_EQ(t.s2 % 100, 0) << row;
            EXPECT_EQ(t.s3 % 100, 0) << row;
            // Three stars cost between 1.10 and 1.68 times the two-star score. In row 1, 52600 /
            // 41000 is about 1.28.
            EXPECT_GE(t.s3, t.s2 * 1.10) << row;
            EXPECT_LE(t.s3, t.s2 * 1.68) << row;
        }
    }
    // Rows 47 to 54 get one shared pair of limits. Row 54 touches the upper one with its 217500.
    for (int row = 47; row <= 54; ++row) {
        EXPECT_GE(InfoScore::scoreToStar(row).s2, 106000);
        EXPECT_LE(InfoScore::scoreToStar(row).s3, 217500);
    }
    for (int row = 1; row <= InfoScore::rows; ++row) {
        // In row 1 this reads 41000 <= 50000 < 52600 < 56900: passing the lowest rival takes at
        // least two stars but not yet three.
        const auto& rivals = InfoScore::headRankScore(row);
        // The lowest rival sits between the thresholds, the others above three stars.
        EXPECT_GE(rivals[0], InfoScore::scoreToStar(row).s2) << row;
        EXPECT_LT(rivals[0], InfoScore::scoreToStar(row).s3) << row;
        EXPECT_GT(rivals[1], InfoScore::scoreToStar(row).s3) << row;
    }
}

TEST(TablesScore, RowsOutsideTheTableReadTheNearestRow) {
    // Equal addresses prove that the very same row is returned, where equal values could also come
    // from two rows that happen to match.
    EXPECT_EQ(&InfoScore::scoreToStar(193), &InfoScore::scoreToStar(192));
    EXPECT_EQ(&InfoScore::scoreToStar(10008), &InfoScore::scoreToStar(192));
    EXPECT_EQ(&InfoScore::headRankScore(0), &InfoScore::headRankScore(1));
    EXPECT_EQ(&InfoScore::headRankScore(-5), &InfoScore::headRankScore(1));
}

TEST(TablesScore, RivalListPlacesThePlayer) {
    struct Case {
        long long player;
        std::vector<long long> shown;  // first to fifth place
        int playerPlace;               // 0: not shown
    };
    // All cases use row 1, whose rivals are 50000, 56900, 64900, 76800 and 92300. Any score above
    // 0 takes the lowest rival's slot, even 500, and on a tie at 76800 the player stands above the
    // rival. A score of 0 leaves the five rivals alone.
    const std::vector<Case> cases{
        {76800, {92300, 76800, 76800, 64900, 56900}, 2},
        {100000, {100000, 92300, 76800, 64900, 56900}, 1},
        {500, {92300, 76800, 64900, 56900, 500}, 5},
        {50000, {92300, 76800, 64900, 56900, 50000}, 5},
        {0, {92300, 76800, 64900, 56900, 50000}, 0},
    };
    for (const auto& c : cases) {
        const auto places = InfoScore::rankList(1, c.player);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(places[i].score, c.shown[i]) << c.player << " place " << i + 1;
            // Places count from 1, so a playerPlace of 0 matches no slot and demands that isPlayer
            // is false in all five.
            EXPECT_EQ(places[i].isPlayer, i + 1 == c.playerPlace) << c.player << " place " << i + 1;
        }
    }
}

TEST(TablesSpeed, DescentZonesAtTheirHeights) {
    const DropSpeedRow& lev1 = InfoSpeed::dropSpeeds(1);
    struct Case {
        double h, factor, perTick;
    };
    // From 504 up the speed is 3 and ignores the factor. From 350 down to just above 231 it is
    // half of the row's first value times the factor, so 0.32 * 0.7 / 2 = 0.112. At 231 and below
    // the second value counts: 0.12 / 2 = 0.06.
    const std::vector<Case> cases{
        {600, 1, 3},      {504, 1, 3},      {504, 0.5, 3},   {350, 1, 0.16},  {300, 1, 0.16},
        {231.1, 1, 0.16}, {231, 1, 0.06},   {220, 1, 0.06},  {204.4, 1, 0.06}, {200, 1, 0.06},
        {90, 1, 0.06},    {300, 0.5, 0.08}, {220, 0.5, 0.03}, {300, 0.7, 0.112},
    };
    // The value passed in as the last one set is 1, which matches no expected result, so a zone
    // that failed to set its own speed would show up.
    for (const auto& c : cases)
        EXPECT_NEAR(InfoSpeed::zoneDescent(lev1, c.h, 1, c.factor) / 2, c.perTick, 1e-12)
            << "h " << c.h << " factor " << c.factor;
    // Between the upper slow zone and the fast zone the value last set stays.
    EXPECT_EQ(InfoSpeed::zoneDescent(lev1, 350.1, 6, 1), 6);
    // The zone borders belong to the zones: 504 is fast, while 503.9 already keeps the old value.
    // The next check shows that a negative value is kept as well.
    EXPECT_EQ(InfoSpeed::zoneDescent(lev1, 503.9, 1, 1), 1);
    EXPECT_EQ(InfoSpeed::zoneDescent(lev1, 400, -2, 1), -2);
}

TEST(TablesSpeed, TellingRowsAndSeaAltarRows) {
    struct Case {
        bool sea;
        int row;
        double first, second, third;
    };
    const std::vector<Case> cases{
        {false, 1, 0.32, 0.12, 0.08},  {false, 3, 0.28, 0.08, 0.03}, {false, 80, 0.56, 0.19, 0.17},
        {false, 192, 0.42, 0.12, 0.09}, {true, 1, 0.36, 0.12, 0.12},  {true, 3, 0.36, 0.12, 0.06},
        {true, 6, 0.36, 0.13, 0.12},   {true, 8, 0.36, 0.14, 0.06},  {true, 9, 0.36, 0.14, 0.13},
        {true, 11, 0.36, 0.15, 0.12},  {true, 12, 0.36, 0.15, 0.13},
    };
    for (const auto& c : cases) {
        // The sea rows are a separate table under the same row numbers: row 1 starts at 0.36 there
        // and at 0.32 here.
        const DropSpeedRow& r = c.sea ? InfoSpeed::dropSpeeds_sea(c.row) : InfoSpeed::dropSpeeds(c.row);
        EXPECT_DOUBLE_EQ(r.first, c.first) << c.sea << " lev_" << c.row;
        EXPECT_DOUBLE_EQ(r.second, c.second) << c.sea << " lev_" << c.row;
        EXPECT_DOUBLE_EQ(r.third, c.third) << c.sea << " lev_" << c.row;
    }
}

TEST(TablesSpeed, EveryRowKeepsTheBoundsAndBossRowsEndTheirAreas) {
    for (int row = 1; row <= InfoSpeed::rows; ++row) {
        const DropSpeedRow& r = InfoSpeed::dropSpeeds(row);
        EXPECT_GE(r.first, 0.28) << row;
        EXPECT_LE(r.first, 0.56) << row;
        EXPECT_GE(r.second, 0.07) << row;
        EXPECT_LE(r.second, 0.19) << row;
        EXPECT_GE(r.third, 0.03) << row;
        EXPECT_LE(r.third, 0.175) << row;
        // The tolerance is for rows exactly on the limit, such as row 3 with 0.28 - 0.08, where
        // binary rounding may land just under 0.2.
        EXPECT_GE(r.first - r.second, 0.2 - 1e-9) << row;
    }
    // Through area 13 the boss level is the slowest first value of its area.
    for (int area = 1; area <= 13; ++area) {
        auto [first, last] = areaRows(area);
        for (int row = first; row < last; ++row)
            EXPECT_LT(InfoSpeed::dropSpeeds(last).first, InfoSpeed::dropSpeeds(row).first) << row;
    }
}

TEST(TablesSpeed, EveryAreaTakesItsOwnValuesAndEndsOnItsLastRow) {
    struct Area {
        std::vector<double> first, second;
        double lastFirst, lastSecond, lastThird;
    };
    // Value lists that several areas share; an edit here changes what is accepted for each area
    // naming the list.
    const std::vector<double> f48_54{0.48, 0.54}, f40_52{0.4, 0.48, 0.52}, f48_52_54{0.48, 0.52, 0.54};
    const std::vector<double> s12_19{0.12, 0.16, 0.17, 0.19}, s12_18{0.12, 0.17, 0.18};
    const std::vector<Area> areas{
        {{0.32}, {0.12}, 0.28, 0.08, 0.03},              {{0.32}, {0.12}, 0.28, 0.08, 0.03},
        {{0.32}, {0.12}, 0.28, 0.07, 0.03},              {{0.36, 0.38}, {0.12, 0.15}, 0.33, 0.12, 0.09},
        {{0.41, 0.44}, {0.15}, 0.34, 0.11, 0.1},         {{0.42, 0.46}, {0.15, 0.16, 0.17}, 0.36, 0.12, 0.1},
        {{0.45, 0.46}, {0.15, 0.17}, 0.36, 0.12, 0.1},   {{0.48, 0.52}, s12_18, 0.4, 0.12, 0.12},
        {f48_54, {0.16, 0.18}, 0.4, 0.12, 0.09},         {f48_54, s12_19, 0.42, 0.12, 0.09},
        {{0.54, 0.56}, {0.17, 0.18, 0.19}, 0.42, 0.12, 0.09}, {{0.54, 0.56}, {0.17, 0.19}, 0.44, 0.13, 0.11},
        {f48_54, s12_19, 0.42, 0.12, 0.09},              {{0.48, 0.52}, s12_18, 0.52, 0.17, 0.09},
        {f40_52, s12_18, 0.52, 0.17, 0.09},              {f40_52, s12_18, 0.52, 0.17, 0.09},
        {f40_52, s12_18, 0.48, 0.18, 0.12},              {f48_52_54, s12_19, 0.42, 0.12, 0.09},
        {{0.48, 0.52}, s12_18, 0.52, 0.17, 0.09},        {f40_52, s12_18, 0.52, 0.17, 0.09},
        {f48_52_54, s12_19, 0.42, 0.12, 0.09},           {f48_52_54, s12_19, 0.42, 0.12, 0.09},
        {f48_52_54, s12_19, 0.42, 0.12, 0.09},           {f48_52_54, s12_19, 0.42, 0.12, 0.09},
    };
    // Compares with a tolerance instead of ==, so a table value need not be bit-identical to the
    // literal.
    auto listed = [](const std::vector<double>& v, double x) {
        for (double y : v)
            if (std::abs(x - y) < 1e-9) return true;
        return false;
    };
    for (int area = 1; area <= 24; ++area) {
        const Area& a = areas[static_cast<size_t>(area - 1)];
        auto [first, last] = areaRows(area);
        // The last row is left out because it has values of its own, checked exactly below; area 1
        // lists 0.32 but ends on 0.28.
        for (int row = first; row < last; ++row) {
            EXPECT_TRUE(listed(a.first, InfoSpeed::dropSpeeds(row).first)) << row;
            EXPECT_TRUE(listed(a.second, InfoSpeed::dropSpeeds(row).second)) << row;
        }
        EXPECT_DOUBLE_EQ(InfoSpeed::dropSpeeds(last).first, a.lastFirst) << last;
        EXPECT_DOUBLE_EQ(InfoSpeed::dropSpeeds(last).second, a.lastSecond) << last;
        EXPECT_DOUBLE_EQ(InfoSpeed::dropSpeeds(last).third, a.lastThird) << last;
    }
}

TEST(TablesSpeed, PlayStartReadsTheSeaTwinWhileTheSeaAltarRuns) {
    {
        SeaGuard sea(false);
        EXPECT_EQ(&InfoSpeed::dropSpeedsFor(3), &InfoSpeed::dropSpeeds(3));
    }
    {
        SeaGuard sea(true);
        for (int layer = 1; layer <= seaAltarAllLev; ++layer)
            EXPECT_EQ(&InfoSpeed::dropSpeedsFor(layer), &InfoSpeed::dropSpeeds_sea(layer)) << layer;
        // A value check besides the addresses: row 3 has 0.06 in the sea table and 0.03 in the
        // plain one.
        EXPECT_DOUBLE_EQ(InfoSpeed::dropSpeedsFor(3).third, 0.06);
    }
    // Rows past either end read the nearest row here too, but the sea table already ends at 24.
    EXPECT_EQ(&InfoSpeed::dropSpeeds(0), &InfoSpeed::dropSpeeds(1));
    EXPECT_EQ(&InfoSpeed::dropSpeeds(500), &InfoSpeed::dropSpeeds(192));
    EXPECT_EQ(&InfoSpeed::dropSpeeds_sea(30), &InfoSpeed::dropSpeeds_sea(24));
}
