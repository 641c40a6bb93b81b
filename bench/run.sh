#!/bin/sh
# Runs every benchmark of a build (each program the CMake files under bench/ declare, and the
# further runs they name in a line "# bench/run.sh also runs: PROGRAM ARGUMENTS"), one after
# another (never side by side: each compares its own times with an outside program's, or with
# its own other runs), and ends with status 1 when any of them missed a target, 2 when one could
# not run.
# Usage: bench/run.sh [BUILD_DIR]   (default: build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
status=0
runs=$(sed -n -e 's/^add_executable(\([A-Za-z0-9_]*\).*/\1/p' -e 's/^# bench\/run\.sh also runs: //p' \
    "$here"/*/CMakeLists.txt | sort)
# The list comes in on descriptor 3: the benchmarks keep this script's standard input.
while read -r bench args <&3; do
    [ -n "$bench" ] || continue
    echo "== $bench${args:+ $args}"
    if [ ! -x "$build/bin/$bench" ]; then
        echo "$build/bin/$bench is missing (configure with -DMORVANE_BENCH=ON and build)" >&2
        status=2
        continue
    fi
    # shellcheck disable=SC2086 # the arguments are words
    "$build/bin/$bench" $args
    code=$?
    if [ $code -ne 0 ] && [ $status -ne 2 ]; then
        [ $code -eq 1 ] && status=1 || status=2
    fi
    echo
done 3<<LIST
$runs
LIST
exit $status
