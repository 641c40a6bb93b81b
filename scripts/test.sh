#!/usr/bin/env bash
# Builds the program and its tests and runs the whole test suite once, under AddressSanitizer and
# UndefinedBehaviorSanitizer: the program, the engine and the stand-ins carry the sanitizers, and
# the fuzz targets replay their seed corpus and every past finding as tests of the same build.
# Then two smaller trees, each built only for the tests it runs: the normal build (`build/`) for
# the tests that cannot run under the sanitizers (CTest label `nosan`), the smoke set (label
# `smoke`), the layout test (label `layout`) and the sample bids' printed totals (label `totals`),
# and a ThreadSanitizer build (`build-tsan/`) for the tests that run threads.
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

# No benchmark here: no test runs one, and they cost a minute or two of the build on two cores.
"$root/scripts/build.sh" "$root/build-asan" -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF
seed_costs "$root/build-asan"
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -LE 'nosan|layout|totals')

# The plain build, as users run the program (its memory set-up included, which the sanitizer
# builds leave out): the tests that cannot run under the sanitizers (label `nosan`) and the smoke
# set of the jobs users run most (label `smoke`), and the layout test and the sample bids' totals,
# which print many documents and take less than half their sanitizer time here (labels `layout`
# and `totals`). Only their binaries are built.
test_binaries() { # BUILD_DIR CTEST_SELECTION...: the binaries of the tests selected
  (cd "$1" && shift && ctest -N "$@" --show-only=json-v1) | /usr/bin/python3 -c 'import json, os, sys
print("\n".join(sorted({os.path.basename(t["command"][0]) for t in json.load(sys.stdin)["tests"]})))'
}
mapfile -t plain < <(test_binaries "$root/build-asan" -L 'nosan|smoke|layout|totals')
# A tree made here leaves out the debug information: the code is the same as users' (-O2), and
# it compiles in about a third less time. A tree that is there already keeps its settings.
plain_flags=()
[[ -f "$root/build/CMakeCache.txt" ]] ||
  plain_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
cmake -S "$root" -B "$root/build" -G Ninja "${plain_flags[@]}" >/dev/null
cmake --build "$root/build" -j "$jobs" --target Morvane "${plain[@]}"
seed_costs "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" -L 'nosan|smoke|layout|totals')

# The program's threads under ThreadSanitizer, in a tree of its own (its runtime cannot share a
# process with AddressSanitizer's): the program and the binaries of the tests that run threads,
# the SQLite wrapper (its statements read in parts, its kept blocks), the grid's fetch beside the
# workbook read, the rows checked apart, the report pack's line breaking on several threads at once,
# and jobs 125, 126, 150 and 151 end to end. SQLite itself is the system's library, not
# instrumented: what is checked is the program's own state around it. Any report fails the test
# (the program's run ends with status 66, which the test sees).
threads='^(SQLiteTest\.|SQLiteMemory\.|ColumnGrid\.|BillGridFetchTest\.|TBillImportFixture\.Rows|IndustryBillE2E\.|LineBreak\.ThreadsBreakSideBySide$)'
mapfile -t tsan < <(test_binaries "$root/build-asan" -R "$threads")
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DMORVANE_TSAN=ON -DMORVANE_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target Morvane "${tsan[@]}"
(cd "$root/build-tsan" &&
  TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1" ctest --output-on-failure -j "$jobs" -R "$threads")
