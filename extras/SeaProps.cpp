/*
 * Draws the entry screen's prop slots and moves gold as they are tapped. `propColor` holds the
 * code offered in each slot, `propSelected` the code bought and `goldSec` the gold to settle on
 * closing; slot k uses entry k - 1. A tap changes this shared state first and then rebuilds the
 * slot's button from it. `add3PropBubs_sea` must run first to set the parent picture, and
 * `refundAll_sea` ends the screen's use of the slots.
 */
#include "extras/SeaProps.h"

#include <string>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/ResImpl.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoProp.h"
#include "foundation/Util.h"
#include "levelflow/LevSepImpl.h"
#include "specials/MapEffects.h"

namespace game::PropImpl {

namespace {

constexpr float kArt = 0.7f;
// The entry screen's picture the slots sit on, and each slot's button.
std::weak_ptr<engine::Node> slotParent;
// Indexed by the slot number itself, hence four entries for slots up to 3. The pointers are weak,
// so the scene alone keeps the buttons alive.
std::weak_ptr<engine::Node> slotButton[4];

std::string n(int v) { return std::to_string(v); }
float f(double v) { return static_cast<float>(v); }

// Code 0 means a locked slot and gives null, so callers test the result before reading a price.
const PropPrice* priceOf(int code) { return code ? InfoProp::propMon_sea(seaAltarSeq, code) : nullptr; }

// Each button has a Menu of its own, so removing that Menu takes the button away without touching
// the other slot.
void removeSlot(int k) {
    if (auto b = slotButton[k].lock())
        if (auto* menu = b->getParent()) menu->removeFromParent();
    slotButton[k].reset();
}

void addSlot(int k, const std::string& picture, const std::string& name, int code) {
    auto parent = slotParent.lock();
    if (!parent) return;
    removeSlot(k);
    Point at = seaAltarUI["propBj" + n(k)];
    auto item = engine::MenuItemImage::create(REPATHAN + picture, REPATHAN + picture,
                                              [k](engine::MenuItem&) { tapSlot_sea(k); });
    item->setName(name + n(k));
    item->setPosition(f(at.x), f(at.y));
    item->setScale(kArt);
    const auto size = item->getContentSize();
    // A code draws its ball and the count; code 0 draws the lock and no count.
    auto pic = code ? engine::Sprite::createWithSpriteFrameName(bubFrameName(code))
                    : engine::Sprite::createWithSpriteFrameName("propLock.png");
    pic->setPosition(size.width / 2, size.height / 2);
    pic->setName(code ? "prop" : "lock");
    item->addChild(pic, 1);
    if (code) {
        auto count = engine::Label::create("x" + n(InfoProp::propNum(code)), letter_ttf, 28);
        count->setPosition(size.width * 0.75f, size.height * 0.2f);
        count->setColor({255, 230, 0});
        item->addChild(count, 2);
    }
    slotButton[k] = item;
    parent->addChild(engine::Menu::create({item}), 3);
}

// Slot k in the not-bought state; on the first build also its price.
void propBefore_sea(int k, bool first) {
    const int code = propColor[k - 1];
    addSlot(k, "prop4.png", "seaSlot", code);
    const PropPrice* price = priceOf(code);
    auto parent = slotParent.lock();
    // Coin and price hang on the parent picture, not on the button, so they survive `addSlot`
    // rebuilding the slot. Drawing them again after a refund would stack duplicates.
    if (!first || !parent || !price || price->kind != 1) return;
    Point g = seaAltarUI["goldDiam" + n(k)], lt = seaAltarUI["goldDiamLt" + n(k)];
    auto coin = engine::Sprite::createWithSpriteFrameName("goldLogo2.png");
    coin->setPosition(f(g.x), f(g.y));
    parent->addChild(coin, 2);
    auto label = engine::Label::create(n(price->price), letter_ttf, 22);
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(f(lt.x), f(lt.y));
    label->setColor({255, 230, 0});
    label->setName("seaPrice" + n(k));
    parent->addChild(label, 2);
}

// Reads the code from `propSelected`, which must therefore be set before this call.
void propAfter_sea(int k) { addSlot(k, "prop5.png", "seaBought", propSelected[k - 1]); }

}  // namespace

bool seaPropJudge() { return tcFlag || limit_sea; }

void add3PropBubs_sea(const engine::NodePtr& tcSeaSpr, bool offer) {
    // The reset comes before the offers are stored in `propColor`, so they start from a cleared
    // state.
    ResImpl::resetProp();
    largeLevel = seaAltarSeq;
    slotParent = tcSeaSpr;
    const PropSec& sec = InfoProp::propSec_sea(seaAltarSeq);
    if (offer && sec.flag == 1)
        for (int k = 0; k < 3; ++k) propColor[k] = InfoProp::offeredCode(sec.codes[k]);
    propBefore_sea(2, true);
    propBefore_sea(3, true);
}

void tapSlot_sea(int k) {
    if (k < 2 || k > 3) return;
    // The start lock: the run is about to begin with the props as they stand.
    const bool open = seaPropJudge() && hpBuyFlag && heartMoveFlag;
    if (propSelected[k - 1] != 0) {
        // A closed refund is ignored silently, while a closed purchase below plays the refusal
        // sound.
        if (!open) return;
        Audio::soundSelect();
        // The price is looked up from `propSelected` before that entry is cleared, since code 0
        // would give no price and no refund.
        const PropPrice* price = priceOf(propSelected[k - 1]);
        if (price && price->kind == 1) {
            LevSepImpl::refundProp(k, price->price);
            Point at = seaAltarUI["propBj" + n(k)];
            goldFlyEffEntry_stuffToGold(at.x, at.y);
            // The gold is already settled; only the redraw of the total waits 0.3 s, alongside the
            // flying-gold effect.
            performWithDelay(0.3f, [] { Util::itemGoldAdd_update(); }, "seaRefundRedraw");
        }
        propSelected[k - 1] = 0;
        propBefore_sea(k, false);
        return;
    }
    const int code = propColor[k - 1];
    if (!open || code == 0) {
        Audio::soundMenuUnable();
        return;
    }
    const PropPrice* price = priceOf(code);
    if (!price || price->kind != 1) return;
    // Gold equal to the price is enough: at a price of 300, 300 buys and 299 is refused.
    if (infoInt("x_gold") < price->price) {
        Audio::soundMenuUnable();
        return;
    }
    Audio::soundSelect();
    LevSepImpl::buyProp(k, price->price);
    propSelected[k - 1] = code;
    propAfter_sea(k);
    Point at = seaAltarUI["propBj" + n(k)];
    goldFlyEffEntry_goldToSutff(at.x, at.y);
    performWithDelay(0.3f, [] { Util::itemGoldAdd_update(); }, "seaBuyRedraw");
}

void refundAll_sea() {
    bool changed = false;
    for (int k = 1; k <= 3; ++k) {
        const PropPrice* price = priceOf(propColor[k - 1]);
        if (!price || price->kind != 1 || goldSec[k - 1] == 0) continue;
        // The entry is subtracted, so a spend must be recorded as a negative: with 1000 gold and
        // an entry of -300, 1000 - (-300) gives 1300.
        setInfoInt("x_gold", infoInt("x_gold") - goldSec[k - 1]);
        changed = true;
    }
    if (changed) {
        // One save covers all refunded slots, and nothing is written when no slot had gold to
        // return.
        saveInfoSep();
        Util::itemGoldAdd_update();
    }
    // Must follow the loop, which still needs `propColor` and `goldSec`. With the parent pointer
    // dropped as well, a later `addSlot` draws nothing.
    ResImpl::resetProp();
    slotParent.reset();
    for (auto& b : slotButton) b.reset();
}

}  // namespace game::PropImpl
