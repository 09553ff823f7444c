#!/usr/bin/env bash
# The sanitizer stage of ./test.sh: the whole CTest suite built with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-sanitize/ (the packages come from tools/setup.sh). Any
# memory error, leak or undefined behaviour fails the test it happens in. Leaks inside system
# libraries are suppressed by tools/sanitizers/lsan.supp, and only those. The monkey soak plays
# 100,000 frames for each of its three seeds here (about a minute each), and each libFuzzer driver
# of fuzz/ runs for 20 seconds (docs/developing.md tells the long runs).
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSALON_WERROR=OFF -DSALON_SANITIZE=ON -DSALON_FUZZ=ON -DSALON_SOAK_FRAMES=100000 >/dev/null
cmake --build build-sanitize -j "${JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Full unwinding on malloc, so that a leak inside a system library shows that library (its
# frames lack frame pointers) and the suppressions can name it.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
cd build-sanitize
# The format, include and font checks are the same in any build; they ran in build/ already.
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 900 \
    -E '^(SourceFormat|IncludeRules|IncludeRulesCheck|UiFontCut)$'
