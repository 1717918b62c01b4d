/*
 * Writes the Pascal source with which a Lazarus form opens dBASE tables through guarded file
 * streams, and works out in advance which tables that form will open read-only. The Pascal is kept
 * as raw string literals that Block passes on line by line: WriteDbfFileHelpers emits the
 * free-standing guard class and functions, WriteDbfOpenHandlers the form's methods that call them,
 * so the helpers must come earlier in the unit. In the running form, DbfBeforeOpen wraps the
 * files, DbfBeforeWrite lets writes through and FormDestroy closes and frees. LazarusDbfWarnings
 * repeats the index tests of the Pascal DbfReadOnlyReason in C++, so the two must change together.
 */
#include "LazarusDbfFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "LookupControls.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// Writes a block of Pascal lines kept here as one text, line by line.
void Block(LineWriter& out, std::string_view text) {
    // An inner blank line is kept, but the newline that ends the text adds no blank line after it.
    // With "a\n\nb\n" the loop writes "a", an empty line and "b", then stops because start is 5,
    // the size of the text. Empty text writes nothing.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes size + 1,
        // which also ends the loop.
        if (end == std::string_view::npos)
            end = text.size();
        out.Line(text.substr(start, end - start));
        start = end + 1;
    }
}

// TDbf writes into a table's files when it merely opens and closes them: the
// date of last update into the header (and the end-of-file mark after the
// last record, appended where a file has none), the block size into a
// dBASE III memo file, a cleared mark where the header names an .MDX that is
// missing, a corrected version byte. The form hands TDbf its files as
// streams that drop every write until the user posts or deletes a record, and
// even then keep the head of the table and memo files as they were but for
// the bytes an edit changes (the date and record count; the memo's next free
// block).
constexpr std::string_view FileGuard = R"(type
  // A file of a dBASE table as the form hands it to TDbf (see the comment
  // at DbfBeforeOpen): writes are dropped until Writable; then the first
  // bytes of the file keep their values but those from FreeFrom to FreeTo.
  TDbfFileGuard = class(TFileStream)
  private
    FHead: array of Byte;
    FFreeFrom, FFreeTo: Integer;
    FOpenedSize: Int64;
  public
    Writable: Boolean;
    // HeadSize < 0: the header size the table file's bytes 8-9 give.
    constructor Create(const FileName: string; Mode: Word; HeadSize, FreeFrom, FreeTo: Integer);
    function Write(const Buffer; Count: Longint): Longint; override;
  end;

constructor TDbfFileGuard.Create(const FileName: string; Mode: Word; HeadSize, FreeFrom, FreeTo: Integer);
var
  Start: array[0..9] of Byte;
begin
  inherited Create(FileName, Mode);
  FOpenedSize := Size;
  FFreeFrom := FreeFrom;
  FFreeTo := FreeTo;
  if HeadSize < 0 then
  begin
    HeadSize := 0;
    if FOpenedSize >= 10 then
    begin
      ReadBuffer(Start, 10);
      HeadSize := Start[8] or (Start[9] shl 8);
    end;
  end;
  if HeadSize > FOpenedSize then
    HeadSize := FOpenedSize;
  SetLength(FHead, HeadSize);
  Position := 0;
  if HeadSize > 0 then
    ReadBuffer(FHead[0], HeadSize);
  Position := 0;
end;

function TDbfFileGuard.Write(const Buffer; Count: Longint): Longint;
var
  Bytes: array of Byte;
  Start, I: Int64;
begin
  Result := Count;
  Start := Position;
  if not Writable or (Count <= 0) then
    Exit;
  // The end-of-file mark after the last record of a file that had none,
  // written with the header although no record was added.
  if (Count = 1) and (PByte(@Buffer)^ = $1A) and (Start = FOpenedSize) and (Size = FOpenedSize) then
    Exit;
  if Start >= Length(FHead) then
    Exit(inherited Write(Buffer, Count));
  SetLength(Bytes, Count);
  Move(Buffer, Bytes[0], Count);
  I := Start;
  while (I < Start + Count) and (I < Length(FHead)) do
  begin
    if (I < FFreeFrom) or (I > FFreeTo) then
      Bytes[I - Start] := FHead[I];
    Inc(I);
  end;
  Result := inherited Write(Bytes[0], Count);
