/*
 * Carries out the shots that do not end in a colour group. A blast marks bubbles ring by ring
 * through isFind, noting a key or boss in bomb_Key and disBubF, and bombAfterImpl then reads those
 * two, so marking has to come first. The piercing shots take one flight step per call and handle
 * at most one contact in it; all_shoot_steel_compare_num carries the place in the board from one
 * step to the next. The pet fire ball flies a timed curve and ends in the same blast code.
 */
#include "specials/BombImpl.h"

#include <algorithm>
#include <set>
#include <vector>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/PlayButtons.h"
#include "board/Points.h"
#include "board/Removal.h"
#include "board/ShotTrace.h"
#include "board/Shoot.h"
#include "engine/Sprite.h"
#include "extras/PetImpl.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoStre.h"
#include "specials/PlayEffects.h"
#include "specials/DoorImpl.h"
#include "specials/NeighbourImpl.h"

namespace game::SpecialImpl {

namespace {

// Half a bubble height below startY. Row 1 is centred a full bub_height down, so a shot clamped
// here sits half a row above the first row's centres.
double ceilingLine() { return startY - bub_height / 2; }

Point cellCentre(int idx) {
    Hex h = hexOf(idx);
    return new_XY(h.row, h.col);
}

// The bubbles a dye ball recolours: everything but gold, keys and bosses,
// energy, wood, stone, black, down, empty, doors, fire, board bombs, ugly and
// cotton bubbles.
bool dyeTakes(int c) {
    if (c == speBubs.bubGold || isBubKey(c) || c == speBubs.energy || c == speBubs.plate1 ||
        c == speBubs.plate2 || c == speBubs.black || c == speBubs.down || c == speBubs.empty ||
        c == speBubs.bubDoor)
        return false;
    return !(c == speBubs.bubFireNew || c == speBubs.bubBombNew || c == speBubs.bubUglyNew ||
             c == speBubs.bubCottonNew);
}

// The shared examination of a piercing shot's flight step: the cells from the
// scan start down, the first bubble in contact, or a clamp at the ceiling
// line. Answers the cell in contact, 0 for none.
int piercingContact() {
    if (runningBubble && dy >= screenHeight - 2 * bub_height) runningBubble->setVisible(false);
    const double shotDepth = startY - dy;
    // Counting down visits the lowest rows first, which a rising shot meets first. The min keeps
    // the start inside the table.
    for (int i = std::min(all_shoot_steel_compare_num, sours.size()); i >= 1; --i) {
        if (!sours.peek(i)) continue;
        Hex h = hexOf(i);
        const double depth = h.row * bub_height;
        // Rows only get higher as i falls, so the first row more than one bub_height above the
        // shot ends the search. With the shot at a depth of 5 rows, row 4 is still examined and
        // row 3 stops the loop.
        if (depth < shotDepth - bub_height) break;
        const double bx = new_XY(h.row, h.col).x - dx, by = depth - shotDepth;
        // No root is taken, so tBallDis has to be a squared distance.
        if (bx * bx + by * by <= tBallDis) return i;
        // Tested after the contact, so a bubble touched at the ceiling still counts as a hit
        // before the shot is clamped.
        if (dy >= ceilingLine()) {
            dy = ceilingLine();
            return 0;
        }
    }
    return 0;
}

// A piercing shot's end that is not the level's: the launcher moves on, and
// nothing later may place this shot.
void endShot() {
    dealRunFlag = true;
    removeRunningBubble();
}

// Deals with one touched bubble by its kind; cell i must be filled, as b is used without a test.
// Keys and bosses return before steelNum is raised and so earn no hit score here. Cotton and board
// bombs are handed on with their cell still filled, while the other kinds give up their cell
// first.
void steelHit(int i) {
    BubblePtr b = sours.at(i);
    const int c = b->bubColor;
    if (isBubKey(c)) {
        if (isBoss()) {
            ShotTrace::note("steelBoss");
            endShot();
            runFallCheck();
            bossEntry(i);
        } else {
            soundKey();
            keyDeal(b);
        }
        return;
    }
    soundBubSteelClack();
    ++steelNum;
    const Point at = cellCentre(i);
    // steelNum already counts this hit: the first three hits score 100 each, the fourth 200, the
    // fifth 300.
    scoreAway(at.x, at.y, std::max((steelNum - 2) * 100, 100), 0.7f);
    particleEffect(at.x, at.y, c);
    conTimeChange();
    if (c == speBubs.bubCottonNew) {
        cottonBall(b);
        return;
    }
    if (c == speBubs.bubBombNew) {
        newBombBall(b);  // takes itself off with its blast
        return;
    }
    sours.clearCell(i);
    if (c == speBubs.bubGold) {
        detachBubSprite(b);
        collGoldEff(at.x, at.y + startY - gStartY);
        goldAdd();
        isGold = true;
    } else if (c == speBubs.energy) {
        detachBubSprite(b);
        energyEffect(at.x, at.y);
        energyAdd();
        isEnergy = true;
    } else if (c == speBubs.bubDoor) {
        detachBubSprite(b);
        DoorImpl::closeDoorPair();
    } else {
        detachBubSprite(b);
    }
}

// The fire ball's curve: start, the two control points and the end, on screen.
struct Curve {
    Point p0, p1, p2, p3;
    double t = 0;
};
// Kept between ticks, so only one fire ball can be in flight at a time.
Curve curve;

// Cubic Bezier weights, which add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the
// points 0.125, 0.375, 0.375 and 0.125.
Point bezier(const Curve& k, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * k.p0.x + b * k.p1.x + c * k.p2.x + d * k.p3.x, a * k.p0.y + b * k.p1.y + c * k.p2.y + d * k.p3.y};
}

}  // namespace

