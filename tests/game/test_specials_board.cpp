// The board-wide specials on a running level: freezes, pushes and drops, the
// gold scan, the ugly bubble's spit, door pairs and the wobble of a dye.
#include <cmath>

#include "board/BoardScan.h"
#include "board/LevelFile.h"
#include "board/Points.h"
#include "board/Removal.h"
#include "board/PlayDump.h"
#include "board/Shoot.h"
#include "board/ShotTrace.h"
#include "engine/Actions.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "specials/BoardPushes.h"
#include "specials/DoorImpl.h"
#include "specials/IceHold.h"
#include "specials/NeighbourImpl.h"
#include "specials/PlayEffects.h"
#include "specials/PlayHold.h"
#include "specials/UglyImpl.h"
#include "timers_fixture.h"

using namespace game;

namespace {

std::vector<std::pair<int, int>> emptyCells(int from, int to, std::vector<std::pair<int, int>> more = {}) {
    for (int i = from; i <= to; ++i) more.emplace_back(i, 0);
    return more;
}

Point centre(int idx) { return new_XY(hexOf(idx).row, hexOf(idx).col); }

}  // namespace

class BoardSpecials : public LevelTimersTest {
protected:
    void frozenFor(double seconds, bool expectFrozen, const char* what) {
        stepBy(seconds);
        EXPECT_EQ(!isIceFlag, expectFrozen) << what;
    }
};

// ---- freezes ----

TEST_F(BoardSpecials, ASecondIceBallEndsWithTheFirstOnesTimer) {
    play(board(4));
    holdBoard();
    shotColor = speBubs.ice;
    iceBall();
    ASSERT_FALSE(isIceFlag);
    EXPECT_TRUE(twoLayer->getChildByTag(tagNums.twoLayer.iceAdd)) << "the frost overlay shows";
    stepBy(2);
    shotColor = speBubs.ice;
    iceBall();
    EXPECT_NEAR(*freezeSecondsLeft(), 4, 0.02) << "the dump counts to the next timer";
    frozenFor(3.9, true, "just before the first ball's 6 s");
    frozenFor(0.2, false, "the first timer ends the second ball's freeze too");
    EXPECT_FALSE(freezeSecondsLeft());
    EXPECT_FALSE(twoLayer->getChildByTag(tagNums.twoLayer.iceAdd));
}

TEST_F(BoardSpecials, AFreezeThatRunsOutUnderAPauseLastsUntilThreeSecondsAfterTheResume) {
    play(board(4));
    holdBoard();
    shotColor = speBubs.ice;
    iceBall();
    Util::pauseBub();
    frozenFor(8, true, "the timer fired while play was held");
    EXPECT_EQ(*freezeSecondsLeft(), 0) << "waiting for the resume";
    resumeBub();
    frozenFor(2.9, true, "within 3 s of the resume");
    frozenFor(0.2, false, "3 s after the resume");

    // A freeze with time left is ended 3 s after any resume as well.
    shotColor = speBubs.petIce;
    iceBall();
    EXPECT_FALSE(isPetIceFlag) << "the pet ice ball's freeze";
    stepBy(0.5);
    Util::pauseBub();
    stepBy(0.5);
    resumeBub();
    frozenFor(3.1, false, "ended 3 s after the resume, long before its own time");
    EXPECT_TRUE(isPetIceFlag);
}

// ---- pushes and drops ----

TEST_F(BoardSpecials, PushAndDropNumbers) {
    struct Case {
        const char* kind;
        void (*start)();
        double moveDis;  // while it runs (after the wave's 0.3 s lead)
        bool* flag;
        double seconds;
    };
    const double rows3 = 3 * bub_height;
    const Case cases[] = {
        {"combo", [] { comboPush(comboPushHeight(3)); }, -(5 + 2 * 4) / 10.0, &waveFlag, 0.5},
        {"down", [] { downBall(); }, 7, &downFlag, 0.02 * rows3 / 7},
        {"fire", [] { SpecialImpl::fireDown(); }, 10, &all_fire_down_flag, 0.02 * rows3 / 10},
        {"wave", [] { waveBall(); }, -5, &waveFlag, 0.3 + 0.02 * waveBallPushDistance() / 5},
    };
    play(board(4));
    for (const Case& c : cases) {
        speNums.moveDis = 0;
        c.start();
        auto dump = playDump();
        ASSERT_TRUE(dump["push"].is_object()) << c.kind;
        EXPECT_EQ(dump["push"]["kind"], c.kind);
        EXPECT_NEAR(dump["push"]["secondsLeft"].get<double>(), c.seconds, 0.01) << c.kind;
        stepBy(std::min(0.35, c.seconds / 2));
        EXPECT_FALSE(*c.flag) << c.kind;
        EXPECT_DOUBLE_EQ(speNums.moveDis, c.moveDis) << c.kind;
        stepBy(c.seconds - std::min(0.35, c.seconds / 2) + 0.03);
        EXPECT_TRUE(*c.flag) << c.kind << " ends after " << c.seconds << " s";
        EXPECT_TRUE(playDump()["push"].is_null()) << c.kind;
    }
    // A fire at the warning line during a freeze drops nothing.
    isIceFlag = false;
    SpecialImpl::fireDown();
    EXPECT_TRUE(all_fire_down_flag);
    EXPECT_TRUE(playDump()["push"].is_null());
}