end;

// The file of Folder named Name in any case: the one of exactly that name,
// else the only one whose name differs from it in case alone; '' when none.
function DbfFileOnDisk(const Folder, Name: string): string;
var
  Found: TSearchRec;
begin
  Result := '';
  if FileExists(Folder + Name) then
    Exit(Folder + Name);
  if FindFirst(Folder + '*', faAnyFile, Found) <> 0 then
    Exit;
  try
    repeat
      if (Found.Attr and SysUtils.faDirectory = 0) and SameText(Found.Name, Name) then
      begin
        if Result <> '' then
          raise EDatabaseError.CreateFmt('%s and %s differ in case alone: the form cannot tell which is %s',
            [ExtractFileName(Result), Found.Name, Name]);
        Result := Folder + Found.Name;
      end;
    until FindNext(Found) <> 0;
  finally
    FindClose(Found);
  end;
end;

// The file beside Table with extension Ext, in any case; '' when none.
function DbfCompanion(const Table, Ext: string): string;
begin
  Result := DbfFileOnDisk(ExtractFilePath(Table), ChangeFileExt(ExtractFileName(Table), Ext));
end;

// The name of the file beside Table with extension Ext, in the case of Table's extension.
function DbfCompanionName(const Table, Ext: string): string;
begin
  if ExtractFileExt(Table) = LowerCase(ExtractFileExt(Table)) then
    Result := ChangeFileExt(ExtractFileName(Table), LowerCase(Ext))
  else
    Result := ChangeFileExt(ExtractFileName(Table), UpperCase(Ext));
end;

function DbfGuard(const FileName: string; Mode: Word; HeadSize, FreeFrom, FreeTo: Integer): TStream;
begin
  if FileName = '' then
    Result := nil
  else
    Result := TDbfFileGuard.Create(FileName, Mode, HeadSize, FreeFrom, FreeTo);
end;

procedure AllowWrites(Stream: TStream);
begin
  if Stream is TDbfFileGuard then
    TDbfFileGuard(Stream).Writable := True;
end;

procedure FreeDbfStreams(Dbf: TDbf);
begin
  if Dbf.Storage <> stoMemory then
    Exit;
  Dbf.UserStream.Free;
  Dbf.UserStream := nil;
  Dbf.UserMemoStream.Free;
  Dbf.UserMemoStream := nil;
  Dbf.UserIndexStream.Free;
  Dbf.UserIndexStream := nil;
  Dbf.Storage := stoFile;
end;

// Why the table's files may only be read; '' when they may be written.
function DbfReadOnlyReason(const Table, Memo, Index: string; const Head: array of Byte): string;
const
  OtherIndexes: array[0..3] of string = ('.cdx', '.ndx', '.idx', '.ntx');
var
  Ext, Found: string;
  FoxPro: Boolean;
begin
  for Ext in OtherIndexes do
  begin
    Found := DbfCompanion(Table, Ext);
    if Found <> '' then
      Exit('its index ' + ExtractFileName(Found) + ' is of a kind this form cannot keep up to date');
  end;
  // Byte 28 marks a production index: an .MDX of dBASE, a .CDX of FoxPro.
  FoxPro := Head[0] in [$30, $31, $32, $F5, $FB];
  if (Head[28] and 1 <> 0) and not FoxPro and (Index = '') then
    Exit('its index ' + DbfCompanionName(Table, '.mdx') + ', which the table''s header names, is missing');
  if (Head[28] and 1 <> 0) and FoxPro then
    Exit('its index ' + DbfCompanionName(Table, '.cdx') + ', which the table''s header names, is missing');
  Result := '';
end;

