#pragma once
// What play asks of the pet in use: which pet it is, how many pet balls a
// level allows, and the descent factor of the slow pet.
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

}  // namespace game::PetImpl
