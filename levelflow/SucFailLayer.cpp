/*
 * Shows the pause, in-play settings, success and failure screens on twoLayer and carries out their
 * buttons. Each kind of screen is a cover layer under a fixed tag, which is how it is replaced,
 * found and removed. While one is up isTwoLayer is false, and shared flags such as setPause,
 * tcFlag and larEndFlag decide whether a button answers. The ways back to the map end in
 * gotoPlayUtil or mainBack_pause, which settle the result, drop the play scene through
 * leavePlayScene and then open the right map view. The last result is also kept for the state
 * dump.
 */
#include "levelflow/SucFailLayer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/LevelTimers.h"
#include "board/PlayButtons.h"
#include "board/Points.h"
#include "board/Schedule.h"
#include "engine/Actions.h"
#include "engine/Automation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Script.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "extras/PetScreen.h"
#include "extras/StreImpl.h"
#include "extras/PetImpl.h"
#include "extras/PlayCopy.h"
#include "extras/SeaAltarHud.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoRes.h"
#include "foundation/Main.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/MapPopups.h"
#include "levelflow/PauseHold.h"
#include "levelflow/PopImpl.h"
#include "levelflow/RankImpl.h"
#include "levelflow/SettingsPage.h"
#include "specials/IntroLayer.h"

namespace game {

namespace {

// Tags on twoLayer. The result screens keep 5, the tag every result screen
// has had; the card layers use 10.
constexpr int kResultTag = tagNums.twoLayer.result;
constexpr int kPauseTag = tagNums.twoLayer.pause;
// Settings have a tag of their own because they open above the pause screen and are removed
// without touching it.
constexpr int kSettingsTag = tagNums.twoLayer.settings;
constexpr int kPauseButtonTag = tagNums.twoLayer.pauseButton;
// Tags inside a result screen.
constexpr int kPetPicTag = tagNums.resultScreen.petPic, kPetUpTag = tagNums.resultScreen.petUp,
              kPetBtnTag = tagNums.resultScreen.petBtn, kStrengTag = tagNums.resultScreen.streng,
              kStarTag = tagNums.resultScreen.star;

constexpr float kArt = 0.7f;
constexpr engine::Color3 kInk{110, 62, 24};
// The pet area and the strengthen button sit by the bottom buttons, clear of the rival list.
constexpr Point kSucPet{240, 95}, kFailPet{95, 105}, kFailStreng{385, 110};

float f(double v) { return static_cast<float>(v); }

engine::SpritePtr picture(const std::string& file, Point at, float scale = kArt) {
    auto s = engine::Sprite::create(file);
    s->setPosition(f(at.x), f(at.y));
    s->setScale(scale);
    return s;
}

// The word pictures of a screen's number rows line up on their left ends.
engine::SpritePtr wordPicture(const std::string& file, Point at) {
    // The left end is put 62 to the left of the table's point, so words of different widths still
    // start in one column.
    auto s = picture(REPATHLT + file, {at.x - 62, at.y});
    s->setAnchorPoint({0.f, 0.5f});
    return s;
}

engine::SpritePtr dimPicture() {
    auto d = engine::Sprite::create(REPATHBJ + "menghui.png");
    d->setPosition(240.f, 400.f);
    d->setScale(480.f / 640.f, 800.f / 960.f);
    return d;
}

// An empty fn may be passed only if setCallback replaces it before a press, as addStreng does:
// calling an empty std::function throws.
engine::MenuItemImagePtr button(const std::string& normal, const std::string& pressed, Point at,
                                const std::string& name, std::function<void()> fn, float scale = kArt) {
    auto item = engine::MenuItemImage::create(normal, pressed, [fn = std::move(fn)](engine::MenuItem&) { fn(); });
    item->setPosition(f(at.x), f(at.y));
    item->setScale(scale);
    item->setName(name);
    return item;
}

// A round bubble button carrying its word picture.
engine::MenuItemImagePtr wordButton(const std::string& normal, const std::string& pressed, const std::string& word,
                                    Point at, const std::string& name, std::function<void()> fn) {
    auto item = button(REPATHAN + normal, REPATHAN + pressed, at, name, std::move(fn), 0.6f);
    auto w = engine::Sprite::create(REPATHLT + word);
    // The word is a child of the button, so 75, 75 is in the button's unscaled units and the word
    // shrinks with it by 0.6.
    w->setPosition(75.f, 75.f);
    item->addChild(w, 1);
    return item;
}

engine::LabelPtr numberLabel(const std::string& text, Point at, const std::string& name) {
    auto l = engine::Label::create(text, letter_ttf, 25);
    // Anchored at its left end, so a longer number grows to the right and stays clear of the word
    // before it.
    l->setAnchorPoint({0.f, 0.5f});
    l->setPosition(f(at.x), f(at.y));
    l->setName(name);
    l->setColor(kInk);
    return l;
}

// The rival list draws its scores in white for the level-start panel's dark
// paper; on the light papers of these screens they take the ink colour.
void rivalList(long long score, const std::string& screen, const engine::NodePtr& parent) {
    RankImpl::sort_sepLev_rank(score, screen, parent);
    // The prefix and the length of 6 together pick "score1" to "score5" and pass over the plain
    // "score" label of the result screens.
    for (const auto& c : parent->getChildren())
        if (c->getName().rfind("score", 0) == 0 && c->getName().size() == 6) c->setColor(kInk);
}

// The success screen's bottom buttons sit a little lower than the table's
// points, clear of the fifth rival place.
Point belowPaper(Point p) { return {p.x, p.y - 28}; }

std::string percentText() { return std::to_string(std::max(0, barGamePer)) + "%"; }

// Both flags are true when nothing is open, so either one being false blocks the buttons.
bool blockingPopupOpen() { return !tcFlag || !hpBuyFlag; }

// The in-play tip timers and the fire timer stop when an overlay of the
// level's end or pause opens.
void stopAndDelSche() {
    GameImpl::stopAndDelSche();
    fireScheHandleId = 0;
}

// The screen currently on twoLayer under `tag`, if it is still in the running scene.
engine::NodePtr liveChild(int tag) {
    // twoLayer is null after leavePlayScene, so late callers get a null pointer here and must test
    // for it.
    if (!twoLayer || !twoLayer->isRunning()) return nullptr;
    return twoLayer->getChildByTag(tag);
}

// ---- the result of the last level, for the dump ----
struct Result {
    bool has = false;
    bool won = false;
    int points = 0;
    int stars = 0;
    int gold = 0;
    int generation = -1;
};
Result lastResult;

// Copies the globals as they stand at the call, so it has to run after the steps that settle stars
// and gold. A loss stores 0 stars whatever stars_tmp holds. The generation ties the result to its
// level, so resultDump can tell whether the fold count still belongs to it.
void recordResult(bool won) {
    lastResult.has = true;
    lastResult.won = won;
    lastResult.points = curScores;
    lastResult.stars = won ? stars_tmp : 0;
    lastResult.gold = infoAll.gold;
    lastResult.generation = playGeneration;
}

// ---- the level number shared by both result screens ----
void addLevelNumber(const engine::NodePtr& panel, Point at) {
    int hidden = showHideLev_dis();
    if (hidden <= 0) {
        auto digits = Util::scoresPicAll("sz5_", LevEveryImpl::getCurLev(cur_LevNum));
        // Centres the digits at a spacing of 28: three digits start at at.x - 28 and stand at -28,
        // 0 and +28 around the point.
        float x0 = f(at.x) - 14.f * static_cast<float>(digits.size() - 1);
        for (size_t i = 0; i < digits.size(); ++i) {
            auto d = engine::Sprite::createWithSpriteFrameName(digits[i]);
            d->setPosition(x0 + 28.f * static_cast<float>(i), f(at.y));
            d->setScale(kArt);
            d->setName("levelDigit");
            panel->addChild(d, 3);
        }
        return;
    }
    auto pic = engine::Sprite::create(REPATHZT + std::to_string(hidden) + ".png");
    pic->setPosition(f(at.x), f(at.y));
    pic->setScale(0.6f);
    pic->setName("hiddenLevel");
    panel->addChild(pic, 3);
}

// Builds what both result screens share and returns it unattached; the caller adds its own parts
// and puts it on twoLayer. The level number's point is found under titleKey + "Lt", so "complete"
// needs a "completeLt" entry in the table.
engine::NodePtr resultPanel(const std::string& name, const std::string& paper, const std::string& fish,
                            const std::string& title, const PointTable& ui, const std::string& titleKey) {
    auto layer = PauseHold::coverLayer(name);
    layer->addChild(dimPicture(), 0);
    auto sheet = picture(REPATHBJ + paper, {240, 420});
    // The success screen's rival list runs lower than the failure screen's:
    // its paper reaches down to hold the fifth place.
    if (name == "success") {
        sheet->setScale(kArt, 0.75f);
        sheet->setPositionY(413.f);
    }
    layer->addChild(sheet, 1);
    layer->addChild(picture(REPATH + fish, ui["fish"], 0.5f), 2);
    layer->addChild(picture(REPATHLT + title, ui[titleKey]), 2);
    addLevelNumber(layer, ui[titleKey + "Lt"]);
    return layer;
}

// ---- the star sequence of the success screen ----
std::vector<engine::ScheduleHandle> starHandles;
// Weak, because star steps run from delayed calls and may fire after the screen has been removed.
std::weak_ptr<engine::Node> sucScreen;

// Runs after the last star has landed. With every check passed the tally is made each time, but
// the stored x_seaAltar_unlock value lets the unlock below happen once. The unlock is saved before
// the tips are opened.
void starEnd() {
    if (GameImpl::isShowSeaAltar() && infoInt("x_seaTips") == 0) return;
    if (!isPassLev()) return;
    tallyEntry("passAllLev");
    if (infoInt("x_seaAltar_unlock") != 0) return;
    setInfoInt("x_seaAltar_unlock", 1);
    setInfoInt("x_passAllLevs_lt", 1);
    passLev_sea_flag = true;
    saveInfoSep();
    stre_sea_tips();
}

// Sends star k from the top of the screen to its bubble in 0.3 seconds, then schedules the next
// step for the moment it lands. With won = 2, star 1 starts at 0 s, star 2 at 0.3 s and starEnd
// runs at 0.6 s. Each handle is kept so that stopScheAfterSuc can break the chain.
void starStep(int k, int won) {
    auto screen = sucScreen.lock();
    if (!screen || !screen->isRunning()) return;
    auto star = engine::Sprite::create(REPATH + "xingxing1.png");
    star->setPosition(240.f, 800.f);
    star->setScale(kArt);
    star->setName("star");
    Point to = sucPromptUI["starBub" + std::to_string(k)];
    screen->addChild(star, 4, kStarTag + k);
    soundGetStars();
    star->runAction(engine::moveTo(0.3f, {f(to.x), f(to.y)}));
    if (k < won)
        starHandles.push_back(performWithDelay(0.3f, [k, won] { starStep(k + 1, won); }, "sucStar"));
    else
        starHandles.push_back(performWithDelay(0.3f, [] {
            auto s = sucScreen.lock();
            if (s && s->isRunning()) starEnd();
        }, "sucStarEnd"));
}

void startStars(const engine::NodePtr& screen, int won) {
    // At least one star is shown even if the count is 0. With 2 won, just the third bubble gets
    // the empty picture.
    won = std::clamp(won, 1, 3);
    for (int k = won + 1; k <= 3; ++k) {
        auto empty = picture(REPATH + "xingxing2.png", sucPromptUI["starBub" + std::to_string(k)]);
        empty->setName("emptyStar");
        screen->addChild(empty, 3);
    }
    starStep(1, won);
}

// ---- the scene change both return paths share ----
void leavePlayScene() {
    stopSchedule();
    mainGameFlag = false;
    PauseHold::forget();
    int area = largeLevel, place = cur_LevNum, running = retryLev;
    SceneSwitch::levLarScene();
    // The popped scene's layers go with it: a delayed call of the level that
    // holds a weak pointer to them, or tests them, finds them gone and leaves
    // the scene alone.
    gameBgLayer = nullptr;
    shootLayer = nullptr;
    jBjLayer = nullptr;
    twoLayer = nullptr;
    sucScreen.reset();
    largeLevel = area;
    cur_LevNum = place;
    retryLev = running;
    playLayerFlag = false;
}

// The pause screen's restart and leave: remove the shot still in flight.
void removeShotInFlight() { GameImpl::removeRunningBubbleFlyMid(); }

// ---- in-play settings panel ----
void drawMusic(const std::weak_ptr<engine::Node>& weak) {
    SettingsPage::drawSwitch(weak.lock(), musicFlag, [weak] {
        Audio::soundMenu2();
        musicFlag = !musicFlag;
        if (musicFlag) resumeBackMusic();
        else pauseBackMusic();
        drawMusic(weak);
    }, "music");
}

void drawSound(const std::weak_ptr<engine::Node>& weak) {
    SettingsPage::drawSwitch(weak.lock(), soundFlag, [weak] {
        Audio::soundMenu2();  // before the flip: heard only when sound was on
        soundFlag = !soundFlag;
        drawSound(weak);
    }, "sound");
}

}  // namespace

// ---------------------------------------------------------------- pause

void pausePrompt() {
    if (!twoLayer) return;
    // The qualified name means the function of namespace game, not SucFailLayer::pauseEntry, which
    // builds the pause button.
    game::pauseEntry();
    PauseHold::hold();
    isTwoLayer = false;
    twoLayer->removeChildByTag(kPauseTag);
    const PointTable& ui = pausePromptUI;
    auto layer = PauseHold::coverLayer("pause");
    layer->addChild(dimPicture(), 0);
    layer->addChild(picture(REPATHBJ + "paper.png", {240, 420}), 1);
    layer->addChild(picture(REPATHLT + "pauseLetter.png", ui["pauseLt"]), 2);
    layer->addChild(wordPicture("levelProLetter.png", ui["percent"]), 2);
    layer->addChild(numberLabel(percentText(), ui["percentNum"], "progress"), 2);

    // setPause is false while the settings panel lies over this screen, so a press on a pause
    // button then gives just the refusal sound.
    auto gated = [](std::function<void()> fn) {
        return [fn = std::move(fn)] {
            if (!setPause) {
                Audio::soundMenuUnable();
                return;
            }
            fn();
        };
    };
    auto options = wordButton("paopao_2.png", "paopao_4.png", "option.png", ui["option"], "pauseOptions", gated([] {
        soundMenu1();
        setEntry_pause();
    }));
    auto resume = wordButton("paopao_8.png", "paopao_9.png", "resume.png", ui["resume"], "pauseResume", gated([] {
        soundMenu1();
        // Of the four buttons, this is the one whose own code goes back to the running level: it
        // sets isTwoLayer again, so the pause button works, and releases the hold last, once the
        // screen is gone and fireCrackSche has been called.
        isTwoLayer = true;
        Util::removeByTagUtil(twoLayer, kPauseTag);
        Schedule::fireCrackSche();
        PauseHold::release();
    }));
    auto restart = button(REPATHAN + "menu_restart_1.png", REPATHAN + "menu_restart_2.png", ui["restart"],
                          "pauseRestart", gated([] {
        // The shot goes before the level is given up, here and in the menu button, whereas resume
        // leaves it in place to fly on.
        removeShotInFlight();
        soundMenu1();
        Util::removeByTagUtil(twoLayer, kPauseTag);
        IntroLayer::intro_menu_restart();
    }), 0.6f);
    auto menu = wordButton("paopao_2.png", "paopao_4.png", "menu.png", ui["menu"], "pauseMenu", gated([] {
        soundMenu1();
        removeShotInFlight();
        Util::removeByTagUtil(twoLayer, kPauseTag);
        GameImpl::removeFireFall();
        intro_menu();
        musicEnterGame();
    }));
    layer->addChild(engine::Menu::create({options, resume, restart, menu}), 3);
    // Ranks the higher of the last and the best score: with 1200 last and 900 best the player is
    // placed by 1200.
    rivalList(std::max(areaEntry(largeLevel, "curScore", cur_LevNum), areaEntry(largeLevel, "maxScore", cur_LevNum)),
              "pause", layer);
    twoLayer->addChild(layer, 55, kPauseTag);
    if (getAdsServerConfig() > 0) showAdsWithScene("zanting");
}

void setEntry_pause() {
    if (!twoLayer) return;
    // Shuts the pause screen's buttons until the back button below sets it true again.
    setPause = false;
    twoLayer->removeChildByTag(kSettingsTag);
    auto layer = PauseHold::coverLayer("pauseSettings");
    auto panel = engine::Node::create();
    panel->setName("settingsPanel");
    // The size and the centre anchor make the panel grow from the middle of the screen, while its
    // children can still be placed in the 480 by 800 screen coordinates.
    panel->setContentSize({480.f, 800.f});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(240.f, 400.f);
    panel->addChild(SettingsPage::page(device), 0);
    panel->addChild(picture(REPATHLT + "options.png", {240, 640}), 1);
    auto music = SettingsPage::row("music", 520);
    auto sound = SettingsPage::row("sound", 430);
    panel->addChild(music, 2);
    panel->addChild(sound, 2);
    drawMusic(music);
    drawSound(sound);
    panel->addChild(picture(REPATHLT + "phone.png", {240, 330}), 1);
    // Both switches are written to the save here, as 0 or 1, whether or not they were changed.
    // setPause comes last, after the panel is removed and the save made, and gives the pause
    // buttons back.
    auto back = button(REPATHAN + "menu_ais_back.png", REPATHAN + "menu_ais_back1.png", {240, 240}, "settingsBack", [] {
        soundMenu1();
        Util::removeByTagUtil(twoLayer, kSettingsTag);
        setInfoInt("x_sound_flag", soundFlag ? 1 : 0);
        setInfoInt("x_music_flag", musicFlag ? 1 : 0);
        saveInfoSep();
        setPause = true;
    });
    panel->addChild(engine::Menu::create({back}), 3);
    panel->addChild(picture(REPATHLT + "ver.png", {240, 170}), 1);
    layer->addChild(panel);
    panel->setScale(0.3f);
    panel->runAction(engine::scaleTo(0.3f, 1.f));
    twoLayer->addChild(layer, 58, kSettingsTag);
}

// ---------------------------------------------------------------- success

void sucPrompt() {
    if (!twoLayer) return;
    soundSuccess();
    stopAndDelSche();
    // This is the life that the heart and " +1" further down announce.
    updateHp(1, "suc");
    // A false scoreCurMaxFlag means a new best, despite the name. The test is strict, so equalling
    // the old best leaves the flag as it was. It runs before failSucCom, while last and best are
    // read after it.
    if (curScores > areaEntry(largeLevel, "maxScore", cur_LevNum)) scoreCurMaxFlag = false;
    failSucCom();
    // Placed after updateHp and failSucCom so that the stored gold and stars are the values those
    // calls leave behind.
    recordResult(true);
    isTwoLayer = false;
    const PointTable& ui = sucPromptUI;
    twoLayer->removeChildByTag(kResultTag);
    auto layer = resultPanel("success", "paperEnd.png", "fishSuc.png", "completed.png", ui, "complete");
    sucScreen = layer;
    // Star calls left over from an earlier success screen are stopped before startStars begins a
    // new chain.
    for (auto h : starHandles) stopSepSche(h);
    starHandles.clear();

    int last = areaEntry(largeLevel, "curScore", cur_LevNum);
    int best = areaEntry(largeLevel, "maxScore", cur_LevNum);
    if (scoreCurMaxFlag) {
        layer->addChild(wordPicture("score1.png", ui["score"]), 2);
        layer->addChild(numberLabel(std::to_string(last), ui["scoreNum"], "score"), 2);
        layer->addChild(wordPicture("bestScore1.png", ui["bestScore"]), 2);
        layer->addChild(numberLabel(std::to_string(best), ui["bestScoreNum"], "bestScore"), 2);
    } else {
        soundMaxBestScore();
        auto pic = wordPicture("scoreMax.png", ui["scoreMax"]);
        pic->setName("newBest");
        layer->addChild(pic, 2);
        layer->addChild(numberLabel(std::to_string(curScores), ui["scoreMaxNum"], "score"), 2);
    }

    // Wraps a button's action in its checks. Restart and close, with false, sound the refusal for
    // any block. Next, with true, sounds it for an open popup or an unset larEndFlag, but ignores
    // the press silently while topFUFlag is set or once next_lev_touch_flag has been cleared.
    auto gate = [](bool silentWhenPet, std::function<void()> fn) {
        return [silentWhenPet, fn = std::move(fn)] {
            if (silentWhenPet) {
                if (blockingPopupOpen() || !larEndFlag) return Audio::soundMenuUnable();
                if (InfoPet::topFUFlag || !next_lev_touch_flag) return;
            } else if (blockingPopupOpen() || InfoPet::topFUFlag || !larEndFlag) {
                return Audio::soundMenuUnable();
            }
            fn();
        };
    };
    // Restart and close share this. It leaves nextOkFlag alone, so gotoPlayUtil opens the same
    // level again; stars still due are cancelled before their screen is removed.
    auto leaveForPanel = [] {
        SucFailLayer::stopScheAfterSuc();
        stopSchedule();
        Util::removeByTagUtil(twoLayer, kResultTag);
        entrySucFailLayer = false;
        SucFailLayer::gotoPlayUtil();
    };
    std::vector<engine::MenuItemPtr> items;
    // After the last level there is nothing to go on to, so the button is left out.
    if (retryLev < LevLarImpl::allLevNums())
        items.push_back(wordButton("paopao_8.png", "paopao_9.png", "next.png", belowPaper(ui["next"]), "sucNext",
                                   gate(true, [] { nextBack_sucPrompt(); })));
    items.push_back(button(REPATHAN + "menu_restart_1.png", REPATHAN + "menu_restart_2.png", belowPaper(ui["restart"]),
                           "sucRestart", gate(false, leaveForPanel), 0.6f));
    items.push_back(button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", ui["cha"], "sucClose",
                           gate(false, leaveForPanel)));
    auto menu = engine::Menu::create();
    for (auto& i : items) menu->addItem(i);
    layer->addChild(menu, 3);
    Point hp = ui["hp"];
    auto heart = engine::Sprite::createWithSpriteFrameName("delHp.png");
    heart->setPosition(f(hp.x), f(hp.y));
    layer->addChild(heart, 2);
    auto plus = numberLabel(" +1", {hp.x + 18, hp.y}, "lifeBack");
    layer->addChild(plus, 2);
    rivalList(areaEntry(largeLevel, "maxScore", cur_LevNum), "suc", layer);