// The pet scopes count rings around the centre, hence the + 1: a scope of 1 gives size 2, the
// centre and its neighbours.
int blastSize(int type) {
    if (type == 1) return PetImpl::bombScope() + 1;
    if (type == 2) return PetImpl::fireScope() + 1;
    return getStrengthEveryData(strengthSeq.bombRes) + speNums.bombGe;
}

// With several keys in one blast, the last one marked stays in disBubF.
void bombIsKey(const BubblePtr& b) {
    if (!b || !isBubKey(b->bubColor)) return;
    bomb_Key = true;
    disBubF = b;
}

// The flag is cleared first so that a key noted by an earlier blast cannot count for this one.
void bombBall(int row, int col, int type) {
    bomb_Key = false;
    markBlast(row, col, blastSize(type));
}

// Spreads breadth first from the centre. On a full board away from the edges, size 3 marks the
// centre, then 6 cells, then 12.
void markBlast(int row, int col, int n) {
    if (!isComLC(row, col)) return;
    const int centre = cellIndex(row, col);
    auto mark = [](int idx) {
        BubblePtr b = sours.at(idx);
        if (!b) return false;
        b->isFind = 1;
        bombIsKey(b);
        return true;
    };
    // The result is ignored: an empty centre still lets the first ring be tried.
    mark(centre);
    if (n < 2 || n > 4) return;
    std::set<int> seen{centre};
    std::vector<int> ring{centre};
    for (int step = 1; step < n; ++step) {
        std::vector<int> next;
        for (int idx : ring) {
            Hex h = hexOf(idx);
            for (const Hex& nb : sixAround(h.row, h.col)) {
                if (!isComLC(nb.row, nb.col)) continue;
                const int ni = cellIndex(nb.row, nb.col);
                // Entered before the cell is examined, so a cell shared by two ring members is
                // looked at once, even when it is empty.
                if (!seen.insert(ni).second) continue;
                // An empty cell stops the blast on its side.
                if (mark(ni)) next.push_back(ni);
            }
        }
        ring = std::move(next);
    }
}

void bombAfterImpl() {
    if (!bomb_Key) {
        gBomb = 1;
        return;
    }
    bomb_Key = false;
    ShotTrace::note("blastKey");
    bombEffect();
    if (!isBoss()) {
        keyDeal(disBubF);
        return;
    }
    // The blast's marks stay unremoved; only a bomb ball's own bubble goes.
    BubblePtr own = pot > 0 ? sours.at(pot) : nullptr;
    // own was read before this call because bossEntry may itself empty the cell pot. The
    // comparison below then fails, and the bubble is not taken off twice.
    bossEntry(cellOf(disBubF));
    if (own && GameImpl::isBomb(own->bubColor) && sours.at(pot) == own) {
        sours.clearCell(pot);
        detachBubSprite(own);
    }
    LinkImpl::clearFindMarks();
}

