#pragma once
// The board's freeze: an ice ball holds the descent for its time, and a hit
// on the falling fire holds it for two seconds. Each hold ends only itself,
// so the short fire pause can never cut an ice freeze short.
namespace game {

inline bool iceFreezeHolds = false;  // an ice ball's freeze is on
inline bool firePauseHolds = false;  // a falling fire's pause is on
inline int iceFreezeSerial = 0;      // which freeze a delayed end belongs to

// The ice ball's freeze (the shot is removed first when it still exists).
void iceBall();
// The ordinary end of a freeze, when its time is over and play runs.
void setIceFlag();

namespace GameImpl {
// The pause of a falling-fire hit: nothing while the board is already frozen.
void fireFreezeStart();
// The end of that pause: lets the board move again unless an ice freeze holds.
void setResumeFlag();
}  // namespace GameImpl

}  // namespace game
