#!/usr/bin/env bash
# Writes velkar-cli's manual page from the program's own --help texts, so the
# page never falls behind the commands.  usage: make-manpage.sh CLI VERSION OUT
set -euo pipefail
cli="$1" version="$2" out="$3"

# Lines of help as literal troff text: backslashes and leading dots escaped.
literal() { sed -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/'; }

overview="$("$cli" --help 2>&1 || true)"
commands="$(printf '%s\n' "$overview" | sed -n 's/^  velkar-cli \(\[--ini FILE\] \)\{0,1\}\([a-z][a-z]*\).*/\2/p' | awk '!seen[$0]++')"

{
  printf '.TH VELKAR-CLI 1 "" "Velkar %s" "User Commands"\n' "$version"
  printf '.SH NAME\nvelkar-cli \\- describe database tables and generate data-entry forms from the command line\n'
  printf '.SH SYNOPSIS\n.nf\n'
  printf '%s\n' "$overview" | sed -n 's/^  //p' | literal
  printf '.fi\n.SH DESCRIPTION\n'
  printf 'velkar-cli offers the operations of the Velkar wizard to scripts: it lists and prints table descriptions kept in a description file (an INI file in Windows-1251), generates a form unit, its form text and its binary form file from a description, converts form text to binary form files and back, lists and describes the tables of a database, and creates tables from descriptions. Output is UTF-8. Where the wizard would ask a question, velkar-cli answers No unless an option says otherwise.\n'
  printf '.SH COMMANDS\n'
  for c in $commands; do
    printf '.SS %s\n.nf\n' "$c"
    "$cli" "$c" --help 2>&1 | literal || true
    printf '.fi\n'
  done
  printf '.SH FILES\n'
  printf '.TP\n.I velkar.ini\nThe default description file, in the program'"'"'s folder when that folder is writable, otherwise in the user'"'"'s data folder ($XDG_DATA_HOME/velkar, by default ~/.local/share/velkar), where the sample from /usr/share/velkar is copied on first use.\n'
  printf '.TP\n.I aliases.ini\nThe named databases (aliases), in the same folder; written with the sample aliases on first use. It never holds a password.\n'
  printf '.SH EXIT STATUS\n0 on success, 1 when the operation failed or a question was answered No, 2 for a wrong call.\n'
} > "$out"
