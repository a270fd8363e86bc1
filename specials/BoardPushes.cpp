/*
 * Starts the timed board pushes and keeps a record of the latest one for runningPush. The wave,
 * down and fire pushes lower a flag, set speNums.moveDis for a time worked out by pushSeconds, and
 * raise the flag again in a delayed callback; comboPush leaves the movement to conBall and records
 * a fixed 0.5 s. They share one record, so a new push replaces the old one.
 */
#include "specials/BoardPushes.h"

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/Removal.h"
#include "board/ShotTrace.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoSpeed.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {
constexpr double kWaveDescent = -5;
constexpr double kDownDescent = 7;
constexpr double kFireDescent = 10;
constexpr int kDropRows = 3;

double now() { return engine::Director::instance().getScheduler().now(); }

std::optional<PushState> current;
int pushSerial = 0;

// Records a push; answers its serial so that its end clears only itself.
int startPush(const char* kind, double seconds) {
    current = PushState{kind, now() + seconds};
    return ++pushSerial;
}
// If a combo push has serial 4 and a down push then takes 5, the combo's ending finds 4 != 5 and
// leaves the down push recorded. The serial guards only the record, not the flags the callbacks
// set.
void endPush(int serial) {
    if (serial == pushSerial) current.reset();
}
}  // namespace

// With a tick of 0.02 s, a distance of 100 at speed 5 takes 20 ticks, or 0.4 s. The speed must be
// positive, so waveBall negates its descent.
double pushSeconds(double distance, double speed) {
    // The board moves by one whole descent value per 0.02 s.
    return scheTime.startScheTime * distance / speed;
}

double waveBallPushDistance() {
    return speNums.waveLine * bub_height + getStrengthEveryData(strengthSeq.waveRes);
}

void waveBall() {
    soundBubSpeWave();
    waveFlag = false;
    const double push = pushSeconds(waveBallPushDistance(), -kWaveDescent);
    // The record covers the 0.3 s wait too, though moveDis changes only after it.
    const int serial = startPush("wave", 0.3 + push);
    playDelay(0.3f, [serial, push] {
        speNums.moveDis = kWaveDescent;
        playDelay(static_cast<float>(push), [serial] {
            // The value stays until the zone rule of the main tick replaces it.
            waveFlag = true;
            shootReadyOk = true;
            endPush(serial);
        }, "waveBall.end");
    }, "waveBall.push");
}

void comboPush(int h) {
    const int serial = startPush("combo", 0.5);
    conBall(h);
    playDelay(0.5f, [serial] { endPush(serial); }, "comboPush.end");
}

void downBall(const BubblePtr& touched) {
    downFlag = false;
    speNums.moveDis = kDownDescent;
    const double t = pushSeconds(kDropRows * bub_height, kDownDescent);
    const int serial = startPush("down", t);
    // With no touched bubble or no shootLayer the board is still pushed, just without the streak.
    if (touched && shootLayer) {
        Util::removeByTagUtil(shootLayer, tagNums.shootLayer.down);
        double y = touched->node ? touched->node->getPositionY()
                                 : new_XY(hexOf(touched->seq).row, hexOf(touched->seq).col).y;
        auto streak = engine::Sprite::create(REPATHXG + "down_eff.png");
        streak->setPosition(240.f, static_cast<float>(y));
        streak->runAction(engine::spawn({engine::moveBy(static_cast<float>(t), {0.f, -400.f}),
                                         engine::fadeOut(static_cast<float>(t))}));
        shootLayer->addChild(streak, 5, tagNums.shootLayer.down);
    }
    playDelay(static_cast<float>(t), [serial] {
        downFlag = true;
        Util::removeByTagUtil(shootLayer, tagNums.shootLayer.down);
        endPush(serial);
    }, "downBall.end");
}

namespace SpecialImpl {

void fireDown() {
    if (!isIceFlag) return;
    all_fire_down_flag = false;
    speNums.moveDis = kFireDescent;
    const double t = pushSeconds(kDropRows * bub_height, kFireDescent);
    const int serial = startPush("fire", t);
    playDelay(static_cast<float>(t), [serial] {
        all_fire_down_flag = true;
        endPush(serial);
    }, "fireDown.end");
}

// Unlike downContact, this neither runs the fall check nor sets the flags that resolve the shot;
// it reports the hit through its result and downPopped, which resetPushes clears.
bool downNeighbourCheck(int idx) {
    BubblePtr down = isAroundDown(idx);
    if (!down) return false;
    ShotTrace::note("down");
    Point at = new_XY(hexOf(down->seq).row, hexOf(down->seq).col);
    particleEffect(at.x, at.y, down->bubColor);
    detachBubSprite(down);
    downBall();
    downPopped = true;
    return true;
}

void downContact(int idx) {
    BubblePtr down = sours.at(idx);
    if (!down) return;
    // Runs before detachBubSprite because the streak takes its height from the bubble's node when
    // there is one.
    downBall(down);
    Point at = new_XY(hexOf(idx).row, hexOf(idx).col);
    particleEffect(at.x, at.y, down->bubColor);
    // The cell is emptied before runFallCheck so that the check no longer finds the popped bubble
    // there.
    sours.clearCell(idx);
    detachBubSprite(down);
    runFallCheck();
    // The shot is resolved here: no placement and no removal tick follow.
    lastDelFlag = true;
    runFlyFlag = true;
}

}  // namespace SpecialImpl

std::optional<PushState> runningPush() { return current; }

void resetPushes() {
    current.reset();
    // From here on no pending ending matches the serial, so endPush ignores them.
    ++pushSerial;
    SpecialImpl::downPopped = false;
}

}  // namespace game
