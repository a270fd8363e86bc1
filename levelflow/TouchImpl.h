#pragma once
// The world map's drag handler: the map layer follows a horizontal drag
// within its range, snaps back when pulled beyond it, and a touch that ends
// near where it began is a tap on the map.
#include <optional>

namespace game::TouchImpl {

// One touch on the map, as a small state machine over the layer's x.
struct MapDrag {
    float x0 = 0, y0 = 0, startX = 0;
    bool active = false;
    // A touch-down at (x, y) with the layer at layerX; false when not claimed.
    bool began(float x, float y, float layerX);
    // The layer's new x for a move, or nothing when it stays.
    std::optional<float> moved(float x, float y, float layerX) const;
    struct End {
        std::optional<float> snapTo;  // where the layer moves in 0.1 s
        bool tap = false;
    };
    End ended(float x, float y, float layerX);
};

// Registers the handler on mapLayer (priority 1, swallowing).
void mapTouch();
// The map accepts touches: no sea-altar screen, no map popup, no area list.
bool mapTouchOpen();

}  // namespace game::TouchImpl
