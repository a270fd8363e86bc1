// What is in view, colour predicates, prop slots and small play tests.
#include <gtest/gtest.h>

#include "board/BoardScan.h"
#include "engine/Platform.h"
#include "foundation/InfoGame.h"
#include "test_board_util.h"

using namespace game;
using boardtest::BoardExactGrid;

// Checks the read-only questions asked of the board and of the saved state: which family a code
// belongs to, what is in view, and which prop, button or banner applies. The view tests build a
// board with boardOf and lower startY afterwards, because boardOf puts the board back at its start
// position. Codes are tested on both sides of a family's border, such as 8 and 9 or 77 and 78.
// Most tests here have no fixture, so those that set globals such as largeLevel or propSelected
// reset them by hand at the end.
TEST(BoardScan, ColourPredicates) {
    struct Case { int code; bool base, split, dye, v, ice, steel, bomb, wave, score, key, limit; };
    const Case cases[] = {
        //  code base  split  dye    v      ice    steel  bomb   wave   score  key    limit
        {1,    true,  false, false, false, false, false, false, false, false, false, false},
        {8,    true,  false, false, false, false, false, false, false, false, false, false},
        {9,    false, true,  false, false, false, false, false, false, false, false, false},
        {16,   false, true,  false, false, false, false, false, false, false, false, false},
        {17,   false, false, true,  false, false, false, false, false, false, false, false},
        {24,   false, false, true,  false, false, false, false, false, false, false, false},
        {25,   false, false, false, false, false, false, false, false, false, false, false},
        {26,   false, false, false, true,  false, false, false, false, false, false, false},
        {56,   false, false, false, true,  false, false, false, false, false, false, false},
        {29,   false, false, false, false, true,  false, false, false, false, false, false},
        {59,   false, false, false, false, true,  false, false, false, false, false, false},
        {60,   false, false, false, false, false, true,  false, false, false, false, false},
        {31,   false, false, false, false, false, false, true,  false, false, false, false},
        {47,   false, false, false, false, false, false, true,  false, false, false, false},
        {67,   false, false, false, false, false, false, false, true,  false, false, false},
        {42,   false, false, false, false, false, false, false, false, true,  false, false},
        {40,   false, false, false, false, false, false, false, false, false, true,  false},
        {2401, false, false, false, false, false, false, false, false, false, true,  false},
        {69,   false, false, false, false, false, false, false, false, false, false, false},
        {70,   false, false, false, false, false, false, false, false, false, false, true},
        {77,   false, false, false, false, false, false, false, false, false, false, true},
        {78,   false, false, false, false, false, false, false, false, false, false, false},
        {0,    false, false, false, false, false, false, false, false, false, false, false},
    };
    // Each code runs through all eleven predicates, so a code that slips into a second family
    // fails as well as one that leaves its own.
    for (const auto& c : cases) {
        EXPECT_EQ(isBase(c.code), c.base) << c.code;
        EXPECT_EQ(isSplit(c.code), c.split) << c.code;
        EXPECT_EQ(isDye(c.code), c.dye) << c.code;
        EXPECT_EQ(isBubV(c.code), c.v) << c.code;
        EXPECT_EQ(isIce(c.code), c.ice) << c.code;
        EXPECT_EQ(isSteel(c.code), c.steel) << c.code;
        EXPECT_EQ(GameImpl::isBomb(c.code), c.bomb) << c.code;
        EXPECT_EQ(isWave(c.code), c.wave) << c.code;
        EXPECT_EQ(isScore(c.code), c.score) << c.code;
        EXPECT_EQ(isBubKey(c.code), c.key) << c.code;
        EXPECT_EQ(GameImpl::isLimitBub(c.code), c.limit) << c.code;
    }
    // Code 47 counts as a bomb for isBomb but not for isBombBefore, so the two are not
    // interchangeable.
    EXPECT_FALSE(GameImpl::isBombBefore(47));
    // The limit codes run parallel to the base colours from 70 on: colour 3 pairs with 70 + 3 - 1
    // = 72.
    EXPECT_TRUE(GameImpl::isEqualLimitBub(3, 72));
    EXPECT_FALSE(GameImpl::isEqualLimitBub(3, 73));
}

