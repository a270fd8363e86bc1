#pragma once
// The sea altar's countdown on the HUD, its pause button and its failed screen.
namespace game {

// Makes the countdown display (HUD tag backSeaTimeLayer) and draws the seconds once.
void backTimeFun_seaAltar();
// The sea-altar failed screen: stops the play timers, clears isTwoLayer and
// removes the countdown display.
void failSeaAltar();

namespace PlayCopy {
// Redraws the seconds left (seaAltarBackTime) on the countdown display.
void updateBackTime_seaAltar();
// The sea altar's pause button on the HUD. Its popup stops the countdown and
// holds play; resuming starts the countdown afresh from the seconds left.
void pauseSeaEntry();
}  // namespace PlayCopy

}  // namespace game
