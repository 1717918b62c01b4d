#include <initializer_list>
#include <sstream>

#include "FormTextQuoting.h"
#include "LazarusTables.h"
#include "LazarusWriters.h"
#include "LookupControls.h"
#include "RecordEditFields.h"
#include "SqlStatementWriter.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

void Lines(LineWriter& out, int blanks, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        out.Line(blanks, line);
}

// A string of the request (Windows-1251) as the form file quotes it, in UTF-8.
std::string Quoted(std::string_view text1251) {
    return QuotedString(Win1251ToUtf8(text1251));
}

// Lines written in Windows-1251 by a shared writer (the SQL statements),
// put into the form file in UTF-8.
template <typename Write> void InUtf8(LineWriter& out, Write write) {
    std::ostringstream text;
    LineWriter capture(text, "form text");
    write(capture);
    std::istringstream lines(Win1251ToUtf8(text.str()));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.Line(line);
    }
}

void WriteFormHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                   const LazarusStorageTraits& storage) {
    out.Line("object " + request.FormName + ": T" + request.FormName);
    Lines(out, 2, {"Left = 200", "Top = 100", "Width = 400"});
    out.Line(2, request.FormKind == fkMasterDetail ? "Height = 400" : "Height = 300");
    out.Line(2, "Caption = " + Quoted("Form " + names.TableIdent));
    // The layout is measured for an 8-point font; the LCL's default one is
    // wider and would let the labels run into their controls.
    Lines(out, 2, {"Font.Height = -11", "Position = poScreenCenter", "OnCreate = FormCreate"});
    if (IsDbfStorage(storage))
        out.Line(2, "OnDestroy = FormDestroy"); // closes the tables and frees their file streams
    if (request.FormKind == fkRecordEdit)
        out.Line(2, "OnShow = FormShow");
}

void WriteNavigator(LineWriter& out, int blanks, const char* name, const std::string& dataSource) {
    out.Line(blanks, std::string("object ") + name + ": TDBNavigator");
    Lines(out, blanks + 2, {"Left = 10", "Top = 10", "Width = 220", "Height = 25"});
    out.Line(blanks + 2, "DataSource = " + dataSource);
    out.Line(blanks + 2, "TabOrder = 0");
    out.Line(blanks, "end");
}

void WriteButton(LineWriter& out, const char* name, const char* left, const char* caption,
                 const char* tabOrder, const char* onClick) {
    out.Line(4, std::string("object ") + name + ": TBitBtn");
    Lines(out, 6, {left, "Top = 10", "Width = 70", "Height = 25", caption, tabOrder, onClick});
    out.Line(4, "end");
}

// The status line of a dBASE form: why a table is read-only or did not
// open; empty while all is well.
void WriteDbfStatus(LineWriter& out) {
    out.Line(4, "object lblDbfStatus: TLabel");
    Lines(out, 6,
          {"Left = 240", "Top = 4", "Width = 150", "Height = 37", "AutoSize = False", "WordWrap = True",
           "Font.Color = clMaroon", "Caption = ''"});
    out.Line(4, "end");
}

void WriteTopPanel(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                   const LazarusStorageTraits& storage) {
    out.Line(2, "object Panel1: TPanel");
    Lines(out, 4, {"Left = 0", "Top = 0", "Width = 396", "Height = 45", "Align = alTop", "TabOrder = 0"});
    if (request.FormKind == fkRecordEdit) {
        WriteButton(out, "btnSave", "Left = 10", "Caption = '&Save'", "TabOrder = 0",
                    "OnClick = btnSaveClick");
        WriteButton(out, "btnCancel", "Left = 90", "Caption = '&Cancel'", "TabOrder = 1",
                    "OnClick = btnCancelClick");
    } else {
        WriteNavigator(out, 4, "DBNavigator1", names.DatasourceName);
    }
    if (IsDbfStorage(storage))
        WriteDbfStatus(out);
    out.Line(2, "end");
}

