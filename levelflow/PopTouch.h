#pragma once
// The drag-scroll handler of an area level list's column: the column follows
// a vertical drag, a touch that ends near where it began is a tap on the
// column, and a column released beyond its bounds slides back at 800 per second.
#include <optional>

#include "engine/Scene.h"

namespace game::PopTouch {

inline constexpr float SCROLL_TO_VALID_RANGE_SPEED = 800;

struct ColumnDrag {
    float topY = 0, bottomY = 0;  // the offsets between which the column rests
    float x0 = 0, y0 = 0, startOffset = 0;
    bool isMaybeTap = false, active = false;
    // bottomHD is the column's scroll limit.
    void setBounds(double bottomHD);
    bool began(float x, float y, float offset);
    // The column's new offset, or nothing while the touch may still be a tap.
    std::optional<float> moved(float x, float y);
    struct End {
        bool tap = false;
        std::optional<float> snapTo;
        float seconds = 0;  // duration of the slide back
    };
    End ended(float x, float y, float offset);
};

// Registers the handler on the column layer; taps go to LevEveryImpl::touchSecSma.
void secTouch_single(const engine::LayerPtr& column, double bottomHD);

}  // namespace game::PopTouch
