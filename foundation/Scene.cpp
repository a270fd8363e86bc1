#include "foundation/Scene.h"

#include "board/GameLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/GameStart.h"
#include "foundation/InfoConst.h"
#include "foundation/Util.h"
#include "levelflow/LevLarLayer.h"

namespace game::SceneSwitch {

namespace {
PlaySceneFactory& factory() {
    static PlaySceneFactory f;
    return f;
}
}  // namespace

void setPlaySceneFactory(PlaySceneFactory f) { factory() = std::move(f); }

void gameLogoScene() {
    devlog("--Scene.gameLogoScene--");
    auto scene = engine::Scene::create("logo");
    auto layer = engine::Layer::create();
    auto logo = engine::Sprite::create(REPATHCH + "logoBj.jpg");
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(static_cast<float>(screenWidth / 2), static_cast<float>(screenHeight / 2));
    // The picture is drawn for a larger screen; fitted to this one, its
    // title and bubbles stay whole.
    engine::Size sz = logo->getContentSize();
    if (sz.width > 0 && sz.height > 0)
        logo->setScale(static_cast<float>(screenWidth / sz.width), static_cast<float>(screenHeight / sz.height));
    layer->addChild(logo);
    scene->addChild(layer);
    engine::Director::instance().replaceScene(scene);
    performWithDelay(0.2f, [] { GameStart::initGameRes(); }, "GameStart.initGameRes");
}

void levLarScene() {
    devlog("--Scene.levLarScene--");
    auto& director = engine::Director::instance();
    if (!sceneGameIs) {
        auto scene = engine::Scene::create("map");
        scene->addChild(LevLarLayer::mapLayer());
        scene->addChild(LevLarLayer::loadMapUI());
        sceneGameIs = scene;
        director.pushScene(scene);
        return;
    }
    // Pop only what lies above the map: never the map or the logo under it.
    if (director.getRunningScene() != sceneGameIs) {
        director.popScene();
        playHoldCount = 0;  // the level's overlays went with its scene
        isTwoLayer = true;  // and so did any card that covered the HUD
    }
    LevLarLayer::loadLarLevs();
    Util::itemGoldAdd_update();
}

void intoGameScene(int fileId) {
    devlog("--scene--intoGameScene--");
    playHoldCount = 0;  // a new level starts with no overlay holding play
    engine::ScenePtr scene = factory() ? factory()(fileId) : nullptr;
    if (!scene) scene = engine::Scene::create("play");
    engine::Director::instance().pushScene(scene);
    Audio::musicComLev();
}

// The play scene module hooks itself in here, so that the first level finds it.
void init() { registerPlayScene(); }

}  // namespace game::SceneSwitch
