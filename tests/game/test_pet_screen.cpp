// The pet screen over the world map and the level-start panel: its panel
// for each kind of pet, taps and drags on the strip, choosing the pet in
// use, the popups it opens, the ways back, and the one-time introduction.
#include <gtest/gtest.h>

#include "engine/Automation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Widgets.h"
#include "extras/PetImpl.h"
#include "extras/PetScreen.h"
#include "flow_fixture.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/Util.h"
#include "levelflow/FlowDump.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/PopImpl.h"

using namespace game;
using nlohmann::json;

namespace {

// Checks a node before its children and stops at the first match. Popups are found too, as they
// lie somewhere below the screen that is searched.
engine::NodePtr findNamed(const engine::NodePtr& n, const std::string& name) {
    if (!n) return nullptr;
    if (n->getName() == name) return n;
    for (const auto& c : n->getChildren())
        if (auto f = findNamed(c, name)) return f;
    return nullptr;
}

std::string textOf(const engine::NodePtr& n) {
    if (auto l = std::dynamic_pointer_cast<engine::Label>(n)) return l->getString();
    if (auto b = std::dynamic_pointer_cast<engine::LabelBMFont>(n)) return b->getString();
    return "<none>";
}

// Drives the real map and panels through taps and touches. Most checks compare three things that
// can differ: the pet shown (pet_cur_i), the flag in the file, and the nodes on the screen.
class PetScreenTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The guide is finished before any map opens, and the gold is saved so that the file
        // starts out equal to memory.
        finishGuide();
        setInfoInt("x_gold", 5000);
        saveInfoSep();
    }

    // The assert ends only this helper, so each test asks HasFatalFailure after the call before it
    // goes on to use the screen.
    void openScreen() {
        openMap();
        PetSys::petEntry();
        step(0.1);
        ASSERT_TRUE(PetSys::screen());
    }

    // Gives null both when the screen is closed and when the name is absent, so a false answer
    // alone doesn't tell which it was.
    engine::NodePtr on(const std::string& name) const { return findNamed(PetSys::screen(), name); }

    // Success means only that the tap was carried out. A button may still ignore it, as the close
    // button does while a popup is open.
    void tapName(const std::string& name) {
        bool found = false;
        std::string why = engine::runScriptCommand("tapname", {name}, found);
        ASSERT_TRUE(found) << name;
        ASSERT_EQ(why, "") << name;
        step(0.05);
    }

    // Looked up anew on each call, so no test keeps a strip from a screen that has closed. Null
    // without a screen or if the tagged child is not a scroll view.
    std::shared_ptr<engine::ScrollView> strip() const {
        auto s = PetSys::screen();
        return s ? std::dynamic_pointer_cast<engine::ScrollView>(s->getChildByTag(tagNums.petLayer.scroll)) : nullptr;
    }

    // A touch that presses at a, moves through the points given and lets go at the last.
    void stroke(std::initializer_list<engine::Vec2> points) {
        auto& d = engine::Director::instance();
        auto it = points.begin();
        d.touchBegan(*it);
        engine::Vec2 last = *it;
        for (++it; it != points.end(); ++it) d.touchMoved(last = *it);
        d.touchEnded(last);
        step(1.0 / 60);
    }

    // Screen point of pet i's frame centre with the strip scrolled to offset.
    static engine::Vec2 frameOnScreen(int pet, float offset) {
        engine::Vec2 c = PetSys::framePoint(pet);
        return {40.f + offset + c.x, 10.f + c.y};
    }

    json savedPets() const { return json::parse(read("info.txt"))["petInfos"]; }
    // The pet flagged in the file, counted from 1, or 0 when none is flagged.
    int savedUse() const {
        json p = savedPets();
        for (int i = 0; i < 6; ++i)
            if (p[i]["use"] == 1) return i + 1;
        return 0;
    }

    // Saves as well, because these tests compare the screen with the file. A panel already open
    // keeps showing the old values until addPetInfos draws it again.
    static void setPet(int pet, int level, int stage, int stamina, int state = 2) {
        auto& r = petRecord(pet);
        r["state"] = state;
        r["level"] = level;
        r["upgrade"] = stage;
        r["clickUp1"] = stage >= 1 ? 1 : 0;
        r["clickUp2"] = stage >= 2 ? 1 : 0;
        r["delege"] = stamina;
        saveInfoSep();
    }
};

