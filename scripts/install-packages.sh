#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang clang-format llvm libclang-rt-14-dev
  qt6-base-dev libqt6sql6-sqlite
  libqt6sql6-ibase firebird3.0-server-core firebird3.0-utils firebird-dev
  libqt6sql6-psql libpq-dev postgresql firebird3.0-server
  libgtest-dev libgmock-dev libbenchmark-dev
  pxlib-dev
  fpc lcl-units-2.2 lcl-gtk2-2.2 fp-units-db libgtk2.0-dev sqlite3
  xvfb xauth fonts-dejavu-core
  python3-dbfread python3-dbf
  time
  file dpkg-dev desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
