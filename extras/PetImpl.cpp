#include "extras/PetImpl.h"

#include "foundation/InfoGame.h"
#include "foundation/InfoPet.h"

namespace game::PetImpl {

namespace {
int petInt(int pet, const char* key) {
    const auto& r = petRecord(pet);
    auto it = r.find(key);
    return it != r.end() && it->is_number() ? it->get<int>() : 0;
}
}  // namespace

int usingPet() {
    int use = 1;
    for (int i = 1; i <= InfoPet::petCount; ++i) {
        if (petInt(i, "use") == 1) {
            use = i;
            break;
        }
    }
    if (use == 1 && !isGetPet(1)) {
        petRecord(4)["use"] = 1;
        saveInfoSep();
        return 4;
    }
    return use;
}

bool isGetPet(int pet) { return petInt(pet, "state") == petState.get; }

bool isGuiGui(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    return info && info->ename == petConst.ggName;
}

bool isHungry(int pet) { return petInt(pet, "delege") <= 0; }

int haveBubNum() {
    int pet = usingPet();
    if (!isGetPet(pet) || isGuiGui(pet)) return 0;
    const PetInfo* info = InfoPet::petInfos(pet);
    if (!info) return 0;
    int stage = petInt(pet, "upgrade");
    return static_cast<int>(InfoPet::skillAt(info->ename, stage));
}

double getLastSpeed(double value) {
    int pet = usingPet();
    if (!isGuiGui(pet) || !isGetPet(pet)) return value;
    return value * InfoPet::skillAt(petConst.ggName, petInt(pet, "upgrade"));
}

void petSkillCd() {}

}  // namespace game::PetImpl
