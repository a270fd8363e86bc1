// Level numbering: the four numbers of a level from its area and place, and
// which places an area lists as the sea altar opens hidden levels.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Main.h"
#include "foundation/Util.h"

using namespace game;

namespace {

struct Case {
    int area, place;
    int displayed;  // 0: a hidden level shows a picture instead
    int row, fileId, runClosed, runOpen;
    int dis;        // showHideLev_dis
};

const Case kWorked[] = {
    {1, 1, 1, 1, 1, 1, 1, -2},
    {3, 2, 10, 10, 10, 10, 16, -5},
    {3, 9, 0, 10, 10008, 23, 23, 2},
    {12, 17, 0, 87, 10076, 164, 164, 8},
    {13, 1, 89, 89, 89, 89, 89, -6},
    {24, 9, 192, 192, 192, 192, 192, 0},
    {1, 4, 0, 1, 10001, 4, 4, 1},
};

}  // namespace

TEST(FoundationNumbering, WorkedExamplesGiveAllFourNumbers) {
    for (const auto& c : kWorked) {
        SCOPED_TRACE("area " + std::to_string(c.area) + " place " + std::to_string(c.place));
        if (c.displayed) {
            EXPECT_EQ(displayedNumberOf(c.area, c.place), c.displayed);
            EXPECT_EQ(runningNumberOf(c.area, c.place, false), c.runClosed);
        }
        EXPECT_EQ(tableRowOf(c.area, c.place), c.row);
        EXPECT_EQ(fileIdOf(c.area, c.place), c.fileId);
        EXPECT_EQ(runningNumberOf(c.area, c.place, true), c.runOpen);

        // The same through the globals the level flow sets.
        largeLevel = c.area;
        cur_LevNum = c.place;
        EXPECT_EQ(getRetryLevByCurLevNum(), c.row);
        EXPECT_EQ(getShowHideLevRunning(), c.fileId);
        EXPECT_EQ(showHideLev_dis(), c.dis);
    }
}

TEST(FoundationNumbering, AreaSumsMatchTheTable) {
    const int S[] = {0, 0, 3, 8, 15, 21, 29, 37, 46, 55, 63, 70, 79, 88,
                     95, 103, 112, 121, 130, 139, 147, 156, 165, 174, 183};
    const int H[] = {0, 0, 2, 6, 12, 17, 24, 31, 39, 47, 54, 60, 68, 76,
                     76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76};
    for (int a = 1; a <= 24; ++a) {
        EXPECT_EQ(areaShownBefore(a), S[a]) << a;
        EXPECT_EQ(areaHiddenBefore(a), H[a]) << a;
    }
    // Hidden files run 10001..10076 with no gap or overlap.
    std::set<int> ids;
    for (int a = 1; a <= 12; ++a)
        for (int p = areaLevels(a).shown + 1; p <= areaLevels(a).shown + areaLevels(a).hidden; ++p)
            ids.insert(fileIdOf(a, p));
    ASSERT_EQ(ids.size(), 76u);
    EXPECT_EQ(*ids.begin(), 10001);
    EXPECT_EQ(*ids.rbegin(), 10076);
}

TEST(FoundationNumbering, SeaAltarProgressOpensHiddenLevels) {
    infoSours = nlohmann::json::object();
    // No progress: nothing hidden anywhere.
    for (int a = 1; a <= 24; ++a) EXPECT_EQ(getAllSepLevsByLarLevel(a), areaLevels(a).shown);

    setInfoInt("x_seaAltar_lev", 3);
    EXPECT_EQ(getAllSepLevsByLarLevel(3), 13);
    EXPECT_EQ(getAllSepLevsByLarLevel(4), 6);
    largeLevel = 3;
    EXPECT_TRUE(Util::isOpenHideLev());
    EXPECT_EQ(getRunningLevels(), 13);
    largeLevel = 4;
    EXPECT_FALSE(Util::isOpenHideLev());
    EXPECT_EQ(getRunningLevels(), 6);

    setInfoInt("x_seaAltar_lev", 12);
    EXPECT_EQ(runningNumberOf(12, 1, true), 148);
    EXPECT_EQ(runningNumberOf(12, 17, true), 164);
    largeLevel = 13;
    EXPECT_EQ(getRunningLevels(), 7);  // area 13 has no hidden levels
    EXPECT_EQ(runningNumberOf(13, 1, Util::isOpenHideLev()), 89);
    EXPECT_EQ(runningNumberOf(13, 7, Util::isOpenHideLev()), 95);
}

