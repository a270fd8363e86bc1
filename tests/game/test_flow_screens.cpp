// The walk from the world map through an area's level list and the
// level-start panel into play, with the panel's gold and the screens' gates.
#include "node_find.h"
#include "flow_fixture.h"

#include <fstream>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/LevelFile.h"
#include "board/ResImpl.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Host.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevLarLayer.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/MapLayout.h"
#include "levelflow/MapPopups.h"
#include "levelflow/PopImpl.h"
#include "engine/Label.h"

using namespace game;

namespace {

class FlowScreens : public FlowTest {
protected:
    void tapTorch(int area) {
        Point t = MapLayout::torch(area);
        tap(static_cast<float>(t.x + (mapLayer ? mapLayer->getPositionX() : 0)), static_cast<float>(t.y));
    }
    void tapBubble(int i) {
        Point b = MapLayout::listBubble(i);
        tap(static_cast<float>(b.x), static_cast<float>(b.y + hdSecSpr->getPositionY()));
    }
    void tapAt(const std::string& key) {
        Point p = playSepUI[key];
        tap(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // Area 2 reached and unlocked, its prop offers given, enough gold.
    void openArea2Panel(int gold) {
        win(1, 1, 1);
        win(1, 2, 1);
        win(1, 3, 1);
        bossWon(1);
        finishGuide();
        setInfoInt("x_fresh_wavesBall", 1);
        setInfoInt("x_intro_lar2", 1);  // the area's story card was seen
        setInfoInt("x_wave_top", 1);    // and the first-time prop tips
        setInfoInt("x_score_top", 1);
        setInfoInt("x_gold", gold);
        openMap();
        tapTorch(2);
        step(1.5);
        tapBubble(1);
        step(0.8);  // the tap's 0.3 s and the panel's 0.4 s zoom
        ASSERT_TRUE(levMenuLayer);
        ASSERT_EQ(propColor[1], 37);
        ASSERT_EQ(propColor[2], 42);
    }
};

}  // namespace

TEST_F(FlowScreens, NewSaveWalksFromTheMapToPlayAndSpendsOneSavedLife) {
    openMap();
    EXPECT_EQ(runningScene(), "map");
    ASSERT_TRUE(mapLayer->getChildByTag(tagNums.mapLayer.torch + 1));
    EXPECT_FALSE(mapLayer->getChildByTag(tagNums.mapLayer.torch + 2));
    EXPECT_FALSE(mapLayer->getChildByTag(tagNums.mapLayer.road + 2));
    EXPECT_EQ(LevLarLayer::starCounterText(1), "0/9");
    EXPECT_TRUE(mapLayer->getChildByTag(tagNums.mapLayer.fresh_hj));

    tapTorch(1);
    step(1.5);
    ASSERT_TRUE(sepIsFlag);
    ASSERT_TRUE(hdSecSpr);
    // Three bubbles: the first to play gold and unlocked, the others locked.
    for (int i = 1; i <= 3; ++i) {
        auto b = std::dynamic_pointer_cast<engine::Sprite>(hdSecSpr->getChildByTag(tagNums.heSecSpr.smaLev + i));
        ASSERT_TRUE(b) << i;
        EXPECT_NE(b->getFileName().find(i == 1 ? "paopao_7" : "paopao_2"), std::string::npos);
        bool locked = false;
        for (const auto& c : b->getChildren())
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c); s && s->getFrameName() == "propLock.png")
                locked = true;
        EXPECT_EQ(locked, i > 1) << i;
    }
    EXPECT_FALSE(hdSecSpr->getChildByTag(tagNums.heSecSpr.smaLev + 4)) << "hidden places stay unlisted";

    tapBubble(1);
    step(0.8);
    ASSERT_TRUE(levMenuLayer);
    EXPECT_EQ(cur_LevNum, 1);
    EXPECT_EQ(retryLev, 1);
    EXPECT_TRUE(entryPlayLayer);
    EXPECT_FALSE(itemSet->isVisible()) << "the panel hides the bottom buttons";
    EXPECT_TRUE(itemGoldAdd->isVisible()) << "and keeps the bars";
    EXPECT_EQ(propColor[1], 0) << "area 1 offers no props";

    int hp = infoInt("x_HP");
    tapAt("play");
    EXPECT_EQ(savedInt("x_HP"), hp - 1) << "the spent life is saved at once";
    EXPECT_EQ(savedInt("x_fresh_play"), 1);
    EXPECT_TRUE(playGameFlag);
    step(1.0);
    EXPECT_EQ(runningScene(), "map");
    step(0.3);
    EXPECT_EQ(runningScene(), "play");
    auto stack = engine::Director::instance().getSceneStack();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[0]->sceneName(), "logo");
    EXPECT_EQ(stack[1]->sceneName(), "map");
    EXPECT_EQ(savedInt("x_fresh_every"), 1);
}

