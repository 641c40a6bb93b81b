#!/usr/bin/env bash
# Installs the Debian packages Morvane needs to build, run and test.
# Usage: scripts/setup.sh [--tests]
# Installs only what is missing; runs apt-get as root or through sudo.
set -euo pipefail

build_pkgs=(g++ cmake ninja-build pkg-config libsqlite3-dev qt6-base-dev qt6-qpa-plugins
  qt6-translations-l10n libjpeg62-turbo-dev libgif-dev libcurl4-openssl-dev libicu-dev libharfbuzz-dev
  fonts-nanum fonts-nanum-coding fonts-liberation sqlite3 ccache)
test_pkgs=(googletest libgmock-dev libbenchmark-dev python3 python3-xlrd python3-xlwt python3-olefile
  poppler-utils libreoffice-calc-nogui clang libclang-rt-14-dev xauth xvfb)
# The npm package xlsx writes the BIFF8, BIFF5 and BIFF2 workbooks the reader's tests read.
# Node comes from Debian unless the machine has a node of its own (which brings its npm).
npm_test_pkg=xlsx@0.18.5
if [[ "${1:-}" == "--tests" ]] && ! command -v npm >/dev/null; then test_pkgs+=(nodejs npm); fi

want=("${build_pkgs[@]}")
if [[ "${1:-}" == "--tests" ]]; then want+=("${test_pkgs[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
if [[ ${#missing[@]} -gt 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "setup: installing ${missing[*]}" >&2
  if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

if [[ "${1:-}" == "--tests" ]] && [[ ! -d "$(npm root -g)/${npm_test_pkg%@*}" ]]; then
  echo "setup: installing the npm package $npm_test_pkg" >&2
  "${sudo[@]}" npm install -g "$npm_test_pkg"
fi
