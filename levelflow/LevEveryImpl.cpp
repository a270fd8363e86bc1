/*
 * Builds and runs the list of places of one area: a background, a column of level bubbles and an
 * area panel. The globals sepIsLayer, hdSecSpr and sepMainUI hold these parts, and largeLevel must
 * be set before any of them is built. islandSepEntry() opens the list, touchSecSma() turns a tap
 * into a place, gotoPlay() moves on to the start panel and jumpToIsland12Layer() returns to the
 * map. The background layer is kept hidden between openings, while the column and panel are made
 * anew.
 */
#include "levelflow/LevEveryImpl.h"

#include <string>

#include "board/LevelFile.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/LevLarLayer.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/MapLayout.h"
#include "levelflow/PopImpl.h"
#include "levelflow/PopTouch.h"
#include "specials/MapEffects.h"

namespace game::LevEveryImpl {

namespace {

float f(double v) { return static_cast<float>(v); }
constexpr float kBubScale = 0.6f;  // a level bubble of 150 art pixels shows 90 units wide
const Point kPanel{240, 532};      // centre of the area panel

// largeLevel is part of the tag, so a bubble is found only while the area it was built for is
// still the current one.
int bubbleTag(int i) { return tagNums.heSecSpr.smaLev * largeLevel + i; }

// The first shown place of the current area not yet won, 0 when all are.
int firstOpenShown() {
    int shown = areaLevels(largeLevel).shown;
    for (int p = 1; p <= shown; ++p)
        if (areaEntry(largeLevel, "finishInfo", p) == 0) return p;
    return 0;
}

void setGift(bool flag) {
    // islandSepEntry() hides these two items and jumpToIsland12Layer() shows them again; either
    // may be null.
    if (itemAdOkAdd) itemAdOkAdd->setVisible(flag);
    if (timeAdAdd) timeAdAdd->setVisible(flag);
}

engine::SpritePtr fullScreen(const std::string& file) {
    auto s = engine::Sprite::create(file);
    s->setPosition(f(screenWidth / 2), f(screenHeight / 2));
    // Each axis is stretched on its own to fill the screen: 640 by 960 art on a 480 by 800 screen
    // is scaled by 0.75 across and 0.833 down.
    s->setScale(f(screenWidth / 640), f(screenHeight / 960));
    return s;
}

void addBubble(int i, int shown) {
    Point at = MapLayout::listBubble(i);
    // Places past the shown count are the hidden ones. They carry a picture counted from 1 instead
    // of a level number: with 10 shown, place 12 uses "2.png".
    bool hidden = i > shown;
    bool won = areaEntry(largeLevel, "finishInfo", i) == 1;
    // Only the first unwon shown place gets the different bubble, the same one that
    // smaLevShakeSche() pulses.
    std::string pic = hidden ? "pp_new_01.png" : (i == firstOpenShown() ? "paopao_7.png" : "paopao_2.png");
    auto bub = engine::Sprite::create(REPATHAN + pic);
    bub->setPosition(f(at.x), f(at.y));
    bub->setScale(kBubScale);
    bub->setName("level" + std::to_string(i));
    if (!hidden) {
        auto num = engine::LabelBMFont::create(std::to_string(getCurLev(i)), REPATHFNT + "sz3.fnt");
        num->setAnchorPoint({0.5f, 0.5f});
        // Children are placed in the bubble's own art pixels, where 75 is the middle of 150;
        // kBubScale then shrinks them with it.
        num->setPosition(75.f, 78.f);
        num->setScale(1.3f * 1.4f, 1.5f * 1.4f);
        num->setName("number");
        bub->addChild(num);
    } else {
        auto idx = engine::Sprite::create(REPATHZT + std::to_string(i - shown) + ".png");
        idx->setPosition(75.f, 75.f);
        idx->setName("hiddenIndex");
        bub->addChild(idx);
    }
    // A place is locked until the one before it is won, and place 1 has no lock. This is only the
    // picture: whether a tap may go on is decided in gotoPlay().
    if (i > 1 && areaEntry(largeLevel, "finishInfo", i - 1) == 0) {
        auto lock = engine::Sprite::createWithSpriteFrameName("propLock.png");
        lock->setPosition(120.f, 30.f);
        lock->setRotation(-75.f);
        lock->setName("lock");
        bub->addChild(lock);
    }
    hdSecSpr->addChild(bub, 1, bubbleTag(i));

    // The star bar is a sibling of the bubble and not its child, so the bubble's pulse does not
    // scale it.
    auto bar = engine::Sprite::createWithSpriteFrameName("ct.png");
    bar->setPosition(f(at.x), f(at.y - 80 * adrate));
    bar->setScale(kBubScale);
    bar->setName("stars");
    // An unwon place shows three empty stars whatever starNum holds.
    int stars = won ? areaEntry(largeLevel, "starNum", i) : 0;
    for (int j = 1; j <= 3; ++j) {
        auto s = engine::Sprite::createWithSpriteFrameName(j <= stars ? "star1.png" : "star2.png");
        s->setPosition(35.f + (j - 1) * 30.f, 20.f);
        s->setScale(0.8f);
        bar->addChild(s);
    }
    // Star bars are tagged by displayed level number, while bubbles are tagged by place.
    hdSecSpr->addChild(bar, 0, tagNums.heSecSpr.levStar + getCurLev(i));
}

}  // namespace

int getCurLev(int k) { return displayedNumberOf(largeLevel, k); }

int placeAt(float x, float y, float columnX, float columnY, int listed) {
    // Each bubble answers to a square reaching kListTouch to either side of its centre, edges
    // included; where squares overlap the lower place wins. The column's position is added because
    // the list scrolls: a bubble at y 300 in a column at y 100 is tested around 400. 0 means no
    // place was hit.
    for (int i = 1; i <= listed; ++i) {
        Point b = MapLayout::listBubble(i);
        double t = MapLayout::kListTouch;
        if (columnX + b.x - t <= x && x <= columnX + b.x + t && columnY + b.y - t <= y && y <= columnY + b.y + t)
            return i;
    }
    return 0;
}

void addSepLarBJLayer() {
    sepIsLayer = engine::Layer::create();
    sepIsLayer->setName("levelList");
    sepIsLayer->addChild(fullScreen(REPATHBJ + "bgMain.jpg"), 0);
    auto back = engine::Sprite::create(REPATHBJ + "tc_31.png");
    back->setPosition(f(screenWidth / 2), f(screenHeight / 2) - 10.f);
    back->setScale(0.74f, 0.8f);
    back->setName("backPanel");
    sepIsLayer->addChild(back, 0);
    // Kept so that islandSepEntry() can make the back panel grow together with the area panel.
    bjSecFGSpr = back;
    if (mapUILayer) mapUILayer->addChild(sepIsLayer, -2);
}

void addHDGai() {
    auto frame = fullScreen(REPATHBJ + "bgMain4.png");
    frame->setPosition(f(screenWidth / 2 + 5), f(screenHeight / 2));
    // Level 2 lies above the bubble column at 1 and below the area panel at 3, so the bubbles
    // scroll under the frame.
    sepIsLayer->addChild(frame, 2);
}

void addSepUI() {
    // A bare node as parent lets the pieces be placed relative to the panel's centre and lets one
    // scale action grow them all.
    auto panel = engine::Node::create();
    panel->setName("areaPanel");
    panel->setPosition(f(kPanel.x), f(kPanel.y));
    auto pic = engine::Sprite::create(REPATHBJ + "tc_21_no.png");
    pic->setScale(0.62f);
    panel->addChild(pic, 0);
    auto close = engine::MenuItemImage::create(REPATHAN + "cha1.png", REPATHAN + "cha2.png",
                                               [](engine::MenuItem&) { jumpToIsland12Layer(); });
    close->setPosition(165.f, 152.f);
    close->setScale(0.6f);
    close->setName("close");
    auto menu = engine::Menu::create({close});
    panel->addChild(menu, 5);
    sepIsLayer->addChild(panel, 3);
    sepMainUI = panel;
    entrySepUI = true;
}

void addHDSecLevLayer() {
    auto column = engine::Layer::create();
    column->setName("levelColumn");
    // Set before the loop, because addBubble() attaches its sprites to hdSecSpr.
    hdSecSpr = column;
    stopSepSche(smaLevHandleId);
    int listed = getAllSepLevsByLarLevel(largeLevel);
    int shown = areaLevels(largeLevel).shown;
    for (int i = 1; i <= listed; ++i) addBubble(i, shown);
    smaLevShakeSche();
    // The column's length for the scrolling code, 130 units a place: 10 places at an adrate of 1
    // give 1300.
    bottomHD = listed * 130 * adrate;
    sepIsLayer->addChild(column, 1);
}

void addLevsIntro() {
    // The panel comes from addSepUI(), which therefore has to run first.
    if (!sepMainUI) return;
    int a = largeLevel;
    auto title = engine::Sprite::createWithSpriteFrameName("bTitle_" + std::to_string(a) + ".png");
    title->setPosition(0.f, 140.f);
    title->setScale(0.6f);
    sepMainUI->addChild(title, 1);
    // The picture's file type depends on the area: "chahua_12.jpg" but "chahua_13.png".
    auto pic = engine::Sprite::create(REPATHBJ + "chahua_" + std::to_string(a) + (a >= 13 ? ".png" : ".jpg"));
    pic->setPosition(-72.f, 45.f);
    pic->setScale(0.45f);
    sepMainUI->addChild(pic, 1);
    Point boss = larSepPots["boss" + std::to_string(a)];
    auto bossBg = engine::Sprite::createWithSpriteFrameName("boss_ch.png");
    bossBg->setPosition(f(boss.x), f(boss.y));
    bossBg->setScale(0.9f);
    sepMainUI->addChild(bossBg, 1);
    auto bossPic = engine::Sprite::createWithSpriteFrameName("boss_" + std::to_string(a) + ".png");
    bossPic->setPosition(f(boss.x), f(boss.y + 15));
    bossPic->setScale(0.45f);
    sepMainUI->addChild(bossPic, 2);

    const BossIntroBub& reward = InfoIntro::bossCHIntroBub_ch(a);
    bool hasReward = reward.code > 0;
    std::string story;
    const TextEntry& s = InfoIntro::startStory(a);
    if (!s.empty()) story = s.front();
    // With a reward the story box is lower in height and sits higher: centred at -66 and 62 tall,
    // it ends at -97, clear of the reward line, whose box starts at -109.5. Without one the box
    // may reach down to -131.
    auto text = engine::Label::create(story, head_ttf, 15, {330, hasReward ? 62.f : 92.f}, engine::TextHAlign::Left,
                                      engine::TextVAlign::Top);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(0.f, hasReward ? -66.f : -85.f);
    text->setColor({89, 146, 166});
    text->setName("story");
    sepMainUI->addChild(text, 1);
    if (hasReward) {
        auto ball = engine::Sprite::createWithSpriteFrameName(bubFrameName(reward.code));
        ball->setPosition(-140.f, -128.f);
        ball->setScale(0.5f);
        sepMainUI->addChild(ball, 1);
        auto line = engine::Label::create(reward.label, head_ttf, 13, {270, 37}, engine::TextHAlign::Left,
                                          engine::TextVAlign::Center);
        line->setAnchorPoint({0.f, 0.5f});
        line->setPosition(-112.f, -128.f);
        line->setColor({89, 146, 166});
        line->setName("reward");
        sepMainUI->addChild(line, 1);
    }
    // The total counts shown places only, three stars each: 10 shown places give "/30", and hidden
    // ones add nothing.
    auto stars = engine::Label::create(std::to_string(LevLarImpl::areaStars(a)) + "/" +
                                           std::to_string(3 * areaLevels(a).shown),
                                       letter_ttf_sz, 18);
    stars->setAnchorPoint({0.5f, 0.5f});
    stars->setPosition(-125.f, 142.f);
    stars->setColor({255, 193, 37});
    stars->setName("areaStars");
    sepMainUI->addChild(stars, 1);
    auto star = engine::Sprite::createWithSpriteFrameName("star1.png");
    star->setPosition(-155.f, 142.f);
    star->setScale(0.6f);
    sepMainUI->addChild(star, 1);
}

void smaLevShakeSche() {
    // Stopping the former schedule first keeps a second call from leaving two pulses running.
    stopSepSche(smaLevHandleId);
    smaLevHandleId = engine::Director::instance().getScheduler().schedule(
        [](float) {
            // The place and column are looked up anew at each tick, so the pulse follows a newly
            // won place or a rebuilt list. The bubble grows from 0.6 to 0.63 and back in 1.4
            // seconds.
            int p = firstOpenShown();
            if (!p || !hdSecSpr) return;
            if (auto b = hdSecSpr->getChildByTag(bubbleTag(p)))
                b->runAction(engine::sequence({engine::scaleTo(0.7f, kBubScale * 1.05f), engine::scaleTo(0.7f, kBubScale)}));
        },
        scheTime.smaLevShakeTime, -1, 0.f, "smaLevShake");
}

namespace {

void buildOpenList() {
    // An existing layer keeps its background and frame, and only the old column and panel are
    // taken out. Otherwise they would pile up with each opening.
    if (sepIsLayer) {
        Util::removeSepNodeUtil(sepIsLayer, hdSecSpr);
        Util::removeSepNodeUtil(sepIsLayer, sepMainUI);
        hdSecSpr = nullptr;
        sepMainUI = nullptr;
        sepIsLayer->setVisible(true);
    } else {
        addSepLarBJLayer();
        addHDGai();
    }
    addSepUI();
    addHDSecLevLayer();
}

}  // namespace

void buildClosedList(int area) {
    largeLevel = area;
    buildOpenList();
    addLevsIntro();
    PopTouch::secTouch_single(hdSecSpr, bottomHD);
    // buildOpenList() leaves the list visible, pulsing and marked as open; these lines undo that,
    // so the list is ready but not shown.
    stopSepSche(smaLevHandleId);
    sepIsLayer->setVisible(false);
    entrySepUI = false;
}

void islandSepEntry() {
    larLevTouchFlag = true;
    sepIsFlag = true;
    buildOpenList();
    setGift(false);
    addLevsIntro();
    PopTouch::secTouch_single(hdSecSpr, bottomHD);
    // With menuFlag set the list stands in its final state at once, and neither the entry
    // animation nor the story call at its end takes place.
    if (menuFlag) return;
    for (const auto& n : {sepMainUI, bjSecFGSpr}) {
        if (!n) continue;
        // Both axes are remembered because the back panel's differ (0.74 and 0.8); each node
        // starts at half size and grows back in 0.3 seconds.
        float s = n->getScaleX(), sy = n->getScaleY();
        n->setScale(s * 0.5f, sy * 0.5f);
        n->runAction(engine::scaleTo(0.3f, s, sy));
    }
    hdSecSpr->setVisible(false);
    // The list can be closed or rebuilt during the delays. The weak pointer does not keep the old
    // column alive, and the comparison with hdSecSpr stops the callbacks from acting on a replaced
    // one.
    std::weak_ptr<engine::Layer> weak = hdSecSpr;
    int area = largeLevel;
    performWithDelay(0.3f, [weak, area] {
        auto c = weak.lock();
        if (!c || c != hdSecSpr) return;
        // Starts 480 units below its place and moves up by the same amount, so the column ends
        // exactly where it was.
        c->setPositionY(c->getPositionY() - 480.f);
        c->setVisible(true);
        c->runAction(engine::moveBy(0.5f, {0.f, 480.f}));
        performWithDelay(0.5f, [weak, area] {
            auto col = weak.lock();
            // sepIsFlag is checked too because gotoPlay() hides the list without replacing the
            // column, and the story must not start behind the start panel.
            if (!col || col != hdSecSpr || !sepIsFlag) return;
            introOnly_storyEnd();
            // The first-tap hint appears only while place 1 of area 1 is unwon and never tapped;
            // touchSecSma() sets the stored flag and removes the hint.
            if (area == 1 && areaEntry(1, "finishInfo", 1) == 0 && infoInt("x_fresh_every") == 0) {
                Point b = MapLayout::listBubble(1);
                freshAni_everyLev(col, b.x, b.y);
            }
        }, "listIntro");
    }, "listSlide");
}

void touchSecSma(float x, float y) {
    if (!hdSecSpr || !sepIsFlag || !larEndFlag) return;
    int i = placeAt(x, y, hdSecSpr->getPositionX(), hdSecSpr->getPositionY(), getAllSepLevsByLarLevel(largeLevel));
    if (!i) return;
    // False from an accepted tap until its delayed step runs, so a second tap within those 0.3
    // seconds only makes the refusal sound.
    if (!sepLevTouchFlag) {
        Audio::soundMenuUnable();
        return;
    }
    if (largeLevel == 1 && i == 1 && infoInt("x_fresh_every") == 0) {
        // Saved at once, so the hint stays away in later runs even if the level is not won.
        setInfoInt("x_fresh_every", 1);
        Util::removeByTagUtil(hdSecSpr, tagNums.hdSecSpr.fresh_every);
        saveInfoSep();
    }
    sepLevTouchFlag = false;
    stopSepSche(smaLevHandleId);
    // Set before any lock check, because the delayed step below reads cur_LevNum and not i.
    cur_LevNum = i;
    if (auto b = hdSecSpr->getChildByTag(bubbleTag(i)))
        b->runAction(engine::sequence({engine::scaleTo(0.2f, kBubScale * 1.5f), engine::scaleTo(0.15f, kBubScale)}));
    performWithDelay(0.3f, [] {
        showLoading(false);
        sepLevTouchFlag = true;
        // entrySepUI is cleared by gotoPlay only when the panel really opens, so a
        // refused (locked) tap keeps the list counted as open for the map items.
        gotoPlay(cur_LevNum);
    }, "gotoPlay");
}

void gotoPlay(int k) {
    stopSepSche(larLevHandleId);
    stopSepSche(smaLevHandleId);
    // All three must hold: the place is unlocked, tcFlag is set and its level file is playable. A
    // refusal leaves the list open.
    if (LevLarImpl::isPassSmallLev(k) && tcFlag &&
        isLevelPlayable(fileIdOf(largeLevel, k))) {
        soundMenu1();
        cur_LevNum = k;
        // The running number depends on whether hidden levels are open, so it is worked out at the
        // moment of entry.
        retryLev = runningNumberOf(largeLevel, k, Util::isOpenHideLev());
        entrySepUI = false;
        // Hidden and not removed, so that the next buildOpenList() can use the layer again.
        if (sepIsLayer) sepIsLayer->setVisible(false);
        sepIsFlag = false;
        LevSepImpl::initLevMenu();
    } else {
        Audio::soundMenuUnable();
    }
}

void jumpToIsland12Layer() {
    if (!hpBuyFlag) {
        Audio::soundMenuUnable();
        return;
    }
    setGift(true);
    entrySepUI = false;
    if (sepIsLayer && tcFlag) {
        soundMenu1();
        sepIsLayer->stopAllActions();
        Util::removeSepNodeUtil(sepIsLayer, hdSecSpr);
        Util::removeSepNodeUtil(sepIsLayer, sepMainUI);
        // Clearing the globals makes list callbacks still waiting give up, and touchSecSma()
        // ignore taps.
        hdSecSpr = nullptr;
        sepMainUI = nullptr;
        sepIsLayer->setVisible(false);
        sepIsFlag = false;
        tcFlag = true;
        playLayerFlag = true;
        // The map's own shaking takes over as the list's pulse is stopped.
        LevLarLayer::larLevShakeSche();
        stopSepSche(smaLevHandleId);
    } else {
        Audio::soundMenuUnable();
    }
}

}  // namespace game::LevEveryImpl
