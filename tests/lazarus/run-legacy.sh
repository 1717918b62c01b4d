#!/usr/bin/env bash
# Generated Lazarus forms on dBASE and FoxPro tables written by other
# software (../shared/legacy-samples/dbase): each table, with its memo and
# index files, is copied into a folder of its own, described with velkar-cli
# and given a simple, a grid and a record-editing form, all built into one
# program with fpc against the LCL and run under Xvfb.
#   browse: every form shows, its status line is data/legacy-expected.txt,
#           the rows' text is what python3-dbfread reads (in the code page
#           describe chose), and no byte of any file changed;
#   post:   one typed change posted in each writable simple form changes
#           only that field's bytes, the header's date of last update and
#           the index entries, and python3-dbfread reads the new text;
#           read-only tables take no post and keep every byte;
#   save:   the record-editing form of each table, in the same program:
#           its Save with nothing typed changes no byte, and with one typed
#           text changes what the post above changes, and refuses alike.
# Besides the samples: a read-only copy (mode 444, which holds for root
# too), a table whose memo file is missing, and a CP866 table that declares
# no code page.
# usage: run-legacy.sh VELKAR-CLI   (VELKAR_KEEP_WORK=1 keeps the work folder)
set -euo pipefail

cli=$1
here=$(cd "$(dirname "$0")" && pwd)
samples=${VELKAR_LEGACY_SAMPLES:-$(cd "$here/../../.." && pwd)/shared/legacy-samples}/dbase
lazarus=/usr/lib/lazarus/2.2.6
python=/usr/bin/python3

for tool in fpc xvfb-run; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -d "$lazarus/lcl/units" ] || { echo "SKIP: the LCL units are not installed"; exit 77; }
[ -d "$samples" ] || { echo "SKIP: no legacy samples at $samples"; exit 77; }
"$python" -c 'import dbfread' 2>/dev/null || { echo "SKIP: python3-dbfread is not installed"; exit 77; }

work=$(mktemp -d)
[ -n "${VELKAR_KEEP_WORK:-}" ] || trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/src" "$work/units" "$work/t"
cp "$cli" "$(dirname "$cli")/velkar-cli-database" "$(dirname "$cli")/velkar-cli-preview" "$work/bin/"
cli=$work/bin/velkar-cli
: >"$work/bin/aliases.ini"
ini=$work/legacy.ini
fail() { echo "FAIL: $*"; exit 1; }

