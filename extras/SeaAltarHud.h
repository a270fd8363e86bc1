#pragma once
// The sea altar on the play screen's HUD: the layer banner and the bonus label
// at a layer's start, the countdown display, the pause button, the pause popup
// and the quit confirmation.
namespace game {

// 1 s after a layer's "go" banner: the layer banner, the time bonus label,
// the clock, the countdown display and the 1 s countdown.
void seaLayerStart();
// Makes the countdown display (HUD tag backSeaTimeLayer) and draws the seconds once.
void backTimeFun_seaAltar();
// The large "+N s" label of the run's time bonus.
void time_add(int seconds);
// Whatever ends a layer closes the in-play popups over it and gives back the
// gates they had cleared.
void closeInPlayPopups_sea();

namespace PlayCopy {
// Redraws the seconds left (seaAltarBackTime) on the countdown display.
void updateBackTime_seaAltar();
// The sea altar's pause button on the HUD, in place of the campaign's.
void pauseSeaEntry();
// The pause popup: the countdown stops, keeping its part-second, and play holds.
void pauseSeaAltar();
}  // namespace PlayCopy

}  // namespace game
