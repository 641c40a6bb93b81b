#!/usr/bin/env bash
# Configures and builds Morvane. Usage: scripts/build.sh [BUILD_DIR] [extra cmake arguments]
# MORVANE_JOBS sets how many compilers run at once (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "${MORVANE_JOBS:-$(nproc)}"
