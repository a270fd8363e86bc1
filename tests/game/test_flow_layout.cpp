// The world map's layout: every island can be tapped somewhere in the map's
// drag range, and no two islands share a point.
#include <gtest/gtest.h>

#include "levelflow/MapLayout.h"

using namespace game;

TEST(FlowMapLayout, TapBoxesLieInTheDragRangeAndNeverOverlap) {
    for (int a = 1; a <= 24; ++a) {
        SCOPED_TRACE(a);
        engine::Rect r = MapLayout::tapBox(a);
        EXPECT_GE(r.origin.x, 0.f);
        EXPECT_LE(r.origin.x + r.size.width, MapLayout::kMapWidth);
        EXPECT_GE(r.origin.y, 0.f);
        EXPECT_LE(r.origin.y + r.size.height, 800.f);
        for (int b = a + 1; b <= 24; ++b) {
            engine::Rect s = MapLayout::tapBox(b);
            bool apart = r.origin.x + r.size.width < s.origin.x || s.origin.x + s.size.width < r.origin.x ||
                         r.origin.y + r.size.height < s.origin.y || s.origin.y + s.size.height < r.origin.y;
            EXPECT_TRUE(apart) << "areas " << a << " and " << b;
        }
    }
}

