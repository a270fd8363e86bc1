/*
 * Builds the popups over the world map and the level-start panel, and switches the map's torches
 * and UI items on and off around the settings. Opening a popup lowers tcFlag and its closing
 * button raises it again. The star notice, the about panel and the prop tip are built on each
 * opening and removed by tag. The settings keep one hidden layer instead, whose content is rebuilt
 * by setEntry and dropped on closing, when the music and sound switches are also saved.
 */
#include "levelflow/PopImpl.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/SettingsPage.h"

namespace game {

namespace {

// Null items are skipped, so a group can be switched while some of its items do not exist.
void setVisible(const engine::NodePtr& n, bool flag) {
    if (n) n->setVisible(flag);
}

// A popup layer over the whole screen that keeps the touches beneath away.
engine::LayerPtr blockingLayer() {
    auto layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-10);
    layer->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the layers beneath.
    layer->onTouchBegan([](const engine::Touch&) { return true; });
    return layer;
}

engine::SpritePtr dim() {
    auto d = engine::Sprite::create(REPATHBJ + "menghui.png");
    d->setPosition(240.f, 400.f);
    // Stretches 640 x 960 art over the 480 x 800 screen, by 0.75 across and about 0.83 up.
    d->setScale(480.f / 640.f, 800.f / 960.f);
    return d;
}

constexpr int kNoticeTag = tagNums.mapUILayer.notice;

}  // namespace

// Torches are found by tag, the base plus the area number 1 to 24; an area without one is passed
// over.
void hideOrShowIslandsTc(bool flag) {
    if (!mapLayer) return;
    for (int a = 1; a <= 24; ++a)
        if (auto t = mapLayer->getChildByTag(tagNums.mapLayer.torch + a)) t->setVisible(flag);
}

void hideOrShowAllTc(bool flag) { hideOrShowIslandsTc(flag); }

namespace PopImpl {

void showOrHideUIGH(bool flag) {
    setVisible(itemGoldAdd, flag);
    setVisible(itemHPAdd, flag);
    // At full lives the timer keeps what it has: the tick draws none then.
    if (infoInt("x_HP") != speNums.hpTwo) setVisible(timeHPAdd, flag);
}

void showOrHideUIItem(bool flag) {
    setVisible(itemPet, flag);
    setVisible(itemStrength, flag);
    setVisible(itemSet, flag);
    setVisible(itemMoregame, flag);
    setVisible(itemAbout, flag);
}

void showorHideUIAll(bool flag) {
    showOrHideUIItem(flag);
    // The gift and its timer come back only while entrySepUI is false; with flag false they are
    // hidden whatever it holds.
    bool gift = flag && !entrySepUI;
    setVisible(itemAdOkAdd, gift);
    setVisible(timeAdAdd, gift);
}

void showOrHideAllItem(bool flag) {
    showOrHideUIGH(flag);
    showorHideUIAll(flag);
}

// Lowers both tcFlag and noEnoughStarFlag until the close button raises them. The count of missing
// stars is worked out on each call, and a notice still standing is replaced rather than covered by
// a second one.
void noEnoughStars() {
    if (!mapUILayer) return;
    tcFlag = false;
    noEnoughStarFlag = false;
    int missing = LevLarImpl::nextLargeLevNeedStars(largeLevel);
    mapUILayer->removeChildByTag(kNoticeTag);
    auto layer = blockingLayer();
    layer->addChild(dim());
    auto pic = engine::Sprite::create(REPATHBJ + "star_bj.png");
    pic->setPosition(240.f, 400.f);
    pic->setScale(static_cast<float>(adrate));
    layer->addChild(pic);
    // Positions on the notice are in its art pixels; the notice shows at the art scale.
    // The generated notice carries its words; the missing stars sit in a line below them.
    auto num = engine::Label::create(std::to_string(missing), letter_ttf, 25.f / static_cast<float>(adrate));
    num->setAnchorPoint({0.5f, 0.5f});
    num->setColor({255, 255, 0});
    num->setPosition(250.f, 118.f);
    // The font size was divided by adrate and the picture is scaled by adrate, so the two cancel:
    // the number shows at 25 x 1.4 = 35 units whatever adrate is.
    num->setScale(1.4f);
    num->setName("missingStars");
    pic->addChild(num, 2);
    // The two texts stand left and right of the number, at 175 and 345 around 250, and read with
    // it as "still short N stars". Their size of 30 is not divided by adrate, so they scale with
    // the picture.
    for (const auto& [text, x] : {std::pair<std::string, float>{"还差", 175.f}, {"颗星星", 345.f}}) {
        auto part = engine::Label::create(text, "", 30);
        part->setAnchorPoint({0.5f, 0.5f});
        part->setColor({60, 100, 160});
        part->setPosition(x, 118.f);
        pic->addChild(part, 2);
    }
    auto close = engine::MenuItemImage::create(REPATHAN + "cha1.png", REPATHAN + "cha2.png", [](engine::MenuItem&) {
        soundMenu1();
        tcFlag = true;
        noEnoughStarFlag = true;
        if (mapUILayer) mapUILayer->removeChildByTag(kNoticeTag);
    });
    close->setPosition(495.f, 413.f);
    pic->addChild(engine::Menu::create({close}));
    layer->setName("noEnoughStars");
    mapUILayer->addChild(layer, 5, kNoticeTag);
}

}  // namespace PopImpl

