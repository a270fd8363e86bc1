#include "board/ResImpl.h"

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "board/Removal.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "extras/PetImpl.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "foundation/InfoSea.h"
#include "specials/BoardPushes.h"
#include "specials/DoorImpl.h"
#include "specials/BombImpl.h"
#include "specials/IceHold.h"
#include "specials/PlayEffects.h"

namespace game::ResImpl {

namespace {

// The points per bubble of the level about to start: the score prop raises
// them only while one of the level's bought slots holds it, so a level never
// inherits the raised value from one that was left early.
void resetPointsPerBubble() {
    bool scoreProp = false;
    for (int code : propSelected)
        if (code == 42) scoreProp = true;
    speNums.scoreSingle = 100 + (scoreProp ? speNums.addScore : 0);
    scoreAddFlag = scoreProp;
}
}  // namespace

void initShootVariable() {
    playGameFlag = false;
    all_lev_suc_flag = false;
    all_lev_fail_flag = false;
    touchFlag = false;
    isGameLayerPause = isShootLayerPause = bubPause = true;
    isTwoLayer = true;
    readyGoFlag = true;
    shootReadyOk = true;
    dealRunFlag = true;
    runFlyFlag = true;
    isIceFlag = true;
    isPetIceFlag = true;
    iceFreezeHolds = false;
    firePauseHolds = false;
    ++iceFreezeSerial;  // a freeze end still pending from the last level ends nothing here
    emptyRemove_flag = goldRemove_flag = false;
    isGold = isEnergy = isInScore = false;
    isEmpty = all_isFireFlag = false;
    speNums.moveDis = 1;
    conNum = 1;
    conTimeArray = {0, 0};
    vBallFirstColor = 0;
    barGamePer = 0;
    scoreCurMaxFlag = true;
    mainBestScoreFlag = true;
    mainScoreLabel_two = nullptr;
    mainBestLabel_two = nullptr;
    mainGoldLabel_two = nullptr;
    effectShootTable.clear();
    effectShootTable1.clear();
    effectChrashTable.clear();
    effectTwoTable.clear();
    effectTwoTableLong.clear();
    seqTable.clear();
    tmpSB.clear();
    wavePropNum = 0;
    otherPropNum = 0;
    otherPropBub = 0;
    x_nineopen = 0;
    boss_hpNum = limit_sea ? InfoBoss::bossOfLayer(seaAltarSeq).bossHp : InfoBoss::bossOfArea(largeLevel).bossHp;
    bossIntroFlag = true;
    drop_Lar_Nums = 1;
    drop_Sep_Nums = 0;
    // A boss level never starts with the charge an earlier boss level left.
    boss_xpNum = 0;
    bossBarPer = 0;
    bossInit_x = bossInit_y = 0;
    if (limit_sea)
        seaAltarBackTime = InfoSea::seaBackTimes(seaAltarSeq) + (seaAddTimeAllLevFlag ? seaAddTimeAll : 0);
    seaLast10WarnFlag = false;
    all_game_pet_feed_flag = true;
    all_game_pet_skillCd_flag = true;
    all_game_pet_skill_cd = 0;
    // The 2 s lock after a pet ball ends by a play timer, which never fires
    // once its level has gone: a level left within the lock must not carry it.
    petCw_bubV_flag = true;

    // What a shot of the previous level may have left deferred or pointed at:
    // none of it may act on the new board.
    gLinked = 0;
    gBomb = 0;
    gKey = 0;
    gKeyBub = nullptr;
    disBubF = nullptr;
    qqBall = nullptr;
    pot = -1;
    y6_q = x6_q = 0;
    scheFlag = false;
    stabFlag = false;
    runningBubble = nullptr;
    sprBallCur = nullptr;
    lastDelFlag = true;
    waveFlag = true;
    downFlag = true;
    all_fire_down_flag = true;
    levelStartFlag = 0;
    compareColor = 0;
    dye_flag = false;
    isfireBubble = isCanStartBezier = false;
    fireBublleLine = fireBublleCol = 0;
    steelNum = 0;
    bomb_Key = false;
    seq_count = sco_count = seq_addScore = 0;
    DoorImpl::resetDoors();
    resetPushes();
    resetPointsPerBubble();
}

void initAfterLoadLevs() { initInfoAll(); }

void initInfoAll() {
    infoAll = {};
    infoAll.petMulNum = PetImpl::haveBubNum();
}

void resetCurBubLevel() {
    for (int i = 1; i <= sours.size(); ++i) {
        if (Bubble* b = sours.peek(i)) {
            b->isFind = 0;
            b->isSearch = 0;
        }
    }
    // curBubLevel is a reference to sours: the same table under two names.
}

void resetProp() {
    goldSec = {0, 0, 0};
    propColor = {0, 0, 0};
    propSelected = {0, 0, 0};
}

void initLarLev() {
    retryLev = 0;
    cur_LevNum = 1;
    if (mapLayer) {
        mapLayer->removeAllChildren();
        mapLayer = nullptr;
    }
}

}  // namespace game::ResImpl
