#pragma once
// What the pet button asks of the pets: the skill ball of a pet, a pet's
// number by key name (the in-play feed popup is in PetScreen.h).
#include <string_view>

#include "engine/Scene.h"
#include "extras/PetScreen.h"

namespace game {

namespace PetImpl {
// Colour code of a pet's skill ball; 0 for the slow pet (no ball) and for no pet.
int getPetColor(int pet);
int getPetSeqByName(std::string_view ename);
}  // namespace PetImpl

}  // namespace game
