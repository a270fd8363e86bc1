// The slower timers of a level on the headless engine with a stepped clock:
// each starts, fires at its interval, honours its own stop rule and stops
// with stopSchedule.
#include <cmath>
#include <functional>

#include "board/BoardScan.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "extras/SeaAltarHud.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevLarLayer.h"
#include "specials/PlayEffects.h"
#include "timers_fixture.h"

using namespace game;

namespace {
// The seconds on the cool-down disc ("wave.png" with its label at the centre).
std::string cdText() {
    // twoLayer is null while no level is open, and the disc exists only during a cooldown. Both
    // cases give the empty string, as does a disc without a label.
    auto n = twoLayer ? twoLayer->getChildByTag(tagNums.twoLayer.skillCd) : nullptr;
    if (!n) return "";
    for (const auto& c : n->getChildren())
        if (auto l = std::dynamic_pointer_cast<engine::LabelBMFont>(c)) return l->getString();
    return "";
}
}  // namespace

TEST_F(LevelTimersTest, StopScheduleStopsEveryLevelTimerAndASecondCallDoesNoHarm) {
    // Code 79 is a fire bubble, which the fire timer needs on the board to keep running.
    play(board(4, {{20, 79}}));
    struct Start {
        const char* handle;
        void (*start)();
        double interval;
    };
    // Pairs the name under which runningTimersDump lists a timer with the function that starts it
    // and its expected interval in seconds. A new level timer that stopSchedule must end belongs
    // in this list.
    const Start starts[] = {
        {"introScheHandleId", introSchedule, 3},
        {"emptyLetterFlyScheHandleId", empty_letterFly, 10},
        {"ranBossSepScheHandleId", randomBossSepSche, static_cast<double>(InfoBoss::bossOfArea(2).bossSepTime)},
        {"ranBossLarTimeScheHandleId", randomBossLarTimeSche, 1},
        {"nearFailSoundScheHandleId", nearFailLinesche, 1},
        {"nearLast10SecScheHandleId", nearLast10SecSche, 1},
        {"timeSeaAltarScheHandleId", backTimeSchedule_seaAltar, 1},
        {"fireScheHandleId", Schedule::fireCrackSche, 7},
        {"petSkillCdHandleId", Schedule::petSkillCdSche, 1},
        {"larLevHandleId", LevLarLayer::larLevShakeSche, 2},
        {"smaLevHandleId", LevEveryImpl::smaLevShakeSche, 2},
    };
    // Far enough from zero that neither the last-ten warning nor the failure can come into play
    // here.
    seaAltarBackTime = 100;
    for (const Start& s : starts) s.start();
    // Must be set before manyFireEffSche, which takes a tenth of it as its interval: 1.5 / 10 =
    // 0.15 s.
    timeFMove = 1.5;
    Schedule::manyFireEffSche();
    // Read after all have started, so it also shows that no start has stopped or replaced another
    // timer.
    for (const Start& s : starts) EXPECT_DOUBLE_EQ(intervalOf(s.handle), s.interval) << s.handle;
    EXPECT_NEAR(intervalOf("manyFireScheHandleId"), 0.15, 1e-6);
    // A restart replaces the running entry instead of adding a second one.
    size_t before = engine::Director::instance().getScheduler().size();
    introSchedule();
    EXPECT_EQ(engine::Director::instance().getScheduler().size(), before);

    stopSchedule();
    EXPECT_TRUE(runningTimersDump().empty()) << runningTimersDump().dump();
    stopSchedule();
    // Runs past the 7 s fire interval to show that nothing comes back once everything is stopped.
    stepBy(8);
    EXPECT_TRUE(runningTimersDump().empty());
}

TEST_F(LevelTimersTest, StartOfPlayStartsTheIntroPollTheFireTimerAndOnABossLevelTheSmallSkill) {
    play(board(4, {{20, 79}}), 2, 5, 10);  // the last shown place of area 2: a boss level
    ASSERT_TRUE(isBoss());
    EXPECT_DOUBLE_EQ(intervalOf("introScheHandleId"), 3);
    EXPECT_DOUBLE_EQ(intervalOf("fireScheHandleId"), 7);
    EXPECT_DOUBLE_EQ(intervalOf("ranBossSepScheHandleId"), InfoBoss::bossOfArea(2).bossSepTime);
    // Takes the boss level down before the second one opens, so that the checks below see only the
    // timers of the plain level.
    engine::Director::instance().popScene();

    play(board(4), 2, 1, 6);
    EXPECT_TRUE(running("introScheHandleId"));
    EXPECT_FALSE(running("fireScheHandleId")) << "no fire bubble on the board";
    EXPECT_FALSE(running("ranBossSepScheHandleId")) << "not a boss level";
}

