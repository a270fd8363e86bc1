#pragma once
// The play scene in the automation driver: the "play" member of the dump's
// game object and the script commands "level ID" and "aim DEGREES".
#include <nlohmann/json.hpp>

namespace game {

// The play state as the dump shows it; null outside a level.
nlohmann::json playDump();
// Opens the play scene of a level file id, with the area and place of a shown level.
void openLevelByFileId(int fileId);
void registerPlayAutomation();

}  // namespace game
