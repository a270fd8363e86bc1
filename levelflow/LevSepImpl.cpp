/*
 * Builds the panel shown before a level, sells props on it and starts the level. initLevMenu
 * builds it for the place given by largeLevel and cur_LevNum. Buying and refunding work on three
 * shared arrays: propColor holds the codes on offer, propSelected the codes bought and goldSec the
 * gold spent, as a negative number. The panel is left in one of two ways: LevCallBackMenu refunds
 * everything and returns to the list, while goSepLevScene keeps the props, takes a life and lets
 * intoGameDelay change the scene. Shared flags such as tcFlag, sepLevFlag and playGameFlag shut
 * out taps in between.
 */
#include "levelflow/LevSepImpl.h"

#include <memory>
#include <string>
#include <vector>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/LevelFile.h"
#include "board/ResImpl.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "extras/PetScreen.h"
#include "extras/StreImpl.h"
#include "extras/PetImpl.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoProp.h"
#include "foundation/InfoRes.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/LevLarLayer.h"
#include "levelflow/PopImpl.h"
#include "levelflow/RankImpl.h"
#include "specials/MapEffects.h"

namespace game {

namespace {

// False for 0.3 s after a buy or a refund, until the gold figure is redrawn; LevCallBackMenu
// refuses to close the panel during that time.
bool cha_flag = true;
// Indexed by the slot number itself, while propColor, propSelected and goldSec are indexed by slot
// number minus 1.
engine::MenuItemImagePtr slotItem[4];   // index 2 and 3
engine::MenuItemImagePtr strengthenItem;
engine::ScheduleHandle intoGameHandle = 0;

float f(double v) { return static_cast<float>(v); }
const float kArt = 0.7f;
std::string n(int i) { return std::to_string(i); }

engine::MenuItemImagePtr button(const std::string& normal, const std::string& pressed, Point at,
                                engine::MenuItem::Handler h, const std::string& name, float scale = kArt) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(h));
    item->setPosition(f(at.x), f(at.y));
    item->setScale(scale);
    item->setName(name);
    sepPaper->addChild(engine::Menu::create({item}), 3);
    return item;
}

const PropPrice* priceOf(int code) { return InfoProp::propMon(largeLevel, code); }

void yellowCount(const engine::NodePtr& parent, int code) {
    auto l = engine::Label::create("x" + n(InfoProp::propNum(code)), letter_ttf, 30);
    l->setAnchorPoint({0.5f, 0.5f});
    l->setPosition(80.f, 24.f);
    l->setColor({255, 230, 0});
    l->setName("count");
    parent->addChild(l, 2);
}

void propPicture(const engine::NodePtr& item, int code, bool bought) {
    auto pic = engine::Sprite::createWithSpriteFrameName(bubFrameName(code));
    pic->setPosition(55.f, bought ? 48.f : 58.f);
    pic->setName("prop");
    item->addChild(pic, 1);
    // These four codes carry an extra picture above the prop while it is on offer: 37 and 67 the
    // wave one, 39 and 42 the score one. A bought slot leaves it out.
    if (!bought && (code == 39 || code == 42 || code == 37 || code == 67)) {
        auto top = engine::Sprite::create(REPATH + ((code == 37 || code == 67) ? "bubWave.png" : "bubScore.png"));
        top->setPosition(55.f, 100.f);
        top->setScale(0.5f);
        item->addChild(top, 2);
    }
    yellowCount(item, code);
}

void removeSlot(int k) {
    if (slotItem[k]) {
        // button() puts each item into a menu of its own, so removing the menu takes the whole
        // slot off the paper.
        if (auto* m = slotItem[k]->getParent()) m->removeFromParent();
        slotItem[k] = nullptr;
    }
}

void propBefore(int k, bool first);
void propAfter(int k);

