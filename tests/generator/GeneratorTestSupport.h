#pragma once
#include <functional>
#include <string>

#include "FieldRow.h"
#include "GeneratorError.h"

namespace velkar::test {

// A field row as the grid holds it, of type ftString (the record-editing
// form reads the type: a memo or binary data is handled apart).
inline FieldRow Row(const std::string& name, const std::string& size, const std::string& edit = "TDBEdit",
                    const std::string& look = "", const std::string& label = "", bool included = true) {
    FieldRow row;
    row[colName] = name;
    row[colLabel] = label.empty() ? name : label;
    row[colEdit] = edit;
    row[colCheck] = included ? "+" : "";
    row[colType] = "ftString";
    row[colSize] = size;
    row[colLook] = look;
    return row;
}

inline FieldRow Excluded(FieldRow row) {
    row[colCheck].clear();
    return row;
}

// Six pixels a character: layout tests then do not depend on the font table.
inline int SixPixelsEach(const std::string& text) {
    return int(text.size()) * 6;
}

// The message of the GeneratorError that run throws; empty when it throws none.
inline std::string GeneratorErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const GeneratorError& e) {
        return e.what();
    }
    return "";
}

} // namespace velkar::test
