/*
 * Builds the world map as two layers and keeps both up to date. mapLayer makes the scrolling
 * picture, and loadLarLevs draws roads, torches and star counters on it from the progress records;
 * loadMapUI makes the fixed bars and buttons and starts the repeating timers. Nodes on the map are
 * found again by tag, so a redraw removes the old node under its tag before adding the new one.
 * Nodes on the UI layer are found through global handles, which forgetScreens clears before each
 * rebuild.
 */
#include "levelflow/LevLarLayer.h"

#include <algorithm>
#include <string>

#include "board/GameImpl.h"
#include "board/GameLayer.h"
#include "board/ResImpl.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/FlowDump.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/MapLayout.h"
#include "levelflow/PopImpl.h"
#include "levelflow/LevSepImpl.h"
#include "foundation/Main.h"
#include "levelflow/TouchImpl.h"
#include "extras/PetScreen.h"
#include "extras/PlayCopy.h"
#include "extras/StreImpl.h"
#include "specials/MapEffects.h"

namespace game::LevLarLayer {

namespace {

constexpr int kCountTag = tagNums.bars.count;
const float kArt = 0.7f;

float f(double v) { return static_cast<float>(v); }

// One image button in a menu of its own, so that each item keeps its z.
engine::MenuItemImagePtr addButton(const engine::NodePtr& parent, const std::string& normal,
                                   const std::string& pressed, Point at, int z,
                                   engine::MenuItem::Handler handler, const std::string& name) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(handler));
    item->setPosition(f(at.x), f(at.y));
    item->setScale(kArt);
    item->setName(name);
    auto menu = engine::Menu::create({item});
    menu->setName(name + "Menu");
    parent->addChild(menu, z);
    return item;
}

