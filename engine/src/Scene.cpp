/*
 * Sets up scenes and layers at the design size, and draws a coloured layer as a filled rectangle
 * in its own coordinates, which the world transform then places.
 */
#include "engine/Scene.h"

#include "engine/Renderer.h"

namespace engine {

Scene::Scene(std::string name) : sceneName_(std::move(name)) {
    setContentSize({kDesignWidth, kDesignHeight});
}

ScenePtr Scene::create(std::string name) { return std::make_shared<Scene>(std::move(name)); }

Layer::Layer() { setContentSize({kDesignWidth, kDesignHeight}); }

Layer::~Layer() = default;

LayerPtr Layer::create() { return std::make_shared<Layer>(); }

void Layer::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

std::shared_ptr<LayerColor> LayerColor::create(Color4 color, float width, float height) {
    auto l = std::make_shared<LayerColor>();
    l->fill = color;
    l->setContentSize({width, height});
    return l;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, float opacity) {
    Size s = getContentSize();
    Color4 c = fill;
    // Adding 0.5 rounds to nearest: alpha 255 at opacity 0.5 gives 128. Opacity must stay within 0
    // to 1 for the cast to fit.
    c.a = static_cast<uint8_t>(static_cast<float>(fill.a) * opacity + 0.5f);
    if (c.a == 0) return;
    renderer.fillRect(Rect(0.f, 0.f, s.width, s.height), world, c);
}

}  // namespace engine
