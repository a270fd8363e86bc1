/*
 * Builds the buttons of the level HUD and carries out their taps: firing a wave ball, or replacing
 * the ball in the launcher with a deep-sea bomb or a pet ball. The counts live in infoAll and the
 * saved fields; after a change the badge node is dropped and drawn anew. A tap first passes a row
 * of shared play flags, and no ball or charge is spent until they all agree. The launcher is
 * changed in two places that must stay in step: bub1 holds the colour, and jBjLayer holds the
 * sprite under the bub1 tag.
 */
#include "board/PlayButtons.h"

#include <algorithm>
#include <string>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/Launcher.h"
#include "board/LevelEnd.h"
#include "board/LevelTimers.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "board/SaveLink.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "extras/PetBall.h"
#include "extras/PetImpl.h"
#include "foundation/Audio.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"
#include "specials/BoardPushes.h"
#include "specials/HudTips.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

constexpr int kDeepSeaBomb = 60;
constexpr const char* kWaveMenu = "waveMenu";
constexpr const char* kSteelMenu = "steelMenu";
constexpr float kArt = 0.7f;

engine::Vec2 v(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// Returns right after the removal, because removing a child changes the list being walked. One
// call therefore removes one node of that name.
void removeNamed(const char* name) {
    if (!twoLayer) return;
    for (const auto& c : twoLayer->getChildren()) {
        if (c && c->getName() == name) {
            c->removeFromParent();
            return;
        }
    }
}

// Takes the pointer by reference and empties it, so that a later redraw does not work on a node
// already taken off.
void dropNode(engine::NodePtr& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

constexpr float kBadgeScale = 0.36f;
// The wave and steel-charge buttons beside the launcher base are drawn smaller
// than the pet's, so that the strip below the fail line holds them all.
constexpr float kSideButtonScale = 0.55f;

// Where a button's count badge (or the empty-charge mark) goes: over the
// button's lower rim, kept inside the screen.
Point badgePoint(Point button) {
    // Half the drawn badge is 130 * 0.36 / 2 = 23.4 wide, so a button at x 10 gets its badge at x
    // 23.4. A button at y 20 would put it at 0, and the floor lifts it to 8.
    constexpr double halfBadge = 130 * kBadgeScale / 2;
    double x = std::clamp(button.x, halfBadge, screenWidth - halfBadge);
    return {x, std::max(button.y - 20, 8.0)};
}

// A count on the "ct.png" badge in the gold bitmap font.
engine::NodePtr badge(int count, Point button) {
    auto pic = engine::Sprite::create(REPATHLT + "ct.png");
    pic->setPosition(v(badgePoint(button)));
    pic->setScale(kBadgeScale);
    auto text = engine::LabelBMFont::create(std::to_string(count), REPATHFNT + "zt_gold.fnt");
    engine::Size sz = pic->getContentSize();
    text->setPosition(sz.width / 2, sz.height / 2);
    text->setName("count");
    pic->addChild(text);
    return pic;
}

// The wave and steel buttons overwrite the kArt scale set here with their own; the pet button
// keeps it.
engine::MenuItemImagePtr imageButton(const std::string& pic, Point at, const char* name, void (*tap)()) {
    auto item = engine::MenuItemImage::create(pic, pic, [tap](engine::MenuItem&) { tap(); });
    item->setPosition(v(at));
    item->setScale(kArt);
    item->setName(name);
    return item;
}

bool anyFreshStepPending() {
    for (const char* f : {"x_fresh_click1", "x_fresh_click2", "x_fresh_rebound"})
        if (infoInt(f) == 0) return true;
    return false;
}

Point waveButtonPoint() { return twoLayerUI["wave"]; }

}  // namespace

Point steelButtonPoint() { return twoLayerUI["shop"]; }

// The same sum that energyAllDeal hands to the wave badge.
int wavesHeld() { return SaveLink::savedWaveNum() + infoAll.waveNum + wavePropNum; }

void buildPlayButtons() {
    // The pointers are emptied without removing the nodes, which belonged to the previous HUD.
    waveCtSpr = propCtSpr = addSpr_deepsea = all_petEffSpr = nullptr;
    // From here on, a wave ball gained or spent in the points code redraws the badge through this
    // hook.
    energyAllDealHook = updateEnergy;
    if (infoInt("x_fresh_wavesBall") == 1) energyMenu();
    if (infoInt("x_fresh_steelBall") == 1) deepSeaBombMenu();
    int pet = PetImpl::usingPet();
    if (PetImpl::isGetPet(pet)) petMenu(pet);
}

// ---- wave button ----

void energyMenu() {
    if (!twoLayer) return;
    // Read before waveEverLevs changes the saved count, so that the bought balls are added once.
    int count = infoInt("x_waveNum");
    if (is37Wave()) {
        count += wavePropNum;
        // Bought wave balls join the saved count at once, so that leaving the
        // level without firing them loses none.
        waveEverLevs();
    }
    updateEnergy(count);
    // Takes away an earlier button, so that a repeated call does not stack two.
    removeNamed(kWaveMenu);
    auto item = imageButton(REPATHAN + "wave.png", waveButtonPoint(), "waveButton", waveCallBack);
    item->setScale(kSideButtonScale);
    bool upgraded = isStrength(strengthSeq.waveRes);
    auto fish = engine::Sprite::create(REPATH + (upgraded ? "fish_2.png" : "fish_1.png"));
    engine::Size sz = item->getContentSize();
    fish->setPosition(sz.width / 2, sz.height / 2);
    item->addChild(fish, 1);
    auto menu = engine::Menu::create({item});
    menu->setName(kWaveMenu);
    twoLayer->addChild(menu, 9);
}

void updateEnergy(int count) {
    if (!twoLayer) return;
    dropNode(waveCtSpr);
    Point at = waveButtonPoint();
    waveCtSpr = badge(count, at);
    twoLayer->addChild(waveCtSpr, 10);
}

void waveCallBack() {
    if (!readyGoFlag || !isWaveEnough()) return;
    // Mind the sense of isGameLayerPause: the tap goes through when it is true.
    if (!isGameLayerPause || !waveFlag || all_lev_fail_flag || all_lev_suc_flag) return;
    // The ball is taken from the counts first; waveSub also redraws the badge and saves.
    waveSub();
    waveBall();
}

// ---- steel-charge button ----

void deepSeaBombMenu() {
    if (!twoLayer) return;
    removeNamed(kSteelMenu);
    auto item = imageButton(REPATHAN + "wave100.png", steelButtonPoint(), "steelButton", propCallBack_steelDeepBomb);
    item->setScale(kSideButtonScale);
    auto bomb = makeBubSprite(kDeepSeaBomb);
    engine::Size sz = item->getContentSize();
    bomb->setPosition(sz.width / 2, sz.height / 2);
    item->addChild(bomb, 1);
    auto menu = engine::Menu::create({item});
    menu->setName(kSteelMenu);
    twoLayer->addChild(menu, 9);
    deepSeaUpdateOrRemove();
}

// Leaves one of two marks on the button: the count badge when charges are held, the add mark when
// there are none. Both old nodes are dropped first, so a change from 1 to 0 swaps the badge for
// the mark.
void deepSeaUpdateOrRemove() {
    if (!twoLayer) return;
    dropNode(addSpr_deepsea);
    dropNode(propCtSpr);
    // Also clears a badge that stands under the tag while propCtSpr no longer points to it.
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.steelNum);
    Point at = steelButtonPoint();
    int held = infoInt("x_steel_num");
    if (held > 0) {
        propCtSpr = badge(held, at);
        twoLayer->addChild(propCtSpr, 10, tagNums.twoLayer.steelNum);
    } else {
        addSpr_deepsea = engine::Sprite::createWithSpriteFrameName("add2.png");
        addSpr_deepsea->setScale(0.6f);
        addSpr_deepsea->setPosition(v(badgePoint(at)));
        twoLayer->addChild(addSpr_deepsea, 10);
    }
}