TEST_F(FlowScreens, LockedBubbleRefusesAndKeepsTheListCountedOpen) {
    openMap();
    tapTorch(1);
    step(1.5);
    ASSERT_TRUE(entrySepUI);
    clearSounds();
    tapBubble(2);
    step(0.35);
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_FALSE(levMenuLayer);
    EXPECT_TRUE(sepIsFlag);
    EXPECT_TRUE(entrySepUI) << "the advert gift must stay hidden over the open list";
    PopImpl::showorHideUIAll(true);
    if (itemAdOkAdd) {
        EXPECT_FALSE(itemAdOkAdd->isVisible());
    }

    // Two quick taps: the second is refused and the first level's panel opens.
    clearSounds();
    tapBubble(1);
    tapBubble(2);
    EXPECT_TRUE(played("sound_menuUnable"));
    step(0.35);
    ASSERT_TRUE(levMenuLayer);
    EXPECT_EQ(cur_LevNum, 1);
    EXPECT_FALSE(entrySepUI);
}

TEST_F(FlowScreens, BuyRefundAndCloseSaveTheGoldAsItChanges) {
    openArea2Panel(1000);
    tapAt("propBj2");  // the wave ball, 320 in area 2
    EXPECT_EQ(infoInt("x_gold"), 680);
    EXPECT_EQ(savedInt("x_gold"), 680) << "a payment is saved when it is made";
    EXPECT_EQ(propSelected[1], 37);

    clearSounds();
    LevSepImpl::LevCallBackMenu();
    EXPECT_TRUE(played("sound_menuUnable")) << "no close while the coins fly";
    ASSERT_TRUE(levMenuLayer);

    step(0.35);
    tapAt("propBj2");  // refund
    EXPECT_EQ(savedInt("x_gold"), 1000);
    EXPECT_EQ(propSelected[1], 0);
    step(0.35);
    tapAt("propBj2");  // buy again: the price is drawn once
    EXPECT_EQ(savedInt("x_gold"), 680);
    int priceLabels = 0;
    for (const auto& c : sepPaper->getChildren())
        if (dynamic_cast<engine::Label*>(c.get()) && static_cast<engine::Label*>(c.get())->getString() == "320")
            ++priceLabels;
    EXPECT_EQ(priceLabels, 1);

    step(0.35);
    tapAt("cha");
    EXPECT_FALSE(levMenuLayer);
    EXPECT_EQ(infoInt("x_gold"), 1000);
    EXPECT_EQ(savedInt("x_gold"), 1000) << "the refund on close is saved too";
    EXPECT_TRUE(sepIsFlag) << "back in the area's list";
    EXPECT_TRUE(itemSet->isVisible());
    EXPECT_EQ(propColor[1], 0);
}

TEST_F(FlowScreens, GoldExactlyThePriceBuysAndOneLessRefuses) {
    openArea2Panel(320);
    tapAt("propBj2");
    EXPECT_EQ(savedInt("x_gold"), 0);
    step(0.35);
    setInfoInt("x_gold", 359);
    clearSounds();
    tapAt("propBj3");  // the score prop costs 360
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_EQ(propSelected[2], 0);
    EXPECT_EQ(infoInt("x_gold"), 359);
}

TEST_F(FlowScreens, DuringTheHandOverCloseAndRefundAreRefused) {
    openArea2Panel(1000);
    tapAt("propBj2");
    tapAt("propBj3");
    EXPECT_EQ(savedInt("x_gold"), 1000 - 320 - 360);
    step(0.35);
    tapAt("play");
    ASSERT_TRUE(playGameFlag);
    EXPECT_EQ(propUsedNums[1], 2);
    EXPECT_EQ(speNums.scoreSingle, 150) << "the score prop raises the points per bubble";

    clearSounds();
    LevSepImpl::LevCallBackMenu();
    EXPECT_TRUE(played("sound_menuUnable"));
    tapAt("propBj2");
    EXPECT_EQ(propSelected[1], 37) << "a prop handed to play is not refunded";
    EXPECT_EQ(infoInt("x_gold"), 320);
    clearSounds();
    tapAt("propBj3");
    step(1.3);
    EXPECT_EQ(runningScene(), "play");
    EXPECT_FALSE(sepIsFlag) << "the list did not reopen under the play scene";
    EXPECT_EQ(savedInt("x_gold"), 320);
}

