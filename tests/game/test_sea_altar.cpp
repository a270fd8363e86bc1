// The sea altar on the real world map and play scene: the entry screen and
// its prop slots, a run through its layers with their countdowns, the way a
// run ends, and the gold each end pays.
#include <filesystem>
#include <set>

#include "node_find.h"
#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/LevelTimers.h"
#include "board/ResImpl.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Label.h"
#include "extras/PetScreen.h"
#include "extras/PlayCopy.h"
#include "extras/SeaAltarHud.h"
#include "extras/SeaProps.h"
#include "foundation/InfoProp.h"
#include "foundation/InfoSea.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"
#include "levelflow/LevLarLayer.h"
#include "levelflow/PopImpl.h"
#include "levelflow/SucFailLayer.h"
#include "play_fixture.h"

using namespace game;

namespace {

// Fixture for runs through the sea altar on the real scenes. Each test starts on the world map
// with 5 lives and 2000 gold, then goes through openEntry, startRun and, per layer, winLayer or
// loseLayer. Taps go through the script command, so a button that can't be found makes the test
// fail.
class SeaAltar : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        for (const char* f : {"x_fresh_hj", "x_fresh_every", "x_fresh_play"}) setInfoInt(f, 1);
        setInfoInt("x_seaAltar_unlock", 1);
        setInfoInt("x_login_seanum", 1);  // not the first opening: layer 1's props are offered
        setInfoInt("x_HP", 5);
        setInfoInt("x_gold", 2000);
        // Written to disk before the scenes start, because saved() reads info.txt and not the
        // values in memory.
        saveInfoSep();
        // The twelve layers' files, as the build writes them.
        for (int layer = 1; layer <= 12; ++layer)
            for (int id : InfoSea::seaLevels(layer)) {
                const std::string name = "leva_" + std::to_string(id) + ".txt";
                // overwrite_existing matters: without it copy_file throws when the assets folder
                // already holds a file of that name.
                fs::copy_file(fs::path(BUILD_ROOT) / "data" / name, assets_ / "data" / name,
                              fs::copy_options::overwrite_existing);
            }
        auto& d = engine::Director::instance();
        d.reset();
        // Cleared together with the director's reset, so no pointer to an earlier test's play
        // scene survives into this one.
        sceneGameIs = nullptr;
        d.runWithScene(engine::Scene::create("logo"));
        SceneSwitch::levLarScene();
        run(0.3);
    }

    // True when the button was found and the command reported no error. The 0.05 s it runs
    // afterwards counts as play time, which tests that measure the countdown have to include.
    bool tapName(const std::string& name) {
        bool found = false;
        std::string why = engine::runScriptCommand("tapname", {name}, found);
        run(0.05);
        return found && why.empty();
    }
    std::string sceneName() const {
        auto s = engine::Director::instance().getRunningScene();
        return s ? s->sceneName() : "";
    }
    // Reads the value from info.txt, so a change that exists only in memory isn't seen. A file
    // that can't be parsed, a missing key or a value that isn't a number gives -1.
    int saved(const std::string& key) const {
        auto j = nlohmann::json::parse(read("info.txt"), nullptr, false);
        return j.contains(key) && j[key].is_number() ? j[key].get<int>() : -1;
    }
    bool onHud(const std::string& name) const { return twoLayer && findNamed(*twoLayer, name); }
    void clearSounds() { engine::Audio::instance().clearRecent(); }
    // Matches any part of a recent effect's name. The list keeps earlier sounds, so call
    // clearSounds() just before the tap under test.
    bool played(const std::string& file) const {
        const auto& r = engine::Audio::instance().recentEffects();
        return std::any_of(r.begin(), r.end(), [&](const std::string& e) { return e.find(file) != std::string::npos; });
    }
    // Gold in memory after the run's end but before the tap back to the entry screen. It already
    // holds the gold credited by the layers, so the difference afterwards is the run reward alone.
    int goldBeforeBack_ = 0;
    // A picture of the screen as it stands, for a person to look at.
    void shot(const std::string& name) {
        auto* r = engine::currentRenderer();
        // Without a renderer no picture is written and the test goes on.
        if (!r) return;
        r->beginFrame();
        engine::Director::instance().drawScene(*r);
        r->endFrame();
        const fs::path dir = fs::path(BUILD_ROOT) / "test-artefacts" / "sea";
        fs::create_directories(dir);
        r->savePng((dir / (name + ".png")).string());
    }

    // A failed ASSERT in this and the other void helpers leaves the helper only; the calling test
    // carries on.
    void openEntry() {
        PlayCopy::seaAltarEntry();
        run(0.1);
        ASSERT_TRUE(mapUILayer->getChildByTag(tagNums.mapUILayer.popAltar));
    }
    // Play on the entry screen, then until the countdown of layer 1 runs.
    void startRun() {
        ASSERT_TRUE(tapName("seaPlay"));
        run(1.3);
        ASSERT_EQ(sceneName(), "play");
        untilCountdown();
    }
    void untilCountdown() {
        ASSERT_TRUE(untilReady());
        // Waits at most 600 frames of 1/60 s, that is 10 s, for the countdown's handle to be set.
        for (int i = 0; i < 600 && !timeSeaAltarScheHandleId; ++i) run(1.0 / 60);
        ASSERT_TRUE(timeSeaAltarScheHandleId) << "the countdown starts after the banners";
        isIceFlag = false;  // hold the board still: these tests are about time, not about the board
    }
    // The boss beaten: the last points 1 s later, the layer's end 1 s after that.
    void winLayer() {
        // Ends the layer through the key's own handling instead of a shot. The 2.2 s leave 0.2 s
        // beyond the two delays.
        keyDeal(nullptr);
        run(2.2);
    }
    void loseLayer() {
        SucFailLayer::fail10Back();
        run(0.1);
    }
};

}  // namespace


