// The pets in a level: the in-play feed and pet-food popups, the pet button
// once the level has ended, and the pet screen and level-up popup over the
// success and failure screens.
#include <gtest/gtest.h>

#include "board/BoardScan.h"
#include "board/LevelEnd.h"
#include "engine/Automation.h"
#include "engine/Menu.h"
#include "extras/PetImpl.h"
#include "extras/PetScreen.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/FlowDump.h"
#include "levelflow/SucFailLayer.h"
#include "timers_fixture.h"

using namespace game;

namespace {

// Depth-first search that tests the node itself before its children and returns the first match. A
// null start gives null, so a test can search popup() directly even when no popup is open.
engine::NodePtr findNamed(const engine::NodePtr& n, const std::string& name) {
    if (!n) return nullptr;
    if (n->getName() == name) return n;
    for (const auto& c : n->getChildren())
        if (auto f = findNamed(c, name)) return f;
    return nullptr;
}

// Calls the menu item's handler directly, without a touch. A null or wrong node fails the cast and
// is recorded as a fatal failure, but ASSERT only leaves this helper and the calling test goes on.
void activate(const engine::NodePtr& n) {
    auto item = std::dynamic_pointer_cast<engine::MenuItem>(n);
    ASSERT_TRUE(item);
    item->activate();
}

class PetPlayTest : public LevelTimersTest {
protected:
    // Pet 1 becomes the only flagged pet: owned (state 2), level 3 and with no stamina, so it
    // starts out hungry. Saving here makes the file agree with memory before a test compares the
    // two.
    void SetUp() override {
        LevelTimersTest::SetUp();
        for (int p = 1; p <= 6; ++p) petRecord(p)["use"] = 0;
        auto& r = petRecord(1);
        r["state"] = 2;
        r["use"] = 1;
        r["delege"] = 0;
        r["level"] = 3;
        saveInfoSep();
    }

