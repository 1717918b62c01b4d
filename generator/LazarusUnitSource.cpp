/*
 * Turns a generation request into the Pascal unit of a Lazarus form, line by line through a
 * LineWriter. WriteLazarusUnit resolves the storage, collects the form's components with
 * LazarusFormMembers and writes the unit from its uses clause to its initialization. Most of the
 * text depends on whether the storage is TDbf or an SQLdb connection, and on the form kind. The
 * class declaration and the method bodies are written by separate functions that ask the same
 * small predicates, so a condition changed on one side has to change on the other or the unit no
 * longer compiles. Row indexes tie the fields to their controls throughout.
 */
#include <algorithm>
#include <string_view>
#include <vector>

#include "FormTextQuoting.h"
#include "LazarusDbfFiles.h"
#include "LazarusTables.h"
#include "LazarusWriters.h"
#include "LookupControls.h"
#include "RecordEditFields.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

using Member = ComponentDeclaration;
using Members = ComponentDeclarations;

// Decides both the declaration and the body of the main dataset's AfterScroll handler, which makes
// a dBASE detail follow its master.
bool HasDbfDetail(const GenerationRequest& request, const LazarusStorageTraits& storage) {
    return IsDbfStorage(storage) && request.FormKind == fkMasterDetail;
}
// Narrower than HasDbfDetail: a master-detail form without link fields still gets the AfterScroll
// handler but no FilterRecord, as there is nothing to compare.
bool FiltersDbfDetail(const GenerationRequest& request, const LazarusStorageTraits& storage) {
    return HasDbfDetail(request, storage) && !request.LinkFields.empty();
}
// A dataset other than the main one (detail, lookup) prepares its fields in
// DbfAfterOpen or QueryAfterOpen.
bool HasOtherDataset(const GenerationRequest& request) {
    return request.FormKind == fkMasterDetail || FormHasLookupDataset(request);
}

// The field controls the record-editing handlers fill and read: every
// included row but an image and binary data, none in the grid layout.
bool IsFieldControlRow(const GenerationRequest& request, const FieldRow& row) {
    // The class name is compared in upper case, so the spelling of the field grid does not matter.
    // In the grid layout no row passes, and EditedRows and BinaryRows are then both empty.
    return request.FieldLayout != flGrid && row.Included() && UpperCase1251(row[colEdit]) != "TDBIMAGE";
}
// Returns indexes into FieldRows rather than rows, because the same index also finds the control's
// name in the list of UniqueControlNames.
std::vector<std::size_t> EditedRows(const GenerationRequest& request) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < request.FieldRows.size(); ++i)
        if (IsFieldControlRow(request, request.FieldRows[i]) &&
            FieldValueKindOf(request.FieldRows[i]) != FieldValueKind::Binary)
            rows.push_back(i);
    return rows;
}
// The controls of binary data, which no text control shows or gives back:
// the handlers leave them out and say so.
std::vector<std::size_t> BinaryRows(const GenerationRequest& request) {
    // With EditedRows this splits the rows that pass IsFieldControlRow in two: a row is in one
    // list or the other, in the order of FieldRows.
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < request.FieldRows.size(); ++i)
        if (IsFieldControlRow(request, request.FieldRows[i]) &&
            FieldValueKindOf(request.FieldRows[i]) == FieldValueKind::Binary)
            rows.push_back(i);
    return rows;
}

// A lookup combo box holds its value as the key (KeyValue); every other
// control as text.
bool HoldsKeyValue(const FieldRow& row) {
    return LazarusControlOf(row[colEdit]).lookup;
}

// The expression names no dataset, so it only works inside the "with dataset do" blocks that
// WriteRecordEdit writes. The name is converted to UTF-8 before it is quoted, since the unit is
// UTF-8 while the request holds Windows-1251.
std::string FieldByName(const FieldRow& row) {
    return "FieldByName(" + QuotedString(Win1251ToUtf8(row[colName])) + ")";
}

// A check box holds its value as Checked; its Text is its caption.
bool HoldsBoolean(const FieldRow& row) {
    // Compares the LCL name that LazarusControlOf returns, so any upper or lower case spelling of
    // a known check box class matches. A class outside the table comes back unchanged and is
    // treated as text.
    return LazarusControlOf(row[colEdit]).className == "TDBCheckBox";
}