void blastFlights() {
    // Node positions count from startY while the coin effect takes a y counted from gStartY;
    // steelHit makes the same shift.
    const double toScreen = startY - gStartY;
    for (BubblePtr& b : seqTable) {
        if (!b || !b->node) continue;
        const Point at{b->node->getPositionX(), b->node->getPositionY()};
        if (b->bubColor == speBubs.bubGold) {
            collGoldEff(at.x, at.y + toScreen);
        } else if (b->bubColor == speBubs.energy) {
            energyEffect(at.x, at.y);
        } else if (b->bubColor == speBubs.bubDoor) {
            DoorImpl::closeDoorPair();
            // b is a reference, so this empties the entry in seqTable itself; code that walks the
            // table afterwards meets a null there.
            b = nullptr;
        }
    }
}

void steelEnd() {
    ShotTrace::note("steel");
    endShot();
    addScore(1, "link", -2);
    addScore(steelNum, "link", steelNum);
    steelNum = 0;
    runFallCheck();
}

// The next step starts just under the hit: contact in cell 40 leaves 39 as the highest cell to
// examine.
bool steelImpl() {
    const int hit = piercingContact();
    if (hit == 0) return false;
    all_shoot_steel_compare_num = hit - 1;
    steelHit(hit);
    return true;
}

void steelBall() {
    const double reach = speNums.steelTop + getStrengthEveryData(strengthSeq.steelDis) * bub_height;
    if (dy >= ceilingLine() || dy >= reach) {
        steelEnd();
        return;
    }
    steelImpl();
}

void petDyeBall() {
    const double reach = PetImpl::dyeScope() * bub_height + linePot.b;
    if (dy >= ceilingLine() || dy >= reach) {
        endShot();
        return;
    }
    const int i = piercingContact();
    if (i == 0) return;
    // Moved on before the kind is tested, so the ball flies past a bubble it may not dye instead
    // of meeting it again on each step.
    all_shoot_steel_compare_num = i - 1;
    BubblePtr old = sours.at(i);
    if (!dyeTakes(old->bubColor)) return;
    GameImpl::petSpeEff(dx, dy);  // shows once per shot
    const Point at = cellCentre(i);
    detachBubSprite(old);
    BubblePtr dyed = GameImpl::getBub(infoAll.dyeBaseBub, i);
    // One bubble replaces another in the same cell, so nothing loses its hold and no fall check is
    // run.
    sours.set(i, dyed);
    attachBubSprite(dyed, at);
    soundBubEmpty();
    particleEffect(at.x, at.y, speBubs.empty);
}

// Finds the cell whose box holds the point, filled or not. Even rows lie half a bubble width to
// the right. A point on the border of two boxes matches both, and the later one wins.
std::optional<Hex> petFireTarget(double x, double y) {
    std::optional<Hex> found;
    for (int row = 1; row <= lineNum; ++row) {
        if (std::abs((startY - y) - row * bub_height) > bub_height / 2) continue;
        for (int col = 1; col <= colNum; ++col) {
            double cx = col * bub_width + (row % 2 == 0 ? bub_width / 2 : 0) - _x_py;
            if (std::abs(x - cx) <= bub_width / 2) found = Hex{col, row};
        }
    }
    return found;
}

void petFireBall() {
    if (isCanStartBezier) {
        isCanStartBezier = false;
        const Point start{dx, dy};
        const Point end{fireEff_x, fireEff_y + startY - gStartY};
        // The first two points coincide, which makes the start slow; the third lies straight above
        // or below the start at half the height, so the ball moves vertically before it bends
        // towards the target.
        curve = {start, start, {start.x, start.y + (end.y - start.y) / 2}, end, 0};
    }
    // Driven by the main tick, the curve waits while play is held and stops
    // with the level: no blast can land after a won or lost level.
    curve.t = std::min(1.0, curve.t + scheTime.runScheTime / kFireCurveTime);
    const Point at = bezier(curve, curve.t);
    dx = at.x;
    dy = at.y;
    if (runningBubble) runningBubble->setPosition(static_cast<float>(dx), static_cast<float>(dy));
    // Summed tick times can stop a hair below 1; the tolerance ends the flight there instead of
    // costing one more tick.
    if (curve.t < 1.0 - 1e-9) return;
    ShotTrace::note("fire");
    isfireBubble = false;
    endShot();
    bombEff_x = fireEff_x;
    bombEff_y = fireEff_y;
    set_x6_y6(fireBublleLine, fireBublleCol);
    bombBall(fireBublleLine, fireBublleCol, 2);
    touchFlag = true;
    bombAfterImpl();
}

}  // namespace game::SpecialImpl
