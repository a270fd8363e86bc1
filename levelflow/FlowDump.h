#pragma once
// The "flow" member of the automation dump's "game" object: the open screens
// and popups over the world map (bottom first, by name), the map's scroll,
// the area and place, and the prop slots.
#include <nlohmann/json.hpp>

namespace game::FlowDump {

nlohmann::json flow();
// Adds the member (once is enough; a second call replaces it).
void registerDump();

}  // namespace game::FlowDump
