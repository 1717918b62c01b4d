#!/usr/bin/env bash
# Builds the benchmarks (bench/*_bench.cpp) in build-bench/ as a Release
# build and runs them all. Each prints its times, then its figures as ratios
# against a reference measured in the same run (RATIO lines), its speed in
# MB of input a second (RATE lines) and its peak
# memory against the size of its input (PEAK lines); the summary at the end
# repeats those lines. Everything is kept in build-bench/bench-results.txt.
# usage: scripts/bench.sh [BENCHMARK...] [-- ARGUMENTS FOR EACH PROGRAM]
#   scripts/bench.sh                       all of them
#   scripts/bench.sh describe_bench        one
#   scripts/bench.sh -- --benchmark_min_time=0.05   a quicker, rougher run
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-packages.sh"
build="${VELKAR_BENCH_BUILD_DIR:-$top/build-bench}"
benches=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do benches+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
if [ ${#benches[@]} -eq 0 ]; then
  for src in "$top"/bench/*_bench.cpp; do benches+=("$(basename "$src" .cpp)"); done
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKAR_BUILD_BENCH=ON \
  -DVELKAR_BUILD_APP=OFF -DVELKAR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${VELKAR_JOBS:-2}" --target "${benches[@]}"
results="$build/bench-results.txt"
{
  echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(uname -srm)"
  echo "# $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$results"
for b in "${benches[@]}"; do
  echo "== $b" | tee -a "$results"
  "$build/bench/$b" --benchmark_color=false "$@" 2>&1 | tee -a "$results"
done
echo
echo "== summary ($results)"
grep -E '^(#|==|RATIO|RATE|PEAK|LIBRARIES)' "$results"
