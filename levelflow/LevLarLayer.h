#pragma once
// The world map's layers. This build gives the map its two layers and its
// background picture; areas, bars and buttons come with the map screens.
#include "engine/Scene.h"

namespace game::LevLarLayer {

// Builds the map layer (kept in the global mapLayer): resets the current
// place, clears an earlier map layer, adds the background, draws the areas.
engine::LayerPtr mapLayer();
// Builds the map's UI layer (kept in the global mapUILayer; an earlier one is emptied).
engine::LayerPtr loadMapUI();
// Redraws the reached areas from the save record.
void loadLarLevs();
// Redraws the gold counter, when the bar has been built.
void upGoldItem();

}  // namespace game::LevLarLayer
