/*
 * Writes the Pascal handlers that move field values between a dataset and the controls of a
 * record-editing form. FormShow fills or empties the controls and then records in the array
 * ShownText what they show; btnSaveClick hands each text back together with its recorded entry, so
 * that SaveText can tell whether the user changed it. Both handlers take their rows from
 * EditedRows and number ShownText by the same rule, so a change to the choice or order of rows in
 * one has to hold for the other.
 */
#include "RecordEditHandlers.h"

#include <vector>

#include "FormTextQuoting.h"
#include "RecordEditFields.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// "FieldByName('NAME')" with the name as a string constant.
std::string FieldByName(const FieldRow& row) {
    return "FieldByName(" + QuotedString(row[colName]) + ")";
}

// None keeps a row out of the handlers altogether: IsEditedRow drops it, so the default branches
// of the line writers below only ever meet Text.
enum class ValueProperty { Text, KeyValue, Value, None };

ValueProperty ValuePropertyOf(const FieldRow& row) {
    std::string edit = UpperCase1251(row[colEdit]);
    if (edit == "TRXDBLOOKUPCOMBO" || edit == "TDBLOOKUPCOMBOBOX")
        return ValueProperty::KeyValue; // its Text is read-only, or the shown list field
    if (edit == "TDBLOOKUPCOMBO")
        return ValueProperty::Value;
    if (edit == "TDBIMAGE")
        return ValueProperty::None; // no text form: the bound image shows the field itself
    return ValueProperty::Text;
}

// The rows whose controls the handlers fill and read: the included rows
// with a value property, none in the grid layout. Binary data has no text
// form: BinaryRows gives the plain controls of such fields, left out.
bool IsEditedRow(const GenerationRequest& request, const FieldRow& row) {
    return request.FieldLayout != flGrid && row.Included() && ValuePropertyOf(row) != ValueProperty::None;
}

// Gives indexes into FieldRows rather than the rows themselves, because the control names are kept
// in a list with the same indexes.
std::vector<std::size_t> EditedRows(const GenerationRequest& request) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < request.FieldRows.size(); ++i)
        if (IsEditedRow(request, request.FieldRows[i]) &&
            FieldValueKindOf(request.FieldRows[i]) != FieldValueKind::Binary)
            rows.push_back(i);
    return rows;
}

std::vector<std::size_t> BinaryRows(const GenerationRequest& request) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < request.FieldRows.size(); ++i)
        if (IsEditedRow(request, request.FieldRows[i]) &&
            FieldValueKindOf(request.FieldRows[i]) == FieldValueKind::Binary)
            rows.push_back(i);
    return rows;
}

void WriteReadLine(LineWriter& out, const FieldRow& row, const std::string& control) {
    switch (ValuePropertyOf(row)) {
    case ValueProperty::KeyValue:
        // The field's Value is handed over as a variant, so a NULL key stays Null instead of
        // becoming an empty string.
        out.Line(6, control + ".KeyValue := " + FieldByName(row) + ".Value;");
        return;
    case ValueProperty::Value:
        out.Line(6, control + ".Value := " + FieldByName(row) + ".AsString;");
        return;
    default:
        out.Line(6, control + ".Text := " + FieldByName(row) + ".AsString;");
    }
}

void WriteClearLine(LineWriter& out, const FieldRow& row, const std::string& control) {
    switch (ValuePropertyOf(row)) {
    case ValueProperty::KeyValue:
        out.Line(6, control + ".KeyValue := Null;");
        return;
    case ValueProperty::Value:
        out.Line(6, control + ".Value := '';");
        return;
    default:
        out.Line(6, control + ".Text := '';");
    }
}

// A field is written only when its control no longer shows what the form
// filled it with (for text, what the control showed: ShownText[shown]): an
// untouched field keeps its exact value, NULL included.
void WriteSaveLine(LineWriter& out, const FieldRow& row, const std::string& control, std::size_t& shown) {
    // shown is the next free index in ShownText and advances only for rows saved through SaveText.
    // For rows with Text, KeyValue and Value in that order, the first uses ShownText[0], the
    // second none and the third ShownText[1]; FormShow skips KeyValue rows to match.
    switch (ValuePropertyOf(row)) {
    case ValueProperty::KeyValue:
        // VarToStr turns Null into an empty string, which is also the AsString of a NULL field, so
        // an empty combo box over a NULL field writes nothing.
        out.Line(6, "if VarToStr(" + control + ".KeyValue) <> " + FieldByName(row) + ".AsString then");
        out.Line(9, FieldByName(row) + ".Value := " + control + ".KeyValue;");
        return;
    case ValueProperty::Value:
        out.Line(6, "SaveText(" + FieldByName(row) + ", " + control + ".Value, ShownText[" +
                        std::to_string(shown++) + "]);");
        return;
    default:
        out.Line(6, "SaveText(" + FieldByName(row) + ", " + control + ".Text, ShownText[" +
                        std::to_string(shown++) + "]);");
    }
}

