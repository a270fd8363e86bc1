#include "extras/SeaAltarHud.h"

#include <algorithm>
#include <string>

#include "board/LevelTimers.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"

namespace game {

namespace {
constexpr int kSecondsTag = 1;
constexpr const char* kFailName = "seaAltarFailed";
constexpr const char* kPauseName = "seaAltarPause";
constexpr int kPauseButtonTag = 11;

void closeSeaPause(const engine::NodePtr& popup) {
    if (!popup || !popup->getParent()) return;
    popup->removeFromParent();
    isTwoLayer = true;
    resumeBub();
    backTimeSchedule_seaAltar();
}

void openSeaPause() {
    if (!twoLayer) return;
    stopSepSche(timeSeaAltarScheHandleId);
    timeSeaAltarScheHandleId = 0;
    Util::pauseBub();
    isTwoLayer = false;
    auto popup = engine::LayerColor::create({0, 0, 30, 160});
    popup->setName(kPauseName);
    std::weak_ptr<engine::Node> weak = popup;
    auto resume = engine::MenuItemImage::create(REPATHAN + "paopao_8.png", REPATHAN + "paopao_9.png",
                                                [weak](engine::MenuItem&) {
                                                    soundMenu1();
                                                    closeSeaPause(weak.lock());
                                                });
    resume->setName("seaPauseResume");
    resume->setPosition(240.f, 400.f);
    auto word = engine::Sprite::create(REPATHLT + "resume.png");
    engine::Size sz = resume->getContentSize();
    word->setPosition(sz.width / 2, sz.height / 2);
    resume->addChild(word, 1);
    popup->addChild(engine::Menu::create({resume}));
    twoLayer->addChild(popup, 45);
}
}  // namespace

void backTimeFun_seaAltar() {
    if (!twoLayer) return;
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.backSeaTimeLayer);
    auto layer = engine::Layer::create();
    layer->setName("seaAltarCountdown");
    auto pic = engine::Sprite::create(REPATHLT + "ct.png");
    pic->setPosition(240.f, 700.f);
    layer->addChild(pic, 0);
    twoLayer->addChild(layer, 6, tagNums.twoLayer.backSeaTimeLayer);
    PlayCopy::updateBackTime_seaAltar();
}

namespace PlayCopy {
void updateBackTime_seaAltar() {
    if (!twoLayer) return;
    auto layer = twoLayer->getChildByTag(tagNums.twoLayer.backSeaTimeLayer);
    if (!layer) return;
    layer->removeChildByTag(kSecondsTag);
    auto text = engine::LabelBMFont::create(std::to_string(std::max(0, seaAltarBackTime)), REPATHFNT + "zt_gold.fnt");
    text->setPosition(240.f, 700.f);
    text->runAction(engine::sequence({engine::scaleTo(0.1f, 1.2f), engine::scaleTo(0.1f, 1.f)}));
    layer->addChild(text, 1, kSecondsTag);
}

void pauseSeaEntry() {
    if (!twoLayer) return;
    twoLayer->removeChildByTag(kPauseButtonTag);
    auto item = engine::MenuItemImage::create(REPATHAN + "pauseok.png", REPATHAN + "pauseok2.png",
                                              [](engine::MenuItem&) {
                                                  Audio::soundMenu2();
                                                  if (!isTwoLayer || !readyGoFlag || !bubPause) return;
                                                  pauseEntry();
                                                  openSeaPause();
                                              });
    item->setName("seaPauseButton");
    Point at = twoLayerUI["pause"];
    item->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    item->setScale(0.5f);
    twoLayer->addChild(engine::Menu::create({item}), 20, kPauseButtonTag);
}
}  // namespace PlayCopy

void failSeaAltar() {
    stopSchedule();
    soundFailure();
    isTwoLayer = false;
    if (!twoLayer) return;
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.backSeaTimeLayer);
    for (const auto& c : twoLayer->getChildren())
        if (c && c->getName() == kFailName) return;
    auto screen = engine::LayerColor::create({0, 0, 30, 180});
    screen->setName(kFailName);
    auto text = engine::Label::create("已通过 " + std::to_string(std::max(0, seaAltarSeq - 1)) + " 层", letter_ttf_sz, 30);
    text->setPosition(240.f, 420.f);
    screen->addChild(text);
    twoLayer->addChild(screen, 60);
}

}  // namespace game