// A bottom button: acts only through the map-button gate.
engine::MenuItem::Handler gated(std::function<void()> act) {
    // The gate is read at each tap, not when the button is built, so a button made while the gate
    // is shut starts working as soon as it opens.
    return [act = std::move(act)](engine::MenuItem&) {
        if (!LevLarImpl::all_top_limit()) {
            Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
        act();
    };
}

// The gold and lives bars are drawn as buttons but lead nowhere; a tap on them only sounds the
// refusal.
engine::MenuItem::Handler refuse() {
    return [](engine::MenuItem&) { Audio::soundMenuUnable(); };
}

// A "ct.png" holder with one bitmap-font label, as the two timers show them.
engine::SpritePtr timerHolder(Point at, const std::string& text, const std::string& name) {
    auto holder = engine::Sprite::createWithSpriteFrameName("ct.png");
    holder->setPosition(f(at.x), f(at.y));
    holder->setScale(kArt);
    holder->setName(name);
    auto label = engine::LabelBMFont::create(text, REPATHFNT + "zt_gold.fnt");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(65.f, 20.f);
    label->setScale(0.8f);
    label->setName("text");
    holder->addChild(label);
    return holder;
}

// The label is a child of the disc, so the two scales multiply: 1.3 * 0.62 = 0.806 is the largest
// size a count has on its bar.
constexpr float kCountDisc = 0.62f, kCountLabel = 1.3f;

// A count stays on its bar up to the gold cap: a long figure is drawn
// smaller rather than running past the bar's slot, and its disc widens
// into a backing under the whole figure.
void fitCount(engine::LabelBMFont& label, engine::Node& disc, const engine::Node& bar) {
    float slot = bar.getContentSize().width * 0.5f;
    float w = label.getContentSize().width, d = disc.getContentSize().width;
    // Example with a bar 260 wide and a disc 90 wide: the slot is 130, so a figure 200 wide gets
    // onBar = 130 / 200 = 0.65, and the disc widens to (130 + 16) / 90 = 1.62. A short figure
    // keeps 0.806 and the round disc.
    float onBar = w > 0 ? std::min(kCountLabel * kCountDisc, slot / w) : kCountLabel * kCountDisc;
    float discX = d > 0 ? std::max(kCountDisc, (w * onBar + 16.f) / d) : kCountDisc;
    disc.setScale(discX, kCountDisc);
    // The label inherits the disc's uneven scale. Dividing each axis by it makes the figure appear
    // at onBar both ways instead of being stretched with the disc.
    label.setScale(onBar / discX, onBar / kCountDisc);
}

// Works on what addCounter built: the badge is found by its tag and its first child is the label.
// The fit is done again after the new text is set because it depends on the text's width; 9
// growing to 1000 may need a smaller scale.
void setCount(const engine::NodePtr& bar, long long value) {
    if (!bar) return;
    auto badge = bar->getChildByTag(kCountTag);
    if (!badge || badge->getChildren().empty()) return;
    if (auto l = std::dynamic_pointer_cast<engine::LabelBMFont>(badge->getChildren().front())) {
        l->setString(std::to_string(value));
        fitCount(*l, *badge, *bar);
    }
}

void addCounter(const engine::NodePtr& bar, Point at, long long value) {
    auto badge = engine::Sprite::create(REPATHAN + "wave.png");
    badge->setPosition(f(at.x), f(at.y));
    badge->setScale(kCountDisc);
    // Shaded into the bar's dark slot: a backing for the figure, not a
    // second button beside the bar's icon.
    badge->setColor({70, 60, 70});
    auto label = engine::LabelBMFont::create(std::to_string(value), REPATHFNT + "zt_gold.fnt");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(45.f, 45.f);
    fitCount(*label, *badge, *bar);
    badge->addChild(label);
    bar->addChild(badge, 1, kCountTag);
}

// Road m is drawn once area m + 1 is reached, and its tag carries that area's number: road 3 has
// the tag road + 4.
void drawRoad(int m) {
    int tag = tagNums.mapLayer.road + m + 1;
    game::mapLayer->removeChildByTag(tag);
    MapLayout::Road r = MapLayout::road(m);
    auto s = engine::Sprite::createWithSpriteFrameName("luxian_" + std::to_string(m) + ".png");
    s->setPosition(f(roadPots[m].pot.x), f(roadPots[m].pot.y + 60));
    s->setRotation(f(roadPots[m].angle));
    s->setScale(f(r.stretch), kArt);
    s->setName("road");
    game::mapLayer->addChild(s, 0, tag);
}

void drawTorch(int a) {
    int tag = tagNums.mapLayer.torch + a;
    game::mapLayer->removeChildByTag(tag);
    // This is the area's own x_nineopen, the field isLarLevSeqPass reads to open the next area. A
    // reached area whose field is not yet 1 therefore gets the unlit torch.
    bool lit = areaRecord(a).value("x_nineopen", 0) == 1;
    Point p = larPots["island" + std::to_string(a)];
    auto s = engine::Sprite::createWithSpriteFrameName(lit ? "larHJ_1.png" : "larHJ_2.png");
    s->setPosition(f(p.x), f(p.y + 60));
    s->setScale(kArt);
    s->setName("torch");
    game::mapLayer->addChild(s, 0, tag);
}

void drawStarCounter(int a) {
    int tag = tagNums.mapLayer.star + a;
    game::mapLayer->removeChildByTag(tag);
    Point p = larPots["island" + std::to_string(a)];
    auto holder = engine::Sprite::createWithSpriteFrameName("ct.png");
    holder->setPosition(f(p.x + 65 * adrate), f(p.y - larPots.num("star") * adrate + 60));
    holder->setScale(kArt);
    holder->setName("starCounter");
    auto label = engine::LabelBMFont::create(starCounterText(a), REPATHFNT + "zt_star.fnt");
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(15.f, 20.f);
    label->setName("text");
    holder->addChild(label);
    auto star = engine::Sprite::createWithSpriteFrameName("star1.png");
    // The label starts at x = 15 and grows to the right, so the star is placed behind its text: a
    // text 50 wide puts the star's centre at 50 + 15 + 18 = 83.
    star->setPosition(label->getContentSize().width + 15.f + 18.f, 20.f);
    holder->addChild(star);
    game::mapLayer->addChild(holder, 0, tag);
}

void seaTipOnce(const engine::NodePtr& button) {
    // The tip shows while x_seaTips is 0, and once more whenever passLev_sea_flag has been raised.
    // Both conditions are used up below and the save follows at once, so an ordinary redraw of the
    // altar does not bring the tip back.
    if (!(infoInt("x_seaTips") == 0 || passLev_sea_flag)) return;
    passLev_sea_flag = false;
    auto tip = engine::Sprite::create(REPATHLT + "seaOpen.png");
    tip->setPosition(70.f - 35.f / kArt, 70.f + 130.f / kArt * 0.5f);
    tip->runAction(Util::larSmaActionUtil(0.8f, 0.8f));
    button->addChild(tip, 1, tagNums.mapLayer.seaTips);
    setInfoInt("x_seaTips", 1);
    saveInfoSep();
    // drawSeaAltar may replace the button within the 5 s. The weak pointer does not keep the old
    // button alive, and the timer does nothing once it is gone.
    std::weak_ptr<engine::Node> weak = button;
    performWithDelay(5.f, [weak] {
        if (auto b = weak.lock(); b && infoInt("x_seaTips") == 1) b->removeChildByTag(tagNums.mapLayer.seaTips);
    }, "seaTips");
}

// The sea altar is offered once its area is reached and place 2 of area 3 has scored.
bool seaAltarOffered() {
    return LevLarImpl::isLarLevSeqPass(static_cast<int>(showUIControl.num("fourthUI"))) &&
           areaEntry(3, "curScore", 2) > 0;
}

void drawSeaAltar() {
    // Both nodes go before the offer is checked, so a redraw neither doubles the altar nor leaves
    // it standing when it is not offered.
    game::mapLayer->removeChildByTag(tagNums.mapLayer.seaAltarAn);
    game::mapLayer->removeChildByTag(tagNums.mapLayer.seaAltarBubbtom);
    if (!(seaAltarOffered() || limit_off)) return;
    Point at = larPots["seaAltar"];
    auto item = engine::MenuItemImage::create(REPATHXG + "seaAltar_an.png", REPATHXG + "seaAltar_an.png",
                                              [](engine::MenuItem&) {
        if (LevLarImpl::all_top_limit() && !sepIsFlag && !limit_sea && seaLevTouchFlag) {
            Audio::soundSelect();
            PlayCopy::seaAltarEntry();
        } else {
            Audio::soundMenuUnable();
        }
    });
    item->setPosition(f(at.x), f(at.y));
    item->setScale(f(MapLayout::kSeaAltarScale));
    item->setName("seaAltar");
    auto menu = engine::Menu::create({item});
    game::mapLayer->addChild(menu, 0, tagNums.mapLayer.seaAltarAn);
    Effect::seaAltarButtomAni(at.x, at.y);
    seaTipOnce(item);
}

bool adsOnAtBuild = false;

// Handles of the map's screens: a new UI layer starts without any of them.
void forgetScreens() {
    // The handles are only dropped here; no node is removed from its parent. Taking down the old
    // layer is left to the caller, as loadMapUI does first.
    itemGoldAdd = itemHPAdd = timeHPAdd = itemPet = itemSet = itemMoregame = itemAbout = nullptr;
    itemStrength = itemAdOkAdd = timeAdAdd = nullptr;
    sepIsLayer = hdSecSpr = nullptr;
    sepMainUI = bjSecFGSpr = nullptr;
    levMenuLayer = nullptr;
    sepPaper = nullptr;
}

// The value is not used: the initialiser exists to run addResetHook at program start, which
// registers forgetScreens for resets as well as for its direct call in loadMapUI.
const bool kResetHooked = (addResetHook(forgetScreens), true);

}  // namespace

