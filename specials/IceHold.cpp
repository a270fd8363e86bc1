/*
 * Freezes and releases the board through isIceFlag, which is false while the board is frozen. An
 * ice ball and a fire pause each raise a hold flag of their own and start a delay; whichever ends
 * first leaves isIceFlag false while the other still holds. Every delay is also noted in
 * pendingEnds, from which freezeSecondsLeft works out the remaining time.
 */
#include "specials/IceHold.h"

#include <algorithm>
#include <vector>

#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/Shoot.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "extras/PetImpl.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"

namespace game {

namespace {

double now() { return engine::Director::instance().getScheduler().now(); }

// Due times of the freeze timers still to fire, with the level they belong to.
struct PendingEnd {
    // A due time on the scheduler's clock, not a duration.
    double at;
    int level;
    int id;
};
std::vector<PendingEnd> pendingEnds;
int nextEndId = 0;

// Notes a freeze timer; answers its id for forget().
int remember(double seconds) {
    pendingEnds.push_back({now() + seconds, iceFreezeSerial, ++nextEndId});
    return nextEndId;
}
void forget(int id) {
    std::erase_if(pendingEnds, [id](const PendingEnd& p) { return p.id == id; });
}

// Each axis is stretched on its own to fill 480 by 800: a 640 by 960 picture gets 0.75 and 0.83. A
// picture of zero size keeps its scale, which avoids a division by zero.
engine::SpritePtr frostPicture(const std::string& name) {
    const bool tall = checkDevice() == "iphone5";
    auto s = engine::Sprite::create(REPATHXG + name + (tall ? "_ip5.png" : ".png"));
    s->setPosition(240.f, 400.f);
    engine::Size sz = s->getContentSize();
    if (sz.width > 0 && sz.height > 0) s->setScale(480.f / sz.width, 800.f / sz.height);
    return s;
}

void showFrost() {
    clearIceEF();
    if (twoLayer) twoLayer->addChild(frostPicture("ice_add_ef"), 1, tagNums.twoLayer.iceAdd);
    // Behind the launcher bubbles, over the launcher's base.
    if (jBjLayer) jBjLayer->addChild(frostPicture("coldAir"), 0, tagNums.jBjLayer.iceAir);
}

// The strength bonus lengthens only the ordinary ice ball; the pet's time comes from PetImpl
// alone.
float iceSeconds(bool pet) {
    if (pet) return static_cast<float>(PetImpl::iceScope());
    return static_cast<float>(speNums.iceTime) +
           (isStrength(strengthSeq.iceTime) ? getStrengthEveryData(strengthSeq.iceTime) : 0);
}

}  // namespace

void clearIceEF() {
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.iceAdd);
    Util::removeByTagUtil(jBjLayer, tagNums.jBjLayer.iceAir);
}

void iceBall() {
    const bool pet = shotColor == speBubs.petIce;
    removeRunningBubble();
    showFrost();
    isIceFlag = false;
    iceFreezeHolds = true;
    // While this is false, neighbourReaction lets a shot that removed nothing shatter the bubbles
    // it touched.
    if (pet) isPetIceFlag = false;
    const float t = iceSeconds(pet);
    const int level = iceFreezeSerial;
    const int id = remember(t);
    // The entry is forgotten even when the level has changed; only the unfreezing depends on the
    // serial.
    playDelay(t, [level, id] {
        forget(id);
        if (level == iceFreezeSerial) setIceFlag();
    }, "setIceFlag");
}

void setIceFlag() {
    if (!isGameLayerPause) return;  // held play: the end waits for the resume
    iceFreezeHolds = false;
    isPetIceFlag = true;
    if (!firePauseHolds) isIceFlag = true;
    clearIceEF();
}

std::optional<double> freezeSecondsLeft() {
    if (isIceFlag) return std::nullopt;
    // A best of -1 means none found yet. At time 10, ends due at 12 and 15 give 2.
    double t = now(), best = -1;
    for (const PendingEnd& p : pendingEnds)
        if (p.level == iceFreezeSerial && p.at >= t && (best < 0 || p.at - t < best)) best = p.at - t;
    return best < 0 ? 0.0 : best;
}

void GameImpl::fireFreezeStart() {
    // A second fire hit during a pause therefore starts no new timer.
    if (!isIceFlag) return;
    isIceFlag = false;
    firePauseHolds = true;
    const int id = remember(speNums.firePause);
    playDelay(static_cast<float>(speNums.firePause), [id] {
        forget(id);
        GameImpl::setResumeFlag();
    }, "setResumeFlag");
}

void GameImpl::setResumeFlag() {
    if (!firePauseHolds) return;
    firePauseHolds = false;
    if (!iceFreezeHolds) isIceFlag = true;
}

}  // namespace game
