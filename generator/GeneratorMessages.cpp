#include "GeneratorMessages.h"

#include "platform/Win1251.h"

namespace velkar {

namespace {

std::string Utf8(std::string_view text1251) {
    return Win1251ToUtf8(text1251);
}

std::string UnmappedField(std::string_view table, std::string_view field, std::string_view fieldType) {
    return "the field " + Utf8(field) + " of " + Utf8(table) + " has the type " + Utf8(fieldType) +
           ", for which the LCL's datasets have no field";
}

} // namespace

std::string LookupWithoutTableMessage(std::string_view field, std::string_view controlClass) {
    return "Field " + Utf8(field) + ": its control " + Utf8(controlClass) +
           " lists the rows of a lookup table, and no lookup table was chosen; choose one (Use Lookup "
           "Fields on the wizard's Tables page, --lookup TABLE on the command line) or give the field "
           "another control class";
}

std::string LookupWithoutKeyMessage(std::string_view lookupTable) {
    return "The lookup table " + Utf8(lookupTable) +
           " has no primary index in the description file, so its lookup controls would have no key "
           "field; give the key (Lookup key on the wizard's Tables page, --lookup-key FIELD on the "
           "command line), describe the table with its primary index or choose another lookup table";
}

std::string MasterDetailWithoutLinkMessage(std::string_view masterTable, std::string_view detailTable) {
    return "The master/detail form of " + Utf8(masterTable) + " and " + Utf8(detailTable) +
           " has no link fields, and without them the detail shows every row under every master; give "
           "them as DETAIL=MASTER (the Link fields box on the wizard's Tables page, --link on the "
           "command line)";
}

std::string UnmappedFieldLeftOutMessage(std::string_view table, std::string_view field,
                                        std::string_view fieldType) {
    return "Warning: " + UnmappedField(table, field, fieldType) +
           ": it is left out of the form's controls and statements";
}

std::string UnmappedKeyFieldMessage(std::string_view table, std::string_view field,
                                    std::string_view fieldType) {
    return "The Lazarus target cannot use " + Utf8(table) + ": " + UnmappedField(table, field, fieldType) +
           ", and the form's statements find a row by it";
}

std::string UnmappedFieldOnStorageMessage(std::string_view table, std::string_view field,
                                          std::string_view fieldType, std::string_view connectionClass) {
    return "The Lazarus target cannot use " + Utf8(table) + ": " + UnmappedField(table, field, fieldType) +
           ", and " + std::string(connectionClass) +
           " fails to open a table holding one; generate the form on a view without the field";
}

} // namespace velkar
