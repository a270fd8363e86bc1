/*
 * Builds the short-lived pictures around the boss and reports which effects are alive. The splash
 * functions share one helper and differ in how their picture leaves: through effectShootTable, a
 * delayed callback or an action on the node itself. Functions that draw do nothing when their
 * layer is null. liveEffects finds a node only through a sweep list or one of three tags on
 * shootLayer, so a new effect needs one of these to be reported.
 */
#include "specials/Effect.h"

#include <algorithm>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "specials/BossImpl.h"

namespace game {

namespace {

engine::Vec2 v(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// A splash picture that grows from 0.1 to `to` in 0.4 s and then fades in 0.4 s.
engine::SpritePtr splash(const std::string& file, double x, double y, float to, const char* name) {
    // The node comes back without a parent and with its actions already set. After 0.8 s it is
    // transparent but still exists, so each caller has to arrange its removal.
    auto s = engine::Sprite::create(REPATHXG + file);
    s->setPosition(v(x, y));
    s->setScale(0.1f);
    s->setName(name);
    s->runAction(engine::sequence({engine::scaleTo(0.4f, to), engine::fadeOut(0.4f)}));
    return s;
}

// A list may still hold a node that was already taken off its layer; the parent check leaves such
// nodes out. Nodes without a name are given by their type.
void namesOf(const std::vector<engine::NodePtr>& list, nlohmann::json& out) {
    for (const auto& n : list)
        if (n && n->getParent()) out.push_back(n->getName().empty() ? std::string(n->typeName()) : n->getName());
}

}  // namespace

namespace Effect {

// The nearer the coin is to the top of the screen, the shorter the flight. With screenHeight 800
// and y = 550 the distance is 250, which gives 0.5 s. A distance of exactly 100 falls in the 0.5 s
// step, and a y above the top gives 0.4 s.
float coinFlightTime(double y) {
    double d = screenHeight - y;
    return d < 100 ? 0.4f : d < 300 ? 0.5f : d < 400 ? 0.6f : d < 500 ? 0.7f : 0.9f;
}

void bossSepDropEffect(double x, double y) {
    if (!shootLayer) return;
    // Each splash keeps its own node: a second throw's splash, or the red
    // flash under the same tag, is never taken for this one.
    auto s = splash("bossSep_ef.png", x, y, 1.5f, "bossSep");
    // Hidden at first, and stopAllActions below drops the growth that splash() had started.
    // Otherwise that sequence would run beside the new one and the picture would have grown before
    // it is shown.
    s->setVisible(false);
    shootLayer->addChild(s, 5, tagNums.shootLayer.bossSep);
    std::weak_ptr<engine::Node> weak = s;
    s->stopAllActions();
    s->runAction(engine::sequence({engine::delayTime(0.4f), engine::show(), engine::scaleTo(0.4f, 1.5f),
                                   engine::fadeOut(0.4f)}));
    // The callback holds only a weak pointer, so a splash that is gone by then is simply skipped.
    playDelay(0.8f, [weak] {
        if (auto n = weak.lock()) n->removeFromParent();
    }, "removeBossSepDrop");
}

// Nothing here removes the node: it stays, faded out, until effectShootTable is swept.
void bossColLarEffect(double x, double y) {
    if (!shootLayer) return;
    auto s = splash("bossSep_ef1.png", x, y, 1.5f, "bossColLar");
    shootLayer->addChild(s, 5);
    effectShootTable.push_back(s);
}

void bossRedEffect() {
    if (!shootLayer) return;
    int cell = BossImpl::bossCell();
    if (cell <= 0) return;
    Hex h = hexOf(cell);
    Point at = new_XY(h.row, h.col);
    auto s = splash("bossSep_ef1.png", at.x, at.y, 2.f, "bossRed");
    // Runs alongside the sequence from splash(), whose 0.4 s of growth and 0.4 s of fading end at
    // the same 0.8 s. A change to those times needs a change here.
    s->runAction(engine::sequence({engine::delayTime(0.8f), engine::removeSelf()}));
    shootLayer->addChild(s, 5, tagNums.shootLayer.bossSep);
}

engine::NodePtr bossFace(double x, double y) {
    if (!shootLayer) return nullptr;
    // limit_sea decides which counter picks the boss, and the clamp keeps the frame name within 1
    // to 24: 0 gives bossEye_1.png and 30 gives bossEye_24.png.
    int n = std::clamp(limit_sea ? seaAltarSeq : largeLevel, 1, 24);
    auto& cache = engine::SpriteFrameCache::instance();
    std::string frame = "bossEye_" + std::to_string(n) + ".png";
    // The sheet is loaded only when the frame is not cached yet, and before the sprite is created
    // from it.
    if (!cache.hasSpriteFrame(frame)) cache.addSpriteFramesWithFile(REPATHTOTAL + "bossEye.plist");
    auto face = engine::Sprite::createWithSpriteFrameName(frame);
    face->setPosition(v(x, y));
    face->setScale(static_cast<float>(adrate));
    face->setName("bossFace");
    shootLayer->addChild(face, 4);
    effectShootTable.push_back(face);
    return face;
}

std::vector<engine::NodePtr> bossBannerPieces() {
    std::vector<engine::NodePtr> out;
    if (!twoLayer) return out;
    const float k = static_cast<float>(adrate);
    // Positions are given unscaled and multiplied by adrate here; each piece waits at height 400
    // for `at` seconds and then slides in for `t` seconds.
    auto piece = [&](engine::SpritePtr s, float fromX, float toX, float toY, float at, float t, int z) {
        s->setPosition(fromX * k, 400.f * k);
        s->setScale(k);
        s->setName("bossBanner");
        s->runAction(engine::sequence({engine::delayTime(at), engine::moveTo(t, {toX * k, toY * k})}));
        twoLayer->addChild(s, z);
        out.push_back(s);
    };
    auto& cache = engine::SpriteFrameCache::instance();
    int n = std::clamp(limit_sea ? seaAltarSeq : largeLevel, 1, 24);
    std::string portrait = "boss_" + std::to_string(n) + ".png";
    if (!cache.hasSpriteFrame(portrait)) cache.addSpriteFramesWithFile(REPATHTOTAL + "bossAll.plist");
    // The delays chain: the sides arrive at 0.2 s, the middle at 0.35 s, the next piece at 0.55 s
    // and the portrait at 0.7 s. Changing one duration means shifting the later delays. The pieces
    // enter no sweep list here, so the caller needs the returned vector to remove them.
    piece(engine::Sprite::create(REPATHLT + "boss_left.png"), -192, 190, 400, 0.f, 0.2f, 30);
    piece(engine::Sprite::create(REPATHLT + "boss_right.png"), 632, 499, 400, 0.f, 0.2f, 30);
    piece(engine::Sprite::create(REPATHLT + "boss_mid.png"), -432, 340, 400, 0.2f, 0.15f, 31);
    piece(engine::Sprite::create(REPATHLT + "boss_go.png"), -760, 240, 460, 0.35f, 0.2f, 32);
    piece(engine::Sprite::createWithSpriteFrameName(portrait), -760, 325, 400, 0.55f, 0.15f, 32);
    return out;
}

// Both HUD lists are merged under "hud". The tag scan catches what no list holds, such as the
// throw splash and the red flash, which share a tag; an unnamed node there is given by its tag
// number.
nlohmann::json liveEffects() {
    nlohmann::json board = nlohmann::json::array(), clash = nlohmann::json::array(),
                   hud = nlohmann::json::array(), coins = nlohmann::json::array(),
                   keys = nlohmann::json::array(), tagged = nlohmann::json::array();
    namesOf(effectShootTable, board);
    namesOf(effectChrashTable, clash);
    namesOf(effectTwoTable, hud);
    namesOf(effectTwoTableLong, hud);
    namesOf(effectCoinTable, coins);
    namesOf(effectKeyTable, keys);
    // Splashes and flashes that leave by their own removal, not by a list.
    if (shootLayer)
        for (const auto& c : shootLayer->getChildren())
            if (c && (c->getTag() == tagNums.shootLayer.bossSep || c->getTag() == tagNums.shootLayer.uglySep ||
                      c->getTag() == tagNums.shootLayer.bomb))
                tagged.push_back(c->getName().empty() ? std::to_string(c->getTag()) : c->getName());
    return {{"board", board}, {"clash", clash}, {"hud", hud}, {"coins", coins}, {"keys", keys}, {"tagged", tagged}};
}

}  // namespace Effect

}  // namespace game
