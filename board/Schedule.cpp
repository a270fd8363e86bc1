/*
 * Runs a level on repeating timers. The board first rises into place, two start banners follow
 * through delayed calls, and then the main tick and the idle timers begin. The main tick checks
 * for a loss, lowers the board, and then either settles one deferred result or advances the shot.
 * A timer's starter stops or checks its old handle, so calling it again leaves a single timer. The
 * flag isGameLayerPause works in reverse of its name: play moves while it is true.
 */
#include "board/Schedule.h"

#include <algorithm>
#include <string>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/GameLayer.h"
#include "board/Launcher.h"
#include "board/LevelEnd.h"
#include "board/LevelTimers.h"
#include "board/LinkImpl.h"
#include "board/RateImpl.h"
#include "board/Removal.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "extras/SeaAltarHud.h"
#include "foundation/Audio.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoSpeed.h"
#include "foundation/Util.h"
#include "levelflow/LevLarLayer.h"
#include "specials/BossImpl.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

engine::Scheduler& sched() { return engine::Director::instance().getScheduler(); }

// Repeats without end, so the returned handle must be kept to stop it.
ScheduleHandle every(float interval, void (*fn)(), const char* name) {
    return sched().schedule([fn](float) { fn(); }, interval, -1, 0.f, name);
}

// A start banner: grows in from a tenth of its size, settles and fades.
void readyBanner(const std::string& file, float peak) {
    if (!twoLayer) return;
    auto s = engine::Sprite::create(REPATHLT + file);
    s->setPosition(240.f, 400.f);
    s->setScale(0.1f);
    s->runAction(engine::sequence({engine::scaleTo(0.3f, peak), engine::scaleTo(0.15f, 1.f),
                                   engine::fadeOut(0.25f)}));
    twoLayer->addChild(s, 5);
    effectTwoTable.push_back(s);
}

// Screen height of a board bubble's cell below which the idle timers pick it.
bool onScreen(int idx) { return screenHeightOfCell(idx) < screenHeight; }

}  // namespace

void unschedule(ScheduleHandle handle) { sched().unschedule(handle); }

// The world-map handles hpScheHandleId and adScheHandleId are not in this list and keep running.
// Neither is seqScheHandleId, whose tick ends itself once the level generation changes.
void stopSchedule() {
    for (ScheduleHandle h :
         {gameLayerHandleId, goldAutoCrackHandleId, levelStartHandleId, twoCurScoreHandleId,
          ranShakeBubHandleId, ranEmptyBubHandleId, introScheHandleId, smaLevHandleId,
          larLevHandleId, emptyLetterFlyScheHandleId, ranDoorScheHandleId, ranBossSepScheHandleId,
          ranBossLarTimeScheHandleId, nearFailSoundScheHandleId, nearLast10SecScheHandleId,
          timeSeaAltarScheHandleId, fireScheHandleId, manyFireScheHandleId, petSkillCdHandleId})
        stopSepSche(h);
}

// ---- level start ----

void controlGameLayer() {
    stopSepSche(levelStartHandleId);
    levelStartHandleId = every(scheTime.controlScheTime, gameLayerStart, "levelStart");
    // Marks the whole start phase, from here until afterReady_lt sets it back to 0.
    levelStartFlag = 1;
}

void gameLayerStart() {
    if (!shootLayer) return;
    if (limit_sea) readyGoFlag = false;
    // Arrival is tested before the pause flag, so a layer already at 0 starts the banners even
    // while paused. The delays of 0.8, 1 and 0.2 s then bring initTwoBalls about 2 s later.
    if (shootLayer->getPositionY() >= 0) {
        stopSepSche(levelStartHandleId);
        // Deals first, because the launcher sprite is made from bub1.
        startReadyBubOneTime();
        sprBallCur = launcherBubSprite(bub1, 2);
        if (jBjLayer) jBjLayer->addChild(sprBallCur, 1, tagNums.jBjLayer.bub1);
        changeBubFlag = false;
        readyGoFlag = false;
        soundLevStart();
        readyBanner("readyGo.png", 1.6f);
        playDelay(0.8f, afterGo_lt, "afterGo_lt");
        return;
    }
    if (!isGameLayerPause) return;
    changeBubFlag = false;
    shootLayer->setPositionY(shootLayer->getPositionY() + static_cast<float>(speNums.gameLayerUp));
}

void afterGo_lt() {
    readyBanner("readyGo1.png", 2.f);
    playDelay(1.f, afterReady_lt, "afterReady_lt");
    if (limit_sea) playDelay(1.f, seaLayerStart, "afterGo_seaIntroLt");
}