// Not a plain query: the first true answer also marks the tip as shown and saves that. With colour
// 37 and x_wave_top at 0 it stores 1 and returns true; the next call for 37 or 67 returns false. A
// colour outside the four has no key and gives false with nothing written.
bool isWaveScoreFlag() {
    int c = top_waveScore_color;
    const char* key = (c == 37 || c == 67) ? "x_wave_top" : (c == 39 || c == 42) ? "x_score_top" : nullptr;
    if (!key || infoInt(key) != 0) return false;
    setInfoInt(key, 1);
    saveInfoSep();
    return true;
}

void topWaveScore() {
    // This test must come before isWaveScoreFlag, which uses up the one showing of a tip. In the
    // other order a call made while another popup is open would mark the tip as shown without
    // showing it.
    if (!tcFlag || !sepPaper) return;
    int c = top_waveScore_color;
    if (!isWaveScoreFlag()) return;
    tcFlag = false;
    auto layer = blockingLayer();
    layer->addChild(dim());
    // The picture sits low enough for the OK button to fall on its lower band.
    auto pic = engine::Sprite::create(REPATHBJ + ((c == 37 || c == 67) ? "wave_intro.png" : "score_intro.png"));
    pic->setPosition(240.f, 385.f);
    pic->setScale(0.8f);
    layer->addChild(pic);
    auto ok = engine::MenuItemImage::create(REPATHAN + "an_sure1.png", REPATHAN + "an_sure2.png", [](engine::MenuItem&) {
        soundMenu1();
        tcFlag = true;
        if (sepPaper) sepPaper->removeChildByTag(tagNums.papers.wave);
    });
    ok->setPosition(240.f, static_cast<float>(feePot["sure"].y));
    ok->setScale(static_cast<float>(adrate));
    layer->addChild(engine::Menu::create({ok}));
    layer->setName("propTip");
    sepPaper->addChild(layer, 20, tagNums.papers.wave);
}

}  // namespace game

