/*
 * Draws the pet screen with its popups, two pet popups for the play screen, and a first-time intro
 * over the map. petEntrys builds the screen and records it in screenState; after that a tap on the
 * strip or a button changes the pet record through the PetImpl rules, and the affected part is
 * removed by tag and drawn again from the record. Two shared flags gate the taps: topFUFlag while
 * a pet popup is open, hpBuyFlag for popups of the play side. Closing runs through petBack for the
 * screen and closeInPlay for the in-play popups, which put back the state their openers changed.
 */
#include "extras/PetScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardScan.h"
#include "board/LevelTimers.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "extras/PetImpl.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"
#include "foundation/Util.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/PopImpl.h"
#include "levelflow/SucFailLayer.h"
#include "specials/HudTips.h"

namespace game {

namespace {

// The strip's view: 400 x 200, 40 units from the left at the bottom.
constexpr float kViewW = 400.f, kViewH = 200.f, kViewX = 40.f, kViewY = 10.f;
// Added to screenWidth for the strip's scroll width. By framePoint and kFrameW a strip of n pets
// ends at 136n - 3, for example 813 for six, so the width has to reach that far for the last frame
// to scroll fully into view.
constexpr float kContentExtra = 350.f, kContentH = 300.f;
// The touch box of one frame, centred on framePoint. It is 130 wide on a pitch of 136, so
// neighbours leave a gap of 6 units and a point can match one pet at most.
constexpr float kFrameW = 130.f, kFrameH = 170.f;
// How far a finger may slide sideways and still count as a tap on the strip rather than a scroll.
constexpr float kDragLimit = 50.f;
// The moving bar inside a stamina bar's holder; the level-up popup's parts
// (level, description and button, rebuilt after each step); the level-up
// popup on its parent.
constexpr int kBarTag = tagNums.petLayer.petFeedLt;
constexpr int kPartsTag = tagNums.petLayer.petTopLevDes;
// popupLayer gives its frame picture this same number, but the frame is a child of the popup and
// the popup a child of its parent, so a lookup on either node finds only its own.
constexpr int kLevelUpTag = tagNums.petLayer.petTop;

// Where the chosen pet stands, with its lights.
constexpr engine::Vec2 kPetAt{240.f, 625.f};

const std::string kFont = REPATHFNT + "zt_gold.fnt";
// Text on the light panels and popups: dark enough to read on cream.
constexpr engine::Color3 kInk{40, 70, 120};
constexpr engine::Color3 kEvolutionInk{215, 95, 0};
const std::string kCountFont = REPATHFNT + "sz3.fnt";

// A popup of the pet screen, the level-start panel or a result screen: while
// it is in the running tree the pet buttons under it refuse. Leaving the
// tree in any way (its close, its parent's removal, its scene's pop) lets go,
// so a screen that leaves with a popup open never leaves the buttons dead.
class PetPopup : public engine::Layer {
public:
    void onEnter() override {
        Layer::onEnter();
        InfoPet::topFUFlag = true;
    }
    void onExit() override {
        InfoPet::topFUFlag = false;
        Layer::onExit();
    }
};

// What the screen was opened over. It decides in petBack which interface comes back and who is
// told that the pet may have changed.
enum class Opener { Map, LevelStart, Result };

// The one open pet screen. The pointers are weak because the node tree owns the nodes: once the
// screen is removed by whatever path, they stop holding it open and petEntrys can build a new one.
struct ScreenState {
    std::weak_ptr<engine::Layer> layer;
    std::weak_ptr<engine::ScrollView> view;
    std::weak_ptr<engine::Layer> parent;
    Opener opener = Opener::Map;
};
ScreenState screenState;

engine::SpritePtr pic(const std::string& file, float x, float y, float scale = 1.f) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

// A tag of -1 leaves the label untagged; tagged ones are those later removed and redrawn on their
// own, such as the level and the food count.
engine::NodePtr bmText(const std::string& text, const std::string& font, float x, float y, float scale,
                       int tag = -1) {
    auto l = engine::LabelBMFont::create(text, font);
    l->setPosition(x, y);
    l->setScale(scale);
    if (tag >= 0) l->setTag(tag);
    return l;
}

// Left-aligned text without a box is anchored by its left edge, so x is where it starts. With a
// box, x is the centre of the box even for left-aligned text.
engine::NodePtr ttf(const std::string& text, float size, engine::Color3 color, float x, float y,
                    engine::Size box = {}, engine::TextHAlign h = engine::TextHAlign::Center) {
    auto l = engine::Label::create(text, letter_ttf, size, box, h, engine::TextVAlign::Center);
    l->setAnchorPoint({h == engine::TextHAlign::Left && box.width == 0 ? 0.f : 0.5f, 0.5f});
    l->setPosition(x, y);
    l->setColor(color);
    return l;
}

// The item keeps the callback for as long as it lives, so a callback placed on a popup should hold
// that popup weakly; a strong pointer would make the popup own itself.
engine::MenuItemPtr button(const std::string& normal, const std::string& pressed, float x, float y,
                           const std::string& name, std::function<void()> fn, float scale = 0.8f) {
    auto item = engine::MenuItemImage::create(normal, pressed, [fn = std::move(fn)](engine::MenuItem&) { fn(); });
    item->setPosition(x, y);
    item->setScale(scale);
    item->setName(name);
    return item;
}

void addMenu(const engine::NodePtr& parent, const engine::MenuItemPtr& item, int z = 5) {
    parent->addChild(engine::Menu::create({item}), z);
}

std::string petName(int pet) { return std::string(PetImpl::getPetNameBySeq(pet)); }

int fullStamina(int pet) { return petFullStamina(pet); }

// A stamina bar: the empty bar with the full one over it, filled from the left
// and running in 1 s from `from` percent to the pet's stamina.
engine::NodePtr staminaBar(int pet, float x, float y, float from, int tag = -1) {
    // The holder carries the position and the caller's tag, while the moving bar inside is found
    // by kBarTag. That lets barPercent, redrawFeed and updateFeed_topSyn reach the bar of
    // whichever popup or panel they are given.
    auto holder = engine::Node::create();
    holder->setPosition(x, y);
    if (tag >= 0) holder->setTag(tag);
    holder->addChild(pic(REPATHPET + "process_1.png", 0, 0));
    auto bar = engine::ProgressTimer::create(engine::Sprite::create(REPATHPET + "process_2.png"));
    bar->setMidpoint({0.f, 0.5f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(from);
    bar->setName("staminaBar");
    bar->runAction(engine::progressTo(1.f, PetImpl::staminaPercent(pet)));
    holder->addChild(bar, 1, kBarTag);
    return holder;
}

// Reads the percentage the bar has at this moment, which during its 1 s run lies between the old
// and the new value. A missing holder or bar counts as empty.
float barPercent(const engine::NodePtr& holder) {
    if (!holder) return 0.f;
    auto bar = std::dynamic_pointer_cast<engine::ProgressTimer>(holder->getChildByTag(kBarTag));
    return bar ? bar->getPercentage() : 0.f;
}

// Dim picture and frame of every pet popup.
// A layer that takes every touch its buttons leave, on the dim picture.
void dimCover(engine::Layer& layer, const std::string& name) {
    layer.setName(name);
    layer.setTouchEnabled(true);
    // Lower numbers hear a touch first, so popups at -20 come before the pet screen at -5, and the
    // strip gets no taps from under a popup.
    layer.setTouchPriority(-20);
    layer.onTouchBegan([](const engine::Touch&) { return true; });
    auto dim = engine::Sprite::create(REPATHBJ + "menghui.png");
    dim->setPosition(240.f, 400.f);
    dim->setScale(0.75f, 800.f / 960.f);
    layer.addChild(dim, 0);
}

// Pet screen popups pass true and get a PetPopup, which ties topFUFlag to their time in the tree.
// In-play popups pass false and leave that flag alone, since they work with hpBuyFlag and waveFlag
// instead.
std::shared_ptr<engine::Layer> popupLayer(const std::string& name, bool holdsPetFlag) {
    std::shared_ptr<engine::Layer> layer =
        holdsPetFlag ? std::make_shared<PetPopup>() : std::make_shared<engine::Layer>();
    dimCover(*layer, name);
    auto frame = pic(REPATHBJ + "top_all.png", 240.f, 430.f, 0.7f);
    layer->addChild(frame, 1, tagNums.petLayer.petTop);
    return layer;
}

// Looked up anew on each use because addPetInfos replaces the panel; a pointer kept across that
// call would refer to the removed one. Null when the screen is closed.
engine::NodePtr infoPanel() {
    auto s = PetSys::screen();
    return s ? s->getChildByTag(tagNums.petLayer.petInfo) : nullptr;
}

// ---- the info panel ----

void drawCommon(const engine::NodePtr& panel, int pet, const PetInfo& info) {
    panel->addChild(pic(REPATHAN + "btn_beike.png", 55.f, 700.f, 0.8f), 2, tagNums.petLayer.petBkSpr);
    panel->addChild(bmText(std::to_string(infoInt("x_haveBeiKe")), kFont, 100.f, 700.f, 1.3f * 0.6f,
                           tagNums.petLayer.petBkFont), 2);
    panel->addChild(pic(REPATHPET + "des_" + info.ename + ".png", 240.f, 715.f), 2);
    auto l1 = pic(REPATHXG + "light_1.png", kPetAt.x, kPetAt.y, 0.7f);
    // The two light pictures turn in opposite directions, one full turn in 3 s each, until the
    // panel is removed.
    l1->runAction(engine::repeatForever(engine::rotateBy(3.f, 360.f)));
    l1->setName("light_1");
    panel->addChild(l1, 1);
    auto l2 = pic(REPATHXG + "light_2.png", kPetAt.x, kPetAt.y, 0.7f);
    l2->runAction(engine::repeatForever(engine::rotateBy(3.f, -360.f)));
    l2->setName("light_2");
    panel->addChild(l2, 1);
    // The pet named by cwName has its animation listed under "petFh" instead of its own name. When
    // no animation is found the panel is still drawn, just without the moving pet.
    bool caiwei = pet == InfoPet::petSeq(petConst.cwName);
    if (auto a = caiwei ? loopingCatalogueAnim("petFh", "pet_01.png")
                        : loopingCatalogueAnim(info.ename, info.ename + "_01.png")) {
        a->setPosition(kPetAt.x, kPetAt.y);
        a->setName("petAnim");
        panel->addChild(a, 2);
    }
    // The box is 358 wide and centred on 240, so the text starts at x = 61, in line with the
    // evolution lines that drawOwned starts at 60.
    panel->addChild(ttf(InfoPet::petZhIntro(info.ename), 23.f, kInk, 240.f, 395.f,
                        {448.f - 90.f, 60.f}, engine::TextHAlign::Left), 2);
}

void drawLevel(const engine::NodePtr& panel, int level) {
    panel->addChild(pic(REPATHLT + "lt_lev.png", 90.f, 515.f, 0.8f), 2);
    panel->addChild(bmText(std::to_string(level), kFont, 150.f, 515.f, 1.4f * 0.6f, tagNums.petLayer.petLevFont), 2);
}

void drawCoolDown(const engine::NodePtr& panel, int pet) {
    // levUpGradeChange calls this on a panel that already has a line, so the old one goes first.
    // On a freshly built panel there is nothing to remove.
    panel->removeChildByTag(tagNums.petLayer.petSkillColdTime);
    const PetSkill* skill = InfoPet::petSkill(petName(pet));
    if (!skill || skill->cd <= 0) return;
    auto holder = engine::Node::create();
    holder->setTag(tagNums.petLayer.petSkillColdTime);
    holder->addChild(pic(REPATHAN + "wave100.png", 60.f, 445.f, 0.35f));
    // Each level takes one second off the skill's base time: a cd of 30 at level 12 reads 18
    // seconds. levelDescription promises the same step of one second, so the two have to change
    // together.
    holder->addChild(ttf("技能冷却时间 " + std::to_string(skill->cd - PetImpl::petLevel(pet)) + " 秒", 20.f,
                         {28, 28, 28}, 85.f, 445.f, {}, engine::TextHAlign::Left));
    holder->setName("coolDown");
    panel->addChild(holder, 2);
}

void drawOwned(const engine::NodePtr& panel, int pet, const PetInfo& info) {
    // Hunger is tested before full stamina, so a pet for which both tests held would be shown as
    // hungry.
    std::string status = PetImpl::isHungry(pet)      ? "lt_get_hunger.png"
                         : PetImpl::isAllEnergy(pet) ? "lt_get_allEngrgy.png"
                                                     : "lt_get.png";
    auto st = pic(REPATHLT + status, 350.f, 515.f, 0.8f);
    st->setName("status");
    panel->addChild(st, 2);
    drawLevel(panel, PetImpl::petLevel(pet));
    panel->addChild(pic(REPATHLT + "lt_feed.png", 90.f, 478.f, 0.8f), 2);
    // Starts from 0 and runs up to the current value when a pet is picked. After feeding,
    // updateFeed_topSyn moves the new bar back to where the old one stood.
    panel->addChild(staminaBar(pet, 270.f, 478.f, 0.f, tagNums.petLayer.petFeedLt), 2);
    drawCoolDown(panel, pet);
    const PetUpgradeText& up = InfoPet::petUpgrade(info.ename);
    std::string line1, line2;
    std::string done = "（" + InfoPet::okUpgrade + "）";
    // Before the first evolution only its requirement is listed. After it, the first line is
    // marked as done and a second line appears for the second evolution, marked in turn once
    // clickUp2 is set.
    if (!PetImpl::isClickUp1(pet)) {
        line1 = InfoPet::needUpgrade1 + up.up1;
    } else {
        line1 = up.up1 + done;
        line2 = PetImpl::isClickUp2(pet) ? up.up2 + done : InfoPet::needUpgrade2 + up.up2;
    }
    auto a = ttf(line1, 18.f, kEvolutionInk, 60.f, 345.f, {}, engine::TextHAlign::Left);
    a->setName("evolution1");
    panel->addChild(a, 2);
    if (!line2.empty()) {
        auto b = ttf(line2, 18.f, kEvolutionInk, 60.f, 322.f, {}, engine::TextHAlign::Left);
        b->setName("evolution2");
        panel->addChild(b, 2);
    }
}

// A pet not yet bought is shown at level 1 with a full, unmoving bar. These are fixed values and
// do not come from its record.
void drawNotOwned(const engine::NodePtr& panel) {
    drawLevel(panel, 1);
    panel->addChild(pic(REPATHLT + "lt_feed.png", 90.f, 478.f, 0.8f), 2);
    panel->addChild(pic(REPATHPET + "process_2.png", 270.f, 478.f), 2);
}

// The screen's own buttons wait while a pet popup is open or play-side
// popups hold hpBuyFlag.
bool screenButtonsOpen() { return !InfoPet::topFUFlag && hpBuyFlag; }

// A full pet is refused with a sound. Otherwise the food count picks the popup: feeding when there
// is at least one, buying food when there is none.
void feedTap(int pet) {
    if (!screenButtonsOpen()) return;
    if (PetImpl::isNoFeed(pet)) return Audio::soundMenuUnable();
    soundMenu1();
    if (PetImpl::isEnoughBk()) PetImpl::top_feed(pet);
    else PetImpl::feedTopInner(pet);
}

// Opens the popup only when the gold covers a plain level, even at level 10 or 20; the price of an
// evolution is checked on the tap inside the popup. A level outside 1 to 20 opens nothing.
void upgradeTap(int pet) {
    if (!screenButtonsOpen()) return;
    if (!PetImpl::isEnoughUpgradeGold(pet)) return;
    soundMenu1();
    if (auto s = PetSys::screen()) PetImpl::top_upgrade(s, pet);
}

void getTap(int pet) {
    if (!screenButtonsOpen()) return;
    if (!PetImpl::isEnoughGood(pet)) return;
    soundMenu1();
    if (!PetImpl::buyPetRecord(pet)) return;
    // Order matters from here. The chosen pet is set first because addAllPet places the choice
    // mark by it, and the purchase must already be recorded so that addPetInfos finds the pet
    // owned and puts it in use.
    InfoPet::pet_cur_i = pet;
    PetSys::addAllPet();
    PetSys::addPetInfos(pet);
}

void drawButtons(const engine::NodePtr& panel, int pet, const PetInfo& info) {
    if (PetImpl::isGetPet(pet)) {
        addMenu(panel, button(REPATHAN + "btn_feed_1.png", REPATHAN + "btn_feed_2.png", 140.f, 265.f, "petFeed",
                              [pet] { feedTap(pet); }));
        // After the second evolution nothing is left to buy, so a plain picture takes the place of
        // the upgrade button.
        if (PetImpl::isUpgrade2(pet)) {
            auto max = pic(REPATHAN + "btn_max.png", 340.f, 265.f, 0.8f);
            max->setName("btnMax");
            panel->addChild(max, 5);
        } else {
            addMenu(panel, button(REPATHAN + "btn_upgrade_1.png", REPATHAN + "btn_upgrade_2.png", 340.f, 265.f,
                                  "petUpgrade", [pet] { upgradeTap(pet); }));
        }
        return;
    }
    // True for a pet that is owned or whose area has been reached. In the record petState.lock
    // means reached but not bought, and petState.unlock means its area is still closed, as
    // initActiveScenePet moves a pet from the second to the first.
    bool available = PetImpl::showPetLightOrDark(pet);
    float y = available ? 265.f : 275.f;
    auto get = button(REPATHAN + "btn_get_1.png", REPATHAN + "btn_get_2.png", 240.f, y, "petGet",
                      [pet] { getTap(pet); });
    // petPrice doubles the price while the pet's area is closed. With info.gold at 3000 the button
    // says 6000, and the line under it promises 3000 once the area is reached. The label is a
    // child of the button, so it is scaled along with it.
    auto price = engine::LabelBMFont::create(std::to_string(PetImpl::petPrice(pet)), kFont);
    price->setPosition(get->getContentSize().width + 45.f, get->getContentSize().height / 2);
    price->setScale(1.5f * 0.6f);
    price->setName("price");
    get->addChild(price, 1);
    addMenu(panel, get);
    if (available) {
        panel->addChild(pic(REPATHLT + "lt_canGet.png", 350.f, 515.f, 0.8f), 2);
    } else {
        auto t = ttf("解锁后仅需金币" + std::to_string(info.gold), 18.f, kInk, 240.f, 230.f);
        t->setName("unlockPrice");
        panel->addChild(t, 2);
        auto lock = pic(REPATHLT + "lt_unlock.png", 320.f, 515.f, 0.8f);
        auto area = engine::LabelBMFont::create(std::to_string(info.scene), kFont);
        area->setPosition(lock->getContentSize().width + 30.f, lock->getContentSize().height / 2);
        area->setScale(1.3f);
        area->setName("unlockArea");
        lock->addChild(area, 1);
        lock->setName("unlock");
        panel->addChild(lock, 2);
    }
    drawNotOwned(panel);
}

// ---- closing ----

void petBack() {
    // The two refusals differ: a play-side popup answers with a sound, an open pet popup silently.
    if (!hpBuyFlag) return Audio::soundMenuUnable();
    if (InfoPet::topFUFlag) return;
    // Both are locked before the switch so they stay valid through the calls below and until the
    // final reset of screenState.
    auto layer = screenState.layer.lock();
    auto parent = screenState.parent.lock();
    switch (screenState.opener) {
        case Opener::LevelStart:
            // The level-start panel gets its interface back and is then told to redraw its pet,
            // since any owned pet looked at on this screen was put in use by addPetInfos.
            PopImpl::showorHideUIAll(false);
            PopImpl::showOrHideUIGH(true);
            LevSepImpl::changePet();
            break;
        case Opener::Result:
            PopImpl::showorHideUIAll(false);
            PopImpl::showOrHideUIGH(true);
            // Only a result screen still on the running play scene is redrawn.
            if (parent && parent == twoLayer && parent->isRunning() && entrySucFailLayer) SucFailLayer::changePet();
            break;
        case Opener::Map:
            PopImpl::showOrHideAllItem(true);
            break;
    }
    soundMenu1();
    // Undoes the false set in petEntrys. A new way of closing the screen has to do the same, along
    // with bringing back the interface by opener.
    tcFlag = true;
    if (layer) layer->removeFromParent();
    // Clears the opener too, so nothing from this opening is carried over to the next.
    screenState = {};
}

// ---- the in-play twins ----

// The value waveFlag had when the first in-play pet popup opened; the close
// gives it back, so a popup opened during a push leaves the push's guard be.
bool waveFlagAtOpen = true;

void closeInPlay(const std::weak_ptr<engine::Node>& weak) {
    auto p = weak.lock();
    // A popup that has already left the tree is ignored. Without this a second close would set the
    // flags and resume play again, possibly while another popup is open.
    if (!p || !p->getParent()) return;
    p->removeFromParent();
    waveFlag = waveFlagAtOpen;
    isTwoLayer = true;
    hpBuyFlag = true;
    resumeBub();
}

// Once either flag is set, the in-play pet popups no longer open, so they can't pause a level that
// has ended.
bool levelOver() { return all_lev_suc_flag || all_lev_fail_flag; }

}  // namespace

namespace PetSys {

void StripTouch::began(engine::Vec2 p) {
    start = p;
    tap = true;
}

// Judged afresh on each move against the starting point, sideways only. From a start at 100, a
// move to 150 is still a tap and 151 is not, but sliding back to 120 makes it a tap again.
void StripTouch::moved(engine::Vec2 p) { tap = std::fabs(p.x - start.x) <= kDragLimit; }

// Centre of a pet's frame in strip coordinates, for pet numbers from 1: pet 1 at 68, pet 2 at 204,
// pet 3 at 340. Both the drawing in addAllPet and the hit test in stripPetAt use it, so they
// cannot drift apart.
engine::Vec2 framePoint(int pet) { return {68.f + (pet - 1) * 136.f, 110.f}; }

// Returns the pet under a screen point, or 0 outside the view, between frames or past the last
// one. With the view at (40, 10) and an offset of -136, a touch at (108, 110) is (68, 100) in the
// view and (204, 100) in the strip, which is pet 2.
int stripPetAt(engine::Vec2 p, engine::Vec2 viewOrigin, float offset) {
    engine::Vec2 local = p - viewOrigin;
    // Frames scrolled out of sight still have strip positions, so without this check a touch
    // beside the view could pick a pet that is not visible.
    if (local.x < 0.f || local.x > kViewW || local.y < 0.f || local.y > kViewH) return 0;
    engine::Vec2 content{local.x - offset, local.y};
    for (int i = 1; i <= InfoPet::petCount; ++i) {
        engine::Vec2 c = framePoint(i);
        if (std::fabs(content.x - c.x) <= kFrameW / 2 && std::fabs(content.y - c.y) <= kFrameH / 2) return i;
    }
    return 0;
}

// Only a layer that still has a parent counts as open. A removed layer that something keeps alive
// for a moment gives null, and the redraw methods then do nothing.
engine::LayerPtr screen() {
    auto l = screenState.layer.lock();
    return l && l->getParent() ? l : nullptr;
}

void petEntry() { petEntrys(nullptr); }

void petEntrys(const engine::LayerPtr& parentLayer) {
    // No parent means the map. A second opening is refused while a screen is up, as screenState
    // has room for one only.
    engine::LayerPtr parent = parentLayer ? parentLayer : mapUILayer;
    if (!parent || screen()) return;
    // Runs before anything is drawn, so pets whose area has been reached since the last visit
    // already show as available.
    PetImpl::initActiveScenePet();
    // The screen opens on the pet in use. If that number has no PetInfo, addPetInfos returns early
    // and the screen shows the strip without an info panel.
    InfoPet::pet_cur_i = PetImpl::usingPet();
    tcFlag = false;
    PopImpl::showOrHideAllItem(false);

    auto layer = engine::Layer::create();
    layer->setName("petScreen");
    auto bg = pic(REPATHBJ + "pet_bg.png", 240.f, 400.f);
    Adaptation::setScaleXY(bg.get());
    bg->setTag(tagNums.petLayer.petBg);
    layer->addChild(bg, 0);
    auto kuang = pic(REPATHBJ + "bgKuang.png", 240.f, 400.f);
    Adaptation::setScaleXY(kuang.get());
    layer->addChild(kuang, 0);
    layer->addChild(pic(REPATHBJ + "pet_intro_bg.png", 240.f, 757.f, 0.75f), 1);
    layer->addChild(pic(REPATHLT + "lt_pet.png", 240.f, 760.f, 0.8f), 1);
    layer->addChild(pic(REPATHBJ + "pet_info_bg.png", 240.f, 420.f, 0.8f), 1);
    layer->addChild(pic(REPATHBJ + "pet_choose_bg.png", 240.f, kViewY + kViewH / 2, 0.75f), 1);
    addMenu(layer, button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", 440.f, 757.f, "petClose", petBack, 0.7f), 6);

    auto view = engine::ScrollView::create({kViewW, kViewH});
    view->setPosition(kViewX, kViewY);
    view->setContainerWidth(screenWidth + kContentExtra);
    view->getContainer()->setContentSize({static_cast<float>(screenWidth + kContentExtra), kContentH});
    view->setName("petStrip");
    view->getContainer()->setName("petEveryLayer");
    layer->addChild(view, 3, tagNums.petLayer.scroll);

    // The screen covers what it opened over and takes the strip's taps: it
    // must hear a touch before the level-start panel's cover (priority 0) does.
    auto touch = std::make_shared<StripTouch>();
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-5);
    layer->setSwallowTouches(true);
    layer->onTouchBegan([touch](const engine::Touch& t) {
        // A touch that begins under an open popup is marked as no tap, so lifting the finger
        // cannot pick a pet with the position of an earlier touch.
        if (!InfoPet::topFUFlag) touch->began(t.location);
        else touch->tap = false;
        return true;
    });
    layer->onTouchMoved([touch](const engine::Touch& t) {
        if (!InfoPet::topFUFlag) touch->moved(t.location);
    });
    layer->onTouchEnded([touch](const engine::Touch& t) {
        // The choice is made when the finger lifts, because only then is it known whether the
        // touch was a tap or a scroll.
        if (InfoPet::topFUFlag || !touch->tap) return;
        auto v = screenState.view.lock();
        if (!v) return;
        // The view's current offset is read at this point, so the hit test matches where the
        // frames stand after any scrolling.
        int pet = stripPetAt(t.location, v->getPosition(), v->getContentOffset());
        if (pet == 0) return;
        InfoPet::pet_cur_i = pet;
        addPetInfos(pet);
        PetImpl::updateChooseSpr(pet);
    });

    // Has to be filled before the two drawing calls at the end, which find the strip and the
    // screen through it. They also need the layer to have its parent, so they come after addChild.
    screenState.layer = layer;
    screenState.view = view;
    screenState.parent = parent;
    // Any parent other than the map layer counts as a result screen, even when a play layer
    // exists. On the map layer, a living entryPlayLayer tells the level-start panel from the bare
    // map.
    screenState.opener = parent != mapUILayer ? Opener::Result : entryPlayLayer ? Opener::LevelStart : Opener::Map;
    // Over a result screen the screen must cover it; over the map it sits
    // with the map's other screens.
    parent->addChild(layer, parent == mapUILayer ? 2 : 60, tagNums.mapUILayer.pet);
    addAllPet();
    addPetInfos(InfoPet::pet_cur_i);
}

void addAllPet() {
    auto v = screenState.view.lock();
    if (!v || !screen()) return;
    auto content = v->getContainer();
    for (int i = 1; i <= InfoPet::petCount; ++i) {
        // Frames are replaced one by one under their own tag, so the method can run again after a
        // purchase without doubling the strip.
        content->removeChildByTag(tagNums.petLayer.petkuang + i);
        const PetInfo* info = InfoPet::petInfos(i);
        if (!info) continue;
        bool light = PetImpl::showPetLightOrDark(i);
        engine::Vec2 at = framePoint(i);
        auto frame = pic(REPATHPET + (light ? "pet_choose_1.png" : "pet_choose_2.png"), at.x, at.y);
        frame->setName("petFrame" + std::to_string(i));
        engine::Size sz = frame->getContentSize();
        frame->addChild(pic(REPATHPET + "pet_" + info->ename + (light ? "1.png" : "2.png"), sz.width / 2,
                            sz.height / 2 + 15.f, 0.7f), 1);
        float gap = info->starNum == 3 ? 30.f : 40.f;
        // Centres the stars on the frame: three stars at a gap of 30 sit at -30, 0 and 30 from the
        // middle, two at a gap of 40 sit at -20 and 20.
        for (int k = 0; k < info->starNum; ++k)
            frame->addChild(pic(REPATHPET + "star_1.png", sz.width / 2 + (k - (info->starNum - 1) / 2.f) * gap, 18.f),
                            2);
        content->addChild(frame, 1, tagNums.petLayer.petkuang + i);
    }
    // The choice mark is a child of its frame and was lost with the old one, so it is put back
    // last.
    PetImpl::updateChooseSpr(InfoPet::pet_cur_i);
}

void addPetInfos(int pet) {
    auto s = screen();
    const PetInfo* info = InfoPet::petInfos(pet);
    if (!s || !info) return;
    // Showing an owned pet also puts it in use and saves that; there is no separate button for it.
    // For a pet not owned the call changes nothing, so the one in use stays while others are
    // looked at.
    PetImpl::updateUsingPet(pet);
    // The whole panel is rebuilt because owned, available and closed pets have different parts.
    // Pointers into the old panel are stale from here on.
    s->removeChildByTag(tagNums.petLayer.petInfo);
    auto panel = engine::Node::create();
    panel->setName("petInfo");
    s->addChild(panel, 2, tagNums.petLayer.petInfo);
    drawCommon(panel, pet, *info);
    if (PetImpl::isGetPet(pet)) drawOwned(panel, pet, *info);
    drawButtons(panel, pet, *info);
}

// Redraws only the food count, leaving the rest of the panel and its running animations as they
// are.
void feeUpGradeChange() {
    auto panel = infoPanel();
    if (!panel) return;
    panel->removeChildByTag(tagNums.petLayer.petBkFont);
    panel->addChild(bmText(std::to_string(infoInt("x_haveBeiKe")), kFont, 100.f, 700.f, 1.3f * 0.6f,
                           tagNums.petLayer.petBkFont), 2);
}

void levUpGradeChange(int pet) {
    auto panel = infoPanel();
    if (!panel) return;
    panel->removeChildByTag(tagNums.petLayer.petLevFont);
    panel->addChild(bmText(std::to_string(PetImpl::petLevel(pet)), kFont, 150.f, 515.f, 1.4f * 0.6f,
                           tagNums.petLayer.petLevFont), 2);
    // The cool-down shown depends on the level, so it is redrawn together with the number.
    drawCoolDown(panel, pet);
}

// The pet state as JSON, read from the records. The keys "stage" and "stamina" are the record's
// "upgrade" and "delege".
nlohmann::json petsDump() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= InfoPet::petCount; ++i) {
        const auto& r = petRecord(i);
        // contains must come first, because reading a missing key from a const json object with []
        // is undefined. A missing or non-numeric field is reported as 0.
        auto num = [&](const char* k) { return r.contains(k) && r[k].is_number() ? r[k].get<int>() : 0; };
        list.push_back({{"pet", i},
                        {"name", petName(i)},
                        {"state", num("state")},
                        {"use", num("use")},
                        {"level", num("level")},
                        {"stage", num("upgrade")},
                        {"stamina", num("delege")},
                        {"fullStamina", fullStamina(i)},
                        {"available", PetImpl::showPetLightOrDark(i)}});
    }
    int inUse = 0;
    // Stops at the first pet marked as used; 0 means that none is.
    for (int i = 1; i <= InfoPet::petCount && inUse == 0; ++i)
        if (petRecord(i).value("use", 0) == 1) inUse = i;
    return {{"pets", list},
            {"inUse", inUse},
            {"x_haveBeiKe", infoInt("x_haveBeiKe")},
            {"chosen", InfoPet::pet_cur_i},
            {"popupOpen", InfoPet::topFUFlag}};
}

// Appends the names of the open pet screens and popups to out, which must be a JSON array or null
// for push_back to work. Hidden nodes are skipped along with what they hold.
void openPetScreens(const engine::NodePtr& layer, nlohmann::json& out) {
    if (!layer) return;
    static const char* const names[] = {"petScreen", "petFeedPopup", "petFoodPopup", "levelUpPopup",
                                        "petFeedTop", "petFoodTop", "petIntro"};
    for (const auto& c : layer->getChildren()) {
        if (!c || !c->isVisible()) continue;
        for (const char* n : names)
            if (c->getName() == n) out.push_back(n);
        // Popups opened from the pet screen are its children, not the layer's, so the search goes
        // one level down there and lists them after the screen itself.
        if (c->getName() == "petScreen") openPetScreens(c, out);
    }
}

}  // namespace PetSys

namespace PetImpl {

float staminaPercent(int pet) {
    int full = petFullStamina(pet);
    // Guards the division, and also std::clamp, which needs its upper bound not to be below its
    // lower one.
    if (full <= 0) return 0.f;
    // Rounded up so that a little stamina still shows: 1 of 40 is 2.5 percent and becomes 3.
    // Stamina outside 0 to full is cut to that range first, so the bar stays within 0 to 100.
    double p = std::ceil(static_cast<double>(std::clamp(petStamina(pet), 0, full)) / full * 100.0);
    return static_cast<float>(std::clamp(p, 0.0, 100.0));
}

void updateChooseSpr(int pet) {
    auto v = screenState.view.lock();
    if (!v) return;
    auto content = v->getContainer();
    for (int i = 1; i <= InfoPet::petCount; ++i) {
        auto frame = content->getChildByTag(tagNums.petLayer.petkuang + i);
        if (!frame) continue;
        // Taken off each frame before the chosen one gets it, so at most one mark remains. A
        // number without a frame simply clears the mark.
        frame->removeChildByTag(tagNums.petLayer.petChoose + i);
        if (i != pet) continue;
        engine::Size sz = frame->getContentSize();
        auto mark = pic(REPATHPET + "pet_choose.png", sz.width - 18.f, sz.height - 18.f, 0.8f);
        mark->setName("chooseMark");
        frame->addChild(mark, 3, tagNums.petLayer.petChoose + i);
    }
}

namespace {

int stageOf(int pet) { return isUpgrade2(pet) ? 2 : isUpgrade1(pet) ? 1 : 0; }

// The feed popup's contents, shared by the pet screen's and the in-play one.
struct FeedParts {
    // stamina stays null when the contents are drawn without the count, as in the in-play popup;
    // redrawFeed then skips it, since casting a null pointer gives null.
    engine::NodePtr count, bar, stamina;
};

FeedParts drawFeedContents(const engine::NodePtr& layer, int pet, bool withCount) {
    FeedParts parts;
    layer->addChild(pic(REPATHLT + "lt_fee_intro.png", 240.f, 580.f, 0.9f), 2);
    layer->addChild(pic(REPATHAN + "btn_beike.png", 190.f, 510.f), 2);
    parts.count = bmText(std::to_string(infoInt("x_haveBeiKe")), kFont, 250.f, 510.f, 0.8f);
    parts.count->setName("foodCount");
    layer->addChild(parts.count, 2, tagNums.petLayer.petTopBkFont);
    parts.bar = staminaBar(pet, 220.f, 440.f, 0.f);
    layer->addChild(parts.bar, 2);
    if (withCount) {
        auto holder = pic(REPATHAN + "wave.png", 385.f, 440.f, 0.6f);
        engine::Size sz = holder->getContentSize();
        auto t = engine::LabelBMFont::create(std::to_string(petStamina(pet)) + "/" + std::to_string(petFullStamina(pet)),
                                             kCountFont);
        t->setPosition(sz.width / 2, sz.height / 2);
        t->setName("staminaCount");
        holder->addChild(t, 1);
        layer->addChild(holder, 2);
        parts.stamina = t;
    }
    return parts;
}

engine::MenuItemPtr feedButton(std::function<void()> fn) {
    auto b = button(REPATHAN + "btn_fee_bk_1.png", REPATHAN + "btn_fee_bk_1.png", 240.f, 345.f, "petTopFeed",
                    std::move(fn));
    auto one = engine::LabelBMFont::create("1", kFont);
    one->setPosition(b->getContentSize().width + 25.f, b->getContentSize().height / 2);
    one->setScale(0.8f);
    b->addChild(one, 1);
    return b;
}

// Brings an open feed popup up to date after a feeding without rebuilding it, so the button can be
// tapped again at once.
void redrawFeed(const FeedParts& parts, int pet) {
    if (auto l = std::dynamic_pointer_cast<engine::LabelBMFont>(parts.count))
        l->setString(std::to_string(infoInt("x_haveBeiKe")));
    if (parts.bar)
        if (auto bar = std::dynamic_pointer_cast<engine::ProgressTimer>(parts.bar->getChildByTag(kBarTag))) {
            // Quick taps can come within the bar's 1 s run. The old run is stopped so that two
            // runs with different targets do not pull at the same bar.
            bar->stopAllActions();
            bar->runAction(engine::progressTo(1.f, staminaPercent(pet)));
        }
    if (auto l = std::dynamic_pointer_cast<engine::LabelBMFont>(parts.stamina))
        l->setString(std::to_string(petStamina(pet)) + "/" + std::to_string(petFullStamina(pet)));
}

// The pet screen's panel after a change of stamina or pet food: rebuilt, with
// its stamina bar running on from where it stood.
void updateFeed_topSyn(int pet) {
    auto panel = infoPanel();
    // Read before addPetInfos, which throws away the old panel together with its bar.
    float from = barPercent(panel ? panel->getChildByTag(tagNums.petLayer.petFeedLt) : nullptr);
    PetSys::addPetInfos(pet);
    panel = infoPanel();
    if (auto holder = panel ? panel->getChildByTag(tagNums.petLayer.petFeedLt) : nullptr)
        if (auto bar = std::dynamic_pointer_cast<engine::ProgressTimer>(holder->getChildByTag(kBarTag))) {
            // The rebuilt bar has already been told to run from 0. That run is stopped and
            // replaced by one from the old position, so feeding looks like a rise and not a
            // restart.
            bar->stopAllActions();
            bar->setPercentage(from);
            bar->runAction(engine::progressTo(1.f, staminaPercent(pet)));
        }
}

void addPopupToScreen(const engine::LayerPtr& layer) {
    if (auto s = PetSys::screen()) s->addChild(layer, 20);
}

// Levels 10 and 20 describe the evolution that is due there; the other levels give the fixed line
// about the cool-down.
std::string levelDescription(int pet) {
    const PetUpgradeText& up = InfoPet::petUpgrade(petName(pet));
    int level = petLevel(pet);
    if (level == 10) return InfoPet::needUpgrade1 + up.up1;
    if (level == 20) return InfoPet::needUpgrade2 + up.up2;
    return "每升一级，技能冷却时间-1秒";
}

// Declared ahead because the two call each other: levBtn's tap rebuilds through this, and this
// draws through levBtn.
void buildLevelUp(const std::weak_ptr<engine::Node>& weakPopup, const std::weak_ptr<engine::Node>& weakParent,
                  int pet);

// The description and the one button of the level-up popup, by the record.
void levBtn(const engine::NodePtr& popup, const std::weak_ptr<engine::Node>& weakParent, int pet) {
    // Only these parts are replaced after a step. The popup itself, with its cover, frame and
    // close button, stays, so topFUFlag stays up between steps.
    popup->removeChildByTag(kPartsTag);
    auto parts = engine::Node::create();
    parts->setName("levelUpParts");
    popup->addChild(parts, 3, kPartsTag);
    parts->addChild(pic(REPATHPET + "pet_" + petName(pet) + "1.png", 240.f, 560.f, 0.7f), 1);
    auto lv = ttf("Lv:" + std::to_string(petLevel(pet)), 26.f, kEvolutionInk, 240.f, 478.f);
    lv->setName("levelUpLevel");
    parts->addChild(lv, 2);
    parts->addChild(pic(REPATHBJ + "bg_pet_ltbg.png", 240.f, 405.f, 0.7f), 1);
    auto des = ttf(levelDescription(pet), 20.f, kInk, 240.f, 405.f, {300.f, 110.f});
    des->setName("levelUpText");
    parts->addChild(des, 2);
    // The popup owns the button and the button owns the tap, so a strong pointer in the tap would
    // keep the popup alive for good.
    std::weak_ptr<engine::Node> weakPopup = popup;
    auto tap = [weakPopup, weakParent, pet] {
        auto p = weakPopup.lock();
        if (!p || !p->getParent()) return;
        if (isUpgrade2(pet) && isClickUp2(pet)) return Audio::soundMenuUnable();
        // An evolution and a plain level have different prices, so the check follows the kind of
        // step. updateTopLev works out the step and price again from the record and has the last
        // word.
        bool evolve = isUpgradePot(pet);
        bool enough = evolve ? isEnoughJingHuaGold(pet) : isEnoughUpgradeGold(pet);
        if (!enough) {
            if (!hpBuyFlag) Audio::soundMenuUnable();
            return;
        }
        int before = petLevel(pet), stageBefore = stageOf(pet);
        soundMenu1();
        if (!updateTopLev(pet)) return;
        int after = petLevel(pet);
        // The second evolution leaves the level at 20, so comparing levels would miss it; the
        // stage has to be compared too. The first one changes both, going from level 10 to 11.
        bool rebuilt = after == 10 || after == 20 || stageOf(pet) != stageBefore;
        if (rebuilt || after != before) buildLevelUp(weakPopup, weakParent, pet);
        // Over the pet screen its panel follows: redrawn for a level, rebuilt after an evolution.
        if (auto parent = weakParent.lock(); parent && parent == PetSys::screen()) {
            // An evolution changes the panel's evolution lines and may swap the upgrade button for
            // the max picture, so it needs a full rebuild. A plain level changes only the number
            // and the cool-down.
            if (stageOf(pet) != stageBefore) PetSys::addPetInfos(pet);
            else PetSys::levUpGradeChange(pet);
        }
    };
    engine::MenuItemPtr item;
    if (isUpgrade2(pet)) {
        auto max = pic(REPATHAN + "btn_max.png", 240.f, 305.f, 0.8f);
        max->setName("btnMax");
        parts->addChild(max, 3);
        // Still a button: the tap is refused with a sound.
        item = button(REPATHAN + "btn_max.png", REPATHAN + "btn_max.png", 240.f, 305.f, "levelUpButton", tap);
        // Invisible because the picture added above already shows it; the item is there only to
        // receive the tap.
        item->setOpacity(0);
    } else if (isUpgradePot(pet)) {
        item = button(REPATHAN + "btn_jinghua_gold_1.png", REPATHAN + "btn_jinghua_gold_2.png", 240.f, 305.f,
                      "levelUpButton", tap);
    } else {
        item = button(REPATHAN + "btn_upgrade_gold_1.png", REPATHAN + "btn_upgrade_gold_2.png", 240.f, 305.f,
                      "levelUpButton", tap);
    }
    if (!isUpgrade2(pet)) {
        // Has to agree with topStepGold, which sets what updateTopLev really takes. Going from
        // level 9 costs goldLev1 and from 11 to 19 goldLev2, with the evolution prices at the
        // pet's midLev and maxLev.
        int price = isUpgradePot1(pet)   ? petConst.upgrade1Gold
                    : isUpgradePot2(pet) ? petConst.upgrade2Gold
                    : petLevel(pet) < 10 ? petConst.goldLev1
                                         : petConst.goldLev2;
        auto l = engine::LabelBMFont::create(std::to_string(price), kFont);
        l->setPosition(item->getContentSize().width + 40.f, item->getContentSize().height / 2);
        l->setScale(0.8f);
        l->setName("levelUpPrice");
        item->addChild(l, 1);
    }
    parts->addChild(engine::Menu::create({item}), 4);
}

void buildLevelUp(const std::weak_ptr<engine::Node>& weakPopup, const std::weak_ptr<engine::Node>& weakParent,
                  int pet) {
    // Does nothing if the popup is already gone.
    if (auto p = weakPopup.lock()) levBtn(p, weakParent, pet);
}

}  // namespace

void top_feed(int pet) {
    auto s = PetSys::screen();
    if (!s || InfoPet::topFUFlag) return;
    auto layer = popupLayer("petFeedPopup", true);
    // onEnter raises the flag too, but only when the popup enters a running tree. Raising it here
    // already refuses a second popup before that.
    InfoPet::topFUFlag = true;
    auto parts = std::make_shared<FeedParts>(drawFeedContents(layer, pet, true));
    std::weak_ptr<engine::Node> weak = layer;
    auto close = [weak] {
        auto p = weak.lock();
        if (!p || !p->getParent()) return;
        InfoPet::topFUFlag = false;
        soundMenu1();
        p->removeFromParent();
    };
    // The parts held by this callback are neighbours of the button in the popup, not its
    // ancestors, so holding them strongly makes no ownership cycle.
    addMenu(layer, feedButton([weak, parts, pet, close] {
        if (!weak.lock()) return;
        if (isNoFeed(pet)) return Audio::soundMenuUnable();
        if (!isEnoughBk()) {
            // The feed popup must close first: feedTopInner refuses to open while topFUFlag is up.
            close();
            feedTopInner(pet);
            return;
        }
        soundMenu1();
        if (!feedOnce(pet)) return;
        redrawFeed(*parts, pet);
        // The panel under the popup shows the same food count and stamina, so it follows each
        // feeding.
        updateFeed_topSyn(pet);
    }), 4);
    addMenu(layer, button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", 400.f, 620.f, "petTopClose", close, 0.7f), 4);
    addPopupToScreen(layer);
}

// Sells pet food over the pet screen. The popup stays open after a purchase, so several can be
// made in a row, each one refreshing the food count on the panel beneath.
void feedTopInner(int pet) {
    auto s = PetSys::screen();
    if (!s || InfoPet::topFUFlag) return;
    auto layer = popupLayer("petFoodPopup", true);
    InfoPet::topFUFlag = true;
    const BeikeIntro& intro = InfoPet::beikeIntro();
    layer->addChild(ttf(intro.name, 30.f, kEvolutionInk, 240.f, 590.f), 2);
    layer->addChild(pic(REPATHPET + "spr_bk.png", 200.f, 505.f), 2);
    layer->addChild(ttf(intro.num, 28.f, kInk, 275.f, 505.f), 2);
    layer->addChild(ttf(intro.des, 22.f, kInk, 240.f, 420.f, {320.f, 60.f}), 2);
    std::weak_ptr<engine::Node> weak = layer;
    auto buy = button(REPATHAN + "btn_bk_buy_1.png", REPATHAN + "btn_bk_buy_2.png", 240.f, 335.f, "petFoodBuy",
                      [weak, pet] {
        if (!weak.lock()) return;
        if (!buyPetFood()) {
            if (!hpBuyFlag) Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
        updateFeed_topSyn(pet);
    });
    auto price = engine::LabelBMFont::create(std::to_string(petConst.buyBkGold), kFont);
    price->setPosition(buy->getContentSize().width + 45.f, buy->getContentSize().height / 2);
    price->setScale(0.8f);
    buy->addChild(price, 1);
    addMenu(layer, buy, 4);
    addMenu(layer, button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", 400.f, 620.f, "petTopClose", [weak] {
        auto p = weak.lock();
        if (!p || !p->getParent()) return;
        InfoPet::topFUFlag = false;
        soundMenu1();
        p->removeFromParent();
    }, 0.7f), 4);
    addPopupToScreen(layer);
}

// Takes any parent, not just the pet screen, so the level-up popup can open elsewhere as well.
// levBtn compares the parent with the open pet screen to know whether a panel needs refreshing.
void top_upgrade(const engine::NodePtr& parent, int pet) {
    if (!parent || !InfoPet::petInfos(pet) || InfoPet::topFUFlag) return;
    parent->removeChildByTag(kLevelUpTag);
    auto layer = popupLayer("levelUpPopup", true);
    InfoPet::topFUFlag = true;
    std::weak_ptr<engine::Node> weakParent = parent;
    levBtn(layer, weakParent, pet);
    std::weak_ptr<engine::Node> weak = layer;
    addMenu(layer, button(REPATHAN + "an_close1.png", REPATHAN + "an_close2.png", 400.f, 620.f, "levelUpClose",
                          [weak] {
        if (!hpBuyFlag) return Audio::soundMenuUnable();
        auto p = weak.lock();
        if (!p || !p->getParent()) return;
        InfoPet::topFUFlag = false;
        soundMenu1();
        p->removeFromParent();
    }, 0.7f), 6);
    parent->addChild(layer, 20, kLevelUpTag);
}

}  // namespace PetImpl

namespace PopImpl {

namespace {
engine::NodePtr inPlayPopup(const engine::LayerPtr& layer, const std::string& name) {
    auto pop = popupLayer(name, false);
    // Both in-play popups use this one tag. Their openers check it so that one is open at a time,
    // and closePetTopsOn finds either by it.
    layer->addChild(pop, 45, tagNums.otherLayer.pet);
    return pop;
}
}  // namespace

// Closes through closeInPlay rather than plain removal, so the flags and the paused play are given
// back as if the player had closed the popup.
void closePetTopsOn(const engine::LayerPtr& layer) {
    if (!layer) return;
    if (auto pop = layer->getChildByTag(tagNums.otherLayer.pet)) closeInPlay(pop);
}

void petFeedTop(const engine::LayerPtr& layer) {
    if (!layer || levelOver()) return;
    if (layer->getChildByTag(tagNums.otherLayer.pet)) return;
    // Saved before play is paused, so that closeInPlay gives back the value from before this popup
    // had any effect.
    waveFlagAtOpen = waveFlag;
    Util::pauseBub();
    hpBuyFlag = false;
    // Fixed for the popup's life: the feeding, the full check and the redraw below all work on
    // this pet.
    int pet = PetImpl::usingPet();
    auto pop = inPlayPopup(layer, "petFeedTop");
    auto parts = std::make_shared<PetImpl::FeedParts>(PetImpl::drawFeedContents(pop, pet, false));
    std::weak_ptr<engine::Node> weak = pop;
    std::weak_ptr<engine::Layer> weakLayer = layer;
    addMenu(pop, PetImpl::feedButton([weak, weakLayer, parts, pet] {
        if (!weak.lock()) return;
        if (PetImpl::isNoFeed(pet)) return Audio::soundMenuUnable();
        if (!PetImpl::isEnoughBk()) {
            soundMenu1();
            // Closed before the food popup opens, since the shared tag would otherwise make
            // feedTopInner refuse. The callback keeps its own weak pointer to the layer for this
            // step.
            closeInPlay(weak);
            if (auto l = weakLayer.lock()) feedTopInner(l, pet);
            return;
        }
        soundMenu1();
        if (!PetImpl::feedOnce(pet)) return;
        // feedOnce adds 2 to a stamina counted as at least 0. A hungry pet at 0 therefore lands on
        // exactly 2, while one at 1 goes to 3 if its full value allows, and the test below tells
        // the two apart.
        PetImpl::redrawFeed(*parts, pet);
        // A pet fed out of hunger counts its cool-down from now.
        if (PetImpl::petStamina(pet) == 2) PetImpl::petSkillCd();
    }), 4);
    auto close = button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", 400.f, 620.f, "petFeedClose", [weak] {
        soundMenu1();
        closeInPlay(weak);
    }, 0.7f);
    addMenu(pop, close, 4);
}