TEST_F(LevelTimersTest, EffectSweepClearsTheLongEffectListEveryTenSecondsWhateverStillAnimates) {
    play(board(4));
    holdBoard();
    ASSERT_DOUBLE_EQ(intervalOf("emptyLetterFlyScheHandleId"), 10);
    // Restart the sweep so that its ten seconds are counted from here.
    empty_letterFly();
    // The 60 s fade far outlasts the sweep, so its removal after 10 s cannot come from the action
    // having ended.
    auto longOne = engine::Sprite::create();
    longOne->runAction(engine::fadeOut(60.f));
    twoLayer->addChild(longOne, 1);
    // The sweep works from this list, so the sprite has to be in it as well as in the layer.
    effectTwoTableLong.push_back(longOne);
    stepBy(9.9);
    EXPECT_NE(longOne->getParent(), nullptr);
    stepBy(0.2);
    EXPECT_EQ(longOne->getParent(), nullptr) << "removed while still fading";
    EXPECT_TRUE(effectTwoTableLong.empty());
    stopSchedule();
    EXPECT_FALSE(running("emptyLetterFlyScheHandleId"));
}

TEST_F(LevelTimersTest, IntroPollOpensOneCardPerTickFromTheBottomUp) {
    // Two new kinds in the bottom row; the walk meets the last cell first.
    play(board(8, {{71, 80}, {72, 82}}));
    holdBoard();
    // The fixture marks all new-bubble cards as seen; clearing two of them leaves exactly two
    // cards to show.
    setInfoInt("x_intro_bub80", 0);
    setInfoInt("x_intro_bub82", 0);
    // Restarts the poll that play has already started, so that its 3 s count from this point.
    introSchedule();
    stepBy(2.9);
    EXPECT_TRUE(isTwoLayer) << "nothing before the first 3 s";
    stepBy(0.2);
    EXPECT_FALSE(isTwoLayer);
    // Code 82 sits in cell 72 and code 80 in cell 71, so the walk from the last cell meets 82
    // first.
    EXPECT_EQ(infoInt("x_intro_bub82"), 1);
    EXPECT_EQ(infoInt("x_intro_bub80"), 0) << "one card per tick";
    EXPECT_FALSE(isGameLayerPause);
    // Covers the ticks at 6 s and 9 s, both of which find isTwoLayer false and open nothing.
    stepBy(6);
    EXPECT_EQ(infoInt("x_intro_bub80"), 0) << "no card while one is open";
    // Close the card.
    for (const auto& c : twoLayer->getChildren())
        if (c->getName() == "introBubCard") {
            for (const auto& m : c->getChildren())
                for (const auto& item : m->getChildren())
                    if (auto mi = std::dynamic_pointer_cast<engine::MenuItem>(item)) mi->activate();
            break;
        }
    EXPECT_TRUE(isTwoLayer);
    // The poll kept ticking while the card was open. 9.1 s have been stepped since its start, so
    // these 3.05 s take in the tick at 12 s.
    stepBy(3.05);
    EXPECT_EQ(infoInt("x_intro_bub80"), 1) << "the second card on a later tick";
}

TEST_F(LevelTimersTest, WarningRepeatSoundsEverySecondOnlyWhilePlayRuns) {
    play(board(4));
    holdBoard();
    struct Repeat {
        void (*start)();
        const char* handle;
    };
    for (auto [start, handle] : {Repeat{nearFailLinesche, "nearFailSoundScheHandleId"},
                                 Repeat{nearLast10SecSche, "nearLast10SecScheHandleId"}}) {
        start();
        clearSounds();
        // The extra 0.05 s keeps the third tick clear of rounding in the stepped clock; the same
        // margin appears in the other tests.
        stepBy(3.05);
        EXPECT_EQ(played("sound_nearFailLine.mp3"), 3) << handle;
        Util::pauseBub();
        // Two ticks fall in this span. They do fire, but make no sound while play is held.
        stepBy(2);
        EXPECT_EQ(played("sound_nearFailLine.mp3"), 3) << handle << " is silent while play is held";
        EXPECT_TRUE(running(handle)) << "a pause stops no timer";
        resumeBub();
        // Both repeats play the same sound, so one left running would double the count of the next
        // round.
        stopSchedule();
    }
}

