#pragma once
#include <string>

#include "FormConversionError.h"

namespace velkar {

// A form text that does not parse. Names where (file, line, column, all
// 1-based) and what was expected; what() is UTF-8.
class FormTextError : public FormConversionError {
public:
    FormTextError(int line, int column, const std::string& detail)
        : FormTextError(std::string(), line, column, detail) {}
    FormTextError(const std::string& file, int line, int column, const std::string& detail)
        : FormConversionError(Compose(file, line, column, detail)), line_(line), column_(column),
          detail_(detail) {}

    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& detail() const { return detail_; }
    // The same error, naming the file it came from (file given in UTF-8).
    FormTextError InFile(const std::string& file) const { return {file, line_, column_, detail_}; }

private:
    static std::string Compose(const std::string& file, int line, int column, const std::string& detail) {
        std::string where = file.empty() ? "Error in form text" : "Error in form text " + file;
        return where + ", line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               detail;
    }

    int line_;
    int column_;
    std::string detail_;
};

} // namespace velkar
