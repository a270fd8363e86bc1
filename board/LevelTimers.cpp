/*
 * Starts, stops and answers the timers that run during a level: introduction cards, boss attacks,
 * warning sounds, the sea-altar countdown, falling fire and the pet cool-down. Each repeating
 * timer keeps its handle in a global, and restart replaces the one running under it. The callbacks
 * read the shared flags when they fire, so many of them wait or stop themselves instead of being
 * cancelled from outside. The sea-altar countdown can also be held and resumed in the middle of an
 * interval. runningTimersDump reports which registered handles are still scheduled.
 */
#include "board/LevelTimers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/BoardScan.h"
#include "board/Removal.h"
#include "board/GameLayer.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "extras/PetImpl.h"
#include "extras/PlayCopy.h"
#include "extras/SeaAltarHud.h"
#include "foundation/Audio.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/SucFailLayer.h"
#include "specials/BoardPushes.h"
#include "specials/BossImpl.h"
#include "specials/DoorImpl.h"
#include "specials/HudTips.h"
#include "specials/IntroCards.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

engine::Scheduler& sched() { return engine::Director::instance().getScheduler(); }

// A registry timer: the previous entry under the same handle is stopped
// first, so that a restart never leaves two running. Intervals at or below
// zero would fire on every frame; they are raised to the smallest one.
void restart(engine::ScheduleHandle& handle, double interval, void (*fn)(), const char* name) {
    stopSepSche(handle);
    float at = static_cast<float>(std::max(interval, kMinTimerInterval));
    handle = sched().schedule([fn](float) { fn(); }, at, -1, 0.f, name);
}

// Zero stands for no timer: pauseSeaCountdown and keyDeal test the handle before they act.
void stopHandle(engine::ScheduleHandle& handle) {
    stopSepSche(handle);
    handle = 0;
}

const BossRow& currentBoss() { return InfoBoss::boss(limit_sea ? seaAltarSeq : largeLevel); }

// A true flag means running here, despite the names: soundRepeat sounds only while
// isGameLayerPause is true. Play counts as held only when all three are false, so one true flag
// lets the pet cool-down tick.
bool playHeld() { return !isGameLayerPause && !isShootLayerPause && !bubPause; }

}  // namespace

void startLevelTimers() {
    introSchedule();
    if (isBoss()) randomBossSepSche();
    if (GameImpl::isHaveFire()) Schedule::fireCrackSche();
    if (GameImpl::isDoor()) DoorImpl::randomDoorSche();
}

// ---- introduction poll ----

void introSchedule() { restart(introScheHandleId, scheTime.introScheTime, introImplSche, "introScheHandleId"); }

void introImplSche() {
    if (!isGameLayerPause || !isTwoLayer) return;
    for (int color : searchEye_introBubs()) {
        // One card per tick: the first colour that needs one is shown, and the others wait for a
        // later poll.
        if (isNeedIntro(color)) {
            introBubPop(color);
            return;
        }
    }
}

// ---- boss timers ----

void randomBossSepSche() {
    int every = currentBoss().bossSepTime;
    // A boss without a small skill interval throws nothing on its own.
    if (every <= 0) return;
    // The check above matters because restart would raise an interval of 0 to the smallest one and
    // throw almost without pause.
    restart(ranBossSepScheHandleId, every, ranBossSep, "ranBossSepScheHandleId");
}

void randomBossLarTimeSche() {
    restart(ranBossLarTimeScheHandleId, scheTime.larBossTimeSche, ranBossLarCountTime,
            "ranBossLarTimeScheHandleId");
}

void ranBossSep() {
    if (!BossImpl::mayAct()) return;
    ++bossSepVolleys;
    drop_Sep_Nums = engine::Random::instance().range(1, std::max(currentBoss().bossSepNums, 1));
    BossImpl::dropBossSep();
}

