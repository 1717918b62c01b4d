#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) and runs it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/sanitized-build.sh"
build="${VELKAR_ASAN_BUILD_DIR:-$top/build-asan}"
export QT_QPA_PLATFORM=offscreen
# The database servers of the tests: kept when they already run, else started
# for this run and stopped after it.
if ! bash "$top/scripts/test-servers.sh" running; then
  bash "$top/scripts/test-servers.sh" start >/dev/null
  trap 'bash "$top/scripts/test-servers.sh" stop' EXIT
fi
# Without intercept_tls_get_addr=0 the leak checker's tracer can crash at exit
# on the dynamic thread-local storage of the Firebird engine, which the QIBASE
# plugin loads at run time ("Tracer caught signal 11", "DTLS ... at 0xb1e").
export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j2
