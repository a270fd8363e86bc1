#pragma once
// A fresh save with the world map scene built over the logo, a stepped game
// clock and helpers to read what the map shows and what it played.
#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "foundation/GameStart.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/Scene.h"
#include "foundation_fixture.h"

class FlowTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        useOffscreenRenderer();
        savedRoot_ = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(BUILD_ROOT);
        game::InfoGame::saveScoreFirst();
    }

    void TearDown() override {
        engine::FileUtils::instance().setAssetRoot(savedRoot_);
        FoundationTest::TearDown();
    }

    // Builds the map scene over a logo scene, with the shared sheets loaded, as start-up does.
    void openMap() {
        auto& frames = engine::SpriteFrameCache::instance();
        for (const char* const* s = game::GameStart::sharedSheets(); *s; ++s)
            frames.addSpriteFramesWithFile(game::REPATHTOTAL + *s + ".plist");
        engine::Director::instance().runWithScene(engine::Scene::create("logo"));
        game::SceneSwitch::levLarScene();
        step(0.3);
    }

    // Advances game time in frame-sized steps.
    void step(double seconds) {
        auto& d = engine::Director::instance();
        while (seconds > 1e-9) {
            float dt = static_cast<float>(std::min(seconds, 1.0 / 60));
            d.step(dt);
            seconds -= dt;
        }
    }

    void tap(float x, float y) {
        auto& d = engine::Director::instance();
        d.touchBegan({x, y});
        d.touchEnded({x, y});
        d.step(1.f / 60);
    }

    void clearSounds() { engine::Audio::instance().clearRecent(); }
    bool played(const std::string& file) const {
        const auto& r = engine::Audio::instance().recentEffects();
        return std::any_of(r.begin(), r.end(), [&](const std::string& s) { return s.find(file) != std::string::npos; });
    }

    std::string savedRoot_;

    std::string runningScene() const {
        auto s = engine::Director::instance().getRunningScene();
        return s ? s->sceneName() : "";
    }

    // Gold and lives as "info.txt" holds them now.
    int savedInt(const std::string& key) const {
        auto j = nlohmann::json::parse(read("info.txt"), nullptr, false);
        return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<int>() : -1;
    }

    // Marks place p of area a won with s stars (in memory).
    static void win(int a, int p, int s) {
        game::setAreaEntry(a, "finishInfo", p, 1);
        game::setAreaEntry(a, "starNum", p, s);
    }
    static void bossWon(int a) { game::areaRecord(a)["x_nineopen"] = 1; }
    static void finishGuide() {
        game::setInfoInt("x_fresh_hj", 1);
        game::setInfoInt("x_fresh_every", 1);
        game::setInfoInt("x_fresh_play", 1);
    }
};
