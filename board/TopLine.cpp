/*
 * Builds the ledge above the board and, on a boss level, its health pips, bar frame and charge
 * bar. The parts are children of the line sprite, which topLine finds again by tag, so the line
 * must be on shootLayer before addBossHpSpr or bossXpbar runs; without it both do nothing.
 */
#include "board/TopLine.h"

#include "board/GameLayer.h"
#include "board/LevelFile.h"
#include "engine/Sprite.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

constexpr int kPipsTag = 1;

float art() { return static_cast<float>(adrate); }

engine::NodePtr topLine() { return shootLayer ? shootLayer->getChildByTag(tagNums.shootLayer.tLine) : nullptr; }

}  // namespace

void addTopLine() {
    if (!shootLayer) return;
    Util::removeByTagUtil(shootLayer, tagNums.shootLayer.tLine);
    // The old bar belonged to the line just removed, so the pointer must not outlive it.
    bossBarGo = nullptr;
    const bool boss = isBoss();
    // The same height at which a flying shot is stopped by the ceiling.
    const double ceilingY = startY - bub_height / 2;
    auto line = engine::Sprite::create(REPATH + (boss ? "topLine1.png" : "topLine.png"));
    line->setPosition(240.f, static_cast<float>(ceilingY + (boss ? 35 : 10) * adrate));
    shootLayer->addChild(line, 1, tagNums.shootLayer.tLine);
    if (!boss) return;
    addBossHpSpr();
    auto frame = engine::Sprite::createWithSpriteFrameName("xp_2.png");
    frame->setPosition(465 * art(), 35 * art());
    line->addChild(frame, 1);
    bossXpbar();
}

void addBossHpSpr() {
    auto line = topLine();
    if (!line) return;
    // The old box goes first, so repeated calls replace the pips instead of stacking them.
    line->removeChildByTag(kPipsTag);
    auto box = engine::Sprite::create(REPATHLT + "ct.png");
    box->setPosition(240 * art(), 35 * art());
    const int pieces = limit_sea ? InfoBoss::bossOfLayer(seaAltarSeq).bossHp : InfoBoss::bossOfArea(largeLevel).bossHp;
    for (const FramePlace& p : GameImpl::bossPipFrames(pieces, boss_hpNum)) {
        auto pip = engine::Sprite::createWithSpriteFrameName(p.frame);
        pip->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
        box->addChild(pip, 1);
    }
    line->addChild(box, 2, kPipsTag);
}

void bossXpbar() {
    auto line = topLine();
    if (!line) return;
    auto bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("xp_1.png"));
    // Anchored at the left and changing only in width: 40 percent shows the left two fifths.
    bar->setMidpoint({0.f, 0.5f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(static_cast<float>(bossBarPer));
    bar->setPosition(465 * art(), 35 * art());
    line->addChild(bar, 2);
    bossBarGo = bar;
}

}  // namespace game
