/*
 * Words the question asked before a table is created, turning its Windows-1251 parts into UTF-8.
 */
#include "usecases/Questions.h"

#include "platform/Win1251.h"

namespace velkar {

std::string CreateTableQuestion(std::string_view name, bool aliasMode, std::string_view aliasText,
                                std::string_view directoryText) {
    // Alias mode is tested first, so directoryText is ignored there, even when empty.
    if (aliasMode)
        return "Create Table " + Win1251ToUtf8(name) + " with DB Alias " + Win1251ToUtf8(aliasText) + " ?";
    if (directoryText.empty())
        return "Create Table " + Win1251ToUtf8(name) + " in current directory ?";
    return "Create Table " + Win1251ToUtf8(name) + " in directory " + Win1251ToUtf8(directoryText) + " ?";
}

} // namespace velkar
