// The rules that change a pet record: availability, buying, level-ups and
// evolutions, feeding and pet food. Each change is saved before it returns,
// so a closed popup or an ended game never loses one.
#include <algorithm>
#include <string>

#include "board/GameLayer.h"
#include "engine/Label.h"
#include "extras/PetImpl.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoPet.h"
#include "foundation/Util.h"
#include "levelflow/LevLarImpl.h"

namespace game::PetImpl {

namespace {

bool valid(int pet) { return pet >= 1 && pet <= InfoPet::petCount; }

// A field of a pet record; 0 for a pet number out of range or a missing field.
int field(int pet, const char* key) {
    if (!valid(pet)) return 0;
    const auto& r = petRecord(pet);
    auto it = r.find(key);
    return it != r.end() && it->is_number() ? it->get<int>() : 0;
}

int gold() { return infoInt("x_gold"); }

// Spends gold already checked to be there, leaving the save to the caller.
void spend(int amount) { setInfoInt("x_gold", std::max(0, gold() - amount)); }

// Every place that shows gold: the map's bar, and the play screen's label
// when a popup over the level-start panel or a result screen spent it.
void redrawGold() {
    Util::itemGoldAdd_update();
    if (mainGoldLabel_two && mainGoldLabel_two->isRunning()) mainGoldLabel_two->setString(std::to_string(gold()));
}

}  // namespace

bool isGetPets() {
    for (int i = 1; i <= InfoPet::petCount; ++i)
        if (isGetPet(i)) return true;
    return false;
}

bool showPetLightOrDark(int pet) {
    int s = field(pet, "state");
    return valid(pet) && (s == petState.lock || s == petState.get);
}
bool isUnlockPet(int pet) { return valid(pet) && field(pet, "state") == petState.unlock; }
bool isUpgrade0(int pet) { return valid(pet) && field(pet, "upgrade") == petConst.upgrade0; }
bool isUpgrade1(int pet) { return field(pet, "upgrade") == petConst.upgrade1; }
bool isUpgrade2(int pet) { return field(pet, "upgrade") == petConst.upgrade2; }
bool isUpgradePot1(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    return info && field(pet, "level") == info->midLev;
}
bool isUpgradePot2(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    return info && field(pet, "level") == info->maxLev;
}
bool isUpgradePot(int pet) { return isUpgradePot1(pet) || isUpgradePot2(pet); }
bool isClickUp1(int pet) { return field(pet, "clickUp1") == petConst.clickUp1; }
bool isClickUp2(int pet) { return field(pet, "clickUp2") == petConst.clickUp2; }

// "At or above" full: a stamina above full (an edited save) is refused too,
// so feeding can never lower it.
bool isNoFeed(int pet) { return valid(pet) && field(pet, "delege") >= petFullStamina(pet); }
bool isAllEnergy(int pet) { return isNoFeed(pet); }
bool isEnoughBk() { return infoInt("x_haveBeiKe") > 0; }

int petPrice(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    if (!info) return 0;
    return isUnlockPet(pet) ? info->gold * 2 : info->gold;
}

bool isEnoughGood(int pet) { return valid(pet) && gold() >= petPrice(pet); }

bool isEnoughUpgradeGold(int pet) {
    if (!valid(pet)) return false;
    int level = field(pet, "level");
    if (level >= 1 && level <= 10) return gold() >= petConst.goldLev1;
    if (level >= 11 && level <= 20) return gold() >= petConst.goldLev2;
    return false;
}

bool isEnoughJingHuaGold(int pet) {
    int level = field(pet, "level");
    if (!valid(pet)) return false;
    if (level == 10) return gold() >= petConst.upgrade1Gold;
    if (level == 20) return gold() >= petConst.upgrade2Gold;
    return false;
}

std::string_view getPetNameBySeq(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    return info ? std::string_view(info->ename) : std::string_view();
}

int petStamina(int pet) { return field(pet, "delege"); }
int petLevel(int pet) { return field(pet, "level"); }

void updateUsingPet(int pet) {
    if (!isGetPet(pet)) return;
    resetUsingPet();
    petRecord(pet)["use"] = 1;
    saveInfoSep();
}

void resetUsingPet() {
    for (int i = 1; i <= InfoPet::petCount; ++i) petRecord(i)["use"] = 0;
}

void initActiveScenePet() {
    for (int i = 1; i <= InfoPet::petCount; ++i) {
        const PetInfo* info = InfoPet::petInfos(i);
        if (!info || !isUnlockPet(i)) continue;
        // The area after the pet's own is reached once the pet's area is done.
        if (LevLarImpl::isLarLevSeqPass(info->scene + 1) || limit_off) {
            petRecord(i)["state"] = petState.lock;
            saveInfoSep();
        }
    }
}

bool buyPetRecord(int pet) {
    if (!valid(pet) || isGetPet(pet) || !isEnoughGood(pet)) return false;
    spend(petPrice(pet));
    auto& r = petRecord(pet);
    r["state"] = petState.get;
    r["delege"] = petFullStamina(pet);
    saveInfoSep();
    redrawGold();
    return true;
}

TopStep nextTopStep(int pet) {
    if (!valid(pet)) return TopStep::None;
    int level = field(pet, "level");
    if (level < 1) return TopStep::None;
    if (level < 10) return TopStep::LevelUp;
    if (level == 10 && !isClickUp1(pet)) return TopStep::Evolve1;
    if (level < 20) return TopStep::LevelUp;
    if (level == 20 && !isClickUp2(pet)) return TopStep::Evolve2;
    return TopStep::None;
}

int topStepGold(int pet) {
    switch (nextTopStep(pet)) {
        case TopStep::LevelUp: return field(pet, "level") < 10 ? petConst.goldLev1 : petConst.goldLev2;
        case TopStep::Evolve1: return petConst.upgrade1Gold;
        case TopStep::Evolve2: return petConst.upgrade2Gold;
        case TopStep::None: break;
    }
    return 0;
}

bool updateTopLev(int pet) {
    TopStep step = nextTopStep(pet);
    int price = topStepGold(pet);
    if (step == TopStep::None || gold() < price) return false;
    spend(price);
    auto& r = petRecord(pet);
    int level = field(pet, "level");
    switch (step) {
        case TopStep::LevelUp:
            r["level"] = level + 1;
            // Reaching an evolution level refills the stamina; the evolutions do not.
            if (level + 1 == 10 || level + 1 == 20) r["delege"] = petFullStamina(pet);
            break;
        case TopStep::Evolve1:
            r["upgrade"] = petConst.upgrade1;
            r["clickUp1"] = 1;
            r["level"] = 11;
            break;
        case TopStep::Evolve2:
            r["upgrade"] = petConst.upgrade2;
            r["clickUp2"] = 1;
            break;
        case TopStep::None: break;
    }
    saveInfoSep();
    redrawGold();
    return true;
}

bool feedOnce(int pet) {
    if (!valid(pet) || isNoFeed(pet) || !isEnoughBk()) return false;
    petRecord(pet)["delege"] = std::min(petFullStamina(pet), std::max(0, petStamina(pet)) + 2);
    setInfoInt("x_haveBeiKe", infoInt("x_haveBeiKe") - 1);
    saveInfoSep();
    return true;
}

bool buyPetFood() {
    if (gold() < petConst.buyBkGold) return false;
    spend(petConst.buyBkGold);
    setInfoInt("x_haveBeiKe", infoInt("x_haveBeiKe") + petConst.getBKNum);
    saveInfoSep();
    redrawGold();
    return true;
}

}  // namespace game::PetImpl