// Three shown places with 3, 2 and 0 stars give "5/9". Stars won in hidden places are left out of
// both figures, unlike in LevLarImpl::areaStars.
std::string starCounterText(int a) {
    AreaLevels c = areaLevels(a);
    int sum = 0;
    for (int p = 1; p <= c.shown; ++p) sum += areaEntry(a, "starNum", p);
    return std::to_string(sum) + "/" + std::to_string(3 * c.shown);
}

engine::LayerPtr mapLayer() {
    MapLayout::install();
    FlowDump::registerDump();
    PlayCopy::registerDump();
    ResImpl::initLarLev();
    auto layer = engine::Layer::create();
    layer->setName("mapLayer");
    auto bg = engine::Sprite::create(REPATHBJ + "bgTmp.jpg");
    bg->setPosition(f(screenWidth + MapLayout::kPicLeft), f(screenHeight / 2 + MapLayout::kPicLift));
    // The strip is as high as the picture's lift plus 2 and reaches 5 past the map on both sides,
    // so it overlaps the edges it has to meet.
    auto sea = engine::LayerColor::create({40, 140, 220, 255}, f(MapLayout::kMapWidth + 10), f(MapLayout::kPicLift + 2));
    sea->setPosition(-5.f, 0.f);
    layer->addChild(sea, 0);
    bg->setScale(f(MapLayout::kPicScaleX), f(MapLayout::kPicScaleY));
    bg->setName("mapPicture");
    layer->addChild(bg, 0);
    // loadLarLevs draws into the global, not into the local pointer, and returns at once when it
    // is null; set any later, the areas would be missing.
    game::mapLayer = layer;
    loadLarLevs();
    TouchImpl::mapTouch();
    return layer;
}