    // Null when there is no level layer, no pet menu or an empty menu. The activate helper then
    // reports the missing button instead of dereferencing it.
    static engine::NodePtr petButton() {
        auto menu = twoLayer ? twoLayer->getChildByTag(tagNums.twoLayer.petMenu) : nullptr;
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // The feed popup and the pet-food popup hang under the same tag, so this returns whichever is
    // open and the tests tell them apart by name.
    static engine::NodePtr popup() { return twoLayer ? twoLayer->getChildByTag(tagNums.otherLayer.pet) : nullptr; }
    // Reads the stamina from the saved text rather than from memory. Index 0 is pet 1, the pet the
    // fixture put in use.
    static int savedStamina(const std::string& text) {
        return nlohmann::json::parse(text)["petInfos"][0]["delege"].get<int>();
    }
};

TEST_F(PetPlayTest, FeedingAHungryPetToTwoStartsTheCoolDownOnce) {
    play(board(4));
    holdBoard();  // as during a push: waveFlag is false
    // Two pieces of food are exactly enough for the two feedings below, so neither is turned into
    // buying.
    setInfoInt("x_haveBeiKe", 2);
    ASSERT_EQ(infoAll.petMulNum, 2);
    EXPECT_FALSE(running("petSkillCdHandleId")) << "a hungry pet starts no cool-down";
    activate(petButton());
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->getName(), "petFeedTop");
    // The flag reads the other way round from its name: false while play is held, true while it
    // runs.
    EXPECT_FALSE(bubPause) << "the popup holds play";
    EXPECT_FALSE(hpBuyFlag);
    // Kept in a local so that begin and end belong to one array. Two calls of flow() would give
    // iterators into two different values.
    auto screens = FlowDump::flow()["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "petFeedTop"), screens.end());

    activate(findNamed(popup(), "petTopFeed"));
    EXPECT_EQ(PetImpl::petStamina(1), 2);
    EXPECT_EQ(savedStamina(read("info.txt")), 2);
    // The cool-down starts at 74 less the pet's level, here 74 - 3 = 71. It starts only now
    // because the first feeding took the stamina from 0 to 2.
    EXPECT_EQ(all_game_pet_skill_cd, 74 - 3);
    EXPECT_TRUE(running("petSkillCdHandleId"));
    // Moves the counter away from 71, so that a second start of the cool-down would show as a jump
    // back.
    all_game_pet_skill_cd = 50;
    activate(findNamed(popup(), "petTopFeed"));
    EXPECT_EQ(PetImpl::petStamina(1), 4);
    EXPECT_EQ(all_game_pet_skill_cd, 50) << "a second feeding starts nothing";

    activate(findNamed(popup(), "petFeedClose"));
    EXPECT_FALSE(popup());
    EXPECT_TRUE(hpBuyFlag);
    EXPECT_TRUE(isTwoLayer);
    // holdBoard had already made waveFlag false before the popup opened. Closing has to restore
    // that earlier value; simply setting it to true would let go of a guard the popup never took.
    EXPECT_FALSE(waveFlag) << "the push's guard is given back as it was";
    EXPECT_TRUE(bubPause) << "play resumes";
}

TEST_F(PetPlayTest, NoFoodTurnsTheFeedPopupIntoBuyingWithoutARefusal) {
    play(board(4));
    setInfoInt("x_haveBeiKe", 0);
    // 100 gold is short of the 360 that a pack of food costs, so the first try at buying below has
    // to fail.
    setInfoInt("x_gold", 100);
    activate(petButton());
    ASSERT_TRUE(popup());
    // With no food, the same button closes the feed popup and opens the buying one under the same
    // tag. That is why popup() is asked again instead of keeping the old node.
    activate(findNamed(popup(), "petTopFeed"));
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->getName(), "petFoodTop");
    EXPECT_FALSE(bubPause) << "the buy popup holds play in turn";
    EXPECT_TRUE(hpBuyFlag);
    // Clears what the earlier taps played, so a count of 0 speaks for the failed purchase alone.
    clearSounds();
    activate(findNamed(popup(), "petFoodBuy"));
    EXPECT_EQ(played("sound_menuUnable.mp3"), 0);
    EXPECT_EQ(infoInt("x_haveBeiKe"), 0);
    // One pack costs 360 and holds five: 400 - 360 leaves 40 gold, and the food goes from 0 to 5.
    setInfoInt("x_gold", 400);
    activate(findNamed(popup(), "petFoodBuy"));
    EXPECT_EQ(infoInt("x_haveBeiKe"), 5);
    EXPECT_EQ(infoInt("x_gold"), 40);
    activate(findNamed(popup(), "petFoodClose"));
    EXPECT_FALSE(popup());
    EXPECT_TRUE(bubPause);
    // Two popups held play one after the other. A count above zero here would mean that a hold
    // outlived its popup.
    EXPECT_EQ(playHoldCount, 0) << "each popup let go of its own hold";
}

TEST_F(PetPlayTest, PetButtonRefusesOnceTheLevelHasEnded) {
    play(board(4));
    holdBoard();
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        (won ? all_lev_suc_flag : all_lev_fail_flag) = true;
        // Stamina 0 would lead to the feed popup and stamina 5 to a pet ball while the level runs,
        // so both routes are tried against each result, four rounds in all.
        for (int stamina : {0, 5}) {
            petRecord(1)["delege"] = stamina;
            all_game_pet_skillCd_flag = false;
            saveInfoSep();
            // Taken after the save, so the comparison below covers the whole file and would show
            // any changed field, not just the stamina.
            std::string before = read("info.txt");
            int ball = bub1;
            clearSounds();
            activate(petButton());
            EXPECT_FALSE(popup()) << "no feed popup under the result screen";
            EXPECT_TRUE(hpBuyFlag);
            EXPECT_EQ(bub1, ball) << "no pet ball after the level";
            EXPECT_EQ(read("info.txt"), before) << "no stamina spent";
            EXPECT_EQ(played("sound_menuUnable.mp3"), 1);
        }
        (won ? all_lev_suc_flag : all_lev_fail_flag) = false;
    }
}

// ---- over the result screens ----

class PetResultTest : public PlayTest {
protected:
    // Area 1 gets three finished levels with one star each and its x_nineopen mark, and all is
    // saved before the scenes are built. The director is reset and sceneGameIs cleared so that
    // nothing from an earlier test's scene is carried over.
    void SetUp() override {
        PlayTest::SetUp();
        for (int p = 1; p <= 3; ++p) {
            setAreaEntry(1, "finishInfo", p, 1);
            setAreaEntry(1, "starNum", p, 1);
        }
        areaRecord(1)["x_nineopen"] = 1;
        for (const char* f : {"x_fresh_hj", "x_fresh_every", "x_fresh_play"}) setInfoInt(f, 1);
        setInfoInt("x_HP", 4);
        setInfoInt("x_gold", 500);
        saveInfoSep();
        auto& d = engine::Director::instance();
        d.reset();
        sceneGameIs = nullptr;
        d.runWithScene(engine::Scene::create("logo"));
        SceneSwitch::levLarScene();
        run(0.3);
    }

    // Whatever area and place are asked for, the same fixture board is put under that level's file
    // id, so the result screen can be tested for any level without its own board. Callers check
    // HasFatalFailure afterwards, since the asserts end only this helper.
    void startLevel(int area, int place) {
        next_lev_touch_flag = true;
        int file = fileIdOf(area, place);
        useFixture(file, "play_key_behind_group.txt");
        open(file, area, place, runningNumberOf(area, place, infoInt("x_seaAltar_lev") >= area));
        ASSERT_TRUE(untilReady());
    }

