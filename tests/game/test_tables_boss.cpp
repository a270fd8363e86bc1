/*
 * Pins the boss tables behind InfoBoss and the lookups that read them. The first tests compare
 * stored rows with literal values, the next holds both sets of 24 rows to the rules in
 * expectSoundRow, and the last ones drive the colour draw and the area or sea altar choice. That
 * choice hangs on the global limit_sea, so a test that sets it does so through SeaGuard.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/InfoBoss.h"
#include "foundation/InfoConst.h"

using namespace game;

namespace {

// Sets limit_sea for one scope. The old value is read in the initialiser list, before the body
// overwrites it, and the destructor puts it back even when a failed ASSERT returns early, so later
// tests see the flag as it was.
struct SeaGuard {
    explicit SeaGuard(bool on) : saved(limit_sea) { limit_sea = on; }
    ~SeaGuard() { limit_sea = saved; }
    bool saved;
};

// Codes a boss may throw: base colours and the board's special kinds.
bool isThrowableCode(int c) {
    // Built once and kept between calls. Codes outside both groups are refused, for example 0, 9
    // and 33.
    static const std::set<int> specials{27, 28, 29, 32, 34, 35, 41};
    return (c >= 1 && c <= 8) || specials.count(c) > 0;
}

// A failed ASSERT in here returns from this helper only, so the calling loop still goes on to the
// next row. The trace adds the row's name to each failure message.
void expectSoundRow(const BossRow& r, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_GT(r.bossHp, 0);
    EXPECT_GT(r.bossSepTime, 0);
    EXPECT_GT(r.bossSepNums, 0);
    ASSERT_FALSE(r.bossSepSkill.empty());
    ASSERT_EQ(r.bossSepRate.size(), r.bossSepSkill.size());
    // Draws start at 1, so a first threshold above 1 would leave the lowest draws without a
    // colour.
    EXPECT_LE(r.bossSepRate.front(), 1);
    // Draws end at 100, so a higher last threshold would make the last colour impossible to draw.
    EXPECT_LE(r.bossSepRate.back(), 100);
    // Strictly rising, since two equal thresholds would leave the earlier colour with no draw of
    // its own.
    for (size_t i = 1; i < r.bossSepRate.size(); ++i) EXPECT_LT(r.bossSepRate[i - 1], r.bossSepRate[i]);
    ASSERT_GT(r.stages(), 0);
    // The stage loop below indexes three lists with one counter, so their lengths must agree
    // before it runs.
    ASSERT_EQ(r.bossLarSkill.size(), r.bossLarTime.size());
    ASSERT_EQ(r.bossLarNums.size(), r.bossLarTime.size());
    for (int s = 0; s < r.stages(); ++s) {
        EXPECT_GT(r.bossLarTime[s], 0);
        EXPECT_LE(r.bossLarTime[s], 100);
        EXPECT_GT(r.bossLarNums[s], 0);
        ASSERT_FALSE(r.bossLarSkill[s].empty());
        for (int c : r.bossLarSkill[s]) EXPECT_TRUE(isThrowableCode(c)) << c;
    }
    ASSERT_FALSE(r.bossClackSkill.empty());
    for (int c : r.bossSepSkill) EXPECT_TRUE(isThrowableCode(c)) << c;
    for (int c : r.bossClackSkill) EXPECT_TRUE(isThrowableCode(c)) << c;
}

}  // namespace

TEST(TablesBoss, FixedColumnsOfEveryAreaBoss) {
    // Skill lists shared by several areas. The vectors are compared position by position, so order
    // counts: G opens with 6 where F opens with 2.
    const std::vector<int> A{2, 3, 4, 5, 6}, E{2, 3, 4, 5, 6, 27, 28, 32},
        F{2, 3, 4, 5, 6, 27, 28, 32, 41}, G{6, 3, 4, 5, 8, 27, 28, 32, 41},
        H{2, 3, 4, 5, 6, 27, 28, 32, 41, 35};
    struct Case {
        int hp, sepTime, sepNums;
        std::vector<int> skill;
    };
    // Ordered by area, starting with area 1 at index 0. Area 5 is therefore the fifth entry, with
    // 4 hp, a time of 9, 2 balls and list E.
    const std::vector<Case> cases{
        {2, 9, 1, A},
        {2, 10, 1, {2, 3, 4, 5, 6, 27}},
        {3, 9, 2, {2, 3, 4, 6, 8, 27}},
        {3, 10, 2, {3, 4, 5, 6, 8, 27, 28}},
        {4, 9, 2, E}, {3, 9, 2, E}, {3, 8, 2, E}, {3, 9, 2, F}, {4, 9, 2, G}, {3, 8, 2, H},
        {3, 9, 2, F}, {3, 9, 2, H}, {4, 9, 2, E}, {3, 9, 2, E}, {2, 8, 2, E}, {3, 9, 2, F},
        {3, 9, 2, G}, {3, 8, 2, H}, {3, 9, 2, F}, {4, 9, 2, H},
        {3, 8, 2, {2, 3, 4, 7, 8, 27, 28, 32, 41}},
        {3, 9, 2, {6, 3, 4, 7, 8, 27, 28, 32, 41}},
        {4, 9, 2, {2, 7, 4, 5, 8, 27, 28, 32, 41, 35}},
        {4, 9, 2, F},
    };
    // Stops the test before cases[area - 1] could read past the end.
    ASSERT_EQ(cases.size(), 24u);
    for (int area = 1; area <= 24; ++area) {
        const BossRow& r = InfoBoss::bossOfArea(area);
        const Case& c = cases[area - 1];
        EXPECT_EQ(r.bossHp, c.hp) << area;
        EXPECT_EQ(r.bossSepTime, c.sepTime) << area;
        EXPECT_EQ(r.bossSepNums, c.sepNums) << area;
        EXPECT_EQ(r.bossSepSkill, c.skill) << area;
    }
}

TEST(TablesBoss, SeaAltarBlockSizesSetEachLayersStages) {
    // One entry for each layer, with one number for each stage. The fifth entry {4, 3, 3, 3} gives
    // layer 5 its four stages.
    const std::vector<std::vector<int>> nums{
        {3, 3},    {3, 3},    {3, 3, 2},    {3, 3, 3},    {4, 3, 3, 3}, {4, 3, 4},
        {4, 5, 4}, {4, 5, 4}, {4, 4, 4, 5}, {5, 3, 6},    {5, 6, 5},    {5, 6, 6},
        {4, 3, 3}, {4, 3, 4}, {4, 5, 4},    {4, 5, 4},    {4, 4, 4, 5}, {5, 3, 6},
        {5, 6, 5}, {5, 6, 5, 6}, {5, 3, 6}, {5, 6, 5},    {5, 6, 7, 6}, {5, 6, 6, 6}};
    for (int layer = 1; layer <= 24; ++layer) {
        EXPECT_EQ(InfoBoss::bossOfLayer(layer).bossLarNums, nums[layer - 1]) << layer;
        EXPECT_EQ(InfoBoss::bossOfLayer(layer).stages(), static_cast<int>(nums[layer - 1].size())) << layer;
    }
}

TEST(TablesBoss, EveryRowHasTheFormItsReadersRelyOn) {
    for (int n = 1; n <= 24; ++n) {
        expectSoundRow(InfoBoss::bossOfArea(n), "area " + std::to_string(n));
        expectSoundRow(InfoBoss::bossOfLayer(n), "layer " + std::to_string(n));
        EXPECT_GT(InfoBoss::bossOutput(n), 0) << n;
    }
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(InfoBoss::bossTime().empty());
    for (double t : InfoBoss::bossTime()) EXPECT_GT(t, 0);
}

TEST(TablesBoss, SmallSkillColourFollowsTheThresholds) {
    BossRow fixture;
    // A colour holds from its own threshold up to one below the next: draws 1 to 29 give 2, 30 to
    // 59 give 27, and 60 upwards give 28. A draw of 0 lies under the first threshold and gives 0.
    fixture.bossSepSkill = {2, 27, 28};
    fixture.bossSepRate = {1, 30, 60};
    const std::vector<std::pair<int, int>> cases{{1, 2},   {29, 2},  {30, 27}, {59, 27},
                                                 {60, 28}, {100, 28}, {0, 0}};
    for (auto [r, colour] : cases) EXPECT_EQ(InfoBoss::sepSkillColour(fixture, r), colour) << r;
    // Area 1's boss throws a base colour 2 to 6 whatever the draw.
    for (int r = 1; r <= 100; ++r) {
        const int c = InfoBoss::sepSkillColour(InfoBoss::bossOfArea(1), r);
        EXPECT_GE(c, 2) << r;
        EXPECT_LE(c, 6) << r;
    }
}

TEST(TablesBoss, SeaAltarRunsReadTheTwinAndSpillNoGold) {
    {
        SeaGuard sea(false);
        // Addresses are compared, so boss() has to hand out the very row of the table and not an
        // equal copy.
        EXPECT_EQ(&InfoBoss::boss(5), &InfoBoss::bossOfArea(5));
        EXPECT_EQ(InfoBoss::goldSpill(5), InfoBoss::bossOutput(5));
    }
    {
        // The inner braces end the first guard before this one starts, so each half sets the flag
        // from its restored value.
        SeaGuard sea(true);
        for (int layer = 1; layer <= seaAltarAllLev; ++layer)
            EXPECT_EQ(&InfoBoss::boss(layer), &InfoBoss::bossOfLayer(layer)) << layer;
        EXPECT_EQ(InfoBoss::boss(5).stages(), 4);
        EXPECT_EQ(InfoBoss::goldSpill(5), 0);
    }
    // Numbers out of range are clamped to the nearest row: 0 and -1 read row 1, and 99 reads row
    // 24.
    EXPECT_EQ(&InfoBoss::bossOfArea(0), &InfoBoss::bossOfArea(1));
    EXPECT_EQ(&InfoBoss::bossOfArea(99), &InfoBoss::bossOfArea(24));
    EXPECT_EQ(&InfoBoss::bossOfLayer(-1), &InfoBoss::bossOfLayer(1));
}
