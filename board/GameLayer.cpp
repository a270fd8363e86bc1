/*
 * Builds the play scene for a level and keeps its HUD counters, bubble sprites and shooting
 * tutorial. createPlayScene raises playGeneration, makes sure the sprite sheets are loaded, then
 * builds background, board, launcher and HUD in that order, each stored in a shared layer handle
 * that later calls draw into. Delayed calls compare the generation, so work left from an earlier
 * level is dropped. registerPlayScene connects all this to the scene switch and to the scoring,
 * door and saving hooks.
 */
#include "board/GameLayer.h"

#include <cmath>
#include <cstdlib>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/LevelFile.h"
#include "board/PlayButtons.h"
#include "board/PlayDump.h"
#include "board/Points.h"
#include "board/ResImpl.h"
#include "board/SaveLink.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "extras/PetImpl.h"
#include "extras/SeaAltarHud.h"
#include "levelflow/SucFailLayer.h"
#include "foundation/Adaptation.h"
#include "foundation/Bridge.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Main.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "board/DropImpl.h"
#include "specials/BoardPushes.h"
#include "specials/BossImpl.h"
#include "specials/DoorImpl.h"
#include "specials/NeighbourImpl.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

float art() { return static_cast<float>(adrate); }

// A full-screen picture of the 640 x 960 art layout, stretched to the design space.
engine::SpritePtr fullScreen(const std::string& file) {
    auto s = engine::Sprite::create(file);
    s->setPosition(240.f, 400.f);
    engine::Size sz = s->getContentSize();
    // Width and height scale separately, so a picture of other proportions is stretched to fill
    // 480 x 800. The size test avoids dividing by zero.
    if (sz.width > 0 && sz.height > 0) s->setScale(480.f / sz.width, 800.f / sz.height);
    return s;
}

engine::SpritePtr artPicture(const std::string& file, Point at) {
    auto s = engine::Sprite::create(file);
    s->setScale(art());
    s->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    return s;
}

// Counters are small: the strip beside the launcher holds four of them.
constexpr float kCounterFont = 15.f;
constexpr float kCaptionScale = 0.34f;

std::shared_ptr<engine::Label> counterLabel(Point at) {
    auto l = engine::Label::create("0", letter_ttf_sz, kCounterFont);
    // Anchored at the left middle, so longer numbers grow to the right and the start stays in
    // line.
    l->setAnchorPoint({0.f, 0.5f});
    l->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    return l;
}

// Adds an amount to the number a counter label shows (creating it first).
void addToCounter(std::shared_ptr<engine::Label>& label, long long amount, Point at) {
    // The first call sets the starting figure and later ones add to it: a gold counter created
    // with 120 and then given 5 shows 125.
    if (!label) {
        label = counterLabel(at);
        label->setString(std::to_string(amount));
        if (twoLayer) twoLayer->addChild(label, 3);
        return;
    }
    // The label's own text is the running total, so it has to stay a plain number; any caption or
    // separator in it would break the sum.
    long long shown = std::atoll(label->getString().c_str());
    label->setString(std::to_string(shown + amount));
}

void ensureSheets() {
    auto& frames = engine::SpriteFrameCache::instance();
    // One frame name stands for all four sheets: if it is cached, none of them is read again.
    if (frames.hasSpriteFrame("1.png")) return;
    for (const char* s : {"ppAll", "szAll", "jtAll", "chAll"})
        frames.addSpriteFramesWithFile(REPATHTOTAL + s + ".plist");
}

const char* const kFreshFields[3] = {"x_fresh_click1", "x_fresh_click2", "x_fresh_rebound"};
const char* const kFreshBoxes[3] = {"click1", "click2", "rebound"};
// True while the tutorial itself has paused play. It prevents a second pause for the same hint and
// tells freshRelease that there is a pause to lift.
bool freshHolding = false;

int freshTag(int step) {
    const int tags[3] = {tagNums.twoLayer.fresh_click1, tagNums.twoLayer.fresh_click2,
                         tagNums.twoLayer.fresh_rebound};
    return tags[step];
}

}  // namespace

void playDelay(float t, std::function<void()> fn, const char* name) {
    int gen = playGeneration;
    // The weak pointer does not keep the HUD alive for the sake of a waiting call. If there is no
    // HUD layer at the time of asking, it counts as expired and fn never runs.
    std::weak_ptr<engine::Layer> hud = twoLayer;
    performWithDelay(t, [gen, hud, fn = std::move(fn)] {
        if (gen != playGeneration || hud.expired()) return;
        fn();
    }, name);
}

