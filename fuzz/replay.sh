#!/usr/bin/env bash
# Runs every fuzz target once over its seed corpus and every past finding, without fuzzing:
# a crash, a sanitizer report, a leak or a time-out fails. Usage: fuzz/replay.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: fuzz/replay.sh BUILD_DIR}
# folder:target-prefix:inputs, one entry per target
for entry in xls:fuzz_xls:compound xls:fuzz_xls:records xls:fuzz_xls:read \
             xls_formulas:fuzz_formula:decode xls_formulas:fuzz_formula:encode \
             xls_drawings:fuzz_xls:drawing xls_drawings:fuzz_xls:roundtrip; do
  IFS=: read -r folder prefix target <<<"$entry"
  mapfile -t inputs < <(find "$here/$folder/corpus/$target" "$here/$folder/findings/$target" -type f | sort)
  echo "replay: ${prefix}_$target, ${#inputs[@]} inputs"
  "$build/bin/${prefix}_$target" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" >"$build/replay-$target.log" 2>&1 ||
    { cat "$build/replay-$target.log"; echo "replay: ${prefix}_$target failed" >&2; exit 1; }
done
echo "replay: every input ran clean"
