#include "levelflow/LevLarLayer.h"

#include "engine/Sprite.h"
#include "foundation/InfoConst.h"
#include "foundation/Util.h"

namespace game::LevLarLayer {

engine::LayerPtr mapLayer() {
    retryLev = 0;
    cur_LevNum = 1;
    Util::removeAllChildrenUtil(game::mapLayer);
    auto layer = engine::Layer::create();
    layer->setName("mapLayer");
    auto bg = engine::Sprite::create(REPATHBJ + "bgTmp.jpg");
    if (bg) {
        bg->setAnchorPoint({0.f, 0.f});
        bg->setPosition(0.f, 0.f);
        layer->addChild(bg, -1);
    }
    game::mapLayer = layer;
    loadLarLevs();
    return layer;
}

engine::LayerPtr loadMapUI() {
    Util::removeAllChildrenUtil(game::mapUILayer);
    auto layer = engine::Layer::create();
    layer->setName("mapUILayer");
    game::mapUILayer = layer;
    return layer;
}

void loadLarLevs() {}

void upGoldItem() {}

}  // namespace game::LevLarLayer