void afterReady_lt() {
    dSpeed = InfoSpeed::dropSpeedsFor(limit_sea ? seaAltarSeq : getRetryLevByCurLevNum());
    gameLayerMoveShce();
    goldAutoCrackSchedule();
    randomShakeSche();
    randomEmptySche();
    empty_letterFly();
    startLevelTimers();
    if (isBoss()) aniBoss();
    levelStartFlag = 0;
    if (gameBgLayer) {
        Util::removeByTagUtil(gameBgLayer, tagNums.gameBgLayer.wLine0);
        auto line = engine::Sprite::create(REPATH + "warnLine0.png");
        line->setPosition(240.f, static_cast<float>(linePot.e));
        gameBgLayer->addChild(line, 1, tagNums.gameBgLayer.wLine0);
    }
    playDelay(0.2f, initTwoBalls, "initTwoBalls");
}

// ---- main tick ----

void gameLayerMoveShce() {
    stopSepSche(gameLayerHandleId);
    gameLayerHandleId = every(scheTime.runScheTime, gameLayerMove, "gameLayerMove");
}

// Settles at most one pending result per call, in the order group, blast, key; with two pending,
// the second waits for a later tick. Each flag drops before its handler runs, so a handler can
// raise it anew without having it wiped.
bool resolveDeferredResult() {
    if (gLinked) {
        gLinked = 0;
        lastDelLinkBubs();
    } else if (gBomb) {
        gBomb = 0;
        bombDelLinkBubs();
    } else if (gKey) {
        gKey = 0;
        // A local copy, so keyDeal's argument stays the same if gKeyBub is reassigned while it
        // runs.
        BubblePtr key = gKeyBub;
        keyDeal(key);
    } else {
        return false;
    }
    return true;
}

void gameLayerMove() {
    if (isGameLayerPause) {
        if (waveFlag) {
            isFail();
            // A loss ends the level in the tick that finds it: nothing more moves.
            if (all_lev_fail_flag) return;
            if (scanBossEye(isBoss())) bossComeEffect();
        }
        if (isIceFlag && shootLayer) {
            gameLayerX = shootLayer->getPositionX();
            gameLayerY = shootLayer->getPositionY();
            double step = speNums.moveDis / 2;
            shootLayer->setPosition(static_cast<float>(gameLayerX),
                                    static_cast<float>(gameLayerY - step));
            // startY falls by the same step as the layer. Screen heights are derived from gStartY
            // - startY, so the two must move together.
            startY -= step;
            if (retryLev == 1 && waveFlag && infoInt("x_intro_key") == 0 && scanKeyEye()) intro_key();
        }
    }
    // Pending results wait too while scheFlag is off, and a tick that settles one does not also
    // advance the shot.
    if (!isGameLayerPause || !scheFlag) return;
    if (!resolveDeferredResult()) shootAndLink();
}

// Starts no timer of its own: it opens the last part of gameLayerMove, which does the work on its
// next tick.
void controlShootByXYSchedule() {
    stabFlag = false;
    scheFlag = true;
}

void goldAutoCrackSchedule() {
    stopSepSche(goldAutoCrackHandleId);
    goldAutoCrackHandleId = every(scheTime.goldScheTime, [] {
        if (isGameLayerPause) goldBall();
    }, "goldAutoCrack");
}

void empty_letterFly() {
    stopSepSche(emptyLetterFlyScheHandleId);
    emptyLetterFlyScheHandleId = every(scheTime.letterFlyTime, removeTwoLayerLongEffect, "emptyLetterFlyScheHandleId");
}

// ---- score ticker ----

void controlTwoCurScore() {
    // Raising the flag is enough while the ticker still runs, even in the gap between catching up
    // with the score and stopping.
    twoCurScoreScheFlag = true;
    if (!sched().isScheduled(twoCurScoreHandleId))
        twoCurScoreHandleId = every(0.01f, twoCurScoreSche, "twoCurScore");
}

void twoCurScoreSche() {
    if (!twoCurScoreScheFlag || !mainScoreLabel_two) {
        twoCurScoreScheFlag = false;
        stopSepSche(twoCurScoreHandleId);
        return;
    }
    // The label's text is the counter: from 950 to 1180 the steps are 100, 100 and 30. Once level,
    // one tick drops the flag and the next stops the timer.
    long long shown = std::atoll(mainScoreLabel_two->getString().c_str());
    if (shown < curScores) {
        long long stepBy = std::min<long long>(100, curScores - shown);
        mainScorePic(stepBy);
        if (!mainBestScoreFlag) mainBestScorePic(stepBy);
    } else {
        twoCurScoreScheFlag = false;
    }
}

