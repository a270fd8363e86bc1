// The colour group of a placed shot and its removal.
#include <gtest/gtest.h>

#include "board/BoardScan.h"
#include "board/DropImpl.h"
#include "board/LinkImpl.h"
#include "engine/Platform.h"
#include "test_board_util.h"

using namespace game;
using boardtest::boardOf;
using boardtest::repeatRow;

namespace {

// Replaces the engine clock with one that moves only when a test advances it, which makes combo
// timing repeatable. The destructor removes it even when a failed ASSERT leaves the test early, so
// later tests do not inherit it.
struct ClockGuard {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(100000);
    ClockGuard() { engine::setClock(clock); }
    ~ClockGuard() { engine::setClock(nullptr); }
};

// Reads every entry without a null check, so the list must hold only real bubbles.
std::vector<int> seqs(const std::vector<BubblePtr>& list) {
    std::vector<int> out;
    for (auto& b : list) out.push_back(b->seq);
    return out;
}

// Floods from a cell with the shot colour and answers the group.
std::vector<BubblePtr> groupFrom(int idx, int shot) {
    // The flood reads the shot colour from this global, so it must be set first. The flood leaves
    // isFind marks on the bubbles, and getStabBub then gathers the marked ones; the marks stay
    // until they are cleared or the bubbles are removed.
    compareColor = shot;
    Hex h = hexOf(idx);
    LinkImpl::recursionLink2(h.row, h.col);
    return LinkImpl::getStabBub();
}

}  // namespace

// The rule is not symmetric: a shot of 3 joins a multicolour 25, but a shot of 25 does not join a
// 1. In these cases a split code is its colour plus 8 and a limit code its colour plus 69, so 11
// and 72 both go with 3, while 73 goes with 4.
TEST(BoardLink, ColourMatchRule) {
    struct Case { int shot, cell; bool joins; };
    const Case cases[] = {
        {3, 3, true},   {3, 25, true},  {3, 11, true},  {3, 72, true},  // own, multicolour, split, limit
        {3, 4, false},  {3, 19, false}, {3, 73, false}, {3, 28, false},  // other colour, dye, other limit, stone
        {11, 3, true},  {11, 11, true}, {11, 19, false}, {11, 80, false},
        {25, 25, true}, {25, 1, false}, {8, 16, true},  {8, 77, true},
    };
    for (const auto& c : cases) {
        compareColor = c.shot;
        EXPECT_EQ(LinkImpl::canRemove(c.cell), c.joins) << c.shot << " vs " << c.cell;
    }
}

TEST(BoardLink, GroupTakesSplitLimitAndMulticolourButNeverStone) {
    // Row 1: 3 72 25 11 28 3 ... ; row 2 under the first cells: 3 4 ...
    boardOf(2, {3, 72, 25, 11, 3, 4, 4, 4, 4,
                3, 4, 4, 4, 4, 4, 4, 4, 4});
    auto group = groupFrom(1, 3);
    // The group comes back in cell order. Cells 4 and 5 are reached only through the special
    // bubbles before them, which shows that those pass the flood on.
    EXPECT_EQ(seqs(group), (std::vector<int>{1, 2, 3, 4, 5, 10}));

    boardOf(1, {3, 3, 28, 4, 4, 4, 4, 4, 4});
    // The returned group is dropped on purpose; only the marks it leaves matter for the second
    // collection below.
    groupFrom(1, 3);
    sours.at(3)->isFind = 1;  // marked by another rule, still never removed
    EXPECT_EQ(seqs(LinkImpl::getStabBub()), (std::vector<int>{1, 2}));
}

