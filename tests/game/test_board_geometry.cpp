// Cell centres, rows and columns, neighbour order and snapping a stopped shot.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "test_board_util.h"

using namespace game;
using boardtest::boardOf;
using boardtest::repeatRow;
using boardtest::BoardExactGrid;

namespace {

const std::vector<int> kFull = {1, 1, 1, 1, 1, 1, 1, 1, 1};

std::vector<int> seqs(const std::vector<BubblePtr>& list) {
    std::vector<int> out;
    for (auto& b : list) out.push_back(b ? b->seq : 0);
    return out;
}

}  // namespace

TEST(BoardGeometry, CellCentresFollowTheDefaultSizes) {
    boardOf(12, {});
    EXPECT_NEAR(gStartY, 1121.75, 1e-9);
    struct Case { int row, col; double x, y; };
    const Case cases[] = {
        {1, 1, 36.6, 1121.75 - 42.9}, {1, 9, 419.0, 1121.75 - 42.9},
        {2, 1, 60.5, 1121.75 - 85.8}, {2, 9, 442.9, 1121.75 - 85.8},
        {12, 5, 251.7, 606.95},  // the last row of a 12-row level starts 606.95 high
    };
    for (const auto& c : cases) {
        Point p = new_XY(c.row, c.col);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.row << "," << c.col;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.row << "," << c.col;
    }
    boardOf(5, {});
    EXPECT_NEAR(new_XY(1, 1).y, 778.55, 1e-9);  // five rows or fewer: row 1 at the top
}

TEST(BoardGeometry, RowAndColumnOfAnIndexGrowTheTable) {
    boardOf(5, std::vector<int>(40, 1));
    ASSERT_EQ(sours.size(), 40);  // a short list fills only the cells it has
    struct Case { int idx, col, row; };
    for (auto c : {Case{1, 1, 1}, Case{9, 9, 1}, Case{10, 1, 2}, Case{18, 9, 2}, Case{42, 6, 5}}) {
        Hex h = new_hex(c.idx);
        EXPECT_EQ(h.col, c.col) << c.idx;
        EXPECT_EQ(h.row, c.row) << c.idx;
    }
    EXPECT_EQ(sours.size(), 42);  // grew by two empty cells
    EXPECT_EQ(sours.at(41), nullptr);
    EXPECT_FALSE(getBalls(5, 9).has_value());  // beyond the end by row and column: nothing
    EXPECT_EQ(getNoBalls(5, 9), -1);
    EXPECT_EQ(sours.size(), 42);  // and reading by row and column never grows it
}

TEST(BoardGeometry, NeighboursComeInTheFixedOrderWithOutsideCellsLeftOut) {
    boardOf(4, repeatRow(4, kFull));
    struct Case { int idx; std::vector<int> around; };
    const Case cases[] = {
        {14, {6, 5, 13, 15, 24, 23}},   // even row: up-right first
        {23, {13, 14, 22, 24, 31, 32}},  // odd row: up-left first
        {1, {2, 10}},                    // top-left corner
        {18, {9, 17, 27}},               // even row, last column
        {27, {17, 18, 26, 35, 36}},      // odd row, last column
        {32, {24, 23, 31, 33}},          // last row: nothing below
    };
    for (const auto& c : cases) EXPECT_EQ(seqs(getAroundSixByPots(c.idx)), c.around) << c.idx;

    sours.clearCell(5);
    EXPECT_EQ(seqs(getAroundExistByPots(14)), (std::vector<int>{6, 13, 15, 24, 23}));
    EXPECT_EQ(getAroundNoExistByPots(14), (std::vector<int>{5}));
    EXPECT_EQ(getAroundNoSixByPots(14), (std::vector<int>{-1, 5, -1, -1, -1, -1}));
    EXPECT_FALSE(getAroundSixByLC(0, 3).has_value());
    EXPECT_FALSE(getAroundSixByLC(2, 10).has_value());
}