// ---- idle animations ----

void randomShakeSche() {
    stopSepSche(ranShakeBubHandleId);
    ranShakeBubHandleId = every(scheTime.shakeScheTime, randShake, "randShake");
}

void randomEmptySche() {
    stopSepSche(ranEmptyBubHandleId);
    ranEmptyBubHandleId = every(scheTime.changeScheTime, EmptyChange, "EmptyChange");
}

namespace {
std::vector<int> pickable(bool emptyOnly) {
    std::vector<int> out;
    for (int i = sours.size(); i >= 1; --i) {
        Bubble* b = sours.peek(i);
        if (!b || !onScreen(i)) continue;
        if (emptyOnly && b->bubColor != 33) continue;
        out.push_back(i);
    }
    return out;
}
// v must not be empty; both callers check that before drawing.
int drawOne(const std::vector<int>& v) {
    return v[static_cast<size_t>(engine::Random::instance().range(0, static_cast<int>(v.size()) - 1))];
}
}  // namespace

void randShake() {
    if (sours.size() == 0 || !isGameLayerPause || !isIceFlag) return;
    auto cand = pickable(false);
    if (cand.empty()) return;
    Hex h = new_hex(drawOne(cand));
    shakBubble(h.col, h.row, 3);
}

bool notInlist(const SList& list, int idx) {
    for (const auto& e : list)
        if (e.first == idx) return false;
    return true;
}

// Walks depth-first, so a cell keeps the reach left on the path that found it first, which need
// not be the shortest. A reach of 0 is still recorded, and -1 ends the walk, as do empty cells and
// the board's edges.
void getSList2(SList& list, int row, int col, int reach) {
    if (row < 1 || row > lineNum || col < 1 || col > colNum || reach < 0) return;
    int idx = (row - 1) * colNum + col;
    if (!notInlist(list, idx) || !sours.peek(idx)) return;
    list.emplace_back(idx, reach);
    int k = (row % 2 != 0) ? 1 : -1;
    const int steps[8][2] = {{-1, 0}, {-1, -k}, {-1, 1}, {1, 0}, {0, -1}, {0, 1}, {1, -k}, {1, 1}};
    for (const auto& s : steps) getSList2(list, row + s[0], col + s[1], reach - 1);
}

void shakBubble(int col, int row, int reach) {
    SList list;
    getSList2(list, row, col, reach);
    for (const auto& [idx, c] : list) {
        Bubble* b = sours.peek(idx);
        if (!b || !b->node || b->node->isRunningAction()) continue;
        // c is the reach left: the centre with 3 hops 7 high in 0.4 s, a cell with 0 hops 4 high
        // in 0.7 s.
        b->node->runAction(engine::jumpBy((7 - c) / 10.f, {0.f, 0.f}, static_cast<float>(c + 4), 1));
    }
}

void EmptyChange() {
    if (sours.size() == 0 || !isGameLayerPause) return;
    auto cand = pickable(true);
    if (cand.empty()) return;
    Bubble* b = sours.peek(drawOne(cand));
    if (!b->node) return;
    // The second half goes to an absolute skew of 0, so repeated leans do not add up.
    b->node->runAction(engine::sequence({engine::skewBy(0.5f, 0.f, -20.f), engine::skewTo(0.5f, 0.f, 0.f)}));
}

// ---- world-map timers ----

void hpImpl() {
    if (infoInt("x_HP") != speNums.hpTwo) updateHp(hpNeedTimes.updHP, "upd");
}

void adImpl() {
    // A record without x_adok_times does not block the gift; a stored count of 0 or less does.
    if (infoSours.contains("x_adok_times") && infoInt("x_adok_times") <= 0) return;
    if (infoInt("x_adok_flag") == 1) return;
    updateAd();
}

void updateAd() {
    // Zero seconds left still counts as waiting; the gift opens once the remainder is negative.
    if (GameImpl::adRemainSeconds() >= 0) return;
    if (infoSours.contains("x_adok_times") && infoInt("x_adok_times") <= 0) return;
    // This flag also keeps adImpl from coming back here on its later ticks.
    setInfoInt("x_adok_flag", 1);
    saveInfoSep();
    LevLarLayer::updateAdGift();
}

namespace Schedule {
void hpSchedule() {
    stopSepSche(hpScheHandleId);
    hpScheHandleId = every(scheTime.hpTimeSche, hpImpl, "hpSchedule");
}
void adSchedule() {
    stopSepSche(adScheHandleId);
    adScheHandleId = every(1.f, adImpl, "adSchedule");
}
}  // namespace Schedule

}  // namespace game
