// The ends of a level on the real play scene over the real world map: the
// success, failure and pause screens, the confirmations, and where each way
// out lands, with the level's tallies going into the save exactly once.
#include <functional>

#include "node_find.h"
#include "board/GameImpl.h"
#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/BoardScan.h"
#include "board/ResImpl.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Host.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/SucFailLayer.h"
#include "extras/StreImpl.h"
#include "play_fixture.h"

using namespace game;

namespace {

// Stands in for the platform host: it records each command code and advert name in call order so
// that tests can compare the lists, and ignores the two calls that no test looks at.
struct AdHost : HostApi {
    std::vector<int> commands;
    std::vector<std::string> adverts;
    // Returned as the ads server setting. It stays 1 in these tests, so the advert checks run with
    // that setting on.
    int adsOn = 1;
    void hostCommand(int code) override { commands.push_back(code); }
    void testTallySelfEvent(const std::string&) override {}
    void testAndroidActiveCount(int) override {}
    int getAdsServerConfig() override { return adsOn; }
    void showAdsWithScene(const std::string& name) override { adverts.push_back(name); }
};

// Builds on PlayTest with a recording host, a prepared save and the real map scene. The helpers
// play a level to its end, tap buttons by name and read back either the live state or info.txt.
class ResultFlow : public PlayTest {
public:
    // The base set-up has to run first, because the copy below writes into assets_. copy_file is
    // called without an overwrite option, so it throws if a file of the same name is already
    // there.
    void SetUp() override {
        PlayTest::SetUp();
        // The return paths reopen the panels of neighbouring levels, which
        // refuse a level without its file: give them the build's files.
        for (const auto& e : fs::directory_iterator(fs::path(BUILD_ROOT) / "data"))
            fs::copy_file(e.path(), assets_ / "data" / e.path().filename());
        host_ = std::make_shared<AdHost>();
        setHostApi(host_);
        // Area 1 won with a star a place and its boss beaten, so area 2 is
        // open; its first place is won, so places 2 and 3 are open.
        for (int p = 1; p <= 3; ++p) {
            setAreaEntry(1, "finishInfo", p, 1);
            setAreaEntry(1, "starNum", p, 1);
        }
        areaRecord(1)["x_nineopen"] = 1;
        setAreaEntry(2, "finishInfo", 1, 1);
        for (const char* f : {"x_fresh_hj", "x_fresh_every", "x_fresh_play"}) setInfoInt(f, 1);
        setInfoInt("x_HP", 4);
        setInfoInt("x_gold", 500);
        saveInfoSep();
        auto& d = engine::Director::instance();
        // The director and the game's globals outlive a single test, so the old scene stack and
        // sceneGameIs are dropped before a fresh scene is run and the map is entered from it.
        d.reset();
        sceneGameIs = nullptr;
        d.runWithScene(engine::Scene::create("logo"));
        SceneSwitch::levLarScene();
        run(0.3);
        ASSERT_EQ(sceneName(), "map");
    }

    std::string sceneName() const {
        auto s = engine::Director::instance().getRunningScene();
        return s ? s->sceneName() : "";
    }

    // Area 2 place 2 (running number 5): a key behind one group, a fixed serve.
    void startLevel(int area = 2, int place = 2) {
        next_lev_touch_flag = true;  // as the level-start panel leaves it
        int file = fileIdOf(area, place);
        useFixture(file, "play_key_behind_group.txt");
        // The last argument says whether the area's hidden places are open. With x_seaAltar_lev at
        // 1, area 1 passes 1 >= 1 and area 2 fails 1 >= 2.
        open(file, area, place, runningNumberOf(area, place, infoInt("x_seaAltar_lev") >= area));
        ASSERT_TRUE(untilReady());
        // Set only after the level is open and ready. Each fold of this attempt should then add
        // exactly 40 to the saved x_gold, for example 500 to 540.
        infoAll.gold = 40;  // what the attempt has collected so far
    }

