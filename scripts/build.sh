#!/usr/bin/env bash
# Installs what the project needs and builds it into build/ (or $VELKAR_BUILD_DIR).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-packages.sh"
build="${VELKAR_BUILD_DIR:-$top/build}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$top" -B "$build" -G Ninja -DVELKAR_WERROR=$werror ${VELKAR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${VELKAR_JOBS:-2}"
