#pragma once
#include <string>
#include <vector>

#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// The dBASE part of a Lazarus unit: how a form hands a table's files to TDbf
// so that opening and browsing change no byte of them (LazarusDbfFiles.cpp
// says what TDbf would do otherwise).

// The types and functions the form's handlers use, in the implementation
// section before them.
void WriteDbfFileHelpers(LineWriter& out);

// What the user should hear when the form is written (UTF-8): each table of
// a dBASE folder that the form will open read-only because TDbf cannot keep
// one of its indexes up to date (a .CDX, .NDX, .IDX or .NTX beside it, or an
// .MDX its header names that is missing). Nothing for other storage or for
// tables not found.
std::vector<std::string> LazarusDbfWarnings(const GenerationRequest& request);

// The form's BeforeOpen, BeforeWrite, CheckDbfMemo, DbfStatus and
// FormDestroy; form is "TFORM.".
void WriteDbfOpenHandlers(LineWriter& out, const std::string& form);

} // namespace velkar