TEST_F(SeaAltar, FirstOpeningOffersNothingAndLaterOnesOfferLayerOnesProps) {
    setInfoInt("x_login_seanum", 0);
    openEntry();
    EXPECT_EQ(saved("x_login_seanum"), 1);
    // Slots are named from 2 but stored from index 1: seaSlot2 is propColor[1] and seaSlot3 is
    // propColor[2]. A 0 means that nothing is offered, and a tap on that slot is refused.
    EXPECT_EQ(propColor[1], 0);
    EXPECT_EQ(propColor[2], 0);
    clearSounds();
    ASSERT_TRUE(tapName("seaSlot2"));
    EXPECT_TRUE(played("menuUnable"));
    ASSERT_TRUE(tapName("seaEntryClose"));
    openEntry();
    EXPECT_EQ(propColor[1], 43);
    EXPECT_EQ(propColor[2], 31);
}

TEST_F(SeaAltar, SlotsBuyRefundAndCloseGiveTheGoldBackAndEachStepIsSaved) {
    openEntry();
    // Prices come from the prop table for layer 1, so the gold checks follow the table when a
    // price changes.
    const int p2 = InfoProp::propMon_sea(1, 43)->price, p3 = InfoProp::propMon_sea(1, 31)->price;
    ASSERT_TRUE(tapName("seaSlot2"));
    EXPECT_EQ(saved("x_gold"), 2000 - p2) << "a buy is saved at once";
    ASSERT_TRUE(tapName("seaBought2"));
    EXPECT_EQ(saved("x_gold"), 2000) << "so is a refund";
    ASSERT_TRUE(tapName("seaSlot2"));
    EXPECT_EQ(goldSec[1], -p2);
    ASSERT_TRUE(tapName("seaSlot3"));
    EXPECT_EQ(saved("x_gold"), 2000 - p2 - p3);
    ASSERT_TRUE(tapName("seaEntryClose"));
    EXPECT_EQ(saved("x_gold"), 2000) << "closing refunds both";
    EXPECT_FALSE(limit_sea);
    EXPECT_TRUE(seaLevTouchFlag);
    EXPECT_EQ(propSelected[1] + propSelected[2], 0);
}

