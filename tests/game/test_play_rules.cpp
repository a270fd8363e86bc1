// Rules of play that need no running level: the lose test and the descent
// zones, the per-level resets, aiming geometry, the result merge, lives and
// gold, the score ticker, and the freeze holds.
#include <algorithm>
#include <cmath>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/LevelEnd.h"
#include "board/Points.h"
#include "board/Removal.h"
#include "board/ResImpl.h"
#include "board/Schedule.h"
#include "engine/Director.h"
#include "engine/Audio.h"
#include "foundation/Util.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoSpeed.h"
#include "play_fixture.h"
#include "specials/IceHold.h"
#include "test_board_util.h"

using namespace game;

namespace {

// A one-row board whose lowest bubble stands at screen height h.
void boardWithLowestAt(double h) {
    boardtest::boardOf(1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Row 1 sits bub_height below gStartY; move the reference line to put it at h.
    startY = h + bub_height;
}

}  // namespace

class PlayRules : public PlayTest {};

TEST_F(PlayRules, LoseTestByHeightAndPendingPlacement) {
    struct Case {
        double h;
        bool placementPending;
        bool won;
        bool lost;
    };
    const Case cases[] = {
        {88.9, true, false, true},    // the fail line loses whatever is pending
        {89.0, true, false, false},   // just above it, a pending placement holds
        {147.0, false, false, true},  // the warning line loses once nothing is pending
        {147.0, true, false, false},
        {147.1, false, false, false},
        {50.0, false, true, false},   // a won level is never lost
    };
    for (const Case& c : cases) {
        boardWithLowestAt(c.h);
        all_lev_suc_flag = c.won;
        lastDelFlag = !c.placementPending;
        compareColor = 1;
        EXPECT_EQ(isFail(), c.lost) << "h=" << c.h << " pending=" << c.placementPending;
        EXPECT_EQ(all_lev_fail_flag, c.lost) << "h=" << c.h;
    }
}

TEST_F(PlayRules, BlackBallAsLastContactArmsTheWarningLine) {
    boardWithLowestAt(140);
    lastDelFlag = false;
    compareColor = 35;
    EXPECT_TRUE(isFail());
}

TEST_F(PlayRules, EmptyBoardIsNeitherLostNorGivenADescent) {
    boardtest::boardOf(1, std::vector<int>(9, 0));
    speNums.moveDis = 1.7;
    EXPECT_FALSE(getBottomDis().has_value());
    EXPECT_FALSE(isFail());
    EXPECT_DOUBLE_EQ(speNums.moveDis, 1.7);
}

TEST_F(PlayRules, DescentZonesByHeight) {
    dSpeed = {0.32, 0.12, 0.08};
    // Pet 1 owned and in use: no slow pet.
    for (int i = 1; i <= 6; ++i) petRecord(i)["use"] = 0;
    petRecord(1)["use"] = 1;
    petRecord(1)["state"] = 2;
    struct Case {
        double h, before, after;
    };
    const Case cases[] = {
        {600, 1, 6},     {504, 1, 6},     {400, 6, 6},     {400, 1, 1},    {400, -5, -5},
        {350, 6, 0.32},  {300, 6, 0.32},  {231, 0.32, 0.12}, {220, 1, 0.12}, {200, 1, 0.12},
    };
    for (const Case& c : cases) {
        boardWithLowestAt(c.h);
        lastDelFlag = false;
        downFlag = waveFlag = all_fire_down_flag = true;
        speNums.moveDis = c.before;
        isFail();
        EXPECT_DOUBLE_EQ(speNums.moveDis, c.after) << "h=" << c.h << " from " << c.before;
    }
    // The slow pet in use slows the slow zones, not the fast one.
    petRecord(1)["use"] = 0;
    petRecord(4)["use"] = 1;
    petRecord(4)["state"] = 2;
    petRecord(4)["upgrade"] = 0;
    boardWithLowestAt(300);
    isFail();
    EXPECT_DOUBLE_EQ(speNums.moveDis, 0.32 * 0.7);
    boardWithLowestAt(600);
    isFail();
    EXPECT_DOUBLE_EQ(speNums.moveDis, 6);
    // A drop of the board keeps its own value whatever the zone.
    boardWithLowestAt(300);
    downFlag = false;
    speNums.moveDis = 7;
    isFail();
    EXPECT_DOUBLE_EQ(speNums.moveDis, 7);
    downFlag = true;
}

TEST_F(PlayRules, WarningStartsOnceBelowItsLineEndsAboveAndStartsAgain) {
    gameBgLayer = engine::Layer::create();
    auto staticLine = engine::Sprite::create();
    gameBgLayer->addChild(staticLine, 1, tagNums.gameBgLayer.wLine0);
    lastDelFlag = false;
    boardWithLowestAt(204.4);
    isFail();
    EXPECT_TRUE(warnLineFlag);
    EXPECT_FALSE(staticLine->isVisible());
    auto animated = gameBgLayer->getChildByTag(tagNums.gameBgLayer.wLine);
    ASSERT_NE(animated, nullptr);
    startY -= 10;  // lower still: the same warning goes on
    isFail();
    EXPECT_EQ(gameBgLayer->getChildByTag(tagNums.gameBgLayer.wLine), animated);
    startY += 20;  // above the line
    isFail();
    EXPECT_FALSE(warnLineFlag);
    EXPECT_EQ(gameBgLayer->getChildByTag(tagNums.gameBgLayer.wLine), nullptr);
    EXPECT_TRUE(staticLine->isVisible());
    auto& timers = engine::Director::instance().getScheduler();
    EXPECT_FALSE(timers.isScheduled(nearFailSoundScheHandleId)) << "the repeat sound stops with the warning";
    startY -= 20;  // and below again: a fresh warning with its line and its repeat sound
    isFail();
    EXPECT_TRUE(warnLineFlag);
    EXPECT_FALSE(staticLine->isVisible());
    EXPECT_NE(gameBgLayer->getChildByTag(tagNums.gameBgLayer.wLine), nullptr);
    EXPECT_TRUE(timers.isScheduled(nearFailSoundScheHandleId));
}

TEST_F(PlayRules, LevelStartClearsWhatAShotLeftDeferred) {
    gLinked = gBomb = gKey = 1;
    gKeyBub = std::make_shared<Bubble>();
    disBubF = std::make_shared<Bubble>();
    qqBall = std::make_shared<Bubble>();
    pot = 17;
    y6_q = x6_q = 3;
    scheFlag = true;
    all_lev_suc_flag = true;
    ResImpl::initShootVariable();
    EXPECT_EQ(gLinked, 0);
    EXPECT_EQ(gBomb, 0);
    EXPECT_EQ(gKey, 0);
    EXPECT_EQ(gKeyBub, nullptr);
    EXPECT_EQ(disBubF, nullptr);
    EXPECT_EQ(qqBall, nullptr);
    EXPECT_EQ(pot, -1);
    EXPECT_EQ(y6_q, 0);
    EXPECT_FALSE(scheFlag);
    EXPECT_FALSE(all_lev_suc_flag);
}

TEST_F(PlayRules, PointsPerBubbleFollowTheLevelsOwnScoreProp) {
    // A level left early kept the raised points; the next level starts from
    // its own slots.
    GameImpl::useCleanScoreTool(2);
    GameImpl::useCleanScoreTool(1);
    ASSERT_EQ(speNums.scoreSingle, 150);
    propSelected = {0, 0, 0};
    ResImpl::initShootVariable();
    EXPECT_EQ(speNums.scoreSingle, 100);
    EXPECT_FALSE(scoreAddFlag);
    propSelected = {0, 42, 0};
    ResImpl::initShootVariable();
    EXPECT_EQ(speNums.scoreSingle, 150);
    EXPECT_TRUE(scoreAddFlag);
    failSucCom();  // the level-end commit puts them back and empties the slots
    EXPECT_EQ(speNums.scoreSingle, 100);
    EXPECT_EQ(propSelected, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(PlayRules, AimDirectionsAndCones) {
    struct Case {
        double r;
        int color;
        bool inside;
    };
    const Case cases[] = {
        {20, 1, true}, {160, 1, true}, {19.9, 1, false}, {160.1, 1, false}, {90, 1, true},
        {55, 30, true}, {125, 60, true}, {54.9, 30, false}, {125.1, 30, false}, {30, 1, true},
    };
    for (const Case& c : cases) {
        double rad = c.r * M_PI / 180;
        double x = bubpos.x + 100 * std::cos(rad), y = bubpos.y + 100 * std::sin(rad);
        ASSERT_TRUE(getAngles(x, y, c.color).has_value());
        EXPECT_NEAR(*getAngles(x, y, c.color), c.r, 1e-9);
        EXPECT_EQ(!isAngle(x, y, c.color), c.inside) << "r=" << c.r << " colour " << c.color;
    }
    // Below and right of the launch point: the shot goes up and to the left.
    auto r = getAngles(bubpos.x + 50, bubpos.y - 50, 1);
    ASSERT_TRUE(r);
    EXPECT_NEAR(*r, 135, 1e-9);
    // Level with the launch point: 0 or 180, outside every cone.
    EXPECT_NEAR(*getAngles(bubpos.x + 30, bubpos.y, 1), 0, 1e-9);
    EXPECT_NEAR(*getAngles(bubpos.x - 30, bubpos.y, 1), 180, 1e-9);
    EXPECT_TRUE(isAngle(bubpos.x - 30, bubpos.y, 30));
    // Exactly on the launch point there is no direction, for every kind.
    for (int c : {1, 25, 29, 30, 31, 60}) EXPECT_TRUE(isAngle(bubpos.x, bubpos.y, c)) << c;
    EXPECT_FALSE(angleOffset(bubpos.x, bubpos.y).has_value());
    auto step = angleOffset(bubpos.x, bubpos.y + 100);
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->x, 0, 1e-5);
    EXPECT_NEAR(step->y, 23, 1e-5);
}

TEST_F(PlayRules, FoldOfWonAndLostLevels) {
    largeLevel = 2;
    cur_LevNum = 3;
    retryLev = 6;
    setAreaEntry(2, "maxScore", 3, 5000);
    setAreaEntry(2, "starNum", 3, 2);
    struct Case {
        bool won;
        int score;
        int maxAfter, finishAfter;
    };
    const Case cases[] = {
        {false, 6000, 6000, 0},  // a lost level still raises the best score
        {false, 100, 6000, 0},
        {true, 200, 6000, 1},    // a won one marks the place finished
    };
    for (const Case& c : cases) {
        infoAll = {};
        all_lev_suc_flag = c.won;
        curScores = c.score;
        GameImpl::culateScore();
        EXPECT_EQ(areaEntry(2, "curScore", 3), c.score);
        EXPECT_EQ(areaEntry(2, "maxScore", 3), c.maxAfter);
        EXPECT_EQ(areaEntry(2, "finishInfo", 3), c.finishAfter);
        EXPECT_EQ(areaEntry(2, "starNum", 3), 2) << "stars never fall";
    }
}

TEST_F(PlayRules, GoldIsCappedOnEveryGain) {
    setInfoInt("x_gold", 99990);
    updateGoldDiam(30);
    EXPECT_EQ(infoInt("x_gold"), 99999);
    setInfoInt("x_gold", 99990);
    infoAll = {};
    infoAll.gold = 30;
    largeLevel = 1;
    cur_LevNum = 1;
    GameImpl::culateScore();
    EXPECT_EQ(infoInt("x_gold"), 99999);
    updateGoldDiam(-500);
    EXPECT_EQ(infoInt("x_gold"), 99499);
}

// The pause screen folds the level for its labels and reads the record back.
// When the file is gone or damaged by then, the fold must still not stay in
// memory: the level's end folds the same gains into the record.
TEST_F(PlayRules, FoldForDisplayNeverStaysInTheRecord) {
    const char* rereads[] = {"gone", "damaged"};
    for (const char* reread : rereads) {
        SCOPED_TRACE(reread);
        setInfoInt("x_gold", 100);
        setInfoInt("x_energy", 10);
        setInfoInt("x_waveNum", 1);
        saveInfoSep();
        largeLevel = 1;
        cur_LevNum = 2;
        all_lev_suc_flag = false;
        curScores = 700;
        infoAll = {};
        infoAll.gold = 30;
        infoAll.energy = 4;
        infoAll.waveNum = 2;
        if (std::string(reread) == "gone")
            fs::remove(path("info.txt"));
        else
            write("info.txt", "{\"x_gold\":");
        Util::calSaveLoadScore();
        EXPECT_EQ(infoInt("x_gold"), 100);
        EXPECT_EQ(infoInt("x_energy"), 10);
        EXPECT_EQ(infoInt("x_waveNum"), 1);
        Util::saveAll();
        EXPECT_EQ(infoInt("x_gold"), 130);
        EXPECT_EQ(infoInt("x_energy"), 14);
        EXPECT_EQ(infoInt("x_waveNum"), 3);
        EXPECT_EQ(nlohmann::json::parse(read("info.txt"))["x_gold"], 130);
    }
}

TEST_F(PlayRules, LivesSpendAddAndRegenerate) {
    struct Case {
        int hp;
        int64_t sinceAgo;  // how long ago the life clock started
        int kind;
        const char* tag;
        int hpAfter;
        int64_t clockMoved;  // how far x_HP_second moved
    };
    const Case cases[] = {
        {10, 0, 2, "del", 9, kNow},   // leaving the maximum starts the clock (moved to now)
        {5, 0, 2, "del", 4, 0},
        {0, 0, 2, "del", 0, 0},       // nothing to spend
        {10, 0, 1, "suc", 10, 0},     // nothing to add at the maximum
        {9, 0, 1, "suc", 10, 0},
        {9, 599, 3, "upd", 9, 0},
        {9, 600, 3, "upd", 10, 600},  // the clock moves by the interval, not to now
        {10, 9999, 3, "upd", 10, 0},
        {3, -5, 3, "upd", 3, 0},      // a clock set back halts regeneration
    };
    for (const Case& c : cases) {
        const int64_t since = kNow - c.sinceAgo;
        setInfoInt("x_HP", c.hp);
        setInfoInt("x_HP_second", since);
        updateHp(c.kind, c.tag);
        EXPECT_EQ(infoInt("x_HP"), c.hpAfter) << c.hp << " kind " << c.kind;
        int64_t expectSecond = c.clockMoved == kNow ? kNow : since + c.clockMoved;
        EXPECT_EQ(infoInt("x_HP_second"), expectSecond) << c.hp << " kind " << c.kind;
    }
}

TEST_F(PlayRules, LifeTimerBringsBackOneLifePerSecondAfterAnAbsence) {
    setInfoInt("x_HP", 0);
    setInfoInt("x_HP_second", kNow - 3000);
    saveInfoSep();
    Schedule::hpSchedule();
    run(3.05);
    EXPECT_EQ(infoInt("x_HP"), 3);
    run(3);
    EXPECT_EQ(infoInt("x_HP"), 5) << "five intervals passed, five lives";
    EXPECT_EQ(infoInt("x_HP_second"), kNow);
    EXPECT_EQ(GameImpl::getHpTimeStr(), "10 : 00");
}

TEST_F(PlayRules, CountdownTexts) {
    EXPECT_EQ(countdownText(600), "10 : 00");
    EXPECT_EQ(countdownText(75), "01 : 15");
    EXPECT_EQ(countdownText(9), "00 : 09");
    EXPECT_EQ(countdownText(0), "00 : 00");
    setInfoInt("x_HP", 10);
    EXPECT_EQ(GameImpl::getHpTimeStr(), "00 : 00");
    setInfoInt("x_HP", 4);
    setInfoInt("x_HP_second", kNow - 525);
    EXPECT_EQ(GameImpl::getHpTimeStr(), "01 : 15");
    setInfoInt("x_ad_second", kNow - 61);
    EXPECT_EQ(GameImpl::adRemainSeconds(), -1);
    EXPECT_EQ(GameImpl::getAdTimeStr(), "00 : 00");
    setInfoInt("x_ad_second", kNow - 15);
    EXPECT_EQ(GameImpl::getAdTimeStr(), "00 : 45");
}

TEST_F(PlayRules, ScoreTickerCountsUpInStepsOfAHundred) {
    twoLayer = engine::Layer::create();
    mainScoreLabel_two = nullptr;
    mainScorePic(0);
    curScores = 650;
    controlTwoCurScore();
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i) {
        engine::Director::instance().step(0.01f);
        shown.push_back(mainScoreLabel_two->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "200", "300", "400", "500", "600", "650", "650", "650"}));
    // A second sequence while the ticker runs keeps one entry and stops exactly on the points.
    curScores = 900;
    controlTwoCurScore();
    controlTwoCurScore();
    size_t entries = engine::Director::instance().getScheduler().size();
    run(0.2);
    EXPECT_EQ(mainScoreLabel_two->getString(), "900");
    EXPECT_LE(engine::Director::instance().getScheduler().size(), entries);
}

