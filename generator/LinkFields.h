#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GenerationRequest.h"
#include "IniFile.h"

namespace velkar {

// The link fields proposed for a master/detail form. First the detail's
// first foreign key to the master (the ForeignKey run of its description),
// its fields each paired with the master field it refers to; else the
// fields of the master table's primary index (from its description), each
// paired with the detail field of the same name (case-insensitive). Empty
// when neither gives a link whose fields are in both descriptions and are
// names CheckLinkFields accepts.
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
// A master/detail request must link its detail (else the detail shows every
// row under every master) by plain names: throws GeneratorError when its
// link is empty or CheckLinkFields refuses it; does nothing for other forms.
void CheckMasterDetailLink(const GenerationRequest& request);

// Checks each link against the descriptions of the two tables: its detail
// field must be a field of the detail table, its master field one of the
// master table (without regard to case). Throws GeneratorError naming the
// first field that is not there and its table. A table without a description
// cannot be checked: the returned warning says so, and the link is kept as
// given (empty when both tables are described or there is no link).
std::string CheckLinkFieldsDescribed(const IniFile& descriptions, const LinkFields& links,
                                     std::string_view masterTable, std::string_view detailTable);

// The fields that find one row of a described table: those of its primary
// index, else of its first unique index, in index order, named as its field
// lines name them; empty when it has neither.
std::vector<std::string> RowKeyFieldsOf(const IniFile& descriptions, std::string_view table);

// The lookup table's key field (the given one, else the first field of its
// primary index) and display field (its first string field, else the key),
// from its description.
struct LookupFields {
    std::string key;
    std::string display;
};
LookupFields LookupFieldsOf(const std::filesystem::path& descriptionFile, std::string_view table);
// Checks the request's lookup key against the lookup table's description:
// throws GeneratorError when the table is described and has no such field.
// A table without a description cannot be checked; the key is kept as given.
void CheckLookupKeyDescribed(const IniFile& descriptions, const GenerationRequest& request);
LookupFields LookupFieldsOf(const IniFile& descriptions, std::string_view table,
                            std::string_view givenKey = {});

} // namespace velkar