void WriteDataGrid(LineWriter& out, int blanks, const char* name, const std::string& dataSource) {
    out.Line(blanks, std::string("object ") + name + ": TDBGrid");
    Lines(out, blanks + 2, {"Left = 0", "Top = 320", "Width = 392", "Height = 80", "Align = alClient"});
    out.Line(blanks + 2, "DataSource = " + dataSource);
    Lines(out, blanks + 2, {"TabOrder = 3", "TitleFont.Style = [fsBold]"});
    out.Line(blanks, "end");
}

void WriteLabel(LineWriter& out, const FieldRow& row, const PlacedField& p, bool horizontal,
                const std::string& control) {
    out.Line(6, "object " + LabelName(p.index) + ": TLabel");
    out.Line(8, "Left = " + std::to_string(p.label.left));
    out.Line(8, "Top = " + std::to_string(p.label.top));
    out.Line(8, "Width = " + std::to_string(p.label.width));
    out.Line(8, "Height = " + std::to_string(p.label.height));
    if (!horizontal) {
        // An LCL label sizes itself to its text unless told not to, and then
        // has no room to justify it in.
        out.Line(8, "Alignment = taRightJustify");
        out.Line(8, "AutoSize = False");
    }
    out.Line(8, "Caption = " + Quoted(row[colLabel]));
    out.Line(8, "FocusControl = " + control);
    out.Line(6, "end");
}

// The LCL's lookup combo: its list source, key field and list field.
void WriteLookupLines(LineWriter& out, const FieldRow& row, const GenerationRequest& request,
                      const GenerationNames& names) {
    if (!request.LookupTableName.empty())
        out.Line(8, "ListSource = " + names.LookupSourceName);
    const std::string& key = request.LookupKeyField.empty() ? row[colName] : request.LookupKeyField;
    const std::string& display =
        request.LookupDisplayField.empty() ? row[colName] : request.LookupDisplayField;
    out.Line(8, "KeyField = " + Quoted(key));
    out.Line(8, "ListField = " + Quoted(display));
}

void WriteControl(LineWriter& out, const FieldRow& row, const PlacedField& p, const std::string& name,
                  const GenerationRequest& request, const GenerationNames& names) {
    const LazarusControl control = LazarusControlOf(FieldControlClass(request, row));
    out.Line(6, "object " + name + ": " + control.className);
    out.Line(8, "Left = " + std::to_string(p.control.left));
    out.Line(8, "Top = " + std::to_string(p.control.top));
    out.Line(8, "Width = " + std::to_string(p.control.width));
    out.Line(8, "Height = " + std::to_string(p.control.height));
    if (control.lookup)
        WriteLookupLines(out, row, request, names);
    if (UpperCase1251(row[colEdit]) != "TEDIT") {
        out.Line(8, "DataField = " + Quoted(row[colName]));
        out.Line(8, "DataSource = " + names.DatasourceName);
    }
    if (control.className == "TMemo")
        out.Line(8, "ScrollBars = ssAutoVertical");
    if (IsReadOnlyBinaryEdit(request, row))
        out.Line(8, "ReadOnly = True");
    if (control.tabOrder)
        out.Line(8, "TabOrder = " + std::to_string(p.index));
    out.Line(6, "end");
}

void WriteScrollBox(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                    const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    // No scroll bar margins (the LCL knows no such property) and no fixed
    // ranges: the LCL scrolls to the controls by itself.
    out.Line(4, "object ScrollBox: TScrollBox");
    Lines(out, 6,
          {"Left = 6", "Top = 6", "Width = 380", "Height = 216", "Align = alClient", "BorderStyle = bsNone",
           "TabOrder = 0"});
    const bool horizontal = request.FieldLayout == flHorizontal;
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    for (const PlacedField& p : PlaceFields(request, measures.LabelColumnWidth, textWidth)) {
        const FieldRow& row = request.FieldRows[p.index];
        WriteLabel(out, row, p, horizontal, controls[p.index]);
        WriteControl(out, row, p, controls[p.index], request, names);
    }
    out.Line(4, "end");
}