    // Taps a button through the script command; an empty answer means the tap was delivered, not
    // that the button agreed to act. Tests of refusing buttons therefore still pass through here
    // and check the effect afterwards. The short run gives the callback's follow-up time to
    // happen.
    void tapButton(const std::string& name) {
        bool found = false;
        std::string why = engine::runScriptCommand("tapname", {name}, found);
        ASSERT_TRUE(found);
        ASSERT_EQ(why, "") << name;
        run(0.05);
    }

    // The fixture's key sits behind one group, so two straight shots are needed: the first clears
    // the way and the second reaches the key. Waiting for settled and then ready between them
    // keeps the second shot from being fired too early.
    void winLevel() {
        shoot(90);
        ASSERT_TRUE(untilSettled());
        ASSERT_TRUE(untilReady());
        shoot(90);
        ASSERT_TRUE(untilSettled());
        ASSERT_TRUE(all_lev_suc_flag);
        run(1.1);  // the success screen opens 1 s after the win
        ASSERT_TRUE(entrySucFailLayer);
    }

    // Loses without playing, by moving the board down until its bottom distance is 80. With a
    // distance of 300 the push is 220, taken from both startY and the layer's position so that the
    // two stay in step.
    void loseLevel() {
        auto h = getBottomDis();
        ASSERT_TRUE(h);
        double push = *h - 80;
        startY -= push;
        shootLayer->setPositionY(shootLayer->getPositionY() - static_cast<float>(push));
        run(0.3);
        ASSERT_TRUE(entrySucFailLayer);
    }

    // Where the player is: "map", "panel N" (level-start panel of place N) or "list".
    std::string landing() const {
        if (sceneName() != "map") return "scene " + sceneName();
        if (levMenuLayer) return "panel " + std::to_string(cur_LevNum);
        if (sepIsFlag) return "list";
        return "map";
    }

    // Reads the file rather than the live values, so it shows what was really written. A missing
    // key, a value that is not a number or a file that does not parse gives -1, which cannot be
    // mistaken for a stored 0.
    int saved(const std::string& key) const {
        auto j = nlohmann::json::parse(read("info.txt"), nullptr, false);
        return j.contains(key) && j[key].is_number() ? j[key].get<int>() : -1;
    }
    // Places count from 1 and the stored lists from 0, so place 2 reads index 1. There is no
    // fallback value here: a missing entry makes get<int>() throw, which fails the test.
    int savedArea(int area, const std::string& list, int place) const {
        auto j = nlohmann::json::parse(read("info.txt"), nullptr, false);
        return j["maxLev_" + std::to_string(area)][list][place - 1].get<int>();
    }

    std::shared_ptr<AdHost> host_;
};

}  // namespace

