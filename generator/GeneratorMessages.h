#pragma once
#include <string>
#include <string_view>

namespace velkar {

// The refusals and warnings of a generator run that the window and the
// command line show alike, UTF-8 from Windows-1251 names. Each says what to
// give in both front ends, since the generator cannot know which one asked.

// A lookup control on the form with no lookup table chosen.
std::string LookupWithoutTableMessage(std::string_view field, std::string_view controlClass);
// A lookup table whose description has no primary index to take the key from.
std::string LookupWithoutKeyMessage(std::string_view lookupTable);
// A master/detail form with no link fields, given or proposed.
std::string MasterDetailWithoutLinkMessage(std::string_view masterTable, std::string_view detailTable);
// A field the Lazarus target's datasets have no field class for, left out of the form.
std::string UnmappedFieldLeftOutMessage(std::string_view table, std::string_view field,
                                        std::string_view fieldType);
// The same field where the form cannot do without it: a key of the table's
// statements, or a storage whose connection fails on opening a table with one.
std::string UnmappedKeyFieldMessage(std::string_view table, std::string_view field,
                                    std::string_view fieldType);
std::string UnmappedFieldOnStorageMessage(std::string_view table, std::string_view field,
                                          std::string_view fieldType, std::string_view connectionClass);

} // namespace velkar
