// The group search and the fall check on the worst board: 60 rows in the
// table with every cell filled, so each walk visits all 540 bubbles.
#include <benchmark/benchmark.h>

#include "board/Board.h"
#include "board/DropImpl.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "foundation/InfoLevs.h"

namespace {

void fullBoard(int colour) {
    game::InfoLevs::init();
    game::LevelFile lf;
    lf.lines = 60;
    lf.balls.assign(60 * 9, colour);
    game::GameImpl::fillBoard(lf);
}

void BM_GroupSearch(benchmark::State& state) {
    fullBoard(3);
    game::compareColor = 3;
    for (auto _ : state) {
        int marked = game::LinkImpl::recursionLink2(60, 5);
        auto group = game::LinkImpl::getStabBub();
        benchmark::DoNotOptimize(marked);
        benchmark::DoNotOptimize(group.data());
        game::LinkImpl::clearFindMarks();
    }
}
BENCHMARK(BM_GroupSearch);

void BM_FallCheck(benchmark::State& state) {
    fullBoard(3);
    for (auto _ : state) {
        auto fell = game::DropImpl::recursionStart();  // everything hangs: nothing falls
        benchmark::DoNotOptimize(fell.data());
    }
}
BENCHMARK(BM_FallCheck);

}  // namespace

BENCHMARK_MAIN();
