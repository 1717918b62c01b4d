#pragma once
#include <string>
#include <string_view>

#include "IndexDef.h"

namespace velkar {

// Builders of EngineError texts. Names come in as Windows-1251 and go out as
// UTF-8, so every message reads the same in the window and on the terminal.
std::string Utf8(std::string_view win1251);

// "Table T: text"
std::string TableMessage(std::string_view table, std::string_view text);
// "Table T, field F: text"
std::string FieldMessage(std::string_view table, std::string_view field, std::string_view text);
// "Table T, index I: text", "Table T, primary index: text" for the unnamed
// primary index, "Table T, unnamed index: text" otherwise.
std::string IndexMessage(std::string_view table, const IndexDef& index, std::string_view text);

// What describing a column the server computes keeps ("a computed column
// (COMPUTED BY) is kept as a field marked computed: ..."); kind names the
// server's own words for it.
std::string ComputedFieldNote(std::string_view kind);
// What describing an identity column the server fills in itself, refusing
// any value from an insert or update (GENERATED ALWAYS AS IDENTITY), keeps.
std::string AlwaysIdentityNote();

} // namespace velkar
