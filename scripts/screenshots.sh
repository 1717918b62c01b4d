#!/usr/bin/env bash
# Retakes the pictures of the wizard's pages in docs/screenshots/ from the
# real window under a virtual X server (Xvfb).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELKAR_BUILD_DIR:-$top/build}"
bash "$top/scripts/install-packages.sh"
cmake -S "$top" -B "$build" -G Ninja ${VELKAR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${VELKAR_JOBS:-2}" --target velkar-screenshots
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/bin/velkar-screenshots" "$top/docs/screenshots" "$top/examples/velkar.ini"