TEST_F(LevelTimersTest, LeavingTheWarningZoneStopsTheWarningRepeat) {
    // holdBoard is left out here, because it would also switch off the lose test that has to end
    // the warning.
    play(board(4));
    warnLineAmi();
    EXPECT_TRUE(running("nearFailSoundScheHandleId"));
    // The board stands well above the warning line: the next lose test ends the warning.
    stepBy(0.02);
    EXPECT_FALSE(running("nearFailSoundScheHandleId"));
}

TEST_F(LevelTimersTest, SeaAltarCountdownCountsDownWarnsForTheLastTenAndFailsOneSecondAfterZero) {
    play(board(4));
    holdBoard();
    // Twelve seconds put two plain ticks before the warning. Zero is reached after 12 s, but the
    // failure comes on the 13th tick, when the count goes to -1.
    seaAltarBackTime = 12;
    // Cleared so that the warning can start in this run whatever an earlier test left in the flag.
    seaLast10WarnFlag = false;
    seaAltarCountdownStart();
    ASSERT_NE(twoLayer->getChildByTag(tagNums.twoLayer.backSeaTimeLayer), nullptr);
    stepBy(2.05);
    EXPECT_EQ(seaAltarBackTime, 10);
    EXPECT_FALSE(running("nearLast10SecScheHandleId"));
    stepBy(1);
    EXPECT_EQ(seaAltarBackTime, 9);
    EXPECT_TRUE(running("nearLast10SecScheHandleId")) << "the warning starts with the display at 9";
    stepBy(9);
    EXPECT_EQ(seaAltarBackTime, 0);
    EXPECT_TRUE(running("gameLayerHandleId")) << "the display shows 0 for a whole second";
    stepBy(1);
    EXPECT_EQ(seaAltarBackTime, -1);
    EXPECT_EQ(timeSeaAltarScheHandleId, 0u);
    // With gameLayerHandleId gone the level itself no longer runs, which tells the failure from a
    // countdown that merely ended.
    EXPECT_FALSE(running("gameLayerHandleId")) << "the failure path stops every play timer";

    // A countdown restarted below -1 stops at its next tick without a second failure.
    seaAltarBackTime = -1;
    backTimeSchedule_seaAltar();
    stepBy(1.05);
    EXPECT_EQ(timeSeaAltarScheHandleId, 0u);
}

TEST_F(LevelTimersTest, SeaAltarCountdownStopsAtOnceWhenTheLayerIsWon) {
    play(board(4));
    holdBoard();
    seaAltarBackTime = 5;
    backTimeSchedule_seaAltar();
    stepBy(1.05);
    EXPECT_EQ(seaAltarBackTime, 4);
    // Set between two ticks: the next tick sees the win before it counts, so the display stays at
    // 4 and the timer ends itself.
    all_lev_suc_flag = true;
    stepBy(1);
    EXPECT_EQ(seaAltarBackTime, 4);
    EXPECT_EQ(timeSeaAltarScheHandleId, 0u);
    EXPECT_TRUE(running("gameLayerHandleId")) << "no failure follows";
}

