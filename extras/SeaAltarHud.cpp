/*
 * Builds and tears down the countdown, banners, pause button and popups of a sea-altar layer as
 * children of `twoLayer`. The countdown and pause button are found again by tag, the popups by
 * name, and each is removed before a new one takes its place. The pause button opens the pause
 * popup, which leads back to play or on to the quit confirmation, and from there to giving up or
 * to a fresh pause popup. One hold on play, taken when the pause popup opens, passes along that
 * path and must be given back once. `isTwoLayer` stays false while a popup is up.
 */
#include "extras/SeaAltarHud.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/LevelTimers.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "extras/PetScreen.h"
#include "extras/PlayCopy.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "levelflow/PauseHold.h"

namespace game {

namespace {

constexpr const char* kPauseName = "seaAltarPause";
constexpr const char* kQuitName = "seaAltarQuit";
constexpr int kPauseButtonTag = tagNums.twoLayer.pauseButton;
constexpr float kDigitScale = 0.3f;

float f(double v) { return static_cast<float>(v); }

engine::MenuItemImagePtr imageButton(const std::string& normal, const std::string& pressed, float x, float y,
                                     const std::string& name, std::function<void()> fn) {
    auto item = engine::MenuItemImage::create(REPATHAN + normal, REPATHAN + pressed,
                                              [fn = std::move(fn)](engine::MenuItem&) { fn(); });
    // Position, scale and name are set here, so a caller only has to put the item into a Menu.
    item->setPosition(x, y);
    item->setScale(0.7f);
    item->setName(name);
    return item;
}

engine::MenuItemImagePtr wordButton(const std::string& normal, const std::string& pressed, const std::string& word,
                                    float x, float y, const std::string& name, std::function<void()> fn) {
    auto item = imageButton(normal, pressed, x, y, name, std::move(fn));
    auto w = engine::Sprite::create(REPATHLT + word);
    // Placed in the button's own unscaled units, so the word stays centred and shares the item's
    // 0.7 scale.
    w->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(w, 1);
    return item;
}

engine::LayerPtr popupLayer(const std::string& name) {
    auto layer = PauseHold::coverLayer(name);
    // Added first, so the panel and buttons a caller adds later draw over the dimming picture.
    auto dim = engine::Sprite::create(REPATHBJ + "menghui.png");
    dim->setPosition(240.f, 400.f);
    Adaptation::setScaleXY(dim.get());
    layer->addChild(dim);
    return layer;
}

void removeNamed(const std::string& name) {
    if (!twoLayer) return;
    // Walks a copy of the child list, because removeFromParent changes the real list during the
    // loop.
    for (const auto& c : std::vector<engine::NodePtr>(twoLayer->getChildren()))
        if (c && c->getName() == name) c->removeFromParent();
}

bool hasNamed(const std::string& name) {
    if (!twoLayer) return false;
    const auto& kids = twoLayer->getChildren();
    return std::any_of(kids.begin(), kids.end(), [&](const auto& c) { return c && c->getName() == name; });
}

// A banner that grows at the centre, settles and fades, as the layer start shows them.
void bannerMoves(const engine::NodePtr& node) {
    node->setScale(0.1f);
    // The moves take 3.6 s (0.8 + 0.8 + 2) and the last step detaches the node, so a caller adds
    // it and needs no clean-up.
    node->runAction(engine::sequence({engine::scaleTo(0.8f, 2.f), engine::scaleTo(0.8f, 1.2f),
                                      engine::fadeOut(2.f), engine::removeSelf()}));
}

void intro_menu_sea();

// Reverses `pauseSeaAltar`: the popup goes, the `isTwoLayer` gate opens, and one `resumeBub`
// answers the one `Util::pauseBub`. The countdown restarts only when `fromPause` is set.
void resume(bool fromPause) {
    removeNamed(kPauseName);
    isTwoLayer = true;
    resumeBub();
    if (fromPause) resumeSeaCountdown();
}

// Swaps the pause popup for the quit confirmation without calling `resumeBub`, so play stays held
// and the confirmation inherits the hold.
void intro_sea_pause() {
    soundMenu1();
    removeNamed(kPauseName);
    intro_menu_sea();
    musicEnterGame();
}

void intro_menu_sea() {
    // A confirmation already on screen is kept, so repeated calls cannot stack two of them.
    if (!twoLayer || hasNamed(kQuitName)) return;
    isTwoLayer = false;
    auto layer = popupLayer(kQuitName);
    auto panel = engine::Sprite::create(REPATHBJ + "menu_bj_sea.png");
    panel->setPosition(240.f, 420.f);
    panel->setScale(0.7f);
    layer->addChild(panel);
    auto close = imageButton("cha1.png", "cha2.png", 400.f, 520.f, "seaQuitClose", [] {
        soundMenu1();
        removeNamed(kQuitName);
        // Back to a fresh pause popup, which takes its own hold before the
        // one carried over from the first popup is given back.
        PlayCopy::pauseSeaAltar();
        resumeBub();
    });
    auto exit = imageButton("menu_exit_1.png", "menu_exit_2.png", 240.f, 350.f, "seaQuitExit", [] {
        soundMenu1();
        removeNamed(kQuitName);
        PlayCopy::giveUp();
    });
    layer->addChild(engine::Menu::create({close, exit}), 2);
    // One step above the pause popup's order of 45.
    twoLayer->addChild(layer, 46);
}

}  // namespace

void seaLayerStart() {
    if (!twoLayer) return;
    // The picture follows the layer number: with `seaAltarSeq` 3 the frame is seaLevName_3.png.
    auto banner = engine::Sprite::createWithSpriteFrameName("seaLevName_" + std::to_string(seaAltarSeq) + ".png");
    banner->setPosition(240.f, 400.f);
    banner->setName("seaLayerBanner");
    bannerMoves(banner);
    twoLayer->addChild(banner, 30);
    if (seaAddTimeAllLevFlag) time_add(seaAddTimeAll);
    seaAltarCountdownStart();
}

// Only shows the label; the seconds left are not changed here. It sits at y 320, below the layer
// banner at y 400, so both can be read together.
void time_add(int seconds) {
    if (!twoLayer) return;
    auto label = engine::Label::create('+' + std::to_string(seconds) + 's', letter_ttf, 40);
    label->setPosition(240.f, 320.f);
    label->setColor({210, 70, 0});  // dark enough to read on light water
    label->setName("seaTimeAdd");
    bannerMoves(label);
    twoLayer->addChild(label, 30);
}

void backTimeFun_seaAltar() {
    if (!twoLayer) return;
    // Drops an earlier display first, so that the tag finds a single layer.
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.backSeaTimeLayer);
    auto layer = engine::Layer::create();
    layer->setName("seaAltarCountdown");
    Point at = twoLayerUI["seaTime"];
    const float x = f(at.x), y = f(at.y);
    auto pic = engine::Sprite::createWithSpriteFrameName("ct.png");
    pic->setPosition(x, y);
    layer->addChild(pic, 0);
    auto clock = engine::Sprite::createWithSpriteFrameName("sl1.png");
    clock->setPosition(x - 50.f, y);
    clock->setScale(0.45f);
    // Without the animation the clock simply stays on its first frame.
    if (auto anim = Util::getAnimViaName("seaTimeAni")) clock->runAction(engine::repeatForever(anim));
    clock->setName("seaAltarTimeAni");
    layer->addChild(clock, 1);
    // The layer must be attached under its tag before the next call, which looks it up by that tag
    // and returns without drawing if it is absent.
    twoLayer->addChild(layer, 6, tagNums.twoLayer.backSeaTimeLayer);
    PlayCopy::updateBackTime_seaAltar();
}

