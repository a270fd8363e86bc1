/*
 * Runs the boss fight from the building of its top line to the defeat. A hit enters through
 * bossEntry, which takes a point, redraws the pips and then either throws bubbles back or passes
 * the beaten boss on through gKeyBub and gKey. Beside that, dropBossSep repeats itself while
 * drop_Sep_Nums lasts, and a full charge bar leads through ran_boss_ran to dropBossLar. Delayed
 * steps go through bossDelay, which waits out held play and drops the call once the level is over;
 * the two skills also ask mayAct and give up their turn when it says no.
 */
#include "specials/BossImpl.h"

#include <algorithm>
#include <string>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelFile.h"
#include "board/LevelTimers.h"
#include "board/LinkImpl.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/Widgets.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "specials/Cards.h"
#include "specials/Effect.h"
#include "specials/Gifts.h"
#include "specials/HudTips.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

engine::Vec2 v(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
float art() { return static_cast<float>(adrate); }

Point cellCentre(int idx) {
    Hex h = hexOf(idx);
    return new_XY(h.row, h.col);
}

bool levelEnded() { return all_lev_suc_flag || all_lev_fail_flag; }

// Shots that are set into the board where they stop. The pet's fire and dye
// balls, the steel ball and the deep-sea bomb pass through or act and leave.
bool shotLands(int code) { return code != 45 && code != 46 && !isSteel(code); }

// The top line's pip container and charge bar (rebuilt with every level).
engine::NodePtr hpHolder;
// Null on a level without a boss, which is how addBossHpSpr and bossXpbar know that there is
// nothing to draw on.
engine::NodePtr topLine;

// Puts a thrown bubble into the board at once and flies its sprite from
// `from` to the cell centre in `t` seconds.
void enterThrown(int idx, int colour, Point from, float t) {
    BubblePtr b = GameImpl::getBub(colour, idx);
    sours.set(idx, b);
    // A throw may open a lower row than any in use; lineNum only grows here.
    lineNum = std::max(lineNum, hexOf(idx).row);
    attachBubSprite(b, from);
    if (b->node) b->node->runAction(engine::moveTo(t, v(cellCentre(idx))));
}

// Runs the call, drops it or asks again in 0.05 s. The callable is shared, so each new wait holds
// the same one and not a copy.
void waitRunning(std::shared_ptr<std::function<void()>> fn, const char* name, int gen) {
    // A changed playGeneration means that another level has been built since the request, and the
    // call must not touch it.
    if (gen != playGeneration || levelEnded()) return;
    // A scene that has been left and destroyed leaves its HUD without a parent.
    if (!twoLayer || !twoLayer->getParent()) return;
    // isGameLayerPause is true while play runs and false while it is held, the reverse of what it
    // seems to say.
    if (!isGameLayerPause || !twoLayer->isRunning()) {
        // Held play (a card, the pause screen): look again shortly.
        playDelay(0.05f, [fn, name, gen] { waitRunning(fn, name, gen); }, name);
        return;
    }
    (*fn)();
}

}  // namespace

