#!/usr/bin/env bash
# Builds the Debian package from this build tree, unpacks it into a scratch
# root and uses the installed programs as a user would.  usage: BUILD_DIR
set -euo pipefail
build="$1"
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/velkar_*_amd64.deb)"
echo "package: $(basename "$deb")"
info="$(dpkg-deb -I "$deb")"
printf '%s\n' "$info" | grep -E '^ (Package|Version|Depends):'
[[ "$info" == *"Depends:"*libqt6core6* ]] || { echo "no Qt dependency"; exit 1; }
[[ "$info" == *"Depends:"*libqt6sql6-sqlite* ]] || { echo "no SQLite driver dependency"; exit 1; }

root="$work/root"
dpkg -x "$deb" "$root"
for f in usr/bin/velkar-cli usr/bin/velkar-cli-database usr/bin/velkar-cli-preview usr/share/velkar/velkar.ini usr/share/man/man1/velkar-cli.1 \
         usr/share/icons/hicolor/scalable/apps/velkar.svg usr/share/icons/hicolor/48x48/apps/velkar.png \
         usr/share/doc/velkar/copyright usr/share/doc/velkar/LICENSE; do
  [ -e "$root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
if [ -e "$root/usr/bin/velkar" ]; then
  desktop-file-validate "$root/usr/share/applications/velkar.desktop"
fi

cli="$root/usr/bin/velkar-cli"
[[ "$("$cli" --help)" == *"velkar-cli [--ini FILE] generate"* ]] || { echo "no usage from --help"; exit 1; }
mkdir "$work/forms"
"$cli" --ini "$root/usr/share/velkar/velkar.ini" generate CUSTOMER.DB --out "$work/forms"
for ext in PAS TXT DFM; do
  [ -s "$work/forms/uCUSTOMER.$ext" ] || { echo "generate wrote no .$ext"; exit 1; }
done
# The commands of the parts run through their programs beside velkar-cli.
"$cli" preview "$work/forms/uCUSTOMER.DFM" >/dev/null
[ -s "$work/forms/uCUSTOMER.png" ] || { echo "preview drew no picture"; exit 1; }
mkdir "$work/tables"
"$cli" tables "$work/tables" >/dev/null || { echo "tables failed"; exit 1; }

# An installed program never writes beside itself, even where it may (root
# may write /usr/bin): its data folder is the user's, and without one it
# says so instead of using a shared folder such as /tmp.
before="$(ls "$root/usr/bin")"
mkdir "$work/roothome"
env -u XDG_DATA_HOME HOME="$work/roothome" "$cli" generate CUSTOMER.DB >/dev/null
[ "$(ls "$root/usr/bin")" == "$before" ] || { echo "the installed program wrote beside itself"; exit 1; }
[ -s "$work/roothome/.local/share/velkar/uCUSTOMER.DFM" ] || { echo "generate wrote nothing into the data folder"; exit 1; }
if env -u HOME -u XDG_DATA_HOME "$cli" list >/dev/null 2>"$work/nohome.err"; then
  echo "an installed program without HOME found a data folder"; exit 1
fi
grep -q "^velkar-cli: Velkar has no folder for its files" "$work/nohome.err" || { cat "$work/nohome.err"; exit 1; }

# An installed program's folder belongs to the system: a user who may not
# write it gets the sample description file in the data folder.
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null; then
  chown -R root:root "$root"
  chmod -R go+rX "$root"
  mkdir "$work/home" && chown nobody "$work/home"
  listed="$(runuser -u nobody -- env HOME="$work/home" XDG_DATA_HOME= "$cli" list)"
  [[ $'\n'"$listed"$'\n' == *$'\nCUSTOMER.DB\n'* ]] || { echo "the installed sample lists no CUSTOMER.DB"; exit 1; }
  [ -f "$work/home/.local/share/velkar/velkar.ini" ] || { echo "no description file in the data folder"; exit 1; }
fi
echo "installed package works"