TEST_F(ResultFlow, EveryWayOutFoldsTheLevelOnceAndLandsWhereItShould) {
    struct Case {
        const char* name;
        std::function<void(ResultFlow&)> play;
        // How often the attempt's tallies must go into the save: 1 for a win, a loss or leaving
        // from the pause screen, and 0 for a restart from there, which throws the attempt away.
        int folds;
        bool won;
        std::string lands;
    };
    const Case cases[] = {
        {"win then next", [](ResultFlow& t) { t.winLevel(); t.tapButton("sucNext"); }, 1, true, "panel 3"},
        {"win then close", [](ResultFlow& t) { t.winLevel(); t.tapButton("sucClose"); }, 1, true, "panel 2"},
        {"win then restart", [](ResultFlow& t) { t.winLevel(); t.tapButton("sucRestart"); }, 1, true, "panel 2"},
        {"loss then restart", [](ResultFlow& t) { t.loseLevel(); t.tapButton("failRestart"); }, 1, false, "panel 2"},
        {"loss then close", [](ResultFlow& t) { t.loseLevel(); t.tapButton("failClose"); }, 1, false, "panel 2"},
        {"pause then leave",
         [](ResultFlow& t) {
             t.tapButton("pauseButton");
             t.tapButton("pauseMenu");
             t.tapButton("confirmExit");
         },
         1, false, "map"},
        {"pause then restart",
         [](ResultFlow& t) {
             t.tapButton("pauseButton");
             t.tapButton("pauseRestart");
             t.tapButton("confirmExit");
         },
         0, false, "panel 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save carries over from row to row, so the starting values are read again each time.
        // The six folding rows take x_gold from 500 to 740 in steps of 40.
        GameImpl::loadInfo();
        const int gold = infoInt("x_gold"), hp = infoInt("x_HP"), wins = infoInt("x_success_count"),
                  losses = infoInt("x_failed_count");
        startLevel();
        c.play(*this);
        // A failed ASSERT inside the row's helpers does not end this test by itself; without this
        // check the later rows would run on a broken state.
        if (HasFatalFailure()) return;
        run(0.5);
        EXPECT_EQ(landing(), c.lands);
        EXPECT_FALSE(entrySucFailLayer);
        EXPECT_FALSE(nextOkFlag);
        // The dump is read after the result screen has gone, so it must still describe the level
        // that was just left.
        nlohmann::json r = SucFailLayer::resultDump();
        ASSERT_TRUE(r.is_object());
        EXPECT_EQ(r["folded"], c.folds);
        EXPECT_EQ(r["won"], c.won);
        EXPECT_EQ(saved("x_gold"), gold + (c.folds ? 40 : 0));
        EXPECT_EQ(saved("x_HP"), hp + (c.won ? 1 : 0)) << "only a win gives the life back";
        EXPECT_EQ(saved("x_success_count"), wins + (c.won ? 1 : 0));
        // rfind with position 0 is a starts-with test. Only the two "loss" rows count as failures;
        // "pause then leave" folds the level but adds neither a win nor a loss.
        EXPECT_EQ(saved("x_failed_count"), losses + (std::string(c.name).rfind("loss", 0) == 0 ? 1 : 0));
        EXPECT_EQ(savedArea(2, "finishInfo", 2), c.won ? 1 : 0);
        // The score is stored for every folded attempt, won or not, while finishInfo above changes
        // only on a win.
        EXPECT_EQ(savedArea(2, "curScore", 2), c.folds ? r["points"].get<int>() : 0);
        // Back to a clean place 2 for the next row.
        GameImpl::loadInfo();
        // Only place 2's own entries are cleared. Gold, lives and the win and loss counts keep
        // growing, which is why each row compares against its own starting values.
        setAreaEntry(2, "finishInfo", 2, 0);
        setAreaEntry(2, "curScore", 2, 0);
        setAreaEntry(2, "maxScore", 2, 0);
        setAreaEntry(2, "starNum", 2, 0);
        saveInfoSep();
        // The panel is taken off its parent before the global is cleared; the other way round it
        // would stay on the map with nothing left to reach it by. The flags are then put back by
        // hand, because the panel was not closed through its own button.
        if (levMenuLayer) levMenuLayer->removeFromParent();
        levMenuLayer = nullptr;
        sepPaper = nullptr;
        tcFlag = hpBuyFlag = true;
    }
}

TEST_F(ResultFlow, NextFromAnAreasLastLevelIntoALockedAreaGoesToTheMapWithOneFold) {
    // Area 1's hidden places are open and its last one is played; area 1
    // holds no stars, so area 2 stays shut.
    setInfoInt("x_seaAltar_lev", 1);
    // The last place counts the hidden ones too, and x_seaAltar_lev at 1 makes startLevel number
    // it that way.
    const int last = areaLevels(1).shown + areaLevels(1).hidden;
    for (int p = 1; p <= last; ++p) {
        // Every place but the last is won, so this is the last one's first win. The zero stars
        // overwrite those given in SetUp.
        setAreaEntry(1, "finishInfo", p, p < last ? 1 : 0);
        setAreaEntry(1, "starNum", p, 0);
    }
    saveInfoSep();
    startLevel(1, last);
    ASSERT_FALSE(HasFatalFailure());
    winLevel();
    ASSERT_FALSE(HasFatalFailure());
    run(1.5);  // every star step has run
    tapButton("sucNext");
    run(0.5);
    EXPECT_EQ(landing(), "map");
    EXPECT_FALSE(entrySucFailLayer) << "the result screen is gone with the play scene";
    EXPECT_EQ(SucFailLayer::resultDump()["folded"], 1);
    // 500 from SetUp plus the attempt's 40, once; a second fold on the way to the map would give
    // 580.
    EXPECT_EQ(saved("x_gold"), 540);
    EXPECT_EQ(savedArea(1, "finishInfo", last), 1);
}

TEST_F(ResultFlow, PauseButtonWaitsForTutorialBannersAndPushes) {
    struct Case {
        const char* name;
        // Closes exactly one of the conditions the pause button looks at. The others stay open, so
        // a refusal can only come from this one.
        std::function<void()> block;
    };
    const Case cases[] = {
        {"tutorial shot 1 open", [] { setInfoInt("x_fresh_click1", 0); }},
        {"tutorial shot 2 open", [] { setInfoInt("x_fresh_click2", 0); }},
        {"start banners", [] { readyGoFlag = false; }},
        {"wave push", [] { waveFlag = false; }},
        {"overlay open", [] { isTwoLayer = false; }},
    };
    startLevel();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block();
        engine::Audio::instance().clearRecent();
        tapButton("pauseButton");
        EXPECT_EQ(twoLayer->getChildByTag(7), nullptr) << "no pause screen";
        // bubPause reads the other way round from its name: true while play runs, false while it
        // is held.
        EXPECT_TRUE(bubPause) << "play not held by the tap";
        const auto& sounds = engine::Audio::instance().recentEffects();
        // The tap is heard even when it is refused, and exactly once. The list is cleared before
        // each tap so that earlier rows do not count.
        EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                                [](const std::string& s) { return s.find("sound_menu2") != std::string::npos; }),
                  1);
        // All the conditions are opened again after each row, whichever one was closed, so the
        // rows do not add up.
        setInfoInt("x_fresh_click1", 1);
        setInfoInt("x_fresh_click2", 1);
        readyGoFlag = waveFlag = isTwoLayer = true;
    }
    // With nothing blocking, the same button must work, which shows that the refusals above came
    // from the blocks. Only the commands are cleared: the advert list still covers the refused
    // taps, so a single entry also proves that none of them showed an advert.
    host_->commands.clear();
    tapButton("pauseButton");
    ASSERT_NE(twoLayer->getChildByTag(7), nullptr);
    EXPECT_FALSE(bubPause);
    EXPECT_FALSE(isTwoLayer);
    EXPECT_EQ(host_->commands, std::vector<int>{sdkType.pauseFlag});
    EXPECT_EQ(host_->adverts, std::vector<std::string>{"zanting"});
}