TEST_F(BoardExactGrid, SnapNextToTheTouchedBubbleTakesTheNearestFreeCell) {
    // Rows 1-3 full but for (1,6) and (3,6): neighbours 1 and 5 of cell (2,5),
    // the same column above and below.
    boardOf(3, repeatRow(3, kFull));
    sours.clearCell(6);
    sours.clearCell(24);
    ASSERT_EQ(gStartY, 820);
    struct Case { double y; int pot; };
    // Depth 80 is row 2's own: both free cells are 40 away, the earlier
    // neighbour in order wins. A little lower, the cell below is nearer.
    for (auto c : {Case{740, 6}, Case{739, 24}, Case{741, 6}}) {
        Snap s = new_dis(14, 276, c.y);
        EXPECT_EQ(pot, c.pot) << c.y;
        Point centre = new_XY(s.row, s.col);
        EXPECT_EQ(s.x, centre.x);
        EXPECT_EQ(s.y, centre.y);
        EXPECT_EQ(cellIndex(s.row, s.col), c.pot);
    }
}

TEST_F(BoardExactGrid, SnapCanGoBelowTheLastRowAndFailsWhenNothingIsFree) {
    boardOf(2, repeatRow(2, kFull));
    Snap below = new_dis(14, 276, 820 - 120);  // under cell (2,5), row 3 does not exist yet
    EXPECT_EQ(below.row, 3);
    EXPECT_EQ(below.col, 6);
    EXPECT_EQ(pot, 24);
    EXPECT_EQ(sours.size(), 24);  // the table grew to the candidates

    boardOf(3, repeatRow(3, kFull));
    Snap none = new_dis(14, 276, 740);  // all six neighbours occupied
    EXPECT_EQ(pot, -1);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.row, 0);
    EXPECT_EQ(none.col, 0);
}

TEST_F(BoardExactGrid, CeilingSnapTakesTheNearestColumnAndTheLowerOneOnATie) {
    std::vector<int> row1 = {1, 1, 0, 0, 1, 1, 1, 1, 1};
    boardOf(3, repeatRow(3, row1));
    // Columns 3 and 4 centre at x 132 and 180.
    struct Case { double x; int col; };
    for (auto c : {Case{156, 3}, Case{157, 4}, Case{10, 3}, Case{470, 4}}) {
        Snap s = firstLine_impl(c.x, startY - bub_height / 2);
        EXPECT_EQ(pot, c.col) << c.x;
        EXPECT_EQ(s.row, 1);
        EXPECT_EQ(s.x, new_XY(1, c.col).x);
    }
    boardOf(3, repeatRow(3, kFull));
    firstLine_impl(200, startY - bub_height / 2);
    EXPECT_EQ(pot, -1);
}

TEST(BoardGeometry, OnlyTheFirstDownBubbleAroundALandingIsTriggered) {
    // Cell 14 (2,5) has 6 and 13 among its neighbours, in that order.
    std::vector<int> balls = repeatRow(3, kFull);
    balls[6 - 1] = 41;
    balls[13 - 1] = 41;
    boardOf(3, balls);
    BubblePtr down = isAroundDown(14);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->seq, 6);
    EXPECT_EQ(sours.at(6), nullptr);
    EXPECT_NE(sours.at(13), nullptr);
    boardOf(3, repeatRow(3, kFull));
    EXPECT_EQ(isAroundDown(14), nullptr);
}

TEST(BoardGeometry, NeighbourKindTestsLeaveTheFirstMatchInQqBall) {
    std::vector<int> balls = repeatRow(3, kFull);
    balls[15 - 1] = 32;  // question bubble right of cell 14
    balls[24 - 1] = 32;
    balls[13 - 1] = 20;  // dye bubble left of it
    boardOf(3, balls);
    EXPECT_TRUE(existQues(14));
    ASSERT_NE(qqBall, nullptr);
    EXPECT_EQ(qqBall->seq, 15);
    EXPECT_TRUE(existDye(14));
    EXPECT_FALSE(existSplit(14));
    EXPECT_FALSE(GameImpl::existCotton(14));
    EXPECT_EQ(qqBall, nullptr);
}
