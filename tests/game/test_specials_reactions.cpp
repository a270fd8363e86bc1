// Neighbour reactions after a shot: which single reaction acts, and what
// each one does to the board, the points and the trace.
#include <map>

#include "board/BoardScan.h"
#include "board/Shoot.h"
#include "board/ShotTrace.h"
#include "engine/Actions.h"
#include "specials/DoorImpl.h"
#include "specials/NeighbourImpl.h"
#include "specials/PlayHold.h"
#include "test_board_util.h"
#include "timers_fixture.h"

using namespace game;

namespace {

// Landing cell 14 (row 2, column 5); its neighbours in order are 6, 5, 13, 15, 24, 23.
constexpr int kLanding = 14;

// Three rows of colour 1 with the given codes put in.
void boardWith(const std::map<int, int>& at) {
    // Cells count from 1 while the vector counts from 0, hence idx - 1: {5, 17} writes 17 to
    // cells[4]. Keys must lie in 1 to 27, since operator[] checks no bounds.
    std::vector<int> cells(27, 1);
    for (auto [idx, code] : at) cells[static_cast<size_t>(idx - 1)] = code;
    boardtest::boardOf(3, cells);
}

}  // namespace

class Reactions : public LevelTimersTest {};

// Each row builds a fresh board, calls the chooser with the landing cell fixed at 14, and compares
// both the reaction and its follow-up. Nothing is carried out here, so a row fixes the order of
// precedence and not the effect on the board.
TEST_F(Reactions, ChooserPicksOneReactionAndItsFollowUp) {
    using R = Reaction;
    // The fields after the board are the chooser's arguments in call order, then the two expected
    // results. The flags are passed in rather than read from globals, so a row can't be affected
    // by the one before it.
    struct Case {
        const char* what;
        std::map<int, int> at;
        int touched;  // cell of the touched bubble, 0 at the ceiling line
        int shot;
        bool removed, dyeFlag, petIce;
        R kind, followUp;
    };
    // Rows come in pairs that differ in one input. With dye 17 in cell 5 and split 10 in cell 13
    // the answer is dye; setting dyeFlag on the same board turns it into split. Likewise, limit 72
    // alone in cell 5 gives limit, but adding split 9 in cell 6 gives split.
    const Case cases[] = {
        {"dye beats split", {{5, 17}, {13, 10}}, 5, 1, false, false, false, R::dye, R::none},
        {"a dye already run lets split act", {{5, 17}, {13, 10}}, 5, 1, false, true, false, R::split, R::none},
        {"dye before question", {{23, 32}, {6, 18}}, 23, 1, false, false, false, R::dye, R::none},
        {"after a multicolour's dye: question, then dye", {{23, 32}, {6, 18}}, 23, 25, false, true, false,
         R::question, R::dye},
        {"cotton then split", {{24, 82}, {15, 11}}, 24, 1, false, false, false, R::cotton, R::split},
        {"question before cotton", {{13, 82}, {15, 32}}, 15, 1, false, false, false, R::question, R::none},
        {"split alone", {{15, 12}}, 15, 1, true, false, false, R::split, R::none},
        {"touched limit", {{5, 72}}, 5, 1, false, false, false, R::limit, R::none},
        {"split neighbour beats touched limit", {{5, 72}, {6, 9}}, 5, 1, false, false, false, R::split, R::none},
        {"touched new split", {{6, 78}}, 6, 26, true, false, false, R::newSplit, R::none},
        {"touched board bomb", {{6, 80}}, 6, 2, false, false, false, R::boardBomb, R::none},
        {"a bomb ball does not set a board bomb off", {{6, 80}}, 6, 31, false, false, false, R::none, R::none},
        {"pet-ice shatter when nothing went", {}, 6, 2, false, false, true, R::petIce, R::none},
        {"no shatter after a removal", {}, 6, 2, true, false, true, R::none, R::none},
        {"the ceiling line has no touched bubble", {}, 0, 2, false, false, true, R::none, R::none},
        {"plain neighbours", {}, 6, 2, false, false, false, R::none, R::none},
    };
    for (const Case& c : cases) {
        boardWith(c.at);
        // Cell numbers start at 1, so 0 is free to stand for no touched bubble and becomes a null
        // pointer.
        BubblePtr touched = c.touched ? sours.at(c.touched) : nullptr;
        ReactionChoice r = chooseReaction(kLanding, touched, c.shot, c.removed, c.dyeFlag, c.petIce);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.followUp, c.followUp) << c.what;
    }
    // A limit bubble removed with its group no longer counts.
    boardWith({{5, 72}});
    // The pointer is taken before the cell is cleared, so the chooser still receives a touched
    // bubble, though the board no longer holds it. With the bubble in place and nothing removed,
    // the table above expects limit for the same code.
    BubblePtr limit = sours.at(5);
    sours.clearCell(5);
    EXPECT_EQ(chooseReaction(kLanding, limit, 2, true, false, false).kind, Reaction::none);
}

