#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

class IniFile;

// What a description holds beyond the keys every reader knows (Type,
// Databasename and the Field, Index, Label and Edit runs). Each addition is a
// numbered run of keys of its own in the table's section: readers that know
// only the classic keys skip every other key, so an older program reads the
// description as before and leaves these keys alone when it writes its own.
//
//   Computed0="TOTAL"                    a field the server computes, or
//                                        fills in refusing any value (an
//                                        identity GENERATED ALWAYS): the
//                                        generated insert and update
//                                        statements leave it out
//   ForeignKey0="CUST_ID", "CUSTOMER", "ID"
//                                        the fields (";" between them), the
//                                        table they refer to and its fields
//   TextCodePage=866                     the code page describe read a
//                                        dBASE table's text in (the one it
//                                        declares, else the one chosen for
//                                        tables that declare none): the
//                                        Lazarus forms read and write its
//                                        text in it
//
// Names are quoted as in field and index lines. Fields are named, not
// numbered, so moving or deleting rows in the field grid cannot point a mark
// at another field; the grid's save rewrites the Computed run from its rows
// (a renamed field keeps its mark) and renames a renamed field in the
// ForeignKey run. (A field renamed in the description of the table referred
// to is not followed there: the link proposal then falls back to fields of
// the same name.)

inline constexpr const char* ComputedRun = "Computed";
inline constexpr const char* ForeignKeyRun = "ForeignKey";
inline constexpr const char* TextCodePageKey = "TextCodePage";

// The TextCodePage of a description; 0 where it has none (or no number).
unsigned ReadTextCodePage(const IniFile& ini, std::string_view section);

// One foreign key as a description keeps it.
struct ForeignKey {
    std::string fields;       // ";" between names, as in index lines
    std::string masterTable;  // the description name of the table referred to
    std::string masterFields; // its fields, in the order of fields
    bool operator==(const ForeignKey&) const = default;
};

std::string ComputedLine(std::string_view field);
std::string ForeignKeyText(const ForeignKey& key);
ForeignKey ParseForeignKey(std::string_view line);

// The values of a run, up to its first empty key.
std::vector<std::string> ReadRun(const IniFile& ini, std::string_view section, std::string_view prefix);
// The names of the Computed run (Windows-1251).
std::vector<std::string> ReadComputedFields(const IniFile& ini, std::string_view section);
std::vector<ForeignKey> ReadForeignKeys(const IniFile& ini, std::string_view section);

// Writes lines as the run prefix0, prefix1, ... and empties the key after
// the last one when it holds something, so that an older, longer run ends
// there. Writes nothing for no lines where the run has none.
void WriteRun(IniFile& ini, std::string_view section, std::string_view prefix,
              const std::vector<std::string>& lines);

} // namespace velkar