void feedTopInner(const engine::LayerPtr& layer, int pet) {
    if (!layer || levelOver()) return;
    if (layer->getChildByTag(tagNums.otherLayer.pet)) return;
    (void)pet;
    // When reached from petFeedTop, the close of that popup has just resumed play, so it is paused
    // again here.
    Util::pauseBub();
    auto pop = inPlayPopup(layer, "petFoodTop");
    const BeikeIntro& intro = InfoPet::beikeIntro();
    pop->addChild(ttf(intro.name, 30.f, kEvolutionInk, 240.f, 590.f), 2);
    pop->addChild(pic(REPATHPET + "spr_bk.png", 200.f, 505.f), 2);
    pop->addChild(ttf(intro.num, 28.f, kInk, 275.f, 505.f), 2);
    pop->addChild(ttf(intro.des, 22.f, kInk, 240.f, 420.f, {320.f, 60.f}), 2);
    std::weak_ptr<engine::Node> weak = pop;
    auto buy = button(REPATHAN + "btn_bk_buy_1.png", REPATHAN + "btn_bk_buy_2.png", 240.f, 335.f, "petFoodBuy", [weak] {
        if (!weak.lock()) return;
        if (!PetImpl::buyPetFood()) {
            if (!hpBuyFlag) Audio::soundMenuUnable();
            return;
        }
        soundMenu1();
    });
    auto price = engine::LabelBMFont::create(std::to_string(petConst.buyBkGold), kFont);
    price->setPosition(buy->getContentSize().width + 45.f, buy->getContentSize().height / 2);
    price->setScale(0.8f);
    buy->addChild(price, 1);
    addMenu(pop, buy, 4);
    addMenu(pop, button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", 400.f, 620.f, "petFoodClose", [weak] {
        soundMenu1();
        closeInPlay(weak);
    }, 0.7f), 4);
}

