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
    EXPECT_EQ(tail,
              test::CrlfLines(
                  {"procedure TfrmORDERS.FormShow(Sender: TObject);",
                   "begin",
                   "   // Shown without FormState set, the form edits the current record.",
                   "   if FormState = dsInactive then",
                   "      FormState := dsEdit;",
                   "   if FormState = dsEdit then",
                   "   with tblORDERS do { read Data from tblORDERS to Edit Controls }",
                   "   begin",
                   "   end else",
                   "   if FormState = dsInsert then",
                   "   begin { empty Edit Controls }",
                   "   end;",
                   "   SetLength(ShownText, 0);",
                   "end;",
                   "",
                   "// Writes Text into Field when it differs from Shown, what its control showed:",
                   "// an untouched field keeps its exact value, NULL included, even one its",
                   "// control cannot hold (a memo of binary data shows up to its first zero",
                   "// byte), and a cleared field that may be NULL becomes NULL.",
                   "procedure SaveText(Field: TField; const Text, Shown: string);",
                   "begin",
                   "   if Text = Shown then",
                   "      Exit;",
                   "   if (Text = '') and not Field.Required then",
                   "      Field.Clear",
                   "   else",
                   "      Field.AsString := Text;",
                   "end;",
                   "",
                   "procedure TfrmORDERS.btnSaveClick(Sender: TObject);",
                   "begin",
                   "   with tblORDERS do { write the changed Edit Controls to tblORDERS }",
                   "   begin",
                   "      case FormState of",
                   "        dsEdit:   Edit;",
                   "        dsInsert: Insert;",
                   "      end {case};",
                   "      UpdateRecord; // the data-aware controls hand over what the user changed in them",
                   "      if Modified then",
                   "         Post",
                   "      else",
                   "         Cancel; // nothing changed: nothing is written",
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