TEST_F(SeaAltar, ShortGoldRefusesWithItsSoundAndABoughtUpgradeSellsTheStrengthenedBall) {
    loadStreFirst();
    updateStre(strengthSeq.bombRes);
    // One gold short of the price must be refused. The exact price, set further down while the
    // screen is still open, must buy and leave 0, so the slot has to look at the gold at the
    // moment of the tap.
    setInfoInt("x_gold", InfoProp::propMon_sea(1, 61)->price - 1);
    openEntry();
    EXPECT_EQ(propColor[2], 61) << "the bomb ball is offered strengthened";
    clearSounds();
    ASSERT_TRUE(tapName("seaSlot3"));
    EXPECT_TRUE(played("menuUnable"));
    EXPECT_FALSE(played("select"));
    EXPECT_EQ(propSelected[2], 0);
    setInfoInt("x_gold", InfoProp::propMon_sea(1, 61)->price);
    ASSERT_TRUE(tapName("seaSlot3"));
    EXPECT_EQ(propSelected[2], 61);
    EXPECT_EQ(infoInt("x_gold"), 0);
}

TEST_F(SeaAltar, LayerOneTimesOutOnTheTickAfterZeroAndTheLayersGoldIsKept) {
    openEntry();
    startRun();
    EXPECT_EQ(saved("x_HP"), 4) << "the run spent one life";
    EXPECT_EQ(seaAltarBackTime, 176);
    // Gold collected within the layer, held apart from x_gold until the layer ends: 2000 + 30
    // gives the 2030 checked below.
    infoAll.gold = 30;
    // 176 ticks bring the countdown to 0 without ending the layer; the loss comes with the tick
    // after that.
    run(176.0);
    EXPECT_EQ(seaAltarBackTime, 0);
    EXPECT_FALSE(onHud("seaAltarFailed"));
    run(1.0);
    EXPECT_TRUE(onHud("seaAltarFailed"));
    EXPECT_EQ(saved("x_gold"), 2030) << "the lost layer's gold is credited";
    EXPECT_EQ(PlayCopy::rewardDue(), 0);
}

TEST_F(SeaAltar, TimePropsAddToEveryLayerOfTheirRunOnly) {
    openEntry();
    // Both time props, as two slots of a run would hold them.
    propSelected = {0, 43, 44};
    ASSERT_TRUE(tapName("seaPlay"));
    run(1.3);
    untilCountdown();
    EXPECT_EQ(seaAltarBackTime, 176 + 50);
    EXPECT_TRUE(onHud("seaTimeAdd"));
    winLayer();
    EXPECT_EQ(propSelected[1] + propSelected[2], 0) << "props belong to layer 1 alone";
    ASSERT_TRUE(tapName("seaNextLayer"));
    untilCountdown();
    EXPECT_EQ(seaAltarSeq, 2);
    // The selected props are gone by now, yet layer 2 still gets their 50 s: the bonus is carried
    // for the whole run in seaAddTimeAll, not worked out again from the slots.
    EXPECT_EQ(seaAltarBackTime, InfoSea::seaBackTimes(2) + 50);
    loseLayer();
    ASSERT_TRUE(tapName("seaFailedBack"));
    ASSERT_TRUE(tapName("seaTimeOk"));
    EXPECT_EQ(seaAddTimeAll, 0) << "the next run starts without the bonus";
    EXPECT_EQ(propSelected[1] + propSelected[2], 0);
}

TEST_F(SeaAltar, PauseAndResumeKeepThePartSecondAlreadyCounted) {
    openEntry();
    startRun();
    // From just after a tick of the countdown.
    for (int before = seaAltarBackTime, i = 0; seaAltarBackTime == before && i < 120; ++i) run(1.0 / 60);
    // Starting right after a tick makes the total exact: 6.5 s of play hold six ticks with half a
    // second to spare. From an arbitrary point in the second a seventh tick could fall in.
    const int start = seaAltarBackTime;
    // Ten pauses, each after 0.65 s of play (0.05 s of it after the resume tap).
    for (int i = 0; i < 10; ++i) {
        // Each stretch is shorter than a second on purpose. If a pause dropped the part already
        // counted, ten stretches of 0.65 s would never reach a tick and the countdown would stay
        // at its start value.
        run(0.6);
        PlayCopy::pauseSeaAltar();
        run(3.0);  // no time passes while paused
        ASSERT_TRUE(tapName("seaPauseResume"));
    }
    EXPECT_EQ(seaAltarBackTime, start - 6) << "6.5 s of play count six seconds, however often it paused";
}

