// What special shots do on a board: the contact outcome by touched kind, the
// multicolour marking, the magic colour sweep, blast rings, the piercing
// shots' hits and the placement step's order of cases.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardScan.h"
#include "board/LinkImpl.h"
#include "board/ShotTrace.h"
#include "board/Shoot.h"
#include "engine/Platform.h"
#include "specials/BombImpl.h"
#include "specials/SpecialImpl.h"
#include "test_board_util.h"

using namespace game;
using boardtest::boardOf;
using boardtest::codeAt;
using boardtest::repeatRow;
using SpecialImpl::Contact;

namespace {

struct ClockGuard {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(100000);
    ClockGuard() { engine::setClock(clock); }
    ~ClockGuard() { engine::setClock(nullptr); }
};

std::set<int> marked() {
    std::set<int> out;
    for (int i = 1; i <= sours.size(); ++i)
        if (Bubble* b = sours.peek(i); b && b->isFind) out.insert(i);
    return out;
}

// Puts the shot's centre on a cell's centre (screen coordinates).
void shotAtCell(int idx, double dxOff = 0, double dyOff = 0) {
    Hex h = hexOf(idx);
    Point p = new_XY(h.row, h.col);
    dx = p.x + dxOff;
    dy = p.y - (gStartY - startY) + dyOff;
}

}  // namespace

TEST(SpecialsContact, TableByTouchedKindAndShotKind) {
    struct Row { int touched; Contact ice, bomb, plain; };
    const int key = speBubs.bubKey;
    const Row rows[] = {
        {key, Contact::Freeze, Contact::Stick, Contact::Key},
        {101, Contact::Freeze, Contact::Stick, Contact::Key},  // a boss code
        {speBubs.down, Contact::Freeze, Contact::Stick, Contact::Down},
        {speBubs.bubGold, Contact::Freeze, Contact::Gold, Contact::Gold},
        {speBubs.energy, Contact::Freeze, Contact::Energy, Contact::Energy},
        {speBubs.bubScore1, Contact::Freeze, Contact::Stick, Contact::Score},
        {speBubs.empty, Contact::Freeze, Contact::Empty, Contact::Empty},
        {speBubs.bubFireNew, Contact::Freeze, Contact::Fire, Contact::Fire},
        {speBubs.bubDoor, Contact::Freeze, Contact::Stick, Contact::Stick},
        {3, Contact::Freeze, Contact::Stick, Contact::Stick},
    };
    ASSERT_TRUE(isBubKey(101)) << "the boss row needs a boss code";
    for (const Row& r : rows) {
        for (int ice : {speBubs.ice, speBubs.ice_s, speBubs.petIce})
            EXPECT_EQ(SpecialImpl::contactOutcome(r.touched, ice, 20), r.ice) << r.touched << " by " << ice;
        for (int bomb : {speBubs.bomb, speBubs.bomb_s, speBubs.petBomb})
            EXPECT_EQ(SpecialImpl::contactOutcome(r.touched, bomb, 20), r.bomb) << r.touched << " by " << bomb;
        EXPECT_EQ(SpecialImpl::contactOutcome(r.touched, 2, 20), r.plain) << r.touched << " by a plain shot";
    }
    // The side bounce: a difference below 8, either way, never at a door.
    EXPECT_EQ(SpecialImpl::contactOutcome(3, 2, 7.9), Contact::Bounce);
    EXPECT_EQ(SpecialImpl::contactOutcome(3, 2, -7.9), Contact::Bounce);
    EXPECT_EQ(SpecialImpl::contactOutcome(3, 2, 8), Contact::Stick);
    EXPECT_EQ(SpecialImpl::contactOutcome(3, speBubs.bomb, 7.9), Contact::Bounce);
    EXPECT_EQ(SpecialImpl::contactOutcome(speBubs.bubDoor, 2, 7.9), Contact::Stick);
    EXPECT_EQ(SpecialImpl::contactOutcome(speBubs.bubGold, 2, 0), Contact::Gold);
}

// The landing cell in the fixtures below is row 2, column 5 (cell 14); its
// neighbours in order are cells 6, 5, 13, 15, 24, 23.
class SpecialsMulticolour : public ::testing::Test {
protected:
    void land(std::vector<int> balls) {
        balls.resize(27, 0);
        balls[13] = speBubs.mul;
        boardOf(3, balls);
        compareColor = speBubs.mul;
        SpecialImpl::mulBall(2, 5);
        SpecialImpl::mulBallAround6(2, 5);
    }
};

