/*
 * Checks the Pascal units and form text generated for a form that edits one record, on the Delphi
 * and Lazarus targets. A request is built afresh for each check and turned into text in memory; a
 * helper then cuts out one method or one control, which is compared line by line, or a short
 * fragment is searched for. What varies is the field type: text, memo, binary data or lookup
 * decides the control, the save statement and whether the control is read-only. A table of cases
 * at the end checks the choice of control class on its own.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "FormTextInMemory.h"
#include "GeneratorTestSupport.h"
#include "LazarusWriters.h"
#include "RecordEditFields.h"
#include "TestSupport.h"
#include "UnitSourceWriter.h"

namespace velkar {
namespace {

// Takes the row by value, so the type is set on a copy and a row built in place can be passed
// straight in.
FieldRow Typed(FieldRow row, const std::string& type) {
    row[colType] = type;
    return row;
}

// A record-editing form of a text, a memo and a blob in plain edits, and a
// lookup combo box: each is written back in its own way.
GenerationRequest RecordEditRequest(OutputTarget target) {
    GenerationRequest r;
    // The target is stored in the request but does not pick the writer: a caller passes the
    // request to the helper of the same target.
    r.Target = target;
    r.FormKind = fkRecordEdit;
    r.FieldLayout = flVertical;
    r.DatasetKind = dkQuery;
    r.MainTableName = "ORDERS";
    r.FormName = "frmORDERS";
    r.DatasourceName = "dsORDERS";
    r.Storage.kind = StorageKind::Sqlite;
    r.Storage.database = "/data/orders.sqlite";
    r.KeyFields = {"NAME"}; // the Lazarus query's statements find the row by it
    // The order of the rows matters to the expected text: NAME and NOTES are saved against
    // ShownText[0] and ShownText[1], and NOTES and PHOTO get TabOrder 1 and 2.
    r.FieldRows = {Typed(test::Row("NAME", "20", "TEdit", "T"), "ftString"),
                   Typed(test::Row("NOTES", "0", "TEdit", "T"), "ftMemo"),
                   Typed(test::Row("PHOTO", "0", "TEdit", "T"), "ftBlob"),
                   Typed(test::Row("PART", "0", "TRxDBLookupCombo", "L"), "ftInteger")};
    return r;
}

std::string DelphiUnit(const GenerationRequest& r) {
    std::ostringstream os;
    LineWriter w(os, "u.PAS");
    WriteUnitSource(w, r, DeriveNames(r), false);
    return os.str();
}

std::string LazarusUnit(const GenerationRequest& r) {
    std::ostringstream os;
    LineWriter w(os, "u.pas");
    WriteLazarusUnit(w, r, DeriveNames(r));
    return os.str();
}

std::string LazarusForm(const GenerationRequest& r) {
    std::ostringstream os;
    LineWriter w(os, "u.lfm");
    const GenerationNames names = DeriveNames(r);
    // The same fixed measure goes to the field measuring and to the writer, so the coordinates
    // expected below do not depend on the fonts of the machine running the tests.
    WriteLazarusFormText(w, r, names, MeasureFields(r, test::SixPixelsEach), test::SixPixelsEach);
    return os.str();
}

// The lines from the one starting with first to the next "end;" at the
// start of a line, that one included.
std::string Block(const std::string& text, const std::string& first) {
    const std::size_t start = text.find(first);
    // A missing block comes back as a marker text: the comparison then fails showing what was
    // sought, where substr with npos would throw.
    if (start == std::string::npos)
        return "(no " + first + ")";
    // The 8 is the length of the closing text: two line breaks of two characters each and the four
    // of "end;". Indented ends, such as that of the with block, do not match because "end;" must
    // directly follow a line break.
    return text.substr(start, text.find("\r\nend;\r\n", start) + 8 - start);
}

// The object of a field control in a form file, up to its "end".
std::string ControlObject(const std::string& form, const std::string& name) {
    // The colon ends the name, so edtNOTES cannot match a longer name that begins with it. The six
    // spaces fix the nesting depth, and the closing "end" is sought at that same depth, which
    // passes over the end of anything nested deeper.
    const std::size_t start = form.find("      object " + name + ":");
    if (start == std::string::npos)
        return "(no " + name + ")";
    const std::string end = "\r\n      end\r\n";
    return form.substr(start, form.find(end, start) + end.size() - start);
}

TEST(RecordEditFormTest, DelphiSaveWritesOnlyChangedValuesAndNeverBinaryData) {
    // The qualified name finds the method's body, since a declaration inside a Pascal class
    // carries no class prefix. The lookup is compared by its KeyValue instead of a ShownText
    // entry, and the remark on PHOTO comes after the PART lines although PHOTO's row stands before
    // PART's.
    EXPECT_EQ(Block(DelphiUnit(RecordEditRequest(OutputTarget::Delphi)), "procedure TfrmORDERS.btnSaveClick"),
              test::CrlfLines(
                  {"procedure TfrmORDERS.btnSaveClick(Sender: TObject);",
                   "begin",
                   "   with qryORDERS do { write the changed Edit Controls to qryORDERS }",
                   "   begin",
                   "      case FormState of",
                   "        dsEdit:   Edit;",
                   "        dsInsert: Insert;",
                   "      end {case};",
                   "      SaveText(FieldByName('NAME'), edtNAME.Text, ShownText[0]);",
                   "      SaveText(FieldByName('NOTES'), edtNOTES.Text, ShownText[1]);",
                   "      if VarToStr(lcbPART.KeyValue) <> FieldByName('PART').AsString then",
                   "         FieldByName('PART').Value := lcbPART.KeyValue;",
                   "      // 'PHOTO' holds binary data, which no text control can show or give back: the "
                   "form leaves it as it is.",
                   "      UpdateRecord; // the data-aware controls hand over what the user changed in them",
                   "      if Modified then",
                   "         Post",
                   "      else",
                   "         Cancel; // nothing changed: nothing is written",
                   "   end;",
                   "   Close;",
                   "end;"}));
}

TEST(RecordEditFormTest, LazarusSaveWritesOnlyChangedValuesAndNeverBinaryData) {
    // Differs from the Delphi method in its two-space indent and in the guard at the top, which
    // leaves before any field is touched when the query is not open.
    EXPECT_EQ(
        Block(LazarusUnit(RecordEditRequest(OutputTarget::Lazarus)), "procedure TfrmORDERS.btnSaveClick"),
        test::CrlfLines(
            {"procedure TfrmORDERS.btnSaveClick(Sender: TObject);",
             "begin",
             "  if not qryORDERS.Active then",
             "    Exit; // a table that did not open has no record to save",
             "  with qryORDERS do { write the changed Edit Controls to qryORDERS }",
             "  begin",
             "    case FormState of",
             "      dsEdit:   Edit;",
             "      dsInsert: Insert;",
             "    end {case};",
             "    SaveText(FieldByName('NAME'), edtNAME.Text, ShownText[0]);",
             "    SaveText(FieldByName('NOTES'), edtNOTES.Text, ShownText[1]);",
             "    if VarToStr(lcbPART.KeyValue) <> FieldByName('PART').AsString then",
             "      FieldByName('PART').Value := lcbPART.KeyValue;",
             "    // 'PHOTO' holds binary data, which no text control can show or give back: the form leaves "
             "it as it is.",
             "    UpdateRecord; // the data-aware controls hand over what the user changed in them",
             "    // Post would write every column back, changed or not: with nothing changed it is not "
             "called.",
             "    if Modified then",
             "      Post",
             "    else",
             "      Cancel;",
             "  end;",
             "  Close;",
             "end;"}));
}

// The form fills no control of binary data, nor from one.
TEST(RecordEditFormTest, ShowLeavesBinaryDataOutOnBothTargets) {
    // The whole unit is searched, so this covers reading and writing the control in any method.
    // Looking for ".Text" still allows the control's own declaration.
    EXPECT_EQ(DelphiUnit(RecordEditRequest(OutputTarget::Delphi)).find("edtPHOTO.Text"), std::string::npos);
    EXPECT_EQ(LazarusUnit(RecordEditRequest(OutputTarget::Lazarus)).find("edtPHOTO.Text"), std::string::npos);
}

// A memo edits in a control of several lines, drawn tall; a blob's text
// control is read-only.
TEST(RecordEditFormTest, MemoIsAMemoControlAndBlobEditIsReadOnly) {
    const GenerationRequest delphi = RecordEditRequest(OutputTarget::Delphi);
    // The row asks for a TEdit; the ftMemo type turns it into a TMemo. The unit's field and the
    // form's object must name the same class for the form to load, so both are checked.
    EXPECT_NE(DelphiUnit(delphi).find("    edtNOTES: TMemo;\r\n"), std::string::npos);
    const std::string text = GenerateFormText(delphi, test::SixPixelsEach);
    // The memo is 41 high against 21 for an edit, and the next control moves down with it: 38 + 41
    // ends at 79, and PHOTO starts at 82.
    EXPECT_EQ(
        ControlObject(text, "edtNOTES"),
        test::CrlfLines({"      object edtNOTES: TMemo", "        Left = 48", "        Top = 38",
                         "        Width = 90", "        Height = 41", "        TabOrder = 1", "      end"}));
    EXPECT_EQ(ControlObject(text, "edtPHOTO"),
              test::CrlfLines({"      object edtPHOTO: TEdit", "        Left = 48", "        Top = 82",
                               "        Width = 90", "        Height = 21", "        ReadOnly = True",
                               "        TabOrder = 2", "      end"}));

    const GenerationRequest lazarus = RecordEditRequest(OutputTarget::Lazarus);
    EXPECT_NE(LazarusUnit(lazarus).find("    edtNOTES: TMemo;\r\n"), std::string::npos);
    const std::string form = LazarusForm(lazarus);
    // Same place and size as on Delphi, plus the scroll bar line: ssAutoVertical is a value of the
    // Lazarus library that Delphi's VCL does not have.
    EXPECT_EQ(ControlObject(form, "edtNOTES"),
              test::CrlfLines({"      object edtNOTES: TMemo", "        Left = 48", "        Top = 38",
                               "        Width = 90", "        Height = 41",
                               "        ScrollBars = ssAutoVertical", "        TabOrder = 1", "      end"}));
    EXPECT_EQ(ControlObject(form, "edtPHOTO"),
              test::CrlfLines({"      object edtPHOTO: TEdit", "        Left = 48", "        Top = 82",
                               "        Width = 90", "        Height = 21", "        ReadOnly = True",
                               "        TabOrder = 2", "      end"}));
}

// A data-aware edit of binary data would write typed text into it.
TEST(RecordEditFormTest, DataAwareEditOfBinaryDataIsReadOnlyToo) {
    for (OutputTarget target : {OutputTarget::Delphi, OutputTarget::Lazarus}) {
        GenerationRequest r = RecordEditRequest(target);
        // Replaces all four rows, so the data-aware edit is the only field on the form.
        r.FieldRows = {Typed(test::Row("SCAN", "0", "TDBEdit", " "), "ftGraphic")};
        const std::string form =
            target == OutputTarget::Delphi ? GenerateFormText(r, test::SixPixelsEach) : LazarusForm(r);
        // Looks for the one property only, leaving position and size free; the control's text is
        // printed on failure.
        EXPECT_NE(ControlObject(form, "edtSCAN").find("        ReadOnly = True\r\n"), std::string::npos)
            << ControlObject(form, "edtSCAN");
    }
}

// One row of the table below: edit is the control class the field's row asks for, type its field
// type, and controlClass the class expected in the end.
struct ControlClassCase {
    const char* name;
    FormKind form;
    const char* edit;
    const char* type;
    const char* controlClass;
};

// A memo control replaces the plain edit only when three things meet: a record-editing form, a
// plain edit in any letter case, and a memo type. The last three rows each break one of these and
// keep the class asked for.
const ControlClassCase ControlClassCases[] = {
    {"MemoInPlainEditOfRecordEditForm", fkRecordEdit, "TEdit", "ftMemo", "TMemo"},
    {"FormattedMemoWhateverTheCase", fkRecordEdit, "tedit", "ftFmtMemo", "TMemo"},
    {"DataAwareMemoStays", fkRecordEdit, "TDBMemo", "ftMemo", "TDBMemo"},
    {"TextStaysAnEdit", fkRecordEdit, "TEdit", "ftString", "TEdit"},
    {"SimpleFormKeepsItsClass", fkSimple, "TEdit", "ftMemo", "TEdit"},
};

class FieldControlClassTest : public testing::TestWithParam<ControlClassCase> {};

TEST_P(FieldControlClassTest, ChoosesTheControl) {
    const ControlClassCase& c = GetParam();
    GenerationRequest r;
    r.FormKind = c.form;
    // Only the form kind is set in the request; the control class and the type come from the row.
    EXPECT_EQ(FieldControlClass(r, Typed(test::Row("F", "0", c.edit), c.type)), c.controlClass);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldControlClassTest, testing::ValuesIn(ControlClassCases),
                         [](const testing::TestParamInfo<ControlClassCase>& info) {
                             // Names each test after its case, as in
                             // Cases/FieldControlClassTest.ChoosesTheControl/DataAwareMemoStays.
                             // GoogleTest needs these names to be unique and free of spaces.
                             return info.param.name;
                         });

// Every Lazarus unit, whatever its form kind, widens two-digit years when it
// is loaded, after the user's locale.
TEST(RecordEditFormTest, EveryLazarusUnitLoadsTheLocaleAndUsesFourDigitYears) {
    GenerationRequest r = RecordEditRequest(OutputTarget::Lazarus);
    // Switches to another form kind, to show that the lines checked below do not belong to record
    // editing alone.
    r.FormKind = fkSimple;
    const std::string unit = LazarusUnit(r);
    // The clocale unit loads the user's formats in its own initialization and is meant for Unix
    // systems, hence the condition around it.
    EXPECT_NE(unit.find("uses\r\n  {$IFDEF UNIX}clocale,{$ENDIF}\r\n  SysUtils,"), std::string::npos);
    // Pascal initializes the used units before the unit that uses them, so the years are widened
    // after clocale has set the formats and are not overwritten by it.
    EXPECT_NE(unit.find("\r\ninitialization\r\n  UseFourDigitYears;\r\n\r\nend.\r\n"), std::string::npos);
}

} // namespace
} // namespace velkar