// Why one of the files may not be written ('' when all may): its mode says
// so (which holds for root too), or the system refuses to open it for writing.
function DbfNotWritable(const Files: array of string): string;
var
  I: Integer;
  Handle: THandle;
begin
  for I := 0 to High(Files) do
  begin
    if Files[I] = '' then
      Continue;
    if FileGetAttr(Files[I]) and SysUtils.faReadOnly <> 0 then
      Exit('the file ' + ExtractFileName(Files[I]) + ' may only be read');
    Handle := FileOpen(Files[I], fmOpenReadWrite or fmShareDenyNone);
    if Handle = feInvalidHandle then
      Exit('the file ' + ExtractFileName(Files[I]) + ' cannot be opened for writing');
    FileClose(Handle);
  end;
  Result := '';
end;

// The first 32 bytes of the table file (its version, index mark and language driver).
procedure ReadDbfHead(const Table: string; var Head: array of Byte);
var
  Stream: TFileStream;
begin
  FillChar(Head[0], Length(Head), 0);
  Stream := TFileStream.Create(Table, fmOpenRead or fmShareDenyNone);
  try
    Stream.Read(Head[0], Length(Head));
  finally
    Stream.Free;
  end;
end;
)";

namespace fs = std::filesystem;

// The file of folder named name in any case, as the form finds it: that
// name, else one that differs in case alone; empty when none.
fs::path FileOnDisk(const fs::path& folder, const std::string& name) {
    // The error_code overloads keep a missing or unreadable folder from throwing here: the file
    // test is false and the iterator starts at its end, so the caller just gets an empty path.
    std::error_code error;
    // The exact name is tried before the scan, so that where the file system holds both ORDERS.DBF
    // and orders.dbf the one actually asked for wins.
    if (fs::is_regular_file(folder / name, error))
        return folder / name;
    // Both sides are folded to upper case, so ORDERS.DBF finds Orders.dbf. The path returned
    // carries the spelling on disk, which IndexProblem then uses for its messages and for the case
    // of companion names.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (UpperCase1251(entry.path().filename().string()) == UpperCase1251(name))
            return entry.path();
    return {};
}

// The name of the file beside table with extension ext, in the case of table's extension.
std::string WithExtension(const fs::path& table, std::string ext) {
    const std::string own = table.extension().string();
    // One capital A to Z is enough to make the result upper case: .dbf gives .cdx, while .DBF and
    // .Dbf both give .CDX. A table without an extension counts as lower case. The Pascal
    // DbfCompanionName decides the same way, which keeps the warning and the form's status line
    // naming the same file.
    const bool lower = std::none_of(own.begin(), own.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // The casts matter because tolower and toupper are undefined for negative values, which a
    // plain char can hold.
    for (char& c : ext)
        c = lower ? char(std::tolower(static_cast<unsigned char>(c)))
                  : char(std::toupper(static_cast<unsigned char>(c)));
    // Only the file name is returned, without the folder, since FileOnDisk joins the folder on
    // again: /data/ORDERS.DBF with .mdx gives ORDERS.MDX.
    return fs::path(table.filename()).replace_extension(ext).string();
}

// Why the form will open table read-only, as LazarusDbfWarnings says it; empty when it will not.
std::string IndexProblem(const fs::path& folder, const std::string& table) {
    const fs::path file = FileOnDisk(folder, table);
    // A table that is not found is no index problem; the form itself raises an error for it in
    // DbfBeforeOpen.
    if (file.empty())
        return {};
    // These are looked for before the header is read, whatever the table's version, and the first
    // one found gives the reason. The list and its order match OtherIndexes in the Pascal text, so
    // both sides name the same index when there are several.
    for (const char* ext : {".cdx", ".ndx", ".idx", ".ntx"})
        if (fs::path index = FileOnDisk(folder, WithExtension(file, ext)); !index.empty())
            return "its index " + index.filename().string() + " is of a kind TDbf cannot keep up to date";
    // The zeros stand in for whatever cannot be read: if the file does not open, version and index
    // mark are both 0 and no problem is reported.
    std::array<char, 32> head{};
    // Binary mode keeps Windows from translating line ends or stopping at a 0x1A byte within the
    // header. The temporary stream closes the file at the end of this statement.
    std::ifstream(file, std::ios::binary).read(head.data(), head.size());
    // Without the cast a signed char would hold 0xF5 as -11 and never equal the constants below.
    const unsigned char version = static_cast<unsigned char>(head[0]);
    const bool foxPro =
        version == 0x30 || version == 0x31 || version == 0x32 || version == 0xF5 || version == 0xFB;
    // Only the lowest bit counts: 0x01 and 0x03 mean the header names an index, 0x02 does not.
    if ((head[28] & 1) == 0)
        return {};
    const char* named = foxPro ? ".CDX" : ".MDX";
    // For FoxPro no second search is needed, as a .CDX on disk would have returned from the loop
    // above. For the others an .MDX that exists is one TDbf can maintain, so it falls through to
    // no problem. For example, ORDERS.DBF with version 0x03, byte 28 equal to 1 and no ORDERS.MDX
    // beside it is reported as missing that index.
    if (foxPro || FileOnDisk(folder, WithExtension(file, named)).empty())
        return "its index " + WithExtension(file, named) + ", which the table's header names, is missing";
    return {};
}

} // namespace