namespace BossImpl {

const BossRow& currentBoss() { return InfoBoss::boss(limit_sea ? seaAltarSeq : largeLevel); }

// The three flags are true in the free state: isIceFlag, for one, has to be true for the board to
// count as not frozen.
bool mayAct() { return isGameLayerPause && runFlyFlag && isIceFlag && !levelEnded(); }

void bossDelay(float t, std::function<void()> fn, const char* name) {
    auto shared = std::make_shared<std::function<void()>>(std::move(fn));
    // Taken at the time of the request; read when the timer fires, it would match whatever level
    // is built then.
    int gen = playGeneration;
    playDelay(t, [shared, name, gen] { waitRunning(shared, name, gen); }, name);
}

// The search also finds ordinary keys, so isBoss decides whether the bubble counts as a boss.
int bossCell() {
    BubblePtr boss = GameImpl::searchKeyBub();
    return boss && isBoss() ? cellOf(boss) : 0;
}

// Rounds up, so any started charge shows: of 30 seconds, 1 gives 4, 29 gives 97 and 30 gives 100.
// A total of zero or less counts as full.
int barPercent(int xp, int total) {
    if (total <= 0) return 100;
    return (100 * xp + total - 1) / total;
}

// Ten colours or more give a wide block held within columns 2 to 8: b = 4 gives 2 to 7, b = 5
// gives 2 to 8, b = 6 gives 3 to 8. Shorter lists give five or three columns centred on the boss.
// Those may reach past the board's edge, where they simply match fewer cells.
std::pair<int, int> blockColumns(int k, int b) {
    if (k >= 10) {
        if (b <= 4) return {2, b + 3};
        if (b == 5) return {2, 8};
        return {b - 3, 8};
    }
    if (k >= 4) return {b - 2, b + 2};
    return {b - 1, b + 1};
}

std::vector<int> genBossLarBlockBub(const std::vector<int>& colours, int lo, int hi, int c1, int c2, int row) {
    std::vector<int> placed;
    if (colours.empty() || hi < 1) return placed;
    auto& rnd = engine::Random::instance();
    // Equal bounds give a fixed count, as the big skill and the gold spill use it.
    int count = rnd.range(std::max(lo, 0), hi);
    const auto& times = InfoBoss::bossTime();
    Point from{bossInit_x, bossInit_y};
    int first = cellIndex(std::max(row, 1), 1);
    for (int n = 0; n < count; ++n) {
        int colour = colours[static_cast<size_t>(rnd.range(0, static_cast<int>(colours.size()) - 1))];
        int cell = 0;
        // The search starts over for each bubble. It moves on because enterThrown fills the cell
        // at once, long before the sprite arrives.
        for (int i = first; i <= sours.size(); ++i) {
            int col = hexOf(i).col;
            if (col >= c1 && col <= c2 && !sours.peek(i)) {
                cell = i;
                break;
            }
        }
        // With no free cell left in the columns the throw is skipped, so the returned list can be
        // shorter than count.
        if (cell == 0) continue;
        float t = times.empty() ? 0.5f
                                : static_cast<float>(times[static_cast<size_t>(rnd.range(0, static_cast<int>(times.size()) - 1))]);
        enterThrown(cell, colour, from, t);
        soundBossLar();
        Point at = cellCentre(cell);
        Effect::bossColLarEffect(at.x, at.y);
        placed.push_back(cell);
    }
    return placed;
}

// ---- small skill ----

std::vector<int> chooseBossSearch() {
    std::vector<int> out;
    // The nine cells up to and including the last filled one are left out: with the last at 30 the
    // scan starts at 21. A board of nine cells or fewer gives no candidates.
    int last = searchLastNotZero_Pot();
    if (last <= 9) return out;
    double top = std::min(screenHeight, startY) - 2 * bub_height;
    for (int i = last - 9; i >= 1; --i) {
        if (!sours.peek(i)) continue;
        // Cells only get higher as i falls, so the first one above the limit ends the scan.
        if (screenHeightOfCell(i) > top) break;
        out.push_back(i);
    }
    return out;
}

// Up to three random candidates are tried, possibly the same one twice, and the first empty
// neighbour found is the target. 0 means that no draw had one, even if another candidate would
// have.
int judgelinkBossSep(const std::vector<int>& candidates) {
    if (candidates.empty()) return 0;
    auto& rnd = engine::Random::instance();
    for (int draw = 0; draw < 3; ++draw) {
        int c = candidates[static_cast<size_t>(rnd.range(0, static_cast<int>(candidates.size()) - 1))];
        Hex h = hexOf(c);
        for (const Hex& n : sixAround(h.row, h.col)) {
            if (!isComLC(n.row, n.col)) continue;
            int idx = cellIndex(n.row, n.col);
            if (sours.inTable(idx) && !sours.peek(idx)) return idx;
        }
    }
    return 0;
}

bool addBossSepSpr(int target) {
    if (sours.peek(target)) return false;
    // Shot sprites are tagged by cell. One still on the layer under this tag refuses the throw,
    // even though the table has the cell empty.
    if (shootLayerBatch && shootLayerBatch->getChildByTag(tagNums.shootLayer.shoot + target)) return false;
    int boss = bossCell();
    if (boss <= 0) return false;
    // The draw from 1 to 100 serves as a percentage roll for the colour.
    int colour = InfoBoss::sepSkillColour(currentBoss(), engine::Random::instance().range(1, 100));
    enterThrown(target, colour, cellCentre(boss), 0.4f);
    soundBossSep();
    return true;
}

void dropBossSep() {
    if (!mayAct()) {
        drop_Sep_Nums = 0;
        return;
    }
    // Counted down before the throw: a volley of 3 runs with 2, 1 and 0 left, which makes three
    // throws 0.2 s apart.
    drop_Sep_Nums = std::max(drop_Sep_Nums - 1, 0);
    int target = 0;
    std::vector<int> candidates = chooseBossSearch();
    if (candidates.size() >= 3) target = judgelinkBossSep(candidates);
    // A failed throw ends the whole volley; nothing is retried until drop_Sep_Nums is set again.
    if (target <= 0 || !addBossSepSpr(target)) {
        drop_Sep_Nums = 0;
        return;
    }
    if (drop_Sep_Nums > 0) bossDelay(0.2f, dropBossSep, "dropBossSep");
    Point at = cellCentre(target);
    bossSeq_x1_ef = at.x;
    bossSeq_y1_ef = at.y;
    Effect::bossSepDropEffect(at.x, at.y);
}

// ---- big skill ----

void ran_boss_ran() {
    // Cleared first, so that changBossXpBarPer can arm the next firing.
    bossLarFirePending = false;
    Effect::bossRedEffect();
    // Stages count from 1. Past the last one the red effect still shows, but nothing is thrown.
    if (drop_Lar_Nums >= 1 && drop_Lar_Nums <= currentBoss().stages()) dropBossLar();
}

void dropBossLar() {
    if (!mayAct()) {
        // The moment passed with the board busy: the stage charges again.
        boss_xpNum = 0;
        return;
    }
    const BossRow& row = currentBoss();
    // The stage counts from 1, the skill lists from 0.
    size_t s = static_cast<size_t>(drop_Lar_Nums - 1);
    int boss = bossCell();
    if (s < row.bossLarSkill.size() && s < row.bossLarNums.size() && boss > 0) {
        const std::vector<int>& colours = row.bossLarSkill[s];
        auto [c1, c2] = blockColumns(static_cast<int>(colours.size()), hexOf(boss).col);
        // The same number as both bounds throws exactly that many, from row 2 on.
        genBossLarBlockBub(colours, row.bossLarNums[s], row.bossLarNums[s], c1, c2, 2);
    }
    // The stage moves on even when no bubble found a place.
    ++drop_Lar_Nums;
    boss_xpNum = 0;
}

nlohmann::json bossDump() {
    if (!isBoss()) return nullptr;
    return {{"hp", boss_hpNum},
            {"stage", drop_Lar_Nums},
            {"charge", boss_xpNum},
            {"bar", static_cast<int>(bossBarPer)},
            {"volley", drop_Sep_Nums},
            {"banner", bossBannerRunning},
            {"cell", bossCell()},
            {"animated", shootLayer && shootLayer->getChildByTag(tagNums.shootLayer.bossAni) != nullptr}};
}

// ---- top line ----

void buildBossTopLine() {
    // Reset ahead of every early return, so nothing of an earlier level's line is still held on a
    // level without a boss.
    hpHolder = topLine = nullptr;
    bossLarFirePending = false;
    bossBannerRunning = false;
    bossBarGo = nullptr;
    if (!shootLayer) return;
    Util::removeByTagUtil(shootLayer, tagNums.shootLayer.tLine);
    if (!isBoss()) {
        auto line = engine::Sprite::create(REPATH + "topLine.png");
        line->setPosition(240.f, static_cast<float>(startY - bub_height / 2 + 10 * adrate));
        shootLayer->addChild(line, 1, tagNums.shootLayer.tLine);
        return;
    }
    auto line = engine::Sprite::create(REPATH + "topLine1.png");
    line->setPosition(240.f, static_cast<float>(startY - bub_height / 2 + 35 * adrate));
    line->setScale(art() / 0.7f);
    shootLayer->addChild(line, 1, tagNums.shootLayer.tLine);
    // Has to be set before the two calls that draw on it, as both return at once while it is null.
    topLine = line;
    addBossHpSpr();
    auto back = engine::Sprite::createWithSpriteFrameName("xp_2.png");
    back->setPosition(static_cast<float>(465 * adrate), static_cast<float>(35 * adrate));
    back->setScale(0.5f);
    line->addChild(back, 1);
    bossXpbar();
}

}  // namespace BossImpl