engine::SpritePtr makeBubSprite(int code) {
    auto s = engine::Sprite::createWithSpriteFrameName(bubFrameName(code));
    float k = art() * static_cast<float>(bubScale);
    s->setScale(k);
    // One axis at most is corrected, and adrateSX is tested first. With adrateSX at 0.9 the height
    // is scaled by k * 0.9 and the width stays at k.
    if (adrateSX < 1) s->setScaleY(k * static_cast<float>(adrateSX));
    else if (adrateSY < 1) s->setScaleX(k * static_cast<float>(adrateSY));
    return s;
}

void attachBubSprite(const BubblePtr& b, Point at) {
    if (!b) return;
    auto s = makeBubSprite(b->bubColor);
    s->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    b->node = s;
    // Keys and bosses hang on the board layer itself, above the batch, and share one tag. Other
    // bubbles go into the batch under a tag made from their seq, so each seq must be unique on the
    // board for a lookup by tag to find the right one.
    if (isBubKey(b->bubColor)) {
        if (shootLayer) shootLayer->addChild(s, 2, tagNums.shootLayer.shootKey);
    } else if (shootLayerBatch) {
        shootLayerBatch->addChild(s, 1, tagNums.shootLayer.shoot + b->seq);
    }
    if (b->isLimitBub) drawLimitCounter(b);
}

void detachBubSprite(const BubblePtr& b) {
    if (!b || !b->node) return;
    b->node->stopAllActions();
    b->node->removeFromParent();
    // Clearing the handle makes a second detach of the same bubble return at the top.
    b->node = nullptr;
}

// ---- the four layers ----

engine::LayerPtr initGameBgLayer() {
    // updateHp reads this flag to choose how it saves, so it is set before the rest of the level
    // is built.
    mainGameFlag = true;
    gameBgLayer = engine::Layer::create();
    gameBgLayer->setName("gameBgLayer");
    gameBgLayer->addChild(fullScreen(REPATHBJ + "shootBj_3.jpg"), 0);
    return gameBgLayer;
}

engine::LayerPtr initMainShootLayer(int fileId) {
    ResImpl::initShootVariable();
    stopSchedule();
    stopSepSche(seqScheHandleId);
    shootLayer = engine::Layer::create();
    shootLayer->setName("shootLayer");
    shootLayerBatch = engine::SpriteBatchNode::create(REPATHTOTAL + "ppAll.png", 1000);
    shootLayer->addChild(shootLayerBatch, 1);
    clashBubBatch = engine::SpriteBatchNode::create(REPATHXG + "clash_bub.png", 100);
    shootLayer->addChild(clashBubBatch, 4);
    tallyEntry("lev" + std::to_string(fileId));
    // The layer and its batch have to exist by now, because the callback adds each loaded bubble's
    // sprite to them.
    GameImpl::loadSpriteByLevel(fileId, [](const BubblePtr& b, Point at) { attachBubSprite(b, at); });
    ResImpl::initAfterLoadLevs();
    // After the tallies: the boss pips on it read the boss's fresh hit points.
    BossImpl::buildBossTopLine();
    shootLayer->setPosition(0.f, static_cast<float>(-gStartY));
    ResImpl::resetCurBubLevel();
    resetEmpty();
    resetGold();
    controlGameLayer();
    Adaptation::setScaleXY(shootLayer.get());
    return shootLayer;
}

engine::LayerPtr initJumpBjLayer() {
    jBjLayer = engine::Layer::create();
    jBjLayer->setName("jBjLayer");
    jBjLayer->addChild(artPicture(REPATHBJ + "sh1.png", {bubpos.x + 2, bubpos.y + 5}), 0);
    return jBjLayer;
}

engine::LayerPtr initTwoLayer() {
    twoLayer = engine::Layer::create();
    twoLayer->setName("twoLayer");
    auto frame = fullScreen(REPATHBJ + "framework.png");
    // A small pedestal right under the pet, clear of the waiting bubble
    // beside it: the frame layer draws above that bubble, so a wide pedestal
    // would cover it. The frame is centred, so its corner sits at the
    // screen's bottom left shifted by half its overhang.
    auto pedestal = engine::Sprite::create(REPATHBJ + "pet_bj.png");
    engine::Size fs = frame->getContentSize();
    pedestal->setScale(0.28f);
    // The position is in the frame's own coordinates: for a 640 x 960 frame it comes to (120,
    // 132).
    pedestal->setPosition(static_cast<float>((fs.width - 480) / 2 + 40), static_cast<float>((fs.height - 800) / 2 + 52));
    frame->addChild(pedestal);
    Adaptation::setScaleXY(frame.get());
    twoLayer->addChild(frame, 0);
    // The counters and buttons are added to twoLayer, which therefore has to be set before this
    // call.
    twoOther();
    if (!limit_sea) SucFailLayer::pauseEntry();
    else PlayCopy::pauseSeaEntry();
    shootRun();
    PetImpl::petSkillCd();
    return twoLayer;
}

