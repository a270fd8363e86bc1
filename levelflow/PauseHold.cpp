#include "levelflow/PauseHold.h"

#include "board/GameLayer.h"
#include "foundation/Util.h"

namespace game::PauseHold {

namespace {
// The level whose play the hold stops: a new level starts with none.
int heldGeneration = -1;
}  // namespace

bool held() { return heldGeneration == playGeneration; }

void hold() {
    if (held()) return;
    heldGeneration = playGeneration;
    Util::pauseBub();
}

void release() {
    if (!held()) return;
    heldGeneration = -1;
    resumeBub();
}

void forget() { heldGeneration = -1; }

engine::LayerPtr coverLayer(const std::string& name) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-10);
    layer->setSwallowTouches(true);
    layer->onTouchBegan([](const engine::Touch&) { return true; });
    return layer;
}

}  // namespace game::PauseHold