TEST_F(PetScreenTest, PanelShowsTheFourVariantsAndTheEvolutionLines) {
    // The expected lines are put together from the game's own text tables, so the test checks
    // which line appears and its finished mark, not the wording.
    const auto& up = InfoPet::petUpgrade("qibing");
    const std::string done = "（" + InfoPet::okUpgrade + "）";
    struct Case {
        const char* what;
        int pet, level, stage, state;
        bool feed, upgrade, max, get;
        std::string price, line1, line2, unlockPrice, area, coolDown;
    };
    // Feeding and upgrading are offered for owned pets only; at stage 2 the upgrade gives way to
    // the max mark. The cool-down of pet 5 is 76 less its level: 73, 65 and 56. Before its area is
    // done a pet costs twice the later price, 1760 against 880, and the panel names the lower
    // price and the area.
    const Case cases[] = {
        {"owned, stage 0", 5, 3, 0, 2, true, true, false, false, "<none>", InfoPet::needUpgrade1 + up.up1, "<none>",
         "<none>", "<none>", "技能冷却时间 73 秒"},
        {"owned, stage 1", 5, 11, 1, 2, true, true, false, false, "<none>", up.up1 + done,
         InfoPet::needUpgrade2 + up.up2, "<none>", "<none>", "技能冷却时间 65 秒"},
        {"owned, stage 2", 5, 20, 2, 2, true, false, true, false, "<none>", up.up1 + done, up.up2 + done, "<none>",
         "<none>", "技能冷却时间 56 秒"},
        {"available", 1, 1, 0, 1, false, false, false, true, "880", "<none>", "<none>", "<none>", "<none>", "<none>"},
        {"not yet available", 1, 1, 0, 0, false, false, false, true, "1760", "<none>", "<none>", "解锁后仅需金币880",
         "3", "<none>"},
        {"momo not yet available", 2, 1, 0, 0, false, false, false, true, "1960", "<none>", "<none>",
         "解锁后仅需金币980", "5", "<none>"},
    };
    openScreen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(InfoPet::pet_cur_i, 4) << "a new save opens on guigui";
    EXPECT_FALSE(on("coolDown")) << "guigui has no cool-down";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record must be changed before the panel is drawn, since addPetInfos builds the panel
        // from what the record holds at that moment.
        setPet(c.pet, c.level, c.stage, 1, c.state);
        PetSys::addPetInfos(c.pet);
        EXPECT_EQ(on("petFeed") != nullptr, c.feed);
        EXPECT_EQ(on("petUpgrade") != nullptr, c.upgrade);
        EXPECT_EQ(on("btnMax") != nullptr, c.max);
        EXPECT_EQ(on("petGet") != nullptr, c.get);
        EXPECT_EQ(textOf(on("price")), c.price);
        EXPECT_EQ(textOf(on("evolution1")), c.line1);
        EXPECT_EQ(textOf(on("evolution2")), c.line2);
        EXPECT_EQ(textOf(on("unlockPrice")), c.unlockPrice);
        EXPECT_EQ(textOf(on("unlockArea")), c.area);
        EXPECT_EQ(textOf(on("coolDown") ? on("coolDown")->getChildren().back() : nullptr), c.coolDown);
        EXPECT_TRUE(on("light_1") && on("light_1")->isRunningAction()) << "the lights turn";
    }
}