TEST_F(SpecialsMulticolour, LoneNeighboursOfTwoColoursMarkOnlyTheBall) {
    land({0, 0, 0, 0, 3, 4});
    EXPECT_EQ(marked(), (std::set<int>{14}));
    LinkImpl::recursionLink2(2, 5);
    EXPECT_EQ(marked(), (std::set<int>{14})) << "the group search adds nothing";
    EXPECT_FALSE(LinkImpl::removeStabBubs(LinkImpl::getStabBub(), false)) << "fewer than 3 stay";
    EXPECT_EQ(codeAt(14), speBubs.mul);
}

TEST_F(SpecialsMulticolour, TwoPairsAreBothCompletedAndTheLastFloodSetsTheColour) {
    // 4-5 are a pair of 3s, 6-7 a pair of 4s; cell 6 comes first in order.
    land({0, 0, 0, 3, 3, 4, 4});
    EXPECT_EQ(marked(), (std::set<int>{4, 5, 6, 7, 14}));
    EXPECT_EQ(compareColor, 3);
}

TEST_F(SpecialsMulticolour, SplitAndLimitNeighboursJoinAsTheirBaseColour) {
    // 6 is the limit bubble of 4 beside a 4; 5 is the split of 3 beside a 3.
    land({0, 0, 0, 3, 11, 73, 4});
    EXPECT_EQ(marked(), (std::set<int>{4, 5, 6, 7, 14}));
    EXPECT_EQ(compareColor, 3);
}

TEST_F(SpecialsMulticolour, AMulticolourNeighbourMarksEveryJoinableNeighbour) {
    // 6 is a second multicolour ball, 5 a 3, 13 a 4 and 23 wood (never joins).
    std::vector<int> b(27, 0);
    b[4] = 3;
    b[5] = speBubs.mul;
    b[12] = 4;
    b[22] = speBubs.plate1;
    land(b);
    EXPECT_EQ(marked(), (std::set<int>{5, 6, 13, 14}));
}

TEST_F(SpecialsMulticolour, PairOfOneColourAmongTheSixIsMarked) {
    // 13 and 15 are lone 2s on either side; the six-neighbour rule pairs them.
    std::vector<int> b(27, 0);
    b[12] = 2;
    b[14] = 2;
    b[5] = 7;
    land(b);
    EXPECT_EQ(marked(), (std::set<int>{13, 14, 15}));
}

class SpecialsMagic : public ::testing::Test {
protected:
    // Rows 1-4; the board's top stands at `top` on screen.
    void sweep(const std::vector<int>& balls, int touchedIdx, double top) {
        boardOf(4, balls);
        gStartY = startY = top;
        disBubF = sours.at(touchedIdx);
        vBallFirstColor = disBubF ? disBubF->bubColor : 0;
        compareColor = speBubs.bubV;
        SpecialImpl::bubVImpl();
    }
};

TEST_F(SpecialsMagic, SweepsFromTheBottomAndStopsAtTheFirstMatchAboveTheScreen) {
    // A 3 in each row at column 1, a magic ball (26) in row 4; rows 1-2 stand
    // above the screen when the board's top is at 900 (row 2: 814).
    std::vector<int> b(36, 1);
    b[0] = b[9] = b[18] = b[27] = 3;
    b[1] = 3;         // row 1 too: never reached
    b[29] = 26;       // the magic ball
    b[20] = 11;       // row 3: the split of 3 matches after normalisation
    b[21] = 72;       // row 3: the limit of 3 matches too
    sweep(b, 28, 900);
    EXPECT_EQ(marked(), (std::set<int>{19, 21, 22, 28, 30}));

    // All in view: every 3-like bubble is swept.
    sweep(b, 28, 700);
    EXPECT_EQ(marked(), (std::set<int>{1, 2, 10, 19, 21, 22, 28, 30}));
}

