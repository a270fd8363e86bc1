#pragma once
// The end of a board freeze that outlasted a pause of play.
namespace game {

// When a freeze holds (isIceFlag false): ends it and removes the frost
// overlays of the HUD and the launcher layer; otherwise nothing.
void setIceFlagPause();

}  // namespace game
