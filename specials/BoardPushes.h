#pragma once
// The pushes and drops of the whole board: a wave ball or a combo pushes it
// up, a down bubble or a falling fire at the warning line sends it three
// rows down fast. Each sets the descent value and holds the zone rule
// through its flag (waveFlag, downFlag, all_fire_down_flag) for its time.
#include <optional>
#include <string>

#include "board/Board.h"

namespace game {

// Fires one wave ball that the caller has already spent.
void waveBall();
// The push's length in board units: four rows plus the wave upgrade.
double waveBallPushDistance();

// The combo push of a removal that continues a combo (height h).
void comboPush(int h);

// The down drop: three rows at 7 units per 0.02 s. With a touched bubble the
// streak picture runs down from its height.
void downBall(const BubblePtr& touched = nullptr);
// Seconds of a drop or push of `distance` units at descent value `speed`.
double pushSeconds(double distance, double speed);

namespace SpecialImpl {
// Three rows of fast descent; nothing while the board is frozen.
void fireDown();
// The down-neighbour check after a placement: the first down bubble beside
// the cell is taken off the board and the board drops. Answers whether one was.
bool downNeighbourCheck(int idx);
// A shot that is no bomb touched the down bubble in cell idx: the shot has
// vanished; the bubble goes, the board drops and the fall check runs.
void downContact(int idx);
// A down bubble was taken off by the last placement (consumed by the removal tick).
inline bool downPopped = false;
}  // namespace SpecialImpl

// The push or drop running now, for the automation dump.
struct PushState {
    std::string kind;  // "wave", "combo", "down", "fire"
    double endsAt = 0;  // game time
};
std::optional<PushState> runningPush();
// Forgets the running push (level start).
void resetPushes();

}  // namespace game