void ranBossLarCountTime() {
    if (!BossImpl::mayAct()) return;
    const BossRow& boss = currentBoss();
    // drop_Lar_Nums counts stages from 1. With 3 stages, 1 to 3 read entries 0 to 2 of
    // bossLarTime, and 4 stops the timer before the lookup below.
    if (drop_Lar_Nums > boss.stages()) {
        // Every stage has fired: the big skill is over for this level.
        stopHandle(ranBossLarTimeScheHandleId);
        drop_Lar_Nums = 1;
        return;
    }
    // Between a full bar and the block the charge waits.
    if (bossLarFirePending) return;
    ++boss_xpNum;
    bossBarPer = BossImpl::barPercent(boss_xpNum, boss.bossLarTime[static_cast<size_t>(drop_Lar_Nums - 1)]);
    // Only a tick that lands exactly on 100 counts a big skill; above 100 the bar is not redrawn.
    if (bossBarPer <= 100) changBossXpBarPer();
    if (bossBarPer == 100) ++bossLarSkills;
}

// ---- warning sounds ----

void nearFailLinesche() {
    restart(nearFailSoundScheHandleId, scheTime.nearFailSoundTime, soundRepeat, "nearFailSoundScheHandleId");
}

void soundRepeat() {
    if (isGameLayerPause) soundNearFailLine();
}

void nearLast10SecSche() {
    restart(nearLast10SecScheHandleId, 1.0, soundRepeat_sea, "nearLast10SecScheHandleId");
    // Set so that the countdown starts this warning once, not on each tick below 10.
    seaLast10WarnFlag = true;
}

void soundRepeat_sea() {
    if (isGameLayerPause) soundNearFailLine();
}

// ---- sea-altar countdown ----

namespace {
// Game time of the countdown's last tick (or start), and the part of a second
// counted when the sea-altar pause stopped it.
double seaLastTick = 0.0;
double seaPartSecond = 0.0;
}  // namespace

void backTimeSchedule_seaAltar() {
    restart(timeSeaAltarScheHandleId, scheTime.backScheTime, backToTimeSche_seaAltar, "timeSeaAltarScheHandleId");
    seaLastTick = sched().now();
    seaPartSecond = 0.0;
}

void pauseSeaCountdown() {
    if (!timeSeaAltarScheHandleId) return;
    // With an interval of 1 s, a pause 0.4 s after a tick keeps 0.4. The clamp holds the kept part
    // to one interval at most when a tick is late.
    seaPartSecond = std::clamp(sched().now() - seaLastTick, 0.0, static_cast<double>(scheTime.backScheTime));
    stopHandle(timeSeaAltarScheHandleId);
}

void resumeSeaCountdown() {
    stopSepSche(timeSeaAltarScheHandleId);
    const double interval = static_cast<double>(scheTime.backScheTime);
    // A kept 0.4 s of a 1 s interval makes the first tick due after 0.6 s, the next ones after 1 s
    // each. A second pause 0.3 s after the resume keeps 0.7, since seaLastTick is set back by the
    // kept part.
    const double first = std::max(interval - seaPartSecond, kMinTimerInterval);
    timeSeaAltarScheHandleId = sched().schedule([](float) { backToTimeSche_seaAltar(); },
                                                static_cast<float>(interval), -1, static_cast<float>(first),
                                                "timeSeaAltarScheHandleId");
    // The kept part counts as already elapsed since the (virtual) last tick.
    seaLastTick = sched().now() - seaPartSecond;
    seaPartSecond = 0.0;
}

void seaAltarCountdownStart() {
    backTimeFun_seaAltar();
    backTimeSchedule_seaAltar();
}

void backToTimeSche_seaAltar() {
    // After a win the clock stops before it is lowered, so the win cannot turn into a timeout.
    if (all_lev_suc_flag && timeSeaAltarScheHandleId) {
        stopHandle(timeSeaAltarScheHandleId);
        return;
    }
    seaLastTick = sched().now();
    seaAltarBackTime -= 1;
    if (seaAltarBackTime < -1) {
        stopHandle(timeSeaAltarScheHandleId);
        return;
    }
    // From 2 the ticks show 1 and 0, and the third reaches -1 and ends the level. The timer is
    // stopped first so that no further tick follows the ending.
    if (seaAltarBackTime == -1) {
        stopHandle(timeSeaAltarScheHandleId);
        if (all_lev_fail_flag) failSeaAltar();
        else SucFailLayer::fail10Back();
        return;
    }
    PlayCopy::updateBackTime_seaAltar();
    if (seaAltarBackTime < 10 && !seaLast10WarnFlag) nearLast10SecSche();
}

