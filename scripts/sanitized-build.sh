#!/usr/bin/env bash
# Configures one clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# (and libFuzzer's coverage hooks) into build-asan/ or $VELKAR_ASAN_BUILD_DIR,
# then builds the targets given (all when none). The sanitized test run and
# the fuzz targets share it, so CI compiles the code once for both.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-packages.sh"
build="${VELKAR_ASAN_BUILD_DIR:-$top/build-asan}"
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVELKAR_BUILD_FUZZ=ON -DVELKAR_WERROR=$werror >/dev/null
if [ $# -eq 0 ]; then
  cmake --build "$build" -j"${VELKAR_JOBS:-2}"
else
  cmake --build "$build" -j"${VELKAR_JOBS:-2}" --target "$@"
fi