// dyeBall gets the landing cell, not the dye's own cell, and has to find the dye among the
// neighbours of 14. The colour then spreads around cell 5, which is why cell 4 matters although it
// doesn't touch 14.
TEST_F(Reactions, DyeRecoloursItsDyeableNeighboursAndSetsTheFlag) {
    // Dye 19 in cell 5; around it (4, 6, 13, 14 and row 0 cells) a stone, a limit and a key.
    boardWith({{5, 19}, {4, 28}, {6, 73}, {13, 40}});
    // The flag is global, so it is cleared first; otherwise the last check could pass on a value
    // left from before.
    dye_flag = false;
    ASSERT_TRUE(dyeBall(kLanding));
    EXPECT_EQ(boardtest::codeAt(5), 3) << "the dye bubble takes its base colour";
    EXPECT_EQ(boardtest::codeAt(4), 28) << "stone is not dyeable";
    EXPECT_EQ(boardtest::codeAt(13), 40) << "nor is the key";
    EXPECT_EQ(boardtest::codeAt(6), 3);
    EXPECT_EQ(sours.at(6)->isLimitBub, 0) << "a dyed limit bubble loses its counter";
    // The landing cell borders the dye too, so it is recoloured from 1 to 3 like the others.
    EXPECT_EQ(boardtest::codeAt(14), 3);
    EXPECT_TRUE(dye_flag);
}

TEST_F(Reactions, SplitAndNewSplitFillTheEmptyCellsAround) {
    // Split 11 in cell 15 with empty cells 16 and 24 beside it.
    boardWith({{15, 11}, {16, 0}, {24, 0}});
    ASSERT_TRUE(splitBall(kLanding));
    EXPECT_EQ(boardtest::codeAt(16), 3);
    EXPECT_EQ(boardtest::codeAt(24), 3);
    EXPECT_EQ(boardtest::codeAt(15), 3) << "the split bubble becomes its base colour";

    // A new split touched by a multicolour ball fills with the dye base colour.
    boardWith({{6, 78}, {7, 0}});
    // neighbourReaction takes the touched bubble, landing cell and shot colour from globals, so
    // they must be set before the call. The base colour is 4, unlike the 3 of the first half, so
    // the fill can't be mistaken for that result.
    compareColor = speBubs.mul;
    infoAll.dyeBaseBub = 4;
    disBubF = sours.at(6);
    pot = kLanding;
    shotColor = speBubs.mul;
    dye_flag = false;
    // Pet ice is switched on as well to show that it doesn't act after the new split: a shatter at
    // cell 6 would leave 0 there, not 4.
    isPetIceFlag = true;
    ShotTrace::clear();
    EXPECT_FALSE(neighbourReaction(false)) << "a fill is no removal";
    EXPECT_EQ(boardtest::codeAt(7), 4);
    EXPECT_EQ(boardtest::codeAt(6), 4);
    EXPECT_EQ(ShotTrace::steps(), std::vector<std::string>{"newSplit"});
}