    // The layer has to be on twoLayer before the next lines: starStep gives up on a screen that is
    // not running, and addPet finds the screen by its tag.
    twoLayer->addChild(layer, 50, kResultTag);
    startStars(layer, stars_tmp);
    entrySucFailLayer = true;
    SucFailLayer::addPet();

    int wins = addResultCount("x_success_count");
    // With ads configured they show at the 4th, 6th, 8th win and so on.
    if (getAdsServerConfig() > 0 && wins > 3 && wins % 2 == 0) showAdsWithScene("guoguan");
    saveInfoSep();
}

// Goes from a won level to the next one. When the area's last level was won, it moves to the first
// level of the next area if that area is open by stars, and otherwise returns to the map.
void nextBack_sucPrompt() {
    SucFailLayer::stopScheAfterSuc();
    // The next button's gate tests this flag, so a second quick press does nothing.
    next_lev_touch_flag = false;
    stopSchedule();
    bool open = Util::isOpenHideLev();
    int last = 0;
    // Adds up the levels of the areas to this one to get the running number of its last level,
    // which is what retryLev counts in. With 15 and 20 shown levels, one hidden in each and hidden
    // levels open, area 2 ends at 16 + 21 = 37.
    for (int a = 1; a <= largeLevel; ++a) {
        AreaLevels n = areaLevels(a);
        last += n.shown + (open ? n.hidden : 0);
    }
    int area = largeLevel, place = cur_LevNum + 1;
    if (retryLev == last) {
        // Area 24 has no successor, and the test for it comes first so that area 25 is not asked
        // about.
        if (largeLevel >= 24 || !LevLarImpl::isPassLargeLevByStars(largeLevel + 1)) {
            SucFailLayer::mainBack_pause();
            return;
        }
        area = largeLevel + 1;
        place = 1;
    }
    // Written after the way out above, so mainBack_pause still sees the area and level just
    // played.
    largeLevel = area;
    cur_LevNum = place;
    Util::removeByTagUtil(twoLayer, kResultTag);
    // gotoPlayUtil reads this flag to tell going on from replaying, so it must be set before that
    // call.
    nextOkFlag = true;
    entrySucFailLayer = false;
    SucFailLayer::gotoPlayUtil();
}