// ---- gold scan ----

TEST_F(BoardSpecials, GoldScanTakesGoldUpToScreenHeight350AndNeverPastItsStart) {
    play(board(4, {{20, 34}}));
    holdBoard();
    stopSepSche(goldAutoCrackHandleId);  // the scan runs by hand here
    const double y = centre(20).y;
    for (double h : {351.0, 350.0}) {
        gameLayerY = h - y;
        long long before = infoAll.gold;
        goldBall();
        if (h > 350) {
            EXPECT_EQ(cellCode(20), 34) << "351 stays";
            EXPECT_EQ(infoAll.gold, before);
        } else {
            EXPECT_EQ(cellCode(20), 0) << "350 is collected";
            EXPECT_EQ(infoAll.gold, before + 10);
        }
    }
    EXPECT_EQ(gold_start, 20);
    // A gold bubble that comes to lie in a later cell is never collected, however low.
    sours.set(30, GameImpl::getBub(34, 30));
    gameLayerY = -5000;
    goldBall();
    EXPECT_EQ(cellCode(30), 34);
}

// ---- ugly bubble ----

TEST_F(BoardSpecials, TheLowestUglyBubbleSpitsBesideTheBubblesInView) {
    // Row 4 empty but its last cell: every row-3 bubble has an empty cell below it.
    play(board(4, emptyCells(28, 35, {{10, 81}, {20, 81}})));
    holdBoard();
    const Point from = {sours.at(20)->node->getPositionX(), sours.at(20)->node->getPositionY()};
    int target = SpecialImpl::uglyBall();
    ASSERT_GE(target, 28);
    ASSERT_LE(target, 35);
    BubblePtr spit = sours.at(target);
    ASSERT_TRUE(spit && spit->node);
    EXPECT_TRUE(isBase(spit->bubColor)) << "a colour in view";
    EXPECT_FLOAT_EQ(spit->node->getPositionX(), static_cast<float>(from.x)) << "it starts at the lower ugly bubble";
    stepBy(0.45);
    EXPECT_NEAR(spit->node->getPositionX(), centre(target).x, 0.01);
    EXPECT_NEAR(spit->node->getPositionY(), centre(target).y, 0.01);

    // Fewer than 3 bubbles in view below the top two rows: no spit.
    play(board(4, emptyCells(21, 36, {{10, 81}})));
    holdBoard();
    EXPECT_EQ(SpecialImpl::uglyBall(), 0);
    // No ugly bubble: nothing.
    play(board(4, emptyCells(28, 35)));
    holdBoard();
    EXPECT_EQ(SpecialImpl::uglyBall(), 0);
}

// ---- doors ----

TEST_F(BoardSpecials, DoorLevelsAndTheirTimer) {
    struct Case {
        int running;
        bool sea, door;
    };
    for (Case c : {Case{31, false, true}, Case{32, false, false}, Case{109, false, true}, Case{110, false, false},
                   Case{115, false, true}, Case{191, false, true}, Case{31, true, false}}) {
        retryLev = c.running;
        limit_sea = c.sea;
        EXPECT_EQ(GameImpl::isDoor(), c.door) << c.running << (c.sea ? " sea" : "");
    }
    limit_sea = false;
    play(board(4), 2, 1, 33);
    stepBy(1.5);
    EXPECT_DOUBLE_EQ(intervalOf("ranDoorScheHandleId"), 15) << "a door level runs the door timer";
    play(board(4), 2, 1, 34);
    stepBy(1.5);
    EXPECT_FALSE(running("ranDoorScheHandleId"));
}

