#pragma once
// The strengthening and sea-altar screens that the world map and the
// level-start panel open, in their plainest form: each covers the map, holds
// its gate closed while open and puts the map items back as it closes. The
// pet screen has its own header, included here for the callers of both.
#include <functional>

#include "engine/Node.h"
#include "extras/PetScreen.h"

namespace game {

// The strengthening panel over the map or the level-start panel; onClose runs
// after it closed (the level-start panel enables its button again).
void streEntry(std::function<void()> onClose = {});

namespace PlayCopy {
// The sea-altar screen.
void seaAltarEntry();
}

}  // namespace game