// A caption picture of the counter column, scaled to the column's line height.
void counterCaption(const std::string& file, Point at) {
    auto s = engine::Sprite::create(file);
    s->setScale(kCaptionScale);
    s->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    twoLayer->addChild(s, 2);
}

void twoOther() {
    // The dark plate under the counters keeps white figures readable over
    // the pale water and the sand.
    twoLayer->addChild(artPicture(REPATHLT + "hudPlate.png", twoLayerUI["plate"]), 1);
    mainLevPic();
    Point gold = twoLayerUI["gold"];
    auto coin = engine::Sprite::createWithSpriteFrameName("goldShoot.png");
    coin->setScale(0.36f);
    coin->setPosition(static_cast<float>(gold.x), static_cast<float>(gold.y));
    twoLayer->addChild(coin, 2);
    // This creates the counter with the saved gold as its starting figure; later calls pass only
    // what was gained.
    mainGoldPic(infoInt("x_gold"));

    counterCaption(REPATHLT + "score.png", twoLayerUI["score"]);
    mainScorePic(0);
    // Sea levels keep no best score: culateScore returns early for them, so neither caption nor
    // counter is made.
    if (!limit_sea) {
        counterCaption(REPATHLT + "bestScore.png", twoLayerUI["bscore"]);
        int saved = areaEntry(largeLevel, "maxScore", cur_LevNum);
        mainBestScorePic(saved);
        if (saved == 0) mainBestScoreFlag = false;
    }
    bar();
    buildPlayButtons();
}

void mainLevPic() {
    counterCaption(REPATHLT + "level2.png", twoLayerUI["level"]);
    Point at = twoLayerUI["levelNum"];
    // Three cases follow: a sea level shows seaAltarSeq, an ordinary level its displayed number,
    // and a level with a positive hidden index a picture instead of a number.
    int hidden = limit_sea ? 0 : showHideLev_dis();
    if (limit_sea || hidden <= 0) {
        int n = limit_sea ? seaAltarSeq : displayedNumberOf(largeLevel, cur_LevNum);
        auto l = counterLabel(at);
        l->setString(std::to_string(n));
        twoLayer->addChild(l, 3);
        return;
    }
    auto pic = engine::Sprite::create(REPATHZT + std::to_string(hidden) + ".png");
    // Fitted to the counter line rather than half size, which would cover the score below.
    pic->setScale(0.2f);
    pic->setAnchorPoint({0.f, 0.5f});
    pic->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    twoLayer->addChild(pic, 3);
}

void mainGoldPic(long long amount) { addToCounter(mainGoldLabel_two, amount, twoLayerUI["goldNum"]); }
void mainScorePic(long long amount) { addToCounter(mainScoreLabel_two, amount, twoLayerUI["scoreNum"]); }
void mainBestScorePic(long long amount) { addToCounter(mainBestLabel_two, amount, twoLayerUI["bscoreNum"]); }

void bar() {
    auto pic = engine::Sprite::create(REPATH + "sche_bar.png");
    barGo = engine::ProgressTimer::create(pic);
    // Midpoint at the left edge and change along x only make the gauge fill from left to right.
    barGo->setMidpoint({0.f, 0.5f});
    barGo->setBarChangeRate({1.f, 0.f});
    barGo->setPercentage(0);
    // A thin gauge over the wave button that it fills.
    Point at = twoLayerUI["energy"];
    engine::Size sz = pic->getContentSize();
    if (sz.width > 0 && sz.height > 0) barGo->setScale(54.f / sz.width, 7.f / sz.height);
    barGo->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    twoLayer->addChild(barGo, 2);
    int E = energyPerWave(SaveLink::energyUpgradeValue());
    // The cast avoids integer division, which would give 0 for any part-filled wave. Rounding up
    // makes the smallest amount visible: 50 energy of 120 is 41.67 and becomes 42.
    barPer = std::ceil(static_cast<double>(infoInt("x_energy")) / E * 100);
    if (barPer >= 0 && barPer <= 100) barGo->runAction(engine::progressTo(1.f, static_cast<float>(barPer)));
}