void propCallBack_steelDeepBomb() {
    // A non-empty seqTable means that a removal is still being played, so the launcher is not
    // changed under it.
    if (!isTwoLayer || all_lev_suc_flag || all_lev_fail_flag || !readyGoFlag || !seqTable.empty() ||
        !tmpSB.empty() || !changeBubFlag || anyFreshStepPending()) {
        Audio::soundMenuUnable();
        return;
    }
    soundMenu1();
    int held = infoInt("x_steel_num");
    // With the bomb already loaded a second tap ends here, so it costs no second charge.
    if (held <= 0 || !isGameLayerPause || bub1 == kDeepSeaBomb) return;
    setInfoInt("x_steel_num", held - 1);
    saveInfoSep();
    deepSeaUpdateOrRemove();
    // The ball that was waiting to be shot is overwritten, not put back in the queue.
    bub1 = kDeepSeaBomb;
    soundANextBubJump();
    if (jBjLayer) {
        jBjLayer->removeChildByTag(tagNums.jBjLayer.bub1);
        auto cur = launcherBubSprite(kDeepSeaBomb, 1);
        cur->setPosition(static_cast<float>(bubpos.x), static_cast<float>(bubpos.y));
        jBjLayer->addChild(cur, 1, tagNums.jBjLayer.bub1);
    }
    // The plain arrow straight up with the steel cone; aiming stays as it was.
    bool aim = touchFlag;
    addHeadSprite();
    touchFlag = aim;
}

