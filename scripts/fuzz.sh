#!/usr/bin/env bash
# Builds every fuzz target in a sanitized build (scripts/sanitized-build.sh;
# build-fuzz/ unless VELKAR_ASAN_BUILD_DIR names another, as CI does to share
# the sanitized test build) and runs each for the given number of seconds
# (default 60) on a copy of its seed corpus in fuzz/corpus/<target>/.
# VELKAR_FUZZ_SEED fixes libFuzzer's random seed, so a run can be repeated.
# usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$top"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
export VELKAR_ASAN_BUILD_DIR="${VELKAR_ASAN_BUILD_DIR:-$top/build-fuzz}"
bash "$top/scripts/sanitized-build.sh" "${targets[@]}"
build="$VELKAR_ASAN_BUILD_DIR"
# The same leaks of system libraries as in the sanitized tests are not ours
# (fontconfig keeps its cache for the life of the process).
export LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt:print_suppressions=0"
status=0
for t in "${targets[@]}"; do
  seeds="$top/fuzz/corpus/${t%_fuzz}"
  work="$build/corpus/$t"
  mkdir -p "$work"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  echo "== $t for ${seconds}s"
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=25 ${VELKAR_FUZZ_SEED:+-seed=$VELKAR_FUZZ_SEED} -print_final_stats=1 -artifact_prefix="$build/$t-" "$work" \
      2>"$build/$t.log"; then
    echo "!! $t found a fault: see $build/$t.log"
    status=1
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$build/$t.log" || true
done
exit $status