// ---- pips and bar ----

void addBossHpSpr() {
    if (!BossImpl::currentBoss().bossHp || !topLine) return;
    if (hpHolder) hpHolder->removeFromParent();
    auto holder = engine::Sprite::create(REPATHLT + "ct.png");
    holder->setPosition(static_cast<float>(240 * adrate), static_cast<float>(35 * adrate));
    holder->setName("bossHp");
    const int n = BossImpl::currentBoss().bossHp;
    // Held at zero, so hits beyond the last point still draw a full row of empty pips.
    const int h = std::max(boss_hpNum, 0);
    for (int i = 1; i <= n; ++i) {
        // Pips empty from the left: with bossHp 5 and 2 points left, pips 1 to 3 are empty.
        bool empty = i <= n - h;
        // Frame 1 is the left end, 3 the middle and 5 the right end, and the next number is the
        // empty twin. A single pip takes the right end.
        int full = i == n ? 5 : i == 1 ? 1 : 3;
        auto pip = engine::Sprite::createWithSpriteFrameName("boss_hp_" + std::to_string(full + (empty ? 1 : 0)) + ".png");
        pip->setPosition(static_cast<float>(15 * adrate + (i - 1) * 33 * adrate), static_cast<float>(15 * adrate));
        pip->setName(empty ? "pipEmpty" : "pipFull");
        holder->addChild(pip, 1);
    }
    topLine->addChild(holder, 2);
    hpHolder = holder;
}

