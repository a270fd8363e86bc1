// The two pulse timers of the world map with a stepped clock: the torch of
// the highest reached area and the first level of an area's list not yet won.
#include <algorithm>

#include "board/LevelTimers.h"
#include "board/Schedule.h"
#include "engine/Sprite.h"
#include "flow_fixture.h"
#include "foundation/InfoLevs.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevLarLayer.h"

using namespace game;

namespace {

class MapTimers : public FlowTest {
protected:
    static bool pulsing() { return mapLayer && mapLayer->getChildByTag(tagNums.mapLayer.fire); }
    static engine::NodePtr torch(int area) {
        return mapLayer ? mapLayer->getChildByTag(tagNums.mapLayer.torch + area) : nullptr;
    }
    static bool running(const char* handle) { return runningTimersDump().contains(handle); }
};

}  // namespace

TEST_F(MapTimers, MapPulseReplacesTheHighestReachedTorchEveryTwoSecondsWhileTheMapIsIdle) {
    setAreaEntry(1, "finishInfo", 1, 1);
    setInfoInt("x_fresh_hj", 1);
    openMap();
    ASSERT_TRUE(running("larLevHandleId"));
    EXPECT_DOUBLE_EQ(runningTimersDump()["larLevHandleId"].get<double>(), 2);
    ASSERT_NE(torch(1), nullptr);
    EXPECT_FALSE(pulsing());
    step(1.5);  // openMap took 0.3 s
    EXPECT_FALSE(pulsing()) << "nothing before the first 2 s";
    step(0.3);
    ASSERT_TRUE(pulsing());
    EXPECT_FALSE(torch(1)->isVisible());
    auto first = mapLayer->getChildByTag(tagNums.mapLayer.fire);
    step(2);
    ASSERT_TRUE(pulsing());
    EXPECT_NE(mapLayer->getChildByTag(tagNums.mapLayer.fire), first) << "a fresh start every 2 s";

    // A blocking popup: the tick does nothing at all.
    hpBuyFlag = false;
    auto held = mapLayer->getChildByTag(tagNums.mapLayer.fire);
    step(2);
    EXPECT_EQ(mapLayer->getChildByTag(tagNums.mapLayer.fire), held);
    hpBuyFlag = true;

    // An open area list: the pulse is taken away and the torch comes back.
    sepIsFlag = true;
    step(2);
    EXPECT_FALSE(pulsing());
    EXPECT_TRUE(torch(1)->isVisible());
    sepIsFlag = false;
    step(2);
    EXPECT_TRUE(pulsing());

    // Its own stop is the map's redraw, which starts it afresh; stopSchedule stops it.
    LevLarLayer::loadLarLevs();
    EXPECT_FALSE(pulsing());
    EXPECT_TRUE(running("larLevHandleId"));
    stopSchedule();
    EXPECT_FALSE(running("larLevHandleId"));
    step(4);
    EXPECT_FALSE(pulsing());
}

TEST_F(MapTimers, ListPulseSwellsTheFirstShownPlaceNotYetWon) {
    setAreaEntry(1, "finishInfo", 1, 1);
    setAreaEntry(1, "finishInfo", 2, 1);
    setInfoInt("x_fresh_hj", 1);
    saveInfoSep();
    openMap();
    largeLevel = 1;
    LevEveryImpl::islandSepEntry();
    step(0.1);
    ASSERT_TRUE(hdSecSpr);
    ASSERT_TRUE(running("smaLevHandleId"));
    auto bubble = [](int p) { return hdSecSpr->getChildByTag(tagNums.heSecSpr.smaLev * 1 + p); };
    ASSERT_TRUE(bubble(3));
    float rest = bubble(3)->getScale();
    step(1.8);
    EXPECT_FLOAT_EQ(bubble(3)->getScale(), rest) << "nothing before the first 2 s";
    float peak = rest;
    for (double t = 0; t < 1.55; t += 1.0 / 60) {
        step(1.0 / 60);
        peak = std::max(peak, bubble(3)->getScale());
        EXPECT_FLOAT_EQ(bubble(1)->getScale(), rest);
        EXPECT_FLOAT_EQ(bubble(2)->getScale(), rest);
    }
    EXPECT_NEAR(peak, rest * 1.05f, rest * 0.003f) << "place 3 swells to 1.05";
    EXPECT_NEAR(bubble(3)->getScale(), rest, 1e-4) << "and is back 1.4 s later";

    // Every shown place won: nothing pulses.
    setAreaEntry(1, "finishInfo", 3, 1);
    step(2.5);
    EXPECT_FLOAT_EQ(bubble(3)->getScale(), rest);
    stopSchedule();
    EXPECT_FALSE(running("smaLevHandleId"));
}
