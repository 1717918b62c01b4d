#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "GenerationRequest.h"
#include "IniFile.h"

namespace velkar {

// The link fields proposed for a master/detail form: the fields of the
// master table's primary index (from its description), each paired with the
// detail field of the same name (case-insensitive). Empty when the master
// has no primary index, the detail lacks one of its fields, or a name is not
// one CheckLinkFields accepts.
LinkFields ProposeLinkFields(const std::filesystem::path& descriptionFile, std::string_view masterTable,
                             std::string_view detailTable);
LinkFields ProposeLinkFields(const IniFile& descriptions, std::string_view masterTable,
                             std::string_view detailTable);

// "DETAIL=MASTER;DETAIL=MASTER": the notation of the wizard's "Link fields"
// box and of the command line's --link.
std::string FormatLinkFields(const LinkFields& links);
// Reads that notation (blanks around names are dropped; an empty text is no
// link). Throws GeneratorError naming the part that is not DETAIL=MASTER or
// holds a name that CheckLinkFields refuses.
LinkFields ParseLinkFields(std::string_view text);
// Link field names go into SQL text and parameter names: each must be a
// plain name (letters, Cyrillic letters included, digits and "_", not
// starting with a digit). Throws GeneratorError naming the first that is not.
void CheckLinkFields(const LinkFields& links);

// The lookup table's key field (the first field of its primary index) and
// display field (its first string field, else the key), from its description.
struct LookupFields {
    std::string key;
    std::string display;
};
LookupFields LookupFieldsOf(const std::filesystem::path& descriptionFile, std::string_view table);
LookupFields LookupFieldsOf(const IniFile& descriptions, std::string_view table);

} // namespace velkar
