#include "UnitSourceWriter.h"

#include "FormTextQuoting.h"

namespace velkar {

namespace {

// Class of the main and the detail dataset of a kind.
const char* DatasetClassName(DatasetKind kind) {
    switch (kind) {
    case dkQuery:
        return "TQuery";
    case dkFIBplus:
        return "TpFIBDataset";
    case dkIBXQuery:
        return "TIBQuery";
    case dkIBXDataset:
        return "TIBDataset";
    case dkTable:
        break;
    }
    return "TTable";
}

bool HasDatabaseObjects(DatasetKind kind) {
    return kind != dkTable && kind != dkQuery;
}

// The database and transaction components of the FIB+ and IBX kinds.
const char* DatabaseClassName(DatasetKind kind) {
    return kind == dkFIBplus ? "TpFIBDatabase" : "TIBDatabase";
}
const char* TransactionClassName(DatasetKind kind) {
    return kind == dkFIBplus ? "TpFIBTransaction" : "TIBTransaction";
}

void WriteUsesClause(LineWriter& out, const GenerationRequest& request, bool usesRxLookup) {
    out.Line("uses");
    out.Line(2, "SysUtils, Windows, Messages, Classes, Graphics, Controls,");
    std::string units = "StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls";
    if (usesRxLookup && request.FieldLayout != flGrid)
        units += ", RxLookup";
    units += request.UseDataModule ? "," : ";";
    out.Line(2, units);
    if (request.UseDataModule)
        out.Line(2, "u" + request.ModuleName + ";");
}

void WriteFieldDeclarations(LineWriter& out, const GenerationRequest& request) {
    if (request.FieldLayout == flGrid) {
        out.Line(4, "DBGrid1: TDBGrid;");
        return;
    }
    const FieldRows& rows = request.FieldRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Included())
            continue;
        out.Line(4, LabelName(i) + ": TLabel;");
        out.Line(4, ControlName(rows[i]) + ": " + rows[i][colEdit] + ";");
    }
}

void WriteDatasetDeclarations(LineWriter& out, const GenerationRequest& request,
                              const GenerationNames& names) {
    DatasetKind kind = request.DatasetKind;
    if (HasDatabaseObjects(kind)) {
        out.Line(4, std::string("IBDatabase1: ") + DatabaseClassName(kind) + ";");
        out.Line(4, std::string("IBTransaction1: ") + TransactionClassName(kind) + ";");
    }
    out.Line(4, names.DatasetName + ": " + DatasetClassName(kind) + ";");
    out.Line(4, names.DatasourceName + ": TDataSource;");
}

void WriteMasterDetailDeclarations(LineWriter& out, const GenerationRequest& request,
                                   const GenerationNames& names) {
    out.Line(4, "DBNavigator2: TDBNavigator;");
    out.Line(4, "Panel3: TPanel;");
    out.Line(4, "DBGrid2: TDBGrid;");
    if (request.UseDataModule)
        return;
    out.Line(4, names.DetailDatasetName + ": " + DatasetClassName(request.DatasetKind) + ";");
    out.Line(4, names.DetailSourceName + ": TDataSource;");
}

void WriteClassDeclaration(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    bool recordEdit = request.FormKind == fkRecordEdit;
    out.Line(2, "T" + request.FormName + " = class(TForm)");
    WriteFieldDeclarations(out, request);
    if (!request.UseDataModule)
        WriteDatasetDeclarations(out, request, names);
    if (recordEdit) {
        out.Line(4, "btnSave: TBitBtn;");
        out.Line(4, "btnCancel: TBitBtn;");
    } else {
        out.Line(4, "DBNavigator1: TDBNavigator;");
    }
    out.Line(4, "Panel1: TPanel;");
    out.Line(4, "Panel2: TPanel;");
    if (request.FormKind == fkMasterDetail)
        WriteMasterDetailDeclarations(out, request, names);
    if (request.FieldLayout != flGrid)
        out.Line(4, "ScrollBox: TScrollBox;");
    out.Line(4, "procedure FormCreate(Sender: TObject);");
    out.Line(4, "procedure " + names.DatasetName + "AfterOpen(DataSet: TDataSet);");
    if (recordEdit) {
        out.Line(4, "procedure FormShow(Sender: TObject);");
        out.Line(4, "procedure btnSaveClick(Sender: TObject);");
        out.Line(4, "procedure btnCancelClick(Sender: TObject);");
    }
    out.Line(2, "private");
    out.Line(4, "{ private declarations }");
    out.Line(2, "public");
    out.Line(4, "{ public declarations }");
    if (recordEdit)
        out.Line(5, "FormState: TDataSetState;");
    out.Line(2, "end;");
}

