#pragma once
// The two pushes of the board that the HUD and the falling fire start: a
// wave ball pushes it up, the fire's drop sends it three rows down fast.
namespace game {

// Fires one wave ball that the caller has already spent.
void waveBall();
// The push's length in board units: four rows plus the wave upgrade.
double waveBallPushDistance();

namespace SpecialImpl {
// Three rows of fast descent; nothing while the board is frozen.
void fireDown();
}  // namespace SpecialImpl

}  // namespace game