void petIntroTop() {
    if (!mapUILayer) return;
    // Replaces an intro that is still up, so a repeated call cannot stack two.
    mapUILayer->removeChildByTag(tagNums.mapUILayer.petIntro);
    tcFlag = false;
    auto layer = engine::Layer::create();
    dimCover(*layer, "petIntro");
    layer->addChild(pic(REPATHBJ + "pet_first_intro.png", 240.f, 400.f, 0.9f), 1);
    std::weak_ptr<engine::Node> weak = layer;
    Point sure = feePot["sure"];
    addMenu(layer, button(REPATHAN + "an_sure1.png", REPATHAN + "an_sure2.png", static_cast<float>(sure.x),
                          static_cast<float>(sure.y) - 8.f, "petIntroOk", [weak] {
        soundMenu1();
        // Gives back the flag lowered when the intro opened. The cover takes the touches beside
        // the button, so this button is the intro's own way out.
        tcFlag = true;
        if (auto p = weak.lock()) p->removeFromParent();
    }), 3);
    mapUILayer->addChild(layer, 12, tagNums.mapUILayer.petIntro);
}

}  // namespace PopImpl

namespace LevLarLayer {

void isTopPetTips() {
    // Shows the intro once per save, and only when isShowSeaAltar agrees; until then the mark
    // stays at 0 and a later call tries again.
    if (infoInt("x_pet_tips") != 0 || !GameImpl::isShowSeaAltar()) return;
    PopImpl::petIntroTop();
    // Marked when the intro is put up, not when it is confirmed, so ending the game with it still
    // open does not bring it back next time.
    setInfoInt("x_pet_tips", 1);
    saveInfoSep();
}

}  // namespace LevLarLayer

}  // namespace game