void WriteClientPanel(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                      const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    out.Line(2, "object Panel2: TPanel");
    Lines(out, 4, {"Left = 0", "Top = 45", "Width = 392", "Height = 228"});
    out.Line(4, request.FormKind == fkMasterDetail ? "Align = alTop" : "Align = alClient");
    Lines(out, 4, {"BevelInner = bvLowered", "BorderWidth = 4", "Caption = ''", "TabOrder = 1"});
    if (request.FieldLayout == flGrid)
        WriteDataGrid(out, 4, "DBGrid1", names.DatasourceName);
    else
        WriteScrollBox(out, request, names, measures, textWidth);
    out.Line(2, "end");
}

void WriteDetailPanels(LineWriter& out, const GenerationNames& names) {
    out.Line(2, "object Panel3: TPanel");
    Lines(out, 4, {"Left = 0", "Top = 274", "Width = 392", "Height = 45", "Align = alTop", "TabOrder = 2"});
    WriteNavigator(out, 4, "DBNavigator2", names.DetailSourceName);
    out.Line(2, "end");
    WriteDataGrid(out, 2, "DBGrid2", names.DetailSourceName);
}

// The SQLdb connection and its transaction, written before the datasets:
// the form frees its components in reverse order of creation, and a
// connection freed after its datasets closes them first ("Operation cannot
// be performed on an active dataset" otherwise).
void WriteConnection(LineWriter& out, const GenerationRequest& request, const LazarusStorageTraits& storage) {
    const StoragePlace& place = request.Storage;
    out.Line(2, std::string("object ") + LazarusConnectionName + ": " + std::string(storage.connectionClass));
    out.Line(4, "DatabaseName = " + QuotedString(place.database));
    out.Line(4, "Transaction = " + std::string(LazarusTransactionName));
    if (!place.host.empty())
        out.Line(4, "HostName = " + QuotedString(place.host));
    if (!place.user.empty())
        out.Line(4, "UserName = " + QuotedString(place.user));
    if (!storage.charSet.empty())
        out.Line(4, "CharSet = " + QuotedString(std::string(storage.charSet)));
    if (place.port > 0)
        out.Line(4, "Params.Strings = ( " + QuotedString("port=" + std::to_string(place.port)) + " )");
    // No password is written: a server asks for the login when the form
    // opens; a file or the engine in the process needs none.
    out.Line(4, AsksForLogin(request, storage) ? "LoginPrompt = True" : "LoginPrompt = False");
    Lines(out, 4, {"Left = 130", "Top = 35"});
    out.Line(2, "end");
    out.Line(2, std::string("object ") + LazarusTransactionName + ": TSQLTransaction");
    out.Line(4, "DataBase = " + std::string(LazarusConnectionName));
    Lines(out, 4, {"Left = 160", "Top = 35"});
    out.Line(2, "end");
}

void WriteSqlLines(LineWriter& out, const std::string& property, const std::string& statement1251) {
    out.Line(4, property + ".Strings = ( " + Quoted(statement1251) + " )");
}

void WriteQueryConnection(LineWriter& out) {
    out.Line(4, "DataBase = " + std::string(LazarusConnectionName));
    out.Line(4, "Transaction = " + std::string(LazarusTransactionName));
}

void WriteDataSource(LineWriter& out, const std::string& name, const std::string& dataset, int left,
                     int top) {
    out.Line(2, "object " + name + ": TDataSource");
    out.Line(4, "DataSet = " + dataset);
    out.Line(4, "Left = " + std::to_string(left));
    out.Line(4, "Top = " + std::to_string(top));
    out.Line(2, "end");
}

// A TDbf names its folder and file; every one answers the language driver
// question so that a table of a code page the library does not know opens
// for writing too.
void WriteDbfTable(LineWriter& out, const GenerationRequest& request, const std::string& table) {
    std::string folder = request.Storage.database;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    out.Line(4, "FilePath = " + QuotedString(folder));
    out.Line(4, "TableName = " + Quoted(table));
    // The code page of the table's text where its header declares none, as describe read it.
    out.Line(4, "Tag = " + std::to_string(DbfTextCodePage(request, table)));
    out.Line(4, "OnLanguageWarning = DbfLanguageWarning");
    out.Line(4, "BeforeOpen = DbfBeforeOpen");
}

void WriteMainDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                      const LazarusStorageTraits& storage) {
    out.Line(2, "object " + names.DatasetName + ": " + std::string(storage.datasetClass));
    if (IsDbfStorage(storage)) {
        WriteDbfTable(out, request, request.MainTableName);
    } else {
        WriteQueryConnection(out);
        WriteSqlLines(out, "SQL", MainSelectStatement(request));
        // Options and UsePrimaryKeyAsKey are set by the unit, where a
        // comment can say why.
        InUtf8(out, [&](LineWriter& w) { WriteSqlStatements(w, request, SqldbStatements); });
    }
    out.Line(4, "AfterOpen = " + names.DatasetName + "AfterOpen");
    if (IsDbfStorage(storage) && request.FormKind == fkMasterDetail)
        out.Line(4, "AfterScroll = " + names.DatasetName + "AfterScroll");
    Lines(out, 4, {"Left = 10", "Top = 35"});
    out.Line(2, "end");
    WriteDataSource(out, names.DatasourceName, names.DatasetName, 40, 35);
}

// The detail of a TDbf is filtered record by record on the link fields (no
// index is needed, and any field type compares); an SQLdb detail selects
// the linked rows with the master's values as parameters.
void WriteDetailDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                        const LazarusStorageTraits& storage) {
    out.Line(2, "object " + names.DetailDatasetName + ": " + std::string(storage.datasetClass));
    if (IsDbfStorage(storage)) {
        WriteDbfTable(out, request, request.DetailTableName);
        out.Line(4, "AfterOpen = DbfAfterOpen");
        if (!request.LinkFields.empty()) {
            out.Line(4, "Filtered = True");
            out.Line(4, "OnFilterRecord = " + names.DetailDatasetName + "FilterRecord");
        }
    } else {
        WriteQueryConnection(out);
        WriteSqlLines(out, "SQL", DetailSelectStatement(request));
        out.Line(4, "DataSource = " + names.DatasourceName);
        out.Line(4, "ReadOnly = True");
        out.Line(4, "AfterOpen = QueryAfterOpen");
    }
    Lines(out, 4, {"Left = 10", "Top = 300"});
    out.Line(2, "end");
    WriteDataSource(out, names.DetailSourceName, names.DetailDatasetName, 40, 300);
}

void WriteLookupDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                        const LazarusStorageTraits& storage) {
    out.Line(2, "object " + names.LookupDatasetName + ": " + std::string(storage.datasetClass));
    if (IsDbfStorage(storage)) {
        WriteDbfTable(out, request, request.LookupTableName);
        out.Line(4, "AfterOpen = DbfAfterOpen");
    } else {
        WriteQueryConnection(out);
        WriteSqlLines(out, "SQL", SelectStatement(request, request.LookupTableName));
        out.Line(4, "AfterOpen = QueryAfterOpen");
    }
    out.Line(4, "ReadOnly = True");
    Lines(out, 4, {"Left = 70", "Top = 35"});
    out.Line(2, "end");
    WriteDataSource(out, names.LookupSourceName, names.LookupDatasetName, 100, 35);
}

} // namespace

void WriteLazarusFormText(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                          const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    const LazarusStorageTraits& storage = LazarusStorageOf(request);
    WriteFormHead(out, request, names, storage);
    WriteTopPanel(out, request, names, storage);
    WriteClientPanel(out, request, names, measures, textWidth);
    if (request.FormKind == fkMasterDetail)
        WriteDetailPanels(out, names);
    if (!IsDbfStorage(storage))
        WriteConnection(out, request, storage);
    WriteMainDataset(out, request, names, storage);
    if (request.FormKind == fkMasterDetail)
        WriteDetailDataset(out, request, names, storage);
    if (FormHasLookupDataset(request))
        WriteLookupDataset(out, request, names, storage);
    out.Line("end");
}

} // namespace velkar
