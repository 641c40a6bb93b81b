#!/usr/bin/env bash
# Builds everything and runs the whole test suite once, under AddressSanitizer and
# UndefinedBehaviorSanitizer: the program, the engine and the stand-ins carry the sanitizers, and
# the fuzz targets replay their seed corpus and every past finding as tests of the same build.
# Tests that cannot run under the sanitizers (CTest label `nosan`, e.g. memory ceilings) run
# afterwards in the normal build, which builds only what they need.
# With MORVANE_SKIP_SANITIZERS=1 the whole suite runs in the normal build instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
jobs=${MORVANE_JOBS:-$(nproc)}
export MORVANE_JOBS=$jobs

# CTest starts the longest tests first when it knows their times; a fresh build has no record of
# them yet, so it starts from the times the suite took on two cores (tests/ctest-costs.txt, refresh
# it from Testing/Temporary/CTestCostData.txt when the slowest tests change). Without this a long
# test that happens to be numbered late runs alone at the end.
seed_costs() {
  mkdir -p "$1/Testing/Temporary"
  [[ -f "$1/Testing/Temporary/CTestCostData.txt" ]] || cp "$root/tests/ctest-costs.txt" "$1/Testing/Temporary/CTestCostData.txt"
}

if [[ "${MORVANE_SKIP_SANITIZERS:-}" == 1 ]]; then
  "$root/scripts/build.sh" "$root/build"
  seed_costs "$root/build"
  (cd "$root/build" && ctest --output-on-failure -j "$jobs")
  exit 0
fi

"$root/scripts/build.sh" "$root/build-asan" -DMORVANE_SANITIZE=ON
seed_costs "$root/build-asan"
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -LE nosan)

# The test binaries that hold `nosan` tests, built in the normal build.
mapfile -t nosan < <(cd "$root/build-asan" && ctest -N -L nosan --show-only=json-v1 |
  /usr/bin/python3 -c 'import json, os, sys
print("\n".join(sorted({os.path.basename(t["command"][0]) for t in json.load(sys.stdin)["tests"]})))')
if [[ ${#nosan[@]} -gt 0 && -n "${nosan[0]}" ]]; then
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" -j "$jobs" --target Morvane "${nosan[@]}"
  (cd "$root/build" && ctest --output-on-failure -j "$jobs" -L nosan)
fi