TEST(BoardLink, RemovalNeedsThreeUnlessTheShotIsMagic) {
    ClockGuard clock;
    boardOf(1, {5, 5, 5, 2, 2, 6, 6, 6, 6});
    EXPECT_TRUE(LinkImpl::removeStabBubs(groupFrom(1, 5), false));
    EXPECT_EQ(curScores, 300);
    EXPECT_EQ(seqTable.size(), 3u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(sours.at(i), nullptr);

    // Set above 1 so that the reset by the failed removal can be seen.
    conNum = 4;
    EXPECT_FALSE(LinkImpl::removeStabBubs(groupFrom(4, 2), false));
    EXPECT_EQ(conNum, 1);  // a shot that removes nothing ends the combo
    EXPECT_NE(sours.at(4), nullptr);
    EXPECT_TRUE(seqTable.empty());

    // The refused pair is still on the board with its marks, so they are cleared to let the next
    // group come from its own flood alone.
    LinkImpl::clearFindMarks();
    EXPECT_TRUE(LinkImpl::removeStabBubs(groupFrom(4, 2), true));  // a magic ball takes two
    EXPECT_EQ(sours.at(4), nullptr);
    EXPECT_EQ(sours.at(5), nullptr);

    all_lev_fail_flag = true;  // a lost level removes nothing
    LinkImpl::clearFindMarks();
    // The flag does not undo earlier scoring, so the check is for no change and not for zero.
    int before = curScores;
    EXPECT_FALSE(LinkImpl::removeStabBubs(groupFrom(6, 6), false));
    EXPECT_EQ(curScores, before);
    EXPECT_NE(sours.at(6), nullptr);
}

TEST(BoardLink, QuickSecondRemovalPaysTheComboBonus) {
    ClockGuard clock;
    boardOf(1, {5, 5, 5, 2, 6, 6, 6, 2, 2});
    ASSERT_TRUE(LinkImpl::removeStabBubs(groupFrom(1, 5), false));
    EXPECT_EQ(curScores, 300);
    EXPECT_EQ(conNum, 1);
    // The manual clock moves just far enough to count as a quick follow-up, so the combo rises
    // from 1 to 2.
    clock.clock->advance(2);
    LinkImpl::clearFindMarks();
    ASSERT_TRUE(LinkImpl::removeStabBubs(groupFrom(5, 6), false));
    EXPECT_EQ(conNum, 2);
    EXPECT_EQ(thisScore, 300);
    // The first 300 is the opening removal and the second 300 the base pay of this one. The bonus
    // is the combo count times that base, 2 x 300, which makes 1200 in all.
    EXPECT_EQ(curScores, 300 + 300 + 2 * 300);
    EXPECT_EQ(seaAltarScore, curScores);
}

TEST(BoardLink, BlastRemovesAnyCountAndCollectsGoldAndEnergy) {
    ClockGuard clock;
    boardOf(1, {34, 36, 2, 2, 2, 2, 2, 2, 2});
    // The list is handed over directly, with no flood and no colour match. Two bubbles of
    // different codes are enough, and they pay 100 each; an empty list removes nothing and returns
    // false.
    std::vector<BubblePtr> blast = {sours.at(1), sours.at(2)};
    EXPECT_TRUE(LinkImpl::bombRemoveStabBubs(blast));
    EXPECT_EQ(curScores, 200);
    EXPECT_EQ(infoAll.gold, 10);
    EXPECT_TRUE(isGold);
    EXPECT_TRUE(isEnergy);
    EXPECT_EQ(sours.at(1), nullptr);
    EXPECT_EQ(sours.at(2), nullptr);
    EXPECT_FALSE(LinkImpl::bombRemoveStabBubs({}));
}

TEST(BoardLink, FallCheckFollowsARemovalOrACollection) {
    boardtest::cleanSlate();
    EXPECT_FALSE(LinkImpl::fallCheckWanted(false));
    EXPECT_TRUE(LinkImpl::fallCheckWanted(true));
    // Each mark is raised alone and lowered again before the next, so every one of them is shown
    // to be enough by itself.
    for (bool* mark : {&isGold, &isEnergy, &isInScore, &isEmpty, &all_isFireFlag}) {
        *mark = true;
        EXPECT_TRUE(LinkImpl::fallCheckWanted(false));
        *mark = false;
    }
    all_lev_suc_flag = true;  // a won level checks nothing
    EXPECT_FALSE(LinkImpl::fallCheckWanted(true));
    // The flag is a global that outlives this test, so it is lowered by hand.
    all_lev_suc_flag = false;
}

TEST(BoardLink, TallBoardIsSearchedWithoutDeepRecursion) {
    boardOf(1000, repeatRow(1000, {1, 1, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(sours.size(), 9000);
    int marked = 0;
    // A flood that called itself for each cell could nest thousands of calls deep and overrun this
    // stack. The count is carried out through the capture and checked afterwards.
    boardtest::runOnSmallStack([&] {
        compareColor = 1;
        marked = LinkImpl::recursionLink2(1000, 5);
    });
    EXPECT_EQ(marked, 9000);
}

// A removal of 5 and the fall of the 3 bubbles that hung from it.
TEST(BoardLink, RemovalOfFiveThenFallOfThreeScoresBothSequences) {
    ClockGuard clock;
    boardOf(2, {1, 1, 1, 1, 1, 0, 0, 0, 2,
                3, 3, 3, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(LinkImpl::removeStabBubs(groupFrom(1, 1), false));
    // The first three bubbles of a removal pay 100 each, then the fourth pays 200 and the fifth
    // 300, 800 together.
    EXPECT_EQ(curScores, 100 + 100 + 100 + 200 + 300);
    auto fell = DropImpl::recursionStart();
    EXPECT_EQ(seqs(fell), (std::vector<int>{10, 11, 12}));
    // The fall starts a sequence of its own and rises from its second bubble, 100 + 200 + 300, so
    // the total becomes 1400.
    EXPECT_EQ(curScores, 800 + 100 + 200 + 300);
    EXPECT_EQ(GameImpl::noEmptySoursNum(), 1);  // cell 9 hangs in the anchor row
    EXPECT_EQ(barGamePer, 100 - 12);            // ceil(1 / 9 * 100) = 12 of the start left
}