// ---- pet button ----

void petMenu(int pet) {
    if (!twoLayer) return;
    bool slowPet = PetImpl::isGuiGui(pet);
    // A pet for which isGuiGui holds gets its animation but no button, whatever the number of pet
    // balls. The others get neither once their balls are used up.
    if (infoAll.petMulNum <= 0 && !slowPet) return;
    if (!slowPet) {
        Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petMenu);
        auto item = imageButton(REPATHAN + "wave100.png", kPetButtonPoint, "petButton", petChangeBub);
        // Under the pet's animation: the pet stands on its button.
        twoLayer->addChild(engine::Menu::create({item}), 0, tagNums.twoLayer.petMenu);
    }
    const PetInfo* info = InfoPet::petInfos(pet);
    if (!info) return;
    // The two kinds of animation stand under different tags. Each branch clears the other kind, so
    // that a change of pet leaves no second figure, and tag must name the node just made for the
    // scaling below to find it.
    int tag = tagNums.twoLayer.petFhAni;
    if (pet == PetImpl::getPetSeqByName(petConst.cwName)) {
        Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petAniHaveEvy);
        Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petAniHave);
        petCaiWeiAni();
    } else {
        Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petFhAni);
        Effect::petEveryPetAni(twoLayer, info->ename, 70.f, 70.f);
        tag = tagNums.twoLayer.petAniHaveEvy;
    }
    // In play the pet stands smaller, up and to the left of its point, so
    // that the waiting bubble beside it stays in full view.
    if (auto a = twoLayer->getChildByTag(tag)) {
        a->setScale(0.55f);
        a->setAnchorPoint({0.75f, 0.3f});
    }
}

void removePetTipsStr() { Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petTips); }

void setPetBubVState() { petCw_bubV_flag = true; }

namespace {
void refuse() { Audio::soundMenuUnable(); }

void showPetBallsTip() {
    if (!twoLayer) return;
    // Without this the timer of an earlier tip would still run and take the new tip away before
    // its 4 seconds are over.
    stopSepSche(petTipScheHandleId);
    removePetTipsStr();
    auto tip = engine::Sprite::create(REPATHLT + "petEnergy.png");
    tip->setPosition(150.f, 130.f);
    tip->runAction(Util::larSmaActionUtil(0.8f, 0.8f));
    twoLayer->addChild(tip, 12, tagNums.twoLayer.petTips);
    // The timer holds the HUD weakly: it neither keeps a closed HUD alive nor touches one that is
    // gone.
    std::weak_ptr<engine::Layer> hud = twoLayer;
    petTipScheHandleId = performWithDelay(4.f, [hud] {
        if (auto l = hud.lock()) Util::removeByTagUtil(l, tagNums.twoLayer.petTips);
    }, "petTipScheHandleId");
}
}  // namespace