TEST_F(SpecialsMagic, StoneIsMarkedButStaysAndADyeOrTheCeilingSweepsNothing) {
    std::vector<int> b(36, 1);
    b[3] = b[30] = speBubs.plate2;
    b[31] = 26;
    b[32] = 17;  // a dye bubble
    sweep(b, 31, 700);
    EXPECT_EQ(marked(), (std::set<int>{4, 31, 32}));
    auto removed = LinkImpl::getStabBub();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->bubColor, 26) << "stone stays on the board";

    sweep(b, 33, 700);  // the dye bubble
    EXPECT_TRUE(marked().empty());

    boardOf(4, b);
    disBubF = nullptr;  // the ceiling line: no touched colour
    vBallFirstColor = 0;
    SpecialImpl::bubVImpl();
    EXPECT_TRUE(marked().empty());
}

TEST(SpecialsBlast, RingsSpreadThroughOccupiedCellsOnly) {
    struct Case { int n; size_t marks; };
    // Centre row 5, column 5 of a full board of 9 rows.
    for (const Case& c : {Case{2, 7}, Case{3, 19}, Case{4, 37}, Case{5, 1}, Case{7, 1}, Case{1, 1}}) {
        boardOf(9, repeatRow(9, {1, 2, 3, 4, 5, 6, 7, 8, 1}));
        SpecialImpl::markBlast(5, 5, c.n);
        EXPECT_EQ(marked().size(), c.marks) << "n = " << c.n;
        EXPECT_TRUE(sours.at(cellIndex(5, 5))->isFind);
    }
    // An empty ring around the centre stops the blast on every side.
    boardOf(9, repeatRow(9, {1, 2, 3, 4, 5, 6, 7, 8, 1}));
    for (const Hex& h : sixAround(5, 5)) sours.clearCell(cellIndex(h.row, h.col));
    SpecialImpl::markBlast(5, 5, 4);
    EXPECT_EQ(marked(), (std::set<int>{cellIndex(5, 5)}));
}

TEST(SpecialsBlast, StoneIsMarkedButNotRemovedAndAKeyIsNoted) {
    std::vector<int> b = repeatRow(3, {1, 2, 3, 4, 5, 6, 7, 8, 1});
    b[cellIndex(2, 4) - 1] = speBubs.plate2;
    boardOf(3, b);
    bomb_Key = false;
    SpecialImpl::markBlast(2, 5, 2);
    EXPECT_EQ(marked().size(), 7u);
    EXPECT_EQ(LinkImpl::getStabBub().size(), 6u);
    EXPECT_FALSE(bomb_Key);

    b[cellIndex(1, 5) - 1] = speBubs.bubKey;
    boardOf(3, b);
    SpecialImpl::markBlast(2, 5, 2);
    EXPECT_TRUE(bomb_Key);
    ASSERT_TRUE(disBubF);
    EXPECT_EQ(disBubF->bubColor, speBubs.bubKey);
    bomb_Key = false;
    disBubF = nullptr;
}

TEST(SpecialsSteel, EndPointsByHitsAndScoreProp) {
    struct Case { int hits, single; long long points; };
    for (const Case& c : {Case{0, 100, 200}, Case{3, 100, 200}, Case{4, 100, 300}, Case{10, 100, 900},
                          Case{0, 150, 300}}) {
        boardOf(1, {1, 1, 1, 0, 0, 0, 0, 0, 0});
        speNums.scoreSingle = c.single;
        steelNum = c.hits;
        SpecialImpl::steelEnd();
        EXPECT_EQ(curScores, c.points) << c.hits << " hits at " << c.single;
        EXPECT_EQ(steelNum, 0);
    }
    speNums.scoreSingle = 100;
}

TEST(SpecialsSteel, OneHitPerStepAndNeverBackToAHigherCell) {
    ClockGuard clock;
    // Cells 4 and 5 side by side in row 1; the shot between them touches both.
    boardOf(2, {0, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1});
    steelNum = 0;
    shotAtCell(4, bub_width / 2, -bub_height * 0.6);
    all_shoot_steel_compare_num = sours.size();
    EXPECT_TRUE(SpecialImpl::steelImpl());
    EXPECT_EQ(codeAt(5), 0) << "the higher cell first";
    EXPECT_EQ(codeAt(4), 3) << "one hit per step";
    EXPECT_TRUE(SpecialImpl::steelImpl());
    EXPECT_EQ(codeAt(4), 0);
    EXPECT_EQ(steelNum, 2);

    // The other order: cell 4 is hit first, and cell 5 is never examined again.
    boardOf(2, {0, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1});
    steelNum = 0;
    all_shoot_steel_compare_num = sours.size();
    shotAtCell(4, -10, -bub_height * 0.6);
    EXPECT_TRUE(SpecialImpl::steelImpl());
    EXPECT_EQ(codeAt(4), 0);
    shotAtCell(5, 0, -bub_height * 0.6);
    EXPECT_FALSE(SpecialImpl::steelImpl());
    EXPECT_EQ(codeAt(5), 4);
    steelNum = 0;
}