TEST_F(LevelTimersTest, SeaAltarPauseStopsTheCountdownAndResumeRestartsItFromTheSecondsLeft) {
    play(board(4));
    holdBoard();
    // Eleven seconds bring the count to 9 after two ticks, so the pause falls while the last-ten
    // repeat is already running.
    seaAltarBackTime = 11;
    seaLast10WarnFlag = false;
    seaAltarCountdownStart();
    PlayCopy::pauseSeaEntry();
    stepBy(2.05);
    ASSERT_EQ(seaAltarBackTime, 9);
    ASSERT_TRUE(running("nearLast10SecScheHandleId"));
    // Taps a menu item by its node name, searching the whole tree under twoLayer depth first, and
    // reports whether one was found.
    auto tapNamed = [](const char* name) {
        // A std::function, because a lambda cannot name itself. It captures itself by reference,
        // which holds as long as the call stays inside tapNamed.
        std::function<bool(const engine::NodePtr&)> find = [&](const engine::NodePtr& n) {
            for (const auto& c : n->getChildren()) {
                if (auto mi = std::dynamic_pointer_cast<engine::MenuItem>(c); mi && mi->getName() == name) {
                    mi->activate();
                    // Returning straight after the tap ends the enclosing loops too, so no child
                    // list is walked further once the tap may have changed it.
                    return true;
                }
                if (find(c)) return true;
            }
            return false;
        };
        return find(twoLayer);
    };
    ASSERT_TRUE(tapNamed("seaPauseButton"));
    // The pause really stops the countdown and clears its handle, unlike Util::pauseBub, which
    // leaves timers running.
    EXPECT_EQ(timeSeaAltarScheHandleId, 0u);
    EXPECT_FALSE(running("timeSeaAltarScheHandleId"));
    EXPECT_FALSE(isTwoLayer);
    // bubPause reads the other way round from its name: false while play is held, true while it
    // runs.
    EXPECT_FALSE(bubPause);
    clearSounds();
    stepBy(5);
    EXPECT_EQ(seaAltarBackTime, 9) << "the pause holds the countdown";
    EXPECT_EQ(played("sound_nearFailLine.mp3"), 0) << "the last-ten repeat is silent while paused";

    ASSERT_TRUE(tapNamed("seaPauseResume"));
    EXPECT_TRUE(isTwoLayer);
    EXPECT_TRUE(bubPause);
    EXPECT_TRUE(running("timeSeaAltarScheHandleId"));
    // Resuming begins a whole new second, so one tick fits in and 9 becomes 8.
    stepBy(1.05);
    EXPECT_EQ(seaAltarBackTime, 8) << "counted afresh from the seconds left";
    EXPECT_EQ(played("sound_nearFailLine.mp3"), 1) << "one repeat: none was started a second time";
}

TEST_F(LevelTimersTest, FireTimerShedsAFallingFireThatDropsTheBoardAtTheWarningLine) {
    play(board(4, {{14, 79}}));
    // Restarted so that the 7 s count from here and not from the opening of the level.
    Schedule::fireCrackSche();
    auto fireBub = sours.at(14);
    ASSERT_TRUE(fireBub && fireBub->node);
    // Taken now, because the bubble is gone from the board once the fire falls.
    double layerX = fireBub->node->getPositionX(), layerY = fireBub->node->getPositionY();
    stepBy(6.95);
    EXPECT_NE(sours.at(14), nullptr);
    engine::NodePtr fall;
    // Steps finely up to 0.1 s and stops at the first sight of the fire, so that its position and
    // timeFMove are read right at the start of the fall.
    for (int i = 0; i < 10 && !fall; ++i) {
        stepBy(0.01);
        fall = twoLayer->getChildByTag(tagNums.twoLayer.fireFall);
    }
    ASSERT_NE(fall, nullptr) << "the fire falls 7 s after the timer started";
    EXPECT_EQ(sours.at(14), nullptr) << "the fire bubble leaves the board";
    EXPECT_NEAR(fall->getPositionX(), layerX, 1e-3);
    // Distance divided by speed. startY is read only now, after the 7 s, while layerY dates from
    // before them; the board was not held in between.
    double expected = (layerY + startY - gStartY - linePot.e) / speNums.fireSpeedDis;
    EXPECT_NEAR(timeFMove, expected, 0.01);
    EXPECT_NEAR(intervalOf("manyFireScheHandleId"), timeFMove / 10, 1e-5);
    size_t sparksBefore = effectTwoTableLong.size();
    stepBy(timeFMove / 2);
    EXPECT_GT(effectTwoTableLong.size(), sparksBefore) << "sparks fly during the fall";
    // Completes the fall; the extra 0.03 s covers the steps already taken and rounding.
    stepBy(timeFMove / 2 + 0.03);
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.fireFall), nullptr);
    EXPECT_FALSE(running("manyFireScheHandleId"));
    // all_fire_down_flag is false while the drop caused by the fire is under way and true again
    // once it has finished.
    EXPECT_FALSE(all_fire_down_flag) << "the fire's end drops the board";
    EXPECT_DOUBLE_EQ(speNums.moveDis, 10);
    stepBy(0.3);
    EXPECT_TRUE(all_fire_down_flag);
    // No fire bubble left: the timer stops itself at its next firing.
    stepBy(7);
    EXPECT_FALSE(running("fireScheHandleId"));
}