void WriteInterfacePart(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                        bool usesRxLookup) {
    out.Line("unit " + names.UnitName + ";");
    out.Line("interface");
    out.Line("");
    WriteUsesClause(out, request, usesRxLookup);
    out.Line("");
    out.Line("type");
    WriteClassDeclaration(out, request, names);
    out.Line("var");
    out.Line(2, request.FormName + ": T" + request.FormName + ";");
    out.Line("");
}

// "FieldByName('NAME')" with the name as a string constant.
std::string FieldByName(const FieldRow& row) {
    return "FieldByName(" + QuotedString(row[colName]) + ")";
}

void WriteFormShow(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    out.Line("procedure T" + request.FormName + ".FormShow(Sender: TObject);");
    out.Line("begin");
    out.Line(3, "if FormState = dsEdit then");
    out.Line(3, "with " + names.ModulePrefix + names.DatasetName + " do { read Data from " +
                    names.DatasetName + " to Edit Controls }");
    out.Line(3, "begin");
    for (const FieldRow& row : request.FieldRows)
        if (row.Included())
            out.Line(6, ControlName(row) + ".Text := " + FieldByName(row) + ".AsString;");
    out.Line(3, "end else");
    out.Line(3, "if FormState = dsInsert then");
    out.Line(3, "begin { empty Edit Controls }");
    for (const FieldRow& row : request.FieldRows)
        if (row.Included())
            out.Line(6, ControlName(row) + ".Text := '';");
    out.Line(3, "end;");
    out.Line("end;");
    out.Line("");
}

void WriteSaveClick(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    out.Line("procedure T" + request.FormName + ".btnSaveClick(Sender: TObject);");
    out.Line("begin");
    out.Line(3, "with " + names.ModulePrefix + names.DatasetName + " do { write Data from Edit Controls to " +
                    names.DatasetName + " }");
    out.Line(3, "begin");
    out.Line(6, "case FormState of");
    out.Line(8, "dsEdit:   Edit;");
    out.Line(8, "dsInsert: Insert;");
    out.Line(6, "end {case};");
    for (const FieldRow& row : request.FieldRows)
        if (row.Included())
            out.Line(6, FieldByName(row) + ".AsString := " + ControlName(row) + ".Text;");
    out.Line(6, "Post;");
    out.Line(3, "end;");
    out.Line(3, "Close;");
    out.Line("end;");
}

void WriteCancelClick(LineWriter& out, const GenerationRequest& request) {
    out.Line("procedure T" + request.FormName + ".btnCancelClick(Sender: TObject);");
    out.Line("begin");
    out.Line(3, "FormState := dsInActive;");
    out.Line(3, "Close;");
    out.Line("end;");
}

void WriteImplementationPart(LineWriter& out, const GenerationRequest& request,
                             const GenerationNames& names) {
    out.Line("implementation");
    out.Line("");
    out.Line("{$R *.DFM}");
    out.Line("");
    out.Line("procedure T" + request.FormName + ".FormCreate(Sender: TObject);");
    out.Line("begin");
    out.Line(2, names.ModulePrefix + names.DatasetName + ".Open;");
    out.Line("end;");
    out.Line("procedure T" + request.FormName + "." + names.DatasetName + "AfterOpen(DataSet: TDataSet);");
    out.Line("begin");
    out.Line(4, "{read DisplayLabels from INI file}");
    out.Line("end;");
    out.Line("");
    if (request.FormKind == fkRecordEdit) {
        WriteFormShow(out, request, names);
        WriteSaveClick(out, request, names);
        WriteCancelClick(out, request);
    }
    out.Line("end.");
}

} // namespace

void WriteUnitSource(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                     bool usesRxLookup) {
    WriteInterfacePart(out, request, names, usesRxLookup);
    WriteImplementationPart(out, request, names);
}

} // namespace velkar