TEST_F(PetScreenTest, StripSelectsOnATapInsideTheViewOnly) {
    // The point conversion: view origin, scroll offset, frames 130 x 170.
    struct Case {
        engine::Vec2 p;
        float offset;
        int pet;
    };
    const Case cases[] = {
        {{108, 120}, 0, 1},   {{108, 120}, -136, 2}, {{252, 120}, -400, 5},
        {{460, 120}, 0, 0},   // beside the view, over a frame scrolled out of sight
        {{108, 215}, 0, 0},   // above the view
        {{177, 120}, 0, 0},   // between frames 1 and 2
    };
    // The place in the content is the point's x less 40 and less the offset. 108 gives 68 at
    // offset 0 and 204 at -136, and 252 gives 612 at -400: frames lie 136 apart, so these are pets
    // 1, 2 and 5. 177 gives 137, in the narrow gap between two frames 130 wide.
    for (const Case& c : cases)
        EXPECT_EQ(PetSys::stripPetAt(c.p, {40, 10}, c.offset), c.pet) << c.p.x << "," << c.p.y << " " << c.offset;

    openScreen();
    ASSERT_FALSE(HasFatalFailure());
    auto view = strip();
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(view->getContainerWidth(), 480.f + 350.f);
    view->setContentOffset(-136);
    // A tap on pet 1 (not owned) shows its get button and keeps guigui in use.
    stroke({frameOnScreen(2, -136) + engine::Vec2{0, 0}});
    EXPECT_EQ(InfoPet::pet_cur_i, 2);
    EXPECT_TRUE(on("petGet"));
    EXPECT_EQ(savedUse(), 4);
    // Frames are tagged by pet number. The mark follows the pet shown, so it moves to 2 although
    // the file still has 4 in use.
    EXPECT_TRUE(findNamed(view->getContainer()->getChildByTag(tagNums.petLayer.petkuang + 2), "chooseMark"));
    EXPECT_FALSE(findNamed(view->getContainer()->getChildByTag(tagNums.petLayer.petkuang + 4), "chooseMark"));

    // A move of 40 sideways and back is still a tap.
    engine::Vec2 p3 = frameOnScreen(3, view->getContentOffset());
    stroke({p3, p3 + engine::Vec2{40, 0}, p3});
    EXPECT_EQ(InfoPet::pet_cur_i, 3);
    EXPECT_EQ(savedUse(), 3) << "an owned pet shown is the pet in use";

    // A drag of more than 50 ends over a frame and selects nothing.
    view->setContentOffset(-136);
    float before = view->getContentOffset();
    engine::Vec2 a = frameOnScreen(2, before);
    // Starts 60 to the right and ends on the centre of pet 2's frame. Taken as a tap it would
    // select pet 2, so the selection staying at 3 shows that the travel counted.
    stroke({a + engine::Vec2{60, 0}, a + engine::Vec2{30, 0}, a});
    EXPECT_NE(view->getContentOffset(), before) << "the strip scrolled";
    EXPECT_EQ(InfoPet::pet_cur_i, 3);

    // A release beside the view selects nothing, whatever lies there in the content.
    view->setContentOffset(0);
    // The finger moves only 30, so this is no drag; the release is refused for its position alone.
    // At offset 0 a frame does lie under that x in the content, outside the visible part.
    stroke({{430, 120}, {460, 120}});
    EXPECT_EQ(InfoPet::pet_cur_i, 3);
    EXPECT_EQ(savedUse(), 3);
}

TEST_F(PetScreenTest, ChoosingQibingAndClosingOverTheMapSavesItInUse) {
    openScreen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(tcFlag);
    EXPECT_FALSE(itemPet->isVisible());
    // At offset -400 the centre of pet 5's frame comes to x = 252, inside the view, where it can
    // be tapped.
    strip()->setContentOffset(-400);
    stroke({frameOnScreen(5, -400)});
    EXPECT_EQ(InfoPet::pet_cur_i, 5);
    json flow = FlowDump::flow();
    EXPECT_NE(std::find(flow["screens"].begin(), flow["screens"].end(), "petScreen"), flow["screens"].end());
    tapName("petClose");
    EXPECT_FALSE(PetSys::screen());
    EXPECT_TRUE(tcFlag);
    // The pet button was hidden while the screen was open. Over the bare map the close has to show
    // it again, unlike over the level-start panel.
    EXPECT_TRUE(itemPet->isVisible()) << "the map items come back";
    EXPECT_TRUE(itemGoldAdd->isVisible());
    EXPECT_EQ(savedUse(), 5);
    EXPECT_EQ(savedPets()[4]["use"], 1);
    EXPECT_EQ(PetImpl::usingPet(), 5);
}

