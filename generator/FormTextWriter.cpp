#include "FormTextWriter.h"

#include <initializer_list>

#include "ButtonGlyphs.h"
#include "DatasetKinds.h"
#include "FormTextQuoting.h"
#include "LookupControls.h"
#include "SqlStatementWriter.h"

namespace velkar {

namespace {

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

void WriteDatabaseObjects(LineWriter& out, const DatasetKindTraits& kind) {
    out.Line(2, "object IBDatabase1: " + std::string(kind.databaseClass));
    out.Line(4, "DefaultTransaction = IBTransaction1");
    out.Line(2, "end");
    out.Line(2, "object IBTransaction1: " + std::string(kind.transactionClass));
    out.Line(4, "DefaultDatabase = IBDatabase1");
    out.Line(2, "end");
}

bool HasDatabaseObjects(const DatasetKindTraits& kind) {
    return !kind.databaseClass.empty();
}

// How a dataset reaches its database: by the alias's name, or through the
// database and transaction components (committing by itself where the kind
// does, which the lookup dataset never needs).
void WriteConnection(LineWriter& out, const DatasetKindTraits& kind, const std::string& alias,
                     bool autoCommit = true) {
    if (!HasDatabaseObjects(kind)) {
        out.Line(4, "DatabaseName = " + QuotedString(alias));
        return;
    }
    autoCommit = autoCommit && !kind.autoCommitOptions.empty();
    if (autoCommit)
        out.Line(4, "AutoCommit = True");
    Lines(out, 4, {"Database = IBDatabase1", "Transaction = IBTransaction1"});
    if (autoCommit)
        out.Line(4, kind.autoCommitOptions);
}

// The kind's own lines of the main dataset, up to its common tail.
void WriteMainDatasetHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const DatasetKindTraits& kind = TraitsOf(request.DatasetKind);
    if (HasDatabaseObjects(kind))
        WriteDatabaseObjects(out, kind);
    out.Line(2, "object " + names.DatasetName + ": " + std::string(kind.formClassName));
    if (kind.selectProperty.empty()) {
        out.Line(4, "TableName = " + QuotedString(request.MainTableName));
    } else {
        out.Line(4, SelectList(std::string(kind.selectProperty), MainSelectStatement(request)));
        if (!kind.modifyProperty.empty())
            WriteSqlStatements(out, request);
    }
    WriteConnection(out, kind, request.AliasName);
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

// The kind's own lines of the detail dataset: no SQL statements, no
// AfterOpen, no database objects of its own. Every kind links to the master
// through its data source: the table with MasterSource, the others with
// DataSource (a query has no MasterSource).
void WriteDetailDatasetHead(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const DatasetKindTraits& kind = TraitsOf(request.DatasetKind);
    const std::string& detail = request.DetailTableName;
    const LinkFields& links = request.LinkFields;
    out.Line(2, "object " + names.DetailDatasetName + ": " + std::string(kind.className));
    if (!HasDatabaseObjects(kind))
        WriteConnection(out, kind, request.AliasName);
    if (kind.selectProperty.empty()) {
        out.Line(4, "TableName = " + QuotedString(detail));
        out.Line(4, "MasterSource = " + names.DatasourceName);
        if (!links.empty()) {
            out.Line(4, "MasterFields = " + QuotedString(JoinLinkSide(links, &LinkField::master)));
            out.Line(4, "IndexFieldNames = " + QuotedString(JoinLinkSide(links, &LinkField::detail)));
        }
        return;
    }
    out.Line(4, SelectList(std::string(kind.selectProperty), DetailSelectStatement(request)));
    out.Line(4, "DataSource = " + names.DatasourceName);
    // A query keeps its parameters in the form file; a dataset makes them
    // from its statement.
    if (kind.keepsParams)
        WriteParamData(out, links);
    if (HasDatabaseObjects(kind))
        WriteConnection(out, kind, request.AliasName);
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
    const DatasetKindTraits& kind = TraitsOf(request.DatasetKind);
    const std::string& lookup = request.LookupTableName;
    out.Line(2, "object " + names.LookupDatasetName + ": " + std::string(kind.formClassName));
    if (!HasDatabaseObjects(kind))
        WriteConnection(out, kind, request.AliasName);
    if (kind.selectProperty.empty()) {
        out.Line(4, "TableName = " + QuotedString(lookup));
        out.Line(4, "ReadOnly = True");
    } else {
        out.Line(4, SelectList(std::string(kind.selectProperty), SelectStatement(request, lookup)));
    }
    if (HasDatabaseObjects(kind))
        WriteConnection(out, kind, request.AliasName, false);
}

void WriteLookupDataset(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    WriteLookupDatasetHead(out, request, names);
    Lines(out, 4, {"Left = 70", "Top = 35"});
    out.Line(2, "end");
    WriteDataSourceObject(out, names.LookupSourceName, names.LookupDatasetName, "Left = 100", "Top = 35");
}

} // namespace

void WriteDataAccessObjects(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    WriteMainDataset(out, request, names);
    if (request.FormKind == fkMasterDetail)
        WriteDetailDataset(out, request, names);
    if (FormHasLookupDataset(request))
        WriteLookupDataset(out, request, names);
}

void WriteFormText(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                   const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    WriteFormHead(out, request, names);
    WriteTopPanel(out, request, names);
    WriteClientPanel(out, request, names, measures, textWidth);
    if (request.FormKind == fkMasterDetail)
        WriteDetailPanels(out, names);
    if (!request.UseDataModule)
        WriteDataAccessObjects(out, request, names);
    out.Line("end");
}

} // namespace velkar