// ---- fire ----

double fireFallTime(double y) {
    // A fire shed at or below the warning line would get no time, or a
    // negative one, and its sparks an interval that fires every frame.
    return std::max((y - linePot.e) / speNums.fireSpeedDis, kMinTimerInterval);
}

namespace Schedule {

void fireCrackSche() { restart(fireScheHandleId, scheTime.fireTime, dealFireSche, "fireScheHandleId"); }

// No fire left or a lost level ends the timer; a missing layer or a fire still falling only skips
// this tick.
void dealFireSche() {
    if (!GameImpl::isHaveFire() || all_lev_fail_flag) {
        stopSepSche(fireScheHandleId);
        return;
    }
    if (!twoLayer || !shootLayer) return;
    if (twoLayer->getChildByTag(tagNums.twoLayer.fireFall)) return;
    BubblePtr fire = GameImpl::search_fireBubs();
    if (!fire) return;
    // The place is read before detachBubSprite, while the node can still give it; without a node
    // the cell centre serves.
    Point at = fire->node ? Point{fire->node->getPositionX(), fire->node->getPositionY()}
                          : new_XY(new_hex(fire->seq).row, new_hex(fire->seq).col);
    particleEffect(at.x, at.y, 79);
    detachBubSprite(fire);
    sours.clearCell(fire->seq);
    runFallCheck();

    double fromY = at.y + startY - gStartY;
    // timeFMove must be set before manyFireEffSche, which takes a tenth of it as the spark
    // interval. If fireSpeedDis were 100, a fire 300 above e would fall for 3 s and spark every
    // 0.3 s.
    timeFMove = fireFallTime(fromY);
    auto fall = engine::Sprite::create(REPATHXG + "fire_1.png");
    fall->setPosition(static_cast<float>(at.x), static_cast<float>(fromY));
    fall->runAction(engine::moveTo(static_cast<float>(timeFMove),
                                   {static_cast<float>(at.x), static_cast<float>(linePot.e)}));
    twoLayer->addChild(fall, 1, tagNums.twoLayer.fireFall);
    manyFireEffSche();
    stopSepSche(delFireSprScheId);
    delFireSprScheId = performWithDelay(static_cast<float>(timeFMove), deleteFireSpr, "delFireSprScheId");
}

void manyFireEffSche() {
    if (timeFMove <= 0) return;
    restart(manyFireScheHandleId, timeFMove / 10, manyFireImpl, "manyFireScheHandleId");
}

void manyFireImpl() {
    if (all_lev_fail_flag) {
        stopSepSche(manyFireScheHandleId);
        return;
    }
    if (!twoLayer) return;
    auto fire = twoLayer->getChildByTag(tagNums.twoLayer.fireFall);
    if (!fire) return;
    auto& rnd = engine::Random::instance();
    auto spark = engine::Sprite::create(REPATHXG + "fire_" + std::to_string(rnd.range(2, 4)) + ".png");
    spark->setPosition(fire->getPositionX() + static_cast<float>(rnd.range(-10, 10)),
                       fire->getPositionY() + static_cast<float>(rnd.range(10, 30)));
    spark->setScale(0.2f);
    // Grows for 0.4 s, shrinks for 0.3 s and fades for 1.5 s, 2.2 s in all. Nothing in the
    // sequence removes the sprite; the list entry below lets removeTwoLayerLongEffect do it.
    spark->runAction(engine::sequence(
        {engine::scaleTo(0.4f, 2.5f), engine::scaleTo(0.3f, 1.5f), engine::fadeOut(1.5f)}));
    twoLayer->addChild(spark, 1);
    effectTwoTableLong.push_back(spark);
}

void deleteFireSpr() {
    // This one-shot has fired, so its handle is spent. If the fire was removed earlier, fireDown
    // is not called.
    delFireSprScheId = 0;
    if (!twoLayer || !twoLayer->getChildByTag(tagNums.twoLayer.fireFall)) return;
    GameImpl::removeFireFall();
    if (waveFlag) SpecialImpl::fireDown();
}

// ---- pet skill cool-down ----

void petSkillCdSche() { restart(petSkillCdHandleId, scheTime.hpTimeSche, petSkillImpl, "petSkillCdHandleId"); }

void petSkillImpl() {
    if (playHeld()) return;
    // From 2 the ticks show 1, then take the number away at 0; the cool-down itself ends on the
    // third tick.
    if (all_game_pet_skill_cd > 0) {
        all_game_pet_skill_cd -= 1;
        GameImpl::petSkillCdFont(all_game_pet_skill_cd);
        return;
    }
    stopSepSche(petSkillCdHandleId);
    all_game_pet_skill_cd = 0;
    GameImpl::petSkillCdFont(0);
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petCwAni);
    if (infoAll.petMulNum <= 0) return;
    all_game_pet_skillCd_flag = false;
    int pet = PetImpl::usingPet();
    const PetInfo* info = InfoPet::petInfos(pet);
    if (info && info->ename == petConst.cwName) petCaiweiBubAni();
    else if (info) Effect::petEveryPetBubAni(twoLayer, info->ename, 70.f, 125.f);
}

}  // namespace Schedule

