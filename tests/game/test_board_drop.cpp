// The fall check from the anchor row.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardScan.h"
#include "board/DropImpl.h"
#include "test_board_util.h"

using namespace game;
using boardtest::boardOf;

namespace {

std::vector<int> seqs(const std::vector<BubblePtr>& list) {
    std::vector<int> out;
    for (auto& b : list) out.push_back(b->seq);
    return out;
}

// A board of `lines` empty rows with the given cells set.
void boardWith(int lines, std::initializer_list<std::pair<int, int>> cells) {
    std::vector<int> balls(static_cast<size_t>(lines) * 9, 0);
    for (auto [idx, code] : cells) balls[idx - 1] = code;
    boardOf(lines, balls);
}

int idx(int row, int col) { return (row - 1) * 9 + col; }

}  // namespace

TEST(BoardDrop, AnchorRowIsFifteenAboveTheLowestBubble) {
    struct Case { int lowestRow, anchor; };
    for (auto c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{20, 5}}) {
        boardWith(c.lowestRow, {{idx(c.lowestRow, 3), 1}});
        EXPECT_EQ(DropImpl::anchorRow(), c.anchor) << c.lowestRow;
    }
    boardWith(3, {});
    EXPECT_EQ(DropImpl::anchorRow(), 1);  // an empty board
}

TEST(BoardDrop, BubblesAboveTheAnchorRowFallUnlessLinkedToIt) {
    // Column 1 rows 1-4 hang from the top only; column 9 rows 5-20 from the anchor row 5.
    std::vector<std::pair<int, int>> cells;
    for (int r = 1; r <= 4; ++r) cells.push_back({idx(r, 1), 2});
    for (int r = 5; r <= 20; ++r) cells.push_back({idx(r, 9), 3});
    std::vector<int> balls(20 * 9, 0);
    for (auto [i, c] : cells) balls[i - 1] = c;
    boardOf(20, balls);
    auto fell = DropImpl::recursionStart();
    EXPECT_EQ(seqs(fell), (std::vector<int>{idx(1, 1), idx(2, 1), idx(3, 1), idx(4, 1)}));
    EXPECT_EQ(GameImpl::noEmptySoursNum(), 16);
    for (int i = 1; i <= sours.size(); ++i)
        if (auto b = sours.at(i)) {
            EXPECT_EQ(b->isSearch, 0) << i;  // marks are cleared
        }
}

TEST(BoardDrop, LinkedBoardStaysAndKeysNeverFall) {
    // A chain down column 1 from row 1 and a cut-off bubble, key and boss.
    boardWith(6, {{idx(1, 1), 1}, {idx(2, 1), 1}, {idx(3, 1), 1},
                  {idx(5, 6), 4}, {idx(5, 8), 40}, {idx(6, 4), 101}});
    auto fell = DropImpl::recursionStart();
    EXPECT_EQ(seqs(fell), (std::vector<int>{idx(5, 6)}));
    EXPECT_NE(sours.at(idx(5, 8)), nullptr);
    EXPECT_NE(sours.at(idx(6, 4)), nullptr);
    EXPECT_TRUE(DropImpl::recursionStart().empty());  // nothing more is cut off
    EXPECT_EQ(curScores, 100);
}

TEST(BoardDrop, EmptyAnchorRowDropsEverythingButKeys) {
    boardWith(3, {{idx(2, 2), 1}, {idx(2, 3), 2}, {idx(3, 3), 40}});
    auto fell = DropImpl::recursionStart();
    EXPECT_EQ(fell.size(), 2u);
    EXPECT_EQ(GameImpl::noEmptySoursNum(), 1);
}

TEST(BoardDrop, FallOfFourPaysByPlaceAndCollectsGoldAndEnergy) {
    boardWith(3, {{idx(3, 1), 1}, {idx(3, 2), 34}, {idx(3, 3), 36}, {idx(3, 4), 2}});
    speNums.scoreSingle = 150;  // the score prop
    auto fell = DropImpl::recursionStart();
    ASSERT_EQ(fell.size(), 4u);
    EXPECT_EQ(curScores, 150 + 300 + 450 + 600);
    EXPECT_EQ(infoAll.gold, 10);
    EXPECT_TRUE(isGold);
    EXPECT_TRUE(isEnergy);
    EXPECT_EQ(infoAll.energy, 1);  // exactly one energy
}

TEST(BoardDrop, FallenDoorClosesThePairAndNothingFallsTwice) {
    // Door A (row 3) is cut off; door B hangs from row 1 and holds (3,6).
    boardWith(3, {{idx(1, 5), 1}, {idx(2, 5), 38}, {idx(3, 6), 2},
                  {idx(3, 1), 38}, {idx(3, 2), 4}});
    auto fell = DropImpl::recursionStart();
    std::vector<int> got = seqs(fell);
    EXPECT_EQ(got, (std::vector<int>{idx(3, 2), idx(3, 6)}));
    EXPECT_EQ(sours.at(idx(2, 5)), nullptr);  // both door cells empty
    EXPECT_EQ(sours.at(idx(3, 1)), nullptr);
    EXPECT_NE(sours.at(idx(1, 5)), nullptr);
    EXPECT_EQ(curScores, 100 + 100);  // two sequences of one
}

TEST(BoardDrop, TallBoardIsCheckedWithoutDeepRecursion) {
    boardOf(1000, boardtest::repeatRow(1000, {1, 2, 3, 4, 5, 6, 7, 8, 1}));
    // Cut the top 983 rows off from the anchor row (985) by emptying row 984.
    for (int c = 1; c <= 9; ++c) sours.clearCell(idx(984, c));
    std::vector<BubblePtr> fell;
    boardtest::runOnSmallStack([&] { fell = DropImpl::recursionStart(); });
    EXPECT_EQ(fell.size(), 983u * 9);
    EXPECT_EQ(GameImpl::noEmptySoursNum(), 16 * 9);
}