void bossXpbar() {
    if (!topLine) return;
    auto pic = engine::Sprite::createWithSpriteFrameName("xp_1.png");
    bossBarGo = engine::ProgressTimer::create(pic);
    bossBarGo->setMidpoint({0.f, 0.5f});
    bossBarGo->setBarChangeRate({1.f, 0.f});
    bossBarGo->setPercentage(0);
    bossBarGo->setScale(0.5f);
    bossBarGo->setPosition(static_cast<float>(465 * adrate), static_cast<float>(35 * adrate));
    bossBarGo->setName("bossBar");
    topLine->addChild(bossBarGo, 2);
    changBossXpBarPer();
}

void changBossXpBarPer() {
    if (bossBarGo) bossBarGo->runAction(engine::progressTo(1.f, static_cast<float>(bossBarPer)));
    // The pending flag keeps repeated calls at 100 from firing twice. The one-second delay matches
    // the bar's own animation, so the bar is seen full before the skill starts.
    if (bossBarPer == 100 && !bossLarFirePending) {
        bossLarFirePending = true;
        BossImpl::bossDelay(1.f, BossImpl::ran_boss_ran, "ran_boss_ran");
    }
}

// ---- the animated boss ----

void aniBoss() {
    if (!shootLayer) return;
    int cell = BossImpl::bossCell();
    if (cell <= 0) return;
    BubblePtr boss = sours.at(cell);
    // Hidden and not removed, since the node still belongs to the boss bubble and gives the
    // animation its scale.
    if (boss->node) boss->node->setVisible(false);
    Util::removeByTagUtil(shootLayer, tagNums.shootLayer.bossAni);
    std::string code = std::to_string(boss->bubColor);
    auto ani = loopingCatalogueAnim("ani_" + code, code + ".png");
    if (!ani) return;
    ani->setScale(boss->node ? boss->node->getScaleX() : art());
    ani->setPosition(v(cellCentre(cell)));
    shootLayer->addChild(ani, 3, tagNums.shootLayer.bossAni);
}

void addBossAni() {
    if (!shootLayer) return;
    if (auto ani = shootLayer->getChildByTag(tagNums.shootLayer.bossAni)) ani->setVisible(true);
}

// ---- the hit ----

