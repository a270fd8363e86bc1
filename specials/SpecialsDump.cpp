/*
 * Writes the state of the special behaviours into a JSON object and changes nothing on the board.
 * All five keys are written on every call: an idle behaviour gives null, and a board without limit
 * bubbles gives an empty object.
 */
#include "specials/SpecialsDump.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "engine/Director.h"
#include "foundation/InfoLevs.h"
#include "specials/BoardPushes.h"
#include "specials/DoorImpl.h"
#include "specials/IceHold.h"

namespace game {

namespace {
// Seconds rounded to the millisecond, never below zero.
double secs(double s) { return std::max(0.0, std::round(s * 1000) / 1000); }
}  // namespace

void addSpecialsDump(nlohmann::json& out) {
    const double now = engine::Director::instance().getScheduler().now();
    if (auto f = freezeSecondsLeft()) out["freeze"] = secs(*f);
    else out["freeze"] = nullptr;

    // The end time is on the scheduler's clock, so the remainder is taken against now; moveDis is
    // the speed at this moment, not a value kept with the push.
    if (auto p = runningPush())
        out["push"] = {{"kind", p->kind}, {"moveDis", speNums.moveDis}, {"secondsLeft", secs(p->endsAt - now)}};
    else out["push"] = nullptr;

    nlohmann::json fire = nullptr;
    auto falling = twoLayer ? twoLayer->getChildByTag(tagNums.twoLayer.fireFall) : nullptr;
    // The sprite and the flag are separate signs and either one is enough. With the flag down but
    // no sprite, the entry has no x or y.
    if (falling || !all_fire_down_flag) {
        fire = {{"falling", falling != nullptr}, {"dropping", !all_fire_down_flag}};
        if (falling) {
            fire["x"] = falling->getPositionX();
            fire["y"] = falling->getPositionY();
        }
    }
    out["fire"] = fire;

    if (auto d = DoorImpl::openPair()) out["doors"] = {d->first, d->second};
    else out["doors"] = nullptr;

    auto limits = nlohmann::json::object();
    // Cells count from 1, and JSON keys are strings: a bubble with 3 hits left in cell 12 gives
    // "12": 3.
    for (int i = 1; i <= sours.size(); ++i)
        if (Bubble* b = sours.peek(i); b && b->isLimitBub) limits[std::to_string(i)] = b->limitNum;
    out["limits"] = limits;
}

}  // namespace game
