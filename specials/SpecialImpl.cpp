/*
 * Decides what a shot does at its first contact and carries out its placement. The contact table
 * works from its arguments and fixed codes alone, while the placement step works on shared state:
 * the landing cell, compareColor and the first touched colour. The multicolour and magic functions
 * only set isFind on board bubbles and remove nothing themselves. Their marks must be complete
 * before gLinked is raised, which hands the shot to the removal tick.
 */
#include "specials/SpecialImpl.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LinkImpl.h"
#include "board/Removal.h"
#include "board/ShotTrace.h"
#include "board/Shoot.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "specials/BombImpl.h"
#include "specials/HudTips.h"
#include "specials/PlayEffects.h"
#include "specials/BoardPushes.h"
#include "specials/NeighbourImpl.h"

namespace game::SpecialImpl {

// The order of the rows is the rule. A bomb skips the key, down and score rows and falls through
// to the last two, where the height difference chooses between Bounce and Stick; gold, energy,
// empty and fire bubbles answer a bomb like any other shot. Freeze comes first, so an ice shot
// never looks at what it touched.
Contact contactOutcome(int touched, int shot, double heightDiff) {
    const bool bomb = GameImpl::isBomb(shot);
    if (isIce(shot) || GameImpl::isPetIce(shot)) return Contact::Freeze;
    if (isBubKey(touched) && !bomb) return Contact::Key;
    if (touched == speBubs.down && !bomb) return Contact::Down;
    if (touched == speBubs.bubGold) return Contact::Gold;
    if (touched == speBubs.energy) return Contact::Energy;
    if (touched == speBubs.bubScore1 && !bomb) return Contact::Score;
    if (touched == speBubs.empty) return Contact::Empty;
    if (touched == speBubs.bubFireNew) return Contact::Fire;
    // "Nearly level" is a strict difference: exactly reHeight sticks.
    if (std::abs(heightDiff) < speNums.reHeight && touched != speBubs.bubDoor) return Contact::Bounce;
    return Contact::Stick;
}

const char* contactName(Contact c) {
    switch (c) {
        case Contact::Freeze: return "freeze";
        case Contact::Key: return "key";
        case Contact::Down: return "down";
        case Contact::Gold: return "gold";
        case Contact::Energy: return "energy";
        case Contact::Score: return "score";
        case Contact::Empty: return "empty";
        case Contact::Fire: return "fire";
        case Contact::Bounce: return "bounce";
        case Contact::Stick: return "stick";
    }
    return "stick";
}

// A list of exclusions: any code not named here joins, the multicolour ball included. A new
// special kind must be added if it should stay out.
bool isMulSpeFist(int c) {
    if (c == speBubs.plate1 || c == speBubs.plate2 || isDye(c) || c == speBubs.ques) return false;
    if (c == speBubs.bubGold || c == speBubs.energy || isBubKey(c) || c == speBubs.black) return false;
    if (c == speBubs.bubFireNew || c == speBubs.bubBombNew || c == speBubs.bubUglyNew ||
        c == speBubs.bubCottonNew)
        return false;
    return true;
}

// A list of admissions, so an unnamed code is refused. bubVImpl asks it about the touched colour
// only.
bool isBubVCanRemove(int c) {
    return isBase(c) || isSplit(c) || c == speBubs.plate1 || c == speBubs.plate2 || c == speBubs.ques ||
           c == speBubs.black || GameImpl::isLimitBub(c);
}

int getMulColorSplit(int c) { return isSplit(c) ? c - speNums.baseLast : c; }
int geetMulColorLimit(int c) { return GameImpl::isLimitBub(c) ? c - speNums.bubLimitNum : c; }

namespace {

// A base bubble and its split and limit forms give the same code here, so they compare as one
// colour.
int normalised(int c) { return geetMulColorLimit(getMulColorSplit(c)); }

// A flood with the group rule for the current compareColor that remembers
// what it marked, so that a group too small to count can be unmarked again.
std::vector<Bubble*> floodMark(int row, int col) {
    std::vector<Bubble*> marked;
    floodFrom(row, col, [&](Bubble& b) {
        // Refusing a marked bubble keeps the flood from listing it twice and from running back
        // through the landing ball.
        if (b.isFind || !LinkImpl::canRemove(b.bubColor)) return false;
        b.isFind = 1;
        marked.push_back(&b);
        return true;
    });
    return marked;
}

void marksAround(int row, int col, std::set<int>& passedOn) {
    for (const Hex& n : sixAround(row, col)) {
        if (!isComLC(n.row, n.col)) continue;
        const int idx = cellIndex(n.row, n.col);
        Bubble* b = sours.peek(idx);
        if (!b || b->isFind || !isMulSpeFist(b->bubColor)) continue;
        compareColor = normalised(b->bubColor);
        std::vector<Bubble*> flood = floodMark(n.row, n.col);
        // The landing ball is already marked and not part of this count, so two here make a group
        // of three with it.
        if (flood.size() >= 2) continue;
        // Unmarked at once, so that a later neighbour's flood, with another compareColor, can
        // still take these bubbles.
        for (Bubble* m : flood) m->isFind = 0;
        // A lone multicolour neighbour hands the search on to its own
        // neighbours; each such ball is passed through once.
        if (b->bubColor == speBubs.mul && passedOn.insert(idx).second) marksAround(n.row, n.col, passedOn);
    }
}

}  // namespace

void mulBall(int row, int col) {
    compareColor = speBubs.mul;
    if (Bubble* self = isComLC(row, col) ? sours.peek(cellIndex(row, col)) : nullptr) self->isFind = 1;
    // The landing cell goes in first, so a search that is handed on never starts from it again.
    // Each cell enters the set once, which bounds the recursion.
    std::set<int> passedOn{cellIndex(row, col)};
    marksAround(row, col, passedOn);
}

// Pairs count even when the two neighbours do not touch each other, as the landed ball joins them.
// Codes are compared as they stand, not normalised. Neighbours 1, 1, 2 mark both 1s and leave the
// 2; with a multicolour ball among them, 1, 2 and the ball are all marked.
void mulBallAround6(int row, int col) {
    std::vector<Bubble*> six;
    for (const Hex& n : sixAround(row, col)) {
        if (!isComLC(n.row, n.col)) continue;
        Bubble* b = sours.peek(cellIndex(n.row, n.col));
        if (b && isMulSpeFist(b->bubColor)) six.push_back(b);
    }
    for (Bubble* x : six) {
        for (Bubble* y : six) {
            if (y == x) continue;
            if (y->bubColor != x->bubColor && y->bubColor != speBubs.mul) continue;
            x->isFind = 1;
            y->isFind = 1;
        }
    }
}

void bubVImpl() {
    // At the ceiling line there is no touched colour: no sweep.
    if (!disBubF || !isBubVCanRemove(vBallFirstColor)) return;
    const int touched = normalised(vBallFirstColor);
    const double top = std::min(screenHeight, startY);
    const double descent = gStartY - startY;
    for (int i = sours.size(); i >= 1; --i) {
        Bubble* b = sours.peek(i);
        if (!b || b->isFind) continue;
        if (normalised(b->bubColor) != touched && !isBubV(b->bubColor)) continue;
        Hex h = hexOf(i);
        // Cells with lower indexes lie in the same row or higher, so the sweep can end here. With
        // gStartY 800, startY 700 and a screen at least 700 high, a cell at 790 counts as 690 and
        // is marked; one at 800 counts as 700 and stops the sweep.
        if (new_XY(h.row, h.col).y - descent >= top) break;
        b->isFind = 1;
    }
}

void placementStep() {
    // Copied first, because mulBall overwrites compareColor with the colours of its floods.
    const int sc = compareColor;
    if (GameImpl::isBomb(sc)) {
        ShotTrace::note("bomb");
        bombBall(y6_q, x6_q, GameImpl::isPetBomb(sc) ? 1 : 0);
        bombAfterImpl();
        // Bomb and black ball do their own removal, so they leave before the group search and
        // never raise gLinked.
        return;
    }
    if (sc == speBubs.black) {
        ShotTrace::note("black");
        soundBubSpeBlack();
        blackBall();
        runFallCheck();
        return;
    }
    if (sc == speBubs.mul) {
        ShotTrace::note("multicolour");
        mulBall(y6_q, x6_q);
        mulBallAround6(y6_q, x6_q);
        // At once, as the removal tick's reaction would: a dye neighbour, else a split one.
        if (dyeBall(pot)) ShotTrace::note("dye");
        else if (splitBall(pot)) ShotTrace::note("split");
    } else if (isBubV(sc)) {
        ShotTrace::note("magic");
        soundBubVCome();
        bubVImpl();
    }
    if (!isBoss()) Effect::warnSteelTipsAni();
    LinkImpl::recursionLink2(y6_q, x6_q);
    const int touched = vBallFirstColor;
    // No wobble when a split, dye or limit bubble is involved, since their reactions change the
    // bubbles around the shot.
    if (!isSplit(touched) && !isDye(touched) && !GameImpl::isLimitBub(touched) && !existSplit(pot) &&
        !existDye(pot))
        shakeAround(pot);
    SpecialImpl::downNeighbourCheck(pot);
    // Raised last, after every mark of this shot has been set.
    gLinked = 1;
}

}  // namespace game::SpecialImpl
