#include <gtest/gtest.h>

#include <sstream>

#include "GeneratorTestSupport.h"
#include "TestSupport.h"
#include "UnitSourceWriter.h"

namespace velkar {
namespace {

std::string UnitOf(const GenerationRequest& request) {
    std::ostringstream os;
    LineWriter w(os, "u.PAS");
    WriteUnitSource(w, request, DeriveNames(request), false);
    return os.str();
}

TEST(UnitSourceWriterTest, RecordEditingFormWithoutIncludedRowsKeepsAllThreeHandlers) {
    GenerationRequest r;
    r.FormKind = fkRecordEdit;
    r.MainTableName = "ORDERS.DB";
    r.FormName = "frmORDERS";
    r.DatasourceName = "dsORDERS";
    r.FieldRows = {test::Row("ID", "0", "TEdit", "T", "", false)};
    std::string unit = UnitOf(r);
    std::string tail = unit.substr(unit.find("procedure TfrmORDERS.FormShow"));
    EXPECT_EQ(tail, test::CrlfLines({"procedure TfrmORDERS.FormShow(Sender: TObject);",
                                     "begin",
                                     "   if FormState = dsEdit then",
                                     "   with tblORDERS do { read Data from tblORDERS to Edit Controls }",
                                     "   begin",
                                     "   end else",
                                     "   if FormState = dsInsert then",
                                     "   begin { empty Edit Controls }",
                                     "   end;",
                                     "end;",
                                     "",
                                     "procedure TfrmORDERS.btnSaveClick(Sender: TObject);",
                                     "begin",
                                     "   with tblORDERS do { write Data from Edit Controls to tblORDERS }",
                                     "   begin",
                                     "      case FormState of",
                                     "        dsEdit:   Edit;",
                                     "        dsInsert: Insert;",
                                     "      end {case};",
                                     "      Post;",
                                     "   end;",
                                     "   Close;",
                                     "end;",
                                     "procedure TfrmORDERS.btnCancelClick(Sender: TObject);",
                                     "begin",
                                     "   FormState := dsInActive;",
                                     "   Close;",
                                     "end;",
                                     "end."}));
}

} // namespace
} // namespace velkar