void closeInPlayPopups_sea() {
    if (!twoLayer) return;
    PopImpl::closePetTopsOn(twoLayer);
    // The pause popup holds play; its quit confirmation carries that hold.
    if (hasNamed(kPauseName) || hasNamed(kQuitName)) {
        // Either popup stands for the same single hold, so both names are cleared but `resumeBub`
        // runs once.
        removeNamed(kPauseName);
        removeNamed(kQuitName);
        resumeBub();
    }
}

namespace PlayCopy {

void updateBackTime_seaAltar() {
    if (!twoLayer) return;
    auto layer = twoLayer->getChildByTag(tagNums.twoLayer.backSeaTimeLayer);
    if (!layer) return;
    // The old digits are removed and rebuilt on each call; the clock and backing belong to the
    // layer and stay.
    layer->removeChildByTag(tagNums.otherLayer.time);
    auto group = engine::Node::create();
    group->setName("seaSeconds");
    // A negative count is drawn as 0.
    const auto frames = Util::scoresPicAll("sz7_", std::max(0, seaAltarBackTime));
    constexpr float kStep = 56.f;  // one digit's advance at full size
    // Centres the row on the group's origin: three digits start at -56 * 2 / 2 = -56 and land at
    // -56, 0 and 56, while a single digit lands at 0. The group's scale of 0.3 then shrinks the 56
    // step to 16.8 on screen.
    float x = -kStep * (static_cast<float>(frames.size()) - 1) / 2;
    for (const auto& name : frames) {
        auto d = engine::Sprite::createWithSpriteFrameName(name);
        d->setPosition(x, 0.f);
        group->addChild(d);
        x += kStep;
    }
    Point at = twoLayerUI["seaTime"];
    group->setPosition(f(at.x) + 10.f, f(at.y));
    group->setScale(kDigitScale);
    // The pulse lasts 0.5 s and ends at the starting scale, so it is over before the next
    // one-second redraw.
    group->runAction(engine::sequence({engine::scaleTo(0.3f, 0.5f), engine::scaleTo(0.2f, kDigitScale)}));
    layer->addChild(group, 2, tagNums.otherLayer.time);
}

void pauseSeaEntry() {
    if (!twoLayer) return;
    twoLayer->removeChildByTag(kPauseButtonTag);
    auto item = engine::MenuItemImage::create(REPATHAN + "pauseok.png", REPATHAN + "pauseok2.png",
                                              [](engine::MenuItem&) {
                                                  Audio::soundMenu2();
                                                  // The tap sound plays even when refused. All three
                                                  // flags must be true, and since an open popup clears
                                                  // `isTwoLayer`, a second tap cannot pause again.
                                                  if (!isTwoLayer || !readyGoFlag || !bubPause) return;
                                                  pauseEntry();
                                                  pauseSeaAltar();
                                              });
    item->setName("seaPauseButton");
    Point at = twoLayerUI["pause"];
    item->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    item->setScale(0.5f);
    twoLayer->addChild(engine::Menu::create({item}), 20, kPauseButtonTag);
}

void pauseSeaAltar() {
    // This test comes before `Util::pauseBub`, so a repeated call takes no second hold that
    // nothing would give back.
    if (!twoLayer || hasNamed(kPauseName)) return;
    // Closing the quit confirmation comes through here again, with no `resumeSeaCountdown` in
    // between.
    pauseSeaCountdown();
    // Only the digits go; the clock and its backing stay, and the next `updateBackTime_seaAltar`
    // draws the digits again.
    if (auto layer = twoLayer->getChildByTag(tagNums.twoLayer.backSeaTimeLayer))
        layer->removeChildByTag(tagNums.otherLayer.time);
    Util::pauseBub();
    isTwoLayer = false;
    auto popup = popupLayer(kPauseName);
    auto panel = engine::Sprite::create(REPATHBJ + "seaBj_pause.png");
    panel->setPosition(240.f, 430.f);
    panel->setScale(0.7f);
    popup->addChild(panel);
    auto layerNo = engine::Label::create("第 " + std::to_string(seaAltarSeq) + " 层", head_ttf, 30);
    layerNo->setPosition(240.f, 500.f);
    layerNo->setColor({70, 40, 120});
    layerNo->setName("seaPauseLayer");
    popup->addChild(layerNo, 1);
    auto back = wordButton("paopao_8.png", "paopao_9.png", "seaBack.png", 170.f, 350.f, "seaPauseResume", [] {
        soundMenu1();
        resume(true);
    });
    auto quit = wordButton("paopao_2.png", "paopao_4.png", "seaQuit.png", 310.f, 350.f, "seaPauseQuit",
                           [] { intro_sea_pause(); });
    popup->addChild(engine::Menu::create({back, quit}), 2);
    // Order 45 puts the popup above the countdown (6), the pause button (20) and the banners (30).
    twoLayer->addChild(popup, 45);
}

}  // namespace PlayCopy

}  // namespace game