void refundTap(int k) {
    // During the hand-over to play the props already belong to the level.
    if (!tcFlag || !hpBuyFlag || !sepLevFlag || playGameFlag) return;
    Audio::soundMenu2();
    int code = propSelected[k - 1];
    const PropPrice* price = priceOf(code);
    // Kind 1 is the kind paid from x_gold, and tapSlot sells no other, so only this kind has gold
    // to give back.
    if (price && price->kind == 1) {
        LevSepImpl::refundProp(k, price->price);
        Point at = playSepUI["propBj" + n(k)];
        goldFlyEffEntry_stuffToGold(at.x, at.y);
        cha_flag = false;
        performWithDelay(0.3f, [] {
            Util::itemGoldAdd_update();
            cha_flag = true;
        }, "refundRedraw");
    }
    // goSepLevScene hands over the non-zero entries of propSelected, so a refunded prop must be
    // cleared here or it would still go into the level.
    propSelected[k - 1] = 0;
    propBefore(k, false);
}

void propBefore(int k, bool first) {
    removeSlot(k);
    int code = propColor[k - 1];
    Point at = playSepUI["propBj" + n(k)];
    auto item = button(REPATHAN + "prop4.png", REPATHAN + "prop4.png", at,
                       [k](engine::MenuItem&) { LevSepImpl::tapSlot(k); }, "slot" + n(k));
    slotItem[k] = item;
    // With nothing on offer the slot keeps its button but shows a lock; tapSlot answers a tap on
    // it with the refusal sound.
    if (code == 0) {
        auto lock = engine::Sprite::createWithSpriteFrameName("propLock.png");
        lock->setPosition(55.f, 55.f);
        lock->setName("lock");
        item->addChild(lock, 1);
        return;
    }
    propPicture(item, code, false);
    const PropPrice* price = priceOf(code);
    // The coin and the price lie on the paper, not on the slot's button, so removeSlot leaves them
    // standing. They are drawn only at the opening; doing it again after a refund would stack a
    // second pair on the first.
    if (first && price && price->kind == 1) {
        Point g = playSepUI["goldDiam" + n(k)], lt = playSepUI["goldDiamLt" + n(k)];
        auto coin = engine::Sprite::createWithSpriteFrameName("gold.png");
        coin->setPosition(f(g.x), f(g.y));
        coin->setScale(kArt);
        sepPaper->addChild(coin, 2);
        auto p = engine::Label::create(n(price->price), letter_ttf, 20);
        p->setAnchorPoint({0.f, 0.5f});
        p->setPosition(f(lt.x), f(lt.y));
        p->setColor({255, 230, 0});
        p->setName("price" + n(k));
        sepPaper->addChild(p, 2);
    }
}

void propAfter(int k) {
    removeSlot(k);
    int code = propSelected[k - 1];
    Point at = playSepUI["propBj" + n(k)];
    auto item = button(REPATHAN + "prop5.png", REPATHAN + "prop5.png", at,
                       [k](engine::MenuItem&) { refundTap(k); }, "bought" + n(k));
    slotItem[k] = item;
    propPicture(item, code, true);
}

bool petPopupOpen() { return InfoPet::topFUFlag; }

// Walks the whole subtree, so menus nested at any depth below the node are switched too.
void setMenusEnabled(engine::Node& n, bool on) {
    if (auto* m = dynamic_cast<engine::Menu*>(&n)) m->setEnabled(on);
    for (const auto& c : n.getChildren()) setMenusEnabled(*c, on);
}

// The panel covers the whole screen. While it is up the map beneath is hidden,
// and a hidden button takes no touch: the sea-altar button, asked before any
// covering layer, would otherwise open its screen through the panel.
class CoveringLayer : public engine::Layer {
public:
    void onEnter() override {
        engine::Layer::onEnter();
        if (game::mapLayer) game::mapLayer->setVisible(false);
    }
    // Taking the panel off its parent leads here, so neither LevCallBackMenu nor intoGameDelay has
    // to show the map again itself.
    void onExit() override {
        if (game::mapLayer) game::mapLayer->setVisible(true);
        engine::Layer::onExit();
    }
};

}  // namespace

