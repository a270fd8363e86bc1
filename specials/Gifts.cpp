/*
 * Runs two guided gifts from one table, kGifts, whose index (0 wave, 1 steel) also selects the
 * tags and the slot in okTakenGeneration. Control passes through callbacks: openGift pauses play
 * and shows the dialog, its OK calls flyBall, the delayed arrival credits the prop and calls
 * pointerButton, and pressing that button resumes play and uses the prop. Play therefore stays
 * held from the dialog until the pointer is pressed. guideShowing works out the current step from
 * the tags alone.
 */
#include "specials/Gifts.h"

#include <string>

#include "board/GameLayer.h"
#include "board/PlayButtons.h"
#include "board/Points.h"
#include "board/ResImpl.h"
#include "board/SaveLink.h"
#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevSepImpl.h"
#include "specials/BoardPushes.h"
#include "specials/MapEffects.h"

namespace game {

namespace {

engine::Vec2 v(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// One gift's data and steps. `ball` is the number in the ball's frame name, 37 giving "37.png".
// `button` is a function so that the position is looked up when needed, not fixed when the table
// is built.
struct Gift {
    const char* flag;
    const char* dim;
    const char* dialog;
    int ball;
    int tag1, tag2, tag3;
    Point (*button)();
    void (*arrive)();
    void (*use)();
};

// The OK is taken once per gift until its forced use; the level it was taken
// in is remembered so that a gift left unfinished never blocks the next one.
int okTakenGeneration[2] = {-1, -1};

Point waveAt() { return twoLayerUI["wave"]; }
Point steelAt() { return steelButtonPoint(); }

// Adds two balls to what the player already has, 3 becoming 5, and saves. energyMenu comes last so
// that it runs after the count and the wave values are set.
void waveArrive() {
    setInfoInt("x_waveNum", infoInt("x_waveNum") + 2);
    saveInfoSep();
    ResImpl::resetProp();
    wavePropNum = 0;
    infoAll.waveNum = 0;
    energyMenu();
}

void steelArrive() {
    setInfoInt("x_steel_num", infoInt("x_steel_num") + 2);
    saveInfoSep();
    deepSeaBombMenu();
}

// Lifts the pause that openGift took before the prop is used; steelUse keeps the same order.
void waveUse() {
    resumeBub();
    waveSub();
    waveBall();
}

void steelUse() {
    resumeBub();
    propCallBack_steelDeepBomb();
}

const Gift kGifts[2] = {
    {"x_fresh_wavesBall", "menghui_wave.png", "fresh_wave.png", 37, 0, 0, 0, waveAt, waveArrive, waveUse},
    {"x_fresh_steelBall", "menghui_steel.png", "fresh_steel.png", 30, 0, 0, 0, steelAt, steelArrive, steelUse},
};

// Step 1 is the dialog, 2 the pointer button and 3 the flying ball; any other n is treated as 3,
// and any gift other than 0 as steel.
int tagOf(int gift, int n) {
    const auto& t = tagNums.twoLayer;
    if (gift == 0) return n == 1 ? t.fresh_wave1 : n == 2 ? t.fresh_wave2 : t.fresh_wave3;
    return n == 1 ? t.fresh_steel1 : n == 2 ? t.fresh_steel2 : t.fresh_steel3;
}

void pointerButton(int gift) {
    const Gift& g = kGifts[gift];
    Point at = g.button();
    auto item = engine::MenuItemImage::create(REPATHAN + "wave100.png", REPATHAN + "wave100.png", [gift](engine::MenuItem&) {
        // The pointer goes before the prop is used, so it can't be pressed a second time. Setting
        // the slot to -1 ends the OK's lock for this gift.
        Util::removeByTagUtil(twoLayer, tagOf(gift, 2));
        okTakenGeneration[gift] = -1;
        kGifts[gift].use();
    });
    item->setName(gift == 0 ? "giftWaveUse" : "giftSteelUse");
    item->setPosition(v(at.x, at.y));
    auto finger = loopAnimSprite("fresh", "fresh.plist", {"fresh_1.png", "fresh_2.png", "fresh_3.png", "fresh_4.png"});
    finger->setPosition(50.f, 50.f);
    finger->setScale(1.2f);
    item->addChild(finger, 1);
    auto menu = engine::Menu::create({item});
    menu->setName(gift == 0 ? "giftWave" : "giftSteel");
    twoLayer->addChild(menu, 45, tagOf(gift, 2));
}

void flyBall(int gift) {
    const Gift& g = kGifts[gift];
    Point to = g.button();
    engine::Vec2 from = v(screenWidth / 2 + 100, screenHeight / 2);
    auto ball = engine::Sprite::createWithSpriteFrameName(std::to_string(g.ball) + ".png");
    ball->setPosition(from);
    ball->setScale(static_cast<float>(adrate));
    // The middle point pulls the path down and to the right: on a 480 by 800 screen the ball
    // starts at (340, 400) and the middle point is (390, 280).
    engine::BezierConfig path{from, {from.x + 50.f, from.y - 120.f}, v(to.x, to.y)};
    std::weak_ptr<engine::Node> weak = ball;
    twoLayer->addChild(ball, 2, tagOf(gift, 3));
    // The 0.5 s must match the bezierTo time below, so that the ball vanishes as it reaches the
    // button. If the HUD has left the scene by then, nothing is credited.
    playDelay(0.5f, [weak, gift] {
        if (!twoLayer || !twoLayer->getParent()) return;
        if (auto b = weak.lock()) b->removeFromParent();
        // The prop is credited and its menu refreshed before the pointer is laid over the button.
        // The dialog stays up until this moment, which is why its OK needs the generation check.
        kGifts[gift].arrive();
        Util::removeByTagUtil(twoLayer, tagOf(gift, 1));
        pointerButton(gift);
    }, "giftArrive");
    ball->runAction(engine::bezierTo(0.5f, path));
}

void openGift(int gift) {
    const Gift& g = kGifts[gift];
    if (!twoLayer || infoInt(g.flag) != 0) return;
    Util::pauseBub();
    // Set and saved before the dialog is built, so a further call finds the flag at 1 and returns
    // without pausing play again.
    setInfoInt(g.flag, 1);
    saveInfoSep();
    auto dim = engine::Sprite::create(REPATHBJ + g.dim);
    dim->setPosition(v(screenWidth / 2, screenHeight / 2));
    dim->setScale(0.75f);
    dim->setName(gift == 0 ? "giftWaveDialog" : "giftSteelDialog");
    auto dialog = engine::Sprite::create(REPATHBJ + g.dialog);
    // Children of the dim picture shrink with its 0.75 scale, so their positions are divided by
    // it: 240 is stored as 320 and drawn 240 from the picture's edge. The OK position is treated
    // the same way.
    dialog->setPosition(v(screenWidth / 2 / 0.75, screenHeight / 2 / 0.75));
    dim->addChild(dialog, 1);
    auto shown = engine::Sprite::createWithSpriteFrameName(std::to_string(g.ball) + ".png");
    shown->setPosition(350.f, 200.f);
    dialog->addChild(shown, 1);
    std::weak_ptr<engine::Node> ballOnDialog = shown;
    Point sure = feePot["sure"];
    auto ok = engine::MenuItemImage::create(REPATHAN + "an_sure1.png", REPATHAN + "an_sure1.png",
                                            [gift, ballOnDialog](engine::MenuItem&) {
                                                // The button is still there during the flight, and a
                                                // second tap would fly another ball and credit two
                                                // more props. A tap in generation 7 stores 7, so the
                                                // next one in that level returns here, while
                                                // generation 8 gets through.
                                                if (okTakenGeneration[gift] == playGeneration) return;
                                                okTakenGeneration[gift] = playGeneration;
                                                soundMenu1();
                                                if (auto b = ballOnDialog.lock()) b->removeFromParent();
                                                flyBall(gift);
                                            });
    ok->setName("giftOk");
    ok->setPosition(v(sure.x / 0.75, sure.y / 0.75));
    dim->addChild(engine::Menu::create({ok}), 2);
    twoLayer->addChild(dim, 44, tagOf(gift, 1));
}

}  // namespace

void freshAni_waveBeforeFail1() { openGift(0); }
void freshAni_steelBeforeFail1() { openGift(1); }

nlohmann::json guideShowing() {
    // The map's three pointers first: they stand over the map while no level runs.
    auto shown = [](const engine::NodePtr& parent, int tag) {
        // A pointer counts only when its parent is attached and visible up the tree and the
        // pointer itself is visible.
        if (!parent || !parent->isVisibleInTree() || !parent->getParent()) return false;
        auto n = parent->getChildByTag(tag);
        return n && n->isVisible();
    };
    if (shown(sepPaper, tagNums.papers.fresh_play)) return "play";
    if (shown(hdSecSpr, tagNums.hdSecSpr.fresh_every)) return "every";
    if (shown(mapLayer, tagNums.mapLayer.fresh_hj)) return "hj";
    if (!twoLayer || !twoLayer->getParent()) return nullptr;
    const auto& t = tagNums.twoLayer;
    // The first tag found wins, and visibility is not checked here. While a gift ball flies its
    // dialog is still up, so the answer is then the dialog's name.
    const std::pair<int, const char*> steps[] = {
        {t.fresh_click1, "click1"},   {t.fresh_click2, "click2"},   {t.fresh_rebound, "rebound"},
        {t.fresh_wave1, "waveDialog"}, {t.fresh_wave2, "waveUse"},  {t.fresh_wave3, "waveFlight"},
        {t.fresh_steel1, "steelDialog"}, {t.fresh_steel2, "steelUse"}, {t.fresh_steel3, "steelFlight"},
    };
    for (auto [tag, name] : steps)
        if (twoLayer->getChildByTag(tag)) return name;
    return nullptr;
}

}  // namespace game
