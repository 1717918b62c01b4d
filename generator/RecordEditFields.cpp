/*
 * Decides from a row's field type and control class how a record-editing form treats the field,
 * and supplies the Pascal text its handlers share for saving. The type is first sorted into text,
 * memo or binary; the choices of control class and of read-only controls build on that.
 */
#include "RecordEditFields.h"

#include "FieldType.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

bool IsPlainEdit(const FieldRow& row) {
    return UpperCase1251(row[colEdit]) == "TEDIT";
}

// The text controls that both targets' libraries can make read-only.
bool IsTextControl(const FieldRow& row) {
    const std::string edit = UpperCase1251(row[colEdit]);
    return edit == "TEDIT" || edit == "TDBEDIT" || edit == "TDBMEMO";
}

} // namespace

FieldValueKind FieldValueKindOf(const FieldRow& row) {
    switch (FieldTypeFromName(row[colType])) {
    case ftMemo:
    case ftFmtMemo:
        return FieldValueKind::Memo;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
        return FieldValueKind::Binary;
    // A type not listed above counts as text, so a further binary type has to be added there, or
    // its field would be saved from a control's text.
    default:
        return FieldValueKind::Text;
    }
}

std::string FieldControlClass(const GenerationRequest& request, const FieldRow& row) {
    // On this form a TEdit of an ftMemo field becomes TMemo, while a TDBEdit of the same field
    // keeps its class.
    if (request.FormKind == fkRecordEdit && IsPlainEdit(row) && FieldValueKindOf(row) == FieldValueKind::Memo)
        return "TMemo";
    return row[colEdit];
}

bool IsReadOnlyBinaryEdit(const GenerationRequest& request, const FieldRow& row) {
    return request.FormKind == fkRecordEdit && IsTextControl(row) &&
           FieldValueKindOf(row) == FieldValueKind::Binary;
}

std::string BinaryFieldLeftOut(const std::string& quotedName) {
    return quotedName +
           " holds binary data, which no text control can show or give back: the form leaves it as it is.";
}

void WriteSaveTextProcedure(LineWriter& out, int indent, const std::string& setText) {
    out.Line("// Writes Text into Field when it differs from Shown, what its control showed:");
    out.Line("// an untouched field keeps its exact value, NULL included, even one its");
    out.Line("// control cannot hold (a memo of binary data shows up to its first zero");
    out.Line("// byte), and a cleared field that may be NULL becomes NULL.");
    out.Line("procedure SaveText(Field: TField; const Text, Shown: string);");
    out.Line("begin");
    // The comparison has to come first: a NULL field shown as '' and left alone exits here. If
    // '12' was shown and the text is now '', a field that is not Required is cleared, while a
    // Required one is given '' through setText.
    out.Line(indent, "if Text = Shown then");
    out.Line(2 * indent, "Exit;");
    out.Line(indent, "if (Text = '') and not Field.Required then");
    out.Line(2 * indent, "Field.Clear");
    out.Line(indent, "else");
    out.Line(2 * indent, setText);
    out.Line("end;");
    out.Line("");
}

} // namespace velkar
