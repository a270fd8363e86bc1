#include "specials/PlayHold.h"

#include <memory>

#include "board/GameLayer.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"

namespace game {

void playStepAfter(float t, std::function<void()> fn, const char* name) {
    auto& sched = engine::Director::instance().getScheduler();
    const int gen = playGeneration;
    auto handle = std::make_shared<engine::ScheduleHandle>(0);
    auto ran = std::make_shared<double>(0.0);
    // Every frame: time counts only while play runs, so a pause holds the
    // step where it stood instead of letting it act under the pause screen.
    *handle = sched.schedule(
        [handle, ran, gen, t, fn = std::move(fn)](float dt) {
            auto& s = engine::Director::instance().getScheduler();
            if (gen != playGeneration || all_lev_suc_flag || all_lev_fail_flag) {
                s.unschedule(*handle);
                return;
            }
            if (!isGameLayerPause) return;
            *ran += dt;
            if (*ran + 1e-6 < t) return;
            s.unschedule(*handle);
            fn();
        },
        0.f, -1, 0.f, name);
}

bool movingIntoCell(const engine::Node& node) {
    auto a = node.getActionByTag(kIntoCellActionTag);
    return a != nullptr;
}

}  // namespace game