TEST_F(BoardExactGrid, ViewLimitsOfTheScans) {
    // Row r holds colour r (row 5 also a stone and a split): heights 840 - 40 r.
    std::vector<int> balls;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 9; ++c) balls.push_back(r);
    // The vector counts from 0 and cells from 1, so these two lines change cells 45 and 44, the
    // last two of row 5.
    balls[5 * 9 - 1] = 28;
    balls[5 * 9 - 2] = 11;
    boardtest::boardOf(5, balls);
    startY = 840;  // reference line above the screen top: row 1 sits exactly at 800

    // This limit is strict: row 1 at exactly 800 is left out, which leaves 4 * 9 = 36 bubbles.
    EXPECT_EQ(getEyeBubs().size(), 36u);  // below 800: rows 2-5
    // The scan runs from the last cell backward and lists a code once, at its first meeting. Row 3
    // lies at 840 - 120 = 720 and still counts; row 2 at 760 does not.
    EXPECT_EQ(searchEye_allBubs(), (std::vector<int>{28, 11, 5, 4, 3}));  // up to 720, inclusive
    EXPECT_EQ(searchEye_introBubs(), (std::vector<int>{28, 11, 5}));        // up to 640, inclusive
    // Same reach as searchEye_allBubs, with the stone 28 and the split 11 filtered out.
    EXPECT_EQ(searchEye_baseBubs(), (std::vector<int>{5, 4, 3}));

    startY = 780;  // once below 800 the line itself is the limit
    // Row 1 now lies at 780 - 40 = 740. That is above the former limit of 720, yet it is included
    // because the limit has changed to startY.
    EXPECT_EQ(searchEye_allBubs(), (std::vector<int>{28, 11, 5, 4, 3, 2, 1}));
    EXPECT_EQ(getEyeBubs().size(), 45u);
    EXPECT_EQ(searchLastNotZero_Pot(), 45);
}

TEST(BoardScan, EmptyBoardAndNoBaseColourInView) {
    boardtest::boardOf(3, {});
    EXPECT_TRUE(getEyeBubs().empty());
    EXPECT_TRUE(searchEye_allBubs().empty());
    EXPECT_EQ(searchLastNotZero_Pot(), 0);
    // 33 is the answer when no base colour can be picked, for an empty board as well as for one
    // that shows only other kinds.
    EXPECT_EQ(GameImpl::genRanBub(), 33);
    // One row, brought down into view.
    boardtest::boardOf(1, {27, 28, 27, 28, 0, 0, 0, 0, 0});
    startY = gStartY - 100;
    EXPECT_EQ(GameImpl::genRanBub(), 33);  // wood and stone are no base colours
    // With a single base colour in view the random pick has one possible result, so no seed is
    // needed.
    boardtest::boardOf(1, {27, 4, 28, 0, 0, 0, 0, 0, 0});
    startY = gStartY - 100;
    EXPECT_EQ(GameImpl::genRanBub(), 4);
}