namespace game::PopImpl {

namespace {

// The popup's content, under this tag on setTcLayer.
constexpr int kSetContentTag = tagNums.setTcLayer.content;

engine::NodePtr contentOf() { return setTcLayer ? setTcLayer->getChildByTag(kSetContentTag) : nullptr; }

// Undoes setEntry: the layer stays on mapUILayer, hidden and without touch, while its content is
// thrown away.
void closeSettings() {
    soundMenu1();
    if (setTcLayer) {
        setTcLayer->setVisible(false);
        setTcLayer->setTouchEnabled(false);
        setTcLayer->removeChildByTag(kSetContentTag);
    }
    // Both rows were children of the content just removed, so the globals let go of them as well.
    musicBar = soundBar = nullptr;
    // The same test as in setEntry, so the torches are left alone when the settings open and close
    // during play or with sepIsFlag set.
    if (!playLayerFlag && !sepIsFlag) hideOrShowAllTc(true);
    showOrHideAllItem(true);
    tcFlag = true;
    // musicImpl and soundImpl change just the flags; here both are stored, as 1 or 0, and saved
    // together.
    setInfoInt("x_sound_flag", soundFlag ? 1 : 0);
    setInfoInt("x_music_flag", musicFlag ? 1 : 0);
    saveInfoSep();
}

}  // namespace

void addSetTcLayer() {
    if (!mapUILayer) return;
    // Taking the old layer off first keeps a single settings layer on the map.
    if (setTcLayer) setTcLayer->removeFromParent();
    auto layer = blockingLayer();
    layer->setName("settings");
    layer->addChild(dim(), 0);
    layer->addChild(SettingsPage::page(device), 1);
    layer->setVisible(false);
    // Touch goes off together with visibility, because this layer is built to claim and swallow
    // touches; setEntry turns both on.
    layer->setTouchEnabled(false);
    setTcLayer = layer;
    mapUILayer->addChild(layer, 10);
}

void addSetTcImpl() {
    if (!setTcLayer) return;
    setTcLayer->removeChildByTag(kSetContentTag);
    auto content = engine::Node::create();
    content->setName("setContent");
    // At full scale the content's lower left corner falls on (240 - 240, 400 - 400) = (0, 0), so
    // its children can use screen positions. The centred anchor also makes the opening animation
    // grow from the middle of the screen.
    content->setContentSize({480.f, 800.f});
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(240.f, 400.f);
    auto title = engine::Sprite::create(REPATHLT + "options.png");
    title->setPosition(240.f, 640.f);
    title->setScale(0.7f);
    content->addChild(title);
    musicBar = SettingsPage::row("music", 500.f);
    soundBar = SettingsPage::row("sound", 400.f);
    content->addChild(musicBar, 2);
    content->addChild(soundBar, 2);
    // The switches are drawn after both rows are assigned, since these calls draw into musicBar
    // and soundBar.
    musicMenu();
    soundMenu();
    auto back = engine::MenuItemImage::create(REPATHAN + "menu_ais_back.png", REPATHAN + "menu_ais_back1.png",
                                              [](engine::MenuItem&) { closeSettings(); });
    back->setPosition(240.f, 230.f);
    back->setScale(0.7f);
    back->setName("back");
    content->addChild(engine::Menu::create({back}), 3);
    auto ver = engine::Sprite::create(REPATHLT + "ver.png");
    ver->setPosition(240.f, 160.f);
    ver->setScale(0.7f);
    content->addChild(ver);
    setTcLayer->addChild(content, 3, kSetContentTag);
}

// Hands the row its present state and the function to run on a tap. That function flips the flag
// and calls back here, so the row is redrawn after each tap.
void musicMenu() { SettingsPage::drawSwitch(musicBar, musicFlag, musicImpl, "music"); }
void soundMenu() { SettingsPage::drawSwitch(soundBar, soundFlag, soundImpl, "sound"); }

void musicImpl() {
    Audio::soundMenu2();
    if (musicFlag) {
        musicFlag = false;
        pauseBackMusic();
    } else {
        musicFlag = true;
        musicEnterGame();  // the map track from its beginning
    }
    musicMenu();
}

void soundImpl() {
    Audio::soundMenu2();  // before the flip: heard only when sound was on
    soundFlag = !soundFlag;
    soundMenu();
}

void setEntry() {
    if (!mapUILayer) return;
    // A settings layer whose parent is not the present mapUILayer belongs to an earlier one and
    // would not appear here, so it is built anew.
    if (!setTcLayer || setTcLayer->getParent() != mapUILayer.get()) addSetTcLayer();
    tcFlag = false;
    if (!playLayerFlag && !sepIsFlag) hideOrShowAllTc(false);
    showOrHideAllItem(false);
    addSetTcImpl();
    setTcLayer->setVisible(true);
    setTcLayer->setTouchEnabled(true);
    if (auto content = contentOf()) {
        // The content starts at 0.3 of its size and grows to full size in 0.3 s; the dimmed
        // background does not take part.
        content->setScale(0.3f);
        content->runAction(engine::scaleTo(0.3f, 1.f));
    }
}

void aboutEntry() {
    if (!mapUILayer) return;
    tcFlag = false;
    auto layer = blockingLayer();
    layer->setName("about");
    layer->addChild(dim());
    // The panel sits low enough for the OK button to fall on its lower band.
    auto panel = engine::Sprite::create(REPATHFEE + "cwds_bg.png");
    panel->setPosition(240, 385);
    panel->setScale(0.8f);
    layer->addChild(panel);
    auto txt = engine::Sprite::create(REPATHBJ + "about_txt.png");
    txt->setPosition(240, 410);
    txt->setScale(0.8f);
    layer->addChild(txt);
    auto ok = engine::MenuItemImage::create(REPATHAN + "an_sure1.png", REPATHAN + "an_sure2.png", [](engine::MenuItem&) {
        soundMenu1();
        tcFlag = true;
        if (mapUILayer) mapUILayer->removeChildByTag(tagNums.mapUILayer.about);
    });
    // The button stands 8 lower than the shared position, which the prop tip's OK uses unchanged
    // for its height.
    ok->setPosition(static_cast<float>(feePot["sure"].x), static_cast<float>(feePot["sure"].y) - 8.f);
    ok->setScale(0.7f);
    layer->addChild(engine::Menu::create({ok}), 3);
    // At 2 this layer lies below the star notice (5) and the settings (10) on the same parent.
    mapUILayer->addChild(layer, 2, tagNums.mapUILayer.about);
}

}  // namespace game::PopImpl