// The statement that shows the field's value in its control, and the one
// that writes the control's value back.
std::string ShowInControl(const FieldRow& row, const std::string& control) {
    // EmptyControl and SaveFromControl branch in this same order, key, then Checked, then Text,
    // and the three have to agree on how a control holds its value.
    if (HoldsKeyValue(row))
        return control + ".KeyValue := " + FieldByName(row) + ".Value;";
    if (HoldsBoolean(row))
        return control + ".Checked := " + FieldByName(row) + ".AsBoolean;";
    // Field.Text passes through the field's OnGetText, which AsString does not. That is how dBASE
    // text arrives in UTF-8 and a memo arrives as its contents.
    return control + ".Text := " + FieldByName(row) + ".Text;";
}
std::string EmptyControl(const FieldRow& row, const std::string& control) {
    if (HoldsKeyValue(row))
        return control + ".KeyValue := Null;";
    if (HoldsBoolean(row))
        return control + ".Checked := False;";
    return control + ".Text := '';";
}
// Writes the control's value back only when it is no longer the field's
// own, which the form showed (SaveText does so for text: Shown is the
// text's place in ShownText).
void SaveFromControl(LineWriter& out, const FieldRow& row, const std::string& control, std::size_t& shown) {
    // VarToStr turns Null into an empty string, so an empty lookup over an empty field compares
    // equal and nothing is written.
    if (HoldsKeyValue(row)) {
        out.Line(4, "if VarToStr(" + control + ".KeyValue) <> " + FieldByName(row) + ".AsString then");
        out.Line(6, FieldByName(row) + ".Value := " + control + ".KeyValue;");
    } else if (HoldsBoolean(row)) {
        out.Line(4, "if " + control + ".Checked <> " + FieldByName(row) + ".AsBoolean then");
        out.Line(6, FieldByName(row) + ".AsBoolean := " + control + ".Checked;");
    } else {
        // The counter moves on for text controls only. For an edit, a check box and another edit
        // the calls use ShownText[0] and ShownText[1], the places FormShow filled for the same two
        // controls.
        out.Line(4, "SaveText(" + FieldByName(row) + ", " + control + ".Text, ShownText[" +
                        std::to_string(shown++) + "]);");
    }
}

// True when the unit writes a lookup's KeyValue: both the constant Null and the VarToStr of
// SaveFromControl come from the Variants unit.
bool UsesNull(const GenerationRequest& request) {
    if (request.FormKind != fkRecordEdit)
        return false;
    for (std::size_t i : EditedRows(request))
        if (HoldsKeyValue(request.FieldRows[i]))
            return true;
    return false;
}