void petChangeBub() {
    // Once the level has ended the result screens own the screen: no feed
    // popup under them, no pet ball and no stamina spent after the level.
    if (all_lev_suc_flag || all_lev_fail_flag || !isTwoLayer) return refuse();
    // petCw_bubV_flag is false for 2 seconds after a pet ball was loaded, which keeps quick taps
    // from loading another.
    if (!changeBubFlag || !bubPause || !petCw_bubV_flag) return refuse();
    int pet = PetImpl::usingPet();
    if (PetImpl::isHungry(pet)) {
        PopImpl::petFeedTop(twoLayer);
        return;
    }
    int ball = PetImpl::getPetColor(pet);
    // 0 means that the pet has no ball colour; a ball equal to bub1 is already in the launcher,
    // and loading it again would waste one.
    if (ball == 0 || ball == bub1) return refuse();
    if (infoAll.petMulNum <= 0) {
        refuse();
        showPetBallsTip();
        return;
    }
    // This is the last refusal. Stamina, ball count and cool-down change below it, so a refused
    // tap costs nothing.
    if (all_game_pet_skillCd_flag) return refuse();
    // Clearing the flag makes stamina fall by one for the first ball loaded while it is set, not
    // for every ball.
    if (all_game_pet_feed_flag) {
        all_game_pet_feed_flag = false;
        auto& rec = petRecord(pet);
        // A missing or non-numeric stamina is read as 0 instead of throwing.
        int stamina = rec.contains("delege") && rec["delege"].is_number() ? rec["delege"].get<int>() : 0;
        rec["delege"] = stamina - 1;
        saveInfoSep();
    }
    bub1 = ball;
    soundANextBubJump();
    if (jBjLayer) {
        jBjLayer->removeChildByTag(tagNums.jBjLayer.bub1);
        auto cur = launcherBubSprite(ball, 1);
        // The new ball starts at the pet and jumps to the launcher, while bub1 already holds its
        // colour.
        cur->setPosition(v(kPetButtonPoint));
        cur->runAction(engine::jumpTo(static_cast<float>(speNums.jumpTime),
                                      {static_cast<float>(bubpos.x), static_cast<float>(bubpos.y)},
                                      static_cast<float>(bub_height + 20), 1));
        jBjLayer->addChild(cur, 1, tagNums.jBjLayer.bub1);
    }
    all_game_pet_skillCd_flag = true;
    infoAll.petMulNum -= 1;
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.petCwAni);
    // With 3 balls, loading one leaves 2 and the cool-down runs; after the last ball no countdown
    // is started and the cool-down flag is left set.
    if (infoAll.petMulNum > 0) PetImpl::petSkillCd();
    petCw_bubV_flag = false;
    playDelay(2.f, setPetBubVState, "setPetBubVState");
}

// ---- tips and the pet streak ----

namespace GameImpl {

void petSpeEff(double x, double y) {
    // The flag is used up by one streak, so it must be set again before the next. The faded node
    // stays in all_petEffSpr until another streak replaces it.
    if (!all_petSpeEff_flag || !twoLayer) return;
    dropNode(all_petEffSpr);
    all_petSpeEff_flag = false;
    auto s = engine::Sprite::create(REPATHXG + "xg_speBub_line.png");
    s->setPosition(static_cast<float>(x), static_cast<float>(y));
    s->setRotation(static_cast<float>(angle_retain));
    s->setScaleY(0.1f);
    s->runAction(engine::sequence({engine::scaleTo(0.2f, 2.f, 0.2f), engine::fadeOut(0.1f)}));
    all_petEffSpr = s;
    twoLayer->addChild(s, 6);
}

bool isTipWave() { return infoInt("x_fresh_wavesBall") == 1; }

bool isTipSteel() {
    if (infoInt("x_fresh_steelBall") != 1) return false;
    auto bottom = getBottomDis();
    // No distance, or one not above linePot.d, means no tip, even on a boss level.
    if (!bottom || *bottom <= linePot.d) return false;
    if (isBoss()) return true;
    int wood = 0, stone = 0;
    for (const BubblePtr& b : getEyeBubs()) {
        if (!b) continue;
        wood += b->bubColor == 27;
        stone += b->bubColor == 28;
    }
    // Counts the bubbles in view: 5 of colour 27 with 2 of colour 28 give no tip, while 6 of the
    // first or 3 of the second are enough.
    return wood >= 6 || stone >= 3;
}

bool isTipPet() { return !PetImpl::isGetPet(PetImpl::usingPet()); }

void stopAndDelSche() {
    for (engine::ScheduleHandle h :
         {petTipScheHandleId, tipPetScheHandleId, tipWaveScheHandleId, tipSteelScheHandleId, fireScheHandleId})
        stopSepSche(h);
    // The timer that would have removed this tip has just been stopped, so the tip has to go here
    // or it would stay up.
    removePetTipsStr();
}

}  // namespace GameImpl

void addButtonsDump(nlohmann::json& play) {
    play["timers"] = runningTimersDump();
    play["wavesHeld"] = wavesHeld();
    play["steelHeld"] = infoInt("x_steel_num");
    play["petBallsLeft"] = infoAll.petMulNum;
    play["petCooldown"] = all_game_pet_skill_cd;
}

}  // namespace game