// A first-time prop tip due 0.3 s after a buy must not open on a panel that
// play is about to take away: it would keep the map's gate closed for good.
TEST_F(FlowScreens, PlayRightAfterABuyDropsTheFirstTimePropTip) {
    openArea2Panel(1000);
    setInfoInt("x_wave_top", 0);  // the wave ball's tip has not been shown yet
    tapAt("propBj2");
    tapAt("play");  // before the tip's 0.3 s are up
    ASSERT_TRUE(playGameFlag);
    step(1.3);
    EXPECT_EQ(runningScene(), "play");
    EXPECT_TRUE(tcFlag) << "no tip is left holding the map's gate";
    EXPECT_EQ(infoInt("x_wave_top"), 0) << "the tip is still to come";
}

// Two buys in quick succession each offer their own tip: play must drop both.
TEST_F(FlowScreens, PlayRightAfterTwoBuysDropsEveryFirstTimePropTip) {
    openArea2Panel(1000);
    setInfoInt("x_wave_top", 0);
    setInfoInt("x_score_top", 0);
    tapAt("propBj2");
    tapAt("propBj3");
    tapAt("play");
    ASSERT_TRUE(playGameFlag);
    step(1.3);
    EXPECT_EQ(runningScene(), "play");
    EXPECT_TRUE(tcFlag) << "no tip is left holding the map's gate";
    EXPECT_EQ(infoInt("x_wave_top"), 0);
    EXPECT_EQ(infoInt("x_score_top"), 0);
}

TEST_F(FlowScreens, WithoutALifePlayIsRefused) {
    openArea2Panel(0);
    setInfoInt("x_HP", 0);
    clearSounds();
    tapAt("play");
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_FALSE(played("sound_menu1")) << "no accepted click for a refused play";
    EXPECT_FALSE(playGameFlag);
    EXPECT_TRUE(sepLevFlag);
    step(1.5);
    EXPECT_EQ(runningScene(), "map");
}

// A level whose file is missing or refused would open as a board that can be
// neither won nor lost: the list and the panel refuse it, spend no life and
// stay, and the log names the file.
TEST_F(FlowScreens, ALevelWhoseFileCannotBePlayedDoesNotOpen) {
    openArea2Panel(1000);
    const int hp = infoInt("x_HP");
    const std::string name = levelFileName(fileIdOf(2, 1));
    // An asset root with the build's pictures and every level file but this one.
    fs::path root = dir_ / "assets";
    fs::create_directories(root / "data");
    fs::create_directory_symlink(fs::path(BUILD_ROOT) / "res", root / "res");
    for (const auto& e : fs::directory_iterator(fs::path(BUILD_ROOT) / "data"))
        if ("data/" + e.path().filename().string() != name)
            fs::create_symlink(e.path(), root / "data" / e.path().filename());
    engine::FileUtils::instance().setAssetRoot(root.string());

    for (const char* file : {"missing", "bad"}) {
        SCOPED_TRACE(file);
        if (std::string(file) == "bad") std::ofstream(root / name) << R"({"levballs":{"lines":)";
        clearSounds();
        testing::internal::CaptureStderr();
        tapAt("play");
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(name), std::string::npos) << log;
        EXPECT_TRUE(played("sound_menuUnable"));
        EXPECT_FALSE(played("sound_menu1"));
        EXPECT_FALSE(playGameFlag);
        step(1.5);
        EXPECT_EQ(runningScene(), "map");
        EXPECT_TRUE(levMenuLayer) << "the panel stays";
        EXPECT_EQ(infoInt("x_HP"), hp);
        EXPECT_EQ(savedInt("x_HP"), hp);
    }

    // Back in the list, the level's bubble refuses too and the list stays.
    LevSepImpl::LevCallBackMenu();
    step(1.5);
    ASSERT_TRUE(sepIsFlag);
    clearSounds();
    tapBubble(1);
    step(0.8);
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_FALSE(levMenuLayer);
    EXPECT_TRUE(sepIsFlag);
}