TEST_F(SeaAltar, QuitConfirmationGoesBackToAFreshPauseAndExitGivesTheRunUp) {
    setInfoInt("x_intro_time", 1);
    openEntry();
    startRun();
    for (int k = 1; k <= 4; ++k) {
        winLayer();
        ASSERT_TRUE(tapName("seaNextLayer"));
        untilCountdown();
    }
    const int goldAfterFour = infoInt("x_gold");
    // Gold of the unfinished layer 5. Quitting forfeits it, unlike a loss, which credits the lost
    // layer's gold.
    infoAll.gold = 50;
    ASSERT_TRUE(tapName("seaPauseButton"));
    ASSERT_TRUE(tapName("seaPauseQuit"));
    EXPECT_TRUE(onHud("seaAltarQuit"));
    ASSERT_TRUE(tapName("seaQuitClose"));
    EXPECT_TRUE(onHud("seaAltarPause"));
    const int left = seaAltarBackTime;
    run(3.0);
    EXPECT_EQ(seaAltarBackTime, left) << "the countdown stays stopped";
    ASSERT_TRUE(tapName("seaPauseQuit"));
    ASSERT_TRUE(tapName("seaQuitExit"));
    EXPECT_EQ(sceneName(), "map");
    EXPECT_TRUE(mapUILayer->getChildByTag(tagNums.mapUILayer.popAltar)) << "back on the entry screen";
    // Four layers passed: the reward row of 4 (10 units), without layer 5's gold.
    EXPECT_EQ(saved("x_gold"), goldAfterFour + InfoSea::seaOverReward(4) * goldBase);
    // Pins the amount as a plain number, since the check above would also hold if the reward table
    // or goldBase changed.
    EXPECT_EQ(InfoSea::seaOverReward(4) * goldBase, 100);
    EXPECT_EQ(saved("x_seaAltar_lev"), 4);
}

// The run reward by the layers passed, paid once when the entry screen opens.
struct RewardCase {
    const char* name;
    int lostOn;  // 0: complete run
    bool completes;
    // Gold paid for the layers passed before the end: a run lost on layer 3 has passed two and is
    // paid 40.
    int pays;
};

// Adds a RewardCase to the sea altar fixture, so the same test body runs once for each way a run
// can end.
class SeaRewards : public SeaAltar, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(SeaRewards, TheEntryScreenPaysTheLayersPassedOnce) {
    const RewardCase c = GetParam();
    setInfoInt("x_intro_time", 1);
    // A best layer of 7 lies between the cases: runs passing 0 or 2 layers must leave it, runs
    // passing 11 or 12 must raise it.
    setInfoInt("x_seaAltar_lev", 7);
    saveInfoSep();
    openEntry();
    startRun();
    // The layer a run is lost on doesn't count as passed, so lostOn 12 gives 11.
    const int layers = c.completes ? 12 : c.lostOn - 1;
    for (int k = 1; k <= layers; ++k) {
        winLayer();
        if (k == 2 && c.lostOn == 3) shot("layerPassed");
        if (k < 12) {
            ASSERT_TRUE(tapName("seaNextLayer"));
            untilCountdown();
        }
    }
    if (c.completes) {
        shot("complete");
        ASSERT_TRUE(onHud("seaAltarComplete"));
        goldBeforeBack_ = infoInt("x_gold");
        ASSERT_TRUE(tapName("seaCompleteBack"));
    } else {
        loseLayer();
        ASSERT_TRUE(onHud("seaAltarFailed"));
        if (c.lostOn == 12) shot("failedOn12");
        goldBeforeBack_ = infoInt("x_gold");
        // Taken before the tap, so the whole file can be compared when no reward is due: even a
        // save of unchanged gold that altered other entries would show.
        const std::string infoBefore = read("info.txt");
        ASSERT_TRUE(tapName("seaFailedBack"));
        if (c.pays == 0) {
            EXPECT_EQ(read("info.txt"), infoBefore) << "nothing paid, nothing saved";
        }
    }
    // Back on the entry screen: the reward is paid as it opens.
    EXPECT_EQ(infoInt("x_gold") - goldBeforeBack_, c.pays);
    EXPECT_EQ(saved("x_gold"), infoInt("x_gold"));
    EXPECT_EQ(saved("x_seaAltar_lev"), std::max(7, layers)) << "the best layer only rises";
    // Sets the level being asked about to the best layer itself, the highest one that must be
    // open.
    largeLevel = std::max(7, layers);
    EXPECT_TRUE(Util::isOpenHideLev()) << "the hidden levels up to the best layer are open";
    ASSERT_TRUE(tapName("seaEntryClose"));
    openEntry();  // a reopening pays nothing again
    EXPECT_EQ(infoInt("x_gold"), goldBeforeBack_ + c.pays);
}

