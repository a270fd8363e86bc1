#pragma once
// What the special behaviours add to the automation dump of a running level:
// the freeze, the running push, the falling fire, the open door pair and the
// limit counters.
#include <nlohmann/json.hpp>

namespace game {

// Adds "freeze", "push", "fire", "doors" and "limits" to a play dump.
void addSpecialsDump(nlohmann::json& out);

}  // namespace game
