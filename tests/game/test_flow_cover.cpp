// Nothing the map or an area's list shows is cut by the frame or hidden
// under a button: the star counters of the islands in view, the star bars of
// the places the list shows at rest, and the gold figure up to the cap.
#include "flow_fixture.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/MapLayout.h"
#include "levelflow/PopImpl.h"

using namespace game;

namespace {

// An axis-aligned rectangle in world units. The comparisons in overlaps are strict, so boxes that
// merely share an edge, such as x 0 to 10 and x 10 to 20, do not overlap.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Takes two opposite corners of the node's content to world space and sorts them, so that x0 <= x1
// and y0 <= y1 hold even for a flipped node, as overlaps requires.
Box worldBox(const engine::Node& n) {
    engine::Size s = n.getContentSize();
    engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The inner edge of the map's frame, as the frame picture draws it.
constexpr float kFrame = 16;

}  // namespace

class MapCover : public FlowTest {
protected:
    // Wins every shown place of areas 1 and 2 with three stars and then their bosses, since an
    // area opens by both the boss and the stars of the one before. The tests call this before
    // openMap.
    void reachArea3() {
        for (int a = 1; a <= 2; ++a) {
            for (int p = 1; p <= areaLevels(a).shown; ++p) win(a, p, 3);
            bossWon(a);
        }
        finishGuide();
        setInfoInt("x_intro_lar2", 1);
        setInfoInt("x_intro_lar3", 1);
        setInfoInt("x_intro_lar1", 1);
    }
};

TEST_F(MapCover, StarCountersOfTheIslandsInViewStayInsideTheFrame) {
    reachArea3();
    openMap();
    int checked = 0;
    for (int a = 1; a <= 3; ++a) {
        SCOPED_TRACE("area " + std::to_string(a));
        auto counter = mapLayer->getChildByTag(tagNums.mapLayer.star + a);
        ASSERT_TRUE(counter);
        engine::Rect tap = MapLayout::tapBox(a);
        float shift = mapLayer->getPositionX();
        // The tap box is in map coordinates, so the layer's x is added first. An island cut by
        // either side of the 480-wide screen is skipped, as its counter may rightly be cut too.
        if (tap.origin.x + shift < 0 || tap.origin.x + tap.size.width + shift > 480) continue;  // not in view
        ++checked;
        Box b = worldBox(*counter);
        EXPECT_GE(b.x0, kFrame);
        EXPECT_LE(b.x1, 480 - kFrame);
    }
    // Without this count the test would pass if every island had been skipped.
    EXPECT_EQ(checked, 3) << "the first three islands are in view at the map's rest position";
}

TEST_F(MapCover, TheListsStarBarsAtRestAreClearOfTheMapButtons) {
    reachArea3();
    openMap();
    Point t = MapLayout::torch(1);
    tap(static_cast<float>(t.x + mapLayer->getPositionX()), static_cast<float>(t.y));
    step(1.5);
    ASSERT_TRUE(hdSecSpr);
    std::vector<Box> buttons;
    for (const auto& c : mapUILayer->getChildren()) {
        auto menu = std::dynamic_pointer_cast<engine::Menu>(c);
        if (!menu || !menu->isVisible()) continue;
        // Menus are searched across the whole UI layer, so the items along the bottom are picked
        // out by position: visible, with their top edge below y 120.
        for (const auto& item : menu->getChildren())
            if (item->isVisible() && worldBox(*item).y1 < 120) buttons.push_back(worldBox(*item));
    }
    ASSERT_GE(buttons.size(), 3u) << "settings, strengthen and pet along the bottom";
    int bars = 0;
    for (const auto& c : hdSecSpr->getChildren()) {
        if (c->getName() != "stars") continue;
        Box bar = worldBox(*c);
        // A bar partly below the screen is skipped too, since its lower edge decides.
        if (bar.y0 < 0) continue;  // below the screen until the list is dragged
        ++bars;
        for (const Box& b : buttons) EXPECT_FALSE(bar.overlaps(b)) << "a star bar at y " << bar.y0 << " under a button";
    }
    EXPECT_GE(bars, 3) << "the three shown places of area 1";
}

TEST_F(MapCover, GoldUpToTheCapFitsItsBar) {
    // One to five digits, up to the cap, because the width of the figure grows with the number of
    // digits.
    for (int gold : {0, 999, 12345, 99999}) {
        SCOPED_TRACE(gold);
        setInfoInt("x_gold", gold);
        openMap();
        ASSERT_TRUE(itemGoldAdd);
        std::shared_ptr<engine::LabelBMFont> label;
        engine::NodePtr disc;
        // The figure sits two levels down, inside a child of the gold bar. That child is kept
        // along with the label as its backing disc; if several labels matched, the last would be
        // used.
        for (const auto& c : itemGoldAdd->getChildren())
            for (const auto& l : c->getChildren())
                if (auto f = std::dynamic_pointer_cast<engine::LabelBMFont>(l)) label = f, disc = c;
        ASSERT_TRUE(label);
        Box backing = worldBox(*disc), shown = worldBox(*label);
        EXPECT_LE(backing.x0, shown.x0) << "the figure does not spill over its disc";
        EXPECT_GE(backing.x1, shown.x1);
        EXPECT_EQ(label->getString(), std::to_string(gold));
        Box bar = worldBox(*itemGoldAdd), figure = worldBox(*label);
        // The left fifth of the bar belongs to the coin: on a bar from x 100 to 200 the figure may
        // start at 120 at the earliest.
        EXPECT_GE(figure.x0, bar.x0 + (bar.x1 - bar.x0) * 0.2f) << "clear of the coin";
        EXPECT_LE(figure.x1, bar.x1);
        EXPECT_GT(figure.y1 - figure.y0, 10) << "still large enough to read";
        // Each pass opens the map anew, so the old scene is dropped and the globals that refer to
        // it are cleared before the next openMap.
        engine::Director::instance().reset();
        mapLayer = mapUILayer = nullptr;
        sceneGameIs = nullptr;
    }
}