int propStrength(int code) { return InfoProp::offeredCode(code); }

void add3PropBubs() {
    // Levels past baseLevs have no row of their own and share the offer of row baseLevs.
    int row = std::min(getRetryLevByCurLevNum(), speMaxNums.baseLevs);
    ResImpl::resetProp();
    const PropSec& sec = InfoProp::propSec(row);
    // Unless the row is switched on and x_fresh_wavesBall is set, no codes are filled in and the
    // slots show whatever resetProp left.
    if (sec.flag == 1 && infoInt("x_fresh_wavesBall") != 0)
        for (int k = 0; k < 3; ++k) propColor[k] = propStrength(sec.codes[k]);
    // Three codes are filled in above, but only slots 2 and 3 are drawn and can be bought.
    propBefore(2, true);
    propBefore(3, true);
}

// The second half of goSepLevScene, run after its delay. It takes the panel down, opens sepLevFlag
// again and enters the level. Both pointers are cleared so that later calls see that there is no
// panel; changePet, for one, returns on a null sepPaper.
void intoGameDelay() {
    intoGameHandle = 0;
    if (levMenuLayer) levMenuLayer->removeFromParent();
    levMenuLayer = nullptr;
    sepPaper = nullptr;
    sepLevFlag = true;
    SceneSwitch::intoGameScene(getShowHideLevRunning());
}