TEST(FoundationNumbering, KeysDoorsAndLimitCounts) {
    Main::initModules();
    EXPECT_TRUE(isKeyCode(40));
    EXPECT_TRUE(isKeyCode(2401));
    EXPECT_FALSE(isKeyCode(2400));
    EXPECT_EQ(speBubKeys().size(), 25u);
    EXPECT_EQ(doorLevels().size(), 47u);
    EXPECT_TRUE(isDoorLevel(109));
    EXPECT_FALSE(isDoorLevel(110));
    EXPECT_TRUE(isDoorLevel(115));
    EXPECT_EQ(unlockStarOf(2), 3);
    EXPECT_EQ(unlockStarOf(24), 24);
    EXPECT_EQ(unlockStarOf(1), 0);
    EXPECT_EQ(bubFrameName(2401), "2401.png");
    EXPECT_TRUE(isLimitColor(70));
    EXPECT_FALSE(isLimitColor(69));
    EXPECT_FALSE(isLimitColor(78));
    // A code with no row, or a row without that code, starts at 0.
    EXPECT_EQ(limitBubStartCount(1, 72), 0);
    EXPECT_EQ(limitBubStartCount(20, 72), 3);
    EXPECT_EQ(limitBubStartCount(20, 73), 0);
}

TEST(FoundationNumbering, UtilityTables) {
    EXPECT_EQ(Util::scoresPicAll("sz5_", 7), (std::vector<std::string>{"sz5_7.png"}));
    EXPECT_EQ(Util::scoresPicAll("sz5_", 192),
              (std::vector<std::string>{"sz5_1.png", "sz5_9.png", "sz5_2.png"}));
    EXPECT_EQ(Util::scoresPicAll("sz7_", -3), (std::vector<std::string>{"sz7_0.png"}));
    const int head[][2] = {{1, 5}, {3, 3}, {5, 1}, {0, 1}, {6, 1}};
    for (auto [j, want] : head) EXPECT_EQ(changeHeadSite(j), want) << j;
}

// Every tag of the game comes from one registry; no two of its values, nor a
// base with its largest index, may meet, so no two screens can share a tag on
// one layer (the sea-altar notice and the story card once did).
TEST(FoundationNumbering, NodeTagsNeverCollide) {
    const auto& t = tagNums;
    // Bases and how far their index reaches.
    const std::map<int, int> spans = {
        {t.shootLayer.shoot, 9 * 1000}, {t.mapLayer.road, 24},        {t.mapLayer.star, 24},
        {t.mapLayer.torch, 24},         {t.heSecSpr.levStar, 192},    {t.petLayer.petChoose, 6},
        {t.petLayer.petkuang, 6},       {t.petLayer.petkuangOk, 6},   {t.resultScreen.star, 3},
    };
    static_assert(std::is_trivially_copyable_v<TagNums> && sizeof(TagNums) % sizeof(int) == 0);
    std::vector<int> values(sizeof(TagNums) / sizeof(int));
    std::memcpy(values.data(), &t, sizeof(TagNums));
    std::vector<std::pair<int, int>> ranges;  // [first, last] of each tag or base
    for (int v : values) {
        auto span = spans.find(v);
        ranges.push_back({v, span == spans.end() ? v : v + span->second});
    }
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_GT(ranges[i].first, 0);
        for (size_t j = i + 1; j < ranges.size(); ++j)
            EXPECT_TRUE(ranges[i].second < ranges[j].first || ranges[j].second < ranges[i].first)
                << ranges[i].first << " meets " << ranges[j].first;
    }
    EXPECT_NE(t.mapUILayer.seaNotice, t.mapUILayer.story);
}