# Copies a sample table and the files of the same name beside it into a
# folder of its own, named NAME (with their extensions) when given.
copy_table() {
  local dbf=$1 name=${2:-} folder
  folder=$work/t/t$(find "$work/t" -mindepth 1 -maxdepth 1 | wc -l)
  mkdir "$folder"
  local base=${dbf%.*}
  for f in "$base".*; do
    [ "${f%.*}" = "$base" ] || continue
    if [ -n "$name" ]; then cp "$f" "$folder/$name.${f##*.}"; else cp "$f" "$folder/"; fi
  done
  chmod u+w "$folder"/*
  echo "$folder"
}

# --- the tables: every sample, and the special cases
: >"$work/cases"
while IFS= read -r dbf; do
  folder=$(copy_table "$dbf")
  echo "$folder $(basename "$dbf") sample" >>"$work/cases"
done < <(find "$samples" -iname '*.dbf' | sort)
folder=$(copy_table "$samples/gh-luads-php-xbase/tests_Resources_dBase/dBaseIII.dbf" readonly)
echo "$folder readonly.dbf readonly" >>"$work/cases"
folder=$(copy_table "$samples/gh-luads-php-xbase/tests_Resources_foxpro/Foxpro2.dbf" nomemo)
echo "$folder nomemo.dbf nomemo" >>"$work/cases"
# CP866 text in a table that declares no code page (language driver byte 0).
folder=$work/t/cp866 && mkdir "$folder"
"$python" - "$folder/cp866.dbf" <<'PY'
import sys, dbf
t = dbf.Table(sys.argv[1], 'NAME C(20); QTY N(5,0)', dbf_type='db3', codepage='cp866')
t.open(dbf.READ_WRITE)
for row in [('Иванов', 1), ('Петров', 2)]:
    t.append(row)
t.close()
with open(sys.argv[1], 'r+b') as f:  # declares no code page
    f.seek(29); f.write(b'\0')
PY
echo "$folder cp866.dbf sample" >>"$work/cases"
# Indexes made by TDbf itself (no sample has a standalone .NDX, nor an .MDX
# on rows): a dBASE IV table with an .MDX tag on NAME, and a dBASE III table
# with a standalone .NDX on NAME. The same program later seeks a key through
# an index, on a copy (TDbf writes into what it opens).
cat >"$work/src/dbftool.pas" <<'PAS'
program dbftool;
{$mode delphi}{$H+}
uses SysUtils, DB, dbf, dbf_common;
var
  Dbf: TDbf;
procedure Make(const Folder, Table, Index: string; Level: Integer);
const
  Names: array[0..2] of string = ('Alpha', 'Bravo', 'Charlie');
var
  I: Integer;
begin
  Dbf := TDbf.Create(nil);
  Dbf.FilePathFull := Folder;
  Dbf.TableName := Table;
  Dbf.TableLevel := Level;
  Dbf.FieldDefs.Add('NAME', ftString, 20);
  Dbf.FieldDefs.Add('QTY', ftInteger);
  Dbf.CreateTable;
  Dbf.Exclusive := True;
  Dbf.Open;
  Dbf.AddIndex(Index, 'NAME', []);
  for I := 0 to High(Names) do
  begin
    Dbf.Append;
    Dbf.FieldByName('NAME').AsString := Names[I];
    Dbf.FieldByName('QTY').AsInteger := I;
    Dbf.Post;
  end;
  Dbf.Close;
  Dbf.Free;
end;
begin
  if ParamStr(1) = 'make' then
  begin
    Make(ParamStr(2) + '/mdx/', 'idx4.dbf', 'NAME', 4);
    Make(ParamStr(2) + '/ndx/', 'ndx3.dbf', 'ndx3.ndx', 3);
  end else begin // seek FOLDER TABLE INDEX KEY: the first record of that key through the index
    Dbf := TDbf.Create(nil);
    Dbf.FilePathFull := ParamStr(2);
    Dbf.TableName := ParamStr(3);
    Dbf.Open;
    if ExtractFileExt(ParamStr(4)) <> '' then
      Dbf.OpenIndexFile(ParamStr(4));
    Dbf.IndexName := ParamStr(4);
    WriteLn(ParamStr(5), ' ', BoolToStr(Dbf.SearchKey(ParamStr(5), stEqual, True), 'found', 'not found'));
    Dbf.Free;
  end;
end.
PAS
fpc -Mdelphi -B -v0 -FU"$work/units" -o"$work/dbftool" "$work/src/dbftool.pas" >"$work/fpc.log" 2>&1 ||
  { cat "$work/fpc.log"; fail "fpc dbftool"; }
mkdir "$work/made" "$work/made/mdx" "$work/made/ndx"
"$work/dbftool" make "$work/made" || fail "making the indexed tables"
for kind in mdx ndx; do
  folder=$work/t/$kind && cp -a "$work/made/$kind" "$folder"
  echo "$folder $(cd "$folder" && ls ./*.dbf | cut -c3-) sample" >>"$work/cases"
done

# --- describe each table; a refusal is expected only with its exact message
: >"$work/refused"
: >"$work/described"
while read -r folder table kind; do
  if "$cli" --ini "$ini" describe "$folder" "$table" --yes >/dev/null 2>"$work/describe.err"; then
    echo "$folder $table $kind" >>"$work/described"
  else
    echo "$table: $(tr '\n' ' ' <"$work/describe.err")" >>"$work/refused"
  fi
done <"$work/cases"
diff -u "$here/data/legacy-refused.txt" "$work/refused" || fail "the refusals of describe"

# --- the special cases take their state after describe
while read -r folder table kind; do
  case $kind in
    readonly) chmod 444 "$folder"/*;;
    nomemo) rm "$folder"/*.[fF][pP][tT];;
  esac
done <"$work/described"

# --- a simple and a grid form of each table, in one program
uses="" body="" i=0
while read -r folder table kind; do
  i=$((i + 1))
  name=$(echo "$table" | tr '[:lower:]' '[:upper:]')
  for layout in vertical grid; do
    code=${layout:0:1}$i unit=ul${layout:0:1}$i form=fl${layout:0:1}$i
    rm -rf "$work/out" && mkdir "$work/out"
    "$cli" --ini "$ini" generate "$name" --target lazarus --alias "$folder" --form simple --layout "$layout" \
      --form-name "$form" --out "$work/out" >/dev/null 2>"$work/gen.err" ||
      fail "generate $table: $(cat "$work/gen.err")"
    grep -v '^OK!$' "$work/gen.err" | sed "s|^|$table: |" >>"$work/warnings" || true
    base=$(basename "$work"/out/*.pas .pas)
    sed "1s/^unit [A-Za-z0-9_]*;/unit $unit;/" "$work/out/$base.pas" >"$work/src/$unit.pas"
    cp "$work/out/$base.lfm" "$work/src/$unit.lfm"
    uses+=", $unit"
    body+="  Run(T$form, '$table', '$layout');
"
  done
  # The record-editing form of the same table, shown editing its first record.
  unit=ule$i form=fle$i
  rm -rf "$work/out" && mkdir "$work/out"
  "$cli" --ini "$ini" generate "$name" --target lazarus --alias "$folder" --form edit --layout vertical \
    --form-name "$form" --out "$work/out" >/dev/null 2>"$work/gen.err" ||
    fail "generate the record-editing form of $table: $(cat "$work/gen.err")"
  grep -v '^OK!$' "$work/gen.err" | sed "s|^|$table: |" >>"$work/warnings" || true
  base=$(basename "$work"/out/*.pas .pas)
  sed "1s/^unit [A-Za-z0-9_]*;/unit $unit;/" "$work/out/$base.pas" >"$work/src/$unit.pas"
  cp "$work/out/$base.lfm" "$work/src/$unit.lfm"
  uses+=", $unit"
  body+="  if Saving then
  try
    Application.CreateForm(T$form, $form);
    $form.FormState := dsEdit;
    SaveEdit($form, '$table', $form.btnSave);
    FreeAndNil($form);
  except
    on E: Exception do
      WriteLn('$table edit FAILED ', E.ClassName, ': ', E.Message);
  end;
"
done <"$work/described"
sort -u "$work/warnings" >"$work/warnings.got"
diff -u "$here/data/legacy-warnings.txt" "$work/warnings.got" || fail "the warnings of generate"

cat >"$work/src/legacy.pas" <<PAS
program legacy;
{\$mode delphi}{\$H+}
uses Interfaces, Forms, Classes, DB, SysUtils, StdCtrls, Buttons, dbf$uses;

var
  Posting, Saving, Typing: Boolean;

// What the user types into the first text field of the first row.
procedure TypeAndPost(Data: TDbf; const Table: string);
var
  I: Integer;
begin
  if Data.IsEmpty then
  begin
    WriteLn(Table, ' has no row to change');
    Exit;
  end;
  for I := 0 to Data.Fields.Count - 1 do
    if Data.Fields[I].DataType = ftString then
    begin
      try
        Data.First;
        Data.Edit;
        if Table = 'cp866.dbf' then
          Data.Fields[I].Text := 'Сидоров'
        else
          Data.Fields[I].Text := 'Velkar';
        Data.Post;
        WriteLn(Table, ' posted ', Data.Fields[I].FieldName);
      except
        on E: Exception do
        begin
          WriteLn(Table, ' post refused: ', E.Message);
          if Data.State <> dsBrowse then
            Data.Cancel;
        end;
      end;
      Exit;
    end;
end;

// Shows a record-editing form and clicks its Save; when Typing, only after
// typing into the control of the first text field what TypeAndPost types.
procedure SaveEdit(Form: TForm; const Table: string; Save: TCustomBitBtn);
var
  Data: TDbf;
  Control: TComponent;
  I: Integer;
  Typed: string;
begin
  Form.Show;
  Application.ProcessMessages;
  Data := nil;
  for I := Form.ComponentCount - 1 downto 0 do
    if Form.Components[I] is TDbf then
      Data := TDbf(Form.Components[I]);
  Typed := '';
  if Typing then
    if not Data.Active then
      Exit
    else if Data.IsEmpty then
      WriteLn(Table, ' has no row to change')
    else
      for I := 0 to Data.Fields.Count - 1 do
        if Data.Fields[I].DataType = ftString then
        begin
          Control := Form.FindComponent('edt' + Data.Fields[I].FieldName);
          if not (Control is TCustomEdit) then
            raise Exception.Create('no edit control for ' + Data.Fields[I].FieldName);
          if Table = 'cp866.dbf' then
            TCustomEdit(Control).Text := 'Сидоров'
          else
            TCustomEdit(Control).Text := 'Velkar';
          Typed := Data.Fields[I].FieldName;
          Break;
        end;
  if Typing and (Typed = '') then
    Exit;
  try
    Save.Click;
    if Typed <> '' then
      WriteLn(Table, ' posted ', Typed);
  except
    on E: Exception do
    begin
      WriteLn(Table, ' post refused: ', E.Message);
      if Data.State <> dsBrowse then
        Data.Cancel;
    end;
  end;
end;

// Prints the form's status line, and on the grid form the text of the first rows' string fields.
procedure Run(FormClass: TFormClass; const Table, Layout: string);
var
  Form: TForm;
  Data: TDbf;
  I, Row: Integer;
  Line: string;
begin
  if Saving then
    Exit;
  Form := nil;
  try
    Application.CreateForm(FormClass, Form);
    Form.Show;
    Application.ProcessMessages;
    WriteLn(Table, ' ', Layout, ' status=', (Form.FindComponent('lblDbfStatus') as TLabel).Caption);
    Data := nil;
    for I := Form.ComponentCount - 1 downto 0 do
      if Form.Components[I] is TDbf then
        Data := TDbf(Form.Components[I]);
    if Data.Active and (Layout = 'grid') then
    begin
      Data.First;
      Row := 0;
      while not Data.EOF and (Row < 20) do
      begin
        Line := '';
        for I := 0 to Data.Fields.Count - 1 do
          if Data.Fields[I].DataType = ftString then
            Line := Line + '|' + TrimRight(Data.Fields[I].DisplayText);
        WriteLn(Table, ' row', Row, Line);
        Inc(Row);
        Data.Next;
      end;
    end;
    if Posting and (Layout = 'vertical') and Data.Active then
      TypeAndPost(Data, Table);
  except
    on E: Exception do
      WriteLn(Table, ' ', Layout, ' FAILED ', E.ClassName, ': ', E.Message);
  end;
  Form.Free;
end;

begin
  Application.Initialize;
  Posting := ParamStr(1) = 'post';
  Saving := (ParamStr(1) = 'save') or (ParamStr(1) = 'savetyped');
  Typing := ParamStr(1) = 'savetyped';
$body
end.
PAS
fpc -Mdelphi -B -v0 -FU"$work/units" -Fu"$work/src" \
  -Fu"$lazarus/lcl/units/x86_64-linux" -Fu"$lazarus/lcl/units/x86_64-linux/gtk2" \
  -Fu"$lazarus/components/lazutils/lib/x86_64-linux" -dLCL -dLCLgtk2 \
  -o"$work/legacy" "$work/src/legacy.pas" >"$work/fpc.log" 2>&1 || { cat "$work/fpc.log"; fail "fpc legacy"; }

# The rows as python3-dbfread reads them: the first 20 undeleted rows' text
# fields, in the code page the table declares, else the one describe chose.
python_rows() {
  "$python" - "$work/described" <<'PY'
import sys, struct, dbfread
from dbfread.codepages import guess_encoding
for line in open(sys.argv[1]):
    folder, table, kind = line.split()
    with open(folder + '/' + table, 'rb') as f:
        language = f.read(32)[29]
    encoding = guess_encoding(language) if language else 'cp866'
    # raw: the other fields of some samples hold what dbfread refuses to parse
    try:
        t = dbfread.DBF(folder + '/' + table, raw=True, ignore_missing_memofile=True, encoding=encoding)
    except (ValueError, struct.error) as e:
        print(table, 'dbfread cannot read it:', e, file=sys.stderr)
        continue
    names = [f.name for f in t.fields if f.type == 'C']
    for n, record in enumerate(t):
        if n == 20:
            break
        print(table + ' row' + str(n) +
              ''.join('|' + record[name].decode(encoding, 'replace').rstrip(' \0') for name in names))
PY
}

# Every file of every table, by name and checksum.
snapshot() { (cd "$work/t" && find . -type f -exec sha256sum {} + | sort -k2); }

run_legacy() {
  timeout 120 xvfb-run -a "$work/legacy" "$@" --disableaccurateframe >"$work/legacy.out" 2>"$work/legacy.err" ||
    { cat "$work/legacy.out" "$work/legacy.err"; fail "the legacy program $*"; }
}

# --- browse: the forms show the rows and change nothing
snapshot >"$work/before"
cp -a "$work/t" "$work/orig"
run_legacy
snapshot >"$work/after"
diff -u "$work/before" "$work/after" || fail "opening and browsing the forms changed the files above"
grep ' status=' "$work/legacy.out" >"$work/status.got" || true
grep 'FAILED' "$work/legacy.out" >>"$work/status.got" || true
diff -u "$here/data/legacy-expected.txt" "$work/status.got" || fail "what the legacy forms say"
grep ' row' "$work/legacy.out" >"$work/rows.got" || true
python_rows >"$work/rows.want" 2>"$work/unread"
# A table whose form could not open it shows no rows (the status lines above say why).
sed -n 's/^\([^ ]*\) grid status=the memo file .* is missing$/\1 form cannot show it/p' "$work/status.got" >>"$work/unread"
# The rows of a table the oracle cannot read are not compared (the table is named here).
while read -r table _; do
  echo "not compared: $table ($(grep "^$table " "$work/unread" | cut -d' ' -f2-))"
  for side in got want; do
    grep -v "^$table row" "$work/rows.$side" >"$work/rows.left" || true
    mv "$work/rows.left" "$work/rows.$side"
  done
done <"$work/unread"
diff -u "$work/rows.want" "$work/rows.got" || fail "the rows the grid forms show"
echo "ok: the forms show the rows of $(wc -l <"$work/described") tables and change no byte"

# --- post: one typed change in each simple form
run_legacy post
grep -E ' posted | post refused| has no row' "$work/legacy.out" >"$work/posts.got" || true
diff -u "$here/data/legacy-posts.txt" "$work/posts.got" || fail "which forms took the post"
# Compares every file of the tables with its copy before: a table named in
# POSTS as posted may change only that field's bytes in its first row, the
# header's date and its .MDX, and holds the typed text; no other file changes.
check_changes() {
  "$python" - "$work/orig" "$work/t" "$1" <<'PY'
# A reader of the table's own (dbfread refuses some samples): the fields'
# places in a record, and the first undeleted record.
import sys, os, struct
orig, now, posts = sys.argv[1:4]

def fields(data):
    seven = data[0] & 7 == 4
    size, start = (48, 68) if seven else (32, 32)
    places, offset = {}, 1
    while start < len(data) and data[start] != 0x0D:
        d = data[start:start + size]
        name = d[:32 if seven else 11].split(b'\0')[0].decode('latin-1')
        length = d[33] if seven else d[16]
        places[name] = (offset, offset + length)
        offset += length
        start += size
    return places

def first_record(data):
    header, record = struct.unpack('<HH', data[8:12])
    count = struct.unpack('<I', data[4:8])[0]
    return next(header + i * record for i in range(count) if data[header + i * record] != 0x2A)

posted = {}
for line in open(posts):
    parts = line.split()
    if parts[1] == 'posted':
        posted[parts[0]] = parts[2]
bad = []
for folder in sorted(os.listdir(now)):
    names = sorted(os.listdir(os.path.join(now, folder)))
    table = next(n for n in names if n.lower().endswith('.dbf'))
    field = posted.get(table)
    for name in names:
        a = open(os.path.join(orig, folder, name), 'rb').read()
        b = open(os.path.join(now, folder, name), 'rb').read()
        if a == b:
            continue
        if field is None:
            bad.append(f'{folder}/{name} changed though no post reached {table}')
            continue
        if name.lower().endswith('.mdx'):
            continue  # index entries
        if name != table:
            bad.append(f'{folder}/{name} changed by the post of a text field')
            continue
        if len(a) != len(b):
            bad.append(f'{folder}/{name} changed its size from {len(a)} to {len(b)}')
            continue
        start = first_record(a)
        span = fields(a)[field]
        allowed = set(range(1, 4)) | set(range(start + span[0], start + span[1]))
        stray = [i for i in range(len(a)) if a[i] != b[i] and i not in allowed]
        if stray:
            bad.append(f'{folder}/{name}: bytes {stray[:10]} changed beyond the field {field} and the date')
    if field is not None:
        b = open(os.path.join(now, folder, table), 'rb').read()
        start, span = first_record(b), fields(b)[field]
        want = 'Сидоров'.encode('cp866') if table == 'cp866.dbf' else b'Velkar'
        want = want[:span[1] - span[0]]  # as much as the field holds
        got = b[start + span[0]:start + span[1]].rstrip(b' \0')
        if got != want:
            bad.append(f'{folder}/{table}: the first row holds {got!r} after the post, not {want!r}')
print('\n'.join(bad))
sys.exit(1 if bad else 0)
PY
}
# The .MDX holds the new key and no longer the old one, as TDbf seeks them.
check_mdx() {
  rm -rf "$work/seek" && cp -a "$work/t/mdx" "$work/seek"
  for key in Velkar Alpha; do "$work/dbftool" seek "$work/seek/" idx4.dbf NAME $key; done >"$work/seek.got" 2>&1 ||
    { cat "$work/seek.got"; fail "seeking through the .MDX $1"; }
  printf 'Velkar found\nAlpha not found\n' | diff -u - "$work/seek.got" || fail "the .MDX $1"
}
check_changes "$work/posts.got" || fail "what the post changed"
check_mdx "after the post"
echo "ok: a posted change wrote its field, the date and the indexes, nothing else"

# Puts back the tables as they were before the first run.
restore_tables() {
  chmod -R u+w "$work/t" && rm -rf "$work/t" && cp -a "$work/orig" "$work/t"
}

# --- the record-editing form: Save with nothing typed changes no byte, of a
# table it could not open either (a form without its table shows and saves nothing)
restore_tables
run_legacy save
grep -E 'FAILED| post refused' "$work/legacy.out" >"$work/saves.got" || true
diff -u "$here/data/legacy-edit-untyped.txt" "$work/saves.got" || fail "Save with nothing typed"
snapshot >"$work/after"
diff -u "$work/before" "$work/after" || fail "Save with nothing typed changed the files above"
echo "ok: the record-editing form's Save with nothing typed changes no byte"

# --- the record-editing form: Save with one typed text writes it as the post
# above did, and nothing else (read-only tables refuse it alike)
restore_tables
run_legacy savetyped
grep -E 'FAILED| posted | post refused| has no row' "$work/legacy.out" >"$work/saves.got" || true
diff -u "$here/data/legacy-posts.txt" "$work/saves.got" || fail "which record-editing forms took the typed change"
check_changes "$work/saves.got" || fail "what Save of a typed change wrote"
check_mdx "after Save"
echo "ok: the record-editing form's Save wrote its field, the date and the indexes, nothing else"