void bossEntry(int bossIdx) {
    // A shot that passes through (steel, deep-sea bomb, the pet's fire and dye
    // balls) touches the boss on several steps of its flight: it hits once.
    if (!shotLands(shotColor)) {
        // True while this shot may still hit; the first contact spends it.
        if (!steelBossFlag) return;
        steelBossFlag = false;
    }
    soundBossAttacked();
    BubblePtr boss = sours.at(bossIdx);
    Point at = boss ? cellCentre(bossIdx) : Point{bossInit_x, bossInit_y};
    // Column 5 stands in when the boss cell is empty, so the throws below still have a centre.
    const int b = boss ? hexOf(bossIdx).col : 5;
    boss_hpNum -= 1;
    addBossHpSpr();

    // Only a shot that stops where it hits is set into the board, and only a
    // cell that was really chosen is emptied again: a shot that passes
    // through, or a landing that found no free cell, leaves the board alone.
    const bool lands = !GameImpl::isBomb(shotColor) && shotLands(shotColor);
    // dealRunFlag is already true for a shot that has been settled, and such a shot must not be
    // placed a second time.
    const bool placedNow = lands && !dealRunFlag;
    if (placedNow) dealRunBub();
    if ((lands || GameImpl::isBomb(shotColor)) && pot > 0 && pot != bossIdx) {
        // The colour test keeps a bubble that is not this shot from being taken off.
        if (BubblePtr placed = sours.at(pot); placed && placed->bubColor == shotColor) {
            sours.clearCell(pot);
            detachBubSprite(placed);
        }
    }
    if (placedNow) {
        // The shot has left the board again, so marks and a group count that could belong to it
        // must not lead to a removal.
        LinkImpl::clearFindMarks();
        gLinked = 0;
        lastDelFlag = true;
    }

    if (shootLayer) {
        // Hidden while the face plays; addBossAni shows it again after 0.8 s if the boss lives.
        if (auto ani = shootLayer->getChildByTag(tagNums.shootLayer.bossAni)) ani->setVisible(false);
    }
    engine::NodePtr face = Effect::bossFace(at.x, at.y);

    if (boss_hpNum > 0) {
        if (face) face->runAction(engine::spawn({engine::scaleTo(0.5f, 2.f), engine::fadeOut(1.f)}));
        BossImpl::bossDelay(0.8f, addBossAni, "addBossAni");
        // The counter-attack: a boss in column 5 throws 4 or 5 bubbles into the first free cells
        // of columns 4 to 6.
        BossImpl::genBossLarBlockBub(BossImpl::currentBoss().bossClackSkill, 4, 5, b - 1, b + 1, 1);
        runFlyFlag = true;
        return;
    }
    // Defeated: the face stays, unanimated, in the boss's place.
    if (shootLayer) Util::removeByTagUtil(shootLayer, tagNums.shootLayer.bossAni);
    steelBossFlag = false;
    stopSepSche(ranBossLarTimeScheHandleId);
    ranBossLarTimeScheHandleId = 0;
    drop_Lar_Nums = 1;
    // The spill covers five columns around the boss and is left out in the sea altar.
    if (!limit_sea) BossImpl::genBossLarBlockBub({speBubs.bubGold}, InfoBoss::bossOutput(largeLevel),
                                                 InfoBoss::bossOutput(largeLevel), b - 2, b + 2, 1);
    if (boss) {
        // Filled before gKey is raised, so code that sees gKey finds its bubble.
        gKeyBub = boss;
        gKey = 1;
    }
}

// ---- the first-boss card ----

void intro_boss() {
    if (!twoLayer) return;
    auto card = introCardBase("bossIntro_bj.png", "bossCard");
    introCardTexts(card, "boss", 20, 80.f, 500.f);
    auto ok = engine::MenuItemImage::create(REPATHAN + "menu_ok_1.png", REPATHAN + "menu_ok_1.png",
                                            [](engine::MenuItem&) {
                                                // Closing comes first because it lets play run
                                                // again, and bossDelay holds the steel tip back
                                                // until it does. The flag is saved only on this
                                                // press, not when the card opens.
                                                closeInPlayCard("bossCard");
                                                setInfoInt("x_intro_boss", 1);
                                                saveInfoSep();
                                                BossImpl::bossDelay(0.3f, [] {
                                                    freshAni_steelBeforeFail1();
                                                    Effect::warnSteelTipsAni();
                                                }, "intro_boss.steelGift");
                                            });
    ok->setName("cardOk");
    ok->setPosition(240.f, 330.f);
    card->addChild(engine::Menu::create({ok}), 3);
    openInPlayCard(card, "bossCard", "boss");
}

}  // namespace game
