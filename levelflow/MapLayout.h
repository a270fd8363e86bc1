#pragma once
// Where everything of the world map, its UI layer, the area level list and
// the level-start panel stands. The island centres follow the generated map
// picture (res/bj/bgTmp.jpg, 1280 x 960 art pixels shown over the 950 x 800
// map), so that torches, counters and tap boxes sit on the painted islands.
// install() writes the shared layout tables (larPots, roadPots, levUI,
// playSepUI) from these values.
#include <array>

#include "engine/Types.h"
#include "foundation/InfoConst.h"

namespace game::MapLayout {

// The map layer's horizontal position runs from 0 to -kMapDragMax.
inline constexpr double kMapDragMax = 470;
// Width of the whole map in map coordinates (the screen plus the drag range).
inline constexpr double kMapWidth = 480 + kMapDragMax;

// The map picture: art pixels (y down) to map coordinates (y up).
inline constexpr double kPicScaleX = 0.75, kPicScaleY = 800.0 / 960.0;
inline constexpr double kPicLeft = -5;  // the picture is centred 5 left of the map's middle
// The picture sits 40 above the map's middle, so that the lowest row of islands
// clears the bottom buttons; the open sea below it is painted in its colour.
inline constexpr double kPicLift = 40;
Point picToMap(double px, double py);

// Island centre of area a (1-24) as larPots holds it: 60 below the torch.
Point island(int area);
// Where the torch of area a stands (island + 60).
Point torch(int area);
// The tap box of area a in map coordinates, edges included.
engine::Rect tapBox(int area);
inline constexpr double kTouchX = 50, kTouchY = 42;
// larPots.star: how far below the torch line the star counter stands, art units.
inline constexpr double kStarDrop = 40;

// Road m (1-23) joins area m to m + 1: centre (before the 60 lift), turn in
// degrees clockwise, and the stretch that makes it reach from torch to torch.
struct Road {
    Point pot;
    double angle = 0;
    double stretch = 1;
};
Road road(int m);

// The sea-altar button and the newcomer pointer on the map.
inline constexpr Point kSeaAltar{320, 572};
inline constexpr double kSeaAltarScale = 0.55;
Point freshHj();

// ---- area level list ----
// Bubble i of the column at offset 0, and the column's tap half-size.
Point listBubble(int i);
inline constexpr double kListTouch = 65;

// Writes larPots, roadPots, levUI and playSepUI.
void install();

}  // namespace game::MapLayout