// Covers the index reasons only. Whether the files may be written is tested by DbfNotWritable each
// time the form opens a table that is not already read-only, so a table without a warning here can
// still open read-only. Warnings come in the order main, detail, lookup.
std::vector<std::string> LazarusDbfWarnings(const GenerationRequest& request) {
    std::vector<std::string> warnings;
    // With folder storage the database field holds the folder path, which is what IndexProblem
    // searches.
    if (request.Storage.kind != StorageKind::Folder)
        return warnings;
    std::vector<std::string> tables{request.MainTableName};
    if (request.FormKind == fkMasterDetail)
        tables.push_back(request.DetailTableName);
    // The same test decides in WriteLazarusFormText whether a lookup dataset is written, so a
    // lookup table is warned about only if the form really opens it.
    if (FormHasLookupDataset(request))
        tables.push_back(request.LookupTableName);
    // The search uses the table name as the request holds it; only the message gets it in UTF-8. A
    // table that serves in two roles is in the list twice and is warned about twice.
    for (const std::string& table : tables)
        if (std::string problem = IndexProblem(request.Storage.database, table); !problem.empty())
            warnings.push_back("The form opens " + Win1251ToUtf8(table) + " read-only: " + problem +
                               " (it would be left out of date by an edit)");
    return warnings;
}

// The text does not depend on the request: whatever differs between files reaches the guard
// through its constructor. TDbfFileGuard.Write sets its result to Count before any test, so TDbf
// takes a dropped write for a complete one. When editing the text, keep a closing parenthesis
// directly followed by a double quote out of it, as that ends the raw literal.
void WriteDbfFileHelpers(LineWriter& out) {
    Block(out, FileGuard);
}

