#!/usr/bin/env bash
# Fails when a C++ file of the project does not follow .clang-format, naming
# the files (Debian 12's clang-format 14; other versions format differently).
# Fix them with:  bash scripts/check-format.sh --fix
# usage: check-format.sh [--fix] [SOURCE-ROOT]
set -euo pipefail
fix=false
if [ "${1:-}" = "--fix" ]; then fix=true; shift; fi
root="${1:-$(dirname "$0")/..}"
cd "$root"
command -v clang-format >/dev/null || { echo "SKIPPED: clang-format is missing"; exit 77; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . \( -name 'build*' -o -name .git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if $fix; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  printf 'not formatted as .clang-format says (bash scripts/check-format.sh --fix):\n'
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
