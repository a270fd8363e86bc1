// Special shots on the fullest board: every cell of a 60-row table filled
// with a mix of colours, split, limit, multicolour and magic balls, stone,
// gold and energy. One shot resolved (its placement step, the deferred
// removal and the fall check) for the magic sweep, the bomb blast and the
// multicolour marking, and the main tick with a steel ball piercing its way.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelEnd.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/Removal.h"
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
#include "foundation/Util.h"
#include "specials/BombImpl.h"
#include "specials/SpecialImpl.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<engine::Renderer> renderer;
std::vector<int> codes;  // the board as loaded, cell 1 first

int mixedCode(int i) {
    static const int mix[] = {1, 2, 3, 4, 1, 2, 11, 72, 25, 26, 28, 34, 36, 3, 4, 2};
    return mix[(i * 7 + i / 9) % 16];
}

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    renderer = engine::Renderer::createOffscreen(480, 800);
    engine::setCurrentRenderer(renderer.get());
    static const fs::path root =
        fs::temp_directory_path() / ("bubblesea-bench-specials-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);
    });
    fs::create_directories(root / "data");
    fs::create_directories(root / "save");
    fs::create_directory_symlink(fs::path(BUILD_ROOT) / "res", root / "res");
    std::string balls;
    for (int i = 0; i < 60 * 9; ++i) balls += (i ? "," : "") + std::to_string(i == 4 ? 40 : mixedCode(i));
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
    for (int i = 0; i < 600 && !game::touchFlag; ++i) engine::Director::instance().step(1.f / 60);
    auto& sched = engine::Director::instance().getScheduler();
    sched.unschedule(game::gameLayerHandleId);  // the benchmarks drive the tick themselves
    // The board comes down so that its lowest rows are in view.
    game::startY -= (game::gStartY - 60 * game::bub_height) - 300;
    for (int i = 1; i <= game::sours.size(); ++i) {
        game::Bubble* b = game::sours.peek(i);
        codes.push_back(b ? b->bubColor : 0);
    }
}

// Puts back every cell a shot changed, with its picture.
void restoreBoard() {
    // Two game seconds let the bursts, flights and pops of the last shot end
    // and leave the scene, as they do in play between two shots.
    for (int k = 0; k < 20; ++k) engine::Director::instance().step(0.1f);
    game::seqTable.clear();
    game::removeShootLayerEffect();
    game::removeShootLayerEffect1();
    game::removeTwoLayerEffect();
    game::removeTwoLayerLongEffect();
    for (int i = 1; i <= static_cast<int>(codes.size()); ++i) {
        game::BubblePtr b = game::sours.at(i);
        if (b && b->bubColor == codes[i - 1]) {
            b->isFind = b->isSearch = 0;
            continue;
        }
        if (b) game::detachBubSprite(b);
        if (codes[i - 1] == 0) {
            game::sours.clearCell(i);
            continue;
        }
        game::BubblePtr n = game::GameImpl::getBub(codes[i - 1], i);
        game::sours.set(i, n);
        game::Hex h = game::hexOf(i);
        game::attachBubSprite(n, game::new_XY(h.row, h.col));
    }
    for (int i = game::sours.size(); i > static_cast<int>(codes.size()); --i) {
        if (game::BubblePtr b = game::sours.at(i)) game::detachBubSprite(b);
        game::sours.clearCell(i);
    }
}

// A shot of `code` placed in the lowest row, under the first plain colour of
// the row above, which it touches.
void landShot(int code) {
    const int row = 60;
    int col = 5;
    for (int c = 1; c <= 9; ++c)
        if (codes[game::cellIndex(row - 1, c) - 1] >= 1 && codes[game::cellIndex(row - 1, c) - 1] <= 8) {
            col = c;
            break;
        }
    const int idx = game::cellIndex(row, col);
    if (game::BubblePtr old = game::sours.at(idx)) game::detachBubSprite(old);
    game::BubblePtr b = game::GameImpl::getBub(code, idx);
    game::sours.set(idx, b);
    game::attachBubSprite(b, game::new_XY(row, col));
    game::pot = idx;
    game::y6_q = row;
    game::x6_q = col;
    game::compareColor = code;
    game::disBubF = game::sours.at(game::cellIndex(row - 1, col));
    game::vBallFirstColor = game::disBubF ? game::disBubF->bubColor : 0;
}

void BM_SpecialShotResolved(benchmark::State& state) {
    setUpOnce();
    const int code = static_cast<int>(state.range(0));
    long long removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreBoard();
        game::all_lev_suc_flag = game::all_lev_fail_flag = false;
        landShot(code);
        const int before = game::GameImpl::noEmptySoursNum();
        state.ResumeTiming();
        game::SpecialImpl::placementStep();
        if (game::gLinked) {
            game::gLinked = 0;
            game::lastDelLinkBubs();
        } else if (game::gBomb) {
            game::gBomb = 0;
            game::bombDelLinkBubs();
        }
        state.PauseTiming();
        removed += before - game::GameImpl::noEmptySoursNum();
        game::stopSepSche(game::seqScheHandleId);
        state.ResumeTiming();
    }
    state.counters["removed"] = benchmark::Counter(static_cast<double>(removed), benchmark::Counter::kAvgIterations);
}
// 26 the magic sweep, 31 the bomb blast, 25 the multicolour marking.
BENCHMARK(BM_SpecialShotResolved)->Arg(26)->Arg(31)->Arg(25)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_MainTickSteelShot(benchmark::State& state) {
    setUpOnce();
    restoreBoard();
    game::all_lev_suc_flag = game::all_lev_fail_flag = false;
    game::gLinked = game::gBomb = game::gKey = 0;
    game::waveFlag = true;  // a combo push of the shots above never ends here: no clock runs
    game::isGameLayerPause = game::isShootLayerPause = true;
    game::runningBubble = engine::Sprite::create();
    game::jBjLayer->addChild(game::runningBubble);
    game::scheFlag = true;
    game::shotColor = game::speBubs.steel;
    const double low = *game::getBottomDis();
    const double startY0 = game::startY;
    for (auto _ : state) {
        game::startY = startY0;
        game::dx = 100;  // between columns: the examination meets no bubble
        game::dy = low - 60;
        game::py_x = game::py_y = 0;
        game::all_shoot_steel_compare_num = game::sours.size();
        game::gameLayerMove();
        benchmark::DoNotOptimize(game::steelNum);
    }
    state.counters["cells"] = game::sours.size();
    state.counters["flying"] = game::runningBubble != nullptr;
    state.counters["hits"] = game::steelNum;
}
BENCHMARK(BM_MainTickSteelShot);

}  // namespace

BENCHMARK_MAIN();
