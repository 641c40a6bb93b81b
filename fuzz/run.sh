#!/usr/bin/env bash
# Fuzzes the workbook reader's targets side by side, SECONDS each (600 by default). New
# inputs go to a scratch folder; a crash, leak or time-out is written to
# fuzz/xls/findings/TARGET/, where fuzz/replay.sh (and so CI) replays it from then on.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]   (targets: compound records read)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-600}
shift $(( $# > 1 ? 2 : 1 ))
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(compound records read)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  "$build/bin/fuzz_xls_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict="$here/xls/xls.dict" -artifact_prefix="$here/xls/findings/$target/" -print_final_stats=1 \
    "$scratch/$target" "$here/xls/corpus/$target" >"$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_xls_${targets[$i]}: no finding ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-${targets[$i]}.log" || true))"
  else
    echo "fuzz_xls_${targets[$i]}: FINDING, see $build/fuzz-${targets[$i]}.log and fuzz/xls/findings/${targets[$i]}/"
    status=1
  fi
done
exit $status
