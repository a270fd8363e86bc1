// Special shots in the running play scene: a key or boss in a blast, real
// steel, bomb and pet fire flights, and the delayed steps of a shot (the fire
// ball's curve, the placement step after a door) against held play and the
// level's end.
#include "board/LevelEnd.h"
#include "board/LevelFile.h"
#include "board/Points.h"
#include "board/ShotTrace.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"
#include "play_fixture.h"
#include "specials/BombImpl.h"
#include "board/Removal.h"
#include "specials/PlayEffects.h"
#include "specials/PlayHold.h"
#include "specials/SpecialImpl.h"

using namespace game;

namespace {

// Four full rows with the key (or the boss) in row 1, column 5.
std::string boardText(int keyCode, const std::string& serve = "[1,2,3,4]") {
    std::string balls;
    for (int i = 1; i <= 36; ++i) {
        int code = i == 5 ? keyCode : 1 + (i * 7) % 4;
        if (i > 1) balls += ',';
        balls += std::to_string(code);
    }
    return R"({"levballs":{"lines":4,"oneline":9,"balls":[)" + balls + R"(]},"serveballs":{"balls":)" + serve +
           "}}";
}

int occupied() {
    int n = 0;
    for (int i = 1; i <= sours.size(); ++i) n += sours.peek(i) != nullptr;
    return n;
}

}  // namespace

class SpecialsPlay : public PlayTest {
protected:
    // A bomb bubble placed at (row, col) as if the shot had just landed there.
    void bombLandsAt(int row, int col, int code = 31) {
        pot = cellIndex(row, col);
        BubblePtr b = GameImpl::getBub(code, pot);
        sours.set(pot, b);
        attachBubSprite(b, new_XY(row, col));
        y6_q = row;
        x6_q = col;
        compareColor = code;
    }
    // The screen point of a cell's centre.
    engine::Vec2 cellOnScreen(int row, int col) const {
        Point p = new_XY(row, col);
        return {static_cast<float>(p.x), static_cast<float>(p.y - (gStartY - startY))};
    }
    void fireAt(int row, int col) {
        bub1 = speBubs.petFire;
        touchAt(cellOnScreen(row, col));
    }
};

TEST_F(SpecialsPlay, KeyInABlastWinsANormalLevelAtOnce) {
    useLevelText(60, boardText(speBubs.bubKey));
    open(60);
    ASSERT_TRUE(untilReady());
    sours.clearCell(cellIndex(2, 5));
    bombLandsAt(2, 5);  // beside the key in row 1
    SpecialImpl::placementStep();
    EXPECT_TRUE(all_lev_suc_flag);
    EXPECT_EQ(gBomb, 0) << "no blast removal before the win";
}

TEST_F(SpecialsPlay, KeyInABlastOnABossLevelCostsOneHitAndTakesOnlyTheBomb) {
    const int shown = areaLevels(2).shown;
    useLevelText(61, boardText(201));
    open(61, 2, shown, 30);
    ASSERT_TRUE(untilReady());
    ASSERT_TRUE(isBoss());
    const int hp = boss_hpNum;
    ASSERT_GT(hp, 1);
    sours.clearCell(cellIndex(2, 5));
    bombLandsAt(2, 5);
    const int before = occupied();
    SpecialImpl::placementStep();
    EXPECT_EQ(boss_hpNum, hp - 1);
    EXPECT_FALSE(all_lev_suc_flag);
    EXPECT_EQ(gBomb, 0);
    EXPECT_EQ(cellCode(cellIndex(2, 5)), 0) << "the bomb's own bubble goes";
    EXPECT_EQ(occupied(), before - 1) << "the blast's marks stay on the board";
}

TEST_F(SpecialsPlay, ABombShotBlastsWhereItLandsAndScoresEveryBubble) {
    useLevelText(62, boardText(speBubs.bubKey, "[31,1,2]"));
    open(62);
    ASSERT_TRUE(untilReady());
    ASSERT_EQ(bub1, speBubs.bomb);
    const int before = occupied();
    const int scoreBefore = curScores;
    shoot(60);
    ASSERT_TRUE(untilSettled());
    EXPECT_FALSE(all_lev_suc_flag);
    ASSERT_FALSE(ShotTrace::steps().empty());
    EXPECT_EQ(ShotTrace::steps().front(), "bomb");
    // The bomb itself and its ring of up to six go at once.
    const int gone = before + 1 - occupied();
    EXPECT_GE(gone, 3);
    EXPECT_LE(gone, 7);
    EXPECT_GT(curScores, scoreBefore);
}

TEST_F(SpecialsPlay, ABoughtBombUpgradeAddsOneRing) {
    loadStreFirst();
    EXPECT_EQ(SpecialImpl::blastSize(0), 2);
    updateStre(strengthSeq.bombRes);
    EXPECT_EQ(SpecialImpl::blastSize(0), 3);
}