// Between the end of a level and its result screen the pause button must not
// open the pause screen over the incoming result.
TEST_F(ResultFlow, PauseButtonRefusesOnceTheLevelIsWonOrLost) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        startLevel();
        if (won) {
            shoot(90);
            ASSERT_TRUE(untilSettled());
            ASSERT_TRUE(untilReady());
            shoot(90);
            ASSERT_TRUE(untilSettled());
            ASSERT_TRUE(all_lev_suc_flag);
        } else {
            double push = *getBottomDis() - 80;
            startY -= push;
            shootLayer->setPositionY(shootLayer->getPositionY() - static_cast<float>(push));
            // One short step is enough to set the failure flag but not to open the result screen.
            // loseLevel() runs 0.3 s and would already be past the gap tested here.
            engine::Director::instance().step(0.01f);
            ASSERT_TRUE(all_lev_fail_flag);
        }
        ASSERT_FALSE(entrySucFailLayer) << "the tap must come before the result screen";
        tapButton("pauseButton");
        EXPECT_EQ(twoLayer->getChildByTag(7), nullptr) << "no pause screen";
        // Long enough for the result screen to arrive after either end. Tag 5 is that screen and
        // tag 7 the pause screen, so the first must be there without the second.
        run(1.1);
        ASSERT_TRUE(entrySucFailLayer);
        EXPECT_EQ(twoLayer->getChildByTag(7), nullptr);
        EXPECT_NE(twoLayer->getChildByTag(5), nullptr);
        tapButton(won ? "sucClose" : "failClose");
        run(0.5);
        if (levMenuLayer) levMenuLayer->removeFromParent();
        levMenuLayer = nullptr;
        sepPaper = nullptr;
        tcFlag = hpBuyFlag = true;
    }
}