TEST(BoardScan, KindSearchesTakeTheHighestCell) {
    boardtest::boardOf(2, {79, 81, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 79, 81, 0, 0, 0, 0, 40});
    // Row 2 begins at cell 10, so its third cell is 12. The same code in cell 1 must lose to it,
    // which shows that the search starts from the end.
    EXPECT_EQ(GameImpl::search_fireBubs()->seq, 12);
    EXPECT_EQ(GameImpl::search_uglyBubs()->seq, 13);
    EXPECT_TRUE(GameImpl::isHaveFire());
    EXPECT_EQ(GameImpl::searchKeyBub()->seq, 18);
    boardtest::boardOf(1, {1, 2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(GameImpl::isHaveFire());
    EXPECT_EQ(GameImpl::search_uglyBubs(), nullptr);
}

TEST(BoardScan, PraisePictureByGroupSize) {
    struct Case { int n, pic; };
    // Sizes 3 and 5 share picture 1, size 6 already gets picture 2, and from 14 on the number
    // stays at 6, as 20 shows.
    for (auto c : {Case{3, 1}, Case{5, 1}, Case{6, 2}, Case{9, 3}, Case{10, 4}, Case{13, 5}, Case{14, 6},
                   Case{20, 6}})
        EXPECT_EQ(goodTips(c.n), c.pic) << c.n;
}

TEST(BoardScan, PropSlotTestsTakeTheFirstMatchingSlot) {
    propSelected = {42, 67, 42};
    propUsedNums = {1, 3, 1};
    // A successful score test uses up its slot: slot 0 drops from 1 to 0 while slot 2, with the
    // same code, keeps its 1. Asking again would therefore spend the next one.
    EXPECT_TRUE(is42Score());
    EXPECT_EQ(propUsedNums, (std::array<int, 3>{0, 3, 1}));  // only the first score prop
    EXPECT_FALSE(is43Time());
    wavePropNum = 0;
    // Unlike the score test, this one copies the slot's count of 3 into wavePropNum and leaves the
    // slot alone.
    EXPECT_TRUE(is37Wave());
    EXPECT_EQ(wavePropNum, 3);
    EXPECT_EQ(propUsedNums[1], 3);  // the slot keeps its count
    propSelected = {0, 0, 0};
    EXPECT_FALSE(is37Wave());
    propUsedNums = {0, 0, 0};
    wavePropNum = 0;
}

TEST(BoardScan, FinalLevelTest) {
    largeLevel = 24;
    cur_LevNum = areaLevels(24).shown;
    EXPECT_TRUE(isPassLev());
    cur_LevNum -= 1;
    EXPECT_FALSE(isPassLev());
    largeLevel = 23;
    // The place number is taken from area 24 on purpose, so that the area is the one thing that
    // differs from the passing case.
    cur_LevNum = areaLevels(24).shown;
    EXPECT_FALSE(isPassLev());
    largeLevel = cur_LevNum = 0;
}

TEST(BoardScan, SeaAltarButtonAndTutorialTests) {
    boardtest::cleanSlate();
    struct Case { int nineOpen2; int score32; bool shows; };
    for (auto c : {Case{1, 500, true}, Case{0, 500, false}, Case{1, 0, false}}) {
        // The button needs both x_nineopen set in area 2 and a score above 0 at the second place
        // of area 3; the last two cases drop one condition each.
        infoSours = {{"maxLev_2", {{"x_nineopen", c.nineOpen2}}},
                     {"maxLev_3", {{"curScore", {0, c.score32, 0}}}}};
        EXPECT_EQ(GameImpl::isShowSeaAltar(), c.shows) << c.nineOpen2 << " " << c.score32;
    }
    infoSours = {{"x_fresh_click1", 1}, {"x_fresh_click2", 1}, {"x_fresh_rebound", 0}};
    retryLev = 1;
    EXPECT_TRUE(isFreshClick());
    infoSours["x_fresh_rebound"] = 1;
    EXPECT_FALSE(isFreshClick());
    // x_fresh_rebound still holds 1 from the step before, so this case differs in the first click
    // mark and in the running number.
    infoSours["x_fresh_click1"] = 0;
    retryLev = 2;
    EXPECT_FALSE(isFreshClick());
    infoSours = nlohmann::json::object();
}

TEST(BoardScan, FloatingScoreStaysOnScreen) {
    boardtest::boardOf(12, {});
    startY = gStartY - 30;  // descended by 30
    struct Case { double x, y, sx, sy; };
    // The board's descent of 30 comes off y first. A point too near a side then moves 150 inward,
    // 60 to 210 and 560 to 410, and one too high moves 150 down: 810 - 30 = 780 becomes 630. At x
    // 100 and height 750 nothing is shifted.
    for (auto c : {Case{60, 500, 210, 470}, Case{300, 810, 300, 630}, Case{560, 400, 410, 370},
                   Case{100, 780, 100, 750}})
        {
        Point p = scoreAwayPosition(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.x, c.sx) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.y, c.sy) << c.x << "," << c.y;
    }
}

TEST(BoardScan, BossBannerFiresOnceWhenTheBossComesIntoView) {
    std::vector<int> balls(12 * 9, 1);
    // Cells count from 1, so index 4 is cell 5 of row 1.
    balls[5 - 1] = 101;  // the boss in row 1
    boardtest::boardOf(12, balls);
    bossIntroFlag = true;
    EXPECT_FALSE(scanBossEye(true));  // row 1 still above the screen
    EXPECT_FALSE(scanKeyEye());
    startY = gStartY - 11 * bub_height;  // row 1 now where row 12 started
    // A call for an ordinary level must leave bossIntroFlag set, or the successful call below
    // could no longer fire.
    EXPECT_FALSE(scanBossEye(false));  // not a boss level
    EXPECT_TRUE(scanKeyEye());
    EXPECT_TRUE(scanBossEye(true));
    EXPECT_FALSE(bossIntroFlag);
    EXPECT_FALSE(scanBossEye(true));  // once per level
    // The successful scan cleared this global, so it is set again for whatever runs next.
    bossIntroFlag = true;
}
