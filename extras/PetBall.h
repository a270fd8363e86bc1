#pragma once
// What the pet button asks of the pets: the skill ball of a pet, a pet's
// number by key name, and the in-play feed popup of a hungry pet.
#include <string_view>

#include "engine/Scene.h"

namespace game {

namespace PetImpl {
// Colour code of a pet's skill ball; 0 for the slow pet (no ball) and for no pet.
int getPetColor(int pet);
int getPetSeqByName(std::string_view ename);
}  // namespace PetImpl

namespace PopImpl {
// The in-play feed popup over a layer: holds play and blocks popups until closed.
void petFeedTop(const engine::LayerPtr& layer);
}  // namespace PopImpl

}  // namespace game