// The area story card and the sea-altar unlocked notice once shared a tag on
// the map's UI layer: opening the notice took the card away with its gate
// still closed. The card's OK plays the second click.
TEST_F(FlowScreens, StoryCardOutlivesTheSeaNoticeAndItsOkPlaysTheSecondClick) {
    win(1, 1, 1);
    win(1, 2, 1);
    win(1, 3, 1);
    bossWon(1);
    finishGuide();
    openMap();
    tapTorch(2);
    step(1.5);
    ASSERT_FALSE(larEndFlag) << "the area's story card is open";
    unlockSeaByGold_top();
    ASSERT_TRUE(mapUILayer->getChildByTag(tagNums.mapUILayer.seaNotice));
    engine::Node* card = findNamed(*mapUILayer, "storyCard");
    ASSERT_TRUE(card) << "the notice left the card in place";
    engine::Node* ok = nullptr;
    for (const auto& c : card->getChildren())
        if (auto* m = dynamic_cast<engine::Menu*>(c.get()); m && !m->getChildren().empty())
            ok = m->getChildren().front().get();
    ASSERT_TRUE(ok);
    clearSounds();
    static_cast<engine::MenuItem*>(ok)->activate();
    EXPECT_TRUE(larEndFlag);
    EXPECT_TRUE(played("sound_menu2"));
    EXPECT_FALSE(played("sound_menu1"));
}

// A quick second tap on a level bubble lands on the panel that the first one
// opens: until the panel has finished opening, its buttons take no tap.
TEST_F(FlowScreens, LevelStartPanelTakesNoTapUntilItHasOpened) {
    openArea2Panel(1000);
    LevSepImpl::LevCallBackMenu();
    step(1.5);
    const int hp = infoInt("x_HP");
    tapBubble(1);
    step(0.45);  // the tap's 0.3 s, and the panel is still zooming in
    ASSERT_TRUE(levMenuLayer);
    // Wherever the growing buttons stand at that moment.
    for (const char* name : {"slot2", "play"}) {
        engine::Node* b = findNamed(*sepPaper, name);
        ASSERT_TRUE(b) << name;
        const engine::Size size = b->getContentSize();
        const engine::Vec2 at = b->nodeToWorldTransform().apply({size.width / 2, size.height / 2});
        tap(at.x, at.y);
    }
    EXPECT_EQ(propSelected[1], 0) << "no prop bought unseen";
    EXPECT_FALSE(playGameFlag) << "no level started unseen";
    EXPECT_EQ(infoInt("x_HP"), hp);
    step(0.4);
    tapAt("play");
    EXPECT_TRUE(playGameFlag) << "the opened panel takes the tap";
}

// The map's buttons are asked before any covering layer. The level-start
// panel covers the whole map, so the sea-altar button under it must take no
// tap there; on the bare map it still opens its screen.
TEST_F(FlowScreens, SeaAltarButtonUnderTheLevelStartPanelTakesNoTap) {
    for (int a = 1; a <= 3; ++a) {
        for (int p = 1; p <= areaLevels(a).shown; ++p) win(a, p, 3);
        bossWon(a);
    }
    setAreaEntry(3, "curScore", 2, 100);  // the sea altar is offered
    setInfoInt("x_seaTips", 1);
    setInfoInt("x_pet_tips", 1);  // and the pet introduction it brings was seen
    openArea2Panel(1000);
    engine::Node* sea = findNamed(*mapLayer, "seaAltar");
    ASSERT_TRUE(sea);
    const engine::Size size = sea->getContentSize();
    const engine::Vec2 at = sea->nodeToWorldTransform().apply({size.width / 2, size.height / 2});
    tap(at.x, at.y);
    step(0.5);
    EXPECT_TRUE(seaLevTouchFlag) << "no sea-altar screen opened through the panel";
    EXPECT_TRUE(levMenuLayer);

    LevSepImpl::LevCallBackMenu();  // back to the list, then to the map
    step(1.5);
    LevEveryImpl::jumpToIsland12Layer();
    step(0.5);
    ASSERT_TRUE(sea->isVisibleInTree());
    tap(at.x, at.y);
    step(0.5);
    EXPECT_FALSE(seaLevTouchFlag) << "the bare map's button still works";
}

TEST_F(FlowScreens, OffersWaitForTheFirstWaveGift) {
    win(1, 1, 1);
    win(1, 2, 1);
    win(1, 3, 1);
    bossWon(1);
    openMap();
    largeLevel = 2;
    LevEveryImpl::islandSepEntry();
    LevEveryImpl::gotoPlay(1);
    ASSERT_TRUE(levMenuLayer);
    step(0.5);
    EXPECT_EQ(propColor[1], 0);
    clearSounds();
    tapAt("propBj2");
    EXPECT_TRUE(played("sound_menuUnable"));
}

TEST_F(FlowScreens, RunningNumberIsSetWhenALevelOpens) {
    openMap();
    limit_off = true;
    const struct {
        int area, place, bestLayer, running;
    } cases[] = {{1, 3, 0, 3}, {2, 1, 0, 4}, {2, 1, 2, 6}, {2, 6, 2, 11}, {13, 1, 12, 89}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.place));
        setInfoInt("x_seaAltar_lev", c.bestLayer);
        largeLevel = c.area;
        LevEveryImpl::gotoPlay(c.place);
        EXPECT_EQ(retryLev, c.running);
    }
    limit_off = false;
}

