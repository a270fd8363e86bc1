#pragma once
// A level on the headless engine: a clean game with a save record, an
// offscreen renderer so that sprites load, an asset root whose res/ is the
// build's and whose data/ holds the levels a test writes, and helpers that
// step game time, shoot and wait for a shot to settle.
#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "board/GameLayer.h"
#include "board/LinkImpl.h"
#include "board/PlayDump.h"
#include "board/RateImpl.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/Scene.h"
#include "foundation_fixture.h"

class PlayTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        useOffscreenRenderer();
        assets_ = dir_ / "assets";
        fs::create_directories(assets_ / "data");
        fs::create_directory_symlink(fs::path(BUILD_ROOT) / "res", assets_ / "res");
        engine::FileUtils::instance().setAssetRoot(assets_.string());
        game::InfoGame::saveScoreFirst();
        // Levels other than the tutorial's: the running number is set per test.
        for (const char* f : {"x_fresh_click1", "x_fresh_click2", "x_fresh_rebound", "x_intro_key"})
            game::setInfoInt(f, 1);
        game::saveInfoSep();
        game::registerPlayScene();
        engine::Random::instance().seed(7);
        auto map = engine::Scene::create("map");
        game::sceneGameIs = map;
        engine::Director::instance().runWithScene(map);
    }

    void TearDown() override {
        engine::Director::instance().reset();
        game::shootLayer = game::jBjLayer = game::twoLayer = game::gameBgLayer = nullptr;
        FoundationTest::TearDown();
    }

    // Puts a fixture level (tests/fixtures/<name>) in place as file id `id`.
    void useFixture(int id, const std::string& name) {
        std::ifstream in(std::string(FIXTURE_DIR) + "/" + name);
        ASSERT_TRUE(in) << name;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        useLevelText(id, text);
    }
    void useLevelText(int id, const std::string& text) {
        std::ofstream(assets_ / "data" / ("leva_" + std::to_string(id) + ".txt")) << text;
    }

    // Opens a level as the given area, place and running number.
    void open(int fileId, int area = 2, int place = 1, int running = 20) {
        game::largeLevel = area;
        game::cur_LevNum = place;
        game::retryLev = running;
        game::SceneSwitch::intoGameScene(fileId);
    }

    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::Director::instance().step(1.f / 60);
    }

    // Steps until the launcher holds its first bubble and aiming is allowed.
    bool untilReady(double limit = 10) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (game::touchFlag && game::readyGoFlag && game::levelStartFlag == 0) return true;
            engine::Director::instance().step(1.f / 60);
        }
        return false;
    }

    // Steps until the shot has landed, its result has run and the next aim is allowed.
    bool untilSettled(double limit = 10) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            engine::Director::instance().step(1.f / 60);
            if (!game::runningBubble && !game::gLinked && !game::gBomb && !game::gKey && game::seqTable.empty() &&
                (game::touchFlag || game::all_lev_suc_flag || game::all_lev_fail_flag))
                return true;
        }
        return false;
    }

    // A release 200 units from the launch point at r degrees (90 straight up).
    engine::Vec2 aimPoint(double r) const {
        double rad = r * 3.14159265358979323846 / 180.0;
        return {static_cast<float>(game::bubpos.x + 200 * std::cos(rad)),
                static_cast<float>(game::bubpos.y + 200 * std::sin(rad))};
    }
    void touchAt(engine::Vec2 p) {
        auto& d = engine::Director::instance();
        d.touchBegan(p);
        d.touchMoved(p);
        d.touchEnded(p);
    }
    void shoot(double r) { touchAt(aimPoint(r)); }

    int cellCode(int idx) const {
        auto b = game::sours.at(idx);
        return b ? b->bubColor : 0;
    }

    fs::path assets_;
};
