/*
 * Runs the sea altar, a chain of layers played one after another, from its map screens to its
 * result panels. The entry screen resets the run and takes the play tap, a life is spent, and a
 * random level of the current layer starts. A won layer either moves seaAltarSeq on and offers the
 * next one or completes the run; a lost or abandoned run goes back to the entry screen. The reward
 * is not paid on the result panels: they show it, and reopening the entry screen pays it from
 * seaAltarSeq and seaRunComplete. Those two must therefore survive untouched until overWard_sea
 * has run.
 */
#include "extras/PlayCopy.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/GameLayer.h"
#include "board/LevelTimers.h"
#include "board/ResImpl.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "extras/SeaAltarHud.h"
#include "extras/SeaProps.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoProp.h"
#include "foundation/InfoSea.h"
#include "foundation/Main.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/LevLarLayer.h"
#include "levelflow/MapPopups.h"
#include "levelflow/PauseHold.h"
#include "levelflow/PopImpl.h"

namespace game {

namespace {

constexpr float kArt = 0.7f;
// Prop codes of the two time props.
constexpr int kTimeSep = 43, kTimeAll = 44;

float f(double v) { return static_cast<float>(v); }
std::string n(int v) { return std::to_string(v); }

engine::SpritePtr picture(const std::string& file, float x, float y, float scale = kArt) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

engine::SpritePtr fullScreen(const std::string& file) {
    auto s = engine::Sprite::create(file);
    s->setPosition(240.f, 400.f);
    Adaptation::setScaleXY(s.get());
    return s;
}

// The callback takes no argument, so it is wrapped in one that drops the menu item the engine
// passes. The name is set on the item itself, not on the menu that holds it.
engine::MenuItemImagePtr imageButton(const std::string& normal, const std::string& pressed, float x, float y,
                                     const std::string& name, std::function<void()> fn, float scale = kArt) {
    auto item = engine::MenuItemImage::create(REPATHAN + normal, REPATHAN + pressed,
                                              [fn = std::move(fn)](engine::MenuItem&) { fn(); });
    item->setPosition(x, y);
    item->setScale(scale);
    item->setName(name);
    return item;
}

// A round button carrying a word picture.
engine::MenuItemImagePtr wordButton(const std::string& normal, const std::string& pressed, const std::string& word,
                                    float x, float y, const std::string& name, std::function<void()> fn) {
    // The word is a child of the button, so it is centred in the button's own unscaled content
    // size and shrinks with it by the button's scale.
    auto item = imageButton(normal, pressed, x, y, name, std::move(fn));
    auto w = engine::Sprite::create(REPATHLT + word);
    const auto size = item->getContentSize();
    w->setPosition(size.width / 2, size.height / 2);
    item->addChild(w, 1);
    return item;
}

engine::NodePtr closeButton(std::function<void()> fn, const std::string& name) {
    return engine::Menu::create({imageButton("cha1.png", "cha2.png", 430.f, 745.f, name, std::move(fn))});
}

// Text on the cream inside of the sea panels: dark, so it reads.
constexpr engine::Color3 kInk{70, 40, 120}, kGoldInk{170, 90, 0};

// A number on a result panel.
engine::NodePtr figure(const std::string& text, float x, float y, float size = 30.f) {
    auto l = engine::Label::create(text, letter_ttf, size);
    l->setPosition(x, y);
    l->setColor(kGoldInk);
    return l;
}

// A caption beside a figure.
engine::NodePtr caption(const std::string& text, float x, float y) {
    auto l = engine::Label::create(text, head_ttf, 22);
    // Anchored at its right edge, so x is where the text ends. A caption at 200 beside a
    // left-anchored figure at 210 keeps a gap of 10 however long either one is.
    l->setAnchorPoint({1.f, 0.5f});
    l->setPosition(x, y);
    l->setColor(kInk);
    return l;
}

// Heart of an accepted play tap, flying from the lives counter to the button.
void flyHeart() {
    if (!mapUILayer) return;
    Point hp = levUI["hp"];
    auto heart = engine::Sprite::createWithSpriteFrameName("delHp1.png");
    heart->setPosition(f(hp.x - 40), 730.f);
    // removeHeart finds the heart by this name. The fade leaves the node in the layer, so it has
    // to be removed separately.
    heart->setName("seaSpentLife");
    heart->runAction(engine::sequence({engine::moveTo(0.7f, {240.f, 90.f}), engine::fadeOut(0.3f)}));
    mapUILayer->addChild(heart, 30);
}

void removeHeart() {
    if (!mapUILayer) return;
    // Walks a copy of the child list, because removing a child changes the list being iterated.
    for (const auto& c : std::vector<engine::NodePtr>(mapUILayer->getChildren()))
        if (c && c->getName() == "seaSpentLife") c->removeFromParent();
}

engine::ScheduleHandle startHandle = 0;

// Accepts a tap only while no time tip is open and no earlier tap is pending. Clearing
// heartMoveFlag after the life check shuts out a second tap, which would spend another life, and
// also blocks closeEntry until gotoPlay_sea sets the flag again. With no life available nothing
// has been changed yet.
void playTap() {
    if (!seaTimeIntroFlag || !tcFlag || !heartMoveFlag) return;
    if (!LevLarImpl::isHP()) return;
    soundMenu1();
    heartMoveFlag = false;
    updateHp(hpNeedTimes.delHP, "del");
    LevLarLayer::upHpItem();
    LevLarLayer::addHPBarTime();
    flyHeart();
    // The heart takes 0.7 + 0.3 = 1.0 second to fly and fade, so the level starts 0.2 seconds
    // after it is gone.
    startHandle = performWithDelay(1.2f, [] {
        startHandle = 0;
        PlayCopy::gotoPlay_sea();
    }, "gotoPlay_sea");
}

void closeEntry() {
    // Closed while the tip is open, or once play was accepted: nothing changes.
    if (!seaTimeIntroFlag || !heartMoveFlag) return;
    // Undoes what seaAltarEntry set: touches on the map and its hidden UI come back. limit_sea
    // goes off too, since initSeaAltarRes switched it on when the screen was opened.
    seaLevTouchFlag = true;
    soundMenu1();
    if (mapUILayer) mapUILayer->removeChildByTag(tagNums.mapUILayer.popAltar);
    limit_sea = false;
    PopImpl::showorHideUIAll(true);
    PropImpl::refundAll_sea();
}

// Back from a run's last screen to the entry screen.
void endRun(bool tipAfter) {
    // The order matters. The result panel is removed while the play scene still stands, then the
    // map scene is entered, and only then can seaAltarEntry build on mapUILayer. The layer count
    // is deliberately left alone here, because seaAltarEntry still has to pay for it.
    stopSchedule();
    if (twoLayer) twoLayer->removeChildByTag(tagNums.mapUILayer.seaSuc);
    limit_sea = false;
    PauseHold::forget();
    SceneSwitch::levLarScene();
    ResImpl::initShootVariable();
    PlayCopy::seaAltarEntry();
    // Comes after the entry screen so that the tip lies over it. It returns after later runs until
    // its OK button has stored x_intro_time.
    if (tipAfter && infoInt("x_intro_time") == 0) PlayCopy::intro_time();
}

engine::LayerPtr screenOnHud(const std::string& name) {
    auto layer = PauseHold::coverLayer(name);
    layer->addChild(fullScreen(REPATHBJ + "menghui.png"));
    return layer;
}

// The best layer only rises, and is saved when it does.
void raiseBest(int layer) {
    // An equal layer returns as well, so repeating the record does not cause a save.
    if (infoInt("x_seaAltar_lev") >= layer) return;
    setInfoInt("x_seaAltar_lev", layer);
    saveInfoSep();
}

}  // namespace

namespace PlayCopy {

// Turns map touches off and hides the map UI for either screen. Each screen's close button must
// restore both, or the map stays dead.
void seaAltarEntry() {
    seaLevTouchFlag = false;
    PopImpl::showorHideUIAll(false);
    if (infoInt("x_seaAltar_unlock") == 1) seaAltarEntry_overLevs();
    else seaAlterEntery_unlockSeal();
}

void seaAlterEntery_unlockSeal() {
    if (!mapUILayer) return;
    // Drops a screen left from an earlier call, so reopening does not stack two under the same
    // tag.
    mapUILayer->removeChildByTag(tagNums.mapUILayer.unlockSeal);
    auto layer = PauseHold::coverLayer("seaAltarUnlock");
    layer->addChild(fullScreen(REPATHBJ + "seaBj_outer.jpg"));
    layer->addChild(picture(REPATHBJ + "sea_intro.png", 240.f, 470.f), 1);
    layer->addChild(closeButton([] {
        if (!hpBuyFlag) return;
        seaLevTouchFlag = true;
        soundMenu1();
        if (mapUILayer) mapUILayer->removeChildByTag(tagNums.mapUILayer.unlockSeal);
        PopImpl::showorHideUIAll(true);
    }, "seaUnlockClose"), 2);
    auto unlock = wordButton("paopao_8.png", "paopao_9.png", "unlockSeal.png", 240.f, 150.f, "seaUnlock", [] {
        // Gold equal to the price is enough; with less, the tap does nothing. Both buttons of this
        // screen also stay inert while hpBuyFlag is off.
        if (!hpBuyFlag || infoInt("x_gold") < InfoSea::lockSeaGold) return;
        soundMenu1();
        updateGoldDiam(-InfoSea::lockSeaGold);
        Util::itemGoldAdd_update();
        setInfoInt("x_seaAltar_unlock", 1);
        saveInfoSep();
        unlockSeaByGold_top();
    });
    layer->addChild(engine::Menu::create({unlock}), 2);
    // What the unlock costs, under its button.
    auto coin = engine::Sprite::createWithSpriteFrameName("goldLogo2.png");
    coin->setPosition(205.f, 80.f);
    layer->addChild(coin, 2);
    auto price = engine::Label::create(n(InfoSea::lockSeaGold), letter_ttf, 26);
    price->setAnchorPoint({0.f, 0.5f});
    price->setPosition(225.f, 80.f);
    price->setColor({255, 230, 0});
    layer->addChild(price, 2);
    mapUILayer->addChild(layer, 10, tagNums.mapUILayer.unlockSeal);
}

void seaAltarEntry_overLevs() {
    if (!mapUILayer) return;
    // The time bonus belongs to one run, so it is cleared on each opening; gotoPlay_sea adds to it
    // and does not reset it.
    seaAddTimeAllLevFlag = false;
    seaAddTimeAll = 0;
    // Pay first, then reset: initSeaAltarRes puts seaAltarSeq back to 1 and clears seaRunComplete,
    // which would wipe out the reward of the run just ended.
    overWard_sea();
    initSeaAltarRes();
    mapUILayer->removeChildByTag(tagNums.mapUILayer.popAltar);
    auto layer = PauseHold::coverLayer("seaAltarEntry");
    auto tcSeaSpr = fullScreen(REPATHBJ + "seaBj_inner.jpg");
    tcSeaSpr->setName("tcSeaSpr");
    layer->addChild(tcSeaSpr);
    layer->addChild(closeButton(closeEntry, "seaEntryClose"), 2);
    // What the player plays for: the altar's name and the best layer so far.
    auto title = engine::Label::create("海之祭坛", head_ttf, 46);
    title->setPosition(240.f, 650.f);
    title->setColor({255, 236, 140});
    layer->addChild(title, 1);
    auto best = engine::Label::create("最高纪录：第 " + n(infoInt("x_seaAltar_lev")) + " 层 / 共 12 层", head_ttf, 24);
    best->setPosition(240.f, 595.f);
    best->setName("seaBest");
    layer->addChild(best, 1);
    auto play = wordButton("paopao_8.png", "paopao_9.png", "play.png", 240.f, 95.f, "seaPlay", playTap);
    const auto size = play->getContentSize();
    auto minus = engine::Label::create("-1", letter_ttf, 30);
    minus->setPosition(size.width * 0.3f, size.height * 0.2f);
    play->addChild(minus, 2);
    auto heart = engine::Sprite::createWithSpriteFrameName("delHp1.png");
    heart->setPosition(size.width * 0.62f, size.height * 0.2f);
    play->addChild(heart, 2);
    layer->addChild(engine::Menu::create({play}), 2);
    // The slots sit on the screen's picture, in screen units of their own layer.
    auto slots = engine::Node::create();
    slots->setName("seaSlots");
    layer->addChild(slots, 3);
    // Read before the flag is stored, so offer is false the first time this screen opens and true
    // from the next opening on.
    bool offer = infoInt("x_login_seanum") != 0;
    if (!offer) {
        setInfoInt("x_login_seanum", 1);
        saveInfoSep();
    }
    mapUILayer->addChild(layer, 10, tagNums.mapUILayer.popAltar);
    PropImpl::add3PropBubs_sea(slots, offer);
}

// Depends on seaAltarSeq, which must already name the layer about to be played. The draw is made
// afresh on each call, so two calls for one layer may give different levels.
int ranSeaLev() {
    const auto files = InfoSea::seaLevels(seaAltarSeq);
    return files[static_cast<size_t>(engine::Random::instance().range(0, 2))];
}

// Turns the chosen props into the run's starting state and enters the first layer. Time props add
// up over the slots: one of each gives seaAddTimeSepLev + seaAddTimeAllLev.
void gotoPlay_sea() {
    for (int k = 0; k < 3; ++k) {
        if (propSelected[k] == kTimeSep) {
            seaAddTimeAllLevFlag = true;
            seaAddTimeAll += seaAddTimeSepLev;
        } else if (propSelected[k] == kTimeAll) {
            seaAddTimeAllLevFlag = true;
            seaAddTimeAll += seaAddTimeAllLev;
        }
    }
    removeHeart();
    if (mapUILayer) mapUILayer->removeChildByTag(tagNums.mapUILayer.popAltar);
    for (int k = 0; k < 3; ++k)
        if (propSelected[k] != 0) propUsedNums[k] = InfoProp::propNum(propSelected[k]);
    largeLevel = seaAltarSeq;
    seaAltarScore = 0;
    // Reopens the gate that playTap closed.
    heartMoveFlag = true;
    SceneSwitch::intoGameScene(ranSeaLev());
}

void overWard_sea() {
    // Relies on the finished run's seaAltarSeq and seaRunComplete. A run lost on the first layer
    // passed none.
    const int gold = rewardDue();
    if (gold <= 0) return;
    // The run reward is paid in full, above the cap the layers' gold keeps to.
    setInfoInt("x_gold", infoInt("x_gold") + gold);
    Util::itemGoldAdd_update();
    saveInfoSep();
    // Paid once: the run is over and a reopening finds nothing passed.
    seaAltarSeq = 1;
    seaRunComplete = false;
}

void initSeaAltarRes() {
    limit_sea = true;
    seaAltarSeq = 1;
    seaAltarScore = 0;
    seaRunComplete = false;
    heartMoveFlag = true;
}

void registerDump() {
    addDumpMember("sea", [] {
        return nlohmann::json{{"limit_sea", limit_sea},
                              {"layer", seaAltarSeq},
                              {"bestLayer", infoInt("x_seaAltar_lev")},
                              {"secondsLeft", seaAltarBackTime},
                              {"runScore", seaAltarScore},
                              {"bonus", seaAddTimeAllLevFlag ? seaAddTimeAll : 0},
                              {"completed", seaRunComplete},
                              {"rewardDue", rewardDue()}};
    });
}

// seaAltarSeq is the layer being played, so the passed ones are one fewer: on layer 5, 4 are
// passed. After the last layer it is not advanced, and seaRunComplete supplies the full count
// instead of one too few. The max keeps a sequence of 0 from giving -1.
int layersPassed() { return seaRunComplete ? seaAltarAllLev : std::max(0, seaAltarSeq - 1); }

// Both the result panels and overWard_sea use this, so the amount shown is the amount paid, as
// long as the run state does not change in between.
int rewardDue() { return InfoSea::seaOverReward(layersPassed()) * goldBase; }

void intro_time() {
    if (!mapUILayer) return;
    // These two flags make the play and close buttons of the entry screen underneath ignore taps
    // until OK sets them again.
    tcFlag = false;
    seaTimeIntroFlag = false;
    mapUILayer->removeChildByTag(tagNums.mapUILayer.seaTime);
    auto layer = PauseHold::coverLayer("seaTimeTip");
    layer->addChild(fullScreen(REPATHBJ + "menghui.png"));
    layer->addChild(picture(REPATHBJ + "seaTimeIntro.png", 240.f, 440.f));
    auto ok = imageButton("menu_ok_1.png", "menu_ok_2.png", 240.f, 250.f, "seaTimeOk", [] {
        Audio::soundMenu2();
        tcFlag = true;
        seaTimeIntroFlag = true;
        if (mapUILayer) mapUILayer->removeChildByTag(tagNums.mapUILayer.seaTime);
        setInfoInt("x_intro_time", 1);
        saveInfoSep();
    });
    layer->addChild(engine::Menu::create({ok}), 2);
    mapUILayer->addChild(layer, 20, tagNums.mapUILayer.seaTime);
}

// Leaves a run from play without a result panel. seaAltarEntry still pays for the layers already
// passed: giving up on layer 4 pays for 3.
void giveUp() {
    stopSchedule();
    isTwoLayer = true;
    limit_sea = false;
    PauseHold::forget();
    SceneSwitch::levLarScene();
    ResImpl::initShootVariable();
    seaAltarEntry();
    if (infoInt("x_intro_time") == 0) intro_time();
}

}  // namespace PlayCopy

// Shared clean-up for a won, completed or lost layer: both countdown timers stop, the clock
// display goes, and the props are used up, so they do not carry over to the next layer.
void sucFailRemoveBackTime() {
    stopSepSche(timeSeaAltarScheHandleId);
    timeSeaAltarScheHandleId = 0;
    stopSepSche(nearLast10SecScheHandleId);
    nearLast10SecScheHandleId = 0;
    if (twoLayer) Util::removeByTagUtil(twoLayer, tagNums.twoLayer.backSeaTimeLayer);
    ResImpl::resetProp();
    propUsedNums = {0, 0, 0};
    // Gold gathered in the layer is handed over and then zeroed, so a second call cannot credit it
    // again.
    if (infoAll.gold > 0) {
        updateGoldDiam(infoAll.gold);
        infoAll.gold = 0;
    } else {
        saveInfoSep();
    }
}

void seaLayerWon() {
    if (!limit_sea) return;
    // The last layer has no successor, so it ends the run instead of advancing seaAltarSeq past
    // the end.
    if (seaAltarSeq >= seaAltarAllLev) passSeaAllLev();
    else sucSeaAltar();
}

void sucSeaAltar() {
    closeInPlayPopups_sea();
    // The record and the story need the layer just won, so both are taken before the step forward.
    // Winning layer 3 records 3, shows story 3 and leaves seaAltarSeq at 4, which makes
    // layersPassed 3.
    raiseBest(seaAltarSeq);
    const std::string text = InfoSea::seaOverStory_zh(seaAltarSeq);
    seaAltarSeq += 1;
    soundSuccess();
    sucFailRemoveBackTime();
    isTwoLayer = false;
    // By now the run state, gold and props are settled, so a missing layer costs only the panel.
    if (!twoLayer) return;
    twoLayer->removeChildByTag(tagNums.mapUILayer.seaSuc);
    auto layer = screenOnHud("seaLayerPassed");
    layer->addChild(picture(REPATHBJ + "seaNext.png", 240.f, 300.f));
    auto story = engine::Label::create(text, head_ttf, 22, {400.f, 170.f}, engine::TextHAlign::Left,
                                       engine::TextVAlign::Center);
    story->setPosition(240.f, 300.f);
    story->setColor(kInk);
    story->setName("seaStory");
    layer->addChild(story, 1);
    auto ok = imageButton("seaOk_1.png", "seaOk_2.png", 240.f, 150.f, "seaNextLayer", [] {
        soundMenu1();
        SceneSwitch::levLarScene();
        // seaAltarSeq was already advanced when the layer was won. Score and time bonus are left
        // alone here, because they belong to the whole run.
        largeLevel = seaAltarSeq;
        readyGoFlag = false;
        bossBarPer = 0;
        boss_xpNum = 0;
        SceneSwitch::intoGameScene(PlayCopy::ranSeaLev());
    });
    layer->addChild(engine::Menu::create({ok}), 2);
    twoLayer->addChild(layer, 70, tagNums.mapUILayer.seaSuc);
}

void passSeaAllLev() {
    closeInPlayPopups_sea();
    tallyEntry("passSeaAltarAllLev");
    raiseBest(seaAltarAllLev);
    // Must be set before rewardDue is read for the panel below, otherwise the last layer would be
    // missing from the reward.
    seaRunComplete = true;
    soundSuccess();
    sucFailRemoveBackTime();
    isTwoLayer = false;
    if (!twoLayer) return;
    twoLayer->removeChildByTag(tagNums.mapUILayer.seaSuc);
    auto layer = screenOnHud("seaAltarComplete");
    layer->addChild(picture(REPATHBJ + "seaBj_suc.png", 240.f, 430.f));
    layer->addChild(caption("得分", 200.f, 500.f), 1);
    auto score = figure(n(seaAltarScore), 210.f, 500.f, 34.f);
    score->setAnchorPoint({0.f, 0.5f});
    layer->addChild(score, 1);
    auto rating = engine::Sprite::createWithSpriteFrameName("seaLevEva_12.png");
    rating->setPosition(240.f, 430.f);
    layer->addChild(rating, 1);
    auto coin = engine::Sprite::createWithSpriteFrameName("goldShoot.png");
    coin->setPosition(200.f, 360.f);
    layer->addChild(coin, 1);
    layer->addChild(figure(n(PlayCopy::rewardDue()), 255.f, 360.f), 1);
    auto back = wordButton("paopao_8.png", "paopao_9.png", "seaBack.png", 240.f, 200.f, "seaCompleteBack", [] {
        soundMenu1();
        endRun(false);
    });
    layer->addChild(engine::Menu::create({back}), 2);
    twoLayer->addChild(layer, 70, tagNums.mapUILayer.seaSuc);
}

void failSeaAltar() {
    stopSchedule();
    closeInPlayPopups_sea();
    soundFailure();
    isTwoLayer = false;
    sucFailRemoveBackTime();
    if (!twoLayer) return;
    // A repeated failure call finds the panel already up and stops, so a second one is not laid
    // over it.
    for (const auto& c : twoLayer->getChildren())
        if (c && c->getName() == "seaAltarFailed") return;
    // The layer that was lost, so the text shows one less: failing on layer 5 reads 4 passed, with
    // rating picture 5. seaAltarSeq itself stays as it is for the payment.
    const int layer = seaAltarSeq;
    auto screen = screenOnHud("seaAltarFailed");
    screen->addChild(picture(REPATHBJ + "seaBj_fail.png", 240.f, 430.f));
    auto passed = engine::Label::create("已通过 " + n(layer - 1) + " 层", head_ttf, 28);
    passed->setColor(kInk);
    passed->setPosition(240.f, 540.f);
    passed->setName("seaPassed");
    screen->addChild(passed, 1);
    screen->addChild(caption("得分", 200.f, 490.f), 1);
    auto score = figure(n(seaAltarScore), 210.f, 490.f, 34.f);
    score->setAnchorPoint({0.f, 0.5f});
    screen->addChild(score, 1);
    auto rating = engine::Sprite::createWithSpriteFrameName("seaLevEva_" + n(layer) + ".png");
    rating->setPosition(240.f, 425.f);
    screen->addChild(rating, 1);
    auto coin = engine::Sprite::createWithSpriteFrameName("goldShoot.png");
    coin->setPosition(200.f, 360.f);
    screen->addChild(coin, 1);
    screen->addChild(figure(n(PlayCopy::rewardDue()), 255.f, 360.f), 1);
    auto back = wordButton("paopao_8.png", "paopao_9.png", "seaBack.png", 240.f, 200.f, "seaFailedBack", [] {
        soundMenu1();
        endRun(true);
    });
    screen->addChild(engine::Menu::create({back}), 2);
    // Uses the same tag as the two winning panels, which lets endRun remove whichever one is up.
    twoLayer->addChild(screen, 70, tagNums.mapUILayer.seaSuc);
}

}  // namespace game