TEST_F(PlayRules, FallingFirePauseNeverEndsAnIceFreeze) {
    twoLayer = engine::Layer::create();
    isIceFlag = true;
    GameImpl::fireFreezeStart();
    EXPECT_FALSE(isIceFlag);
    run(0.5);
    iceBall();  // a freeze begins inside the fire's two seconds
    run(2.0);
    EXPECT_FALSE(isIceFlag) << "the fire pause ended, the freeze still holds";
    run(4.0);
    EXPECT_TRUE(isIceFlag) << "6 s after the ice ball the freeze is over";
    // Without a freeze the fire pause ends on its own.
    GameImpl::fireFreezeStart();
    run(2.1);
    EXPECT_TRUE(isIceFlag);
}

TEST_F(PlayRules, KeyWinWithoutAKeyNodeStartsTheFlightAtTheKey) {
    twoLayer = engine::Layer::create();
    auto keyFlight = [] {
        for (const auto& c : twoLayer->getChildren())
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c); s && s->getFileName() == REPATHXG + "key.png")
                return s->getPosition();
        return engine::Vec2{-1, -1};
    };
    boardtest::boardOf(2, {1, 1, 1, 1, 40, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    startY = gStartY - 100;
    Point key = new_XY(1, 5);
    keyDeal(nullptr);
    EXPECT_TRUE(all_lev_suc_flag);
    engine::Vec2 from = keyFlight();
    EXPECT_NEAR(from.x, key.x, 1e-3);
    EXPECT_NEAR(from.y, key.y - 100, 1e-3);
}

TEST_F(PlayRules, BigRemovalSoundFromElevenBubblesOn) {
    auto& audio = engine::Audio::instance();
    for (int n : {10, 11, 14}) {
        audio.clearRecent();
        seqTable.clear();
        for (int i = 0; i < n; ++i) seqTable.push_back(std::make_shared<Bubble>());
        seqDelSchedule();
        const auto& played = audio.recentEffects();
        bool big = std::find(played.begin(), played.end(), REPATHEF + "sound_getMaxScoreOneClick.mp3") != played.end();
        EXPECT_EQ(big, n >= 11) << n << " bubbles";
        stopSepSche(seqScheHandleId);
    }
    seqTable.clear();
}

TEST_F(PlayRules, ContactAfterTheWinKeepsTheWinFlag) {
    boardtest::boardOf(1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    all_lev_suc_flag = true;
    shotColor = 2;
    Point c = new_XY(1, 5);
    dx = c.x;
    dy = c.y - 30;  // within the contact distance of the bubble above
    stabFlag = false;
    EXPECT_TRUE(isLink()) << "the shot met the row above";
    EXPECT_TRUE(all_lev_suc_flag);
}

TEST_F(PlayRules, AdvertGiftBecomesReadyAfterItsMinute) {
    setInfoInt("x_adok_flag", 0);
    setInfoInt("x_adok_times", 2);
    setInfoInt("x_ad_second", kNow);
    Schedule::adSchedule();
    clock_->advance(60);
    run(1.05);
    EXPECT_EQ(infoInt("x_adok_flag"), 0) << "60 s is not more than the minute";
    clock_->advance(1);
    run(1.05);
    EXPECT_EQ(infoInt("x_adok_flag"), 1);
    // With no gift left today it never becomes ready.
    setInfoInt("x_adok_flag", 0);
    setInfoInt("x_adok_times", 0);
    clock_->advance(600);
    run(1.05);
    EXPECT_EQ(infoInt("x_adok_flag"), 0);
}