// What the control of a text field shows, as Save compares it.
std::string ShownValue(const FieldRow& row, const std::string& control) {
    return control + (ValuePropertyOf(row) == ValueProperty::Value ? ".Value" : ".Text");
}

void WriteFormShow(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const std::vector<std::size_t> rows = EditedRows(request);
    // The names are made from the full list of rows, not just the edited ones, so that controls[i]
    // belongs to FieldRows[i].
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    out.Line("procedure T" + request.FormName + ".FormShow(Sender: TObject);");
    out.Line("begin");
    out.Line(3, "// Shown without FormState set, the form edits the current record.");
    out.Line(3, "if FormState = dsInactive then");
    out.Line(6, "FormState := dsEdit;");
    out.Line(3, "if FormState = dsEdit then");
    out.Line(3, "with " + names.ModulePrefix + names.DatasetName + " do { read Data from " +
                    names.DatasetName + " to Edit Controls }");
    out.Line(3, "begin");
    for (std::size_t i : rows)
        WriteReadLine(out, request.FieldRows[i], controls[i]);
    out.Line(3, "end else");
    out.Line(3, "if FormState = dsInsert then");
    out.Line(3, "begin { empty Edit Controls }");
    for (std::size_t i : rows)
        WriteClearLine(out, request.FieldRows[i], controls[i]);
    out.Line(3, "end;");
    // The texts are read back from the controls after either branch, not taken from the fields: a
    // control may show a value differently from the field's AsString, and comparing with the field
    // would then take an untouched control for a changed one.
    std::vector<std::string> texts;
    for (std::size_t i : rows)
        if (ValuePropertyOf(request.FieldRows[i]) != ValueProperty::KeyValue)
            texts.push_back(ShownValue(request.FieldRows[i], controls[i]));
    // Pascal dynamic arrays start at 0, so two texts give SetLength(ShownText, 2) and the entries
    // 0 and 1.
    out.Line(3, "SetLength(ShownText, " + std::to_string(texts.size()) + ");");
    for (std::size_t k = 0; k < texts.size(); ++k)
        out.Line(3, "ShownText[" + std::to_string(k) + "] := " + texts[k] + ";");
    out.Line("end;");
    out.Line("");
}

void WriteSaveClick(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    // SaveText is a plain procedure, which Pascal needs declared before the handler that calls it.
    WriteSaveTextProcedure(out, 3, "Field.AsString := Text;");
    out.Line("procedure T" + request.FormName + ".btnSaveClick(Sender: TObject);");
    out.Line("begin");
    out.Line(3, "with " + names.ModulePrefix + names.DatasetName +
                    " do { write the changed Edit Controls to " + names.DatasetName + " }");
    out.Line(3, "begin");
    // The dataset has to be in an editing state before a field is assigned, so Edit or Insert
    // comes ahead of the save lines.
    out.Line(6, "case FormState of");
    out.Line(8, "dsEdit:   Edit;");
    out.Line(8, "dsInsert: Insert;");
    out.Line(6, "end {case};");
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    // One counter runs through the whole loop; starting it again for a row would compare that
    // row's text with what another control showed.
    std::size_t shown = 0;
    for (std::size_t i : EditedRows(request))
        WriteSaveLine(out, request.FieldRows[i], controls[i], shown);
    for (std::size_t i : BinaryRows(request))
        out.Line(6, "// " + BinaryFieldLeftOut(QuotedString(request.FieldRows[i][colName])));
    // This has to come before the test of Modified: a change still waiting in a data-aware control
    // would not count yet, and Cancel would drop it.
    out.Line(6, "UpdateRecord; // the data-aware controls hand over what the user changed in them");
    out.Line(6, "if Modified then");
    out.Line(9, "Post");
    out.Line(6, "else");
    out.Line(9, "Cancel; // nothing changed: nothing is written");
    out.Line(3, "end;");
    out.Line(3, "Close;");
    out.Line("end;");
}

void WriteCancelClick(LineWriter& out, const GenerationRequest& request) {
    out.Line("procedure T" + request.FormName + ".btnCancelClick(Sender: TObject);");
    out.Line("begin");
    // With the state inactive, the next FormShow falls back to dsEdit unless the caller sets
    // FormState first.
    out.Line(3, "FormState := dsInActive;");
    out.Line(3, "Close;");
    out.Line("end;");
}

} // namespace

void WriteRecordEditHandlers(LineWriter& out, const GenerationRequest& request,
                             const GenerationNames& names) {
    WriteFormShow(out, request, names);
    WriteSaveClick(out, request, names);
    WriteCancelClick(out, request);
}

bool RecordEditUsesNull(const GenerationRequest& request) {
    if (request.FormKind != fkRecordEdit)
        return false;
    // Asks the same row list the handlers are written from, so a lookup combo box that is not
    // included, or any in the grid layout, does not count.
    for (std::size_t i : EditedRows(request))
        if (ValuePropertyOf(request.FieldRows[i]) == ValueProperty::KeyValue)
            return true;
    return false;
}

} // namespace velkar
