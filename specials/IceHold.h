#pragma once
// The board's freeze: an ice ball (or the pet ice ball) holds the descent for
// its time, and a hit on the falling fire holds it for two seconds. Freeze
// timers are never cancelled: each one that fires ends the freeze running
// then, so a second ice ball does not lengthen the first one's freeze. The
// short fire pause and an ice freeze end only themselves.
#include <optional>

namespace game {

inline bool iceFreezeHolds = false;  // an ice ball's freeze is on
inline bool firePauseHolds = false;  // a falling fire's pause is on
inline int iceFreezeSerial = 0;      // bumped per level: a timer of an earlier level ends nothing

// The ice ball's freeze (the shot is removed first when it still exists).
void iceBall();
// The end of a freeze when its timer fires; while play is held the freeze
// lasts until setIceFlagPause runs after the resume.
void setIceFlag();
// Removes both frost overlays.
void clearIceEF();
// Seconds until the next freeze timer fires while the board is frozen (0
// when the freeze waits for the resume); nullopt while not frozen.
std::optional<double> freezeSecondsLeft();

namespace GameImpl {
// The pause of a falling-fire hit: nothing while the board is already frozen.
void fireFreezeStart();
// The end of that pause: lets the board move again unless an ice freeze holds.
void setResumeFlag();
}  // namespace GameImpl

}  // namespace game
