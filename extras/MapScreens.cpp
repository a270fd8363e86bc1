/*
 * Builds the strengthening and sea-altar panels as full covers on mapUILayer and undoes their
 * effects when they close. Opening clears a shared flag, hides the map's items and adds the cover
 * under one common tag; the close button's handler sets the flag again, removes the cover by that
 * tag and shows what belongs underneath. Both entries do nothing without a mapUILayer.
 */
#include "extras/MapScreens.h"

#include "extras/PetImpl.h"

#include <string>

#include "board/GameImpl.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoStre.h"
#include "engine/Actions.h"
#include "engine/Texture.h"
#include "foundation/Util.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/PopImpl.h"

namespace game {

namespace {

// Shared by both panels, so removePanel can drop either without holding a pointer to it.
constexpr int kPanelTag = 430;

engine::LayerPtr coverLayer(const std::string& name) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-10);
    // Accepts each touch it is offered, wherever it lands, so the cover claims touches beside its
    // buttons too.
    layer->onTouchBegan([](const engine::Touch&) { return true; });
    return layer;
}

engine::SpritePtr picture(const std::string& file, float x, float y, float sx, float sy) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(sx, sy);
    return s;
}

void addClose(const engine::LayerPtr& layer, float x, float y, std::function<void()> close) {
    auto item = engine::MenuItemImage::create(REPATHAN + "cha1.png", REPATHAN + "cha2.png",
                                              [close = std::move(close)](engine::MenuItem&) { close(); });
    item->setPosition(x, y);
    item->setScale(0.7f);
    item->setName("close");
    layer->addChild(engine::Menu::create({item}), 5);
}

void torches(bool flag) {
    // Left alone during play and while sepIsFlag is set, both on opening and on closing.
    if (!playLayerFlag && !sepIsFlag) hideOrShowAllTc(flag);
}

// What the map shows again once a full-screen panel closes.
void returnRule() {
    // entryPlayLayer is tested first and wins if both flags are set; only that case also calls
    // changePet.
    if (entryPlayLayer) {
        PopImpl::showorHideUIAll(false);
        PopImpl::showOrHideUIGH(true);
        LevSepImpl::changePet();
    } else if (entrySucFailLayer) {
        PopImpl::showorHideUIAll(false);
        PopImpl::showOrHideUIGH(true);
    } else {
        PopImpl::showOrHideAllItem(true);
    }
}

void removePanel() {
    if (mapUILayer) mapUILayer->removeChildByTag(kPanelTag);
}

}  // namespace

void streEntry(std::function<void()> onClose) {
    if (!mapUILayer) return;
    tcFlag = false;
    torches(false);
    PopImpl::showOrHideAllItem(false);
    auto layer = coverLayer("strengthen");
    layer->addChild(picture(REPATHBJ + "menghui.png", 240, 400, 0.75f, 800.f / 960.f));
    layer->addChild(picture(REPATHBJ + "qh_bj.png", 240, 410, 0.7f, 0.7f));
    // One row per upgrade: its ball, what it does, and its price or its bought mark.
    static const int kIcons[7] = {0, 31, 26, 30, 29, 36, 37};
    for (int i = 1; i <= 6; ++i) {
        // Rows run downwards 58 apart: row 1 sits at 580 and row 6 at 290.
        float y = 580.f - (i - 1) * 58.f;
        auto bar = picture(REPATHBJ + "set_bj.png", 240, y, 0.72f, 0.6f);
        layer->addChild(bar, 1);
        auto ball = engine::Sprite::createWithSpriteFrameName(bubFrameName(kIcons[i]));
        ball->setPosition(100, y);
        ball->setScale(0.55f);
        layer->addChild(ball, 2);
        const TextEntry& t = InfoIntro::ch_stre_ch(i);
        // An upgrade without text gets a blank label, because front() on an empty entry is
        // undefined.
        auto d = engine::Label::create(t.empty() ? "" : t.front(), "", 14, {190, 44}, engine::TextHAlign::Left,
                                       engine::TextVAlign::Center);
        d->setAnchorPoint({0.f, 0.5f});
        d->setPosition(128, y);
        d->setColor({50, 100, 160});
        layer->addChild(d, 2);
        // Read once while the row is built, so a row does not change while the panel stays open.
        bool bought = isStrength(i);
        auto price = engine::Label::create(bought ? "已强化" : std::to_string(streColumn(i).gold), letter_ttf, 18);
        price->setAnchorPoint({0.f, 0.5f});
        // The price starts further right than the bought mark to leave room for the coin at 335.
        price->setPosition(bought ? 330.f : 350.f, y);
        price->setColor(bought ? engine::Color3{60, 170, 80} : engine::Color3{230, 150, 20});
        layer->addChild(price, 2);
        if (!bought) {
            auto coin = engine::Sprite::createWithSpriteFrameName("gold.png");
            coin->setPosition(335, y);
            coin->setScale(0.55f);
            layer->addChild(coin, 2);
        }
    }
    addClose(layer, 420, 650, [onClose] {
        // While hpBuyFlag is false the panel refuses to close: it plays the refusal sound and
        // leaves all state as it was.
        if (!hpBuyFlag) {
            Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
        tcFlag = true;
        removePanel();
        torches(true);
        // strFlag tells where the panel was opened from: the map gets its items back directly,
        // other places go through returnRule.
        if (PopImpl::strFlag == "mapUILayer") PopImpl::showOrHideAllItem(true);
        else returnRule();
        // Runs last, once the panel is gone and the screen beneath is restored. The default
        // argument is an empty function, and calling one would throw.
        if (onClose) onClose();
    });
    mapUILayer->addChild(layer, 4, kPanelTag);
}

namespace PlayCopy {

void seaAltarEntry() {
    if (!mapUILayer) return;
    // The flag stays false until the close handler sets it again, so each way of closing this
    // screen must restore it.
    seaLevTouchFlag = false;
    PopImpl::showorHideUIAll(false);
    auto layer = coverLayer("seaAltar");
    layer->addChild(picture(REPATHBJ + "seaBj_outer.jpg", 240, 400, 0.75f, 800.f / 960.f));
    layer->addChild(picture(REPATHBJ + "sea_intro.png", 240, 420, 0.7f, 0.7f));
    addClose(layer, 430, 700, [] {
        soundMenu1();
        seaLevTouchFlag = true;
        removePanel();
        PopImpl::showorHideUIAll(true);
    });
    mapUILayer->addChild(layer, 4, kPanelTag);
}

}  // namespace PlayCopy


}  // namespace game
