#include "FormTextWriter.h"

#include <initializer_list>

#include "ButtonGlyphs.h"
#include "FormTextQuoting.h"
#include "LookupControls.h"
#include "SqlStatementWriter.h"

namespace velkar {

namespace {

constexpr const char* FibOptions =
    "Options = [poTrimCharFields, poRefreshAfterPost, poStartTransaction, poAutoFormatFields]";

void Lines(LineWriter& out, int blanks, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        out.Line(blanks, line);
}

// A one-string list: "SQL.Strings = ( 'SELECT * FROM X')".
std::string SelectList(const std::string& property, const std::string& statement) {
    return property + ".Strings = ( " + QuotedString(statement) + ")";
}

void WriteFormHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    out.Line("object " + request.FormName + ": T" + request.FormName);
    Lines(out, 2, {"Left = 200", "Top = 100", "Width = 400"});
    out.Line(2, request.FormKind == fkMasterDetail ? "Height = 400" : "Height = 300");
    out.Line(2, "ActiveControl = Panel1");
    out.Line(2, "Caption = " + QuotedString("Form " + names.TableIdent));
    Lines(out, 2, {"Position = poScreenCenter", "OnCreate = FormCreate"});
    if (request.FormKind == fkRecordEdit)
        out.Line(2, "OnShow = FormShow");
    Lines(out, 2, {"PixelsPerInch = 96", "TextHeight = 13", "Scaled = false"});
}

void WriteNavigator(LineWriter& out, int blanks, const char* name, const std::string& dataSource) {
    out.Line(blanks, std::string("object ") + name + ": TDBNavigator");
    Lines(out, blanks + 2, {"Left = 10", "Top = 10", "Width = 220", "Height = 25"});
    out.Line(blanks + 2, "DataSource = " + dataSource);
    Lines(out, blanks + 2, {"Ctl3D = False", "ParentCtl3D = False", "TabOrder = 0"});
    out.Line(blanks, "end");
}

struct ButtonText {
    const char* name;
    const char* left;
    const char* caption;
    const char* tabOrder;
    const char* onClick;
    ButtonGlyph glyph;
};
constexpr ButtonText SaveButton = {
    "btnSave", "Left = 10", "Caption = '&Save'", "TabOrder = 0", "OnClick = btnSaveClick", ButtonGlyph::Save};
constexpr ButtonText CancelButton = {
    "btnCancel",        "Left = 90", "Caption = '&Cancel'", "TabOrder = 1", "OnClick = btnCancelClick",
    ButtonGlyph::Cancel};

void WriteButton(LineWriter& out, const ButtonText& b) {
    out.Line(4, std::string("object ") + b.name + ": TBitBtn");
    Lines(out, 6, {b.left, "Top = 10", "Width = 70", "Height = 25", b.caption, b.tabOrder, b.onClick});
    out.Line(6, "Glyph.Data = {");
    for (const std::string& hex : GlyphHexLines(b.glyph))
        out.Line(8, hex);
    out.Line(6, "NumGlyphs = 2");
    out.Line(4, "end");
}

void WriteTopPanel(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    out.Line(2, "object Panel1: TPanel");
    Lines(out, 4, {"Left = 0", "Top = 0", "Width = 396", "Height = 45", "Align = alTop", "TabOrder = 0"});
    if (request.FormKind == fkRecordEdit) {
        WriteButton(out, SaveButton);
        WriteButton(out, CancelButton);
    } else {
        WriteNavigator(out, 4, "DBNavigator1", names.ModulePrefix + names.DatasourceName);
    }
    out.Line(2, "end");
}

void WriteDataGrid(LineWriter& out, int blanks, const char* name, const std::string& dataSource) {
    out.Line(blanks, std::string("object ") + name + ": TDBGrid");
    Lines(out, blanks + 2, {"Left = 0", "Top = 320", "Width = 392", "Height = 80", "Align = alClient"});
    out.Line(blanks + 2, "DataSource = " + dataSource);
    Lines(out, blanks + 2,
          {"TabOrder = 3", "TitleFont.Color = clWindowText", "TitleFont.Height = -13",
           "TitleFont.Name = 'MS Sans Serif'", "TitleFont.Style = [fsBold]"});
    out.Line(blanks, "end");
}

void WriteScrollBox(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                    const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    out.Line(4, "object ScrollBox: TScrollBox");
    Lines(out, 6,
          {"Left = 6", "Top = 6", "Width = 380", "Height = 216", "HorzScrollBar.Margin = 6",
           "HorzScrollBar.Range = 370", "VertScrollBar.Margin = 6"});
    out.Line(6, "VertScrollBar.Range = " + std::to_string(measures.ScrollRange));
    Lines(out, 6, {"Align = alClient", "AutoScroll = False", "BorderStyle = bsNone", "TabOrder = 0"});
    WriteFieldObjects(out, request, names, measures.LabelColumnWidth, textWidth);
    out.Line(4, "end");
}

void WriteClientPanel(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                      const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    out.Line(2, "object Panel2: TPanel");
    Lines(out, 4, {"Left = 0", "Top = 45", "Width = 392", "Height = 228"});
    out.Line(4, request.FormKind == fkMasterDetail ? "Align = alTop" : "Align = alClient");
    Lines(out, 4, {"BevelInner = bvLowered", "BorderWidth = 4", "Caption = ''", "TabOrder = 1"});
    if (request.FieldLayout == flGrid)
        WriteDataGrid(out, 4, "DBGrid1", names.ModulePrefix + names.DatasourceName);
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

void WriteDatabaseObjects(LineWriter& out, DatasetKind kind) {
    bool fib = kind == dkFIBplus;
    out.Line(2, fib ? "object IBDatabase1: TpFIBDatabase" : "object IBDatabase1: TIBDatabase");
    out.Line(4, "DefaultTransaction = IBTransaction1");
    out.Line(2, "end");
    out.Line(2, fib ? "object IBTransaction1: TpFIBTransaction" : "object IBTransaction1: TIBTransaction");
    out.Line(4, "DefaultDatabase = IBDatabase1");
    out.Line(2, "end");
}

// The kind's own lines of the main dataset, up to its common tail.
void WriteMainDatasetHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const std::string object = "object " + names.DatasetName;
    switch (request.DatasetKind) {
    case dkTable:
        out.Line(2, object + ": TTable");
        out.Line(4, "TableName = " + QuotedString(request.MainTableName));
        out.Line(4, "DatabaseName = " + QuotedString(request.AliasName));
        return;
    case dkQuery:
        out.Line(2, object + ": TQuery");
        out.Line(4, SelectList("SQL", SelectStatement(request, request.MainTableName)));
        out.Line(4, "DatabaseName = " + QuotedString(request.AliasName));
        return;
    case dkFIBplus:
        WriteDatabaseObjects(out, dkFIBplus);
        out.Line(2, object + ": TpFIBDataSet");
        out.Line(4, SelectList("SelectSQL", SelectStatement(request, request.MainTableName)));
        WriteSqlStatements(out, request);
        Lines(out, 4,
              {"AutoCommit = True", "Database = IBDatabase1", "Transaction = IBTransaction1", FibOptions});
        return;
    case dkIBXQuery:
        WriteDatabaseObjects(out, dkIBXQuery);
        out.Line(2, object + ": TIBQuery");
        out.Line(4, SelectList("SQL", SelectStatement(request, request.MainTableName)));
        Lines(out, 4, {"Database = IBDatabase1", "Transaction = IBTransaction1"});
        return;
    case dkIBXDataset:
        WriteDatabaseObjects(out, dkIBXDataset);
        out.Line(2, object + ": TIBDataset");
        out.Line(4, SelectList("SelectSQL", SelectStatement(request, request.MainTableName)));
        WriteSqlStatements(out, request);
        Lines(out, 4, {"Database = IBDatabase1", "Transaction = IBTransaction1"});
        return;
    }
}

void WriteDataSourceObject(LineWriter& out, const std::string& name, const std::string& dataset,
                           const char* left, const char* top) {
    out.Line(2, "object " + name + ": TDataSource");
    out.Line(4, "DataSet = " + dataset);
    Lines(out, 4, {left, top});
    out.Line(2, "end");
}

void WriteMainDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    WriteMainDatasetHead(out, request, names);
    out.Line(4, "AfterOpen = " + names.DatasetName + "AfterOpen");
    Lines(out, 4, {"Left = 10", "Top = 35"});
    out.Line(2, "end");
    WriteDataSourceObject(out, names.DatasourceName, names.DatasetName, "Left = 40", "Top = 35");
}