namespace GameImpl {

void removeFireFall() {
    if (twoLayer) {
        if (auto fire = twoLayer->getChildByTag(tagNums.twoLayer.fireFall)) {
            fire->stopAllActions();
            fire->removeFromParent();
        }
    }
    // Sparks and the delayed removal are stopped even when the layer or sprite is gone, so neither
    // timer outlives the fall.
    stopSepSche(manyFireScheHandleId);
    stopHandle(delFireSprScheId);
}

void petSkillCdFont(int seconds) {
    if (!twoLayer) return;
    // The old disc goes first, so each call replaces the number; 0 or less only removes it.
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.skillCd);
    if (seconds <= 0) return;
    auto disc = engine::Sprite::create(REPATHAN + "wave.png");
    disc->setPosition(40.f, 20.f);
    // Small enough to sit in the corner without hiding the pet button.
    disc->setScale(0.45f);
    auto label = engine::LabelBMFont::create(std::to_string(seconds), REPATHFNT + "sz3.fnt");
    engine::Size sz = disc->getContentSize();
    label->setPosition(sz.width / 2, sz.height / 2);
    label->setScale(1.6f);
    disc->addChild(label, 1);
    twoLayer->addChild(disc, 8, tagNums.twoLayer.skillCd);
}

}  // namespace GameImpl

nlohmann::json runningTimersDump() {
    // Handles are copied when the dump is called. A timer with no row here is not reported, as
    // with delFireSprScheId.
    const std::pair<const char*, engine::ScheduleHandle> registry[] = {
        {"gameLayerHandleId", gameLayerHandleId},
        {"goldAutoCrackHandleId", goldAutoCrackHandleId},
        {"levelStartHandleId", levelStartHandleId},
        {"twoCurScoreHandleId", twoCurScoreHandleId},
        {"ranShakeBubHandleId", ranShakeBubHandleId},
        {"ranEmptyBubHandleId", ranEmptyBubHandleId},
        {"introScheHandleId", introScheHandleId},
        {"smaLevHandleId", smaLevHandleId},
        {"larLevHandleId", larLevHandleId},
        {"emptyLetterFlyScheHandleId", emptyLetterFlyScheHandleId},
        {"ranDoorScheHandleId", ranDoorScheHandleId},
        {"ranBossSepScheHandleId", ranBossSepScheHandleId},
        {"ranBossLarTimeScheHandleId", ranBossLarTimeScheHandleId},
        {"nearFailSoundScheHandleId", nearFailSoundScheHandleId},
        {"nearLast10SecScheHandleId", nearLast10SecScheHandleId},
        {"timeSeaAltarScheHandleId", timeSeaAltarScheHandleId},
        {"fireScheHandleId", fireScheHandleId},
        {"manyFireScheHandleId", manyFireScheHandleId},
        {"petSkillCdHandleId", petSkillCdHandleId},
    };
    auto out = nlohmann::json::object();
    // An interval of 0.1f is stored as about 0.1000000015 and reported as 0.1.
    for (const auto& [name, handle] : registry)
        // Intervals are kept in single precision: report them to the microsecond.
        if (sched().isScheduled(handle)) out[name] = std::round(sched().intervalOf(handle) * 1e6) / 1e6;
    return out;
}

}  // namespace game
