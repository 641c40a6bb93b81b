#!/bin/sh
# Runs every benchmark of a build, one after another (never side by side: each compares its own
# times with an outside program's), and ends with status 1 when any of them missed a target, 2
# when one could not run. Usage: bench/run.sh [BUILD_DIR]   (default: build)
set -u
build=${1:-build}
status=0
for bench in xls_read_bench xls_write_bench bill_export_bench bill_import_bench cost_statement_bench statement_bench proof_pages_bench bench_report_pdf; do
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
