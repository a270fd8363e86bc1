/*
 * Opens a timed pair of door bubbles on the board and carries a landing shot from one to the
 * other. The timer runs delDoor, which closes the old pair, searches for two empty cells and puts
 * a door in each, both in sours and as a sprite. For a landing, doorPass calls isAroundDoor, which
 * leaves the touched door in curDoor, and then chaDoorStart, which reads it, so that order
 * matters. pairSerial and exitWaiting tie the delayed steps to the state they were started for.
 */
#include "specials/DoorImpl.h"

#include <vector>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/Removal.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "specials/PlayHold.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"

namespace game::DoorImpl {

namespace {

// Which pair a pending close belongs to: bumped by every opening and every
// level start, so a close never acts on a later pair or another level's board.
int pairSerial = 0;
// Set by doorPass and dropped just before the delayed link_impl call, so that link_impl already
// runs with no exit pending.
bool exitWaiting = false;

constexpr int kTries = 3;

// The list must not be empty: with size 0 the range would run from 0 to -1. pickEmptyBeside checks
// this before its loop.
int randomPick(const std::vector<int>& v) {
    return v[static_cast<size_t>(engine::Random::instance().range(0, static_cast<int>(v.size()) - 1))];
}

}  // namespace

// The walk goes from high cell numbers to low ones, and stopping at the first bubble that is too
// high relies on height growing as the number falls. A `from` beyond the board is cut to
// sours.size().
std::vector<int> candidatesInView(int from) {
    std::vector<int> out;
    const double top = std::min(screenHeight, startY) - 2 * bub_height;
    for (int i = std::min(from, sours.size()); i >= 1; --i) {
        if (!sours.peek(i)) continue;
        if (screenHeightOfCell(i) > top) break;
        out.push_back(i);
    }
    return out;
}

// Only the first empty neighbour of the picked bubble is looked at. With taken = 12 and empty
// neighbours 12 and 13, the try is spent and 13 is not considered. The count lives with the
// caller, so a second call with the same counter gets only the tries that are left.
int pickEmptyBeside(const std::vector<int>& cands, int taken, int& tries) {
    if (cands.empty()) return 0;
    while (tries < kTries) {
        ++tries;
        std::vector<int> empty = getAroundNoExistByPots(randomPick(cands));
        if (empty.empty()) continue;
        if (empty.front() == taken) continue;
        return empty.front();
    }
    return 0;
}

// Both the model and the sprite batch are asked, because a picture can still hang under the cell's
// tag when sours has no bubble there. Without a batch the model alone decides.
bool cellFree(int idx) {
    if (sours.at(idx)) return false;
    return !shootLayerBatch || !shootLayerBatch->getChildByTag(tagNums.shootLayer.shoot + idx);
}

namespace {

BubblePtr openDoorAt(int idx) {
    BubblePtr door = GameImpl::getBub(speBubs.bubDoor, idx);
    sours.set(idx, door);
    Hex h = getHexagonDoor(idx);
    attachBubSprite(door, getDoorXY(h.col, h.row));
    if (door->node)
        door->node->runAction(engine::rotateBy(static_cast<float>(speNums.doorDie),
                                               static_cast<float>(speNums.doorRota)));
    return door;
}

// Takes the pointer by reference and nulls it, so the caller's variable is empty afterwards; a
// null door is accepted.
void takeOff(BubblePtr& door) {
    if (!door) return;
    const int idx = door->seq;
    // Only the door itself: a cell that another bubble has taken since stays.
    if (sours.at(idx) == door) sours.clearCell(idx);
    detachBubSprite(door);
    door = nullptr;
}

}  // namespace

Point getDoorXY(int col, int row) { return new_XY(row, col); }

Hex getHexagonDoor(int cell) { return hexOf(cell); }

void randomDoorSche() {
    stopSepSche(ranDoorScheHandleId);
    ranDoorScheHandleId = engine::Director::instance().getScheduler().schedule(
        [](float) { delDoor(); }, scheTime.doorShceTime, -1, 0.f, "ranDoorScheHandleId");
}

// While isGameLayerPause is false nothing happens and an open pair stays. Otherwise the old pair
// goes first, even if the search then finds no cells, so its two cells count as empty again for
// the new search.
void delDoor() {
    if (!isGameLayerPause) return;
    doorSearch = {};
    delDoorTwoSprites();
    std::vector<int> cands = candidatesInView(sours.size());
    if (cands.size() < 6) return;
    doorSearch.doorFirst = pickEmptyBeside(cands, 0, doorSearch.triesFirst);
    doorSearch.foundFirst = doorSearch.doorFirst > 0;
    if (!doorSearch.foundFirst) return;
    // Passing the first cell as `taken` keeps the two doors from sharing one cell.
    doorSearch.doorLast = pickEmptyBeside(cands, doorSearch.doorFirst, doorSearch.triesLast);
    doorSearch.foundLast = doorSearch.doorLast > 0;
    const int a = doorSearch.doorFirst, b = doorSearch.doorLast;
    doorSearch = {};
    // Both cells are settled before either door is placed, so a failed second search (b = 0) never
    // leaves a single door on the board.
    if (!b || !cellFree(a) || !cellFree(b)) return;
    doorSprite1 = openDoorAt(a);
    doorSprite2 = openDoorAt(b);
    // The close remembers its own number. If a level start raises pairSerial from 4 to 5, the
    // close of pair 4 does nothing. If a shot merely used up pair 4, its close still runs, finds
    // no doors and only repeats the fall check.
    const int serial = ++pairSerial;
    playStepAfter(3.f, [serial] {
        if (serial == pairSerial) delDoorTwoSprites();
    }, "delDoorTwoSprites");
}

// curDoor is cleared before the search, so a landing away from the doors can't reuse the entry
// door of an earlier one.
bool isAroundDoor(int row, int col) {
    curDoor = nullptr;
    if (!isComLC(row, col)) return false;
    for (const BubblePtr& b : getAroundExistByPots(cellIndex(row, col))) {
        if (b->bubColor == speBubs.bubDoor) {
            curDoor = b;
            return true;
        }
    }
    return false;
}

BubblePtr chaDoorStart(int colour) {
    if (!doorSprite1 || !doorSprite2 || !curDoor) return nullptr;
    BubblePtr entry, exit;
    if (curDoor == doorSprite1) {
        entry = doorSprite1;
        exit = doorSprite2;
    } else if (curDoor == doorSprite2) {
        entry = doorSprite2;
        exit = doorSprite1;
    } else {
        return nullptr;
    }
    // Read before takeOff, which nulls `exit`.
    const int exitIdx = exit->seq;
    takeOff(entry);
    takeOff(exit);
    BubblePtr b = GameImpl::getBub(colour, exitIdx);
    sours.set(exitIdx, b);
    Hex h = getHexagonDoor(exitIdx);
    attachBubSprite(b, getDoorXY(h.col, h.row));
    if (b->node) {
        // The target is computed from the scale already reduced: 0.8 becomes 0.08, and times 10
        // gives 0.8 again. Reading it before setScale would make the bubble ten times too large.
        b->node->setScale(b->node->getScaleX() * 0.1f, b->node->getScaleY() * 0.1f);
        auto grow = engine::scaleTo(0.3f, b->node->getScaleX() * 10.f, b->node->getScaleY() * 10.f);
        grow->setTag(kIntoCellActionTag);
        b->node->runAction(grow);
    }
    // takeOff nulled only the local copies, so the shared pointers still name the removed doors
    // until this line.
    doorSprite1 = doorSprite2 = curDoor = nullptr;
    return b;
}

void closeDoorPair() {
    takeOff(doorSprite1);
    takeOff(doorSprite2);
    curDoor = nullptr;
}

void delDoorTwoSprites() {
    closeDoorPair();
    runFallCheck();
}

// Compares identity, not mere presence: a door whose cell now holds another bubble counts as gone,
// and takeOff then leaves that bubble alone.
void closeIfBroken() {
    auto gone = [](const BubblePtr& d) { return d && sours.at(d->seq) != d; };
    if (gone(doorSprite1) || gone(doorSprite2)) closeDoorPair();
}

bool doorPass(int row, int col) {
    // A boss hit places its shot only to take it off again: no door takes it.
    if (disBubF && isBubKey(disBubF->bubColor) && !GameImpl::isBomb(shotColor)) return false;
    if (row < 1 || row > lineNum || !isAroundDoor(row, col)) return false;
    soundDoorActive();
    BubblePtr exit = chaDoorStart(compareColor);
    // A door beside the landing with no complete pair open: the shot stays
    // where it landed rather than vanish.
    if (!exit) return false;
    Hex h = getHexagonDoor(exit->seq);
    // The landing cell and the effect point move to the exit before the delayed link_impl runs.
    set_x6_y6(h.row, h.col);
    Point c = getDoorXY(h.col, h.row);
    bombEff_x = c.x;
    bombEff_y = c.y;
    lastDelFlag = false;
    exitWaiting = true;
    playStepAfter(static_cast<float>(speNums.jumpTime), [] {
        exitWaiting = false;
        link_impl();
    }, "doorExitLink");
    return true;
}

bool exitPending() { return exitWaiting; }

std::optional<std::pair<int, int>> openPair() {
    if (!doorSprite1 || !doorSprite2) return std::nullopt;
    return std::make_pair(doorSprite1->seq, doorSprite2->seq);
}

// Drops the pointers without touching sours or the sprites, and raises pairSerial so that a close
// still waiting from before does nothing.
void resetDoors() {
    doorSprite1 = doorSprite2 = curDoor = nullptr;
    doorSearch = {};
    ++pairSerial;
    exitWaiting = false;
}

}  // namespace game::DoorImpl
