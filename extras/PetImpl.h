#pragma once
// What play asks of the pet in use: which pet it is, how many pet balls a
// level allows, and the descent factor of the slow pet.
#include <string_view>

namespace game::PetImpl {

// The pet in use (1-6): the first record with use 1, else 1; an unowned
// pet 1 hands the use over to pet 4 (saved).
int usingPet();
bool isGetPet(int pet);
bool isGuiGui(int pet);
bool isHungry(int pet);
// Pet balls a level allows for the pet in use.
int haveBubNum();
// The descent value, slowed while the slow pet is owned and in use.
double getLastSpeed(double value);
// The skill cool-down start: base cool-down less the pet level, counted by the 1 s timer.
void petSkillCd();

// The reach of each pet ball, at its own pet's evolution stage: the blast size
// of the bomb (47) and fire (45) balls, the rows of reach of the dye ball (46)
// and the freeze seconds of the ice ball (48).
int bombScope();
int fireScope();
int dyeScope();
int iceScope();

// ---- records and rules ----
// A pet number outside 1-6 and a missing field read as false everywhere.
bool isGetPets();
bool showPetLightOrDark(int pet);  // available or owned: drawn light, single price
bool isUnlockPet(int pet);         // not yet available
bool isUpgrade0(int pet);
bool isUpgrade1(int pet);
bool isUpgrade2(int pet);
bool isUpgradePot(int pet);   // at level 10 or 20: the next step is an evolution
bool isUpgradePot1(int pet);  // level 10
bool isUpgradePot2(int pet);  // level 20
bool isClickUp1(int pet);
bool isClickUp2(int pet);
// Stamina at or above full: feeding is refused.
bool isNoFeed(int pet);
bool isAllEnergy(int pet);
bool isEnoughBk();
// Price of pet 1 or 2, doubled while it is not yet available.
int petPrice(int pet);
bool isEnoughGood(int pet);
// Level 1-10: 88 gold held; 11-20: 99.
bool isEnoughUpgradeGold(int pet);
// Level 10: 488 gold held; 20: 688; any other level false.
bool isEnoughJingHuaGold(int pet);
std::string_view getPetNameBySeq(int pet);
int petStamina(int pet);
int petLevel(int pet);

// Marks an owned pet as the pet in use (only it) and saves; nothing for a pet not owned.
void updateUsingPet(int pet);
// Clears every in-use mark; no save.
void resetUsingPet();
// Pets not yet available whose area's last shown level is won become available (saved).
void initActiveScenePet();
// Pays the price and owns the pet with full stamina (saved); false when gold is short
// or the pet is owned already. The pet screen redraws itself after it.
bool buyPetRecord(int pet);

// The next level-up or evolution of a pet and its gold.
enum class TopStep { LevelUp, Evolve1, Evolve2, None };
TopStep nextTopStep(int pet);
int topStepGold(int pet);
// One step of the level-up table: pays, changes the record and saves; false when
// there is no step or gold is short.
bool updateTopLev(int pet);
// One pet food for 2 stamina, capped at full (saved); false at full or with no food.
bool feedOnce(int pet);
// Five pet food for 360 gold (saved); false when gold is short.
bool buyPetFood();

}  // namespace game::PetImpl