TEST(SpecialsSteel, RemovesStoneAndCollectsGold) {
    ClockGuard clock;
    boardOf(1, {speBubs.plate2, 0, 0, speBubs.bubGold, 0, 0, 0, 0, 0});
    all_shoot_steel_compare_num = sours.size();
    steelNum = 0;
    int gold = infoAll.gold;
    shotAtCell(4, 0, -10);
    EXPECT_TRUE(SpecialImpl::steelImpl());
    EXPECT_EQ(codeAt(4), 0);
    shotAtCell(1, 0, -10);
    EXPECT_TRUE(SpecialImpl::steelImpl());
    EXPECT_EQ(codeAt(1), 0) << "stone goes too";
    EXPECT_EQ(infoAll.gold, gold + 10);
    steelNum = 0;
}

TEST(SpecialsPetDye, RecoloursDyeableBubblesAndPassesTheRest) {
    struct Case { int code, base, after; };
    const Case cases[] = {
        {3, 5, 5}, {11, 5, 5}, {19, 5, 5}, {72, 5, 5}, {speBubs.mul, 5, 5}, {speBubs.bubScore1, 5, 5},
        {3, speBubs.empty, speBubs.empty},  // no base colour in view
        {speBubs.bubKey, 5, speBubs.bubKey}, {speBubs.plate2, 5, speBubs.plate2},
        {speBubs.bubGold, 5, speBubs.bubGold}, {speBubs.bubDoor, 5, speBubs.bubDoor},
        {speBubs.bubCottonNew, 5, speBubs.bubCottonNew},
    };
    for (const Case& c : cases) {
        boardOf(1, {0, 0, 0, c.code, 0, 0, 0, 0, 0});
        infoAll.dyeBaseBub = c.base;
        startY = gStartY - 400;  // the board has come down into the dye ball's reach
        all_shoot_steel_compare_num = sours.size();
        shotAtCell(4, 0, -10);
        SpecialImpl::petDyeBall();
        EXPECT_EQ(codeAt(4), c.after) << c.code << " with base " << c.base;
        EXPECT_EQ(all_shoot_steel_compare_num, 3) << "passed either way";
    }
}

TEST(SpecialsPlacement, FirstCaseByShotKind) {
    ClockGuard clock;
    struct Case { int shot; const char* first; int gLinked, gBomb; };
    const Case cases[] = {
        {speBubs.bomb, "bomb", 0, 1},
        {speBubs.petBomb, "bomb", 0, 1},
        {speBubs.black, "black", 0, 0},
        {speBubs.mul, "multicolour", 1, 0},
        {speBubs.bubV, "magic", 1, 0},
        {3, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> b = repeatRow(2, {1, 2, 1, 2, 1, 2, 1, 2, 1});
        b[cellIndex(2, 5) - 1] = c.shot;
        boardOf(2, b);
        gLinked = gBomb = 0;
        y6_q = 2;
        x6_q = 5;
        pot = cellIndex(2, 5);
        compareColor = c.shot;
        disBubF = sours.at(cellIndex(1, 5));
        vBallFirstColor = disBubF->bubColor;
        ShotTrace::clear();
        SpecialImpl::placementStep();
        if (c.first) {
            ASSERT_FALSE(ShotTrace::steps().empty()) << c.shot;
            EXPECT_EQ(ShotTrace::steps().front(), c.first);
        } else {
            EXPECT_TRUE(ShotTrace::steps().empty());
        }
        EXPECT_EQ(gLinked, c.gLinked) << c.shot;
        EXPECT_EQ(gBomb, c.gBomb) << c.shot;
        if (c.shot == speBubs.black) {
            EXPECT_EQ(codeAt(pot), speBubs.black) << "the black ball stays";
        }
    }
    gLinked = gBomb = 0;
    disBubF = nullptr;
}
