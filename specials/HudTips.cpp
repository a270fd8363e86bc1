/*
 * Puts looping tips and pet animations on the HUD. The three warn functions test their conditions
 * and pass a picture to showTip, which replaces the old tip and times its removal through a handle
 * of its own for each tip. They stay silent when the first touched colour is a key. The pet
 * functions set no timed removal, so their nodes stay until something else takes them off.
 */
#include "specials/HudTips.h"

#include "board/BoardScan.h"
#include "board/PlayButtons.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"

namespace game {

namespace {

constexpr float kTipSeconds = 4.f;

// Shows a tip under its tag and removes it after 4 s through its handle; an
// earlier removal is cancelled so that a fresh tip gets its full time.
void showTip(engine::ScheduleHandle& handle, int tag, const engine::NodePtr& tip, Point at) {
    // A null tip, as when the catalogue has no such animation, returns before the old tip and its
    // timer are touched.
    if (!twoLayer || !tip) return;
    stopSepSche(handle);
    handle = 0;
    Util::removeByTagUtil(twoLayer, tag);
    tip->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    twoLayer->addChild(tip, 12, tag);
    // Remembers the layer the tip was put on, so a late removal can't take a tip from a newer
    // twoLayer.
    std::weak_ptr<engine::Layer> hud = twoLayer;
    handle = performWithDelay(kTipSeconds, [hud, tag] {
        if (auto l = hud.lock()) Util::removeByTagUtil(l, tag);
    }, "tipRemove");
}

bool firstTouchIsKey() { return isBubKey(vBallFirstColor); }

}  // namespace

// Returns null when the catalogue has no animation of that name; callers check this before they
// position the sprite.
engine::NodePtr loopingCatalogueAnim(const std::string& name, const std::string& firstFrame) {
    auto anim = Util::getAnimViaName(name);
    if (!anim) return nullptr;
    auto s = engine::Sprite::createWithSpriteFrameName(firstFrame);
    s->runAction(engine::repeatForever(anim));
    return s;
}

namespace Effect {

void warnWaveTipsAni() {
    // The wave tip gives way when the pet tip is due as well. The steel tip has no such check and
    // can show beside the pet tip.
    if (firstTouchIsKey() || !GameImpl::isTipWave() || GameImpl::isTipPet()) return;
    showTip(tipWaveScheHandleId, tagNums.twoLayer.tipWave, loopingCatalogueAnim("tipWave", "tipWave_1.png"),
            twoLayerUI["wave"]);
}

void warnSteelTipsAni() {
    if (firstTouchIsKey() || !GameImpl::isTipSteel()) return;
    showTip(tipSteelScheHandleId, tagNums.twoLayer.tipSteel, loopingCatalogueAnim("tipSteel", "tipSteel_1.png"),
            steelButtonPoint());
}

void warnPetTipsAni() {
    if (firstTouchIsKey() || !GameImpl::isTipPet()) return;
    auto tip = engine::Sprite::create(REPATHLT + "tipPet.png");
    tip->runAction(Util::larSmaActionUtil(0.8f, 0.8f));
    showTip(tipPetScheHandleId, tagNums.twoLayer.tipPet, tip, {110, 140});
}

// The previous pet goes first, so an unknown name leaves the layer with none. The name builds both
// keys: "cat" would play "cat" and start from "cat_01.png".
void petEveryPetAni(const engine::LayerPtr& layer, const std::string& ename, float x, float y) {
    if (!layer) return;
    Util::removeByTagUtil(layer, tagNums.twoLayer.petAniHaveEvy);
    auto a = loopingCatalogueAnim(ename, ename + "_01.png");
    if (!a) return;
    a->setPosition(x, y);
    layer->addChild(a, 1, tagNums.twoLayer.petAniHaveEvy);
}

// Unlike petEveryPetAni, this removes no earlier node, so repeated calls add up. It sits at depth
// 0, below the pet at depth 1.
void petEveryPetBubAni(const engine::LayerPtr& layer, const std::string& ename, float x, float y) {
    if (!layer) return;
    auto a = loopingCatalogueAnim(ename + "bub", ename + "bub_01.png");
    if (!a) return;
    a->setPosition(x, y);
    layer->addChild(a, 0, tagNums.twoLayer.petCwAni);
}

}  // namespace Effect

void petCaiWeiAni() {
    if (!twoLayer) return;
    auto a = loopingCatalogueAnim("petFh", "pet_01.png");
    if (!a) return;
    a->setPosition(65.f, 80.f);
    twoLayer->addChild(a, 1, tagNums.twoLayer.petFhAni);
}

// Uses the same tag as petEveryPetBubAni, so a lookup by that tag on twoLayer may find either
// bubble.
void petCaiweiBubAni() {
    if (!twoLayer) return;
    auto a = loopingCatalogueAnim("petCw", "pao_01.png");
    if (!a) return;
    a->setPosition(60.f, 125.f);
    twoLayer->addChild(a, 1, tagNums.twoLayer.petCwAni);
}

}  // namespace game
