/*
 * Answers questions about the pet in use by reading its saved record through petInt and combining
 * it with the InfoPet tables. usingPet can write and save a record, so haveBubNum, getLastSpeed
 * and petSkillCd, which call it, can too.
 */
#include "extras/PetImpl.h"

#include <algorithm>

#include "board/LevelTimers.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoPet.h"

namespace game::PetImpl {

namespace {
int petInt(int pet, const char* key) {
    // petRecord clamps its index: a number that is no pet must not read pet 1 or 6.
    if (pet < 1 || pet > InfoPet::petCount) return 0;
    const auto& r = petRecord(pet);
    auto it = r.find(key);
    // A missing or non-numeric field reads as 0.
    return it != r.end() && it->is_number() ? it->get<int>() : 0;
}

// A pet's scope at the stage its own record holds (stage clamped to 0-2).
int scopeOf(std::string_view ename) {
    int pet = InfoPet::petSeq(ename);
    // An unknown name gives pet 0 or less and falls back to stage 0.
    int stage = pet > 0 ? std::clamp(petInt(pet, "upgrade"), 0, 2) : 0;
    return InfoPet::scopeAt(ename, stage);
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
    // Reached both when no record is marked and when pet 1 is.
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

// A missing count reads as 0 and so counts as hungry.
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

void petSkillCd() {
    int pet = usingPet();
    if (!isGetPet(pet) || isGuiGui(pet) || !all_game_pet_skillCd_flag) return;
    // With no stamina or no petMulNum left, the display is set to 0 and no timer starts.
    if (isHungry(pet) || infoAll.petMulNum <= 0) {
        GameImpl::petSkillCdFont(0);
        return;
    }
    const PetInfo* info = InfoPet::petInfos(pet);
    const PetSkill* skill = info ? InfoPet::petSkill(info->ename) : nullptr;
    // Set before the timer starts counting it down: a base of 20 at level 5 gives 15.
    all_game_pet_skill_cd = (skill ? skill->cd : 0) - petInt(pet, "level");
    Schedule::petSkillCdSche();
}

int bombScope() { return scopeOf(petConst.bcName); }
int fireScope() { return scopeOf(petConst.hrName); }
int dyeScope() { return scopeOf(petConst.mmName); }
int iceScope() { return scopeOf(petConst.qbName); }

}  // namespace game::PetImpl
