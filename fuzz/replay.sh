#!/usr/bin/env bash
# Runs every fuzz target once over its seed corpus and every past finding, without fuzzing:
# a crash, a sanitizer report, a leak or a time-out fails. Usage: fuzz/replay.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: fuzz/replay.sh BUILD_DIR}
for target in compound records read; do
  mapfile -t inputs < <(find "$here/xls/corpus/$target" "$here/xls/findings/$target" -type f | sort)
  echo "replay: fuzz_xls_$target, ${#inputs[@]} inputs"
  "$build/bin/fuzz_xls_$target" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" >"$build/replay-$target.log" 2>&1 ||
    { cat "$build/replay-$target.log"; echo "replay: fuzz_xls_$target failed" >&2; exit 1; }
done
echo "replay: every input ran clean"
