/*
 * Turns a resolved shot into removals, sounds and animation. A matched group pops one bubble per
 * timer tick, while a blast is shown all at once; either can lead to the fall check, whose
 * detached bubbles are replaced by short-lived copies. seqTable holds the removed bubbles for the
 * display and is emptied when that ends, so positions are read before sprites are detached.
 * Board-layer heights become screen heights by subtracting gStartY - startY, the distance the
 * board has sunk.
 */
#include "board/Removal.h"

#include <algorithm>

#include "board/BoardScan.h"
#include "board/DropImpl.h"
#include "board/GameLayer.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "specials/BoardPushes.h"
#include "specials/DoorImpl.h"
#include "specials/NeighbourImpl.h"
#include "specials/BombImpl.h"
#include "specials/PlayEffects.h"
#include "specials/SpecialImpl.h"

namespace game {

namespace {

int randInt(int lo, int hi) { return engine::Random::instance().range(lo, hi); }

// Prefers the sprite's own position, which may differ from its cell while it moves; without a
// sprite the place is computed from seq, and {0, 0} means there was neither.
Point cellPos(const BubblePtr& b) {
    if (b && b->node) return {b->node->getPositionX(), b->node->getPositionY()};
    if (b && b->seq > 0) return new_XY(hexOf(b->seq).row, hexOf(b->seq).col);
    return {0, 0};
}

engine::ActionPtr wobble() {
    // The two moves cancel sideways but add up to 4 upward per 0.4 s round, so a banner drifts up
    // about 10 units a second while it sways.
    return engine::repeatForever(
        engine::sequence({engine::moveBy(0.2f, {-2.f, 2.f}), engine::moveBy(0.2f, {2.f, 2.f})}));
}

// A banner of the HUD: grows, settles, fades, with an endless wobble.
void hudBanner(const std::string& frame, double x, double y, float peak, float rest, float fade,
               std::vector<engine::NodePtr>& list) {
    if (!twoLayer) return;
    auto s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(static_cast<float>(x), static_cast<float>(y));
    s->setScale(0.2f);
    s->runAction(engine::sequence({engine::scaleTo(0.4f, peak), engine::scaleTo(0.3f, rest),
                                   engine::fadeOut(fade)}));
    s->runAction(wobble());
    twoLayer->addChild(s, 6);
    // The actions end at zero opacity without removing the node, so this list is what lets a later
    // sweep find it.
    list.push_back(s);
}

// The praise picture for a large group or blast; it outlives the next launch.
void praiseBanner(int tip, double x, double y, float peak, float rest) {
    hudBanner("link" + std::to_string(tip) + ".png", x, y, peak, rest, 1.8f, effectTwoTableLong);
}

Point firstPos, lastPos;
// Holds playGeneration as it was when the pop animation began; a mismatch tells a tick that the
// level was rebuilt.
int seqGeneration = 0;

}  // namespace

void scoreAway(double x, double y, long long points, float fade) {
    if (!twoLayer) return;
    Point at = scoreAwayPosition(x, y);
    auto l = engine::LabelBMFont::create(std::to_string(points), REPATHFNT + "zt_gold.fnt");
    l->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    l->setScale(0.3f);
    // Pops up, settles and fades; the node stays until the next launch sweeps the list.
    l->runAction(engine::sequence({engine::scaleTo(0.3f, 1.5f), engine::scaleTo(0.2f, 1.f), engine::fadeOut(fade)}));
    l->runAction(Util::tdlrShakeUtil());
    twoLayer->addChild(l, 20);
    effectTwoTable.push_back(l);
}

void scoreAway_add(double x, double y, long long points, float fade) {
    if (!shootLayer) return;
    auto l = engine::LabelBMFont::create('+' + std::to_string(points), REPATHFNT + "sz3.fnt");
    l->setPosition(static_cast<float>(x), static_cast<float>(y - 30));
    l->runAction(engine::fadeOut(fade));
    shootLayer->addChild(l, 20);
    effectShootTable.push_back(l);
}

void shakeAround(int idx) {
    if (!isIceFlag || idx < 1) return;
    auto hop = [](const BubblePtr& b, float height) {
        // A bubble keeps the action it is already running, so where the rings overlap, the first
        // hop given decides the height.
        if (b && b->node && !b->node->isRunningAction())
            b->node->runAction(engine::jumpBy(0.5f, {0.f, 0.f}, height, 1));
    };
    for (const BubblePtr& n : getAroundExistByPots(idx)) {
        hop(n, 12.f);
        int ni = cellOf(n);
        if (ni > 0)
            for (const BubblePtr& m : getAroundExistByPots(ni)) hop(m, 8.f);
    }
    hop(sours.at(idx), 12.f);
}

void link_impl() { SpecialImpl::placementStep(); }

void lastDelLinkBubs() {
    std::vector<BubblePtr> group = LinkImpl::getStabBub();
    bool removed = LinkImpl::removeStabBubs(group, isBubV(compareColor));
    if (removed) {
        seqDelSchedule();
    } else if (vBallFirstColor == 27) {
        soundBubWood();
    } else if (vBallFirstColor == 28) {
        soundBubStone();
    } else {
        soundComClack();
    }
    // Runs even when nothing was removed, because a neighbour's reaction alone is enough to call
    // for a fall check.
    const bool reacted = neighbourReaction(removed);
    if (!all_lev_suc_flag && (removed || reacted || isGold || isEnergy || isInScore || isEmpty || all_isFireFlag))
        runFallCheck();
    lastDelFlag = true;
    runFlyFlag = true;
}

// Unlike a group, a blast is displayed in full within this call, and the fall check runs even when
// the blast removed nothing.
void bombDelLinkBubs() {
    bombEffect();
    if (LinkImpl::bombRemoveStabBubs(LinkImpl::getStabBub())) {
        SpecialImpl::blastFlights();
        seqImpl();
    }
    runFallCheck();
}

void seqDelSchedule() {
    int n = static_cast<int>(seqTable.size());
    if (n == 0) return;
    // One more than the table size, because a tick counts down before it reads: 3 bubbles start at
    // 4, the ticks show places 3, 2, 1, and the fourth reaches 0 and does the closing banners.
    seq_count = n + 1;
    sco_count = 0;
    seq_addScore = n;
    if (n + 1 >= 12) soundGetMaxScoreOneClick();
    seqGeneration = playGeneration;
    stopSepSche(seqScheHandleId);
    seqScheHandleId = engine::Director::instance().getScheduler().schedule(
        [](float) { seqImpl_sours(); }, scheTime.seqTimeSche, -1, 0.f, "seqImpl_sours");
}

void seqImpl_sours() {
    // A level rebuilt under a running animation ends it: its bubbles are gone.
    if (seqGeneration != playGeneration || seqTable.empty()) {
        stopSepSche(seqScheHandleId);
        seqTable.clear();
        return;
    }
    seq_count -= 1;
    sco_count += 1;
    const int n = static_cast<int>(seqTable.size());
    // Both ends are remembered on the first tick, since the table is already cleared when the
    // closing banners need them.
    if (sco_count == 1) {
        lastPos = seqTable.back() ? cellPos(seqTable.back()) : Point{320, 640};
        firstPos = seqTable.front() ? cellPos(seqTable.front()) : Point{320, 480};
    }
    if (seq_count >= 1 && seq_count <= n) {
        const BubblePtr& b = seqTable[static_cast<size_t>(seq_count - 1)];
        if (b) {
            Point at = cellPos(b);
            if (b->node) b->node->stopAllActions();
            // Ticks 1 to 3 show 100, tick 4 shows 200, tick 5 shows 300. The figures are display
            // only; no score changes here.
            scoreAway(at.x, at.y, std::max((sco_count - 2) * 100, 100), 0.7f);
            particleEffect(at.x, at.y, b->bubColor);
            soundBubDel();
            detachBubSprite(b);
        }
        return;
    }
    stopSepSche(seqScheHandleId);
    seqTable.clear();
    double descent = gStartY - startY;
    double cy = firstPos.y - descent, cx = firstPos.x;
    if (conNum >= 2) {
        if (conNum == 2) soundCon2();
        else if (conNum == 3) soundCon3();
        else if (conNum == 4) soundCon4();
        else soundCon5();
        // The cap is written to the shared conNum, not to a copy, so later readers see 9 as well.
        conNum = std::min(conNum, 9);
        if (cy > screenHeight) cy = randInt(600, 700);
        // The banner goes to a band on its own side: x 126 to 224 from the left half, 224 to 322
        // from the right; exactly 240 stays.
        if (cx < 240) cx = randInt(180, 320) * 0.7;
        else if (cx > 240) cx = randInt(320, 460) * 0.7;
        hudBanner("con" + std::to_string(conNum) + ".png", cx, cy, 2.5f, 1.5f, 1.5f, effectTwoTableLong);
    }
    if (scoreAddFlag) {
        scoreAway_add(lastPos.x, lastPos.y, static_cast<long long>(seq_addScore) * speNums.addScore, 1.f);
    }
    if (seq_addScore >= 4) {
        double py = cy - randInt(150, 300) * 0.7;
        double px = lastPos.x < 240 ? randInt(260, 320) * 0.7 : randInt(320, 380) * 0.7;
        praiseBanner(goodTips(seq_addScore), px, py, 2.f, 1.5f);
    }
}

// Figures go by place here, not by tick: with 5 bubbles, place 5 shows 300, place 4 shows 200 and
// the rest 100. Detaching waits for its own loop at the end because the banners still ask for
// positions.
void seqImpl() {
    const int n = static_cast<int>(seqTable.size());
    for (int i = n; i >= 1; --i) {
        const BubblePtr& b = seqTable[static_cast<size_t>(i - 1)];
        if (!b) continue;
        Point at = cellPos(b);
        scoreAway(at.x, at.y, std::max((i - 2) * 100, 100), 0.2f);
    }
    if (conNum >= 2 && n > 0 && seqTable.front()) {
        conNum = std::min(conNum, 9);
        Point at = cellPos(seqTable.front());
        hudBanner("con" + std::to_string(conNum) + ".png", at.x, at.y - (gStartY - startY), 2.5f, 1.5f,
                  1.5f, effectTwoTable);
    }
    if (n >= 4 && seqTable.back()) {
        Point at = cellPos(seqTable.back());
        praiseBanner(goodTips(n), at.x, at.y - (gStartY - startY), 3.f, 2.f);
    }
    for (const BubblePtr& b : seqTable) detachBubSprite(b);
    seqTable.clear();
}

void runFallCheck() {
    // A door taken off by any step takes its pair with it.
    DoorImpl::closeIfBroken();
    // Searches after the door step, so bubbles that hung only from a door just taken off fall in
    // this same check.
    std::vector<BubblePtr> fallen = DropImpl::recursionStart();
    if (fallen.empty()) {
        tmpSB.clear();
        return;
    }
    tmpSB = fallen;
    dropEff(fallen);
}

void dropEff(const std::vector<BubblePtr>& fallen) {
    int m = 0;
    for (const BubblePtr& b : fallen) {
        // Coins and energy balls count too, so a bubble falling third after two coins still shows
        // 300.
        ++m;
        Point at = cellPos(b);
        detachBubSprite(b);
        if (b->bubColor == 34) {
            // The rules have already paid the gold: only the coin flies.
            collGoldEff(at.x, at.y + startY - gStartY);
            continue;
        }
        if (b->bubColor == 36) {
            energyEffect(at.x, at.y);
            continue;
        }
        if (!shootLayer) continue;
        auto copy = makeBubSprite(b->bubColor);
        copy->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        copy->runAction(engine::spawn({engine::jumpTo(static_cast<float>(speNums.jumpTime),
                                                      {static_cast<float>(at.x), static_cast<float>(at.y)},
                                                      20.f, 1),
                                       engine::fadeOut(0.3f)}));
        shootLayer->addChild(copy, 3);
        if (!goldRemove_flag) scoreAway(at.x, at.y, static_cast<long long>(m) * 100, 1.f);
        effectShootTable1.push_back(copy);
    }
    tmpSB.clear();
    // The delay matches the 0.3 s fade. The list is shared, so the first timer to fire also takes
    // copies added by a later fall.
    playDelay(0.3f, removeShootLayerEffect1, "removeShootLayerEffect1");
}

void removeShootLayerEffect1() {
    for (auto& n : effectShootTable1) {
        if (!n) continue;
        n->stopAllActions();
        n->removeFromParent();
    }
    effectShootTable1.clear();
}

}  // namespace game