void loadLarLevs() {
    if (!game::mapLayer) return;
    mainGoldLabel_two = nullptr;
    // A running pulse may have left the fire node on the map with its torch hidden. The fire goes
    // here, and drawTorch below replaces the hidden torch with a visible one.
    if (larLevHandleId) {
        stopSepSche(larLevHandleId);
        Util::removeByTagUtil(game::mapLayer, tagNums.mapLayer.fire);
    }
    for (int a = 1; a <= speMaxNums.allLev; ++a) {
        if (!LevLarImpl::isLarLevSeqPass(a)) continue;
        if (a > 1) drawRoad(a - 1);
        drawTorch(a);
        drawStarCounter(a);
        if (a == 1 && infoInt("x_fresh_hj") == 0) Effect::freshAni_hj();
    }
    drawSeaAltar();
    larLevShakeSche();
}

void larLevShakeSche() {
    // Each redraw of the map comes through here. Without this stop a second timer would run beside
    // the first and the pulse would tick twice as often.
    stopSepSche(larLevHandleId);
    larLevHandleId = engine::Director::instance().getScheduler().schedule(
        [](float) { larLevChange(); }, scheTime.larLevShakeTime, -1, 0.f, "larLevShake");
}

// One tick of the pulse. It takes away the fire left by the last tick, shows the torch again and,
// when the map is free, hides the torch once more and starts the animation at its place.
void larLevChange() {
    if (!noEnoughStarFlag || !hpBuyFlag || !game::mapLayer) return;
    engine::NodePtr torch;
    if (tcFlag) {
        // Counting down makes the reached area with the highest number the one that burns; the
        // loop stops at the first torch found.
        for (int a = speMaxNums.allLev; a >= 1 && !torch; --a)
            if (LevLarImpl::isLarLevSeqPass(a)) torch = game::mapLayer->getChildByTag(tagNums.mapLayer.torch + a);
    }
    if (game::mapLayer->getChildByTag(tagNums.mapLayer.fire)) {
        game::mapLayer->removeChildByTag(tagNums.mapLayer.fire);
        if (torch) torch->setVisible(true);
    }
    if (torch && tcFlag && !sepIsFlag && !playLayerFlag) {
        torch->setVisible(false);
        stAmi(torch->getPositionX(), torch->getPositionY());
    }
}

// ---- the UI layer ----

void kuang() {
    auto frame = engine::Sprite::create(REPATHBJ + "bgKuang.png");
    frame->setPosition(f(screenWidth / 2), f(screenHeight / 2));
    // The two axes are scaled separately, so the frame meets all four screen edges: on a 720 by
    // 1280 screen the factors are 1.125 and 1.333.
    frame->setScale(f(screenWidth / 640), f(screenHeight / 960));
    frame->setName("frame");
    mapUILayer->addChild(frame, 0);
}