TEST_F(SpecialsPlay, ASteelShotPiercesItsWayAndScoresAtItsEnd) {
    useLevelText(63, boardText(speBubs.bubKey));
    open(63);
    ASSERT_TRUE(untilReady());
    bub1 = speBubs.steel;
    const int before = occupied();
    const int scoreBefore = curScores;
    shoot(100);
    ASSERT_TRUE(untilSettled());
    const int hits = before - occupied();
    EXPECT_GE(hits, 1);
    const long long expected = 100 + (hits <= 3 ? 100 : (hits - 2) * 100LL);
    EXPECT_EQ(curScores - scoreBefore, expected) << hits << " hits";
    EXPECT_EQ(steelNum, 0);
    EXPECT_FALSE(all_lev_suc_flag);
}

TEST_F(SpecialsPlay, PetFireBallCurvesToItsCellAndBlastsThere) {
    useLevelText(64, boardText(speBubs.bubKey));
    open(64);
    ASSERT_TRUE(untilReady());
    const int target = cellIndex(3, 3);
    fireAt(3, 3);
    ASSERT_TRUE(runningBubble);
    EXPECT_EQ(fireBublleLine, 3);
    EXPECT_EQ(fireBublleCol, 3);
    run(0.25);
    EXPECT_NE(cellCode(target), 0) << "the curve takes half a second";
    run(0.5);
    EXPECT_EQ(cellCode(target), 0);
    EXPECT_EQ(cellCode(cellIndex(3, 2)), 0) << "and its ring";
    EXPECT_FALSE(isfireBubble);
}

TEST_F(SpecialsPlay, PetFireBallAimedBelowTheBoardIsNotLaunched) {
    useLevelText(65, boardText(speBubs.bubKey));
    open(65);
    ASSERT_TRUE(untilReady());
    bub1 = speBubs.petFire;
    touchAt(cellOnScreen(7, 3));
    EXPECT_FALSE(runningBubble);
}

TEST_F(SpecialsPlay, PetFireCurveWaitsWhilePlayIsHeldAndDiesWithTheLevel) {
    useLevelText(66, boardText(speBubs.bubKey));
    open(66);
    ASSERT_TRUE(untilReady());
    const int target = cellIndex(3, 3);
    fireAt(3, 3);
    run(0.1);
    Util::pauseBub();
    run(2);
    EXPECT_TRUE(runningBubble) << "held play holds the curve";
    EXPECT_NE(cellCode(target), 0);
    resumeBub();
    run(1);
    EXPECT_EQ(cellCode(target), 0) << "and it lands once play runs again";

    // A level lost under the curve: the ball never blasts.
    ASSERT_TRUE(untilSettled());
    ASSERT_TRUE(untilReady());
    const int other = cellIndex(2, 7);
    ASSERT_NE(cellCode(other), 0);
    fireAt(2, 7);
    ASSERT_TRUE(runningBubble) << gBomb << " " << gLinked << " " << seqTable.size() << " " << touchFlag;
    run(0.1);
    const int score = curScores;
    // The board drops past the fail line: the next tick loses the level.
    startY -= 700;
    shootLayer->setPositionY(shootLayer->getPositionY() - 700);
    run(1);
    EXPECT_TRUE(all_lev_fail_flag);
    EXPECT_NE(cellCode(other), 0);
    EXPECT_EQ(curScores, score);
}

TEST_F(SpecialsPlay, ABombsBlastAtADoorExitWaitsWhilePlayIsHeldAndNeverRunsAfterTheLevel) {
    useLevelText(67, boardText(speBubs.bubKey));
    open(67);
    ASSERT_TRUE(untilReady());
    // The exit door's placement step, as the door pass defers it.
    auto exitStep = [] { playStepAfter(static_cast<float>(speNums.jumpTime), [] { link_impl(); }, "exit"); };
    sours.clearCell(cellIndex(4, 5));
    bombLandsAt(4, 5);
    scheFlag = true;  // as after a launch: the main tick runs the shot's results
    exitStep();
    Util::pauseBub();
    run(1);
    EXPECT_NE(cellCode(cellIndex(4, 4)), 0) << "nothing blasts under held play";
    resumeBub();
    run(0.2);
    EXPECT_NE(cellCode(cellIndex(4, 4)), 0) << "0.3 s of running play";
    run(0.3);
    EXPECT_EQ(cellCode(cellIndex(4, 4)), 0);
    EXPECT_EQ(cellCode(cellIndex(4, 5)), 0);

    // Won meanwhile: the blast never comes.
    ASSERT_TRUE(untilSettled());
    ASSERT_TRUE(untilReady());
    sours.clearCell(cellIndex(3, 5));
    bombLandsAt(3, 5);
    exitStep();
    all_lev_suc_flag = true;
    run(1);
    EXPECT_NE(cellCode(cellIndex(3, 4)), 0);
    EXPECT_EQ(gBomb, 0);
}
