#pragma once
// The notices of the world map that lead elsewhere: the sea altar's
// unlocked notice and the way from the final level's first win back to
// the world map. (The settings, about and not-enough-stars popups and the
// prop tips live with the map items in PopImpl.)
namespace game {

// The sea-altar unlocked notice over the unlock screen; its OK opens the
// sea-altar screen.
void unlockSeaByGold_top();
// Leaves the success screen of the game's final level for the world map.
void stre_sea_tips();

}  // namespace game