TEST_F(ResultFlow, PauseScreenHoldsPlayThroughConfirmationsAndResumeLetsItGo) {
    startLevel();
    ASSERT_FALSE(HasFatalFailure());
    tapButton("pauseButton");
    // Into the leave confirmation and back: the map track starts at once and
    // the reopened pause screen asks the host again.
    tapButton("pauseMenu");
    EXPECT_NE(engine::Audio::instance().currentMusic().find("music_bground"), std::string::npos);
    EXPECT_FALSE(isTwoLayer);
    // The opening pause has already sent its command and advert. Clearing both lists makes the
    // next check count only what the reopened pause screen sends.
    host_->commands.clear();
    host_->adverts.clear();
    tapButton("confirmClose");
    EXPECT_EQ(host_->commands, std::vector<int>{sdkType.pauseFlag});
    EXPECT_EQ(host_->adverts, std::vector<std::string>{"zanting"});
    tapButton("pauseRestart");
    tapButton("confirmClose");
    ASSERT_NE(twoLayer->getChildByTag(7), nullptr);
    // Two trips through a confirmation must neither let play go nor hold it a second time, or the
    // single resume below would not free all three layers.
    EXPECT_FALSE(bubPause);
    tapButton("pauseResume");
    EXPECT_EQ(twoLayer->getChildByTag(7), nullptr);
    EXPECT_TRUE(isTwoLayer);
    EXPECT_TRUE(bubPause && isGameLayerPause && isShootLayerPause) << "one resume ends the whole pause";
    EXPECT_NE(engine::Audio::instance().currentMusic().find("music_bground"), std::string::npos)
        << "the level plays on under the map track";
    // Pausing, looking at both confirmations and resuming must leave the attempt's tallies out of
    // the save.
    EXPECT_EQ(SucFailLayer::foldsThisLevel(), 0);
}

TEST_F(ResultFlow, SettingsPanelBlocksThePauseButtonsAndSavesItsSwitchesOnBack) {
    startLevel();
    ASSERT_FALSE(HasFatalFailure());
    tapButton("pauseButton");
    tapButton("pauseOptions");
    // setPause is false while the settings panel is up and true again after back.
    EXPECT_FALSE(setPause);
    // The pause screen's buttons lie under the panel; each refuses while it is up.
    for (const char* name : {"pauseResume", "pauseMenu"}) {
        engine::Audio::instance().clearRecent();
        auto* item = dynamic_cast<engine::MenuItem*>(findNamed(*twoLayer, name));
        ASSERT_TRUE(item) << name;
        // activate() calls the item directly instead of sending a touch, so the refusal has to
        // come from the button's own handler and not from the panel covering it.
        item->activate();
        EXPECT_NE(twoLayer->getChildByTag(7), nullptr) << name;
        const auto& s = engine::Audio::instance().recentEffects();
        EXPECT_TRUE(std::any_of(s.begin(), s.end(),
                                [](const std::string& f) { return f.find("sound_menuUnable") != std::string::npos; }))
            << name;
    }
    // Sound off is heard (the click comes before the flip); sound on is not.
    engine::Audio::instance().clearRecent();
    tapButton("soundSwitch");
    EXPECT_FALSE(soundFlag);
    EXPECT_EQ(engine::Audio::instance().recentEffects().size(), 1u);
    engine::Audio::instance().clearRecent();
    tapButton("soundSwitch");
    EXPECT_TRUE(soundFlag);
    EXPECT_TRUE(engine::Audio::instance().recentEffects().empty());
    tapButton("musicSwitch");
    EXPECT_FALSE(musicFlag);
    EXPECT_EQ(saved("x_music_flag"), 1) << "nothing is saved before back";
    tapButton("settingsBack");
    EXPECT_TRUE(setPause);
    // Back writes both switches at once: music was flipped once and is saved as 0, while sound was
    // flipped twice and is saved as 1.
    EXPECT_EQ(saved("x_music_flag"), 0);
    EXPECT_EQ(saved("x_sound_flag"), 1);
    EXPECT_EQ(twoLayer->getChildByTag(9), nullptr);
}