TEST_F(PetScreenTest, ClosingOverTheLevelStartPanelRedrawsItsPet) {
    // The pet animations, as the start of the game caches them.
    for (const char* name : {"guigui", "qibing"})
        engine::AnimationCache::instance().addAnimation(Util::buildAnimViaName(name), name);
    openMap();
    // Area and level are set before the panel is built for them. The step after it gives the panel
    // time to come in, which entryPlayLayer confirms.
    largeLevel = 1;
    cur_LevNum = 1;
    LevSepImpl::initLevMenu();
    step(0.6);
    ASSERT_TRUE(entryPlayLayer);
    // Holding this pointer keeps the old picture alive after its removal, so a new node can't get
    // the same address and the comparison below is reliable.
    auto before = sepPaper->getChildByTag(tagNums.papers.pet1);
    tapName("petButton");
    ASSERT_TRUE(PetSys::screen());
    strip()->setContentOffset(-400);
    stroke({frameOnScreen(5, -400)});
    tapName("petClose");
    EXPECT_FALSE(PetSys::screen());
    EXPECT_TRUE(levMenuLayer) << "the panel stays";
    // Closing depends on what lies below: the panel is still up, so the map's own pet button must
    // not appear over it, while the gold bar is needed in both cases.
    EXPECT_FALSE(itemPet->isVisible()) << "the map buttons stay hidden";
    EXPECT_TRUE(itemGoldAdd->isVisible()) << "the gold bar shows";
    auto after = sepPaper->getChildByTag(tagNums.papers.pet1);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "the panel's pet is redrawn";
    EXPECT_EQ(savedUse(), 5);
}

TEST_F(PetScreenTest, BuyingFeedingAndLevellingOnTheScreen) {
    // Pet 1 is available but not owned, at 880, and the purse holds exactly that, so the purchase
    // leaves 0 gold. A bought pet comes with full stamina, here 6.
    setPet(1, 1, 0, 0, 1);
    setInfoInt("x_gold", 880);
    setInfoInt("x_haveBeiKe", 0);
    saveInfoSep();
    openScreen();
    ASSERT_FALSE(HasFatalFailure());
    PetSys::addPetInfos(1);
    tapName("petGet");
    EXPECT_EQ(infoInt("x_gold"), 0);
    EXPECT_EQ(savedPets()[0]["state"], 2);
    EXPECT_EQ(savedPets()[0]["delege"], 6);
    EXPECT_EQ(savedUse(), 1) << "the bought pet is shown and in use";
    EXPECT_TRUE(on("petFeed"));

    // Full: the refusal and no popup.
    clearSounds();
    tapName("petFeed");
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_FALSE(InfoPet::topFUFlag);

    // Hungry with no food: the feed popup opens, and its feed turns into buying.
    petRecord(1)["delege"] = 3;
    saveInfoSep();
    setInfoInt("x_haveBeiKe", 1);
    PetSys::addPetInfos(1);
    tapName("petFeed");
    ASSERT_TRUE(on("petFeedPopup"));
    EXPECT_TRUE(InfoPet::topFUFlag);
    tapName("petTopFeed");
    // 3 + 2 = 5, one below full, and that uses the only piece of food. The count in the open popup
    // has to follow at once.
    EXPECT_EQ(PetImpl::petStamina(1), 5);
    EXPECT_EQ(textOf(on("staminaCount")), "5/6");
    EXPECT_EQ(infoInt("x_haveBeiKe"), 0);
    // The screen's own buttons wait while a popup is open.
    tapName("petClose");
    EXPECT_TRUE(PetSys::screen());
    // The pet is still one point short of full, so it is the lack of food, not a full pet, that
    // turns this tap into buying.
    tapName("petTopFeed");
    EXPECT_FALSE(on("petFeedPopup")) << "no food left: the feed popup closes";
    ASSERT_TRUE(on("petFoodPopup"));
    // One gold short of the price of 360. The 720 set afterwards pays for exactly two packs, 2 × 5
    // = 10 pieces.
    setInfoInt("x_gold", 359);
    tapName("petFoodBuy");
    EXPECT_EQ(infoInt("x_haveBeiKe"), 0);
    setInfoInt("x_gold", 720);
    tapName("petFoodBuy");
    tapName("petFoodBuy");
    EXPECT_EQ(infoInt("x_haveBeiKe"), 10) << "the popup stays for a second pack";
    EXPECT_EQ(json::parse(read("info.txt"))["x_haveBeiKe"], 10);
    // This count belongs to the panel behind the popup, so it shows that a purchase in the popup
    // also updates the screen below it.
    EXPECT_EQ(textOf(on("petInfo") ? PetSys::screen()->getChildByTag(tagNums.petLayer.petInfo)->getChildByTag(
                                         tagNums.petLayer.petBkFont)
                                   : nullptr),
              "10");
    tapName("petTopClose");
    EXPECT_FALSE(InfoPet::topFUFlag);

    // Level 9 to 10 in the level-up popup: the button turns into the evolution.
    setPet(1, 9, 0, 2);
    // The step from level 9 costs 88, leaving 12 of the 100 gold, too little for the evolution at
    // 488. The popup has to offer that evolution without being opened again.
    setInfoInt("x_gold", 100);
    PetSys::addPetInfos(1);
    tapName("petUpgrade");
    ASSERT_TRUE(on("levelUpPopup"));
    EXPECT_EQ(textOf(on("levelUpPrice")), "88");
    tapName("levelUpButton");
    EXPECT_EQ(PetImpl::petLevel(1), 10);
    EXPECT_EQ(PetImpl::petStamina(1), 6) << "reaching 10 refills";
    EXPECT_EQ(textOf(on("levelUpPrice")), "488");
    EXPECT_EQ(textOf(on("levelUpText")), InfoPet::needUpgrade1 + InfoPet::petUpgrade("baoci").up1);
    EXPECT_EQ(textOf(PetSys::screen()->getChildByTag(tagNums.petLayer.petInfo)->getChildByTag(
                  tagNums.petLayer.petLevFont)),
              "10");
    // 12 gold left: the evolution refuses and the popup stays.
    tapName("levelUpButton");
    EXPECT_EQ(PetImpl::petLevel(1), 10);
    EXPECT_TRUE(on("levelUpPopup"));
    tapName("levelUpClose");
    EXPECT_FALSE(InfoPet::topFUFlag);
    EXPECT_FALSE(on("levelUpPopup"));
}

