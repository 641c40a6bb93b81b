#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets (built
# with clang) replay their seed corpus and every past finding, without fuzzing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

if [[ "${MORVANE_SKIP_SANITIZERS:-}" != 1 ]]; then
  "$root/scripts/build.sh" "$root/build-asan" -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF
  (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -LE nosan)
fi

if [[ "${MORVANE_SKIP_SANITIZERS:-}" != 1 ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF \
    -DMORVANE_BENCH=OFF >/dev/null
  cmake --build "$root/build-fuzz" --target fuzz_targets -j "$jobs"
  "$root/fuzz/replay.sh" "$root/build-fuzz"
fi
