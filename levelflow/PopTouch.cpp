/*
 * Turns the touches on a level column into either a tap or a vertical scroll. One ColumnDrag,
 * shared by the three touch callbacks, carries the start point and start offset from began to
 * ended; moved yields new offsets, and ended chooses between a tap, a slide back and nothing. The
 * callbacks hold the column weakly and do nothing once it is gone.
 */
#include "levelflow/PopTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "foundation/InfoConst.h"
#include "levelflow/LevEveryImpl.h"

namespace game::PopTouch {

void ColumnDrag::setBounds(double bottomHD) {
    topY = 0;
    // With bottomHD 300 the column rests between 0 and 301. A limit of -1 or less makes both
    // bounds 0.
    bottomY = std::max(0.f, static_cast<float>(bottomHD) + 1.f);
}

bool ColumnDrag::began(float x, float y, float offset) {
    active = false;
    x0 = x;
    y0 = y;
    if (y < 0 || y > static_cast<float>(screenHeight) - 1) return false;
    startOffset = offset;
    isMaybeTap = true;
    active = true;
    return true;
}

std::optional<float> ColumnDrag::moved(float, float y) {
    if (!active) return std::nullopt;
    // This latches: after one move of 10 or more, bringing the finger back does not stop the
    // scrolling.
    if (std::fabs(y - y0) >= 10) isMaybeTap = false;
    if (isMaybeTap) return std::nullopt;
    return startOffset + (y - y0);
}

ColumnDrag::End ColumnDrag::ended(float x, float y, float offset) {
    End e;
    if (!active) return e;
    active = false;
    if (std::fabs(x - x0) <= 50 && std::fabs(y - y0) <= 50) {
        e.tap = true;
        return e;
    }
    // Released at -80 with topY 0, the column gets snapTo 0 and 80 / 800 = 0.1 seconds. Within the
    // bounds snapTo stays empty.
    float target = offset < topY ? topY : offset > bottomY ? bottomY : offset;
    if (target != offset) {
        e.snapTo = target;
        e.seconds = std::fabs(offset - target) / SCROLL_TO_VALID_RANGE_SPEED;
    }
    return e;
}

void secTouch_single(const engine::LayerPtr& column, double bottomHD) {
    if (!column) return;
    auto drag = std::make_shared<ColumnDrag>();
    drag->setBounds(bottomHD);
    std::weak_ptr<engine::Layer> weak = column;
    column->setTouchEnabled(true);
    column->setTouchPriority(1);
    column->setSwallowTouches(true);
    column->onTouchBegan([drag, weak](const engine::Touch& t) {
        auto c = weak.lock();
        return c && drag->began(t.location.x, t.location.y, c->getPositionY());
    });
    column->onTouchMoved([drag, weak](const engine::Touch& t) {
        auto c = weak.lock();
        if (!c) return;
        if (auto o = drag->moved(t.location.x, t.location.y)) c->setPositionY(*o);
    });
    column->onTouchEnded([drag, weak](const engine::Touch& t) {
        auto c = weak.lock();
        if (!c) return;
        ColumnDrag::End e = drag->ended(t.location.x, t.location.y, c->getPositionY());
        if (e.tap) {
            LevEveryImpl::touchSecSma(t.location.x, t.location.y);
        } else if (e.snapTo) {
            c->stopAllActions();
            c->runAction(engine::moveTo(e.seconds, {c->getPositionX(), *e.snapTo}));
        }
    });
}

}  // namespace game::PopTouch
