/*
 * Plays short level effects and runs a few timed board steps. The flights and the bomb burst are
 * built alike: a sprite gets timed actions, joins a layer and is pushed into a shared effect
 * table, and nothing is drawn when that layer is absent. Coin and key tables are emptied by the
 * first sprite of their kind to arrive. The combo push and the boss banner each change shared play
 * state and leave a delayed step to change it back. The gold scan takes bubbles off the board and
 * then runs the fall check.
 */
#include "specials/PlayEffects.h"

#include <algorithm>
#include <cmath>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/LevelTimers.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "board/Removal.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "foundation/InfoGame.h"
#include "engine/Widgets.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoSpeed.h"
#include "foundation/Util.h"
#include "levelflow/SucFailLayer.h"
#include "specials/BossImpl.h"
#include "specials/Effect.h"
#include "specials/HudTips.h"

namespace game {

namespace {

engine::Vec2 v(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The old pointer goes first, so repeated calls leave one per tag. If the catalogue has no such
// animation, the old one is still gone and nothing replaces it.
void freshPointer(const char* spot, int tag, bool adaptX) {
    if (!twoLayer) return;
    Util::removeByTagUtil(twoLayer, tag);
    auto s = loopingCatalogueAnim("fresh", "fresh_1.png");
    if (!s) return;
    Point at = freshPot[spot];
    s->setScale(1.2f);
    s->setPosition(v(adaptX ? getXLeft(at.x) : at.x, at.y));
    twoLayer->addChild(s, 8, tag);
}

}  // namespace

// The clash ring is drawn in either case; phoneMetricsFlag only decides whether particles join it.
// The particle node removes itself when finished.
void particleEffect(double x, double y, int code) {
    if (!shootLayer) return;
    if (phoneMetricsFlag) {
        auto p = engine::ParticleSystem::create(REPATHLZ + "b" + std::to_string(burstColour(code)) + ".plist");
        p->setPosition(v(x, y));
        p->setAutoRemoveOnFinish(true);
        p->setName("burst");
        shootLayer->addChild(p, 6);
    }
    Effect::clashEff(x, y, code);
}

namespace Effect {
void clashEff(double x, double y, int) {
    if (!clashBubBatch) return;
    auto ring = engine::Sprite::create(REPATHXG + "clash_bub.png");
    ring->setPosition(v(x, y));
    ring->setScale(0.3f);
    ring->setColor({211, 211, 211});
    ring->setName("clash");
    ring->runAction(engine::spawn({engine::scaleTo(1.f, 3.f), engine::fadeOut(1.f)}));
    clashBubBatch->addChild(ring);
    effectChrashTable.push_back(ring);
}
}  // namespace Effect

// The result becomes part of a file name, so a code that passes unchanged needs its own plist: 8
// loads b8.plist, while gold (34) falls back to b33.plist.
int burstColour(int code) { return (code >= 1 && code <= 8) || code == 79 ? code : 33; }

void collGoldEff(double x, double y) {
    if (!twoLayer) return;
    float t = Effect::coinFlightTime(y);
    auto coin = engine::Sprite::createWithSpriteFrameName("goldShoot.png");
    coin->setScale(static_cast<float>(adrate));
    coin->setPosition(v(x, y));
    coin->setName("coin");
    Point to = twoLayerUI["goldNum"];
    double ex = to.x + 50, ey = to.y + 100;
    // Because of the abs, the middle point never lies left of or below the start. A coin at x 300
    // bound for x 50 has ex 100, so its middle point is at 300 + 200 / 2 = 400 and it swings out
    // before turning back.
    engine::BezierConfig path{v(x, y), v(x + std::abs(ex - x) / 2, y + std::abs(ey - y) / 2), v(to.x, to.y)};
    // The callback below is held by the coin's own action; a shared pointer in it would form a
    // cycle and keep the coin alive.
    std::weak_ptr<engine::Node> weak = coin;
    coin->runAction(engine::spawn({engine::bezierTo(t, path), engine::rotateTo(t, -1060.f)}));
    coin->runAction(engine::sequence({engine::delayTime(t), engine::callFunc([weak] {
        // The first coin home takes every coin still in flight with it and
        // counts each one, so that no coin is lost from the shown gold.
        if (weak.expired()) return;
        int n = 0;
        for (auto& c : effectCoinTable)
            if (c && c->getParent()) {
                // Stopping a coin's actions also cancels its own arrival callback, so it is not
                // counted again later. With three coins in the table, one of them already off its
                // layer, goldBase is paid twice.
                ++n;
                c->stopAllActions();
                c->removeFromParent();
            }
        effectCoinTable.clear();
        if (n > 0) mainGoldPic(static_cast<long long>(goldBase) * n);
    })}));
    twoLayer->addChild(coin, 7);
    effectCoinTable.push_back(coin);
}

void collKeyEff(double x, double y) {
    if (!twoLayer) return;
    auto key = engine::Sprite::create(REPATHXG + "key.png");
    key->setPosition(v(x, y));
    key->setScale(0.1f);
    key->setName("key");
    key->runAction(engine::spawn({engine::moveTo(0.6f, v(screenWidth / 2, screenHeight / 2)),
                                  engine::rotateTo(0.6f, -720.f), engine::scaleTo(0.6f, 1.8f)}));
    // This delay must match the 0.6 s flight. As with the coins, the first key to arrive clears
    // the others, but nothing is counted here.
    key->runAction(engine::sequence({engine::delayTime(0.6f), engine::callFunc([] {
        for (auto& k : effectKeyTable)
            if (k && k->getParent()) {
                k->stopAllActions();
                k->removeFromParent();
            }
        effectKeyTable.clear();
    })}));
    twoLayer->addChild(key, 7);
    effectKeyTable.push_back(key);
}

void energyEffect(double x, double y) {
    if (!twoLayer) return;
    auto e = engine::Sprite::create(REPATHXG + "energy_fly.png");
    // Takes off the distance the board has descended, gStartY - startY, the same shift bubVImpl
    // applies before comparing heights.
    e->setPosition(v(x, y + startY - gStartY));
    e->setName("energy");
    Point wave = twoLayerUI["wave"];
    e->runAction(engine::sequence({engine::moveTo(0.6f, v(wave.x, wave.y - 15)), engine::fadeOut(0.3f)}));
    twoLayer->addChild(e, 7);
    effectTwoTable.push_back(e);
}

// The place comes from bombEff_x and bombEff_y, which must be set before the call. The sound plays
// even without a shoot layer.
void bombEffect() {
    soundBomb();
    if (!shootLayer) return;
    auto burst = engine::Sprite::createWithSpriteFrameName("bm1.png");
    burst->setPosition(v(bombEff_x, bombEff_y));
    burst->setName("bomb");
    burst->runAction(engine::sequence({engine::scaleTo(0.22f, 3.f), engine::scaleTo(0.3f, 1.f), engine::fadeOut(0.3f)}));
    shootLayer->addChild(burst, 6, tagNums.shootLayer.bomb);
    effectShootTable.push_back(burst);
}

void warnLineAmi() {
    soundNearFailLine();
    nearFailLinesche();
    if (gameBgLayer) {
        Util::removeByTagUtil(gameBgLayer, tagNums.gameBgLayer.wLine);
        auto line = loopingCatalogueAnim("warnLine", "warnLine0.png");
        // The still picture stands in when the catalogue has no animation, so the line is shown
        // either way.
        if (!line) line = engine::Sprite::create(REPATH + "warnLine0.png");
        line->setPosition(v(240, linePot.e));
        gameBgLayer->addChild(line, 1, tagNums.gameBgLayer.wLine);
    }
    warnLineFlag = true;
}

// Sets the speed to a tenth of h, reversed (25 gives -2.5), and keeps waveFlag down for half a
// second until conChangeSD restores both.
void conBall(int h) {
    waveFlag = false;
    speNums.moveDis = -h / 10.0;
    playDelay(0.5f, conChangeSD, "conChangeSD");
}

// Assigns dSpeed.first outright instead of undoing the push, so running it twice gives the same
// speed.
void conChangeSD() {
    waveFlag = true;
    speNums.moveDis = dSpeed.first;
}

// Moves the start back to the last cell, so the next goldBall scans the whole board again;
// goldBall itself never raises it.
void resetGold() { gold_start = sours.size(); }
void resetEmpty() { empty_start = sours.size(); }

void goldBall() {
    bool removed = false;
    bool startFound = false;
    // The scan starts at the highest gold bubble it has met so far: a gold
    // bubble that comes to lie in a later cell is never collected by it.
    for (int i = std::min(gold_start, sours.size()); i >= 1; --i) {
        // This shared pointer keeps the bubble alive after clearCell, so its picture can still be
        // detached.
        BubblePtr b = sours.at(i);
        if (!b || b->bubColor != 34) continue;
        if (!startFound) {
            startFound = true;
            // Set before the height test, so a gold bubble still too high also fixes the start.
            // With gold at 50 and 20, the next scan runs from 50 down.
            gold_start = i;
        }
        if (new_XY(hexOf(i).row, hexOf(i).col).y + gameLayerY > speNums.goldTop) continue;
        sours.clearCell(i);
        detachBubSprite(b);
        goldAdd();
        removed = true;
    }
    // Overwritten on every call, so it tells the outcome of the latest scan only.
    goldRemove_flag = removed;
    if (removed) {
        resetSearch();
        runFallCheck();
    }
}

void blackBall() { removeRunningBubble(); }

// With limit_sea set, every level counts as a boss level. The largeLevel test comes first so that
// areaLevels is not asked about area 0.
bool isBoss() {
    if (limit_sea) return true;
    return largeLevel >= 1 && cur_LevNum == areaLevels(largeLevel).shown;
}

void bossComeEffect() {
    if (!twoLayer) return;
    Util::pauseBub();
    soundBossCome();
    bossBannerRunning = true;
    // Weak, because the pieces may be gone before the 1.55 s are over; lock then gives null and
    // they are skipped.
    std::vector<std::weak_ptr<engine::Node>> pieces;
    for (const auto& p : Effect::bossBannerPieces()) pieces.push_back(p);
    playDelay(1.55f, [pieces] {
        bossBannerRunning = false;
        musicAfterBossAni();
        for (const auto& w : pieces)
            if (auto p = w.lock()) p->removeFromParent();
        if (retryLev == 3 && infoInt("x_intro_boss") == 0) {
            // The card takes over the banner's hold; its OK lets play go.
            intro_boss();
            resumeBub();
        } else {
            resumeBub();
            Effect::warnSteelTipsAni();
        }
        randomBossLarTimeSche();
    }, "bossComeEffect.end");
}

void freshAni_click1() { freshPointer("click1", tagNums.twoLayer.fresh_click1, false); }
void freshAni_click2() { freshPointer("click2", tagNums.twoLayer.fresh_click2, false); }
void freshAni_rebound() { freshPointer("rebound", tagNums.twoLayer.fresh_rebound, true); }


}  // namespace game