    // Reaches the success screen without playing: the won flag is set and the schedule stopped
    // first, then the prompt is called directly.
    void showSuccess() {
        all_lev_suc_flag = true;
        stopSchedule();
        SucFailLayer::sucPrompt();
        run(0.1);
        ASSERT_TRUE(entrySucFailLayer);
    }

    // Goes through the automation command instead of calling the handler. Both answers count:
    // found has to be set and the returned reason has to be empty. The short run lets the screen
    // react before the test looks at it.
    void tapName(const std::string& name) {
        bool found = false;
        std::string why = engine::runScriptCommand("tapname", {name}, found);
        ASSERT_TRUE(found) << name;
        ASSERT_EQ(why, "") << name;
        run(0.05);
    }

    static engine::NodePtr resultScreen() { return twoLayer ? twoLayer->getChildByTag(5) : nullptr; }
};

TEST_F(PetResultTest, FinalLevelsScreenLeavingWithTheLevelUpPopupOpenFreesThePetButtons) {
    engine::AnimationCache::instance().addAnimation(Util::buildAnimViaName("guigui"), "guigui");
    // Every area is opened and each of its shown levels given three stars, so the last shown level
    // of area 24 is started with nothing left over after it.
    for (int a = 1; a <= 24; ++a) {
        areaRecord(a)["x_nineopen"] = 1;
        for (int p = 1; p <= areaLevels(a).shown; ++p) setAreaEntry(a, "starNum", p, 3);
    }
    saveInfoSep();
    startLevel(24, areaLevels(24).shown);
    ASSERT_FALSE(HasFatalFailure());
    showSuccess();
    ASSERT_FALSE(HasFatalFailure());
    tapName("petLevelUp");
    ASSERT_TRUE(findNamed(resultScreen(), "levelUpPopup"));
    ASSERT_TRUE(InfoPet::topFUFlag);
    // Nothing closes the popup here; its scene simply goes away. If topFUFlag stayed true, the pet
    // buttons would go on waiting for a popup that no longer exists.
    run(1.5);  // the final level's screen goes back to the map by itself
    ASSERT_EQ(engine::Director::instance().getRunningScene()->sceneName(), "map");
    EXPECT_FALSE(InfoPet::topFUFlag) << "the popup went with its screen";
}

TEST_F(PetResultTest, PetScreenOverTheSuccessScreenRedrawsItsPetAndChecksItIsStillThere) {
    for (const char* name : {"guigui", "qibing"})
        engine::AnimationCache::instance().addAnimation(Util::buildAnimViaName(name), name);
    startLevel(2, 2);
    ASSERT_FALSE(HasFatalFailure());
    showSuccess();
    ASSERT_FALSE(HasFatalFailure());
    auto screen = resultScreen();
    ASSERT_TRUE(screen);
    auto petBefore = screen->getChildByTag(0) ? nullptr : findNamed(screen, "pet");
    tapName("petButton");
    ASSERT_TRUE(PetSys::screen());
    // Both screens share twoLayer as parent, which is what makes the comparison of their z orders
    // meaningful.
    EXPECT_EQ(PetSys::screen()->getParent(), twoLayer.get());
    EXPECT_GT(PetSys::screen()->getLocalZOrder(), screen->getLocalZOrder()) << "it covers the result screen";
    EXPECT_FALSE(tcFlag);
    // Shows pet 5 without a tap on the strip. As an owned pet it also becomes the pet in use,
    // which the last check of this part relies on.
    PetSys::addPetInfos(5);
    tapName("petClose");
    EXPECT_FALSE(PetSys::screen());
    EXPECT_TRUE(tcFlag);
    EXPECT_EQ(resultScreen(), screen) << "the result screen stays";
    auto petAfter = findNamed(screen, "pet");
    ASSERT_TRUE(petAfter);
    EXPECT_NE(petAfter, petBefore) << "its pet is redrawn";
    EXPECT_EQ(PetImpl::usingPet(), 5);

    // The result screen gone before the close: nothing is drawn on it.
    tapName("petButton");
    ASSERT_TRUE(PetSys::screen());
    // The local pointer keeps the removed screen alive, so its children can still be counted after
    // the close. The flag is cleared by hand because the screen is taken away directly, not
    // through its own way out.
    twoLayer->removeChild(screen);
    entrySucFailLayer = false;
    const size_t kids = screen->getChildren().size();
    tapName("petClose");
    EXPECT_FALSE(PetSys::screen());
    EXPECT_EQ(screen->getChildren().size(), kids);
}

}  // namespace
