#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer.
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
