#pragma once
// Short-lived pictures of play that belong to the boss and the coin and key
// flights: each effect node carries a name and sits in one sweep list, so
// that the launch sweep, the flight's own end or the node's own removal
// takes it away, and the dump can name what is alive.
#include <string>
#include <vector>

#include "engine/Node.h"
#include <nlohmann/json.hpp>

namespace game {

// Coins and keys in flight: the first arrival removes every listed one.
inline std::vector<engine::NodePtr> effectCoinTable;
inline std::vector<engine::NodePtr> effectKeyTable;

namespace Effect {

// Flight time of a coin popped at HUD height y.
float coinFlightTime(double y);

// The small-skill splash at a throw's target: shows at 0.4 s and is removed
// 0.8 s after the throw, each splash taking only its own node.
void bossSepDropEffect(double x, double y);
// The big-skill splash at a placed bubble's cell (a board effect).
void bossColLarEffect(double x, double y);
// The red flash at the boss when the big skill fires; nothing without a boss.
void bossRedEffect();
// The boss face at the boss's place (a board effect); nullptr without a layer.
engine::NodePtr bossFace(double x, double y);
// The arrival banner's five pieces on the HUD (removed at 1.55 s by the caller).
std::vector<engine::NodePtr> bossBannerPieces();

// Names of the effect nodes alive, by sweep list.
nlohmann::json liveEffects();

}  // namespace Effect

}  // namespace game
