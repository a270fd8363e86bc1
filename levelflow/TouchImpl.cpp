/*
 * Turns touches on the map layer into a horizontal scroll or a tap. mapTouch registers three
 * callbacks that share one MapDrag; each checks mapTouchOpen and then passes the touch and the
 * layer's current x to began, moved or ended. MapDrag only computes: the callbacks move the layer
 * and hand a tap on to LevLarImpl.
 */
#include "levelflow/TouchImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "foundation/InfoConst.h"
#include "levelflow/LevLarImpl.h"
#include "levelflow/MapLayout.h"

namespace game::TouchImpl {

namespace {
constexpr float kMin = -static_cast<float>(MapLayout::kMapDragMax);
constexpr float kDragStart = 10, kTapSlop = 50;
}  // namespace

bool MapDrag::began(float x, float y, float layerX) {
    active = false;
    x0 = x;
    y0 = y;
    if (x > 470) return false;  // the screen's last 10 units are not the map's
    startX = layerX;
    active = true;
    return true;
}

// Travel counts from the touch-down, so the layer jumps by the first 10 units once they are
// passed. With startX -100, a travel of 50 gives -50 and one of 120 is clamped to 0.
std::optional<float> MapDrag::moved(float x, float, float layerX) const {
    if (!active || layerX > 0 || layerX < kMin) return std::nullopt;
    float travel = x - x0;
    if (std::fabs(travel) < kDragStart) return std::nullopt;
    return std::clamp(startX + travel, kMin, 0.f);
}

MapDrag::End MapDrag::ended(float x, float y, float layerX) {
    End e;
    if (!active) return e;
    active = false;
    if (layerX > 0) e.snapTo = 0.f;
    else if (layerX < kMin) e.snapTo = kMin;
    // The limits overlap: a touch that ends 30 units away can have moved the layer and still
    // counts as a tap.
    e.tap = std::fabs(x - x0) <= kTapSlop && std::fabs(y - y0) <= kTapSlop;
    return e;
}

bool mapTouchOpen() { return seaLevTouchFlag && tcFlag && !sepIsFlag; }

void mapTouch() {
    auto layer = game::mapLayer;
    if (!layer) return;
    auto drag = std::make_shared<MapDrag>();
    // The callbacks are stored on the layer, so a shared pointer in them would keep it alive.
    std::weak_ptr<engine::Layer> weak = layer;
    layer->setTouchEnabled(true);
    layer->setTouchPriority(1);
    layer->setSwallowTouches(true);
    layer->onTouchBegan([drag, weak](const engine::Touch& t) {
        auto l = weak.lock();
        if (!l || !mapTouchOpen()) return false;
        return drag->began(t.location.x, t.location.y, l->getPositionX());
    });
    layer->onTouchMoved([drag, weak](const engine::Touch& t) {
        auto l = weak.lock();
        if (!l || !mapTouchOpen()) return;
        if (auto x = drag->moved(t.location.x, t.location.y, l->getPositionX())) l->setPositionX(*x);
    });
    layer->onTouchEnded([drag, weak](const engine::Touch& t) {
        auto l = weak.lock();
        if (!l || !mapTouchOpen()) {
            // A map that closes in mid-touch drops the touch, with neither snap nor tap.
            drag->active = false;
            return;
        }
        MapDrag::End e = drag->ended(t.location.x, t.location.y, l->getPositionX());
        if (e.snapTo) l->runAction(engine::moveTo(0.1f, {*e.snapTo, l->getPositionY()}));
        if (e.tap) LevLarImpl::touchSecLar(t.location.x, t.location.y);
    });
}

}  // namespace game::TouchImpl