void changBarPer() {
    // Only animates towards barPer, so the new value has to be stored there before the call;
    // before the gauge exists nothing happens.
    if (barGo) barGo->runAction(engine::progressTo(1.f, static_cast<float>(barPer)));
}

// The HUD shows no level-progress bar; barGamePer is read by the result screens.
void barGame() {}
void changBarGamePer() {}

// ---- level-1 shooting tutorial ----

int firstPendingFreshStep() {
    // The steps are strictly ordered: a later one is not offered while an earlier field is still
    // 0.
    for (int i = 0; i < 3; ++i)
        if (infoInt(kFreshFields[i]) == 0) return i;
    return -1;
}

engine::Rect freshTapBox(int step) {
    // The layout table marks each step's spot; the box is a generous square
    // around it, so that a finger on the pointer always lands inside.
    Point c = freshPot[kFreshBoxes[step]];
    constexpr float half = 60.f;
    // A spot at (200, 300) gives a box from 140 to 260 across and from 240 to 360 up.
    return {static_cast<float>(c.x) - half, static_cast<float>(c.y) - half, 2 * half, 2 * half};
}

void freshClick1_2() {
    // While a hint is already waiting for its tap, further calls do nothing, so play is paused
    // once per step.
    if (!isFreshClick() || freshHolding) return;
    int step = firstPendingFreshStep();
    Util::pauseBub();
    freshHolding = true;
    if (step == 0) freshAni_click1();
    else if (step == 1) freshAni_click2();
    else freshAni_rebound();
}

bool freshRelease(engine::Vec2 p) {
    int step = firstPendingFreshStep();
    if (step < 0) return true;
    // A release outside the box refuses the shot and changes nothing: the hint stays up, play
    // stays paused and the step stays pending.
    if (!freshTapBox(step).contains(p)) return false;
    // Play is resumed only if the tutorial paused it, so a pause made elsewhere is not lifted
    // here.
    if (freshHolding) {
        freshHolding = false;
        resumeBub();
    }
    Util::removeByTagUtil(twoLayer, freshTag(step));
    // The step is written to the record at once, so leaving the level straight afterwards does not
    // bring the hint back.
    setInfoInt(kFreshFields[step], 1);
    saveInfoSep();
    return true;
}

// ---- the scene ----

engine::ScenePtr createPlayScene(int fileId) {
    // Raised before anything is built, so delays asked for during the build carry the new number
    // while those of the previous level no longer match.
    ++playGeneration;
    freshHolding = false;
    // Bubble sprites are looked up by frame name, so the sheets must be in the cache before the
    // board is loaded.
    ensureSheets();
    auto scene = engine::Scene::create("play");
    scene->addChild(initGameBgLayer());
    scene->addChild(initMainShootLayer(fileId));
    scene->addChild(initJumpBjLayer());
    scene->addChild(initTwoLayer());
    return scene;
}

// Play globals that hold nodes or shot state, back to a level-less game.
static void resetPlayModules() {
    // Letting go of these shared handles keeps the globals from holding nodes of the old scene
    // alive.
    runningBubble = nullptr;
    headHh = headSteel = nullptr;
    sprBallCur = nullptr;
    shootLayerBatch = clashBubBatch = nullptr;
    barGo = nullptr;
    bossBarGo = nullptr;
    ResImpl::initShootVariable();
    ResImpl::resetProp();
    freshHolding = false;
    // Delays still waiting from the abandoned level now fail their generation test, even though no
    // new level has been built.
    ++playGeneration;
}

void registerPlayScene() {
    static bool hooked = false;
    // The reset hook is added to a list, so it must be registered only once. The assignments below
    // merely replace a value and may be repeated.
    if (!hooked) {
        hooked = true;
        addResetHook(resetPlayModules);
    }
    SceneSwitch::setPlaySceneFactory(createPlayScene);
    controlTwoCurScoreHook = controlTwoCurScore;
    changBarPerHook = [](int) { changBarPer(); };
    conBallHook = comboPush;
    // With this set, a fallen door goes through the door module instead of the plain emptying of
    // door cells in the fall check.
    DropImpl::closeDoorsHook = DoorImpl::closeDoorPair;
    // This is the fold in memory without the write, and it does not raise levelFoldCount, which
    // only Util::saveAll does.
    Util::foldLevelForDisplay = GameImpl::culateScore;
    registerPlayAutomation();
}

}  // namespace game