TEST_F(LevelTimersTest, FallingFireReachingTheLineDuringAPushDropsNothing) {
    play(board(4, {{14, 79}}));
    Schedule::fireCrackSche();
    stepBy(7.05);
    ASSERT_NE(twoLayer->getChildByTag(tagNums.twoLayer.fireFall), nullptr);
    // Set only after the fall has begun, to stand for a push in progress at the moment the fire
    // lands.
    waveFlag = false;
    stepBy(timeFMove + 0.05);
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.fireFall), nullptr);
    // Still true, so no drop was started, though the fire itself was removed as usual.
    EXPECT_TRUE(all_fire_down_flag);
}

TEST_F(LevelTimersTest, FireFallTimeNeverReachesZeroAndSparksNeverGetANonPositiveInterval) {
    struct Case {
        double y, seconds;
    };
    // The fall covers the height above 147 at 150 per second: from 500 that is 353 / 150, about
    // 2.35 s. At 147 or lower the distance is zero or negative, and the shortest timer interval is
    // used instead.
    const Case cases[] = {{500, (500 - 147) / 150.0}, {147.5, 0.5 / 150}, {147, kMinTimerInterval},
                          {100, kMinTimerInterval}, {-40, kMinTimerInterval}};
    for (const Case& c : cases) EXPECT_NEAR(fireFallTime(c.y), std::max(c.seconds, kMinTimerInterval), 1e-9) << c.y;

    play(board(4));
    timeFMove = fireFallTime(100);
    Schedule::manyFireEffSche();
    EXPECT_NEAR(intervalOf("manyFireScheHandleId"), kMinTimerInterval, 1e-6);
    // A tenth of this is 0.005 s, below kMinTimerInterval, so the limit applies to the spark
    // interval separately from the fall time.
    timeFMove = 0.05;
    Schedule::manyFireEffSche();
    EXPECT_NEAR(intervalOf("manyFireScheHandleId"), kMinTimerInterval, 1e-6) << "a tenth of 0.05 s is raised";
}

TEST_F(LevelTimersTest, PetCooldownShowsTheSecondsLeftSkipsHeldSecondsAndEndsReady) {
    petRecord(1)["state"] = 2;
    petRecord(1)["use"] = 1;
    play(board(4));
    holdBoard();
    // The cooldown makes the pet ready only if balls are left, so this must hold for the end of
    // the test to mean anything.
    ASSERT_GT(infoAll.petMulNum, 0);
    all_game_pet_skill_cd = 5;
    Schedule::petSkillCdSche();
    EXPECT_EQ(cdText(), "") << "nothing in the first second";
    std::vector<std::string> shown;
    for (int s = 1; s <= 2; ++s) {
        stepBy(1);
        shown.push_back(cdText());
    }
    Util::pauseBub();
    stepBy(3);
    // Two ticks have brought 5 down to 3, and the three held seconds took nothing off.
    EXPECT_EQ(all_game_pet_skill_cd, 3) << "held seconds do not count";
    resumeBub();
    for (int s = 3; s <= 5; ++s) {
        stepBy(1);
        shown.push_back(cdText());
    }
    // The held span adds no entry. The fifth counted second removes the number, and the flag still
    // says cooling; the sixth clears it.
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", ""}));
    EXPECT_TRUE(all_game_pet_skillCd_flag);
    stepBy(1);
    EXPECT_FALSE(all_game_pet_skillCd_flag) << "ready in the sixth second";
    EXPECT_FALSE(running("petSkillCdHandleId"));
}

TEST_F(LevelTimersTest, PetCooldownWithNoBallsLeftEndsWithoutMakingThePetReady) {
    petRecord(1)["state"] = 2;
    petRecord(1)["use"] = 1;
    play(board(4));
    holdBoard();
    // Set after play, so the level opens as usual and only the end of the cooldown meets the empty
    // count.
    infoAll.petMulNum = 0;
    all_game_pet_skill_cd = 1;
    Schedule::petSkillCdSche();
    // With 1 s to go, two ticks are enough to end the cooldown. The flag staying true means that
    // the pet is still not ready.
    stepBy(2.05);
    EXPECT_FALSE(running("petSkillCdHandleId"));
    EXPECT_TRUE(all_game_pet_skillCd_flag);
}

