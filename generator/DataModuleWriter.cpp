#include "DataModuleWriter.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "ClassUnits.h"
#include "FormTextWriter.h"

namespace velkar {

namespace {

// The units the module's unit always names; its classes may add more.
constexpr std::string_view BaseUnits[] = {"SysUtils", "Classes", "Forms", "DB"};

void WriteUsesClause(LineWriter& out, const ComponentDeclarations& components) {
    std::vector<std::string_view> units(std::begin(BaseUnits), std::end(BaseUnits));
    for (const ComponentDeclaration& c : components)
        if (std::string_view unit = UnitOfClass(c.className);
            !unit.empty() && std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    std::string line;
    for (std::string_view unit : units)
        line += (line.empty() ? "" : ", ") + std::string(unit);
    out.Line("uses");
    out.Line(2, line + ";");
}

} // namespace

GenerationRequest WithoutDataModule(const GenerationRequest& request) {
    GenerationRequest own = request;
    own.UseDataModule = false;
    return own;
}

ComponentDeclarations DataModuleComponents(const GenerationRequest& request) {
    const GenerationRequest own = WithoutDataModule(request);
    return DataAccessComponents(own, DeriveNames(own));
}

OutputFiles DataModuleFiles(const std::filesystem::path& folder, const GenerationRequest& request) {
    GenerationNames names;
    names.UnitName = "u" + request.ModuleName;
    return OutputFilesFor(folder, names);
}

void WriteDataModuleUnit(LineWriter& out, const GenerationRequest& request) {
    const std::string& module = request.ModuleName;
    const GenerationNames names = DeriveNames(WithoutDataModule(request));
    const std::string afterOpen = names.DatasetName + "AfterOpen(DataSet: TDataSet);";
    out.Line("unit u" + module + ";");
    out.Line("interface");
    out.Line("");
    WriteUsesClause(out, DataModuleComponents(request));
    out.Line("");
    out.Line("type");
    out.Line(2, "T" + module + " = class(TDataModule)");
    for (const ComponentDeclaration& c : DataModuleComponents(request))
        out.Line(4, c.name + ": " + c.className + ";");
    out.Line(4, "procedure " + afterOpen);
    out.Line(2, "private");
    out.Line(4, "{ private declarations }");
    out.Line(2, "public");
    out.Line(4, "{ public declarations }");
    out.Line(2, "end;");
    out.Line("var");
    out.Line(2, module + ": T" + module + ";");
    out.Line("");
    out.Line("{ The forms that use this module open its datasets when they are created");
    out.Line("  (FormCreate): create the module before them. }");
    out.Line("");
    out.Line("implementation");
    out.Line("");
    out.Line("{$R *.DFM}");
    out.Line("");
    out.Line("procedure T" + module + "." + afterOpen);
    out.Line("begin");
    out.Line(4, "{read DisplayLabels from INI file}");
    out.Line("end;");
    out.Line("");
    out.Line("end.");
}

void WriteDataModuleText(LineWriter& out, const GenerationRequest& request) {
    const GenerationRequest own = WithoutDataModule(request);
    out.Line("object " + request.ModuleName + ": T" + request.ModuleName);
    for (const char* line :
         {"OldCreateOrder = False", "Left = 200", "Top = 100", "Height = 400", "Width = 400"})
        out.Line(2, line);
    WriteDataAccessObjects(out, own, DeriveNames(own));
    out.Line("end");
}

} // namespace velkar
