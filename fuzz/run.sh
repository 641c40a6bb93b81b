#!/usr/bin/env bash
# Fuzzes targets side by side, SECONDS each (600 by default). New inputs go to a scratch
# folder; a crash, leak or time-out is written to the target's findings folder
# (fuzz/xls/findings/TARGET/, fuzz/xls_formulas/findings/TARGET/ or
# fuzz/xls_drawings/findings/TARGET/), where fuzz/replay.sh (and
# so CI) replays it from then on.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]
#   (targets: compound records read of the reader, decode encode of the formula layer,
#    drawing roundtrip of the drawing layer)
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
names=()
for target in "${targets[@]}"; do
  case "$target" in
    decode|encode) folder=xls_formulas prefix=fuzz_formula dict=formulas.dict ;;
    drawing|roundtrip) folder=xls_drawings prefix=fuzz_xls dict=drawings.dict ;;
    *) folder=xls prefix=fuzz_xls dict=xls.dict ;;
  esac
  mkdir -p "$scratch/$target" "$here/$folder/findings/$target"
  "$build/bin/${prefix}_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict="$here/$folder/$dict" -artifact_prefix="$here/$folder/findings/$target/" -print_final_stats=1 \
    "$scratch/$target" "$here/$folder/corpus/$target" >"$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
  names+=("${prefix}_$target")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${names[$i]}: no finding ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-${targets[$i]}.log" || true))"
  else
    echo "${names[$i]}: FINDING, see $build/fuzz-${targets[$i]}.log and its findings folder"
    status=1
  fi
done
exit $status
