// Which areas and places open, the map-button gate, and the world-map tap
// that applies them.
#include "flow_fixture.h"

#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/MapLayout.h"

using namespace game;

TEST_F(FlowTest, AreasOpenByTheBossBeforeAndByTheStarsOfTheAreaBefore) {
    // A new save: only area 1.
    EXPECT_TRUE(LevLarImpl::isLarLevSeqPass(1));
    EXPECT_FALSE(LevLarImpl::isLarLevSeqPass(2));
    EXPECT_TRUE(LevLarImpl::isPassLargeLevByStars(1));

    // Area 1's three shown places won with a star each: area 2 reached and unlocked (3 needed).
    for (int p = 1; p <= 3; ++p) win(1, p, 1);
    bossWon(1);
    EXPECT_TRUE(LevLarImpl::isLarLevSeqPass(2));
    EXPECT_TRUE(LevLarImpl::isPassLargeLevByStars(2));

    const struct {
        const char* what;
        int shown, h6, h7;
        bool unlocked;
        int missing;
    } cases[] = {
        {"five shown places at one star: 5 of 8", 1, 0, 0, false, 3},
        {"hidden places add their stars: 5 + 2 + 2", 1, 2, 2, true, -1},
        {"exactly the stars needed", 1, 3, 0, true, 0},
    };
    bossWon(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int p = 1; p <= 9; ++p) setAreaEntry(2, "starNum", p, 0);
        for (int p = 1; p <= 5; ++p) win(2, p, c.shown);
        if (c.h6) win(2, 6, c.h6);
        if (c.h7) win(2, 7, c.h7);
        EXPECT_TRUE(LevLarImpl::isLarLevSeqPass(3));
        EXPECT_EQ(LevLarImpl::isPassLargeLevByStars(3), c.unlocked);
        EXPECT_EQ(LevLarImpl::nextLargeLevNeedStars(3), c.missing);
    }

    // Enough stars without the boss of the area before: still not reached.
    for (int p = 1; p <= 9; ++p) win(3, p, 3);
    EXPECT_TRUE(LevLarImpl::isPassLargeLevByStars(4));
    EXPECT_FALSE(LevLarImpl::isLarLevSeqPass(4));

    // The developer switch opens every area and every lock, and lives.
    limit_off = true;
    setInfoInt("x_HP", 0);
    largeLevel = 20;
    EXPECT_TRUE(LevLarImpl::isLarLevSeqPass(20));
    EXPECT_TRUE(LevLarImpl::isPassLargeLevByStars(20));
    EXPECT_TRUE(LevLarImpl::isPassSmallLev(5));
    EXPECT_TRUE(LevLarImpl::isHP());
    limit_off = false;
    EXPECT_FALSE(LevLarImpl::isHP());
}

TEST_F(FlowTest, PlacesOpenOneAfterAnotherAndTheFirstHiddenAfterTheBoss) {
    largeLevel = 2;
    // Place 1 of an area not yet reached is closed; once reached it is open even short of stars.
    EXPECT_FALSE(LevLarImpl::isPassSmallLev(1));
    bossWon(1);
    EXPECT_TRUE(LevLarImpl::isPassSmallLev(1));
    EXPECT_FALSE(LevLarImpl::isPassSmallLev(2));
    for (int p = 1; p <= 4; ++p) win(2, p, 1);
    EXPECT_TRUE(LevLarImpl::isPassSmallLev(5));
    EXPECT_FALSE(LevLarImpl::isPassSmallLev(6)) << "the first hidden place waits for the boss level";
    win(2, 5, 1);
    EXPECT_TRUE(LevLarImpl::isPassSmallLev(6));
    // Stars play no part in a place's lock.
    setAreaEntry(2, "starNum", 5, 0);
    EXPECT_TRUE(LevLarImpl::isPassSmallLev(6));
}

TEST_F(FlowTest, LastListedLevelCountsHiddenLevelsOnlyWhileTheyAreOpen) {
    largeLevel = 3;
    setInfoInt("x_seaAltar_lev", 2);
    EXPECT_EQ(LevLarImpl::allLevNums(), 192);
    setInfoInt("x_seaAltar_lev", 3);
    EXPECT_EQ(LevLarImpl::allLevNums(), 268);
}

TEST_F(FlowTest, MapButtonGateNeedsEveryGateAndTheThreeFirstSteps) {
    EXPECT_FALSE(LevLarImpl::all_top_limit()) << "a new save has not finished the first steps";
    finishGuide();
    EXPECT_TRUE(LevLarImpl::all_top_limit());
    for (bool* gate : {&tcFlag, &larEndFlag, &hpBuyFlag}) {
        *gate = false;
        EXPECT_FALSE(LevLarImpl::all_top_limit());
        *gate = true;
    }
    for (const char* step : {"x_fresh_hj", "x_fresh_every", "x_fresh_play"}) {
        SCOPED_TRACE(step);
        setInfoInt(step, 0);
        EXPECT_FALSE(LevLarImpl::all_top_limit());
        setInfoInt(step, 1);
    }
}

TEST_F(FlowTest, IslandTapOpensReachedAreasAndShowsTheMissingStarsOfLockedOnes) {
    openMap();
    Point t1 = MapLayout::torch(1), t2 = MapLayout::torch(2), t3 = MapLayout::torch(3);

    // Area 2 on a new save: nothing, not even a sound.
    clearSounds();
    tap(static_cast<float>(t2.x), static_cast<float>(t2.y));
    step(0.5);
    EXPECT_FALSE(sepIsFlag);
    EXPECT_TRUE(engine::Audio::instance().recentEffects().empty());

    // Area 1 opens its list 0.25 s later and ends the first map step, saved.
    tap(static_cast<float>(t1.x), static_cast<float>(t1.y));
    EXPECT_FALSE(larLevTouchFlag) << "a second island tap before the list opens is ignored";
    EXPECT_EQ(savedInt("x_fresh_hj"), 1);
    step(0.3);
    EXPECT_TRUE(sepIsFlag);
    EXPECT_EQ(largeLevel, 1);
    EXPECT_TRUE(larLevTouchFlag);

    // Area 3 reached but short of stars: the notice with the stars missing, and the map refuses more.
    bossWon(1);
    bossWon(2);
    for (int p = 1; p <= 5; ++p) win(2, p, 1);
    sepIsFlag = false;
    clearSounds();
    LevLarImpl::touchSecLar(static_cast<float>(t3.x), static_cast<float>(t3.y));
    EXPECT_TRUE(played("sound_select"));
    EXPECT_FALSE(tcFlag);
    EXPECT_FALSE(noEnoughStarFlag);
    EXPECT_EQ(largeLevel, 3);
    EXPECT_EQ(LevLarImpl::nextLargeLevNeedStars(3), 3);
    largeLevel = 1;
    LevLarImpl::touchSecLar(static_cast<float>(t1.x), static_cast<float>(t1.y));
    EXPECT_EQ(largeLevel, 1) << "with the notice open a tap changes nothing";
    EXPECT_TRUE(larLevTouchFlag);
}

TEST_F(FlowTest, IslandTapReadsTheMapScroll) {
    openMap();
    bossWon(1);
    for (int p = 1; p <= 3; ++p) win(1, p, 1);
    Point t2 = MapLayout::torch(2);
    mapLayer->setPositionX(-200);
    LevLarImpl::touchSecLar(static_cast<float>(t2.x - 200), static_cast<float>(t2.y));
    EXPECT_EQ(largeLevel, 2);
    EXPECT_FALSE(larLevTouchFlag);
}
