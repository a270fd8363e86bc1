#pragma once
// The points of one shot's road where the neighbour reactions, the doors, the
// board pushes and the ugly bubble act. The shot pipeline (flight, contact,
// placement step, blast and piercing shots) calls these at fixed places; the
// rules behind them live with their own kinds.
#include "board/Board.h"

namespace game::ShotHooks {

// The shot is about to stick: an ugly bubble on the board may spit first.
void uglySpit();

// What a door next to the landing cell did with a sticking shot.
struct DoorPass {
    bool passed = false;  // a door took the shot: nothing is placed in the first cell
    BubblePtr exit;       // the shot's bubble at the other door, or nullptr (it vanished)
};
// The door pass of a landing at (row, col) with the shot's colour.
DoorPass doorPass(int row, int col, int color);

// A door bubble taken by a blast or a steel ball: its pair closes.
void closeDoorPair(const BubblePtr& door);
// A cotton bubble hit by a steel ball: it takes a colour and keeps its cell.
void cottonHit(const BubblePtr& cotton);
// A board bomb hit by a steel ball (already out of its cell): it explodes.
void boardBombHit(const BubblePtr& bomb, int idx);

// The shot touched a down bubble (which the contact has already popped): the fast drop.
void downBall();
// The down-neighbour check after a placement; true when a down bubble next
// to the landing cell started a fast drop.
bool downNeighbourCheck(int idx);

// The multicolour ball's reaction at its placement (dye, else split).
void multicolourReaction(int idx);
// The neighbour reaction of the removal tick, at most one; true when it
// removed bubbles (the fall check then runs).
bool neighbourReaction(bool removed);

}  // namespace game::ShotHooks