TEST_F(LevelTimersTest, BossTimersRestWhilePlayIsHeldAShotResolvesOrTheBoardIsFrozen) {
    play(board(4), 2, 5, 10);
    holdBoard();
    const BossRow& boss = InfoBoss::bossOfArea(2);
    ASSERT_GT(boss.bossSepTime, 0);
    // The stage numbers checked at the end, 2 and then back to 1, hold only for a boss with two
    // stages.
    ASSERT_EQ(boss.stages(), 2);
    int volleys = bossSepVolleys;
    stepBy(boss.bossSepTime + 0.05);
    EXPECT_EQ(bossSepVolleys, volleys + 1);
    struct Hold {
        const char* what;
        void (*on)();
        void (*off)();
    };
    // Each condition alone must silence the volley, so each is switched on, watched for one full
    // interval and switched off before the next.
    const Hold holds[] = {
        {"paused", [] { Util::pauseBub(); }, [] { resumeBub(); }},
        {"resolving", [] { runFlyFlag = false; }, [] { runFlyFlag = true; }},
        {"frozen", [] { isIceFlag = false; }, [] { isIceFlag = true; }},
    };
    for (const Hold& h : holds) {
        h.on();
        volleys = bossSepVolleys;
        // The timer keeps its rhythm during a hold, so one firing falls within this span and has
        // to be skipped.
        stepBy(boss.bossSepTime);
        EXPECT_EQ(bossSepVolleys, volleys) << h.what;
        h.off();
    }

    // Started by hand, because this board has no boss bubble whose arrival would start it.
    randomBossLarTimeSche();
    stepBy(3.05);
    EXPECT_EQ(boss_xpNum, 3);
    isIceFlag = false;
    stepBy(2);
    EXPECT_EQ(boss_xpNum, 3) << "a frozen board holds the charge";
    isIceFlag = true;
    int skills = bossLarSkills;
    // Three seconds were counted before the freeze and the frozen ones added nothing, so the full
    // bar is 3 s nearer than a whole stage.
    stepBy(boss.bossLarTime[0] - 3);
    EXPECT_EQ(bossBarPer, 100);
    EXPECT_EQ(bossLarSkills, skills + 1);
    stepBy(1.0);
    EXPECT_EQ(drop_Lar_Nums, 2) << "the block one second after the full bar";
    EXPECT_TRUE(running("ranBossLarTimeScheHandleId"));
    // The second stage charges for its own time; the added 2.05 s leave room for the block that
    // follows a full bar one second later.
    stepBy(boss.bossLarTime[1] + 2.05);
    EXPECT_EQ(bossLarSkills, skills + 2);
    EXPECT_EQ(drop_Lar_Nums, 1) << "back to the first stage once all have fired";
    EXPECT_FALSE(running("ranBossLarTimeScheHandleId")) << "the charge stops itself after the last stage";
}

TEST_F(LevelTimersTest, BossChargeStartsAfterTheArrivalBannerAndStopsAtTheBossLastHit) {
    // Code 201 places the boss in cell 5, the cell that bossEntry is given below.
    play(board(4, {{5, 201}}), 2, 5, 10);  // area 2's boss in view from the start
    EXPECT_FALSE(running("ranBossLarTimeScheHandleId"));
    // The banner's length is not fixed here: the loop steps until the charge appears and gives up
    // after 3 s.
    for (double t = 0; t < 3 && !running("ranBossLarTimeScheHandleId"); t += 0.01) stepBy(0.01);
    ASSERT_TRUE(running("ranBossLarTimeScheHandleId")) << "the banner's end starts the charge";
    EXPECT_TRUE(isGameLayerPause) << "and play runs again";
    // Only now, as play has to run freely until the banner is over.
    holdBoard();
    EXPECT_DOUBLE_EQ(intervalOf("ranBossLarTimeScheHandleId"), 1);
    // Two hits left: the first bossEntry leaves the boss alive, the second takes the last one.
    boss_hpNum = 2;
    dealRunFlag = true;  // the hitting shot has been placed already
    bossEntry(5);
    EXPECT_TRUE(running("ranBossLarTimeScheHandleId")) << "a hit that leaves the boss alive";
    bossEntry(5);
    EXPECT_FALSE(running("ranBossLarTimeScheHandleId")) << "the last hit stops the charge";
}