INSTANTIATE_TEST_SUITE_P(Runs, SeaRewards,
                         ::testing::Values(RewardCase{"lostOnLayer1", 1, false, 0},
                                           RewardCase{"lostOnLayer3", 3, false, 40},
                                           RewardCase{"lostOnLayer12", 12, false, 470},
                                           RewardCase{"complete", 0, true, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeaAltar, ATimeoutUnderTheFeedPopupLeavesEveryMapControlWorking) {
    setInfoInt("x_intro_time", 1);
    openEntry();
    startRun();
    PopImpl::petFeedTop(twoLayer);
    ASSERT_FALSE(hpBuyFlag) << "the feed popup blocks";
    // Skips the wait: with the countdown at 0 the next tick ends the layer, and 1.1 s is long
    // enough for one tick.
    seaAltarBackTime = 0;
    run(1.1);
    ASSERT_TRUE(onHud("seaAltarFailed"));
    EXPECT_FALSE(onHud("petFeedTop")) << "the layer's end closes the popups over it";
    ASSERT_TRUE(tapName("seaFailedBack"));
    ASSERT_TRUE(tapName("seaEntryClose"));
    // The feed popup had cleared hpBuyFlag. If its forced closing left any of these three flags
    // false, the map would stay blocked after the run.
    EXPECT_TRUE(hpBuyFlag);
    EXPECT_TRUE(tcFlag);
    EXPECT_TRUE(seaLevTouchFlag);
    ASSERT_TRUE(tapName("strengthen"));
    EXPECT_FALSE(tcFlag) << "a map button opens its panel again";
}

TEST_F(SeaAltar, LayerGoldStopsAtTheCapAndTheRunRewardGoesAboveIt) {
    setInfoInt("x_intro_time", 1);
    // Only 10 gold fits below the cap, so the first layer's 30 already goes over it and the other
    // eleven must add nothing.
    setInfoInt("x_gold", goldNumLimit - 10);
    saveInfoSep();
    openEntry();
    startRun();
    for (int k = 1; k <= 12; ++k) {
        infoAll.gold = 30;
        winLayer();
        if (k < 12) {
            ASSERT_TRUE(tapName("seaNextLayer"));
            untilCountdown();
        }
    }
    EXPECT_EQ(infoInt("x_gold"), goldNumLimit);
    ASSERT_TRUE(tapName("seaCompleteBack"));
    EXPECT_EQ(saved("x_gold"), goldNumLimit + 540);
}

TEST_F(SeaAltar, EachLayerIsDrawnFromItsOwnThreeFiles) {
    // A fixed seed makes the draws the same on each run of the test.
    engine::Random::instance().seed(11);
    for (int layer = 1; layer <= 12; ++layer) {
        // ranSeaLev takes no argument; it picks from the layer in seaAltarSeq.
        seaAltarSeq = layer;
        const auto files = InfoSea::seaLevels(layer);
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) seen.insert(PlayCopy::ranSeaLev());
        // Comparing whole sets catches both a file from another layer and one of the layer's own
        // files that is never drawn.
        EXPECT_EQ(seen, std::set<int>(files.begin(), files.end())) << layer;
    }
}
