/*
 * Supplies the shared helpers of the game: play holds, level numbering, node and label handling,
 * ready-made actions, start-up batches and a refresh of the score display. Play holds work through
 * one counter and three flags, so overlays can stack and play returns when the last one lets go.
 * Level numbering turns an area and a place into other numbers by adding up the levels of the
 * areas before it. The node helpers check for null and stop the actions of a whole subtree before
 * detaching it. The batch progress and the hold count are kept between calls until Util::init puts
 * them back to zero.
 */
#include "foundation/Util.h"

#include <cstdio>
#include <iostream>

#include "board/Board.h"
#include "board/GameImpl.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "foundation/Audio.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoProp.h"
#include "foundation/InfoRate.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoScore.h"
#include "foundation/InfoSpeed.h"
#include "foundation/InfoStre.h"
#include "levelflow/LevLarLayer.h"
#include "specials/Anims.h"
#include "specials/Freeze.h"

namespace game {

void devlog(const std::string& text) {
    if (limit_log) std::cout << text << std::endl;
}

engine::ScheduleHandle performWithDelay(float delay, std::function<void()> fn, std::string name) {
    return engine::Director::instance().getScheduler().scheduleOnce(std::move(fn), delay,
                                                                   std::move(name));
}

void stopSepSche(engine::ScheduleHandle handle) {
    engine::Director::instance().getScheduler().unschedule(handle);
}

namespace Util {
void pauseBub() {
    ++playHoldCount;
    // Despite their names, these flags are true while play runs and false while it is held.
    isGameLayerPause = false;
    isShootLayerPause = false;
    bubPause = false;
}
}  // namespace Util

// The count stops at zero, so a resume without a matching pause still sets the flags and starts
// the delay. With two holds open, the first call takes the count from 2 to 1 and returns; the
// second reaches 0 and restarts play.
void resumeBub() {
    // Holds nest: an overlay closing over another one must not let play run
    // under the one still open.
    if (playHoldCount > 0) --playHoldCount;
    if (playHoldCount > 0) return;
    isGameLayerPause = true;
    isShootLayerPause = true;
    bubPause = true;
    performWithDelay(3.f, [] { setIceFlagPause(); }, "resumeBub.setIceFlagPause");
}

// Only ever grows the table to pot entries; a table already that long is left as it is.
void resetTable() {
    if (pot > sours.size()) sours.extend(pot);
}

// Moves the pending wave balls into the record. The pending count is zeroed once added, so a
// second call adds nothing, and the save comes last so that it follows both changes. The sum is
// made in 64 bits.
void waveEverLevs() {
    setInfoInt("x_waveNum", static_cast<long long>(infoInt("x_waveNum")) + wavePropNum);
    wavePropNum = 0;
    saveInfoSep();
}

// Mirrors 1 to 5 around 3: 1 gives 5, 2 gives 4 and 3 stays. Any other value gives 1.
int changeHeadSite(int j) { return j >= 1 && j <= 5 ? 6 - j : 1; }

std::string checkDevice() { return device; }

std::string getIpadAndIp5Pic(const std::string& name) { return name; }

// The host loading indicator exists only in the iOS build, which this is not.
void showLoading(bool flag) {}

void clearMemory() {}

// ---- level numbering ----

int areaShownBefore(int area) {
    int s = 0;
    // The area itself is not counted, so area 1 gives 0. The bound of 24 keeps the index within
    // the areas summed here, however large the argument.
    for (int a = 1; a < area && a <= 24; ++a) s += largeToSmall[a].shown;
    return s;
}

int areaHiddenBefore(int area) {
    int h = 0;
    for (int a = 1; a < area && a <= 24; ++a) h += largeToSmall[a].hidden;
    return h;
}

int displayedNumberOf(int area, int place) { return areaShownBefore(area) + place; }

// A hidden place shares the row of a shown one. With 30 shown levels before the area and 10 in it,
// place 12 becomes 2 and gives row 32, the same as place 2.
int tableRowOf(int area, int place) {
    int sh = areaLevels(area).shown;
    int p = place > sh ? place - sh : place;
    return areaShownBefore(area) + p;
}

// Shown levels are numbered straight through the areas; hidden ones have their own run above
// hideLevBase. With 10 shown levels here and 4 hidden ones in earlier areas, place 12 gives
// hideLevBase + 4 + 2.
int fileIdOf(int area, int place) {
    int sh = areaLevels(area).shown;
    if (place > sh) return hideLevBase + areaHiddenBefore(area) + (place - sh);
    return areaShownBefore(area) + place;
}

int runningNumberOf(int area, int place, bool hiddenOpen) {
    int sh = areaLevels(area).shown;
    // Areas without hidden levels never count the earlier ones.
    bool open = hiddenOpen && areaLevels(area).hidden > 0;
    // With 30 shown and 4 hidden levels before the area, place 3 gives 37 when open and 33
    // otherwise. A place beyond the shown levels counts the earlier hidden ones even when
    // hiddenOpen is false.
    if (open || place > sh) return areaShownBefore(area) + areaHiddenBefore(area) + place;
    return areaShownBefore(area) + place;
}

static int seaAltarLev() { return infoInt("x_seaAltar_lev", 0); }

int getAllSepLevsByLarLevel(int area) {
    AreaLevels l = areaLevels(area);
    return area <= seaAltarLev() ? l.shown + l.hidden : l.shown;
}

int getRunningLevels() {
    AreaLevels l = areaLevels(largeLevel);
    return Util::isOpenHideLev() ? l.shown + l.hidden : l.shown;
}

int getRetryLevByCurLevNum() { return tableRowOf(largeLevel, cur_LevNum); }

int getShowHideLevRunning() {
    int id = fileIdOf(largeLevel, cur_LevNum);
    devlog("--re_tmp = " + std::to_string(id));
    return id;
}

// Gives 1 for the first hidden level of the area; zero or less means that the current level is a
// shown one.
int showHideLev_dis() { return cur_LevNum - areaLevels(largeLevel).shown; }

namespace Util {

namespace {
void stopTree(engine::Node& n) {
    // Iterative walk: a deep tree must not exhaust the stack.
    std::vector<engine::Node*> todo{&n};
    while (!todo.empty()) {
        engine::Node* cur = todo.back();
        todo.pop_back();
        cur->stopAllActions();
        for (const auto& c : cur->getChildren()) todo.push_back(c.get());
    }
}
}  // namespace

void removeByTagUtil(const engine::NodePtr& parent, int tag) {
    if (!parent) return;
    engine::NodePtr child = parent->getChildByTag(tag);
    if (!child) return;
    stopTree(*child);
    parent->removeChild(child);
}

void removeSepNodeUtil(const engine::NodePtr& parent, const engine::NodePtr& child) {
    // A child that hangs under another parent is left alone, with its actions still running.
    if (!parent || !child || child->getParent() != parent.get()) return;
    stopTree(*child);
    parent->removeChild(child);
}

void removeAllChildrenUtil(const engine::NodePtr& node) {
    if (!node) return;
    // Only the subtrees below the node are stopped; actions on the node itself go on.
    for (const auto& c : node->getChildren()) stopTree(*c);
    node->removeAllChildren();
}

void stopAllActionsUtil(const engine::NodePtr& node) {
    if (node) node->stopAllActions();
}

void labelSetStringUtil(const engine::NodePtr& label, const std::string& value) {
    if (!label || !label->isVisible()) return;
    if (auto* l = dynamic_cast<engine::Label*>(label.get()))
        l->setString(value);
    else if (auto* b = dynamic_cast<engine::LabelBMFont*>(label.get()))
        b->setString(value);
}

void labelSetStringUtil(const engine::NodePtr& label, long long value) {
    labelSetStringUtil(label, std::to_string(value));
}

void shakeUtil(const engine::NodePtr& node) {
    if (!node) return;
    node->runAction(engine::repeatForever(engine::sequence(
        {engine::scaleTo(0.65f, 0.95f, 1.03f), engine::scaleTo(0.65f, 1.03f, 0.95f)})));
}

engine::ActionPtr larSmaActionUtil(float outTime, float inTime) {
    return engine::repeatForever(
        engine::sequence({engine::fadeOut(outTime), engine::fadeIn(inTime)}));
}

engine::ActionPtr scaleToActionUtil(float t1, float s1, float t2, float s2, bool repeatForever) {
    auto seq = engine::sequence({engine::scaleTo(t1, s1), engine::scaleTo(t2, s2)});
    return repeatForever ? engine::repeatForever(seq) : seq;
}

engine::ActionPtr tdlrShakeUtil() {
    return engine::repeatForever(engine::sequence(
        {engine::moveBy(0.3f, {-2.f, 2.f}), engine::moveBy(0.3f, {2.f, 2.f})}));
}

// One picture name per decimal digit, from left to right: 305 with prefix "n" gives n3.png,
// n0.png, n5.png. A negative number is shown as 0.
std::vector<std::string> scoresPicAll(const std::string& prefix, long long n) {
    if (n < 0) n = 0;
    std::vector<std::string> names;
    for (char c : std::to_string(n)) names.push_back(prefix + c + ".png");
    return names;
}

engine::AnimationPtr buildAnimViaName(const std::string& name) {
    auto it = Anims.find(name);
    if (it == Anims.end()) return nullptr;
    const AnimRow& row = it->second;
    auto& frames = engine::SpriteFrameCache::instance();
    // The sheet has to be loaded before its frames are looked up by name; a frame that is not
    // found is left out of the animation.
    frames.addSpriteFramesWithFile(REPATHTX + row.plist);
    std::vector<engine::SpriteFramePtr> list;
    for (const auto& f : row.sf)
        if (auto frame = frames.getSpriteFrame(f)) list.push_back(frame);
    return engine::Animation::create(list, row.delay);
}

engine::ActionPtr getAnimViaName(const std::string& name) {
    auto anim = buildAnimViaName(name);
    return anim ? engine::animate(anim) : nullptr;
}

bool isOpenHideLev() { return seaAltarLev() >= largeLevel; }

void requireScript() {
    // Batch n runs when the count reaches (n - 1) * 1000; the count is kept.
    while (requireProgress < 10000) {
        // Progress 0 gives batch 1 and 4000 gives batch 5, so the tables are initialised before
        // the audio. Batches without a case only move the progress on, and at 10000 the loop ends.
        int batch = requireProgress / 1000 + 1;
        switch (batch) {
            case 1:
                InfoSpeed::init();
                InfoScore::init();
                InfoRate::init();
                InfoIntro::init();
                InfoProp::init();
                InfoPet::init();
                InfoBoss::init();
                break;
            case 5: Audio::init(); break;
            default: break;
        }
        requireProgress += 1000;
    }
}

void loadSSA() {
    GameImpl::loadScoreFirst();
    loadStreFirst();
}

void calSaveLoadScore() {
    // The fold only brings the HUD's labels up to date: whatever the re-read
    // finds, the record must not keep it, or the level's end would count the
    // gold, energy and wave balls a second time.
    nlohmann::json before = infoSours;
    if (foldLevelForDisplay) {
        foldLevelForDisplay();
    } else {
        GameImpl::culateScore();
    }
    if (!GameImpl::loadInfo()) infoSours = std::move(before);
}

void fileAll() { calSaveLoadScore(); }

void loadSour_musicSound() {
    auto apply = [](const char* key, bool& flag) {
        auto it = infoSours.find(key);
        // Only a JSON number equal to 1 switches on; a stored true or the text "1" is no number
        // and switches off.
        if (it != infoSours.end()) flag = it->is_number() && it->get<double>() == 1;
    };
    apply("x_sound_flag", soundFlag);
    apply("x_music_flag", musicFlag);
}

void itemGoldAdd_update() { LevLarLayer::upGoldItem(); }

void init() {
    playHoldCount = 0;
    // Back at zero, the next requireScript call runs every batch again.
    requireProgress = 0;
    loadingShow = false;
}

}  // namespace Util
}  // namespace game
