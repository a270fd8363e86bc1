// The two drag state machines: the world map's horizontal drag and the
// level list column's vertical drag, each telling taps from drags.
#include <gtest/gtest.h>

#include "levelflow/PopTouch.h"
#include "levelflow/TouchImpl.h"

using game::PopTouch::ColumnDrag;
using game::TouchImpl::MapDrag;

TEST(FlowMapDrag, DragsOf8And30And60) {
    const struct {
        float dx;
        float layerAfter;  // the layer's x after the move (from -100)
        bool tap;
    } cases[] = {
        {-8, -100, true},   // below the drag threshold: the map stays, a tap
        {-30, -130, true},  // the map moves and it still counts as a tap
        {-60, -160, false}, // only a drag
        {60, -40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        MapDrag d;
        ASSERT_TRUE(d.began(240, 300, -100));
        float layer = -100;
        if (auto x = d.moved(240 + c.dx, 320, layer)) layer = *x;
        EXPECT_FLOAT_EQ(layer, c.layerAfter);
        auto e = d.ended(240 + c.dx, 320, layer);
        EXPECT_EQ(e.tap, c.tap);
        EXPECT_FALSE(e.snapTo);
    }
}

TEST(FlowMapDrag, ClampsTheRightEdgeAndSnapsBack) {
    MapDrag d;
    EXPECT_FALSE(d.began(475, 300, 0)) << "the screen's last 10 units start no drag";
    ASSERT_TRUE(d.began(400, 300, -20));
    EXPECT_FLOAT_EQ(*d.moved(460, 300, -20), 0.f);       // clamped at the left end
    EXPECT_FLOAT_EQ(*d.moved(-300, 300, -20), -470.f);   // clamped at the right end
    EXPECT_FALSE(d.moved(405, 300, -20)) << "back within 10 of the start: the layer stays";
    EXPECT_FALSE(d.moved(100, 300, 5)) << "nothing while the layer lies outside its range";
    auto right = d.ended(100, 300, -480);
    EXPECT_EQ(right.snapTo, -470.f);
    ASSERT_TRUE(d.began(100, 300, 0));
    auto left = d.ended(300, 300, 12);
    EXPECT_EQ(left.snapTo, 0.f);
}

TEST(FlowColumnDrag, TapsDragsAndTheSnapBack) {
    ColumnDrag d;
    d.setBounds(3 * 91);  // area 1: three places
    EXPECT_FLOAT_EQ(d.bottomY, 274);

    ASSERT_TRUE(d.began(200, 300, 0));
    EXPECT_FALSE(d.moved(200, 308)) << "a drag of 8 moves nothing";
    auto tap = d.ended(200, 308, 0);
    EXPECT_TRUE(tap.tap);

    ASSERT_TRUE(d.began(200, 300, 0));
    EXPECT_FLOAT_EQ(*d.moved(200, 270), -30.f);
    auto pulled = d.ended(200, 270, -30);
    EXPECT_TRUE(pulled.tap) << "a drag of 30 still counts as a tap";
    EXPECT_FALSE(pulled.snapTo) << "and the column stays where the drag left it";

    const struct {
        float offset;
        bool snaps;
        float to, seconds;
    } releases[] = {{300, true, 274, 26.f / 800}, {200, false, 0, 0}, {-400, true, 0, 0.5f}};
    for (const auto& r : releases) {
        SCOPED_TRACE(r.offset);
        ASSERT_TRUE(d.began(200, 100, r.offset - 200));
        d.moved(200, 300);
        auto e = d.ended(200, 300, r.offset);
        EXPECT_FALSE(e.tap);
        EXPECT_EQ(e.snapTo.has_value(), r.snaps);
        if (r.snaps) {
            EXPECT_FLOAT_EQ(*e.snapTo, r.to);
            EXPECT_FLOAT_EQ(e.seconds, r.seconds);
        }
    }
}

TEST(FlowColumnDrag, TouchesOutsideTheScreenBandAreNotTaken) {
    ColumnDrag d;
    d.setBounds(0);
    EXPECT_FALSE(d.began(200, 800, 0));
    EXPECT_FALSE(d.began(200, -1, 0));
    EXPECT_TRUE(d.began(200, 799, 0));
    EXPECT_FLOAT_EQ(d.bottomY, 1);
}
