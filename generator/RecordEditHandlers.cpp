#include "RecordEditHandlers.h"

#include <vector>

#include "FormTextQuoting.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// "FieldByName('NAME')" with the name as a string constant.
std::string FieldByName(const FieldRow& row) {
    return "FieldByName(" + QuotedString(row[colName]) + ")";
}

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
// with a value property, none in the grid layout.
std::vector<std::size_t> EditedRows(const GenerationRequest& request) {
    std::vector<std::size_t> rows;
    if (request.FieldLayout == flGrid)
        return rows;
    for (std::size_t i = 0; i < request.FieldRows.size(); ++i)
        if (request.FieldRows[i].Included() && ValuePropertyOf(request.FieldRows[i]) != ValueProperty::None)
            rows.push_back(i);
    return rows;
}

void WriteReadLine(LineWriter& out, const FieldRow& row, const std::string& control) {
    switch (ValuePropertyOf(row)) {
    case ValueProperty::KeyValue:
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

void WriteSaveLine(LineWriter& out, const FieldRow& row, const std::string& control) {
    switch (ValuePropertyOf(row)) {
    case ValueProperty::KeyValue:
        out.Line(6, FieldByName(row) + ".Value := " + control + ".KeyValue;");
        return;
    case ValueProperty::Value:
        out.Line(6, FieldByName(row) + ".AsString := " + control + ".Value;");
        return;
    default:
        out.Line(6, FieldByName(row) + ".AsString := " + control + ".Text;");
    }
}

void WriteFormShow(LineWriter& out, const GenerationRequest& request, const GenerationNames& names) {
    const std::vector<std::size_t> rows = EditedRows(request);
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    out.Line("procedure T" + request.FormName + ".FormShow(Sender: TObject);");
    out.Line("begin");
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
    const std::vector<std::string> controls = UniqueControlNames(request.FieldRows);
    for (std::size_t i : EditedRows(request))
        WriteSaveLine(out, request.FieldRows[i], controls[i]);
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
    for (std::size_t i : EditedRows(request))
        if (ValuePropertyOf(request.FieldRows[i]) == ValueProperty::KeyValue)
            return true;
    return false;
}

} // namespace velkar
