/*
 * Shows the sea altar's unlocked notice and, on its OK, goes on to the sea-altar screen; a second
 * function passes straight on to SucFailLayer. The notice hangs on the unlock screen when that is
 * open and on mapUILayer otherwise. Opening it lowers hpBuyFlag, and the OK raises it again.
 */
#include "levelflow/MapPopups.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "extras/PetScreen.h"
#include "extras/PlayCopy.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "levelflow/PauseHold.h"
#include "levelflow/SucFailLayer.h"

namespace game {

namespace {
constexpr int kSeaNoticeTag = tagNums.mapUILayer.seaNotice;
}  // namespace

void unlockSeaByGold_top() {
    if (!mapUILayer) return;
    tallyEntry("unlockSeaAltar");
    hpBuyFlag = false;
    engine::NodePtr screen = mapUILayer->getChildByTag(tagNums.mapUILayer.unlockSeal);
    engine::NodePtr host = screen ? screen : mapUILayer;
    // A notice left on this host goes first, so a second call replaces it.
    host->removeChildByTag(kSeaNoticeTag);
    auto layer = PauseHold::coverLayer("seaUnlocked");
    auto dim = engine::Sprite::create(REPATHBJ + "menghui.png");
    dim->setPosition(240.f, 400.f);
    dim->setScale(480.f / 640.f, 800.f / 960.f);
    layer->addChild(dim);
    auto pic = engine::Sprite::create(REPATHBJ + "sea_intro.png");
    pic->setPosition(240.f, 430.f);
    pic->setScale(0.7f);
    layer->addChild(pic);
    auto ok = engine::MenuItemImage::create(REPATHAN + "an_sure1.png", REPATHAN + "an_sure2.png", [](engine::MenuItem&) {
        soundMenu1();
        hpBuyFlag = true;
        // The screen is looked up afresh at the tap. Removing it takes the notice along as its
        // child; without it the notice is removed from mapUILayer by its tag.
        engine::NodePtr s = mapUILayer ? mapUILayer->getChildByTag(tagNums.mapUILayer.unlockSeal) : nullptr;
        if (s) {
            s->stopAllActions();
            s->removeFromParent();
        } else {
            if (mapUILayer) mapUILayer->removeChildByTag(kSeaNoticeTag);
            Audio::soundMenuUnable();
        }
        PlayCopy::seaAltarEntry();
    });
    ok->setPosition(240.f, static_cast<float>(feePot["sure"].y));
    ok->setScale(0.7f);
    ok->setName("seaUnlockedOk");
    layer->addChild(engine::Menu::create({ok}));
    host->addChild(layer, 20, kSeaNoticeTag);
}

void stre_sea_tips() { SucFailLayer::mainBack_pause(); }

}  // namespace game