TEST_F(ResultFlow, LeavingBeforeTheLastStarStopsTheStarStepsOfTheOldScreen) {
    startLevel();
    ASSERT_FALSE(HasFatalFailure());
    // Set before the winning shots, so that the score is already high enough when the result
    // screen works out its stars.
    curScores = 10000000;  // three stars
    winLevel();
    ASSERT_FALSE(HasFatalFailure());
    // This strong reference keeps the result screen alive after its scene has been popped, so its
    // children can still be counted.
    engine::NodePtr screen = twoLayer->getChildByTag(5);
    ASSERT_TRUE(screen);
    auto stars = [&] {
        int n = 0;
        for (const auto& c : screen->getChildren()) n += c->getName() == "star";
        return n;
    };
    // winLevel() returns about 0.1 s after the screen opens, when the first star is in but not the
    // third. Without this gap there would be no star step left to stop.
    ASSERT_GE(stars(), 1);
    ASSERT_LT(stars(), 3);
    tapButton("sucClose");
    const int left = stars();
    // Longer than the remaining star steps need, so a step that was still due would have added its
    // star by now.
    run(1.5);
    EXPECT_EQ(stars(), left) << "no star step touched the popped screen";
    EXPECT_EQ(landing(), "panel 2");
}

TEST_F(ResultFlow, SuccessAdvertComesOnTheFourthAndEveryEvenWinAfter) {
    struct Case {
        int before;
        bool advert;
    };
    // The win being played counts as well, so the rows stand for wins 1, 3, 4, 5 and 6. Only 4 and
    // 6 show the advert: being even is not enough to describe the rule, it also starts at the
    // fourth.
    const Case cases[] = {{0, false}, {2, false}, {3, true}, {4, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameImpl::loadInfo();
        setInfoInt("x_success_count", c.before);
        // Place 2 is made unwon again, so every row plays a first win and differs from the others
        // only in the count.
        setAreaEntry(2, "finishInfo", 2, 0);
        saveInfoSep();
        host_->adverts.clear();
        startLevel();
        winLevel();
        if (HasFatalFailure()) return;
        EXPECT_EQ(std::count(host_->adverts.begin(), host_->adverts.end(), "guoguan"), c.advert ? 1 : 0);
        EXPECT_EQ(saved("x_success_count"), c.before + 1);
        tapButton("sucClose");
        if (levMenuLayer) levMenuLayer->removeFromParent();
        levMenuLayer = nullptr;
        sepPaper = nullptr;
    }
}

TEST_F(ResultFlow, PlayAcceptedWithinTheTipDelayCancelsTheFirstPropTip) {
    setInfoInt("x_fresh_wavesBall", 1);
    saveInfoSep();
    useFixture(fileIdOf(2, 1), "play_key_behind_group.txt");
    largeLevel = 2;
    menuFlag = true;  // the list without its story card
    LevEveryImpl::islandSepEntry();
    menuFlag = false;
    run(1.0);
    LevEveryImpl::gotoPlay(1);
    run(0.5);
    ASSERT_TRUE(levMenuLayer);
    int slot = 0;
    for (int k = 2; k <= 3; ++k)
        if (propColor[k - 1] == 37 || propColor[k - 1] == 42) slot = k;
    ASSERT_NE(slot, 0) << "area 2 offers a wave ball or a score prop";
    LevSepImpl::tapSlot(slot);
    // Called straight after the slot tap with no time run in between, so the tip is still waiting
    // when the panel is left. The 2 s that follow give it every chance to open.
    LevSepImpl::goSepLevScene();
    run(2.0);
    EXPECT_EQ(sceneName(), "play");
    EXPECT_TRUE(tcFlag) << "no tip opened on the panel that went";
    EXPECT_EQ(infoInt(propColor[slot - 1] == 37 ? "x_wave_top" : "x_score_top"), 0)
        << "the tip stays due for a later buy";
}

TEST_F(ResultFlow, FinalLevelsFirstWinUnlocksTheSeaAltarAndReturnsToTheMapOnce) {
    // Opens all 24 areas with full stars, but leaves finishInfo alone, so the win of the last
    // place is still its first.
    for (int a = 1; a <= 24; ++a) {
        areaRecord(a)["x_nineopen"] = 1;
        for (int p = 1; p <= areaLevels(a).shown; ++p) setAreaEntry(a, "starNum", p, 3);
    }
    saveInfoSep();
    const int last = areaLevels(24).shown;
    startLevel(24, last);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(isPassLev());
    // The ending is started by hand instead of being shot: the win flag is set, the play schedule
    // stopped and the success screen asked for directly, so the usual 1 s wait does not apply.
    all_lev_suc_flag = true;
    stopSchedule();
    sucPrompt();
    run(0.1);
    EXPECT_EQ(findNamed(*twoLayer, "sucNext"), nullptr) << "the game's last level has no next";
    EXPECT_TRUE(entrySucFailLayer);
    run(1.5);  // the star steps and the end step
    // No button was tapped: the screen's own end step leads back to the map.
    EXPECT_EQ(landing(), "map");
    EXPECT_FALSE(entrySucFailLayer);
    EXPECT_TRUE(passLev_sea_flag);
    EXPECT_EQ(saved("x_seaAltar_unlock"), 1);
    EXPECT_EQ(saved("x_passAllLevs_lt"), 1);
    EXPECT_EQ(SucFailLayer::resultDump()["folded"], 1);
    EXPECT_EQ(saved("x_gold"), 540);
}

TEST_F(ResultFlow, FirstNextIntoAreaFourStopsOnTheMapOncePerSave) {
    for (int a = 1; a <= 3; ++a) {
        areaRecord(a)["x_nineopen"] = 1;
        for (int p = 1; p <= areaLevels(a).shown; ++p) {
            setAreaEntry(a, "finishInfo", p, 1);
            setAreaEntry(a, "starNum", p, 3);
        }
    }
    saveInfoSep();
    // The same win is played twice on one save. The first next stops on the map and sets
    // x_jumpseatime; the second finds it set and opens area 4's place 2, and the mark stays at 1.
    for (const char* lands : {"map", "panel 2"}) {
        SCOPED_TRACE(lands);
        startLevel(4, 1);
        winLevel();
        if (HasFatalFailure()) return;
        tapButton("sucNext");
        run(0.5);
        EXPECT_EQ(landing(), lands);
        EXPECT_EQ(saved("x_jumpseatime"), 1);
        EXPECT_FALSE(nextOkFlag);
        if (levMenuLayer) levMenuLayer->removeFromParent();
        levMenuLayer = nullptr;
        sepPaper = nullptr;
    }
}

TEST_F(ResultFlow, DelayedCallsOfALeftLevelFindItsSceneGone) {
    // Something of the level still due when the player leaves it, as the
    // start banners and the boss banner leave their ends due.
    startLevel();
    ASSERT_FALSE(HasFatalFailure());
    bool ran = false;
    // The three taps below take about 0.15 s, so the call is still due when the level is left. The
    // 1 s run afterwards passes its 0.5 s on the map.
    playDelay(0.5f, [&ran] { ran = true; }, "dueAtLeave");
    // Held weakly on purpose: a strong reference here would itself keep the HUD alive and defeat
    // the expired() check.
    std::weak_ptr<engine::Layer> oldHud = twoLayer;
    tapButton("pauseButton");
    tapButton("pauseMenu");
    tapButton("confirmExit");
    ASSERT_EQ(landing(), "map");
    run(1.0);
    EXPECT_FALSE(ran) << "a delayed call of the popped level ran on the map";
    EXPECT_TRUE(oldHud.expired()) << "nothing keeps the popped HUD alive for a late call to touch";

    // A pet popup closing after its result screen left must not redraw the
    // pet area of the popped screen.
    startLevel();
    ASSERT_FALSE(HasFatalFailure());
    winLevel();
    ASSERT_FALSE(HasFatalFailure());
    engine::NodePtr screen = twoLayer->getChildByTag(5);
    ASSERT_TRUE(screen);
    tapButton("sucClose");
    const size_t before = screen->getChildren().size();
    // These are called directly, as a late popup would call them. The screen is held by a strong
    // reference, so a redraw would show up as a changed child count instead of going unseen.
    SucFailLayer::changePet();
    SucFailLayer::addPet();
    SucFailLayer::addStreng();
    EXPECT_EQ(screen->getChildren().size(), before);
    EXPECT_EQ(landing(), "panel 2");
}

// A save whose counters stand at the int limit: the win and the loss add one
// without overflowing, and the saved counts stay in the loader's range.
TEST_F(ResultFlow, ResultCountersAtTheirLimitNeitherOverflowNorWrap) {
    setInfoInt("x_success_count", 2147483647);
    setInfoInt("x_failed_count", 2147483647);
    saveInfoSep();
    startLevel();
    winLevel();
    if (HasFatalFailure()) return;
    // The expected value is the loader's upper limit, not one more than the starting count: the
    // addition has to stop there.
    EXPECT_EQ(saved("x_success_count"), kResultCountMax);
    tapButton("sucClose");
    if (levMenuLayer) levMenuLayer->removeFromParent();
    levMenuLayer = nullptr;
    sepPaper = nullptr;
    // The win and the loss have separate counters, so a second attempt follows, with the panel
    // cleared away and place 2 unwon again.
    setAreaEntry(2, "finishInfo", 2, 0);
    startLevel();
    loseLevel();
    if (HasFatalFailure()) return;
    EXPECT_EQ(saved("x_failed_count"), kResultCountMax);
}

TEST_F(ResultFlow, StrengtheningOverTheFailureScreenHoldsItsButtonsAndGivesThemBack) {
    startLevel();
    loseLevel();
    // A plain pointer into the failure screen. It stays usable because that screen remains
    // underneath until the second failRestart tap, and it is last read before then.
    auto* streng = dynamic_cast<engine::MenuItem*>(findNamed(*twoLayer, "failStreng"));
    ASSERT_TRUE(streng);
    tapButton("failStreng");
    run(0.4);
    ASSERT_TRUE(twoLayer->getChildByTag(tagNums.twoLayer.streTmpLayer));
    EXPECT_FALSE(streng->isEnabled());
    EXPECT_FALSE(tcFlag);
    EXPECT_EQ(StreImpl::strFlag, "twoLayer");
    // The tap itself is delivered, but the handler must refuse it. After streBack the same tap
    // works, so the refusal came from the open panel alone.
    tapButton("failRestart");
    EXPECT_EQ(sceneName(), "play") << "restart waits while the panel is open";
    tapButton("streBack");
    EXPECT_FALSE(twoLayer->getChildByTag(tagNums.twoLayer.streTmpLayer));
    EXPECT_TRUE(streng->isEnabled());
    EXPECT_TRUE(tcFlag);
    tapButton("failRestart");
    run(1.5);
    EXPECT_EQ(landing(), "panel 2");
}
