#!/usr/bin/env bash
# Builds Morvane, makes a sample bid with the sample-bid builder into a run tree
# (RUN_DIR/bin/Morvane, RUN_DIR/data/bid.db) and runs a job on it in batch mode.
# Usage: scripts/sample.sh [RUN_DIR]     (default: build-sample/run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build-sample"
"$root/scripts/build.sh" "$build" -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF

run=$(mkdir -p "${1:-$build/run}" && cd "${1:-$build/run}" && pwd)
rm -rf "$run/bin" "$run/data" "$run/runtime"
mkdir -p "$run/bin" "$run/data" "$run/runtime"
cp "$build/bin/Morvane" "$run/bin/Morvane"
"$build/bin/samplebid" "$run/data/bid.db" --edition 2
echo "sample bid: $run/data/bid.db" >&2

# Job 180 runs the whole start-up (guard, databases, bid header) and ends without a job.
cd "$run"
set +e
MORVANE_UI=batch XDG_RUNTIME_DIR="$run/runtime" MORVANE_TRANSCRIPT="$run/transcript.txt" \
  "$run/bin/Morvane" 102bid.db 180
status=$?
set -e
echo "transcript ($run/transcript.txt):" >&2
cat "$run/transcript.txt" >&2
echo "exit status: $status" >&2
exit "$status"
