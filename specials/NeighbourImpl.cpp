/*
 * Works out what a landed shot sets off in the special bubbles near it and carries that out.
 * neighbourReaction has chooseReaction pick one reaction, with a possible follow-up, from the
 * bubbles around the landing cell and the bubble the shot touched, then calls the matching
 * routine. Those routines change the board by way of cell indexes, keeping the cell table, the
 * sprites and the score in step. Cell indexes start at 1, and anything lower means not on the
 * board.
 */
#include "specials/NeighbourImpl.h"

#include <utility>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/Removal.h"
#include "board/Shoot.h"
#include "board/ShotTrace.h"
#include "engine/Actions.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "specials/BoardPushes.h"
#include "specials/DoorImpl.h"
#include "specials/PlayEffects.h"
#include "specials/PlayHold.h"

namespace game {

namespace {

engine::Vec2 v(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

Point centreOf(int idx) { return new_XY(hexOf(idx).row, hexOf(idx).col); }

bool onBoard(const BubblePtr& b) { return b && cellOf(b) > 0; }

// Takes a raw pointer so that both a held bubble and the result of peek can be tested; null is not
// dyeable. The listed kinds keep their colour when a dye goes off beside them.
bool isDyeable(const Bubble* b) {
    if (!b) return false;
    const int c = b->bubColor;
    return !(c == speBubs.bubGold || isBubKey(c) || c == speBubs.energy || c == speBubs.plate1 ||
             c == speBubs.plate2 || c == speBubs.black || c == speBubs.down || c == speBubs.empty ||
             c == speBubs.bubDoor || c == speBubs.bubFireNew || c == speBubs.bubBombNew ||
             c == speBubs.bubUglyNew || c == speBubs.bubCottonNew);
}

bool isShatterable(const Bubble* b) { return b && !isBubKey(b->bubColor) && b->bubColor != speBubs.bubDoor; }

// Answers the first match in the order getAroundExistByPots gives, so with two matching neighbours
// only one reacts. An index below 1 has no neighbours.
BubblePtr firstNeighbour(int idx, bool (*pred)(int)) {
    if (idx < 1) return nullptr;
    for (const BubblePtr& b : getAroundExistByPots(idx))
        if (pred(b->bubColor)) return b;
    return nullptr;
}

bool isQues(int c) { return c == speBubs.ques; }
bool isCotton(int c) { return c == speBubs.bubCottonNew; }

// The wobble of the bubbles around a reacting one: each moves by `off` from
// its own cell's centre and back, so a cut-short wobble never leaves it off
// its cell. A bubble still travelling into its cell keeps its move.
void wobbleAround(int idx, float away, float out, float back, bool toward) {
    const Point c = centreOf(idx);
    for (const BubblePtr& n : getAroundExistByPots(idx)) {
        if (!n->node || movingIntoCell(*n->node)) continue;
        const int ni = cellOf(n);
        if (ni < 1) continue;
        const Point home = centreOf(ni);
        // Example with the centre at x 200 and a neighbour at 160: toward with 30 moves it to 190
        // and back, while the outward form with 18 moves it to 142 and back.
        double ox = 0, oy = 0;
        if (toward) {
            ox = home.x < c.x ? away : -away;
            oy = home.y < c.y ? away : home.y > c.y ? -away : 0;
        } else {
            ox = home.x < c.x ? -away : home.x > c.x ? away : 0;
            oy = home.y < c.y ? -away : home.y > c.y ? away : 0;
        }
        // Drops a wobble still running, so that two moves do not pull at the same node.
        n->node->stopAllActions();
        n->node->runAction(engine::sequence(
            {engine::moveTo(out, v(home.x + ox, home.y + oy)), engine::moveTo(back, v(home.x, home.y))}));
    }
}

// The split and new split fill: every empty neighbour cell inside the board
// gets a bubble of the colour; then the reacting bubble, when still on the
// board, becomes one too.
void fillAround(const BubblePtr& source, int color) {
    // A source that has already left the board is placed by its seq instead, so the fill still
    // works around the cell it had.
    const int idx = cellOf(source) > 0 ? cellOf(source) : source->seq;
    if (idx < 1) return;
    std::vector<int> empty = getAroundNoExistByPots(idx);
    soundBubSplit();
    for (int e : empty)
        if (!sours.at(e)) replaceInCell(e, color);
    // The source's own cell comes last; idx was kept because the wobble still needs it after the
    // source is replaced.
    if (onBoard(source)) replaceInCell(cellOf(source), color);
    wobbleAround(idx, 30.f, 0.13f, 0.22f, true);
}

// Takes a bubble off the board and scores it. The cell and its centre are read first, as the
// points are shown there after the bubble is gone. A bubble not on the board scores nothing.
void removeWithPoints(const BubblePtr& b) {
    const int idx = cellOf(b);
    if (idx < 1) return;
    const Point at = centreOf(idx);
    sours.clearCell(idx);
    detachBubSprite(b);
    addScore(1, "link", -2);
    scoreAway(at.x, at.y, 100, 0.7f);
}

// Like removeWithPoints, but with particles in the bubble's colour and a sound in place of a
// score.
void shatter(const BubblePtr& b) {
    const int idx = cellOf(b);
    if (idx < 1) return;
    const Point at = centreOf(idx);
    sours.clearCell(idx);
    particleEffect(at.x, at.y, b->bubColor);
    soundBubDel();
    detachBubSprite(b);
}

}  // namespace

std::string_view reactionName(Reaction r) {
    switch (r) {
        case Reaction::dye: return "dye";
        case Reaction::question: return "question";
        case Reaction::cotton: return "cotton";
        case Reaction::split: return "split";
        case Reaction::limit: return "limit";
        case Reaction::newSplit: return "newSplit";
        case Reaction::boardBomb: return "boardBomb";
        case Reaction::petIce: return "petIce";
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enum.
        case Reaction::none: break;
    }
    return "none";
}

// Puts a new bubble of the colour into a cell, whatever was there. The old sprite goes first, then
// anything still on the batch under the cell's tag, so the new sprite does not share its place
// with a leftover. The cell is set before the sprite is attached.
BubblePtr replaceInCell(int idx, int color) {
    if (BubblePtr old = sours.at(idx)) detachBubSprite(old);
    if (shootLayerBatch) shootLayerBatch->removeChildByTag(tagNums.shootLayer.shoot + idx);
    BubblePtr b = GameImpl::getBub(color, idx);
    sours.set(idx, b);
    attachBubSprite(b, centreOf(idx));
    return b;
}

// Only picks, and changes nothing on the board. The order of the tests is the priority: dye,
// question, cotton and split next to the landing cell come before anything the touched bubble
// could do. A landing below 1 skips the first group, and a null touched bubble ends the search.
ReactionChoice chooseReaction(int landing, const BubblePtr& touched, int shot, bool removed, bool dyeFlag,
                              bool petIceHolds) {
    // The follow-up of a turned question or cotton bubble does not test
    // dye_flag: after a multicolour ball's dye it may recolour the new bubble.
    auto followUp = [&] {
        if (firstNeighbour(landing, isDye)) return Reaction::dye;
        if (firstNeighbour(landing, isSplit)) return Reaction::split;
        return Reaction::none;
    };
    if (landing >= 1) {
        if (!dyeFlag && firstNeighbour(landing, isDye)) return {Reaction::dye, Reaction::none, nullptr};
        // The follow-up is chosen now, while the question bubble is still unturned;
        // neighbourReaction runs it after the turn.
        if (BubblePtr q = firstNeighbour(landing, isQues)) return {Reaction::question, followUp(), q};
        if (BubblePtr c = firstNeighbour(landing, isCotton)) return {Reaction::cotton, followUp(), c};
        if (firstNeighbour(landing, isSplit)) return {Reaction::split, Reaction::none, nullptr};
    }
    if (!touched) return {};
    const int tc = touched->bubColor;
    if (GameImpl::isLimitBub(tc) && onBoard(touched)) return {Reaction::limit, Reaction::none, touched};
    // No onBoard test here, unlike the cases around it: fillAround can work from the seq of a
    // bubble already gone.
    if (GameImpl::isNewSplit(tc)) return {Reaction::newSplit, Reaction::none, touched};
    // A shot that is itself a bomb does not trigger the board's bomb this way.
    if (GameImpl::isNewBomb(tc) && !GameImpl::isBomb(shot) && onBoard(touched))
        return {Reaction::boardBomb, Reaction::none, touched};
    if (!removed && petIceHolds) return {Reaction::petIce, Reaction::none, touched};
    return {};
}

// Runs after a shot has landed. The answer is true only for a board bomb, a pet-ice shatter or a
// down bubble popped earlier; dyes, splits, turns and limits do not count by themselves.
bool neighbourReaction(bool removed) {
    // Read and cleared in one step, even when no reaction follows, so the flag counts for one call
    // only.
    const bool downPopped = std::exchange(SpecialImpl::downPopped, false);
    ReactionChoice r = chooseReaction(pot, disBubF, shotColor, removed, dye_flag, !isPetIceFlag);
    if (r.kind == Reaction::none) return downPopped;
    ShotTrace::note(reactionName(r.kind));
    bool counts = false;
    switch (r.kind) {
        case Reaction::dye: dyeBall(pot); break;
        case Reaction::split: splitBall(pot); break;
        case Reaction::question:
        case Reaction::cotton:
            if (r.kind == Reaction::question) quesBall(r.subject);
            else SpecialImpl::cottonBall(r.subject);
            if (r.followUp != Reaction::none) {
                ShotTrace::note(reactionName(r.followUp));
                if (r.followUp == Reaction::dye) dyeBall(pot);
                else splitBall(pot);
            }
            break;
        case Reaction::limit: SpecialImpl::limitBall(r.subject); break;
        case Reaction::newSplit: {
            // These two colours are not used as a fill; the level's dyeBaseBub stands in for them.
            // Any other compareColor is used as it is.
            const int fill = compareColor == speBubs.mul || compareColor == speBubs.bubSplitNew
                                 ? infoAll.dyeBaseBub
                                 : compareColor;
            SpecialImpl::splitBallNew(r.subject, fill);
            break;
        }
        case Reaction::boardBomb:
            SpecialImpl::newBombBall(r.subject);
            counts = true;
            break;
        case Reaction::petIce:
            SpecialImpl::petIceBall(r.subject);
            counts = true;
            break;
        case Reaction::none: break;
    }
    return counts || downPopped;
}

bool dyeBall(int landing) {
    BubblePtr dye = firstNeighbour(landing, isDye);
    if (!dye) return false;
    const int dyeIdx = cellOf(dye);
    // Cells are collected rather than bubbles, with the dye's own first, because the bubbles are
    // replaced while the loop runs.
    std::vector<int> set{dyeIdx};
    for (const BubblePtr& n : getAroundExistByPots(dyeIdx))
        if (isDyeable(n.get())) set.push_back(cellOf(n));
    soundBubDye();
    // Maps a dye to the base colour at the same offset: a dye 2 above dyeFirst gives the colour 2
    // above baseFirst.
    const int base = dye->bubColor - (speNums.dyeFirst - speNums.baseFirst);
    bool replaced = false;
    for (int idx : set) {
        if (idx < 1 || !isDyeable(sours.peek(idx))) continue;
        replaceInCell(idx, base);
        replaced = true;
    }
    // While this is set, chooseReaction passes over a direct dye, though a follow-up may still
    // dye.
    if (replaced) dye_flag = true;
    // Comes after the replacing, so the new bubbles are the ones pushed outward and back.
    wobbleAround(dyeIdx, 18.f, 0.15f, 0.1f, false);
    return true;
}

bool splitBall(int landing) {
    BubblePtr split = firstNeighbour(landing, isSplit);
    if (!split) return false;
    // The split's colour is counted from baseLast: baseLast + 3 fills with colour 3.
    fillAround(split, split->bubColor - speNums.baseLast);
    return true;
}

void quesBall(const BubblePtr& ques) {
    const int idx = cellOf(ques);
    if (idx > 0) replaceInCell(idx, GameImpl::genRanBub());
}

namespace SpecialImpl {

// Also called by newBombBall, so a blast turns a cotton bubble into a random one instead of
// removing it.
void cottonBall(const BubblePtr& cotton) {
    const int idx = cellOf(cotton);
    if (idx > 0) replaceInCell(idx, GameImpl::genRanBub());
}

void limitBall(const BubblePtr& limit) {
    const int idx = cellOf(limit);
    if (idx < 1) return;
    // For kind 2 the returned bubble takes over the cell and the old sprite goes; otherwise the
    // bubble stays and only its counter is redrawn.
    auto [bub, kind] = GameImpl::updateLimibBub(limit);
    if (kind == 2) {
        detachBubSprite(limit);
        sours.set(idx, bub);
        attachBubSprite(bub, centreOf(idx));
        return;
    }
    drawLimitCounter(bub);
}

void splitBallNew(const BubblePtr& newSplit, int fill) { fillAround(newSplit, fill); }

void newBombBall(const BubblePtr& bomb) {
    const int idx = cellOf(bomb);
    if (idx < 1) return;
    const Point at = centreOf(idx);
    // bombEffect takes no arguments, so the blast's centre is handed over in these shared
    // variables and must be set before the call.
    bombEff_x = at.x;
    bombEff_y = at.y;
    bombEffect();
    removeWithPoints(bomb);
    for (const BubblePtr& n : getAroundExistByPots(idx)) {
        const int c = n->bubColor;
        // These kinds withstand the blast. Skipping other bombs also means that one bomb does not
        // set off the next.
        if (c == speBubs.plate2 || GameImpl::isBomb(c) || c == speBubs.petFire) continue;
        if (c == speBubs.bubCottonNew) {
            cottonBall(n);
        } else if (isBubKey(c)) {
            // Reached like a bomb ball's blast reaches it: a boss hit, or the win.
            if (isBoss()) {
                bossEntry(cellOf(n));
            } else if (!gKey) {
                soundKey();
                gKeyBub = n;
                gKey = 1;
            }
        } else if (c == speBubs.bubDoor) {
            // A door is closed through its pair, not removed as a single bubble.
            DoorImpl::closeDoorPair();
        } else {
            removeWithPoints(n);
        }
    }
}

void petIceBall(const BubblePtr& touched) {
    // When the touched bubble is a key, a door or already off the board, its neighbours are spared
    // too.
    if (!onBoard(touched) || !isShatterable(touched.get())) return;
    const int idx = cellOf(touched);
    soundIceScreen();
    shatter(touched);
    // Uses the saved index, as the touched bubble has been taken off the board by now.
    for (const BubblePtr& n : getAroundExistByPots(idx))
        if (isShatterable(n.get())) shatter(n);
}

}  // namespace SpecialImpl

void drawLimitCounter(const BubblePtr& limit) {
    if (!limit || !limit->node) return;
    // All digits share one tag, so removal repeats until none is left. This runs before the
    // isLimitBub test, so a bubble that is no longer limited loses its old digits.
    constexpr int kDigitTag = 0x11A1;
    while (limit->node->getChildByTag(kDigitTag)) limit->node->removeChildByTag(kDigitTag);
    if (!limit->isLimitBub) return;
    const engine::Size sz = limit->node->getContentSize();
    // Dividing by the scale cancels it: an offset of 6 on a bubble scaled 0.5 becomes 12 in its
    // own space and shows as 6. A scale of zero or less counts as 1, which avoids a division by
    // zero.
    const float k = limit->node->getScaleX() > 0 ? limit->node->getScaleX() : 1.f;
    for (const FramePlace& d : GameImpl::limitDigits(limit->limitNum)) {
        auto digit = engine::Sprite::createWithSpriteFrameName(d.frame);
        // The offsets are in board units; the digits sit in the bubble's own space.
        digit->setPosition(sz.width / 2 + static_cast<float>(d.x) / k, sz.height / 2 + static_cast<float>(d.y) / k);
        limit->node->addChild(digit, 1, kDigitTag);
    }
}

}  // namespace game