// The prefix must bring its own dot, since it is joined straight to each method name: "TOrders."
// gives "procedure TOrders.DbfBeforeOpen". The handlers also expect the label lblDbfStatus, which
// the form text writes for dBASE storage.
void WriteDbfOpenHandlers(LineWriter& out, const std::string& form) {
    // DbfBeforeOpen first frees streams left from an earlier opening, then builds one guard per
    // file. The table passes -1, 1, 7: header bytes 8-9 of $61 and $01 give 353, so the first 353
    // bytes keep their values except bytes 1 to 7. The memo keeps 512 bytes except 0 to 3; the
    // index has no kept head. FormDestroy must close each TDbf before freeing its streams, because
    // an open dataset still uses them.
    Block(out, R"(// TDbf looks for TableName itself and for X.dbt and X.mdx beside it, in
// the case of the whole path, and makes an empty memo file where it finds
// none; it writes into the files on opening. The form finds the table's
// files as they are named on disk, in any case, and hands them to TDbf as
// guarded streams (TDbfFileGuard); a missing memo file is an error, and a
// table whose files may not be written, or whose indexes TDbf cannot keep
// up to date, opens read-only with the reason on the form.
procedure )" + form +
                   R"(DbfBeforeOpen(DataSet: TDataSet);
var
  Dbf: TDbf;
  Table, Memo, Index, Why: string;
  Head: array[0..31] of Byte;
  Mode: Word;
begin
  Dbf := DataSet as TDbf;
  FreeDbfStreams(Dbf);
  Table := DbfFileOnDisk(IncludeTrailingPathDelimiter(Dbf.FilePathFull), Dbf.TableName);
  if Table = '' then
    raise EDatabaseError.CreateFmt('the table file %s is not in %s', [Dbf.TableName, Dbf.FilePathFull]);
  Memo := DbfCompanion(Table, '.dbt');
  if Memo = '' then
    Memo := DbfCompanion(Table, '.fpt');
  Index := DbfCompanion(Table, '.mdx');
  ReadDbfHead(Table, Head);
  Why := DbfReadOnlyReason(Table, Memo, Index, Head);
  Mode := fmOpenReadWrite or fmShareDenyNone;
  if (Why = '') and not Dbf.ReadOnly then
    Why := DbfNotWritable([Table, Memo, Index]);
  if Why <> '' then
  begin
    Dbf.ReadOnly := True;
    DbfStatus(Dbf.TableName + ' is read-only: ' + Why);
  end;
  if Dbf.ReadOnly then
    Mode := fmOpenRead or fmShareDenyNone;
  Dbf.Storage := stoMemory;
  Dbf.UserStream := DbfGuard(Table, Mode, -1, 1, 7);
  Dbf.UserMemoStream := DbfGuard(Memo, Mode, 512, 0, 3);
  Dbf.UserIndexStream := DbfGuard(Index, Mode, 0, 0, -1);
  Dbf.BeforePost := DbfBeforeWrite;
  Dbf.BeforeDelete := DbfBeforeWrite;
end;

// The user's edit is about to be written: the table's files take it.
procedure )" + form +
                   R"(DbfBeforeWrite(DataSet: TDataSet);
begin
  with DataSet as TDbf do
  begin
    AllowWrites(UserStream);
    AllowWrites(UserMemoStream);
    AllowWrites(UserIndexStream);
  end;
end;

// A table with memo fields whose memo file is missing: TDbf would show the
// memos empty (and, opening the file itself, make a new empty file).
procedure )" + form +
                   R"(CheckDbfMemo(Dbf: TDbf);
var
  Table, Name: string;
begin
  if (Dbf.DbfFile.MemoFile = nil) or (Dbf.UserMemoStream <> nil) then
    Exit;
  Table := DbfFileOnDisk(IncludeTrailingPathDelimiter(Dbf.FilePathFull), Dbf.TableName);
  if Dbf.TableLevel in [TDBF_TABLELEVEL_FOXPRO, TDBF_TABLELEVEL_VISUALFOXPRO] then
    Name := DbfCompanionName(Table, '.fpt')
  else
    Name := DbfCompanionName(Table, '.dbt');
  Dbf.Close;
  raise EDatabaseError.CreateFmt('the memo file %s of %s is missing', [Name, Dbf.TableName]);
end;

// What the form says about its tables, on its status line.
procedure )" + form +
                   R"(DbfStatus(const Text: string);
begin
  if lblDbfStatus.Caption <> '' then
    lblDbfStatus.Caption := lblDbfStatus.Caption + '; ' + Text
  else
    lblDbfStatus.Caption := Text;
end;

procedure )" + form +
                   R"(FormDestroy(Sender: TObject);
var
  I: Integer;
begin
  for I := 0 to ComponentCount - 1 do
    if Components[I] is TDbf then
    begin
      TDbf(Components[I]).Close;
      FreeDbfStreams(TDbf(Components[I]));
    end;
end;
)");
}

} // namespace velkar
