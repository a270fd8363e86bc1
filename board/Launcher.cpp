/*
 * Swaps the sprites of the two launcher bubbles and animates the change, taking their colours from
 * bub1 (current) and bub2 (waiting). At the start initTwoBalls sends the first bubble to the
 * launch point and, one jump time later, initAddTwo puts in the waiting one. After that jumpBub
 * advances the queue and calls addTwo for the new waiting bubble. Both paths finish by setting
 * changeBubFlag and running freshClick1_2 after 0.1 s.
 */
#include "board/Launcher.h"

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LinkImpl.h"
#include "board/RateImpl.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"

namespace game {

namespace {
float jumpTime() { return static_cast<float>(speNums.jumpTime); }
engine::Vec2 launchPoint() { return {static_cast<float>(bubpos.x), static_cast<float>(bubpos.y)}; }
engine::Vec2 waitingPoint() { return {static_cast<float>(readypos.x), static_cast<float>(readypos.y)}; }
float jumpHeight() { return static_cast<float>(bub_height + 20); }
}  // namespace

engine::SpritePtr launcherBubSprite(int color, int count) {
    auto s = makeBubSprite(color == 0 ? 25 : color);
    if (count == 2) {
        s->setPosition(waitingPoint());
    } else {
        // The bomb's picture sits off its centre at the launch point.
        const float off = GameImpl::isBomb(color) ? 5.f : 0.f;
        s->setPosition(static_cast<float>(bubpos.x) + off, static_cast<float>(bubpos.y) + off);
    }
    return s;
}

void initTwoBalls() {
    soundANextBubJump();
    if (sprBallCur) sprBallCur->runAction(engine::jumpTo(jumpTime(), launchPoint(), jumpHeight(), 1));
    playDelay(jumpTime(), initAddTwo, "initAddTwo");
}

// Runs from a delay, so the layer is checked again here. Unlike addTwo it also sets readyGoFlag.
void initAddTwo() {
    if (!jBjLayer) return;
    jBjLayer->removeChildByTag(tagNums.jBjLayer.bub2);
    jBjLayer->addChild(launcherBubSprite(bub2, 2), 1, tagNums.jBjLayer.bub2);
    addHeadSprite();
    changeBubFlag = true;
    playDelay(0.1f, freshClick1_2, "freshClick1_2");
    readyGoFlag = true;
}

void jumpBub() {
    // The sound follows bub1 as it stands before change2Bub; the sprites made below use the values
    // after it.
    const int shot = bub1;
    if (shot == 31 || shot == 61 || shot == 47) soundBombCome();
    else if (shot == 30 || shot == 60) soundSteelCome();
    else if (shot == 29 || shot == 59 || compareColor == 48) soundIceCome();
    else soundANextBubJump();
    if (!jBjLayer) return;
    jBjLayer->removeChildByTag(tagNums.jBjLayer.bub2);
    jBjLayer->removeChildByTag(tagNums.jBjLayer.bub1);
    change2Bub();
    // Count 2 starts the new current bubble at the waiting point, from where it jumps.
    auto cur = launcherBubSprite(bub1, 2);
    cur->runAction(engine::jumpTo(jumpTime(), launchPoint(), jumpHeight(), 1));
    jBjLayer->addChild(cur, 1, tagNums.jBjLayer.bub1);
    addTwo();
}

void addTwo() {
    if (!jBjLayer) return;
    auto next = launcherBubSprite(bub2, 1);
    next->setPosition(0.f, 0.f);
    next->runAction(engine::moveTo(jumpTime(), waitingPoint()));
    jBjLayer->addChild(next, 1, tagNums.jBjLayer.bub2);
    addHeadSprite();
    changeBubFlag = true;
    playDelay(0.1f, freshClick1_2, "freshClick1_2");
}

}  // namespace game
