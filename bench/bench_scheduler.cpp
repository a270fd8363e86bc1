// One frame of the scheduler with many live timers.
#include <benchmark/benchmark.h>

#include "engine/Scheduler.h"

namespace {

void BM_SchedulerUpdate10kRepeating(benchmark::State& state) {
    engine::Scheduler s;
    long fired = 0;
    // The game's main tick interval: every entry fires once or twice per frame.
    for (int i = 0; i < 10000; ++i) s.schedule([&fired](float) { ++fired; }, 0.01f);
    for (auto _ : state) s.update(1.f / 60.f);
    benchmark::DoNotOptimize(fired);
    state.counters["firings/frame"] =
        benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SchedulerUpdate10kRepeating)->Unit(benchmark::kMicrosecond);

// Slow timers (0.5 to 10 s) alongside: most entries are not due in a frame.
void BM_SchedulerUpdate10kMixed(benchmark::State& state) {
    engine::Scheduler s;
    long fired = 0;
    for (int i = 0; i < 10000; ++i) {
        float interval = i % 10 == 0 ? 0.01f : 0.5f + static_cast<float>(i % 20) * 0.5f;
        s.schedule([&fired](float) { ++fired; }, interval);
    }
    for (auto _ : state) s.update(1.f / 60.f);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SchedulerUpdate10kMixed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
