#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "DescriptionRecords.h"
#include "IndexDef.h"
#include "dbbridge/formats/ByteSource.h"

namespace velkar {

// One index tag of a FoxPro .CDX or dBASE IV .MDX file.
struct DbfIndexTag {
    std::string name;
    std::string expression; // the key expression, as written
    std::string filter;     // the FOR expression; empty when there is none or it cannot be read
    bool unique = false;
    bool descending = false;
    // A filter the file keeps but that cannot be read: the index may hold
    // only some rows. Possible where the tag header holds what its published
    // layout does not explain (.MDX filters lie there, nobody says where).
    enum class UnreadFilter { None, Present, Possible } unreadFilter = UnreadFilter::None;
};

// The tags of a compound index file (.CDX) or a multiple index file (.MDX),
// reading only the pages that hold them. Throws EngineError "Table T: its
// index file F cannot be read: <what>" naming what does not fit.
std::vector<DbfIndexTag> ParseCdxTags(std::string_view table, std::string_view file, const ByteSource& bytes);
std::vector<DbfIndexTag> ParseMdxTags(std::string_view table, std::string_view file, const ByteSource& bytes);

// The index a tag stands for, as the engine describes it: a key of one field,
// or of character fields joined by '+', gives those fields (spelled as the
// table spells them); any other key, a '+' of numbers or dates among them,
// gives an expression index.
IndexDef IndexFromTag(const DbfIndexTag& tag, const FieldDescriptionList& fields);

} // namespace velkar
