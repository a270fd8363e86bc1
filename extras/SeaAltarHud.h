#pragma once
// The sea altar's countdown on the HUD and its failed screen.
namespace game {

// Makes the countdown display (HUD tag backSeaTimeLayer) and draws the seconds once.
void backTimeFun_seaAltar();
// The sea-altar failed screen: stops the play timers, clears isTwoLayer and
// removes the countdown display.
void failSeaAltar();

namespace PlayCopy {
// Redraws the seconds left (seaAltarBackTime) on the countdown display.
void updateBackTime_seaAltar();
}  // namespace PlayCopy

}  // namespace game
