#include "specials/PlayEffects.h"

#include <algorithm>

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
#include "specials/HudTips.h"

namespace game {

namespace {

engine::Vec2 v(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// A looping frame animation of a sheet under res/tx/, started on its first frame.
engine::SpritePtr loopingAnim(const std::string& sheet, const std::vector<std::string>& frames, float delay) {
    auto& cache = engine::SpriteFrameCache::instance();
    if (!cache.hasSpriteFrame(frames.front())) cache.addSpriteFramesWithFile(REPATHTX + sheet + ".plist");
    auto s = engine::Sprite::createWithSpriteFrameName(frames.front());
    std::vector<engine::SpriteFramePtr> list;
    for (const auto& f : frames)
        if (auto fr = cache.getSpriteFrame(f)) list.push_back(fr);
    if (list.size() > 1)
        s->runAction(engine::repeatForever(engine::animate(engine::Animation::create(list, delay))));
    return s;
}

void freshPointer(const char* spot, int tag, bool adaptX) {
    if (!twoLayer) return;
    Util::removeByTagUtil(twoLayer, tag);
    auto s = loopingAnim("fresh", {"fresh_1.png", "fresh_2.png", "fresh_3.png", "fresh_4.png"}, 0.3f);
    Point at = freshPot[spot];
    s->setScale(1.2f);
    s->setPosition(v(adaptX ? getXLeft(at.x) : at.x, at.y));
    twoLayer->addChild(s, 8, tag);
}

}  // namespace

void particleEffect(double x, double y, int code) {
    if (!shootLayer) return;
    if (phoneMetricsFlag) {
        int c = (code >= 1 && code <= 8) || code == 79 ? code : 33;
        auto p = engine::ParticleSystem::create(REPATHLZ + "b" + std::to_string(c) + ".plist");
        p->setPosition(v(x, y));
        p->setAutoRemoveOnFinish(true);
        shootLayer->addChild(p, 6);
    }
    if (!clashBubBatch) return;
    auto ring = engine::Sprite::create(REPATHXG + "clash_bub.png");
    ring->setPosition(v(x, y));
    ring->setScale(0.3f);
    ring->runAction(engine::spawn({engine::scaleTo(1.f, 3.f), engine::fadeOut(1.f)}));
    clashBubBatch->addChild(ring);
    effectChrashTable.push_back(ring);
}

void collGoldEff(double x, double y) {
    if (!twoLayer) return;
    double up = screenHeight - y;
    float t = up < 100 ? 0.4f : up < 300 ? 0.5f : up < 400 ? 0.6f : up < 500 ? 0.7f : 0.9f;
    auto coin = engine::Sprite::createWithSpriteFrameName("goldShoot.png");
    coin->setScale(static_cast<float>(adrate));
    coin->setPosition(v(x, y));
    Point to = twoLayerUI["gold"];
    engine::BezierConfig path{v((x + to.x) / 2, y + 80), v(to.x, (y + to.y) / 2 + 60), v(to.x, to.y)};
    coin->runAction(engine::sequence({engine::spawn({engine::bezierTo(t, path), engine::rotateBy(t, 720.f)}),
                                      engine::callFunc([] { mainGoldPic(goldBase); }), engine::removeSelf()}));
    twoLayer->addChild(coin, 7);
}

void collKeyEff(double x, double y) {
    if (!twoLayer) return;
    auto key = engine::Sprite::create(REPATHXG + "key.png");
    key->setPosition(v(x, y));
    key->setScale(0.1f);
    key->runAction(engine::sequence({engine::spawn({engine::moveTo(0.6f, v(240, 400)), engine::rotateTo(0.6f, -720.f),
                                                    engine::scaleTo(0.6f, 1.8f)}),
                                     engine::delayTime(0.6f), engine::removeSelf()}));
    twoLayer->addChild(key, 7);
}

void energyEffect(double x, double y) {
    if (!twoLayer) return;
    auto e = makeBubSprite(36);
    e->setPosition(v(x, y + startY - gStartY));
    e->runAction(engine::sequence({engine::moveTo(0.6f, v(twoLayerUI["wave"].x, twoLayerUI["wave"].y)),
                                   engine::fadeOut(0.3f), engine::removeSelf()}));
    twoLayer->addChild(e, 7);
}

void bombEffect() {
    soundBomb();
    particleEffect(bombEff_x, bombEff_y, 31);
}

void warnLineAmi() {
    soundNearFailLine();
    nearFailLinesche();
    if (gameBgLayer) {
        Util::removeByTagUtil(gameBgLayer, tagNums.gameBgLayer.wLine);
        auto line = loopingAnim("warnLine", {"warnLine0.png", "warnLine1.png"}, 0.3f);
        line->setPosition(v(240, linePot.e));
        gameBgLayer->addChild(line, 1, tagNums.gameBgLayer.wLine);
    }
    warnLineFlag = true;
}

void conBall(int h) {
    waveFlag = false;
    speNums.moveDis = -h / 10.0;
    playDelay(0.5f, conChangeSD, "conChangeSD");
}

void conChangeSD() {
    waveFlag = true;
    speNums.moveDis = dSpeed.first;
}

void resetGold() { gold_start = sours.size(); }
void resetEmpty() { empty_start = sours.size(); }

void goldBall() {
    bool removed = false;
    bool startFound = false;
    // The scan starts at the highest gold bubble it has met so far: a gold
    // bubble that comes to lie in a later cell is never collected by it.
    for (int i = std::min(gold_start, sours.size()); i >= 1; --i) {
        BubblePtr b = sours.at(i);
        if (!b || b->bubColor != 34) continue;
        if (!startFound) {
            startFound = true;
            gold_start = i;
        }
        if (new_XY(hexOf(i).row, hexOf(i).col).y + gameLayerY > speNums.goldTop) continue;
        sours.clearCell(i);
        detachBubSprite(b);
        goldAdd();
        removed = true;
    }
    goldRemove_flag = removed;
    if (removed) {
        resetSearch();
        runFallCheck();
    }
}

void blackBall() { removeRunningBubble(); }

bool isBoss() {
    if (limit_sea) return true;
    return largeLevel >= 1 && cur_LevNum == areaLevels(largeLevel).shown;
}

void bossEntry(int bossIdx) {
    soundBossAttacked();
    BubblePtr boss = sours.at(bossIdx);
    boss_hpNum -= 1;
    if (!dealRunFlag && !GameImpl::isBomb(shotColor)) {
        dealRunBub();
        // The hitting shot never stays: its bubble leaves again, and with it
        // the group search it started.
        if (pot > 0) {
            if (BubblePtr placed = sours.at(pot)) {
                sours.clearCell(pot);
                detachBubSprite(placed);
            }
        }
        LinkImpl::clearFindMarks();
        gLinked = 0;
        lastDelFlag = true;
    }
    if (boss_hpNum <= 0 && boss) {
        stopSepSche(ranBossLarTimeScheHandleId);
        gKeyBub = boss;
        gKey = 1;
    } else {
        runFlyFlag = true;
    }
}

void bossComeEffect() {
    if (!twoLayer) return;
    Util::pauseBub();
    soundBossCome();
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.hasSpriteFrame("boss_1.png")) frames.addSpriteFramesWithFile(REPATHTOTAL + "bossAll.plist");
    int area = std::clamp(largeLevel, 1, speMaxNums.allLev);
    auto portrait = engine::Sprite::createWithSpriteFrameName("boss_" + std::to_string(area) + ".png");
    portrait->setPosition(-100.f, 420.f);
    portrait->runAction(engine::moveTo(0.2f, v(240, 420)));
    twoLayer->addChild(portrait, 30);
    std::weak_ptr<engine::Node> weak = portrait;
    playDelay(1.55f, [weak] {
        if (auto p = weak.lock()) p->removeFromParent();
        musicAfterBossAni();
        resumeBub();
        Effect::warnSteelTipsAni();
        randomBossLarTimeSche();
    }, "bossComeEffect.end");
}

void intro_key() {
    if (!twoLayer) return;
    constexpr int kCardTag = tagNums.twoLayer.card;
    if (twoLayer->getChildByTag(kCardTag)) return;
    isTwoLayer = false;
    Util::pauseBub();
    auto card = engine::LayerColor::create({0, 0, 30, 160});
    auto key = engine::Sprite::create(REPATHXG + "key.png");
    key->setPosition(240.f, 470.f);
    key->setScale(1.5f);
    card->addChild(key);
    auto text = engine::Label::create("击中钥匙泡泡即可过关", letter_ttf_sz, 26);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(240.f, 380.f);
    card->addChild(text);
    auto ok = engine::MenuItemImage::create(REPATHAN + "menu_ok_1.png", REPATHAN + "menu_ok_2.png",
                                            [](engine::MenuItem&) {
                                                Audio::soundMenu2();
                                                Util::removeByTagUtil(twoLayer, kCardTag);
                                                setInfoInt("x_intro_key", 1);
                                                saveInfoSep();
                                                isTwoLayer = true;
                                                resumeBub();
                                            });
    ok->setPosition(240.f, 290.f);
    card->addChild(engine::Menu::create({ok}));
    twoLayer->addChild(card, 40, kCardTag);
}

void freshAni_click1() { freshPointer("click1", tagNums.twoLayer.fresh_click1, false); }
void freshAni_click2() { freshPointer("click2", tagNums.twoLayer.fresh_click2, false); }
void freshAni_rebound() { freshPointer("rebound", tagNums.twoLayer.fresh_rebound, true); }

void introOnly_speBubs() { sucPrompt(); }

}  // namespace game
