/*
 * Places the world map's looping markers, coin flights and story card on the shared map layers.
 * The markers and pointers get their sprite from loopAnimSprite, then a position, a scale and a
 * tag by which they can be found again. Functions that need a layer do nothing when it is null.
 * The story card alone touches the save, and it does so when OK is pressed.
 */
#include "specials/MapEffects.h"

#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Texture.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"

namespace game {

engine::SpritePtr loopAnimSprite(const std::string& name, const std::string& sheet,
                                 const std::vector<std::string>& frames) {
    auto anim = Util::buildAnimViaName(name);
    if (!anim || anim->frames().empty()) {
        // Fallback when the catalogue gives no frames: the sheet is loaded and the named frames
        // are collected at 0.3 s each. Names the sheet lacks are left out, so the list can end up
        // short or empty.
        auto& cache = engine::SpriteFrameCache::instance();
        cache.addSpriteFramesWithFile(REPATHTX + sheet);
        std::vector<engine::SpriteFramePtr> list;
        for (const auto& f : frames)
            if (cache.hasSpriteFrame(f)) list.push_back(cache.getSpriteFrame(f));
        anim = engine::Animation::create(list, 0.3f);
    }
    auto s = engine::Sprite::create();
    // Without any frame the caller still gets a sprite, blank and without an action, so it can
    // position and add the result without a null test.
    if (anim->frames().empty()) return s;
    // The first frame is set by hand so that the sprite has a picture before the animation's first
    // step.
    s->setSpriteFrame(anim->frames().front());
    s->runAction(engine::repeatForever(engine::animate(anim)));
    return s;
}

namespace {

engine::SpritePtr pointer() {
    return loopAnimSprite("fresh", "fresh.plist", {"fresh_1.png", "fresh_2.png", "fresh_3.png", "fresh_4.png"});
}

void placePointer(const engine::NodePtr& parent, double x, double y, int tag) {
    if (!parent) return;
    // Removing the earlier pointer first keeps a repeated call from stacking two under one tag.
    parent->removeChildByTag(tag);
    auto p = pointer();
    p->setPosition(static_cast<float>(x), static_cast<float>(y));
    p->setScale(static_cast<float>(adrate));
    p->setName("freshPointer");
    parent->addChild(p, 10, tag);
}

// Sends four coins that start staggered and land together: coin i waits i * 0.04 s and flies for
// the rest of 0.3 s. Coin 0 flies 0.3 s at once; coin 3 waits 0.12 s and flies 0.18 s. More coins
// would shorten the last flight, and from i = 8 its time would be negative.
void coinFlight(engine::Vec2 from, engine::Vec2 to) {
    if (!mapUILayer) return;
    for (int i = 0; i < 4; ++i) {
        auto c = engine::Sprite::createWithSpriteFrameName("gold.png");
        c->setPosition(from.x + i * 6.f, from.y - i * 4.f);
        c->setScale(static_cast<float>(adrate));
        c->runAction(engine::sequence({engine::delayTime(i * 0.04f), engine::moveTo(0.3f - i * 0.04f, to),
                                       engine::removeSelf()}));
        mapUILayer->addChild(c, 6);
    }
}

engine::Vec2 goldCounter() {
    Point g = levUI["gold"];
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

constexpr int kStoryTag = tagNums.mapUILayer.story;

}  // namespace

void stAmi(double x, double y) {
    if (!mapLayer) return;
    // The frames run up from 2 to 6 and back down to 3, so the loop swings back without a jump.
    auto m = loopAnimSprite("st", "st.plist",
                            {"st_2.png", "st_3.png", "st_4.png", "st_5.png", "st_6.png", "st_5.png", "st_4.png", "st_3.png"});
    m->setPosition(static_cast<float>(x), static_cast<float>(y));
    m->setScale(static_cast<float>(adrate));
    m->setName("currentArea");
    mapLayer->addChild(m, 0, tagNums.mapLayer.fire);
}

namespace Effect {

void freshAni_hj() {
    Point p = larPots["island1"];
    placePointer(mapLayer, p.x + 28, p.y + 100, tagNums.mapLayer.fresh_hj);
}

void seaAltarButtomAni(double x, double y) {
    if (!mapLayer) return;
    // Called again, this replaces the glow rather than laying a second one over it.
    mapLayer->removeChildByTag(tagNums.mapLayer.seaAltarBubbtom);
    auto a = loopAnimSprite("seaAltar", "seaAltar.plist", {"sa1.png", "sa2.png", "sa3.png", "sa4.png"});
    a->setPosition(static_cast<float>(x), static_cast<float>(y));
    a->setScale(0.6f);
    a->setOpacity(170);
    mapLayer->addChild(a, 0, tagNums.mapLayer.seaAltarBubbtom);
}

}  // namespace Effect

void freshAni_everyLev(const engine::NodePtr& column, double x, double y) {
    // The pointer sits to the right of and below the given point: (100, 200) puts it at (130,
    // 170).
    placePointer(column, x + 30, y - 30, tagNums.hdSecSpr.fresh_every);
}

void freshAni_sepLev(const engine::NodePtr& paper, double x, double y) {
    placePointer(paper, x + 30, y - 30, tagNums.papers.fresh_play);
}

void goldFlyEffEntry_goldToSutff(double toX, double toY) {
    coinFlight(goldCounter(), {static_cast<float>(toX), static_cast<float>(toY)});
}

void goldFlyEffEntry_stuffToGold(double fromX, double fromY) {
    coinFlight({static_cast<float>(fromX), static_cast<float>(fromY)}, goldCounter());
}

void introOnly_storyEnd() {
    int n = largeLevel;
    std::string key = "x_intro_lar" + std::to_string(n);
    // Area 1 has no area before it, and a nonzero flag means the card was already confirmed.
    if (n < 2 || !mapUILayer || infoInt(key) != 0) return;
    larEndFlag = false;
    auto layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-10);
    // Answering true claims every touch that reaches the card's layer.
    layer->onTouchBegan([](const engine::Touch&) { return true; });
    auto dimPic = engine::Sprite::create(REPATHBJ + "menghui.png");
    dimPic->setPosition(240.f, 400.f);
    dimPic->setScale(0.75f, 800.f / 960.f);
    layer->addChild(dimPic);
    auto frame = engine::Sprite::create(REPATHBJ + "intro_story_out.png");
    frame->setPosition(240.f, 420.f);
    frame->setScale(static_cast<float>(adrate));
    layer->addChild(frame);
    // Pictures up to area 12 are jpg and later ones png: 12 gives intro_story_12.jpg, 13 gives
    // intro_story_13.png.
    auto pic = engine::Sprite::create(REPATHBJ + "intro_story_" + std::to_string(n) + (n <= 12 ? ".jpg" : ".png"));
    pic->setPosition(240.f, 470.f);
    pic->setScale(0.55f);
    layer->addChild(pic);
    // The picture follows the area being opened but the text belongs to the one before: opening
    // area 3 reads endStory(2).
    const TextEntry& story = InfoIntro::endStory(n - 1);
    std::string text;
    // The line break goes before each later entry, so the text neither starts nor ends with one.
    for (const auto& t : story) text += (text.empty() ? "" : "\n") + t;
    auto label = engine::Label::create(text, head_ttf, 15, {300, 90}, engine::TextHAlign::Left, engine::TextVAlign::Top);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(240.f, 255.f);
    label->setColor({255, 250, 230});
    layer->addChild(label);
    // The flag is saved only here, so a card that goes away without OK is offered again. The key
    // is captured by value because the callback outlives this function.
    auto ok = engine::MenuItemImage::create(REPATHAN + "an_sure1.png", REPATHAN + "an_sure2.png", [key](engine::MenuItem&) {
        Audio::soundMenu2();
        larEndFlag = true;
        setInfoInt(key, 1);
        saveInfoSep();
        if (mapUILayer) mapUILayer->removeChildByTag(kStoryTag);
    });
    ok->setPosition(240.f, 175.f);
    ok->setScale(static_cast<float>(adrate));
    layer->addChild(engine::Menu::create({ok}));
    layer->setName("storyCard");
    mapUILayer->addChild(layer, 6, kStoryTag);
}

}  // namespace game
