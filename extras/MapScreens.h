#pragma once
// The screens that the world map and the level-start panel open from the pet,
// strengthening and sea-altar side, in their plainest form: each covers the
// map, holds its gate closed while open and puts the map items back as it
// closes.
#include <functional>

#include "engine/Node.h"

namespace game {

// The pet screen over the map UI layer.
namespace PetSys {
void petEntry();
}

namespace PetImpl {
// Gold for the pet's next level: 88 below level 10, 99 from there; none at 20.
int nextLevelGold(int pet);
bool isEnoughUpgradeGold(int pet);
// The level-up popup on `parent`: pays and raises the pet one level.
void top_upgrade(const engine::NodePtr& parent, int pet);
}  // namespace PetImpl

}  // namespace game
