#include "UnitSourceWriter.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "ClassUnits.h"
#include "DatasetKinds.h"
#include "LookupControls.h"
#include "RecordEditFields.h"
#include "RecordEditHandlers.h"

namespace velkar {

namespace {

// Class of the main and the detail dataset of a kind.
std::string DatasetClassName(DatasetKind kind) {
    return std::string(TraitsOf(kind).className);
}

using Member = ComponentDeclaration;
using Members = ComponentDeclarations;

void AddFieldMembers(Members& members, const GenerationRequest& request) {
    if (request.FieldLayout == flGrid) {
        members.push_back({"DBGrid1", "TDBGrid"});
        return;
    }
    const FieldRows& rows = request.FieldRows;
    const std::vector<std::string> controlNames = UniqueControlNames(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Included())
            continue;
        members.push_back({LabelName(i), "TLabel"});
        members.push_back({controlNames[i], FieldControlClass(request, rows[i])});
    }
}

void AddDatasetMembers(Members& members, const GenerationRequest& request, const GenerationNames& names) {
    const DatasetKindTraits& kind = TraitsOf(request.DatasetKind);
    if (!kind.databaseClass.empty()) {
        members.push_back({"IBDatabase1", std::string(kind.databaseClass)});
        members.push_back({"IBTransaction1", std::string(kind.transactionClass)});
    }
    members.push_back({names.DatasetName, std::string(kind.className)});
    members.push_back({names.DatasourceName, "TDataSource"});
    if (FormHasLookupDataset(request)) {
        members.push_back({names.LookupDatasetName, std::string(kind.className)});
        members.push_back({names.LookupSourceName, "TDataSource"});
    }
}

void AddMasterDetailMembers(Members& members, const GenerationRequest& request,
                            const GenerationNames& names) {
    members.push_back({"DBNavigator2", "TDBNavigator"});
    members.push_back({"Panel3", "TPanel"});
    members.push_back({"DBGrid2", "TDBGrid"});
    if (request.UseDataModule)
        return;
    members.push_back({names.DetailDatasetName, DatasetClassName(request.DatasetKind)});
    members.push_back({names.DetailSourceName, "TDataSource"});
}

// Every component field of the form class, in declaration order.
Members FormMembers(const GenerationRequest& request, const GenerationNames& names) {
    Members members;
    AddFieldMembers(members, request);
    if (!request.UseDataModule)
        AddDatasetMembers(members, request, names);
    if (request.FormKind == fkRecordEdit) {
        members.push_back({"btnSave", "TBitBtn"});
        members.push_back({"btnCancel", "TBitBtn"});
    } else {
        members.push_back({"DBNavigator1", "TDBNavigator"});
    }
    members.push_back({"Panel1", "TPanel"});
    members.push_back({"Panel2", "TPanel"});
    if (request.FormKind == fkMasterDetail)
        AddMasterDetailMembers(members, request, names);
    if (request.FieldLayout != flGrid)
        members.push_back({"ScrollBox", "TScrollBox"});
    return members;
}

// The units every generated unit names, in their order.
constexpr std::array<std::string_view, 12> BaseUnits = {"SysUtils", "Windows",  "Messages", "Classes",
                                                        "Graphics", "Controls", "StdCtrls", "Forms",
                                                        "DBCtrls",  "DB",       "Mask",     "ExtCtrls"};

bool Contains(const std::vector<std::string_view>& units, std::string_view unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// The units of the declared classes and of the handlers' code that the base
// units do not already name, in order of first use.
std::vector<std::string_view> AddedUnits(const GenerationRequest& request, const Members& members,
                                         bool rxLookupUnit) {
    std::vector<std::string_view> units(BaseUnits.begin(), BaseUnits.end());
    if (rxLookupUnit)
        units.push_back("RxLookup");
    const std::size_t known = units.size();
    for (const Member& m : members)
        if (std::string_view unit = UnitOfClass(m.className); !unit.empty() && !Contains(units, unit))
            units.push_back(unit);
    if (RecordEditUsesNull(request) && !Contains(units, "Variants"))
        units.push_back("Variants");
    return {units.begin() + std::ptrdiff_t(known), units.end()};
}

void WriteUsesClause(LineWriter& out, const GenerationRequest& request, const Members& members,
                     bool usesRxLookup) {
    const bool rxLookupUnit = usesRxLookup && request.FieldLayout != flGrid;
    const std::vector<std::string_view> added = AddedUnits(request, members, rxLookupUnit);
    out.Line("uses");
    out.Line(2, "SysUtils, Windows, Messages, Classes, Graphics, Controls,");
    std::string units = "StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls";
    if (rxLookupUnit)
        units += ", RxLookup";
    if (!added.empty()) {
        out.Line(2, units + ",");
        units.clear();
        for (std::string_view unit : added)
            units += (units.empty() ? "" : ", ") + std::string(unit);
    }
    units += request.UseDataModule ? "," : ";";
    out.Line(2, units);
    if (request.UseDataModule)
        out.Line(2, "u" + request.ModuleName + ";");
}

void WriteClassDeclaration(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                           const Members& members) {
    bool recordEdit = request.FormKind == fkRecordEdit;
    out.Line(2, "T" + request.FormName + " = class(TForm)");
    for (const Member& m : members)
        out.Line(4, m.name + ": " + m.className + ";");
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
    if (recordEdit) {
        out.Line(5, "FormState: TDataSetState;");
        out.Line(5, "ShownText: array of string; // what each text control showed");
    }
    out.Line(2, "end;");
}

void WriteInterfacePart(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                        bool usesRxLookup) {
    out.Line("unit " + names.UnitName + ";");
    out.Line("interface");
    out.Line("");
    const Members members = FormMembers(request, names);
    WriteUsesClause(out, request, members, usesRxLookup);
    out.Line("");
    out.Line("type");
    WriteClassDeclaration(out, request, names, members);
    out.Line("var");
    out.Line(2, request.FormName + ": T" + request.FormName + ";");
    out.Line("");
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
    // No dataset kind opens its detail through the master link, so the
    // detail opens after the master; the lookup dataset feeds the lookup controls.
    if (request.FormKind == fkMasterDetail)
        out.Line(2, names.DetailDatasetName + ".Open;");
    // A data module holds the lookup dataset with the others: the form opens it there.
    if (FormUsesLookupDataset(request))
        out.Line(2, names.ModulePrefix + names.LookupDatasetName + ".Open;");
    out.Line("end;");
    out.Line("procedure T" + request.FormName + "." + names.DatasetName + "AfterOpen(DataSet: TDataSet);");
    out.Line("begin");
    out.Line(4, "{read DisplayLabels from INI file}");
    out.Line("end;");
    out.Line("");
    if (request.FormKind == fkRecordEdit)
        WriteRecordEditHandlers(out, request, names);
    out.Line("end.");
}

} // namespace

ComponentDeclarations DataAccessComponents(const GenerationRequest& request, const GenerationNames& names) {
    Members members;
    AddDatasetMembers(members, request, names);
    if (request.FormKind == fkMasterDetail) {
        members.push_back({names.DetailDatasetName, DatasetClassName(request.DatasetKind)});
        members.push_back({names.DetailSourceName, "TDataSource"});
    }
    return members;
}

void WriteUnitSource(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                     bool usesRxLookup) {
    WriteInterfacePart(out, request, names, usesRxLookup);
    WriteImplementationPart(out, request, names);
}

} // namespace velkar