TEST_F(BoardSpecials, DoorsOpenBesideTheBubblesInViewAndCloseThreeSecondsLater) {
    play(board(4, emptyCells(28, 35)));
    holdBoard();
    DoorImpl::delDoor();
    auto pair = DoorImpl::openPair();
    ASSERT_TRUE(pair);
    for (int d : {pair->first, pair->second}) {
        EXPECT_GE(d, 28);
        EXPECT_LE(d, 35);
        EXPECT_EQ(cellCode(d), speBubs.bubDoor);
    }
    EXPECT_NE(pair->first, pair->second);
    EXPECT_EQ(playDump()["doors"], nlohmann::json({pair->first, pair->second}));
    stepBy(2.9);
    EXPECT_TRUE(DoorImpl::openPair());
    stepBy(0.2);
    EXPECT_FALSE(DoorImpl::openPair());
    EXPECT_EQ(cellCode(pair->first), 0);
    EXPECT_EQ(cellCode(pair->second), 0);

    // Five bubbles in view below the top two rows: no pair.
    play(board(4, emptyCells(15, 36)));
    holdBoard();
    DoorImpl::delDoor();
    EXPECT_FALSE(DoorImpl::openPair());
}

namespace {
void openPairAt(int a, int b) {
    DoorImpl::doorSprite1 = GameImpl::getBub(speBubs.bubDoor, a);
    DoorImpl::doorSprite2 = GameImpl::getBub(speBubs.bubDoor, b);
    sours.set(a, DoorImpl::doorSprite1);
    sours.set(b, DoorImpl::doorSprite2);
    attachBubSprite(DoorImpl::doorSprite1, new_XY(hexOf(a).row, hexOf(a).col));
    attachBubSprite(DoorImpl::doorSprite2, new_XY(hexOf(b).row, hexOf(b).col));
}
}  // namespace

TEST_F(BoardSpecials, DoorPassLeavesByTheOtherDoorAndPlacesThereAfterThreeTenthsOfPlay) {
    play(board(4, emptyCells(28, 35)));
    holdBoard();
    openPairAt(29, 33);
    compareColor = 3;
    lastDelFlag = true;
    scheFlag = true;  // as after a launch: the main tick runs the removal tick
    // Landing in 30 beside door 29: the shot comes out of door 33.
    ASSERT_TRUE(DoorImpl::doorPass(4, 3));
    EXPECT_EQ(cellCode(30), 0) << "the first landing cell stays empty";
    EXPECT_EQ(cellCode(29), 0);
    EXPECT_EQ(cellCode(33), 3);
    EXPECT_EQ(pot, 33);
    EXPECT_FALSE(DoorImpl::openPair()) << "the pair is used up";
    EXPECT_TRUE(DoorImpl::exitPending());
    // The placement step waits while play is held...
    Util::pauseBub();
    stepBy(1);
    EXPECT_FALSE(lastDelFlag);
    EXPECT_TRUE(DoorImpl::exitPending());
    resumeBub();
    stepBy(0.25);
    EXPECT_FALSE(lastDelFlag) << "0.3 s of play, not of the clock";
    stepBy(0.1);
    EXPECT_FALSE(DoorImpl::exitPending());
    EXPECT_TRUE(lastDelFlag) << "the placement step and the removal tick ran at the exit";

    // ...and does nothing once the level is lost.
    openPairAt(29, 33 - 1);
    ASSERT_TRUE(DoorImpl::doorPass(4, 3));
    all_lev_fail_flag = true;
    stepBy(1);
    EXPECT_FALSE(lastDelFlag);
    EXPECT_EQ(gLinked, 0);
}

TEST_F(BoardSpecials, ALandingBesideBothDoorsLeavesByTheOneNotFoundFirst) {
    play(board(4, emptyCells(28, 35)));
    holdBoard();
    // Cell 30's neighbours in order: 22, 21, 29, 31, ... so 29 is met first.
    openPairAt(31, 29);
    compareColor = 2;
    ASSERT_TRUE(DoorImpl::doorPass(4, 3));
    EXPECT_EQ(pot, 31) << "in by door 29, out by door 31";
    EXPECT_EQ(cellCode(31), 2);
    EXPECT_EQ(cellCode(29), 0);
}

TEST_F(BoardSpecials, RemovingOneDoorByAnyStepClosesThePair) {
    struct Case {
        const char* how;
        void (*remove)();
    };
    const Case cases[] = {
        // A blast or a steel hit empties the door's cell; the fall check that follows closes the rest.
        {"emptied", [] { sours.clearCell(29); }},
        // The bubbles it hangs from go: the door falls.
        {"fallen", [] {
             sours.clearCell(20);
             sours.clearCell(21);
         }},
    };
    for (const Case& c : cases) {
        play(board(4, emptyCells(28, 35)));
        holdBoard();
        openPairAt(29, 33);
        c.remove();
        runFallCheck();
        EXPECT_FALSE(DoorImpl::openPair()) << c.how;
        EXPECT_EQ(cellCode(29), 0) << c.how;
        EXPECT_EQ(cellCode(33), 0) << c.how << ": the other door goes too";
        EXPECT_NE(cellCode(24), 0) << c.how << ": what hangs from the board stays";
    }
}

