#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUBBLESEA_SANITIZE=ON -DBUBBLESEA_BENCH=OFF \
  -DBUBBLESEA_WERROR=ON
cmake --build build-test
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)"

# The fuzz targets above are plain mutation drivers unless the compiler is
# clang; with clang installed they are also built and run under libFuzzer,
# optimised as fuzzers are built (an unoptimised save fuzzer runs a few
# hundred inputs a second, an optimised one thousands).
if command -v clang++ >/dev/null 2>&1 && ! grep -q max_total_time build-test/tests/fuzz/CTestTestfile.cmake; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLESEA_SANITIZE=ON \
    -DBUBBLESEA_BENCH=OFF -DBUBBLESEA_WERROR=ON
  cmake --build build-fuzz --target fuzz_save fuzz_level
  ctest --test-dir build-fuzz --output-on-failure -R '^fuzz_'
fi
