#!/usr/bin/env bash
# Builds Morvane, makes a sample bid with the sample-bid builder into a run tree
# (RUN_DIR/bin/Morvane with its Qt module, RUN_DIR/data/bid.db) and exports its bill with job 95 in batch mode.
# Usage: scripts/sample.sh [RUN_DIR]     (default: build-sample/run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build-sample"
"$root/scripts/build.sh" "$build" -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF

run=$(mkdir -p "${1:-$build/run}" && cd "${1:-$build/run}" && pwd)
rm -rf "$run/bin" "$run/data" "$run/runtime" "$run/work"
mkdir -p "$run/bin" "$run/data" "$run/runtime" "$run/work"
chmod 700 "$run/runtime" # the guard keeps its lock only in a folder no one else can write in
cp "$build/bin/Morvane" "$build/bin/morvane-qt.so" "$run/bin/"
# Judge way 6 is one the compact bill serves.
"$build/bin/samplebid" "$run/data/bid.db" --edition 2 --judge-way 6
echo "sample bid: $run/data/bid.db" >&2

# Job 95 exports the bill of part 1 as the compact bill; the save dialog takes its answer from
# the answers file, and the workbook lands in the start folder (work/).
out="입찰내역_sample.xls"
printf '%s\n' "$out" >"$run/answers.txt"
rm -f "$run/transcript.txt"
cd "$run/work"
set +e
MORVANE_UI=batch XDG_RUNTIME_DIR="$run/runtime" MORVANE_ANSWERS="$run/answers.txt" \
  MORVANE_TRANSCRIPT="$run/transcript.txt" "$run/bin/Morvane" 102bid.db 095 1
status=$?
set -e
echo "transcript ($run/transcript.txt):" >&2
cat "$run/transcript.txt" >&2
[[ -f "$run/work/$out" ]] && echo "workbook: $run/work/$out" >&2
echo "exit status: $status" >&2
exit "$status"
