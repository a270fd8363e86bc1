#pragma once
// The three buttons of the HUD during a level: the wave button fires a held
// wave ball, the steel-charge button loads the deep-sea bomb, the pet button
// loads the pet's skill ball. Also the play-side tests of the three in-play
// tips, the pet streak, and the stop of the tip timers when play is
// interrupted.
#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "foundation/InfoConst.h"

namespace game {

// The 4 s removals of the tips, and of the pet-balls tip.
inline engine::ScheduleHandle tipWaveScheHandleId = 0;
inline engine::ScheduleHandle tipSteelScheHandleId = 0;
inline engine::ScheduleHandle tipPetScheHandleId = 0;
inline engine::ScheduleHandle petTipScheHandleId = 0;

// HUD nodes of the buttons (forgotten with the HUD at every level start).
inline engine::NodePtr waveCtSpr;       // wave count badge
inline engine::NodePtr propCtSpr;       // steel charge badge
inline engine::NodePtr addSpr_deepsea;  // empty-charge mark
inline engine::NodePtr all_petEffSpr;   // pet streak

// Where the pet button stands and where the steel-charge button stands.
inline constexpr Point kPetButtonPoint{65, 80};
Point steelButtonPoint();

// Wave balls held: saved, earned in this level and bought for it.
int wavesHeld();

// Builds the buttons of the HUD that are due (called by the HUD build).
void buildPlayButtons();

void energyMenu();
void updateEnergy(int count);
void waveCallBack();

void deepSeaBombMenu();
void deepSeaUpdateOrRemove();
void propCallBack_steelDeepBomb();

void petMenu(int pet);
void petChangeBub();
void setPetBubVState();
void removePetTipsStr();

namespace GameImpl {
void petSpeEff(double x, double y);
bool isTipWave();
bool isTipSteel();
bool isTipPet();
// Stops the tip timers and the fire timer and removes the pet-balls tip.
void stopAndDelSche();
}  // namespace GameImpl

// wavesHeld, steelHeld, petBallsLeft, petCooldown and the running timers, for the dump.
void addButtonsDump(nlohmann::json& play);

}  // namespace game
