/*
 * Generates whole Pascal units and form texts in memory and compares them byte for byte with
 * stored files. Each case supplies a request; Compare builds it, has Generate run the matching
 * writer into a string, and works out the path of the golden file from the case name and the unit
 * name. Three parameterized tests run over the same table of cases: the form's unit, its form
 * text, and both files of the data module. The helper functions before the table build requests
 * and rows that several cases share, so changing a helper changes the expected files of each case
 * that uses it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "DataModuleWriter.h"
#include "FormTextWriter.h"
#include "GeneratorTestSupport.h"
#include "TestSupport.h"
#include "UnitSourceWriter.h"

namespace velkar {
namespace {

using test::Row;

// Whole generated files against golden files in data/<case>/. Setting
// VELKAR_UPDATE_GOLDEN=1 writes the golden files instead; read any file it
// changes against the tables of the writers before committing it.
struct GoldenCase {
    // Serves as both the gtest name and the folder under the data directory. Renaming a case
    // therefore means renaming its folder, and the name may hold only letters, digits and
    // underscores.
    const char* name;
    // A function and not a finished request, so the request is built when a test runs and each
    // Compare call starts from a fresh one.
    std::function<GenerationRequest()> request;
};
VELKAR_PRINT_CASE_AS_NAME(GoldenCase)

GenerationRequest Base(DatasetKind dataset, FormKind form, FieldLayout layout) {
    // Starts without field rows, link fields, lookup table or data module; the cases and the
    // helpers below add what they need.
    GenerationRequest r;
    r.DatasetKind = dataset;
    r.FormKind = form;
    r.FieldLayout = layout;
    r.MainTableName = "ORDERS.DB";
    r.FormName = "frmORDERS";
    r.DatasourceName = "dsORDERS";
    r.AliasName = "SALESDB";
    r.KeyFields = {"ID"};
    // Only a master-detail form gets a detail table, so the other kinds are generated with that
    // name left at its default.
    if (form == fkMasterDetail)
        r.DetailTableName = "ITEMS.DB";
    return r;
}

// Takes the request by value and returns the changed copy, so calls can be nested around Base and
// WithLookupTable. The module name also decides the golden file names: uModule1.PAS and
// uModule1.TXT.
GenerationRequest WithModule(GenerationRequest r) {
    r.UseDataModule = true;
    r.ModuleName = "Module1";
    return r;
}

// The rows of the layout example: sizes 0, 30 and 0, the third a memo, and
// labels narrower than 20 pixels, so the label column keeps its start width.
FieldRows LayoutExampleRows() {
    return {Row("ID", "0", "TDBEdit", "", "A"), Row("NAME", "30", "TDBEdit", "", "B"),
            Row("NOTES", "0", "TDBMemo", "M", "C")};
}

// ID, CUSTNO (not on the form) and NAME.
FieldRows SkipRows() {
    // CUSTNO is left off the form, yet Linked names it as a master field, so those cases cover a
    // link through a field that has no control. The empty label argument makes Row use the field
    // name.
    return {Row("ID", "0", "TDBEdit", " "), Row("CUSTNO", "0", "TDBEdit", "", "", false),
            Row("NAME", "30", "TDBEdit", " ")};
}

// The ORDERS example of the SQL statements, with a date, a lookup and a memo.
FieldRows OrdersRows() {
    // These rows are used with a lookup table and also without one, as in ibxquery_master_grid, so
    // PART covers a lookup control in both situations.
    return {Row("ID", "0"),
            Row("NAME", "30", "TDBEdit", "", "Customer name"),
            Row("PRICE", "0"),
            Row("ADDED", "0", "TDBDateEdit", "D", "Added on"),
            Row("PART", "0", "TRxDBLookupCombo", "L", "Part"),
            Row("REMARK", "0", "TDBMemo", "M", "Remark")};
}

FieldRows EditRows() {
    // The rows for record-editing forms use plain TEdit controls, which have no link to a dataset.
    // NAME is excluded between two included rows, so a gap in the middle is covered too.
    return {Row("ID", "0", "TEdit", "T"), Row("NAME", "30", "TEdit", "T", "", false),
            Row("PRICE", "0", "TEdit", "T"), Row("NOTE", "60", "TEdit", "T", "Note for the order")};
}

// Every class the field grid offers, a class typed by the user, and names
// that clash once made identifiers (A B, A_B and a b; an empty name).
FieldRows AllKindsRows() {
    // By the rule of UniqueControlNames, A B, A_B and a b become edtA_B, edtA_B2 and edta_b3, and
    // the row without a name becomes edt. RATING has an empty kind letter and a class outside the
    // usual set.
    return {Row("ID", "0", "TDBEdit", " "),
            Row("ADDED", "0", "TDBDateEdit", "D"),
            Row("SHIP", "10", "TDBComboBox", "C"),
            Row("PART", "0", "TRxDBLookupCombo", "L"),
            Row("OLDPART", "0", "TDBLookupCombo", "L"),
            Row("NOTES", "0", "TDBMemo", "M"),
            Row("PHOTO", "0", "TDBImage", "G"),
            Row("NOTE", "20", "TEdit", "T"),
            Row("RATING", "0", "TRatingEdit", ""),
            Row("A B", "5", "TEdit", "T"),
            Row("A_B", "5", "TEdit", "T"),
            Row("a b", "5", "TEdit", "T"),
            Row("", "5", "TEdit", "T", "Unnamed")};
}

// Each pair names the detail field first and the master field second: ORDER_ID=ID and CUST=CUSTNO.
// Two pairs show how the writers join several links.
GenerationRequest Linked(DatasetKind dataset) {
    auto r = Base(dataset, fkMasterDetail, flVertical);
    r.FieldRows = SkipRows();
    r.LinkFields = {{"ORDER_ID", "ID"}, {"CUST", "CUSTNO"}};
    return r;
}

// Replaces the field rows with OrdersRows, so rows set before this call are lost. Key and display
// field are set here; cases that set just LookupTableName leave both at their defaults.
GenerationRequest WithLookupTable(GenerationRequest r) {
    r.LookupTableName = "PARTS.DB";
    r.LookupKeyField = "PARTNO";
    r.LookupDisplayField = "DESCRIPTION";
    r.FieldRows = OrdersRows();
    return r;
}

// The first five cases differ only in the dataset kind, so comparing their folders shows what
// depends on it. The others vary form, layout, lookup and module. A new case has no folder yet and
// fails until a run with the update variable creates it.
const GoldenCase Cases[] = {
    {"table_master_linked", [] { return Linked(dkTable); }},
    {"query_master_linked", [] { return Linked(dkQuery); }},
    {"fibplus_master_linked", [] { return Linked(dkFIBplus); }},
    {"ibxquery_master_linked", [] { return Linked(dkIBXQuery); }},
    {"ibxdataset_master_linked", [] { return Linked(dkIBXDataset); }},
    {"query_simple_horizontal_lookup_table",
     [] { return WithLookupTable(Base(dkQuery, fkSimple, flHorizontal)); }},
    {"ibxdataset_simple_vertical_lookup_module",
     [] { return WithModule(WithLookupTable(Base(dkIBXDataset, fkSimple, flVertical))); }},
    {"fibplus_edit_vertical_all_kinds",
     [] {
         auto r = Base(dkFIBplus, fkRecordEdit, flVertical);
         r.FieldRows = AllKindsRows();
         return r;
     }},
    {"table_edit_grid",
     [] {
         auto r = Base(dkTable, fkRecordEdit, flGrid);
         r.FieldRows = EditRows();
         return r;
     }},
    {"table_simple_grid",
     [] {
         auto r = Base(dkTable, fkSimple, flGrid);
         r.FieldRows = LayoutExampleRows();
         return r;
     }},
    {"table_simple_horizontal",
     [] {
         auto r = Base(dkTable, fkSimple, flHorizontal);
         r.FieldRows = LayoutExampleRows();
         return r;
     }},
    {"ibxquery_simple_vertical",
     [] {
         auto r = Base(dkIBXQuery, fkSimple, flVertical);
         r.FieldRows = LayoutExampleRows();
         return r;
     }},
    {"table_simple_horizontal_skip",
     [] {
         auto r = Base(dkTable, fkSimple, flHorizontal);
         r.FieldRows = SkipRows();
         return r;
     }},
    {"query_simple_vertical_module",
     [] {
         auto r = WithModule(Base(dkQuery, fkSimple, flVertical));
         r.FieldRows = SkipRows();
         return r;
     }},
    {"fibplus_master_vertical_lookup",
     [] {
         auto r = Base(dkFIBplus, fkMasterDetail, flVertical);
         r.LookupTableName = "PARTS.DB";
         r.FieldRows = OrdersRows();
         return r;
     }},
    {"ibxdataset_edit_horizontal",
     [] {
         auto r = Base(dkIBXDataset, fkRecordEdit, flHorizontal);
         r.FieldRows = EditRows();
         return r;
     }},
    {"ibxquery_master_grid",
     [] {
         auto r = Base(dkIBXQuery, fkMasterDetail, flGrid);
         r.FieldRows = OrdersRows();
         return r;
     }},
    {"table_master_horizontal",
     [] {
         auto r = Base(dkTable, fkMasterDetail, flHorizontal);
         r.LookupTableName = "PARTS.DB";
         r.FieldRows = OrdersRows();
         return r;
     }},
    {"query_master_vertical",
     [] {
         auto r = Base(dkQuery, fkMasterDetail, flVertical);
         r.FieldRows = SkipRows();
         return r;
     }},
    {"ibxdataset_master_horizontal",
     [] {
         auto r = Base(dkIBXDataset, fkMasterDetail, flHorizontal);
         r.FieldRows = SkipRows();
         return r;
     }},
    {"fibplus_edit_vertical_module",
     [] {
         auto r = WithModule(Base(dkFIBplus, fkRecordEdit, flVertical));
         r.FieldRows = EditRows();
         return r;
     }},
    {"table_master_grid_module",
     [] {
         auto r = WithModule(Base(dkTable, fkMasterDetail, flGrid));
         r.FieldRows = OrdersRows();
         return r;
     }},
    {"fibplus_empty_horizontal",
     [] {
         // No field rows are set, so this case covers a form generated from an empty grid.
         auto r = Base(dkFIBplus, fkSimple, flHorizontal);
         return r;
     }},
    {"table_simple_vertical_quotes",
     [] {
         auto r = Base(dkTable, fkSimple, flVertical);
         // Table, form, datasource and alias replace the values of Base. The apostrophes reach the
         // output through the table name, the alias, a label and a field name; inside a Pascal
         // string literal an apostrophe has to be doubled.
         r.MainTableName = "O'Brien's.DB";
         r.FormName = "frmOBriens";
         r.DatasourceName = "dsOBriens";
         r.AliasName = "C:\\Data\\O'Hara";
         r.FieldRows = {Row("NAME", "20", "TDBEdit", "", "Customer's name"), Row("A'B", "0")};
         return r;
     }},
    {"ibxdataset_edit_vertical_cyrillic_quotes",
     [] {
         // Клиенты.DB with the fields Код, Имя and O'NEIL; labels with a quote and a tab.
         auto r = Base(dkIBXDataset, fkRecordEdit, flVertical);
         // The key field, given below as the same bytes as the first row's name, is Cyrillic too.
         // Form and datasource names are set by hand to ASCII identifiers, since DeriveNames takes
         // the datasource name as given.
         r.MainTableName = "\xCA\xEB\xE8\xE5\xED\xF2\xFB.DB";
         r.FormName = "frmKlienty";
         r.DatasourceName = "dsKlienty";
         r.KeyFields = {"\xCA\xEE\xE4"};
         r.FieldRows = {Row("\xCA\xEE\xE4", "0", "TEdit", "T"),
                        Row("\xC8\xEC\xFF", "20", "TEdit", "T", "\xC8\xEC\xFF \xEA\xEB\xE8\xE5\xED\xF2\xE0"),
                        Row("O'NEIL", "10", "TEdit", "T", "Owner's\tname")};
         return r;
     }},
};

// The form's unit or form text, or (module) those of its data module.
std::string Generate(const GenerationRequest& request, bool unit, bool module) {
    // The two flags choose one of four writers. The names and measures are computed in each case,
    // although the data module writers take just the request.
    GenerationNames names = DeriveNames(request);
    // WriteFormText gets the same width function as this call. With a different one, the measured
    // columns would not match the widths used while writing.
    LayoutMeasures measures = MeasureFields(request, DefaultTextWidth);
    std::ostringstream os;
    // The name would appear only in the message of a failed write; no file called golden is
    // opened.
    LineWriter out(os, "golden");
    if (module && unit)
        WriteDataModuleUnit(out, request);
    else if (module)
        WriteDataModuleText(out, request);
    else if (unit)
        WriteUnitSource(out, request, names, measures.UsesRxLookup);
    else
        WriteFormText(out, request, names, measures, DefaultTextWidth);
    return os.str();
}

class GoldenFilesTest : public ::testing::TestWithParam<GoldenCase> {
protected:
    void Compare(const std::string& extension, bool unit, bool module = false) {
        GenerationRequest request = GetParam().request();
        // A case without a data module returns here, so its DataModuleUnitAndText test passes
        // without comparing anything.
        if (module && !request.UseDataModule)
            return;
        std::string text = Generate(request, unit, module);
        // For example table_simple_grid/uORDERS.PAS for a form and
        // query_simple_vertical_module/uModule1.PAS for a module. The form's unit name comes from
        // DeriveNames, so a change to the naming rules also moves the expected file.
        auto file = std::filesystem::path(VELKAR_DATA_DIR) / GetParam().name /
                    ((module ? "u" + request.ModuleName : DeriveNames(request).UnitName) + extension);
        // Only the value 1 switches updating on. The comparison below still runs afterwards,
        // against the file just written.
        if (const char* update = std::getenv("VELKAR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            std::filesystem::create_directories(file.parent_path());
            test::WriteBytes(file, text);
        }
        // Stops before a missing file is read. ASSERT leaves only this function, so a test that
        // calls Compare twice still makes its second call.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(text, test::ReadBytes(file)) << file;
    }
};

TEST_P(GoldenFilesTest, UnitSource) {
    Compare(".PAS", true);
}
TEST_P(GoldenFilesTest, FormText) {
    Compare(".TXT", false);
}
// The module's unit and form text are checked in one test; both file names start with u and the
// module name.
TEST_P(GoldenFilesTest, DataModuleUnitAndText) {
    Compare(".PAS", true, true);
    Compare(".TXT", false, true);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFilesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velkar
