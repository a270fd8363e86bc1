#include "specials/Freeze.h"

#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "specials/IceHold.h"

namespace game {

void setIceFlagPause() {
    if (isIceFlag) return;
    isIceFlag = true;
    isPetIceFlag = true;
    iceFreezeHolds = false;
    firePauseHolds = false;
    Util::removeByTagUtil(twoLayer, tagNums.twoLayer.iceAdd);
    Util::removeByTagUtil(jBjLayer, tagNums.jBjLayer.iceAir);
}

}  // namespace game
