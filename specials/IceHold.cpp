#include "specials/IceHold.h"

#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/Shoot.h"
#include "engine/Scene.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"

namespace game {

namespace {
void removeFrost() {
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.iceAdd);
    Util::removeByTagUtil(jBjLayer, tagNums.jBjLayer.iceAir);
}
}  // namespace

void iceBall() {
    const bool pet = shotColor == 48;
    removeRunningBubble();
    isIceFlag = false;
    iceFreezeHolds = true;
    if (pet) isPetIceFlag = false;
    const int serial = ++iceFreezeSerial;
    if (twoLayer && !twoLayer->getChildByTag(tagNums.twoLayer.iceAdd))
        twoLayer->addChild(engine::LayerColor::create({170, 220, 255, 60}), 1, tagNums.twoLayer.iceAdd);
    float t = static_cast<float>(speNums.iceTime) +
              (isStrength(strengthSeq.iceTime) ? getStrengthEveryData(strengthSeq.iceTime) : 0);
    playDelay(t, [serial] {
        // A later freeze has its own end; this one only ends itself.
        if (serial == iceFreezeSerial) setIceFlag();
    }, "setIceFlag");
}

void setIceFlag() {
    if (!isGameLayerPause) return;  // held play: the end waits for the resume
    iceFreezeHolds = false;
    isPetIceFlag = true;
    if (!firePauseHolds) isIceFlag = true;
    removeFrost();
}

void GameImpl::fireFreezeStart() {
    if (!isIceFlag) return;
    isIceFlag = false;
    firePauseHolds = true;
    playDelay(static_cast<float>(speNums.firePause), GameImpl::setResumeFlag, "setResumeFlag");
}

void GameImpl::setResumeFlag() {
    if (!firePauseHolds) return;
    firePauseHolds = false;
    if (!iceFreezeHolds) isIceFlag = true;
}

}  // namespace game