TEST_F(BoardSpecials, ADownBubbleBesideThePlacedShotDropsTheBoard) {
    auto cells = emptyCells(28, 35);
    cells.emplace_back(29, 41);
    play(board(4, cells));
    holdBoard();
    ASSERT_EQ(cellCode(29), 41);
    // The shot has just been put into cell 30, beside the down bubble in 29.
    sours.set(30, GameImpl::getBub(2, 30));
    set_x6_y6(4, 3);
    compareColor = 2;
    vBallFirstColor = 1;
    scheFlag = true;
    ShotTrace::clear();
    link_impl();
    EXPECT_EQ(cellCode(29), 0);
    EXPECT_EQ(ShotTrace::steps(), std::vector<std::string>{"down"});
    EXPECT_FALSE(downFlag);
    EXPECT_DOUBLE_EQ(speNums.moveDis, 7);
    stepBy(0.02 * 3 * bub_height / 7 + 0.03);
    EXPECT_TRUE(downFlag);
}

TEST_F(BoardSpecials, ADoorPairNeverOutlivesItsLevel) {
    play(board(4, emptyCells(28, 35)));
    holdBoard();
    DoorImpl::delDoor();
    auto pair = DoorImpl::openPair();
    ASSERT_TRUE(pair);
    // The next level starts before the 3 s close; its board is full.
    play(board(4));
    holdBoard();
    EXPECT_FALSE(DoorImpl::openPair());
    stepBy(4);
    EXPECT_NE(cellCode(pair->first), 0) << "the old close empties nothing on the new board";
    EXPECT_NE(cellCode(pair->second), 0);
    DoorImpl::delDoor();  // the next door tick closes no stale pair either
    for (int i = 1; i <= 36; ++i) EXPECT_NE(cellCode(i), 0) << i;
}

// ---- dye wobble ----

TEST_F(BoardSpecials, DyeWobbleIsAboutTheCellCentreAndSparesABubbleMovingIn) {
    // Dye 18 in cell 5; its neighbours 4 (stone, still flying in) and 6 (wood, mid-hop).
    play(board(4, {{5, 18}, {4, 28}, {6, 27}}));
    holdBoard();
    isIceFlag = true;
    auto flying = sours.at(4)->node;
    flying->setPosition(static_cast<float>(centre(4).x - 100), static_cast<float>(centre(4).y + 60));
    auto in = engine::moveTo(0.4f, {static_cast<float>(centre(4).x), static_cast<float>(centre(4).y)});
    in->setTag(kIntoCellActionTag);
    flying->runAction(in);
    auto hopping = sours.at(6)->node;
    hopping->runAction(engine::jumpBy(0.5f, {0.f, 0.f}, 12.f, 1));
    stepBy(0.12);
    ASSERT_GT(std::abs(hopping->getPositionY() - centre(6).y), 1.0) << "caught mid-hop";
    ASSERT_TRUE(dyeBall(14));
    stepBy(0.6);
    EXPECT_NEAR(flying->getPositionX(), centre(4).x, 0.01) << "the bubble flying in reaches its cell";
    EXPECT_NEAR(flying->getPositionY(), centre(4).y, 0.01);
    EXPECT_NEAR(hopping->getPositionX(), centre(6).x, 0.01) << "the cut hop leaves no offset";
    EXPECT_NEAR(hopping->getPositionY(), centre(6).y, 0.01);
}

// ---- limit counters ----

TEST_F(BoardSpecials, LimitCountersAreDrawnAndRedrawnAsTheyCount) {
    play(board(4, {{20, 72}}));
    holdBoard();
    BubblePtr limit = sours.at(20);
    auto digits = [&] {
        std::string s;
        for (const auto& c : sours.at(20)->node->getChildren())
            if (auto sp = std::dynamic_pointer_cast<engine::Sprite>(c)) s += sp->getFrameName();
        return s;
    };
    const int n = limit->limitNum;
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 10);
    EXPECT_EQ(digits(), "num_" + std::to_string(n) + ".png");
    EXPECT_EQ(playDump()["limits"]["20"], n);
    SpecialImpl::limitBall(limit);
    EXPECT_EQ(digits(), "num_" + std::to_string(n - 1) + ".png");
    EXPECT_EQ(playDump()["limits"]["20"], n - 1);
}
