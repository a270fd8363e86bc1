#include "specials/BoardPushes.h"

#include "board/GameLayer.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoSpeed.h"
#include "foundation/InfoStre.h"

namespace game {

namespace {
// A push moves 5 units per 0.02 s: half of the descent value on every 0.01 s tick.
constexpr double kWaveDescent = -5;
constexpr double kWaveUnitsPerSecond = 5 / 0.02;
constexpr double kFireDescent = 10;
}  // namespace

double waveBallPushDistance() {
    return speNums.waveLine * bub_height + getStrengthEveryData(strengthSeq.waveRes);
}

void waveBall() {
    soundBubSpeWave();
    waveFlag = false;
    playDelay(0.3f, [] {
        speNums.moveDis = kWaveDescent;
        playDelay(static_cast<float>(waveBallPushDistance() / kWaveUnitsPerSecond), [] {
            speNums.moveDis = dSpeed.first;
            waveFlag = true;
        }, "waveBall.end");
    }, "waveBall.push");
}

namespace SpecialImpl {
void fireDown() {
    if (!isIceFlag) return;
    all_fire_down_flag = false;
    speNums.moveDis = kFireDescent;
    // Three rows at 0.02 s per descent unit.
    playDelay(static_cast<float>(scheTime.startScheTime * 3 * bub_height / kFireDescent),
              [] { all_fire_down_flag = true; }, "fireDown.end");
}
}  // namespace SpecialImpl

}  // namespace game