TEST_F(PetScreenTest, LeavingWithAPopupOpenLetsThePetButtonsGo) {
    openMap();
    auto scene = engine::Scene::create("play");
    engine::Director::instance().pushScene(scene);
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    // The popup is opened on a bare layer of a pushed scene, without the pet screen, so the flag
    // can't be cleared by the pet screen's own closing.
    PetImpl::top_upgrade(layer, 4);
    step(0.05);
    ASSERT_TRUE(InfoPet::topFUFlag);
    // No close button is used. The popup is taken down along with its scene and has to release
    // topFUFlag by itself, or the pet buttons would stay blocked on the map.
    engine::Director::instance().popScene();
    step(0.05);
    EXPECT_FALSE(InfoPet::topFUFlag) << "the popup left with its scene";
}

TEST_F(PetScreenTest, IntroductionOpensOnceWhenTheSeaAltarIsShown) {
    openMap();
    EXPECT_FALSE(mapUILayer->getChildByTag(tagNums.mapUILayer.petIntro)) << "no sea altar yet";
    EXPECT_EQ(savedInt("x_pet_tips"), 0);

    // Winning areas 1 to 3 and giving a score to level 2 of area 3 is the progress with which the
    // map shows the sea altar.
    for (int a = 1; a <= 3; ++a) bossWon(a);
    setAreaEntry(3, "curScore", 2, 100);
    saveInfoSep();
    // Drops the scenes but keeps the save, much like starting the game again. The map is then
    // built anew from the records just saved.
    engine::Director::instance().reset();
    sceneGameIs = nullptr;
    openMap();
    ASSERT_TRUE(mapUILayer->getChildByTag(tagNums.mapUILayer.petIntro));
    // Checked before the OK tap: the mark is written when the introduction opens, so leaving
    // without an answer would count as seen too.
    EXPECT_EQ(savedInt("x_pet_tips"), 1) << "saved when it opens";
    EXPECT_FALSE(tcFlag);
    tapName("petIntroOk");
    EXPECT_FALSE(mapUILayer->getChildByTag(tagNums.mapUILayer.petIntro));
    EXPECT_TRUE(tcFlag);

    // The same restart with the same progress. Only x_pet_tips differs from the time before, so it
    // alone keeps the introduction away.
    engine::Director::instance().reset();
    sceneGameIs = nullptr;
    openMap();
    EXPECT_FALSE(mapUILayer->getChildByTag(tagNums.mapUILayer.petIntro)) << "never again";
}

}  // namespace
