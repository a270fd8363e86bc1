#pragma once
// The world map: the scrolling map layer with the roads, torches and star
// counters of the reached areas and the sea-altar button, and the fixed UI
// layer above it with the gold and lives bars, the life timer, the advert
// gift and the bottom buttons, and the map's own timers.
#include "engine/Scene.h"

namespace game::LevLarLayer {

// Builds the map layer (kept in the global mapLayer): resets the current
// place, clears an earlier map layer, adds the background, draws the areas
// and registers the drag handler.
engine::LayerPtr mapLayer();
// Builds the map's UI layer (kept in the global mapUILayer) and starts the map timers.
engine::LayerPtr loadMapUI();
// (Re)draws the reached areas and the sea-altar button; restarts the pulse timer.
void loadLarLevs();

void kuang();
void addGoldBarUI();
void addHPBarUI();
// Redraw the gold or lives count on its bar (nothing before the bar is built).
void upGoldItem();
void upHpItem();
// The 1 s redraws of the life timer and of the advert gift's countdown.
void addHPBarTime();
void addAdTime();
// Starts the gift button's blinking once a gift is ready.
void updateAdGift();
// A tap on the advert gift.
void adGiftTap();

// The map pulse timer (every 2 s) and its tick.
void larLevShakeSche();
void larLevChange();

// The label text of an area's star counter: shown places only, "n/3S".
std::string starCounterText(int area);

}  // namespace game::LevLarLayer