// "F1;F2": the master (or detail) side of the link fields.
std::string JoinLinkSide(const LinkFields& links, std::string LinkField::*side) {
    std::string joined;
    for (const LinkField& link : links)
        joined += (joined.empty() ? "" : ";") + link.*side;
    return joined;
}

// The parameters of a linked detail query, one item per link named after
// its master field; their types come from the master's fields when the
// query fills them from its data source.
void WriteParamData(LineWriter& out, const LinkFields& links) {
    if (links.empty())
        return;
    out.Line(4, "ParamData = <");
    for (std::size_t i = 0; i < links.size(); ++i) {
        out.Line(6, "item");
        out.Line(8, "DataType = ftUnknown");
        out.Line(8, "Name = " + QuotedString(links[i].master));
        out.Line(8, "ParamType = ptUnknown");
        out.Line(6, i + 1 < links.size() ? "end" : "end>");
    }
}

std::string DetailSelectList(const std::string& property, const GenerationRequest& request) {
    return SelectList(property, DetailSelectStatement(request));
}

// The kind's own lines of the detail dataset: no SQL statements, no
// AfterOpen, no database objects of its own. Every kind links to the master
// through its data source: the table with MasterSource, the others with
// DataSource (a query has no MasterSource).
void WriteDetailDatasetHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const std::string object = "object " + names.DetailDatasetName;
    const std::string& detail = request.DetailTableName;
    const LinkFields& links = request.LinkFields;
    switch (request.DatasetKind) {
    case dkTable:
        out.Line(2, object + ": TTable");
        out.Line(4, "DatabaseName = " + QuotedString(request.AliasName));
        out.Line(4, "TableName = " + QuotedString(detail));
        out.Line(4, "MasterSource = " + names.DatasourceName);
        if (!links.empty()) {
            out.Line(4, "MasterFields = " + QuotedString(JoinLinkSide(links, &LinkField::master)));
            out.Line(4, "IndexFieldNames = " + QuotedString(JoinLinkSide(links, &LinkField::detail)));
        }
        return;
    case dkQuery:
        out.Line(2, object + ": TQuery");
        out.Line(4, "DatabaseName = " + QuotedString(request.AliasName));
        out.Line(4, DetailSelectList("SQL", request));
        out.Line(4, "DataSource = " + names.DatasourceName);
        WriteParamData(out, links);
        return;
    case dkFIBplus:
        out.Line(2, object + ": TpFIBDataset");
        out.Line(4, DetailSelectList("SelectSQL", request));
        out.Line(4, "DataSource = " + names.DatasourceName);
        Lines(out, 4,
              {"AutoCommit = True", "Database = IBDatabase1", "Transaction = IBTransaction1", FibOptions});
        return;
    case dkIBXQuery:
    case dkIBXDataset:
        out.Line(2, object + (request.DatasetKind == dkIBXQuery ? ": TIBQuery" : ": TIBDataset"));
        out.Line(4, DetailSelectList(request.DatasetKind == dkIBXQuery ? "SQL" : "SelectSQL", request));
        out.Line(4, "DataSource = " + names.DatasourceName);
        // The query keeps its parameters in the form file; the dataset makes
        // them from its statement.
        if (request.DatasetKind == dkIBXQuery)
            WriteParamData(out, links);
        Lines(out, 4, {"Database = IBDatabase1", "Transaction = IBTransaction1"});
        return;
    }
}

void WriteDetailDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    WriteDetailDatasetHead(out, request, names);
    Lines(out, 4, {"Left = 10", "Top = 300"});
    out.Line(2, "end");
    WriteDataSourceObject(out, names.DetailSourceName, names.DetailDatasetName, "Left = 40", "Top = 300");
}

// The lookup table's dataset: the main one's kind, read-only (the table by
// ReadOnly; the query kinds are read-only without modifying statements),
// with the lookup table's name quoted as in the detail's statement.
void WriteLookupDatasetHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const std::string object = "object " + names.LookupDatasetName;
    const std::string& lookup = request.LookupTableName;
    switch (request.DatasetKind) {
    case dkTable:
        out.Line(2, object + ": TTable");
        out.Line(4, "DatabaseName = " + QuotedString(request.AliasName));
        out.Line(4, "TableName = " + QuotedString(lookup));
        out.Line(4, "ReadOnly = True");
        return;
    case dkQuery:
        out.Line(2, object + ": TQuery");
        out.Line(4, "DatabaseName = " + QuotedString(request.AliasName));
        out.Line(4, SelectList("SQL", SelectStatement(request, lookup)));
        return;
    case dkFIBplus:
        out.Line(2, object + ": TpFIBDataSet");
        out.Line(4, SelectList("SelectSQL", SelectStatement(request, lookup)));
        break;
    case dkIBXQuery:
        out.Line(2, object + ": TIBQuery");
        out.Line(4, SelectList("SQL", SelectStatement(request, lookup)));
        break;
    case dkIBXDataset:
        out.Line(2, object + ": TIBDataset");
        out.Line(4, SelectList("SelectSQL", SelectStatement(request, lookup)));
        break;
    }
    Lines(out, 4, {"Database = IBDatabase1", "Transaction = IBTransaction1"});
}

void WriteLookupDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    WriteLookupDatasetHead(out, request, names);
    Lines(out, 4, {"Left = 70", "Top = 35"});
    out.Line(2, "end");
    WriteDataSourceObject(out, names.LookupSourceName, names.LookupDatasetName, "Left = 100", "Top = 35");
}

} // namespace

void WriteFormText(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                   const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    WriteFormHead(out, request, names);
    WriteTopPanel(out, request, names);
    WriteClientPanel(out, request, names, measures, textWidth);
    bool masterDetail = request.FormKind == fkMasterDetail;
    if (masterDetail)
        WriteDetailPanels(out, names);
    if (!request.UseDataModule) {
        WriteMainDataset(out, request, names);
        if (masterDetail)
            WriteDetailDataset(out, request, names);
        if (FormHasLookupDataset(request))
            WriteLookupDataset(out, request, names);
    }
    out.Line("end");
}

} // namespace velkar
