#!/usr/bin/env bash
# Builds the Debian package velkar_<version>_amd64.deb into build-package/
# (a Release build of the programs alone).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-packages.sh"
build="${VELKAR_PACKAGE_DIR:-$top/build-package}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKAR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${VELKAR_JOBS:-2}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/velkar_*_amd64.deb
