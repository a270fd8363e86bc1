#include "specials/ShotHooks.h"

#include "board/GameLayer.h"

namespace game::ShotHooks {

// Until the neighbour reactions, doors, pushes and the ugly bubble act, each
// hook keeps the board consistent: a bubble taken off loses its picture, and
// nothing else changes.

void uglySpit() {}

DoorPass doorPass(int, int, int) { return {}; }

void closeDoorPair(const BubblePtr& door) { detachBubSprite(door); }

void cottonHit(const BubblePtr&) {}

void boardBombHit(const BubblePtr& bomb, int) { detachBubSprite(bomb); }

void downBall() {}

bool downNeighbourCheck(int idx) {
    BubblePtr down = isAroundDown(idx);
    if (!down) return false;
    detachBubSprite(down);
    downBall();
    return true;
}

void multicolourReaction(int) {}

bool neighbourReaction(bool) { return false; }

}  // namespace game::ShotHooks
