#!/bin/sh
# Runs every benchmark of a build (each program the CMake files under bench/ declare), one after
# another (never side by side: each compares its own times with an outside program's), and ends
# with status 1 when any of them missed a target, 2 when one could not run.
# Usage: bench/run.sh [BUILD_DIR]   (default: build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
status=0
for bench in $(sed -n 's/^add_executable(\([A-Za-z0-9_]*\).*/\1/p' "$here"/*/CMakeLists.txt | sort); do
    echo "== $bench"
    if [ ! -x "$build/bin/$bench" ]; then
        echo "$build/bin/$bench is missing (configure with -DMORVANE_BENCH=ON and build)" >&2
        status=2
        continue
    fi
    "$build/bin/$bench"
    code=$?
    if [ $code -ne 0 ] && [ $status -ne 2 ]; then
        [ $code -eq 1 ] && status=1 || status=2
    fi
    echo
done
exit $status
