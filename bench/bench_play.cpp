// The play scene under load: the main tick on the fullest board (every cell
// of a 60-row table filled, a shot flying just under the lowest row), and one
// whole frame of the play scene drawn offscreen.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "foundation/Host.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/Main.h"
#include "foundation/Scene.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<engine::Renderer> renderer;

// A 60-row level of four colours, written into a scratch asset root whose
// res/ is the build's.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    renderer = engine::Renderer::createOffscreen(480, 800);
    engine::setCurrentRenderer(renderer.get());
    static const fs::path root = fs::temp_directory_path() / ("bubblesea-bench-play-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);  // the link to res/ goes, not what it points at
    });
    fs::create_directories(root / "data");
    fs::create_directories(root / "save");
    fs::create_directory_symlink(fs::path(BUILD_ROOT) / "res", root / "res");
    std::string balls;
    for (int i = 0; i < 60 * 9; ++i) {
        if (i) balls += ',';
        balls += std::to_string(1 + (i / 2) % 4);
    }
    std::ofstream(root / "data" / "leva_1.txt")
        << R"({"levballs":{"lines":60,"oneline":9,"balls":[)" << balls << "]}}";
    engine::FileUtils::instance().setAssetRoot(root.string());
    engine::FileUtils::instance().setWritablePath((root / "save").string());
    game::resetGame();
    game::Main::initModules();
    game::InfoGame::saveScoreFirst();
    for (const char* f : {"x_fresh_click1", "x_fresh_click2", "x_fresh_rebound", "x_intro_key"})
        game::setInfoInt(f, 1);
    game::registerPlayScene();
    auto map = engine::Scene::create("map");
    game::sceneGameIs = map;
    engine::Director::instance().runWithScene(map);
    game::largeLevel = 2;
    game::cur_LevNum = 1;
    game::retryLev = 20;
    game::SceneSwitch::intoGameScene(1);
    // Through the rise and the banners until the launcher is loaded.
    for (int i = 0; i < 600 && !game::touchFlag; ++i) engine::Director::instance().step(1.f / 60);
}

void BM_MainTickFullBoard(benchmark::State& state) {
    setUpOnce();
    auto& sched = engine::Director::instance().getScheduler();
    sched.unschedule(game::gameLayerHandleId);  // the benchmark drives the tick itself
    const double startY0 = game::startY;
    const float layerY0 = game::shootLayer->getPositionY();
    const double low = *game::getBottomDis();
    game::runningBubble = engine::Sprite::create();
    game::jBjLayer->addChild(game::runningBubble);
    game::scheFlag = true;
    for (auto _ : state) {
        game::startY = startY0;
        game::shootLayer->setPositionY(layerY0);
        game::dx = 240.1;
        game::dy = low - 50;  // just under the lowest row: the contact walk looks at it
        game::py_x = 0;
        game::py_y = 0;
        game::gameLayerMove();
        benchmark::DoNotOptimize(game::stabFlag);
    }
    state.counters["cells"] = game::sours.size();
}
BENCHMARK(BM_MainTickFullBoard);

// One game second of the level as the frame loop runs it (60 frames of the
// scheduler and the actions: 100 main ticks, the idle timers), no drawing.
// The board is put back where it was after each second so that it never
// reaches the fail line.
void BM_LevelSecond(benchmark::State& state) {
    setUpOnce();
    auto& d = engine::Director::instance();
    auto& sched = d.getScheduler();
    if (!sched.isScheduled(game::gameLayerHandleId)) game::gameLayerMoveShce();
    game::GameImpl::removeRunningBubbleFlyMid();
    const double startY0 = game::startY;
    const float layerY0 = game::shootLayer->getPositionY();
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f) d.step(1.f / 60);
        game::startY = startY0;
        game::shootLayer->setPositionY(layerY0);
    }
    state.counters["lost"] = game::all_lev_fail_flag;
}
BENCHMARK(BM_LevelSecond)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneFrame(benchmark::State& state) {
    setUpOnce();
    auto& d = engine::Director::instance();
    for (auto _ : state) {
        renderer->beginFrame();
        d.drawScene(*renderer);
        renderer->endFrame();
    }
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
