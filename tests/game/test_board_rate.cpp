// The launcher colour generator with a seeded random source.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/BoardScan.h"
#include "board/RateImpl.h"
#include "engine/Platform.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoStre.h"
#include "test_board_util.h"

using namespace game;

namespace {

// Deals launcher balls on a one-row board and compares them with the served list, the band
// specials or the measured shares. viewBoard prepares the board, its height, the running number
// and the served list; startReadyBubOneTime then fills bub1 and bub2, and change2Bub moves bub2 up
// and draws a new one. Tests of the weights call initRate first and draw directly. viewBoard goes
// through cleanSlate, which sets retryLev to 20 and limit_sea to false, so these need their values
// after the board is built. The fixed seed makes the draws repeatable.
class BoardRate : public ::testing::Test {
protected:
    void SetUp() override {
        boardtest::cleanSlate();
        engine::Random::instance().seed(1234);
    }
    void TearDown() override {
        limit_sea = false;
        infoSours = nlohmann::json::object();
        infoStrength = nlohmann::json();
    }
    // One row of bubbles brought well into view; the scan meets them from the last cell.
    void viewBoard(std::vector<int> row, int runningNumber, std::vector<int> served = {}) {
        row.resize(9, 0);
        boardtest::boardOf(1, row);
        startY = gStartY - 200;
        retryLev = runningNumber;
        allLevelData = LevelFile{};
        allLevelData.serve = std::move(served);
    }
    // Shares of many weighted draws, in percent.
    std::map<int, double> shares(int draws) {
        std::map<int, int> n;
        // Looking up a code that was never drawn in the returned map inserts it with share 0, so
        // callers that check for absence use count or size before indexing.
        for (int i = 0; i < draws; ++i) ++n[shootRandom()];
        std::map<int, double> out;
        for (auto [code, count] : n) out[code] = 100.0 * count / draws;
        return out;
    }
};

}  // namespace

TEST_F(BoardRate, ServedListThenBandSpecialThenWeightedDraws) {
    std::set<int> specials;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::instance().seed(seed);
        // The 0 in the served list is skipped: 5 and 7 fill the two slots, and the next ball is
        // already the band special.
        viewBoard({1, 2}, 20, {5, 0, 7});
        bub1 = 99;
        bub2 = 98;  // codes left from an earlier level
        startReadyBubOneTime();
        EXPECT_EQ(bub1, 5);
        EXPECT_EQ(bub2, 7);
        change2Bub();
        EXPECT_EQ(bub1, 7);
        EXPECT_TRUE(bub2 == 25 || bub2 == 31) << bub2;
        EXPECT_TRUE(speShootFlag);
        specials.insert(bub2);
        change2Bub();
        EXPECT_TRUE(bub2 == 1 || bub2 == 2 || bub2 == 25 || bub2 == 31) << bub2;
    }
    EXPECT_EQ(specials, (std::set<int>{25, 31}));  // each special of band 2 comes up
}

TEST_F(BoardRate, EmptyServedListStartsWithTheBandSpecial) {
    viewBoard({3, 4}, 20);
    startReadyBubOneTime();
    EXPECT_TRUE(zeroShootFlag);
    EXPECT_TRUE(bub1 == 25 || bub1 == 31) << bub1;
    EXPECT_TRUE(bub2 == 3 || bub2 == 4 || bub2 == 25 || bub2 == 31) << bub2;
}

TEST_F(BoardRate, BandThreeWithThreeColoursFollowsItsRow) {
    viewBoard({1, 2, 3}, 35);
    initRate();
    // Colours come in the order the scan meets them, from the last cell back, followed by the
    // specials of the row. Code 25 stands there twice, so its two weights add up below.
    EXPECT_EQ(shootComBall, (std::vector<int>{3, 2, 1, 25, 31, 25}));
    auto s = shares(200000);
    // The three colours split 90.8 evenly, about 30.27 each; with 7.2 for code 25 and 2 for code
    // 31 this makes 100.
    for (int c : {1, 2, 3}) EXPECT_NEAR(s[c], 90.8 / 3, 0.5) << c;
    EXPECT_NEAR(s[25], 6 + 1.2, 0.3);
    EXPECT_NEAR(s[31], 2, 0.2);
    // The five codes looked up above are in the map by now, so this fails when a sixth code was
    // drawn.
    EXPECT_EQ(s.size(), 5u);
}