void addGoldBarUI() {
    auto bar = addButton(mapUILayer, REPATHAN + "goldBar_1.png", REPATHAN + "goldBar_2.png", levUI["gold"], 2,
                         refuse(), "goldBar");
    addCounter(bar, {108, 40}, infoInt("x_gold"));
    itemGoldAdd = bar;
}

void addHPBarUI() {
    auto bar = addButton(mapUILayer, REPATHAN + "strBar_1.png", REPATHAN + "strBar_2.png", levUI["hp"], 2,
                         refuse(), "hpBar");
    addCounter(bar, {76, 35}, infoInt("x_HP"));
    itemHPAdd = bar;
}

void upGoldItem() { setCount(itemGoldAdd, infoInt("x_gold")); }
void upHpItem() { setCount(itemHPAdd, infoInt("x_HP")); }

void addHPBarTime() {
    // The holder is rebuilt at each call, not relabelled. Because the old one goes before the
    // check below, the timer vanishes by itself when the lives stand at hpTwo.
    Util::removeSepNodeUtil(mapUILayer, timeHPAdd);
    timeHPAdd = nullptr;
    if (!mapUILayer || infoInt("x_HP") == speNums.hpTwo) return;
    auto holder = timerHolder(levUI["time"], GameImpl::getHpTimeStr(), "lifeTimer");
    holder->setVisible(tcFlag);
    mapUILayer->addChild(holder, 2);
    timeHPAdd = holder;
}

void updateAdGift() {
    if (!itemAdOkAdd || infoInt("x_adok_times") <= 0 || infoInt("x_adok_flag") != 1) return;
    // Stopping the old action and restoring full opacity first keeps repeated calls from stacking
    // one blink on another.
    itemAdOkAdd->stopAllActions();
    itemAdOkAdd->setOpacity(255);
    itemAdOkAdd->runAction(Util::larSmaActionUtil(0.8f, 0.8f));
}

void addAdTime() {
    if (!mapUILayer) return;
    if (infoInt("x_adok_times") <= 0) {
        Util::removeSepNodeUtil(mapUILayer, timeAdAdd);
        timeAdAdd = nullptr;
        return;
    }
    // The gift timer readies a gift on its own; the button starts blinking here.
    if (infoInt("x_adok_flag") == 1 && itemAdOkAdd && !itemAdOkAdd->isRunningAction()) updateAdGift();
    // The old label goes in either case: a ready gift shows no countdown, and otherwise a new
    // label with the current time is added below.
    if (timeAdAdd) timeAdAdd->removeAllChildren();
    if (infoInt("x_adok_flag") == 1) return;
    if (!timeAdAdd) {
        Point p = levUI["playok"];
        auto holder = engine::Sprite::createWithSpriteFrameName("ct.png");
        holder->setPosition(f(p.x - 50), f(p.y - 120));
        holder->setScale(kArt);
        holder->setName("giftTimer");
        mapUILayer->addChild(holder, 2);
        timeAdAdd = holder;
        timeAdAdd->setVisible(tcFlag && !entrySepUI && (!itemAdOkAdd || itemAdOkAdd->isVisible()));
    }
    if (!tcFlag) timeAdAdd->setVisible(false);
    auto label = engine::LabelBMFont::create(GameImpl::getAdTimeStr(), REPATHFNT + "zt_gold.fnt");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(65.f, 20.f);
    label->setScale(0.8f);
    label->setName("text");
    timeAdAdd->addChild(label);
}

void adGiftTap() {
    if (infoInt("x_adok_flag") != 1) return;
    // The advert depends on the server's setting, but the credit of 30 that follows does not.
    if (getAdsServerConfig() > 0) showAdsWithScene("jinbigoumai");
    updateGoldDiam(30);
    Util::itemGoldAdd_update();
    if (itemAdOkAdd) {
        itemAdOkAdd->stopAllActions();
        itemAdOkAdd->setOpacity(255);
    }
    setInfoInt("x_adok_times", infoInt("x_adok_times") - 1);
    // Clearing the flag makes further taps return at the top of this function and lets addAdTime
    // draw the countdown again.
    setInfoInt("x_adok_flag", 0);
    setInfoInt("x_ad_second", engine::nowSeconds());
    saveInfoSep();
    if (infoInt("x_adok_times") <= 0 && itemAdOkAdd) {
        // addButton gives each item a menu of its own, so the menu is what has to leave the layer;
        // removing the item alone would leave an empty menu behind.
        if (auto* menu = itemAdOkAdd->getParent()) menu->removeFromParent();
        itemAdOkAdd = nullptr;
    }
}

