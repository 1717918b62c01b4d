#pragma once
#include <string>

#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// What a form's text controls can do with a field's value, from the field's
// type: text goes through a control and back; a memo too, in a control of
// several lines; binary data (blob, graphic, OLE, bytes) has no text form
// and is never written from a control's text.
enum class FieldValueKind { Text, Memo, Binary };
FieldValueKind FieldValueKindOf(const FieldRow& row);

// The class of a row's control on the form: the row's own, except that the
// plain TEdit of a memo on the record-editing form is a TMemo, which keeps
// the memo's lines (a TEdit has one).
std::string FieldControlClass(const GenerationRequest& request, const FieldRow& row);

// The control is a text control (TEdit, TDBEdit, TDBMemo) of binary data on
// the record-editing form: the form makes it read-only, as the handlers
// neither fill nor read it and a data-aware one would write typed text in.
bool IsReadOnlyBinaryEdit(const GenerationRequest& request, const FieldRow& row);

// The comment the record-editing handlers write where they leave a binary
// field out, after "// ". The field's name comes as a quoted string
// constant, so that no name can end the comment.
std::string BinaryFieldLeftOut(const std::string& quotedName);

// Writes the unit's SaveText procedure, which both record-editing forms
// call for a text field: indent is the unit's step, setText the statement
// that gives the field its new text ("Field.Text := Text;" where the field
// converts it).
void WriteSaveTextProcedure(LineWriter& out, int indent, const std::string& setText);

} // namespace velkar
