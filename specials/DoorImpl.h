#pragma once
// Door pairs: on door levels a pair of door bubbles opens every 15 s in two
// empty cells beside bubbles in view and closes 3 s later. A shot that comes
// to rest beside an open door leaves by the other one, and its placement
// step runs at the exit 0.3 s of play later. Removing one door of the pair
// by any step closes the whole pair.
#include <optional>
#include <utility>
#include <vector>

#include "board/Board.h"

namespace game::DoorImpl {

// The open pair (both empty when none is open) and the entry door of the
// latest landing. Invariant: a door bubble on the board belongs to the pair.
inline BubblePtr doorSprite1, doorSprite2, curDoor;

// The search state of one opening: the chosen cells and the tries of each.
struct DoorSearch {
    int doorFirst = 0, doorLast = 0;
    bool foundFirst = false, foundLast = false;
    int triesFirst = 0, triesLast = 0;
};
inline DoorSearch doorSearch;

// The door timer's work (every 15 s on a door level): closes the open pair
// and opens a new one when at least 6 bubbles are in view.
void delDoor();
// Starts the door timer (stopped with the play timers).
void randomDoorSche();
// True when a neighbour of the cell holds a door; the first such door in
// neighbour order becomes the entry door.
bool isAroundDoor(int row, int col);
// The shot leaves by the other door: a bubble of the colour replaces it and
// the pair is used up. Nothing without a complete pair.
BubblePtr chaDoorStart(int colour);
// Closes the pair, then runs the fall check (always, even with none open).
void delDoorTwoSprites();
// Closes the pair without the fall check (for steps that run one anyway).
void closeDoorPair();
// When one door of the pair is no longer in its cell, closes the other.
void closeIfBroken();
// The centre of a cell in board coordinates.
Point getDoorXY(int col, int row);
// Row and column of a cell index.
Hex getHexagonDoor(int cell);

// The door pass of a placement with the landing cell (row, col) inside the
// board: answers true when a door took the shot (the placement step then
// runs at the exit 0.3 s of play later).
bool doorPass(int row, int col);
// A door exit's placement step is still to run: no shot may leave meanwhile.
bool exitPending();

// Bubbles in view below the top two rows, met from cell `from` upward; the
// first bubble above that height ends the scan (the door and spit searches).
std::vector<int> candidatesInView(int from);
// Up to three tries: a random candidate's first empty neighbour cell inside
// the board other than `taken`; 0 when every try fails. Counts the tries.
int pickEmptyBeside(const std::vector<int>& candidates, int taken, int& tries);
// The cell is empty and no board picture is registered for it.
bool cellFree(int idx);

// The open pair's two cells, for the automation dump.
std::optional<std::pair<int, int>> openPair();

// Forgets the pair, the search state and any pending close or exit (level start).
void resetDoors();

}  // namespace game::DoorImpl