// ---------------------------------------------------------------- failure

void failPrompt() {
    // Unlike sucPrompt, this records no result itself: fail10Back has done so before scheduling
    // it.
    if (!twoLayer) return;
    stopAndDelSche();
    soundFailure();
    isTwoLayer = false;
    const PointTable& ui = failPromptUI;
    twoLayer->removeChildByTag(kResultTag);
    auto layer = resultPanel("failure", "paper.png", "fishFail.png", "failureLetter.png", ui, "failure");
    for (int k = 1; k <= 3; ++k) {
        auto empty = picture(REPATH + "xingxing2.png", ui["starBub" + std::to_string(k)]);
        empty->setName("emptyStar");
        layer->addChild(empty, 3);
    }
    layer->addChild(wordPicture("score1.png", ui["score"]), 2);
    layer->addChild(numberLabel(std::to_string(areaEntry(largeLevel, "curScore", cur_LevNum)), ui["scoreNum"], "score"),
                    2);
    layer->addChild(wordPicture("levelProLetter.png", ui["percent"]), 2);
    layer->addChild(numberLabel(percentText(), ui["percentNum"], "progress"), 2);

    // Restart and close do the same thing and differ in how they refuse: close plays the refusal
    // sound, while restart stays silent.
    auto leave = [](bool refusalSound) {
        return [refusalSound] {
            if (InfoPet::topFUFlag || blockingPopupOpen()) {
                if (refusalSound) Audio::soundMenuUnable();
                return;
            }
            stopSchedule();
            Util::removeByTagUtil(twoLayer, kResultTag);
            entrySucFailLayer = false;
            SucFailLayer::gotoPlayUtil();
        };
    };
    auto restart = button(REPATHAN + "restart_01.png", REPATHAN + "restart_02.png", ui["restart"], "failRestart",
                          leave(false), 0.6f);
    // The round button carries no word of its own.
    auto word = engine::Label::create("重玩", head_ttf, 44);
    word->setAnchorPoint({0.5f, 0.5f});
    word->setPosition(75.f, 75.f);
    restart->addChild(word, 1);
    auto close = button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", ui["cha"], "failClose", leave(true));
    layer->addChild(engine::Menu::create({restart, close}), 3);
    rivalList(areaEntry(largeLevel, "maxScore", cur_LevNum), "fail", layer);

    twoLayer->addChild(layer, 50, kResultTag);
    entrySucFailLayer = true;
    // Both calls look the screen up by kResultTag, so they must follow the addChild above.
    SucFailLayer::addPet();
    SucFailLayer::addStreng();

    int losses = addResultCount("x_failed_count");
    // With ads configured they show at every third loss: 3, 6, 9.
    if (getAdsServerConfig() > 0 && losses % 3 == 0) showAdsWithScene("guanqiashibai");
    saveInfoSep();
}

