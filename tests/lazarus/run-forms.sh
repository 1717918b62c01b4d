#!/usr/bin/env bash
# Generated Lazarus forms run on real tables: for each storage (a dBASE
# folder, SQLite; embedded Firebird and PostgreSQL when there) the tables of
# data/run.ini are created with velkar-cli and filled with known rows, a form
# of every kind and layout is generated, all of them are built into one
# program with fpc against the LCL, and the program shows each form under
# Xvfb and prints what its controls and grids show. The output must be
# data/run-expected.txt; the record-editing form's Save must reach the table,
# as an independent reader sees it.
# usage: run-forms.sh VELKAR-CLI [SCREENSHOT.png]
#   SCREENSHOT.png: where to save a picture of the SQLite master/detail form;
#   VELKAR_KEEP_WORK=1 keeps the work folder (sources, programs, output).
set -euo pipefail

cli=$1
screenshot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
lazarus=/usr/lib/lazarus/2.2.6
python=/usr/bin/python3

for tool in fpc xvfb-run sqlite3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -d "$lazarus/lcl/units" ] || { echo "SKIP: the LCL units are not installed"; exit 77; }

work=$(mktemp -d)
[ -n "${VELKAR_KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/src" "$work/units"
# velkar-cli reads its aliases beside itself: a copy of its own keeps them apart.
cp "$cli" "$work/bin/velkar-cli"
# with the programs of its parts, which run its commands on databases.
cp "$(dirname "$cli")/velkar-cli-database" "$(dirname "$cli")/velkar-cli-preview" "$work/bin/"
cli=$work/bin/velkar-cli
cp "$here/data/run.ini" "$work/run.ini"
: > "$work/bin/aliases.ini"

fail() { echo "FAIL: $*"; exit 1; }

# Every form kind and layout: NAME ARGS..., over CUSTOMERS (and ORDERS);
# @ stands for the prefix of the storage's table names.
prefix=""
forms=(
  "sh --form simple --layout horizontal"
  "sv --form simple --layout vertical"
  "sg --form simple --layout grid"
  "mh --form master --layout horizontal --detail @ORDERS.DBF --link CUSTNO=CUSTNO"
  "mv --form master --layout vertical --detail @ORDERS.DBF --link CUSTNO=CUSTNO"
  "mg --form master --layout grid --detail @ORDERS.DBF --link CUSTNO=CUSTNO"
  "eh --form edit --layout horizontal"
  "eg --form edit --layout grid"
  "ev --form edit --layout vertical"
)

# Generates one form of TABLE into unit u$P$CODE, class Tf$P$CODE, for the
# storage's program; its lines go into $body by the caller.
uses="" body=""
add_form() {
  local p=$1 code=$2 table=$3 alias=$4 dataset=$5; shift 5
  local unit=u${p}${code} form=f${p}${code}
  rm -rf "$work/out" && mkdir "$work/out"
  "$cli" --ini "$work/run.ini" generate "$table" --target lazarus --dataset "$dataset" --alias "$alias" \
    --form-name "$form" --out "$work/out" "$@" >/dev/null 2>"$work/gen.err" ||
    fail "generate $table $*: $(cat "$work/gen.err")"
  local base; base=$(basename "$work"/out/*.pas .pas)
  sed "1s/^unit [A-Za-z0-9_]*;/unit $unit;/" "$work/out/$base.pas" >"$work/src/$unit.pas"
  cp "$work/out/$base.lfm" "$work/src/$unit.lfm"
  uses+=", $unit"
}

# Generates every form for the storage (prefix P) into its own unit and class.
generate() {
  local p=$1 alias=$2 dataset=$3
  uses="" body=""
  for entry in "${forms[@]}" "ol --form simple --layout vertical --lookup @CUSTOMERS.DBF --lookup-key CUSTNO"; do
    read -r code args <<<"$entry"
    args=${args//@/$prefix}
    local table=${prefix}CUSTOMERS.DBF form=f${p}${code}
    [ "$code" = ol ] && table=${prefix}ORDERS.DBF
    # shellcheck disable=SC2086
    add_form "$p" "$code" "$table" "$alias" "$dataset" $args
    body+="  try
    Application.CreateForm(T$form, $form);"
    # The horizontal record-editing form is shown without FormState: it edits
    # the current record all the same, and its Save with nothing typed writes nothing.
    case $code in
      ev|eg) body+="
    $form.FormState := dsEdit;";;
    esac
    body+="
    Dump($form);"
    [ "$code" = eh ] && body+="
    $form.btnSave.Click;"
    [ "$code" = ev ] && body+="
    TypeInto($form, 'edtNAME', 'Петров');
    TypeInto($form, 'edtBALANCE', '99.75');
    TypeInto($form, 'edtBORN', '1969-07-20');
    TypeInto($form, 'edtNOTES', 'Новая заметка');
    $form.btnSave.Click;"
    body+="
    $form.Free;
  except
    on E: Exception do Failed('$form', E);
  end;
"
  done
}

# The storage's program: the generated forms' units and $body, then EXTRA (Pascal).
write_program() {
  local p=$1 extra=${2:-}
  cat >"$work/src/run$p.pas" <<PAS
program run$p;
{\$mode delphi}{\$H+}
uses Interfaces, Forms, DB, SysUtils, FormDump$uses;
begin
  Application.Initialize;
  UseTestLogin;
$body$extra  Finish;
end.
PAS
}

# Builds the storage's program afresh (-B: no stale copy of a form file).
build_and_run() {
  local p=$1
  fpc -Mdelphi -B -v0 -FU"$work/units" -Fu"$work/src" -Fu"$here" \
    -Fu"$lazarus/lcl/units/x86_64-linux" -Fu"$lazarus/lcl/units/x86_64-linux/gtk2" \
    -Fu"$lazarus/components/lazutils/lib/x86_64-linux" -dLCL -dLCLgtk2 \
    -o"$work/run$p" "$work/src/run$p.pas" >"$work/fpc.log" 2>&1 || { cat "$work/fpc.log"; fail "fpc run$p"; }
  # Without a window manager the first window waits for its frame unless told not to.
  # LC_ALL=C.UTF-8: no locale (UTF-8 text all the same), so the forms show ISO dates, whoever runs the test.
  # The picture for the README: the SQLite master/detail form.
  local shot=""
  [ -n "$screenshot" ] && [ "$p" = s ] && shot=Tfsmv
  VELKAR_SCREENSHOT=$shot VELKAR_SCREENSHOT_FILE=$screenshot \
    LC_ALL=C.UTF-8 timeout 120 xvfb-run -a "$work/run$p" --disableaccurateframe >"$work/run$p.out" 2>"$work/run$p.err" ||
    { cat "$work/run$p.out" "$work/run$p.err"; fail "run$p"; }
  sed "s/^f${p}/f/" "$work/run$p.out" >"$work/run$p.got"
  diff -u "$here/data/run-expected.txt" "$work/run$p.got" || fail "what the $p forms show"
  echo "ok: the $p forms show the rows"
}

# --- dBASE: a folder of tables
mkdir "$work/dbf"
(cd "$work/dbf" && for t in CUSTOMERS.DBF ORDERS.DBF; do
  "$cli" --ini "$work/run.ini" create "$t" --directory --yes >/dev/null 2>&1 || fail "create $t"; done)
"$python" - "$work/dbf" <<'PY'
import sys, datetime, dbf
folder = sys.argv[1]
t = dbf.Table(folder + '/CUSTOMERS.DBF'); t.open(dbf.READ_WRITE)
for row in [(1, 'Иванов', 'Москва', 12.5, datetime.date(1970, 3, 15), 'Первый клиент', True),
            (2, 'Smith', 'London', 3.25, datetime.date(1985, 12, 1), 'Second line', False)]:
    t.append(row)
t.close()
t = dbf.Table(folder + '/ORDERS.DBF'); t.open(dbf.READ_WRITE)
for row in [(10, 1, 'Чай', 3), (11, 2, 'Tea', 5), (12, 1, 'Кофе', 7)]:
    t.append(row)
t.close()
PY
# The blocks a memo file holds: its header names the next free one.
memo_blocks() {
  "$python" -c "
import struct, sys
with open(sys.argv[1], 'rb') as f:
    print(struct.unpack('<I', f.read(4))[0])" "$1"
}
blocks=$(memo_blocks "$work/dbf/CUSTOMERS.DBT")
generate d "$work/dbf" table
write_program d
build_and_run d
# Both rows in full: the horizontal form's Save with nothing typed changed
# nothing, the vertical one's changed only what was typed (a date read back
# as the form shows it), and the dates kept their century.
got=$("$python" -c "
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], encoding='cp1251'):
    print(*r.values(), sep='|')" "$work/dbf/CUSTOMERS.DBF")
want="1|Петров|Москва|99.75|1969-07-20|Новая заметка|True
2|Smith|London|3.25|1985-12-01|Second line|False"
[ "$got" = "$want" ] || fail "the dBASE table after Save holds
$got"
# One changed memo is written once: an untouched one is not written again.
grown=$(( $(memo_blocks "$work/dbf/CUSTOMERS.DBT") - blocks ))
[ "$grown" -le 1 ] || fail "the memo file grew by $grown blocks for one changed memo"
echo "ok: Save wrote the dBASE table"
# The memo stays in the table's own CUSTOMERS.DBT: no second memo file beside it.
[ ! -e "$work/dbf/CUSTOMERS.dbt" ] || fail "the dBASE forms made a memo file CUSTOMERS.dbt of their own"

# The SQL forms find a row by its key: the SQL tables get one (the dBASE
# folder above has none, as dBASE has no primary index).
sed -i -e 's/^Field0="\(CUSTNO\|ORDERNO\)",ftInteger,0,false\r$/Field0="\1",ftInteger,0,true\r\nIndex0="","\1",ixPrimary,ixUnique\r/' \
  "$work/run.ini"
grep -c '^Index0=' "$work/run.ini" | grep -qx 2 || fail "the keys of the SQL tables were not added to run.ini"

# --- SQLite: an alias of a database file
printf '[LZSQLITE]\r\nDriver=SQLITE\r\nDatabase=%s\r\n' "$work/run.sqlite" >"$work/bin/aliases.ini"
for t in CUSTOMERS.DBF ORDERS.DBF; do
  "$cli" --ini "$work/run.ini" create "$t" --alias LZSQLITE --yes >/dev/null 2>&1 || fail "create $t in SQLite"
done
sqlite3 "$work/run.sqlite" "INSERT INTO CUSTOMERS VALUES (1, 'Иванов', 'Москва', 12.5, '1970-03-15', 'Первый клиент', 1),
    (2, 'Smith', 'London', 3.25, '1985-12-01', 'Second line', 0);
  INSERT INTO ORDERS VALUES (10, 1, 'Чай', 3), (11, 2, 'Tea', 5), (12, 1, 'Кофе', 7);"
# KEEPS, written by another program, holds what a Save must not touch: text
# dates, NULLs, a memo of two lines, a blob (the start of a JPEG, a zero byte
# in it). Its record-editing form saves row 1 with nothing typed, a new name
# into rows 2 and 4 and an emptied name in row 3; nothing else of KEEPS may
# change (row 4's text dates too, which SQLdb would bind as Julian day numbers
# were every column written back).
sqlite3 "$work/run.sqlite" "CREATE TABLE KEEPS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30),
    BORN DATE, STAMP DATETIME, NOTES TEXT, PHOTO BLOB);
  INSERT INTO KEEPS VALUES (1, 'Иванов', '1962-02-18', '2021-01-01 00:00:00',
      'строка 1' || char(13, 10) || 'строка 2', x'FFD8FFE000104A46494600'),
    (2, NULL, NULL, NULL, NULL, x'00FF00'), (3, 'Стереть', NULL, NULL, 'memo', NULL),
    (4, 'Петров', '1990-05-06', '2022-02-02 10:00:00', 'memo 4', x'01');"
"$cli" --ini "$work/run.ini" describe LZSQLITE KEEPS >/dev/null 2>"$work/describe.err" ||
  fail "describe KEEPS: $(cat "$work/describe.err")"
cp "$work/run.sqlite" "$work/want.sqlite"
sqlite3 "$work/want.sqlite" "UPDATE KEEPS SET NAME = 'Новое имя' WHERE ID = 2; UPDATE KEEPS SET NAME = NULL WHERE ID = 3;
  UPDATE KEEPS SET NAME = 'Сидоров' WHERE ID = 4;"
keeps_rows() { # every value of KEEPS as SQL writes it, and its type
  sqlite3 "$1" "SELECT quote(ID), quote(NAME), typeof(NAME), quote(BORN), typeof(BORN), quote(STAMP),
    typeof(STAMP), quote(NOTES), typeof(NOTES), quote(PHOTO), typeof(PHOTO) FROM KEEPS ORDER BY ID"
}
keeps_body=""
for row in "1:" "2:'Новое имя'" "3:''" "4:'Сидоров'"; do
  keeps_body+="  try
    Application.CreateForm(Tfsk, fsk);
    fsk.qryKEEPS.MoveBy(${row%%:*} - 1);
    fsk.Show;"
  [ -n "${row#*:}" ] && keeps_body+="
    TypeInto(fsk, 'edtNAME', ${row#*:});"
  keeps_body+="
    fsk.btnSave.Click;
    fsk.Free;
  except
    on E: Exception do Failed('fsk row ${row%%:*}', E);
  end;
"
done
generate s LZSQLITE query
add_form s k KEEPS LZSQLITE query --form edit --layout vertical
write_program s "$keeps_body"
build_and_run s
[ "$(keeps_rows "$work/run.sqlite")" = "$(keeps_rows "$work/want.sqlite")" ] ||
  fail "Save changed KEEPS beyond what was typed:
$(diff <(keeps_rows "$work/want.sqlite") <(keeps_rows "$work/run.sqlite"))"
echo "ok: Save changed only what was typed in KEEPS"
got=$(sqlite3 "$work/run.sqlite" "SELECT NAME, BALANCE, NOTES FROM CUSTOMERS WHERE CUSTNO = 1")
[ "$got" = "Петров|99.75|Новая заметка" ] || fail "the SQLite table after Save holds '$got'"
echo "ok: Save wrote the SQLite table"

# --- embedded Firebird: an alias of a database file, opened in the process
if ! command -v isql-fb >/dev/null; then
  echo "skipped: Firebird (isql-fb is not installed)"
else
  printf '[LZFB]\r\nDriver=FIREBIRD\r\nDatabase=%s\r\n' "$work/run.fdb" >"$work/bin/aliases.ini"
  for t in CUSTOMERS.DBF ORDERS.DBF; do
    "$cli" --ini "$work/run.ini" create "$t" --alias LZFB --yes >/dev/null 2>&1 || fail "create $t in Firebird"
  done
  isql-fb -q -user SYSDBA -ch UTF8 "$work/run.fdb" >/dev/null <<'SQL' || fail "filling the Firebird tables"
INSERT INTO CUSTOMERS VALUES (1, 'Иванов', 'Москва', 12.5, '1970-03-15', 'Первый клиент', TRUE);
INSERT INTO CUSTOMERS VALUES (2, 'Smith', 'London', 3.25, '1985-12-01', 'Second line', FALSE);
INSERT INTO ORDERS VALUES (10, 1, 'Чай', 3);
INSERT INTO ORDERS VALUES (11, 2, 'Tea', 5);
INSERT INTO ORDERS VALUES (12, 1, 'Кофе', 7);
COMMIT;
SQL
  generate f LZFB query
  write_program f
  build_and_run f
  got=$(isql-fb -q -user SYSDBA -ch UTF8 "$work/run.fdb" <<<"SET LIST ON; SELECT NAME, BALANCE, CAST(NOTES AS VARCHAR(100)) AS NOTES FROM CUSTOMERS WHERE CUSTNO = 1;" |
    awk 'NF >= 2 { $1 = ""; sub(/^ +/, ""); printf "%s%s", sep, $0; sep = "|" }')
  [ "$got" = "Петров|99.75|Новая заметка" ] || fail "the Firebird table after Save holds '$got'"
  echo "ok: Save wrote the Firebird table"
fi

# --- PostgreSQL: the test server, when scripts/test-servers.sh runs one
servers=${VELKAR_TEST_SERVERS_DIR:-/tmp/velkar-test-servers}/servers.env
pg_host=""
if [ -f "$servers" ]; then
  pg_host=$(sed -n 's/^VELKAR_TEST_PG_HOST=//p' "$servers")
fi
if [ -z "$pg_host" ] || ! command -v psql >/dev/null; then
  echo "skipped: PostgreSQL (no test server runs; bash scripts/test-servers.sh start)"
else
  setting() { sed -n "s/^VELKAR_TEST_PG_$1=//p" "$servers"; }
  pg_port=$(setting PORT) pg_db=$(setting DATABASE) pg_user=$(setting USER) pg_password=$(setting PASSWORD)
  # Tables of their own names (keyed as above): the test database is shared with other tests.
  sed -i 's/CUSTOMERS/LZCUSTOMERS/g; s/ORDERS/LZORDERS/g' "$work/run.ini"
  pg() { PGPASSWORD=$pg_password psql -q -X -A -t -h "$pg_host" -p "$pg_port" -U "$pg_user" -d "$pg_db" -v ON_ERROR_STOP=1 "$@"; }
  # The tables live in the alias's schema, off the search path: the forms find
  # them only through the schema their statements name (none of the names is
  # left in public from an earlier run).
  pg -c 'CREATE SCHEMA IF NOT EXISTS "LzRun"; DROP TABLE IF EXISTS public."LZCUSTOMERS", public."LZORDERS";' \
    >/dev/null 2>&1 || fail "making the PostgreSQL schema"
  printf '[LZPG]\r\nDriver=POSTGRESQL\r\nHost=%s\r\nPort=%s\r\nDatabase=%s\r\nUser=%s\r\nSchema=LzRun\r\n' \
    "$pg_host" "$pg_port" "$pg_db" "$pg_user" >"$work/bin/aliases.ini"
  for t in LZCUSTOMERS.DBF LZORDERS.DBF; do
    VELKAR_PASSWORD=$pg_password "$cli" --ini "$work/run.ini" create "$t" --alias LZPG --yes >/dev/null 2>&1 ||
      fail "create $t in PostgreSQL"
  done
  # The names as velkar-cli made them: upper case, so quoted.
  pg -c "INSERT INTO \"LzRun\".\"LZCUSTOMERS\" VALUES (1, 'Иванов', 'Москва', 12.5, '1970-03-15', 'Первый клиент', TRUE),
      (2, 'Smith', 'London', 3.25, '1985-12-01', 'Second line', FALSE);
    INSERT INTO \"LzRun\".\"LZORDERS\" VALUES (10, 1, 'Чай', 3), (11, 2, 'Tea', 5), (12, 1, 'Кофе', 7);" >/dev/null ||
    fail "filling the PostgreSQL tables"
  prefix=LZ
  generate p LZPG query
  write_program p
  VELKAR_LAZARUS_USER=$pg_user VELKAR_LAZARUS_PASSWORD=$pg_password build_and_run p
  got=$(pg -c "SELECT \"NAME\" || '|' || \"BALANCE\" || '|' || \"NOTES\" FROM \"LzRun\".\"LZCUSTOMERS\" WHERE \"CUSTNO\" = 1")
  [ "$got" = "Петров|99.75|Новая заметка" ] || fail "the PostgreSQL table after Save holds '$got'"
  echo "ok: Save wrote the PostgreSQL table"
fi
