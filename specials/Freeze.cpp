/*
 * Ends a freeze, marked by isIceFlag being false, so a repeated call changes nothing.
 */
#include "specials/Freeze.h"

#include "foundation/InfoLevs.h"
#include "specials/IceHold.h"

namespace game {

void setIceFlagPause() {
    if (isIceFlag) return;
    isIceFlag = true;
    isPetIceFlag = true;
    iceFreezeHolds = false;
    firePauseHolds = false;
    clearIceEF();
}

}  // namespace game