TEST_F(Reactions, LimitCountsDownAndTurnsToStone) {
    boardWith({{5, 71}});
    BubblePtr limit = sours.at(5);
    // The counter is set by hand to give exactly two steps: 2 to 1 keeps code 71, and 1 to 0 swaps
    // the bubble for stone.
    limit->limitNum = 2;
    SpecialImpl::limitBall(limit);
    EXPECT_EQ(sours.at(5)->limitNum, 1);
    EXPECT_EQ(boardtest::codeAt(5), 71);
    SpecialImpl::limitBall(sours.at(5));
    EXPECT_EQ(boardtest::codeAt(5), speBubs.plate2);
}

TEST_F(Reactions, BoardBombClearsItsNeighboursSparingStoneBombsAndCottonAndReachesTheKey) {
    // Board bomb in cell 14; neighbours 6 stone, 5 cotton, 13 bomb ball, 15 key, 24 and 23 plain.
    boardWith({{14, 80}, {6, 28}, {5, 82}, {13, 31}, {15, 40}});
    // Score and key count are globals checked below as absolute values, so both start from 0.
    curScores = 0;
    gKey = 0;
    SpecialImpl::newBombBall(sours.at(14));
    EXPECT_EQ(boardtest::codeAt(14), 0);
    EXPECT_EQ(boardtest::codeAt(6), 28);
    // Two inequalities pin the cotton down: it is neither removed nor still 82. The code it turns
    // into is left open.
    EXPECT_NE(boardtest::codeAt(5), 0) << "cotton turns and stays";
    EXPECT_NE(boardtest::codeAt(5), 82);
    EXPECT_EQ(boardtest::codeAt(13), 31);
    EXPECT_EQ(boardtest::codeAt(15), 40) << "the key stays for the win to take";
    EXPECT_EQ(gKey, 1) << "a key beside the bomb counts as reached";
    EXPECT_EQ(gKeyBub, sours.at(15));
    EXPECT_EQ(boardtest::codeAt(24), 0);
    EXPECT_EQ(boardtest::codeAt(23), 0);
    EXPECT_EQ(curScores, 300) << "the bomb and two plain bubbles, 100 each";
}

// Cell 20 (row 3, column 2) doesn't touch the bomb in cell 14, so it can empty only through its
// link with the door in cell 15. Both doors must be stored in DoorImpl's pair as well as on the
// board, because the pair is what connects the two cells.
TEST_F(Reactions, BoardBombBesideOneDoorClosesThePair) {
    boardWith({{14, 80}, {15, 0}, {20, 0}});
    DoorImpl::doorSprite1 = GameImpl::getBub(speBubs.bubDoor, 15);
    DoorImpl::doorSprite2 = GameImpl::getBub(speBubs.bubDoor, 20);
    sours.set(15, DoorImpl::doorSprite1);
    sours.set(20, DoorImpl::doorSprite2);
    SpecialImpl::newBombBall(sours.at(14));
    EXPECT_EQ(boardtest::codeAt(15), 0);
    EXPECT_EQ(boardtest::codeAt(20), 0) << "the far door goes with its pair";
    EXPECT_FALSE(DoorImpl::openPair());
}

TEST_F(Reactions, PetIceShattersTheTouchedBubbleAndItsNeighboursButNoKeyOrDoor) {
    boardWith({{5, 40}, {13, 38}});
    curScores = 0;
    SpecialImpl::petIceBall(sours.at(14));
    EXPECT_EQ(boardtest::codeAt(14), 0);
    for (int n : {6, 15, 24, 23}) EXPECT_EQ(boardtest::codeAt(n), 0) << n;
    EXPECT_EQ(boardtest::codeAt(5), 40) << "a key beside it stays";
    EXPECT_EQ(boardtest::codeAt(13), 38) << "so does a door";
    EXPECT_EQ(curScores, 0) << "a shatter scores nothing";

    // A key beside the touched bubble spares just itself, but a key as the touched bubble stops
    // the whole shatter, so even the plain neighbour 6 keeps its 1.
    boardWith({{14, 40}});
    SpecialImpl::petIceBall(sours.at(14));
    EXPECT_EQ(boardtest::codeAt(14), 40);
    EXPECT_EQ(boardtest::codeAt(6), 1) << "a touched key shatters nothing";
}