TEST_F(FlowScreens, MapButtonsRefuseUntilTheFirstStepsAreDone) {
    openMap();
    clearSounds();
    Point set = levUI["set"];
    tap(static_cast<float>(set.x), static_cast<float>(set.y));
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_TRUE(tcFlag);
    finishGuide();
    tap(static_cast<float>(set.x), static_cast<float>(set.y));
    EXPECT_FALSE(tcFlag) << "the settings popup is open";
    EXPECT_FALSE(itemGoldAdd->isVisible());
}

TEST_F(FlowScreens, LifeTimerShowsOnlyBelowFullLives) {
    setInfoInt("x_HP", 10);
    openMap();
    step(1.1);
    EXPECT_FALSE(timeHPAdd);
    updateHp(hpNeedTimes.delHP, "del");
    step(1.1);
    ASSERT_TRUE(timeHPAdd);
    auto label = std::dynamic_pointer_cast<engine::LabelBMFont>(timeHPAdd->getChildren().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "10 : 00");
}

namespace {
struct AdsHost : HostApi {
    int ads = 1;
    std::vector<std::string> shown;
    void hostCommand(int) override {}
    void testTallySelfEvent(const std::string&) override {}
    void testAndroidActiveCount(int) override {}
    int getAdsServerConfig() override { return ads; }
    void showAdsWithScene(const std::string& n) override { shown.push_back(n); }
};
}  // namespace

TEST_F(FlowScreens, AdvertGiftGivesFiveTimesThirtyGoldAndThenGoes) {
    auto host = std::make_shared<AdsHost>();
    setHostApi(host);
    setInfoInt("x_gold", 0);
    openMap();
    ASSERT_TRUE(itemAdOkAdd);
    EXPECT_TRUE(itemAdOkAdd->isRunningAction()) << "a ready gift blinks";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(infoInt("x_adok_flag"), 1);
        LevLarLayer::adGiftTap();
        LevLarLayer::adGiftTap();  // during the cool-down: nothing
        clock_->advance(61);
        step(1.1);
    }
    EXPECT_EQ(savedInt("x_gold"), 150);
    EXPECT_EQ(host->shown.size(), 5u);
    EXPECT_FALSE(itemAdOkAdd);
    EXPECT_FALSE(timeAdAdd);
}

TEST_F(FlowScreens, AdvertsOffAtTheBuildMeanNoGiftForTheRun) {
    auto host = std::make_shared<AdsHost>();
    host->ads = 0;
    setHostApi(host);
    openMap();
    host->ads = 1;
    step(2);
    EXPECT_FALSE(itemAdOkAdd);
}

TEST_F(FlowScreens, MapDragsOnlyWhileNothingCoversIt) {
    openMap();
    auto& d = engine::Director::instance();
    auto drag = [&](float from, float to) {
        d.touchBegan({from, 400});
        d.touchMoved({(from + to) / 2, 400});
        d.touchMoved({to, 400});
        d.touchEnded({to, 400});
        step(0.2);
    };
    drag(400, 100);
    EXPECT_FLOAT_EQ(mapLayer->getPositionX(), -300);
    sepIsFlag = true;
    drag(100, 400);
    EXPECT_FLOAT_EQ(mapLayer->getPositionX(), -300) << "an open area list keeps the map still";
    sepIsFlag = false;
    tcFlag = false;
    drag(100, 400);
    EXPECT_FLOAT_EQ(mapLayer->getPositionX(), -300) << "so does a map popup";
    tcFlag = true;
    drag(100, 400);
    EXPECT_FLOAT_EQ(mapLayer->getPositionX(), 0);
}

TEST_F(FlowScreens, CurrentAreaMarkerStandsInForTheTorchUntilAListCloses) {
    openMap();
    step(2.1);
    auto torch = mapLayer->getChildByTag(tagNums.mapLayer.torch + 1);
    ASSERT_TRUE(torch);
    EXPECT_TRUE(mapLayer->getChildByTag(tagNums.mapLayer.fire));
    EXPECT_FALSE(torch->isVisible());

    tapTorch(1);
    step(1.5);
    LevEveryImpl::jumpToIsland12Layer();
    EXPECT_TRUE(playLayerFlag);
    step(2.1);
    EXPECT_FALSE(mapLayer->getChildByTag(tagNums.mapLayer.fire));
    EXPECT_TRUE(torch->isVisible()) << "from now on the area shows its plain torch";
}