namespace {

void addGiftButton() {
    // This runs 0.15 s after loadMapUI asked for it, so the layer is checked again before the
    // button is added to it.
    if (!mapUILayer || infoInt("x_adok_times") <= 0) return;
    Point p = levUI["playok"];
    auto item = addButton(mapUILayer, REPATHFEE + "btn_gift_01.png", REPATHFEE + "btn_gift_02.png",
                          {p.x - 80, p.y - 85}, 0, [](engine::MenuItem&) { adGiftTap(); }, "gift");
    item->setVisible(tcFlag && !entrySepUI);
    itemAdOkAdd = item;
    updateAdGift();
}

}  // namespace

engine::LayerPtr loadMapUI() {
    Util::removeAllChildrenUtil(game::mapUILayer);
    auto layer = engine::Layer::create();
    layer->setName("mapUILayer");
    game::mapUILayer = layer;
    // This must come before the bars and buttons are built, because they store their handles as
    // they go; run later, it would wipe the new ones. It also drops the list's layer, which
    // buildClosedList is asked to build again further down.
    forgetScreens();
    kuang();
    addGoldBarUI();
    addHPBarUI();
    addHPBarTime();
    itemSet = addButton(layer, REPATHAN + "set.png", REPATHAN + "set_1.png", levUI["set"], 0,
                        gated([] { PopImpl::setEntry(); }), "settings");
    PopImpl::addSetTcLayer();
    {
        itemStrength = addButton(layer, REPATHAN + "strength.png", REPATHAN + "strength_1.png", levUI["str"], 0,
                                 [](engine::MenuItem&) {
            if (!LevLarImpl::all_top_limit()) {
                Audio::soundMenuUnable();
                return;
            }
            showLoading(true);
            soundMenu1();
            if (!LevLarImpl::all_top_limit()) return;
            // strFlag records where the strengthening screen is opened from: "mapUILayer" here,
            // "sepPaper" from the level-start panel.
            PopImpl::strFlag = "mapUILayer";
            streEntry();
        }, "strengthen");
    }
    if (channel_info == "wendoral") {
        itemMoregame = addButton(layer, REPATHAN + "moregame_01.png", REPATHAN + "moregame_02.png", levUI["moregame"],
                                 0, gated([] { moregameEntry(); }), "moreGames");
        itemAbout = addButton(layer, REPATHAN + "about_01.png", REPATHAN + "about_02.png", levUI["about"], 0,
                              gated([] { PopImpl::aboutEntry(); }), "about");
    }
    Schedule::hpSchedule();
    // The UI can be built more than once, so the earlier timer is stopped before its handle is
    // overwritten; otherwise it could no longer be stopped.
    stopSepSche(hpRevTimeScheHandleId);
    hpRevTimeScheHandleId = engine::Director::instance().getScheduler().schedule(
        [](float) {
            upHpItem();
            addHPBarTime();
        }, scheTime.hpRevTimeSche, -1, 0.f, "hpRevTime");
    adsOnAtBuild = getAdsServerConfig() > 0;
    if (adsOnAtBuild) {
        performWithDelay(0.15f, addGiftButton, "adGiftButton");
        Schedule::adSchedule();
        stopSepSche(adRevTimeScheHandleId);
        adRevTimeScheHandleId = engine::Director::instance().getScheduler().schedule(
            [](float) { addAdTime(); }, 1.f, -1, 0.f, "adRevTime");
    }
    LevEveryImpl::buildClosedList(1);
    if (!limit_pet)
        itemPet = addButton(layer, REPATHPET + "pet_1.png", REPATHPET + "pet_2.png", levUI["pet"], 0,
                            gated([] { PetSys::petEntry(); }), "pet");
    isTopPetTips();
    return layer;
}

}  // namespace game::LevLarLayer