namespace SucFailLayer {

void pauseEntry() {
    if (!twoLayer) return;
    twoLayer->removeChildByTag(kPauseButtonTag);
    auto item = button(REPATHAN + "pauseok.png", REPATHAN + "pauseok2.png", twoLayerUI["pause"], "pauseButton", [] {
        Audio::soundMenu2();
        // Once the level is won or lost its result screen is on its way.
        if (all_lev_suc_flag || all_lev_fail_flag) return;
        // The press has already sounded, but the pause opens just when all of these hold: no
        // screen covers the level, the three play flags are set and both x_fresh_click values are
        // 1.
        if (!isTwoLayer || !readyGoFlag || !bubPause || !waveFlag || infoInt("x_fresh_click1") != 1 ||
            infoInt("x_fresh_click2") != 1)
            return;
        stopAndDelSche();
        Util::fileAll();
        PauseHold::hold();
        pausePrompt();
    }, 0.5f);
    twoLayer->addChild(engine::Menu::create({item}), 20, kPauseButtonTag);
}

// Takes a lost level to its result screen. With limit_sea set, failSeaAltar takes over and nothing
// is recorded here. Otherwise the failure screen follows 0.2 seconds later; that delay is started
// after stopSchedule, so the stop cannot cancel it.
void fail10Back() {
    stopSchedule();
    soundMenu1();
    if (limit_sea) {
        failSeaAltar();
        return;
    }
    recordResult(false);
    playDelay(0.2f, failPrompt, "failPrompt");
}

// Breaks the star chain where it stands. A pending starEnd goes with it, so its tally and unlock
// do not happen for this screen.
void stopScheAfterSuc() {
    for (auto h : starHandles) stopSepSche(h);
    starHandles.clear();
}

// Puts the pet in use and its level-up button on the open result screen, replacing earlier ones.
// The old nodes are removed first, so a pet without a loaded animation leaves neither picture nor
// button. The pet number is fixed in the button when it is built, so a change of pet needs another
// call.
void changePet() {
    auto screen = liveChild(kResultTag);
    if (!screen) return;
    screen->removeChildByTag(kPetPicTag);
    screen->removeChildByTag(kPetUpTag);
    int pet = PetImpl::usingPet();
    const PetInfo* info = InfoPet::petInfos(pet);
    std::string animName = pet == 3 ? "petGift_pet" : (info ? info->ename : "");
    auto& cache = engine::AnimationCache::instance();
    auto anim = cache.has(animName) ? cache.getAnimation(animName) : nullptr;
    if (!anim || anim->frames().empty()) return;
    Point at = screen->getName() == "success" ? kSucPet : kFailPet;
    auto s = engine::Sprite::createWithSpriteFrame(anim->frames().front());
    // Pet 3 is shifted 15 to the right and pets from 4 on are raised by 10: on the success screen
    // pet 3 stands at 255, 95 and pet 5 at 240, 105. addPet repeats these shifts for its button,
    // so the two must change together.
    s->setPosition(f(at.x + (pet == 3 ? 15 : 0)), f(at.y + (pet >= 4 ? 10 : 0)));
    s->setScale(0.45f);
    s->setName("pet");
    s->runAction(engine::repeatForever(engine::animate(anim)));
    screen->addChild(s, 3, kPetPicTag);
    std::weak_ptr<engine::Node> weak = screen;
    auto up = button(REPATHAN + "sj_01.png", REPATHAN + "sj_02.png", {at.x, at.y - 58}, "petLevelUp", [weak, pet] {
        // The screen may be gone by the time of the press, and top_upgrade needs it as the parent
        // for what it opens.
        auto panel = weak.lock();
        if (!panel || !panel->isRunning()) return;
        if (blockingPopupOpen() || InfoPet::topFUFlag) return;
        if (!PetImpl::isEnoughUpgradeGold(pet)) return;
        soundMenu1();
        PetImpl::top_upgrade(panel, pet);
    });
    screen->addChild(engine::Menu::create({up}), 4, kPetUpTag);
}

// Adds to the pet drawn by changePet a button that opens the pet screen. The button is placed even
// when changePet found no animation to draw.
void addPet() {
    changePet();
    auto screen = liveChild(kResultTag);
    if (!screen) return;
    screen->removeChildByTag(kPetBtnTag);
    int pet = PetImpl::usingPet();
    Point at = screen->getName() == "success" ? kSucPet : kFailPet;
    auto item = button(REPATHAN + "wave100.png", REPATHAN + "wave100.png",
                       {at.x + (pet == 3 ? 15 : 0), at.y + (pet >= 4 ? 10 : 0)}, "petButton", [] {
        if (blockingPopupOpen() || InfoPet::topFUFlag) return;
        soundMenu1();
        PetSys::petEntrys(twoLayer);
    });
    // Fully transparent, so the player sees the pet itself and presses it.
    item->setOpacity(0);
    screen->addChild(engine::Menu::create({item}), 4, kPetBtnTag);
}

void addStreng() {
    auto screen = liveChild(kResultTag);
    if (!screen) return;
    screen->removeChildByTag(kStrengTag);
    auto item = button(REPATHAN + "bql_01.png", REPATHAN + "bql_02.png", kFailStreng, "failStreng", {});
    // The callback is stored in the item, so holding the item strongly there would make it keep
    // itself alive for ever.
    std::weak_ptr<engine::MenuItemImage> weak = item;
    item->setCallback([weak](engine::MenuItem&) {
        if (blockingPopupOpen() || InfoPet::topFUFlag) return;
        if (!LevLarImpl::all_top_limit()) return Audio::soundMenuUnable();
        showLoading(true);
        soundMenu1();
        auto self = weak.lock();
        // Disabled so that a second press cannot open the panel twice; the function handed to
        // streEntry_fail enables it again if the button still exists.
        if (self) self->setEnabled(false);
        streEntry_fail([weak] {
            if (auto b = weak.lock()) b->setEnabled(true);
        });
        // This is the strFlag of StreImpl, separate from the one declared in PopImpl.
        StreImpl::strFlag = "twoLayer";
    });
    screen->addChild(engine::Menu::create({item}), 4, kStrengTag);
}

// Drops the play scene and opens the map view that fits. A replay opens the same level again with
// the map items hidden. After a next, the level opens if it lies in the same area, while the first
// level of a new area leaves the player at that area's list.
void gotoPlayUtil() {
    entrySucFailLayer = false;
    // A level restarted from the pause screen ends here, with nothing folded.
    if (foldsThisLevel() == 0) recordResult(false);
    leavePlayScene();
    // Read and cleared at once, so that a later replay is not taken for a next.
    bool next = nextOkFlag;
    nextOkFlag = false;
    // The first time next leads into area 4, the island layer is shown instead of the area's list.
    // x_jumpseatime is then saved as 1, so it happens once.
    if (next && largeLevel == 4 && infoInt("x_jumpseatime") == 0) {
        PopImpl::showorHideUIAll(true);
        LevEveryImpl::jumpToIsland12Layer();
        setInfoInt("x_jumpseatime", 1);
        saveInfoSep();
        return;
    }
    LevEveryImpl::islandSepEntry();
    PopImpl::showorHideUIAll(true);
    if (next) {
        if (cur_LevNum != 1) {
            LevEveryImpl::gotoPlay(cur_LevNum);
            PopImpl::showOrHideUIItem(false);
        }
        return;
    }
    LevEveryImpl::gotoPlay(cur_LevNum);
    PopImpl::showorHideUIAll(false);
}

// Returns to the map without opening a level. Both the leave from the pause screen and a next with
// no open area can end here, so the fold count decides whether the level still has to be settled
// with saveAll and recorded as not won.
void mainBack_pause() {
    entrySucFailLayer = false;
    // A won or lost level has been folded already; a level left from the
    // pause screen is folded here, once.
    if (foldsThisLevel() == 0) {
        Util::saveAll();
        recordResult(false);
    } else {
        saveInfoSep();
    }
    leavePlayScene();
    // Set just for the two calls that follow, which run with it true, and cleared again before the
    // map items are shown.
    menuFlag = true;
    LevEveryImpl::islandSepEntry();
    LevEveryImpl::jumpToIsland12Layer();
    menuFlag = false;
    PopImpl::showorHideUIAll(true);
}

// A count left from an earlier level reads as 0: with levelFoldGeneration 6 and playGeneration 7
// the current level has not been folded yet.
int foldsThisLevel() { return levelFoldGeneration == playGeneration ? levelFoldCount : 0; }

nlohmann::json resultDump() {
    // Becomes a JSON null until a first result is recorded. The fold count below is checked
    // against the result's own generation, so it reads 0 once a later level has been folded.
    if (!lastResult.has) return nullptr;
    return {{"won", lastResult.won},
            {"points", lastResult.points},
            {"stars", lastResult.stars},
            {"gold", lastResult.gold},
            {"folded", levelFoldGeneration == lastResult.generation ? levelFoldCount : 0}};
}

namespace {
// What a script names: a node's name, the last part of a button's normal
// picture ("menu_ok_1.png"), or "#" and a tag.
bool matches(const engine::Node& node, const std::string& what) {
    // "#12" matches tag 12, while a lone "#" is treated as a name.
    if (what.size() > 1 && what[0] == '#') return std::to_string(node.getTag()) == what.substr(1);
    if (node.getName() == what) return true;
    auto* item = dynamic_cast<const engine::MenuItemImage*>(&node);
    if (!item) return false;
    const std::string& pic = item->normalImage();
    // The picture name must follow a '/' or ':' in the path, so "menu_ok_1.png" matches but its
    // tail "ok_1.png" does not.
    return pic.size() >= what.size() + 1 && pic.compare(pic.size() - what.size(), what.size(), what) == 0 &&
           (pic[pic.size() - what.size() - 1] == '/' || pic[pic.size() - what.size() - 1] == ':');
}

// The topmost visible node that matches, in drawing order.
engine::Node* findVisible(engine::Node& node, const std::string& what) {
    if (!node.isVisible()) return nullptr;
    const auto& kids = node.getChildren();
    // Children are searched from last to first and before their parent, so the node drawn on top
    // wins. A hidden parent rules out its whole subtree.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto* found = findVisible(**it, what)) return found;
    return matches(node, what) ? &node : nullptr;
}
}  // namespace

void registerDump() {
    addDumpMember("result", resultDump);
    // A reset forgets the result, the star handles and the screen, so that nothing from the
    // previous run shows in the next dump.
    addResetHook([] {
        lastResult = {};
        starHandles.clear();
        sucScreen.reset();
        PauseHold::forget();
    });
    // tapname NAME: a touch at the centre of the named node, so that a
    // script need not know where a screen puts it.
    engine::registerScriptCommand("tapname", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "'tapname' takes one argument (NAME, PICTURE or #TAG)";
        auto scene = engine::Director::instance().getRunningScene();
        engine::Node* node = scene ? findVisible(*scene, args[0]) : nullptr;
        if (!node) return "nothing visible named " + engine::scriptWord(args[0]);
        engine::Size s = node->getContentSize();
        // Converting the centre through the node takes its scale, anchor and parents into account.
        engine::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
        auto& d = engine::Director::instance();
        // The touch goes through the Director like a real one, so a layer above that swallows
        // touches can take it instead of the named node.
        d.touchBegan(at);
        d.touchEnded(at);
        return "";
    });
}

}  // namespace SucFailLayer

namespace {
// The comma turns the call into an initial value, so the registration runs during static
// initialisation without anyone calling it.
const bool dumpRegistered = (SucFailLayer::registerDump(), true);
}  // namespace

}  // namespace game
