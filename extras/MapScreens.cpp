#include "extras/MapScreens.h"

#include "extras/PetImpl.h"

#include <string>

#include "board/GameImpl.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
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

constexpr int kPanelTag = 430;

engine::LayerPtr coverLayer(const std::string& name) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-10);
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
    if (!playLayerFlag && !sepIsFlag) hideOrShowAllTc(flag);
}

// What the map shows again once a full-screen panel closes.
void returnRule() {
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

namespace PetSys {

void petEntry() {
    if (!mapUILayer) return;
    tcFlag = false;
    PopImpl::showOrHideAllItem(false);
    auto layer = coverLayer("petScreen");
    layer->addChild(picture(REPATHBJ + "pet_bg.png", 240, 400, 0.75f, 800.f / 960.f));
    layer->addChild(picture(REPATHBJ + "pet_intro_bg.png", 240, 740, 0.7f, 0.7f));
    int pet = PetImpl::usingPet();
    const PetInfo* info = InfoPet::petInfos(pet);
    layer->addChild(picture(REPATHBJ + "pet_bj.png", 240, 430, 0.8f, 0.8f), 1);
    std::string name = pet == 3 ? "petGift_pet" : (info ? info->ename : "");
    auto& anims = engine::AnimationCache::instance();
    if (auto anim = anims.has(name) ? anims.getAnimation(name) : nullptr; anim && !anim->frames().empty()) {
        auto s = engine::Sprite::createWithSpriteFrame(anim->frames().front());
        s->setPosition(240, 500);
        s->runAction(engine::repeatForever(engine::animate(anim)));
        layer->addChild(s, 2);
    }
    auto panel = picture(REPATHBJ + "pet_info_bg.png", 240, 270, 0.7f, 0.7f);
    layer->addChild(panel, 1);
    auto line = engine::Label::create("等级 " + std::to_string(petRecord(pet).value("level", 1)) + "\n" +
                                          (info ? InfoPet::petZhIntro(info->ename) : std::string()),
                                      "", 18, {340, 150}, engine::TextHAlign::Left, engine::TextVAlign::Center);
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(240, 270);
    line->setColor({60, 100, 160});
    layer->addChild(line, 2);
    addClose(layer, 430, 740, [] {
        if (!hpBuyFlag || InfoPet::topFUFlag) {
            Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
        tcFlag = true;
        removePanel();
        returnRule();
    });
    mapUILayer->addChild(layer, 4, kPanelTag);
}

}  // namespace PetSys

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
        float y = 580.f - (i - 1) * 58.f;
        auto bar = picture(REPATHBJ + "set_bj.png", 240, y, 0.72f, 0.6f);
        layer->addChild(bar, 1);
        auto ball = engine::Sprite::createWithSpriteFrameName(bubFrameName(kIcons[i]));
        ball->setPosition(100, y);
        ball->setScale(0.55f);
        layer->addChild(ball, 2);
        const TextEntry& t = InfoIntro::ch_stre_ch(i);
        auto d = engine::Label::create(t.empty() ? "" : t.front(), "", 14, {190, 44}, engine::TextHAlign::Left,
                                       engine::TextVAlign::Center);
        d->setAnchorPoint({0.f, 0.5f});
        d->setPosition(128, y);
        d->setColor({50, 100, 160});
        layer->addChild(d, 2);
        bool bought = isStrength(i);
        auto price = engine::Label::create(bought ? "已强化" : std::to_string(streColumn(i).gold), letter_ttf, 18);
        price->setAnchorPoint({0.f, 0.5f});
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
        if (!hpBuyFlag) {
            Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
        tcFlag = true;
        removePanel();
        torches(true);
        if (PopImpl::strFlag == "mapUILayer") PopImpl::showOrHideAllItem(true);
        else returnRule();
        if (onClose) onClose();
    });
    mapUILayer->addChild(layer, 4, kPanelTag);
}

namespace PlayCopy {

void seaAltarEntry() {
    if (!mapUILayer) return;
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

namespace PetImpl {

int nextLevelGold(int pet) {
    int level = petRecord(pet).value("level", 1);
    const PetInfo* info = InfoPet::petInfos(pet);
    int maxLev = info ? info->maxLev : 20, midLev = info ? info->midLev : 10;
    if (level >= maxLev) return 0;
    return level < midLev ? petConst.goldLev1 : petConst.goldLev2;
}

bool isEnoughUpgradeGold(int pet) {
    int price = nextLevelGold(pet);
    return price > 0 && infoInt("x_gold") >= price;
}

void top_upgrade(const engine::NodePtr& parent, int pet) {
    if (!parent) return;
    constexpr int kTag = 440;
    parent->removeChildByTag(kTag);
    InfoPet::topFUFlag = true;
    auto layer = coverLayer("levelUpPopup");
    // Dim what lies under it, so that the rows of the panel below do not
    // show past the popup's sides as if they belonged to it.
    layer->addChild(engine::LayerColor::create({0, 10, 30, 150}), -1);
    layer->addChild(picture(REPATHBJ + "top_all.png", 240, 420, 0.55f, 0.45f));
    int price = nextLevelGold(pet);
    auto text = engine::Label::create("宠物升级\n花费 " + std::to_string(price) + " 金币", "", 22);
    text->setAnchorPoint({0.5f, 0.5f});
    // Ink on the popup's cream face.
    text->setColor({90, 50, 20});
    text->setPosition(240, 450);
    layer->addChild(text, 2);
    std::weak_ptr<engine::Node> weak = parent;
    auto ok = engine::MenuItemImage::create(REPATHAN + "an_sure1.png", REPATHAN + "an_sure2.png",
                                            [weak, pet, price](engine::MenuItem&) {
        if (price <= 0 || infoInt("x_gold") < price) {
            Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
        updateGoldDiam(-price);
        petRecord(pet)["level"] = petRecord(pet).value("level", 1) + 1;
        saveInfoSep();
        Util::itemGoldAdd_update();
        InfoPet::topFUFlag = false;
        if (auto p = weak.lock()) p->removeChildByTag(kTag);
    });
    ok->setPosition(240, 360);
    ok->setScale(0.7f);
    layer->addChild(engine::Menu::create({ok}), 3);
    addClose(layer, 380, 520, [weak] {
        soundMenu1();
        InfoPet::topFUFlag = false;
        if (auto p = weak.lock()) p->removeChildByTag(kTag);
    });
    parent->addChild(layer, 20, kTag);
}

}  // namespace PetImpl

}  // namespace game
