#!/usr/bin/env bash
# Builds everything and starts the program with the sample description file.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/build.sh"
build="${VELKAR_BUILD_DIR:-$top/build}"
exec "$build/bin/velkar" "$@"