namespace LevSepImpl {

bool chaFlag() { return cha_flag; }
void setChaFlag() { cha_flag = true; }

// goldSec must be 0 on entry, since its whole value is added to the gold. With 200 gold and a
// price of 50, goldSec goes from 0 to -50 and the gold to 150. A second buy without a refund would
// charge 100 more; the bought slot's button prevents that, as it only refunds.
void buyProp(int k, int price) {
    goldSec[k - 1] -= price;
    setInfoInt("x_gold", infoInt("x_gold") + goldSec[k - 1]);
    saveInfoSep();
}

void refundProp(int k, int price) {
    // The reverse of buyProp, in reverse order: 150 - (-50) gives 200 gold, and only then does
    // goldSec return to 0. Changing goldSec first would refund nothing.
    setInfoInt("x_gold", infoInt("x_gold") - goldSec[k - 1]);
    goldSec[k - 1] += price;
    saveInfoSep();
}

void refundAll() {
    bool changed = false;
    for (int k = 1; k <= 3; ++k) {
        const PropPrice* price = priceOf(propColor[k - 1]);
        // A goldSec of 0 means that nothing was bought in this slot, so an offer left alone is not
        // paid back.
        if (propColor[k - 1] == 0 || !price || price->kind != 1 || goldSec[k - 1] == 0) continue;
        setInfoInt("x_gold", infoInt("x_gold") - goldSec[k - 1]);
        changed = true;
    }
    if (changed) saveInfoSep();
    // Comes last because the loop above still reads propColor and goldSec.
    ResImpl::resetProp();
}

// The first-time prop tips still to open after the buys; play cancels them
// all, since each buy offers its own.
std::vector<engine::ScheduleHandle> propTipHandles;

void tapSlot(int k) {
    int code = propColor[k - 1];
    if (!tcFlag || !hpBuyFlag || !sepLevFlag || code == 0) {
        Audio::soundMenuUnable();
        return;
    }
    const PropPrice* price = priceOf(code);
    if (!price || price->kind != 1) return;
    // Having exactly the price is enough; one gold less is refused before anything changes.
    if (infoInt("x_gold") < price->price) {
        Audio::soundMenuUnable();
        return;
    }
    Audio::soundSelect();
    cha_flag = false;
    buyProp(k, price->price);
    // propAfter reads the code from propSelected to draw the bought slot, so it has to be stored
    // first.
    propSelected[k - 1] = code;
    propAfter(k);
    Point at = playSepUI["propBj" + n(k)];
    goldFlyEffEntry_goldToSutff(at.x, at.y);
    top_waveScore_color = code;
    // The gold is already charged and saved at this point; only the figure on the bar waits 0.3 s.
    performWithDelay(0.3f, [] { Util::itemGoldAdd_update(); }, "buyRedraw");
    propTipHandles.push_back(performWithDelay(0.3f, [] { topWaveScore(); }, "topWaveScore"));
    performWithDelay(0.3f, [] { cha_flag = true; }, "chaFlag");
}

void addLev() {
    Point at = playSepUI["level"];
    auto pic = engine::Sprite::create(REPATHLT + "level.png");
    pic->setPosition(f(at.x), f(at.y));
    pic->setScale(kArt);
    sepPaper->addChild(pic, 2);
    Point num = playSepUI["levelNum"];
    int shown = areaLevels(largeLevel).shown;
    // Numbers up to the shown count are ordinary places and get their displayed number in digits.
    // Higher ones are hidden places and get a single picture chosen by showHideLev_dis.
    if (cur_LevNum <= shown) {
        auto digits = Util::scoresPicAll("sz5_", LevEveryImpl::getCurLev(cur_LevNum));
        for (size_t i = 0; i < digits.size(); ++i) {
            auto d = engine::Sprite::createWithSpriteFrameName(digits[i]);
            // Each digit stands 28 to the right of the one before: a three-digit number has them
            // at num.x, num.x + 28 and num.x + 56.
            d->setPosition(f(num.x + 28.0 * static_cast<double>(i)), f(num.y));
            d->setScale(0.75f);
            d->setName("digit");
            sepPaper->addChild(d, 2);
        }
    } else {
        auto d = engine::Sprite::create(REPATHZT + n(showHideLev_dis()) + ".png");
        d->setPosition(f(num.x + 10), f(num.y));
        d->setScale(0.6f * kArt);
        d->setName("hiddenIndex");
        sepPaper->addChild(d, 2);
    }
}

void addStar() {
    int stars = areaEntry(largeLevel, "starNum", cur_LevNum);
    for (int i = 1; i <= 3; ++i) {
        Point at = playSepUI["starBub" + n(i)];
        auto s = engine::Sprite::create(REPATH + (i <= stars ? "xingxing1.png" : "xingxing2.png"));
        s->setPosition(f(at.x), f(at.y));
        s->setScale(kArt);
        sepPaper->addChild(s, 2);
    }
}

void changePet() {
    if (!sepPaper) return;
    // The three nodes carry tags so that this function can be called again on an open panel and
    // replace them instead of adding a second set.
    sepPaper->removeChildByTag(tagNums.papers.pet1);
    sepPaper->removeChildByTag(tagNums.papers.petBtn);
    sepPaper->removeChildByTag(tagNums.papers.sepUpgrade);
    int pet = PetImpl::usingPet();
    const PetInfo* info = InfoPet::petInfos(pet);
    Point at = playSepUI["pet"];
    std::string animName = pet == 3 ? "petGift_pet" : (info ? info->ename : "");
    auto anim = engine::AnimationCache::instance().has(animName)
                    ? engine::AnimationCache::instance().getAnimation(animName) : nullptr;
    // When the animation is not loaded or has no frames, the picture is left out, but both buttons
    // are still made.
    if (anim && !anim->frames().empty()) {
        auto s = engine::Sprite::createWithSpriteFrame(anim->frames().front());
        s->setPosition(f(at.x + (pet == 3 ? 15 : 0)), f(at.y + (pet >= 4 ? 10 : 0)));
        s->setScale(kArt);
        s->runAction(engine::repeatForever(engine::animate(anim)));
        sepPaper->addChild(s, 2, tagNums.papers.pet1);
    }
    auto petBtn = engine::MenuItemImage::create(REPATHAN + "wave100.png", REPATHAN + "wave100.png", [](engine::MenuItem&) {
        if (playGameFlag || petPopupOpen() || !hpBuyFlag || !tcFlag) return;
        soundMenu1();
        PetSys::petEntry();
    });
    petBtn->setPosition(f(at.x), f(at.y));
    // The picture stays invisible: the button only gives the animated pet beneath it an area to
    // tap.
    petBtn->setOpacity(0);
    petBtn->setName("petButton");
    sepPaper->addChild(engine::Menu::create({petBtn}), 3, tagNums.papers.petBtn);
    Point up = playSepUI["upgrade"];
    // The handler keeps the pet number from this drawing. After a change of pet, changePet has to
    // run again, or the button would still upgrade the former one.
    auto upBtn = engine::MenuItemImage::create(REPATHAN + "sj_01.png", REPATHAN + "sj_02.png", [pet](engine::MenuItem&) {
        if (playGameFlag || petPopupOpen() || !hpBuyFlag || !tcFlag) return;
        if (!PetImpl::isEnoughUpgradeGold(pet)) return;
        soundMenu1();
        PetImpl::top_upgrade(sepPaper, pet);
    });
    upBtn->setPosition(f(up.x), f(up.y));
    upBtn->setScale(kArt);
    upBtn->setName("levelUp");
    sepPaper->addChild(engine::Menu::create({upBtn}), 3, tagNums.papers.sepUpgrade);
}

void addPet() { changePet(); }

void addStreng() {
    Point at = playSepUI["streng"];
    strengthenItem = engine::MenuItemImage::create(REPATHAN + "bql_01.png", REPATHAN + "bql_02.png", [](engine::MenuItem&) {
        if (!LevLarImpl::all_top_limit()) {
            Audio::soundMenuUnable();
            return;
        }
        showLoading(true);
        soundMenu1();
        if (playGameFlag || petPopupOpen() || !hpBuyFlag || !tcFlag || !LevLarImpl::all_top_limit()) return;
        // Stays disabled until streEntry calls back, so a second tap cannot open the screen again
        // meanwhile.
        if (strengthenItem) strengthenItem->setEnabled(false);
        PopImpl::strFlag = "sepPaper";
        streEntry([] {
            if (strengthenItem) strengthenItem->setEnabled(true);
        });
    });
    strengthenItem->setPosition(f(at.x), f(at.y));
    strengthenItem->setScale(kArt);
    strengthenItem->setName("strengthen");
    sepPaper->addChild(engine::Menu::create({strengthenItem}), 3, tagNums.papers.streng1);
}

void LevCallBackMenu() {
    // Once play is pressed the props belong to the level: no close, no refund.
    if (petPopupOpen() || !levMenuLayer || !tcFlag || !hpBuyFlag || !cha_flag || !sepLevFlag || playGameFlag ||
        !sepIsLayer) {
        Audio::soundMenuUnable();
        return;
    }
    PopImpl::showorHideUIAll(true);
    levMenuLayer->stopAllActions();
    levMenuLayer->removeFromParent();
    levMenuLayer = nullptr;
    sepPaper = nullptr;
    sepIsFlag = true;
    playLayerFlag = false;
    entryPlayLayer = false;
    // The refund must come before the redraw of the gold figure, which would otherwise show the
    // amount without the returned gold.
    refundAll();
    Util::itemGoldAdd_update();
    LevEveryImpl::smaLevShakeSche();
    // The list is closed and opened again at once. As each opening rebuilds the column and the
    // area panel, the list comes back drawn afresh.
    LevEveryImpl::jumpToIsland12Layer();
    LevEveryImpl::islandSepEntry();
}

void goSepLevScene() {
    if (petPopupOpen()) return;
    if (!levMenuLayer || !tcFlag || !sepLevFlag || !hpBuyFlag || !larEndFlag || !next_lev_touch_flag) {
        Audio::soundMenuUnable();
        return;
    }
    if (largeLevel == 1 && cur_LevNum == 1 && infoInt("x_fresh_play") == 0) {
        setInfoInt("x_fresh_play", 1);
        Util::removeByTagUtil(sepPaper, tagNums.papers.fresh_play);
        saveInfoSep();
    }
    // No life left, or a level file that cannot be played: a refusal, as the
    // panel's other refused taps sound; the panel stays and no life is spent.
    if (!LevLarImpl::isHP() || !isLevelPlayable(getShowHideLevRunning())) {
        Audio::soundMenuUnable();
        return;
    }
    soundMenu1();
    // A tip opening on a panel that is about to go would hold tcFlag closed for good.
    for (auto h : propTipHandles) stopSepSche(h);
    propTipHandles.clear();
    playLayerFlag = true;
    entryPlayLayer = false;
    // Together with playGameFlag below, this shuts out a second press of play, further buys and
    // refunds, and the close button until intoGameDelay runs.
    sepLevFlag = false;
    // The number stored is the same propNum that the slot shows as "x" and a figure.
    for (int k = 0; k < 3; ++k)
        if (propSelected[k] != 0) propUsedNums[k] = InfoProp::propNum(propSelected[k]);
    GameImpl::useCleanScoreTool(2);
    if (is42Score()) {
        GameImpl::useCleanScoreTool(1);
        scoreAddFlag = true;
    }
    // The life is taken before the two redraws, so that the bar shows the lower count and the
    // timer is drawn for it.
    updateHp(hpNeedTimes.delHP, "del");
    LevLarLayer::upHpItem();
    LevLarLayer::addHPBarTime();
    if (mapUILayer) {
        Point hp = levUI["hp"];
        auto heart = engine::Sprite::createWithSpriteFrameName("delHp1.png");
        heart->setPosition(f(hp.x - 40), 730.f);
        heart->setName("spentLife");
        heart->runAction(engine::sequence({engine::moveTo(0.7f, {f(screenWidth / 2 + 25), f(395 * adrate)}),
                                           engine::fadeOut(0.3f), engine::removeSelf()}));
        mapUILayer->addChild(heart, 3);
    }
    playGameFlag = true;
    // The 1.2 s leave room for the heart's 0.7 s flight and 0.3 s fade, 1.0 s together, before the
    // scene changes.
    intoGameHandle = performWithDelay(1.2f, intoGameDelay, "intoGameDelay");
}

void initLevMenu() {
    // Neither the map nor the list pulses behind the panel. LevCallBackMenu starts the list's
    // timer again when the panel closes.
    stopSepSche(larLevHandleId);
    stopSepSche(smaLevHandleId);
    PopImpl::showorHideUIAll(false);
    playLayerFlag = true;
    if (levMenuLayer) levMenuLayer->removeFromParent();
    // The handles may still hold buttons of an earlier panel; cleared, they keep removeSlot from
    // acting on those when add3PropBubs fills the new one.
    for (auto& s : slotItem) s = nullptr;
    auto layer = std::make_shared<CoveringLayer>();
    layer->setName("levelStart");
    // The panel covers the map: touches that no button takes stop here.
    layer->setTouchEnabled(true);
    layer->setTouchPriority(0);
    layer->setSwallowTouches(true);
    layer->onTouchBegan([](const engine::Touch&) { return true; });
    levMenuLayer = layer;
    auto bg = engine::Sprite::create(REPATHBJ + "play_bj.jpg");
    bg->setPosition(f(screenWidth / 2), f(screenHeight / 2));
    bg->setScale(f(screenWidth / 640), f(screenHeight / 960));
    layer->addChild(bg, 0);
    auto paper = engine::Node::create();
    paper->setName("sepPaper");
    paper->setContentSize({f(screenWidth), f(screenHeight)});
    // The centred anchor makes the paper grow from the middle of the screen in the opening
    // animation.
    paper->setAnchorPoint({0.5f, 0.5f});
    paper->setPosition(f(screenWidth / 2), f(screenHeight / 2));
    layer->addChild(paper, 1);
    // addLev, button, addStar and the other builders below add to the global sepPaper, so it must
    // point at the new paper before the first of them runs.
    sepPaper = paper;
    Point pp = playSepUI["paper"];
    auto pic = engine::Sprite::create(REPATHBJ + "paper.png");
    pic->setPosition(f(pp.x), f(pp.y));
    pic->setScale(kArt);
    paper->addChild(pic, 0);
    addLev();
    button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", playSepUI["cha"], [](engine::MenuItem&) { LevCallBackMenu(); },
           "close", 0.6f);
    addStar();
    Point sel = playSepUI["selectPropLt"];
    auto header = engine::Sprite::create(REPATHLT + "xuanzedaoju.png");
    header->setPosition(f(sel.x), f(sel.y));
    header->setScale(kArt);
    paper->addChild(header, 2);
    entryPlayLayer = true;
    addPet();
    addStreng();
    add3PropBubs();
    RankImpl::sort_sepLev_rank(areaEntry(largeLevel, "maxScore", cur_LevNum), "sep", paper);
    Point playAt = playSepUI["play"];
    // The wobble sets absolute scales, so the button's size comes from its menu.
    auto play = engine::MenuItemImage::create(REPATHAN + "paopao_8.png", REPATHAN + "paopao_9.png",
                                              [](engine::MenuItem&) { goSepLevScene(); });
    play->setName("play");
    auto playMenu = engine::Menu::create({play});
    playMenu->setPosition(f(playAt.x), f(playAt.y));
    playMenu->setScale(0.75f);
    paper->addChild(playMenu, 3, tagNums.mapUILayer.sep);
    auto word = engine::Sprite::create(REPATHLT + "play.png");
    word->setPosition(75.f, 92.f);
    play->addChild(word, 1);
    auto minus = engine::Label::create("-1", letter_ttf, 34);
    minus->setAnchorPoint({0.5f, 0.5f});
    minus->setPosition(62.f, 45.f);
    minus->setColor({246, 217, 10});
    play->addChild(minus, 1);
    auto heart = engine::Sprite::createWithSpriteFrameName("delHp1.png");
    heart->setPosition(100.f, 45.f);
    play->addChild(heart, 1);
    Util::shakeUtil(play);
    // At z -1 the panel lies beneath the UI layer's other nodes, so those left visible, such as
    // the flying heart at z 3, are drawn over it.
    mapUILayer->addChild(layer, -1);
    paper->setScale(0.3f);
    paper->setOpacity(0);
    // The play button lies where the list's bubble was: until the panel has
    // opened, a quick second tap on the bubble must not press it unseen.
    setMenusEnabled(*paper, false);
    // If the panel is gone before the 0.4 s are over, the weak pointer is empty and the callback
    // does nothing.
    std::weak_ptr<engine::Node> opening = paper;
    paper->runAction(engine::sequence({engine::spawn({engine::scaleTo(0.4f, 1.f), engine::fadeIn(0.4f)}),
                                       engine::callFunc([opening] {
                                           if (auto p = opening.lock()) setMenusEnabled(*p, true);
                                       })}));
    if (largeLevel == 1 && cur_LevNum == 1 && infoInt("x_fresh_play") == 0) {
        // The wait matches the 0.4 s opening, so the hint for the very first level appears on a
        // paper at full size.
        performWithDelay(0.4f, [playAt] { freshAni_sepLev(sepPaper, playAt.x, playAt.y); }, "freshAni_sepLev");
    }
    next_lev_touch_flag = true;
}

}  // namespace LevSepImpl
}  // namespace game