TEST_F(BoardRate, NoBaseColourInViewDealsOnlyMulticolour) {
    viewBoard({28, 27, 40}, 50);
    initRate();
    EXPECT_EQ(shootComBall, (std::vector<int>{25}));
    auto s = shares(5000);
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s[25], 100);
}

TEST_F(BoardRate, SixColoursInViewFallBackToTheFirstRow) {
    viewBoard({1, 2, 3, 4, 5, 6}, 10);
    initRate();
    ASSERT_EQ(shootComBall.size(), 7u);
    auto s = shares(100000);
    EXPECT_EQ(s.count(25), 0u);  // no special code comes out
    // 85 and 15 already make 100, so colours 1 to 4 get no share although they are in view.
    EXPECT_NEAR(s[6], 85, 0.5);  // the first colour the scan meets
    EXPECT_NEAR(s[5], 15, 0.5);
}

TEST_F(BoardRate, SeaAltarAndFirstLevelsPickBaseColoursInView) {
    for (bool sea : {true, false}) {
        viewBoard({2, 27, 7}, sea ? 60 : 2, {30, 0});
        // Has to follow viewBoard, whose cleanSlate switches the flag off.
        limit_sea = sea;
        startReadyBubOneTime();
        EXPECT_EQ(bub1, 30);
        for (int i = 0; i < 200; ++i) {
            change2Bub();
            EXPECT_TRUE(bub2 == 2 || bub2 == 7) << bub2;
        }
    }
    viewBoard({28}, 60);
    limit_sea = true;
    initRate();
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(getShBub());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // none in view: 1 to 8
}

TEST_F(BoardRate, WinningSetsTheUnlockMarksUpToItsRunningNumber) {
    // The four marks must exist beforehand, since winning updates present fields only. At running
    // number 50 codes 29 and 31 are reached while 26 and 36 are not; at 3 code 31 is not reached
    // either.
    for (int code : {26, 36, 29, 31}) infoSours["x_unlock_bub" + std::to_string(code)] = 0;
    retryLev = 50;
    suc_lockSpe();
    EXPECT_EQ(infoSours["x_unlock_bub29"], 1);
    EXPECT_EQ(infoSours["x_unlock_bub31"], 1);
    EXPECT_EQ(infoSours["x_unlock_bub36"], 0);
    EXPECT_EQ(infoSours["x_unlock_bub26"], 0);
    EXPECT_FALSE(infoSours.contains("x_unlock_bub30"));  // a missing field is not created
    retryLev = 3;
    infoSours["x_unlock_bub31"] = 0;
    suc_lockSpe();
    EXPECT_EQ(infoSours["x_unlock_bub31"], 0);
}

TEST_F(BoardRate, BoughtBombUpgradeConvertsTheBallWhenItMovesUp) {
    infoStrength = {{"1", {{"x_active", 1}, {"x_effect", 1}}}};
    viewBoard({1, 2}, 20, {5, 2, 31, 4});
    startReadyBubOneTime();
    EXPECT_EQ(bub1, 5);
    EXPECT_EQ(bub2, 2);
    change2Bub();
    // Conversion adds 30, turning 31 into 61, and takes place when the ball leaves the waiting
    // slot, not when it is drawn.
    EXPECT_EQ(bub2, 31);  // waiting: still the plain code
    change2Bub();
    EXPECT_EQ(bub1, 61);  // current: strengthened, and fired as such
    EXPECT_EQ(bub2, 4);

    viewBoard({1, 2}, 20, {31, 31});
    startReadyBubOneTime();
    EXPECT_EQ(bub1, 61);  // the level start converts both slots
    EXPECT_EQ(bub2, 61);

    viewBoard({1, 2}, 2, {7, 31, 31});  // running number 2: no conversion inside draws
    // The start still converts the waiting 31 to 61. The second 31 arrives through change2Bub and
    // stays plain even after moving up.
    startReadyBubOneTime();
    change2Bub();
    EXPECT_EQ(bub1, 61);
    EXPECT_EQ(bub2, 31);
    change2Bub();
    EXPECT_EQ(bub1, 31);
}
