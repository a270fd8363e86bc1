/*
 * Looks up a pet's skill ball colour and its number in the InfoPet tables.
 */
#include "extras/PetBall.h"

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "extras/PetImpl.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"

namespace game {

namespace PetImpl {

int getPetColor(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    if (!info) return 0;
    // This pet's code depends on a bought upgrade: 26 before, 56 after. Other pets with a ball use
    // their table colour.
    if (info->ename == petConst.cwName) return isStrength(strengthSeq.vRes1) ? 56 : 26;
    if (info->ename == petConst.ggName) return 0;
    return info->color;
}

int getPetSeqByName(std::string_view ename) { return InfoPet::petSeq(ename); }

}  // namespace PetImpl

}  // namespace game