// The views in the result point to string literals and to the constant tables, not to the members,
// so they outlive the member list. The order counts in Pascal: a name that two units declare is
// taken from the later one.
std::vector<std::string_view> UnitsOf(const GenerationRequest& request, const Members& members,
                                      const LazarusStorageTraits& storage) {
    std::vector<std::string_view> units = {"SysUtils", "Classes", "Graphics", "Controls", "StdCtrls",
                                           "Forms",    "DBCtrls", "DB",       "ExtCtrls"};
    // Skips a unit already listed, since Pascal rejects a duplicate in the uses clause, and the
    // empty name LazarusUnitOfClass gives for a class it does not know.
    auto add = [&](std::string_view unit) {
        if (!unit.empty() && std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    };
    // Brings in the units of the datasets, the connection and the less common controls, so a new
    // component class needs a row in the class tables for its unit to appear here.
    for (const Member& m : members)
        add(LazarusUnitOfClass(m.className));
    if (IsDbfStorage(storage)) {
        add("dbf_lang");      // the code page of a language driver
        add("dbf_common");    // the dBASE versions
        add("LConvEncoding"); // the tables' code page to UTF-8 and back
    }
    if (AsksForLogin(request, storage))
        add("Dialogs"); // the login is asked with its input boxes
    if (UsesNull(request))
        add("Variants");
    return units;
}

// Fills rows of at most 76 characters before the indent. The nine fixed units show it: up to "DB,"
// the row has 68 characters, a space and "ExtCtrls," would make 78, so ExtCtrls opens the second
// row.
void WriteUses(LineWriter& out, const std::vector<std::string_view>& units) {
    out.Line("uses");
    // The user's date, time and number formats, which Free Pascal leaves at
    // its own defaults on Unix unless this unit loads them.
    out.Line(2, "{$IFDEF UNIX}clocale,{$ENDIF}");
    std::string line;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::string next = std::string(units[i]) + (i + 1 < units.size() ? "," : ";");
        // The test for an empty row keeps a unit name longer than the limit from producing a blank
        // line before it.
        if (!line.empty() && line.size() + 1 + next.size() > 76) {
            out.Line(2, line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + next;
    }
    // The last unit is still in the buffer when the loop ends, closed with a semicolon instead of
    // a comma.
    out.Line(2, line);
}

// Declares what the other writers implement. Components and event handlers stand before "private",
// in the published part of the class, because the LCL looks them up there by name when it loads
// the form file.
void WriteClass(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                const Members& members, const LazarusStorageTraits& storage) {
    out.Line(2, "T" + request.FormName + " = class(TForm)");
    for (const Member& m : members)
        out.Line(4, m.name + ": " + m.className + ";");
    out.Line(4, "procedure FormCreate(Sender: TObject);");
    out.Line(4, "procedure " + names.DatasetName + "AfterOpen(DataSet: TDataSet);");
    if (IsDbfStorage(storage)) {
        out.Line(4, "procedure FormDestroy(Sender: TObject);");
        out.Line(4, "procedure DbfLanguageWarning(Dbf: TDbf; var Action: TDbfLanguageAction);");
        out.Line(4, "procedure DbfBeforeOpen(DataSet: TDataSet);");
        out.Line(4, "procedure DbfBeforeWrite(DataSet: TDataSet);");
        // The shared handler is declared only when a detail or lookup dataset exists; the main
        // dataset has an AfterOpen of its own.
        if (HasOtherDataset(request))
            out.Line(4, "procedure DbfAfterOpen(DataSet: TDataSet);");
        out.Line(4, "procedure DbfFieldGetText(Sender: TField; var aText: string; DisplayText: Boolean);");
        out.Line(4, "procedure DbfFieldSetText(Sender: TField; const aText: string);");
    } else {
        if (HasOtherDataset(request))
            out.Line(4, "procedure QueryAfterOpen(DataSet: TDataSet);");
        out.Line(4, "procedure MemoGetText(Sender: TField; var aText: string; DisplayText: Boolean);");
    }
    if (HasDbfDetail(request, storage))
        out.Line(4, "procedure " + names.DatasetName + "AfterScroll(DataSet: TDataSet);");
    if (FiltersDbfDetail(request, storage))
        out.Line(4, "procedure " + names.DetailDatasetName +
                        "FilterRecord(DataSet: TDataSet; var Accept: Boolean);");
    if (request.FormKind == fkRecordEdit) {
        out.Line(4, "procedure FormShow(Sender: TObject);");
        out.Line(4, "procedure btnSaveClick(Sender: TObject);");
        out.Line(4, "procedure btnCancelClick(Sender: TObject);");
    }
    out.Line(2, "private");
    // These methods are called from code alone, so they need not be visible to the form loader.
    if (IsDbfStorage(storage)) {
        out.Line(4, "procedure PrepareDbfFields(DataSet: TDataSet);");
        out.Line(4, "procedure CheckDbfMemo(Dbf: TDbf);");
        out.Line(4, "procedure DbfStatus(const Text: string);");
    } else {
        out.Line(4, "procedure PrepareQueryFields(DataSet: TDataSet);");
    }
    out.Line(2, "public");
    if (request.FormKind == fkRecordEdit) {
        // Public so that the code that shows the form can choose between editing and inserting
        // first. A new object's fields are zeroed, which makes the starting value dsInactive, the
        // state FormShow turns into dsEdit.
        out.Line(4, "FormState: TDataSetState;");
        out.Line(4, "ShownText: array of string; // what each text control showed");
    }
    out.Line(2, "end;");
}

// The SQLdb queries of the form, the main one first.
std::vector<std::string> Queries(const GenerationRequest& request, const GenerationNames& names) {
    // Lists the lookup query last, unlike the opening order in WriteFormCreate; this list only
    // serves to set properties, where order has no effect.
    std::vector<std::string> queries{names.DatasetName};
    if (request.FormKind == fkMasterDetail)
        queries.push_back(names.DetailDatasetName);
    if (FormHasLookupDataset(request))
        queries.push_back(names.LookupDatasetName);
    return queries;
}

// Writes two methods: FormCreate, which sets up and opens the datasets, and the main dataset's
// AfterOpen, which runs during that opening.
void WriteFormCreate(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                     const LazarusStorageTraits& storage) {
    out.Line("procedure T" + request.FormName + ".FormCreate(Sender: TObject);");
    if (IsDbfStorage(storage)) {
        out.Line("var");
        out.Line(2, "Dots: Boolean;");
    }
    out.Line("begin");
    // These settings come before the Open calls because they govern how a query is prepared and
    // kept open. The main query alone gets the update options here; UsePrimaryKeyAsKey is switched
    // off for the detail and lookup queries too.
    if (!IsDbfStorage(storage)) {
        out.Line(
            2, "// " + std::string(LazarusConnectionName) +
                   " precedes the queries in the form file: freed after them, it never closes an open one.");
        out.Line(2, "// Without these options Post changes the query's cache only, never the table.");
        out.Line(2, names.DatasetName +
                        ".Options := [sqoAutoApplyUpdates, sqoAutoCommit, sqoKeepOpenOnCommit];");
        for (const std::string& query : Queries(request, names)) {
            out.Line(
                2, "// Looking the key up runs PRAGMA index_info on an unquoted index name (SQLite fails on "
                   "a dot): the keyed statements are used.");
            out.Line(2, query + ".UsePrimaryKeyAsKey := False;");
        }
    }
    // The lookup list first: the lookup combo box finds its rows when the main table shows its first.
    std::vector<std::string> opened;
    if (FormHasLookupDataset(request))
        opened.push_back(names.LookupDatasetName);
    // The detail opens after its master: on a dBASE folder its filter tests the master's Active
    // first and would accept no row while the master is closed.
    opened.push_back(names.DatasetName);
    if (request.FormKind == fkMasterDetail)
        opened.push_back(names.DetailDatasetName);
    if (IsDbfStorage(storage)) {
        // TDbf names the .MDX of a table it reads from streams ".mdx", which SysUtils takes for a
        // name without extension unless told otherwise: TDbf would then read the .MDX as an .NDX,
        // find no tag in it and leave it out of date.
        out.Line(2, "Dots := FirstDotAtFileNameStartIsExtension;");
        // This is a global variable of SysUtils, shared by the whole program, so the old value is
        // kept in Dots and put back after the tables have opened.
        out.Line(2, "FirstDotAtFileNameStartIsExtension := True;");
        // A table that cannot open (a missing memo file) says why on the form, which shows all the same.
        out.Line(2, "try");
        // All tables open in one try block, so the first failure skips the rest: if the lookup
        // table cannot open, the main one stays closed too. The record-editing handlers therefore
        // test Active before they touch a field.
        for (const std::string& dataset : opened)
            out.Line(4, dataset + ".Open;");
        out.Line(2, "except");
        out.Line(4, "on E: Exception do");
        out.Line(6, "DbfStatus(E.Message);");
        out.Line(2, "end;");
        // Reached after a failure as well, because the except branch above handles the exception
        // and does not raise it again.
        out.Line(2, "FirstDotAtFileNameStartIsExtension := Dots;");
    } else {
        // No try block surrounds these calls, so a failed connection or statement leaves
        // FormCreate as an exception.
        for (const std::string& dataset : opened)
            out.Line(2, dataset + ".Open;");
    }
    out.Line("end;");
    out.Line("");
    out.Line("procedure T" + request.FormName + "." + names.DatasetName + "AfterOpen(DataSet: TDataSet);");
    out.Line("begin");
    out.Line(2, IsDbfStorage(storage) ? "PrepareDbfFields(DataSet);" : "PrepareQueryFields(DataSet);");
    out.Line(2, "{read DisplayLabels from INI file}");
    out.Line("end;");
    out.Line("");
}

// The SQL counterpart of WriteDbfHandlers. Main, detail and lookup queries all end in
// PrepareQueryFields, so a change to the field setup is made in one place.
void WriteQueryHandlers(LineWriter& out, const GenerationRequest& request) {
    const std::string form = "T" + request.FormName + ".";
    if (HasOtherDataset(request)) {
        out.Line("procedure " + form + "QueryAfterOpen(DataSet: TDataSet);");
        out.Line("begin");
        out.Line(2, "PrepareQueryFields(DataSet);");
        out.Line("end;");
        out.Line("");
    }
    out.Line("procedure " + form + "PrepareQueryFields(DataSet: TDataSet);");
    out.Line("var");
    out.Line(2, "I: Integer;");
    out.Line("begin");
    out.Line(2, "for I := 0 to DataSet.Fields.Count - 1 do");
    out.Line(4, "if DataSet.Fields[I] is TMemoField then");
    out.Line(
        6, "// A memo's Text is \"(MEMO)\", in a grid and in the form's handlers alike: it gives its text.");
    out.Line(6, "DataSet.Fields[I].OnGetText := MemoGetText;");
    out.Line("end;");
    out.Line("");
    out.Line("procedure " + form + "MemoGetText(Sender: TField; var aText: string; DisplayText: Boolean);");
    out.Line("begin");
    // AsString reads the stored value without calling OnGetText, so the handler does not call
    // itself; Sender.Text here would recurse.
    out.Line(2, "aText := Sender.AsString;");
    out.Line("end;");
    out.Line("");
}

// Writes the bodies of the TDbf handlers. The methods may come in any order, as the class declares
// them, but the plain function DbfEncoding has to precede the two field handlers that call it.
void WriteDbfHandlers(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                      const LazarusStorageTraits& storage) {
    const std::string form = "T" + request.FormName + ".";
    WriteDbfOpenHandlers(out, form);
    out.Line("procedure " + form + "DbfLanguageWarning(Dbf: TDbf; var Action: TDbfLanguageAction);");
    out.Line("begin");
    out.Line(
        2, "// TDbf opens a table of a language driver it does not know (Windows-1251 on Linux) read-only.");
    out.Line(2, "Action := laForceANSI;");
    out.Line("end;");
    out.Line("");
    if (HasOtherDataset(request)) {
        out.Line("procedure " + form + "DbfAfterOpen(DataSet: TDataSet);");
        out.Line("begin");
        out.Line(2, "PrepareDbfFields(DataSet);");
        out.Line("end;");
        out.Line("");
    }
    out.Line("procedure " + form + "PrepareDbfFields(DataSet: TDataSet);");
    out.Line("var");
    out.Line(2, "I: Integer;");
    out.Line("begin");
    out.Line(2, "CheckDbfMemo(DataSet as TDbf);");
    out.Line(2, "for I := 0 to DataSet.Fields.Count - 1 do");
    out.Line(4, "if DataSet.Fields[I] is TFloatField then");
    out.Line(6, "// TDbf takes the decimals of N(w,d) for significant digits: 12.50 would show, and be "
                "saved, as 13.");
    // The precision is the number of significant digits a Double holds reliably. The line ends
    // without a semicolon because Pascal allows none before the else that follows.
    out.Line(6, "TFloatField(DataSet.Fields[I]).Precision := 15");
    out.Line(4, "else if (DataSet.Fields[I] is TStringField) or (DataSet.Fields[I] is TMemoField) then");
    out.Line(4, "begin");
    out.Line(6, "// The table keeps text and memos in its own code page; the LCL shows and edits UTF-8.");
    out.Line(6, "DataSet.Fields[I].OnGetText := DbfFieldGetText;");
    out.Line(6, "DataSet.Fields[I].OnSetText := DbfFieldSetText;");
    out.Line(4, "end;");
    out.Line(2, "// TDbf takes a dBASE III table with a language driver for a dBASE IV one and would write");
    out.Line(2, "// its memos in dBASE IV blocks, which other programs read as garbage.");
    // The header byte is tested so that tables of other versions keep the memo format TDbf chose,
    // and MemoFile is tested against nil before its version is set.
    out.Line(2, "with (DataSet as TDbf).DbfFile do");
    out.Line(4, "if (PByte(Header)^ = $83) and (MemoFile <> nil) then");
    out.Line(6, "MemoFile.DbfVersion := xBaseIII;");
    out.Line(
        2,
        "// The controls read the fields as the table opened, before the lines above: they read them again.");
    // Stays last, so that the controls read again with the precision and the text handlers in
    // place. Refresh does not fire AfterOpen, so this does not start the preparation over.
    out.Line(2, "DataSet.Refresh;");
    out.Line("end;");
    out.Line("");
    out.Line("// The code page of the field's table, as LConvEncoding names it: the one its language driver");
    out.Line("// declares, else the one its description was read in (the table's Tag).");
    out.Line("function DbfEncoding(Field: TField): string;");
    out.Line("begin");
    // A driver with code page 1251 gives 'cp1251'. One without a code page gives 'cp0', and the
    // next lines replace it by the Tag: a Tag of 866 yields 'cp866'.
    out.Line(2, "Result := 'cp' + IntToStr(LangId_To_CodePage[(Field.DataSet as TDbf).LanguageID]);");
    out.Line(2, "if Result = 'cp0' then");
    out.Line(4, "Result := 'cp' + IntToStr(Field.DataSet.Tag);");
    out.Line("end;");
    out.Line("");
    out.Line("procedure " + form +
             "DbfFieldGetText(Sender: TField; var aText: string; DisplayText: Boolean);");
    out.Line("begin");
    // Reads the stored bytes through AsString, which bypasses OnGetText and so cannot recurse.
    out.Line(2, "aText := ConvertEncoding(Sender.AsString, DbfEncoding(Sender), EncodingUTF8);");
    out.Line("end;");
    out.Line("");
    out.Line("procedure " + form + "DbfFieldSetText(Sender: TField; const aText: string);");
    out.Line("begin");
    // The inverse of DbfFieldGetText, using the same DbfEncoding so that text shown and saved
    // unchanged returns to the same code page. Assigning AsString does not call OnSetText again.
    out.Line(2, "Sender.AsString := ConvertEncoding(aText, EncodingUTF8, DbfEncoding(Sender));");
    out.Line("end;");
    out.Line("");
    if (HasDbfDetail(request, storage)) {
        out.Line("procedure " + form + names.DatasetName + "AfterScroll(DataSet: TDataSet);");
        out.Line("begin");
        // Opening the master already fires AfterScroll, at a time when the detail is still closed,
        // and Refresh on a closed dataset raises an exception. Once it is open, Refresh makes the
        // filter run again with the master's new values.
        out.Line(2, "if " + names.DetailDatasetName + ".Active then");
        out.Line(4, names.DetailDatasetName + ".Refresh;");
        out.Line("end;");
        out.Line("");
    }
    if (FiltersDbfDetail(request, storage)) {
        out.Line("procedure " + form + names.DetailDatasetName +
                 "FilterRecord(DataSet: TDataSet; var Accept: Boolean);");
        out.Line("begin");
        out.Line(2, "// The detail shows the rows whose link fields hold the master's values.");
        // Starting with Active lets each link be appended with "and", and short-circuit evaluation
        // stops there before a field of a closed master is read. All links must match, and they
        // are compared as strings.
        std::string condition = names.DatasetName + ".Active";
        for (const LinkField& link : request.LinkFields)
            condition += " and\n    (DataSet.FieldByName(" + QuotedString(Win1251ToUtf8(link.detail)) +
                         ").AsString = " + names.DatasetName + ".FieldByName(" +
                         QuotedString(Win1251ToUtf8(link.master)) + ").AsString)";
        // The condition holds line breaks, while the writer is given one line at a time with its
        // indent. Two link fields make three lines: the Active test and one comparison each; the
        // piece after the last break is written below the loop.
        std::size_t start = 0;
        std::string text = "Accept := " + condition + ";";
        for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            out.Line(2, text.substr(start, nl - start));
        out.Line(2, text.substr(start));
        out.Line("end;");
        out.Line("");
    }
}

// Writes FormShow, SaveText, btnSaveClick and btnCancelClick. The first three share ShownText:
// FormShow records what each text control displayed, and saving compares against it.
void WriteRecordEdit(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const std::vector<std::size_t> rows = EditedRows(request);
    // Names are made for all rows, left-out ones included, so that controls[i] belongs to
    // FieldRows[i]. AddFieldMembers makes the same call, which keeps these names equal to the
    // declared components.
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    const std::string form = "T" + request.FormName + ".";
    out.Line("procedure " + form + "FormShow(Sender: TObject);");
    out.Line("begin");
    out.Line(2, "// A table that did not open (the form says why) has no record to show.");
    out.Line(2, "if not " + names.DatasetName + ".Active then");
    out.Line(4, "Exit;");
    out.Line(2, "// Shown without FormState set, the form edits the current record.");
    out.Line(2, "if FormState = dsInactive then");
    out.Line(4, "FormState := dsEdit;");
    out.Line(2, "if FormState = dsEdit then");
    out.Line(2, "with " + names.DatasetName + " do { read Data from " + names.DatasetName +
                    " to Edit Controls }");
    out.Line(2, "begin");
    for (std::size_t i : rows)
        out.Line(4, ShowInControl(request.FieldRows[i], controls[i]));
    out.Line(2, "end else");
    out.Line(2, "if FormState = dsInsert then");
    out.Line(2, "begin { empty Edit Controls }");
    for (std::size_t i : rows)
        out.Line(4, EmptyControl(request.FieldRows[i], controls[i]));
    out.Line(2, "end;");
    std::vector<std::string> texts;
    // Must pick the same controls in the same order as the text branch of SaveFromControl, or
    // SaveText would compare a control with another one's text.
    for (std::size_t i : rows)
        if (!HoldsKeyValue(request.FieldRows[i]) && !HoldsBoolean(request.FieldRows[i]))
            texts.push_back(controls[i]);
    // The text is taken from the controls after they were filled, not from the fields, because a
    // control may alter what it is given. It covers both states: on insert the recorded texts are
    // those of the emptied controls.
    out.Line(2, "SetLength(ShownText, " + std::to_string(texts.size()) + ");");
    for (std::size_t k = 0; k < texts.size(); ++k)
        out.Line(2, "ShownText[" + std::to_string(k) + "] := " + texts[k] + ".Text;");
    out.Line("end;");
    out.Line("");
    // SaveText is a plain procedure, not a method, so it has to be written before btnSaveClick,
    // which calls it.
    WriteSaveTextProcedure(out, 2, "Field.Text := Text;");
    out.Line("procedure " + form + "btnSaveClick(Sender: TObject);");
    out.Line("begin");
    out.Line(2, "if not " + names.DatasetName + ".Active then");
    out.Line(4, "Exit; // a table that did not open has no record to save");
    out.Line(2, "with " + names.DatasetName + " do { write the changed Edit Controls to " +
                    names.DatasetName + " }");
    out.Line(2, "begin");
    // Field values can be assigned only while the dataset is editing or inserting, so this switch
    // precedes the assignments below.
    out.Line(4, "case FormState of");
    out.Line(6, "dsEdit:   Edit;");
    out.Line(6, "dsInsert: Insert;");
    out.Line(4, "end {case};");
    // Starts at the first place of ShownText and is passed by reference through the loop, counting
    // the text controls already written.
    std::size_t shown = 0;
    for (std::size_t i : rows)
        SaveFromControl(out, request.FieldRows[i], controls[i], shown);
    for (std::size_t i : BinaryRows(request))
        out.Line(4, "// " + BinaryFieldLeftOut(QuotedString(Win1251ToUtf8(request.FieldRows[i][colName]))));
    // Comes before the test of Modified, which would otherwise miss changes still held in the
    // controls.
    out.Line(4, "UpdateRecord; // the data-aware controls hand over what the user changed in them");
    out.Line(4,
             "// Post would write every column back, changed or not: with nothing changed it is not called.");
    out.Line(4, "if Modified then");
    out.Line(6, "Post");
    out.Line(4, "else");
    // Leaves the edit or insert state without writing; an insert in which nothing was entered adds
    // no record.
    out.Line(6, "Cancel;");
    out.Line(2, "end;");
    // Stands after the end of the "with" block on purpose: here it closes the form, while inside
    // the block the same word would close the dataset.
    out.Line(2, "Close;");
    out.Line("end;");
    out.Line("");
    out.Line("procedure " + form + "btnCancelClick(Sender: TObject);");
    out.Line("begin");
    // Resets the state, so that the next showing edits the current record unless the caller sets
    // FormState again.
    out.Line(2, "FormState := dsInactive;");
    out.Line(2, "Close;");
    out.Line("end;");
    out.Line("");
}

// Dates show and are read back with four-digit years on every form: with
// two, Free Pascal's default, a date of 1960 saved from its text comes back
// as 2060.
void WriteFourDigitYears(LineWriter& out) {
    out.Line("// Dates show and are read back with four-digit years: with two (Free Pascal's");
    out.Line("// default 'd-m-yy') a date of 1960 saved from its text would become 2060. The");
    out.Line("// user's locale (clocale loads it at start) keeps its order and separator;");
    out.Line("// without one the dates are ISO dates.");
    out.Line("procedure UseFourDigitYears;");
    // The whole var section is conditional, since Pascal does not accept the keyword with no
    // variable after it.
    out.Line("{$IFDEF UNIX}");
    out.Line("var");
    out.Line(2, "Locale: string;");
    out.Line("{$ENDIF}");
    out.Line("begin");
    out.Line(2, "{$IFDEF UNIX}");
    // The variables are asked in the order POSIX gives them: LC_ALL overrides LC_TIME, and LANG is
    // the fallback.
    out.Line(2, "Locale := GetEnvironmentVariable('LC_ALL');");
    out.Line(2, "if Locale = '' then");
    out.Line(4, "Locale := GetEnvironmentVariable('LC_TIME');");
    out.Line(2, "if Locale = '' then");
    out.Line(4, "Locale := GetEnvironmentVariable('LANG');");
    // The last test catches names such as C.UTF-8, which carry an encoding but no regional
    // formats, just like plain C.
    out.Line(2, "if (Locale = '') or (Locale = 'C') or (Locale = 'POSIX') or (Pos('C.', Locale) = 1) then");
    out.Line(2, "begin");
    out.Line(4, "DefaultFormatSettings.ShortDateFormat := 'yyyy-mm-dd';");
    out.Line(4, "DefaultFormatSettings.DateSeparator := '-';");
    out.Line(4, "Exit;");
    out.Line(2, "end;");
    out.Line(2, "{$ENDIF}");
    out.Line(2, "with DefaultFormatSettings do");
    // Without this test a format that already has 'yyyy' would grow to six letters. Only the first
    // 'yy' is replaced: 'd-m-yy' becomes 'd-m-yyyy', and order and separators stay as they were.
    out.Line(4, "if Pos('YYYY', UpperCase(ShortDateFormat)) = 0 then");
    out.Line(6, "ShortDateFormat := StringReplace(ShortDateFormat, 'yy', 'yyyy', [rfIgnoreCase]);");
    out.Line("end;");
    out.Line("");
}

// The connection's LoginPrompt asks through the database library's login
// hook, which the LCL leaves empty: the unit fills it unless the program has.
void WriteLoginQuestion(LineWriter& out) {
    // The parameter list has to match the type of LoginDialogExProc, to which WriteInitialization
    // assigns this function. Cancelling either box returns False; the password is asked only after
    // the user name was confirmed, and True hides what is typed.
    out.Line("function AskLogin(const ADatabaseName: string; var AUserName, APassword: string;");
    out.Line(2, "UserNameReadOnly: Boolean): Boolean;");
    out.Line("begin");
    out.Line(2, "Result := InputQuery(ADatabaseName, 'User name', AUserName);");
    out.Line(2, "if Result then");
    out.Line(4, "Result := InputQuery(ADatabaseName, 'Password', True, APassword);");
    out.Line("end;");
    out.Line("");
}

// The initialization section runs at program start, before a form is created, so the date format
// and the login hook are in place when FormCreate opens the datasets.
void WriteInitialization(LineWriter& out, bool asksForLogin) {
    out.Line("initialization");
    out.Line(2, "UseFourDigitYears;");
    if (asksForLogin) {
        out.Line(2, "if not Assigned(LoginDialogExProc) then");
        out.Line(4, "LoginDialogExProc := AskLogin;");
    }
    out.Line("");
}

// In the grid layout one grid stands for all fields. Otherwise each included row adds a label and
// a control.
void AddFieldMembers(Members& members, const GenerationRequest& request) {
    if (request.FieldLayout == flGrid) {
        members.push_back({"DBGrid1", "TDBGrid"});
        return;
    }
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    for (std::size_t i = 0; i < request.FieldRows.size(); ++i) {
        if (!request.FieldRows[i].Included())
            continue;
        // The label is named from the row's index and the control from the same place in the list,
        // so a left-out row leaves a gap and does not shift the names after it.
        members.push_back({LabelName(i), "TLabel"});
        members.push_back(
            {controls[i], LazarusControlOf(FieldControlClass(request, request.FieldRows[i])).className});
    }
}

} // namespace

// Gives the components that the class declares and from which UnitsOf derives its units. It throws
// GeneratorError through LazarusStorageOf when the storage cannot be used.
ComponentDeclarations LazarusFormMembers(const GenerationRequest& request, const GenerationNames& names) {
    const LazarusStorageTraits& storage = LazarusStorageOf(request);
    const std::string dataset(storage.datasetClass);
    Members members;
    AddFieldMembers(members, request);
    // TDbf opens files directly; only the SQL storages need a connection and a transaction.
    if (!IsDbfStorage(storage)) {
        members.push_back({LazarusConnectionName, std::string(storage.connectionClass)});
        members.push_back({LazarusTransactionName, "TSQLTransaction"});
    }
    members.push_back({names.DatasetName, dataset});
    members.push_back({names.DatasourceName, "TDataSource"});
    if (FormHasLookupDataset(request)) {
        members.push_back({names.LookupDatasetName, dataset});
        members.push_back({names.LookupSourceName, "TDataSource"});
    }
    // A record-editing form saves or cancels through its buttons, so it gets no navigator for the
    // main dataset.
    if (request.FormKind == fkRecordEdit) {
        members.push_back({"btnSave", "TBitBtn"});
        members.push_back({"btnCancel", "TBitBtn"});
    } else {
        members.push_back({"DBNavigator1", "TDBNavigator"});
    }
    members.push_back({"Panel1", "TPanel"});
    if (IsDbfStorage(storage))
        members.push_back({"lblDbfStatus", "TLabel"}); // why a table is read-only or did not open
    members.push_back({"Panel2", "TPanel"});
    // The detail is shown in a grid of its own whatever layout the main fields use.
    if (request.FormKind == fkMasterDetail) {
        members.push_back({"DBNavigator2", "TDBNavigator"});
        members.push_back({"Panel3", "TPanel"});
        members.push_back({"DBGrid2", "TDBGrid"});
        members.push_back({names.DetailDatasetName, dataset});
        members.push_back({names.DetailSourceName, "TDataSource"});
    }
    if (request.FieldLayout != flGrid)
        members.push_back({"ScrollBox", "TScrollBox"});
    return members;
}

void WriteLazarusUnit(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    // Resolved before the first line is written: a refused table or field throws here and leaves
    // the output untouched.
    const LazarusStorageTraits& storage = LazarusStorageOf(request);
    const Members members = LazarusFormMembers(request, names);
    out.Line("unit " + names.UnitName + ";");
    out.Line("");
    // Delphi mode lets the unit assign handlers without the @ operator, as in OnGetText :=
    // MemoGetText, and H+ makes string a long string instead of one limited to 255 characters.
    out.Line("{$mode delphi}{$H+}");
    out.Line("");
    out.Line("interface");
    out.Line("");
    WriteUses(out, UnitsOf(request, members, storage));
    out.Line("");
    out.Line("type");
    WriteClass(out, request, names, members, storage);
    out.Line("");
    out.Line("var");
    out.Line(2, request.FormName + ": T" + request.FormName + ";");
    out.Line("");
    out.Line("implementation");
    out.Line("");
    out.Line("{$R *.lfm}");
    out.Line("");
    if (IsDbfStorage(storage))
        WriteDbfFileHelpers(out);
    WriteFormCreate(out, request, names, storage);
    if (IsDbfStorage(storage))
        WriteDbfHandlers(out, request, names, storage);
    else
        WriteQueryHandlers(out, request);
    if (request.FormKind == fkRecordEdit)
        WriteRecordEdit(out, request, names);
    // Written before the initialization section, as AskLogin is, because both are plain routines
    // that Pascal must have seen before the section uses them.
    WriteFourDigitYears(out);
    if (AsksForLogin(request, storage))
        WriteLoginQuestion(out);
    WriteInitialization(out, AsksForLogin(request, storage));
    out.Line("end.");
}

} // namespace velkar
