#include "extras/StreImpl.h"

#include <array>
#include <memory>
#include <string>

#include "board/GameImpl.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/PopImpl.h"

namespace game {

namespace {

constexpr float kArt = 0.7f;
// Bars from the top; each holds an upper and a lower upgrade.
constexpr std::array<float, 3> kBarY{585.f, 410.f, 235.f};
// Inside a bar (its own art units, 560 x 230): the two rows and the columns.
constexpr float kRowY[2] = {172.f, 58.f};
constexpr float kIconX = 70.f, kTextX = 262.f, kBuyX = 468.f;
constexpr int kMenuTagOffset = 10;
// The description box of a row, on screen.
constexpr float kTextW = 192.f, kTextH = 131.f, kTextSize = 20.f;

// The open panel (only one can be: its openers test `tcFlag`).
struct OpenPanel {
    bool mapSide = true;
    std::weak_ptr<engine::Layer> root;
    std::weak_ptr<engine::Node> rows;
    std::function<void()> reenable;
};
OpenPanel& panel() {
    static OpenPanel p;
    return p;
}

engine::SpritePtr picture(const std::string& file, float x, float y, float scale = kArt) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

// Row n's icon frame with its ball.
engine::NodePtr icon(int n) {
    auto frame = engine::Sprite::create(REPATHAN + "prop1.png");
    auto ball = engine::Sprite::createWithSpriteFrameName(bubFrameName(streBub_seq[n - 1]));
    ball->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    ball->setScale(n == 6 ? 0.8f : 1.f);
    frame->addChild(ball);
    return frame;
}

// Row n's description on its backing; yellow once bought, blue-grey before.
// Bar children are in the bar's art units, so screen sizes are divided by the art scale.
engine::NodePtr description(int n, bool bought) {
    auto box = engine::Node::create();
    auto back = engine::Sprite::createWithSpriteFrameName("ct.png");
    const auto size = back->getContentSize();
    if (size.width > 0 && size.height > 0) back->setScale(kTextW / kArt / size.width, 70.f / kArt / size.height);
    box->addChild(back);
    const TextEntry& t = InfoIntro::ch_stre_ch(n);
    auto label = engine::Label::create(t.empty() ? "" : t.front(), head_ttf, kTextSize / kArt,
                                       {(kTextW - 14.f) / kArt, kTextH / kArt}, engine::TextHAlign::Left,
                                       engine::TextVAlign::Center);
    label->setColor(bought ? engine::Color3{255, 255, 0} : engine::Color3{89, 146, 166});
    label->setName("streText" + std::to_string(n));
    box->addChild(label, 1);
    return box;
}

engine::NodePtr boughtMark(float x, float y) {
    auto mark = engine::Sprite::create(REPATHAN + "qh_btn_03.png");
    mark->setPosition(x, y);
    return mark;
}

// The priced buy button of row n.
engine::NodePtr buyMenu(int n, float x, float y) {
    auto item = engine::MenuItemImage::create(REPATHAN + "qh_btn_01.png", REPATHAN + "qh_btn_02.png",
                                              [n](engine::MenuItem&) { StreImpl::bugBack(n); });
    item->setName("streBuy" + std::to_string(n));
    const auto size = item->getContentSize();
    auto coin = engine::Sprite::createWithSpriteFrameName("goldLogo2.png");
    coin->setPosition(size.height * 0.5f, size.height * 0.5f);
    item->addChild(coin);
    auto price = engine::LabelBMFont::create(std::to_string(streColumn(n).gold), REPATHFNT + "zt_gold.fnt");
    price->setPosition(size.width * 0.5f, size.height * 0.5f);
    price->setScale(0.8f);
    item->addChild(price);
    auto word = engine::Sprite::create(REPATHLT + "sj_txt.png");
    word->setPosition(size.width - size.height * 0.55f, size.height * 0.5f);
    word->setScale(0.6f);
    item->addChild(word);
    item->setPosition(x, y);
    return engine::Menu::create({item});
}

// The three bars with their six rows; nothing when no record is loaded.
engine::NodePtr buildRows() {
    auto rows = engine::Node::create();
    rows->setName("streRows");
    for (int bar = 1; bar <= 3; ++bar) {
        auto b = picture(REPATHBJ + "qh_bj.png", 240.f, kBarY[bar - 1]);
        rows->addChild(b, 0, bar);
        if (infoStrength.is_null()) continue;
        for (int slot = 1; slot <= 2; ++slot) {
            const int n = (bar - 1) * 2 + slot;
            const float y = kRowY[slot - 1];
            auto i = icon(n);
            i->setPosition(kIconX, y);
            b->addChild(i, 1);
            auto d = description(n, isStrength(n));
            d->setPosition(kTextX, y);
            b->addChild(d, 1, n);
            if (isStrength(n)) b->addChild(boughtMark(kBuyX, y), 1, n + kMenuTagOffset);
            else b->addChild(buyMenu(n, kBuyX, y), 1, n + kMenuTagOffset);
        }
    }
    return rows;
}

void close();

engine::NodePtr buildFrame() {
    auto frame = engine::Node::create();
    auto outer = engine::Sprite::create(REPATHBJ + "ais_outer.png");
    outer->setPosition(240.f, 400.f);
    Adaptation::setScaleXY(outer.get());
    frame->addChild(outer);
    frame->addChild(picture(REPATHLT + "qhIncrease.png", 240.f, 730.f));
    auto back = engine::MenuItemImage::create(REPATHAN + "menu_ais_back.png", REPATHAN + "menu_ais_back1.png",
                                              [](engine::MenuItem&) { close(); });
    back->setPosition(240.f, 78.f);
    back->setScale(kArt);
    back->setName("streBack");
    frame->addChild(engine::Menu::create({back}), 2);
    return frame;
}

// Steps shared by both twins: build, hold `tcFlag`, zoom in.
engine::LayerPtr open(bool mapSide, std::function<void()> reenable) {
    auto root = engine::Layer::create();
    root->setName(mapSide ? "streTcLayer" : "streTouchLayer");
    auto dim = engine::Sprite::create(REPATHBJ + "menghui.png");
    dim->setPosition(240.f, 400.f);
    Adaptation::setScaleXY(dim.get());
    root->addChild(dim);
    auto bg = engine::Sprite::create(REPATHBJ + "ais_bj.jpg");
    bg->setPosition(240.f, 400.f);
    Adaptation::setScaleXY(bg.get());
    root->addChild(bg);
    // The inner panel sits under the rows (it is an opaque picture); the
    // frame, title and back button over them.
    root->addChild(picture(REPATHBJ + "ais_ui.png", 240.f, 410.f, 0.78f));
    auto rows = buildRows();
    root->addChild(rows, 1);
    root->addChild(buildFrame(), 2);
    panel() = {mapSide, root, rows, std::move(reenable)};

    tcFlag = false;
    if (!playLayerFlag && !sepIsFlag) hideOrShowAllTc(false);
    if (mapSide) PopImpl::showOrHideAllItem(false);
    root->setTouchEnabled(true);
    root->setTouchPriority(-10);
    root->onTouchBegan([](const engine::Touch&) { return true; });
    root->setScale(0.3f);
    root->runAction(engine::scaleTo(0.3f, 1.f));
    showLoading(false);
    return root;
}

void close() {
    OpenPanel& p = panel();
    auto root = p.root.lock();
    if (!root || !hpBuyFlag) {
        Audio::soundMenuUnable();
        return;
    }
    soundMenu1();
    root->stopAllActionsInTree();
    root->setVisible(false);
    root->setTouchEnabled(false);
    if (!playLayerFlag && !sepIsFlag) hideOrShowAllTc(true);
    if (p.mapSide) {
        if (entryPlayLayer) {
            PopImpl::showorHideUIAll(false);
            PopImpl::showOrHideUIGH(true);
            LevSepImpl::changePet();
        } else {
            PopImpl::showOrHideAllItem(true);
        }
        root->removeFromParent();
    } else if (twoLayer) {
        twoLayer->removeChildByTag(tagNums.twoLayer.streTmpLayer);
    }
    tcFlag = true;
    const bool reopen = p.mapSide ? PopImpl::strFlag == "sepPaper" : StreImpl::strFlag == "twoLayer";
    auto reenable = std::move(p.reenable);
    p = {};
    if (reopen && reenable) reenable();
}

}  // namespace

void streEntry(std::function<void()> reenable) {
    if (!mapUILayer) return;
    auto root = open(true, std::move(reenable));
    mapUILayer->addChild(root, 10, tagNums.mapUILayer.stre);
}

void streEntry_fail(std::function<void()> reenable) {
    if (!twoLayer) return;
    twoLayer->removeChildByTag(tagNums.twoLayer.streTmpLayer);
    auto root = open(false, std::move(reenable));
    // Above the result screens of the top layer, which it is opened from.
    constexpr int kOverResultScreens = 60;
    twoLayer->addChild(root, kOverResultScreens, tagNums.twoLayer.streTmpLayer);
}

namespace StreImpl {

bool isOpen() { return !panel().root.expired(); }

void bugBack(int n) {
    if (!hpBuyFlag || n < 1 || n > 6 || infoStrength.is_null()) return;
    if (isStrength(n)) return;
    const int price = streColumn(n).gold;
    if (limit_ios || infoInt("x_gold") < price) {
        Audio::soundMenuUnable();
        return;
    }
    soundBuyGoldGems();
    // The upgrade is written before the gold, so a crash between the two
    // writes can only give the upgrade for free, never take the gold for nothing.
    updateStre(n);
    updateGoldDiam(-price);
    if (auto rows = panel().rows.lock()) {
        if (auto bar = rows->getChildByTag((n - 1) / 2 + 1)) {
            const float y = kRowY[(n - 1) % 2];
            bar->removeChildByTag(n);
            auto d = description(n, true);
            d->setPosition(kTextX, y);
            bar->addChild(d, 1, n);
            bar->removeChildByTag(n + kMenuTagOffset);
            bar->addChild(boughtMark(kBuyX, y), 1, n + kMenuTagOffset);
        }
    }
    Util::itemGoldAdd_update();
}

}  // namespace StreImpl

}  // namespace game
