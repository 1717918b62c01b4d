#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/build.sh"
build="${VELKAR_BUILD_DIR:-$top/build}"
export QT_QPA_PLATFORM=offscreen
# The database servers of the tests: kept when they already run, else started
# for this run and stopped after it.
if ! bash "$top/scripts/test-servers.sh" running; then
  bash "$top/scripts/test-servers.sh" start >/dev/null
  trap 'bash "$top/scripts/test-servers.sh" stop' EXIT
fi
ctest --test-dir "$build" --output-on-failure -j2
