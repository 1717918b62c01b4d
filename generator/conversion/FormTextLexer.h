#pragma once
#include <string>
#include <string_view>

#include "FormTextToken.h"

namespace velkar {

// Splits Windows-1251 form text into tokens. Throws FormTextError (without a
// file name) at the first malformed token.
class FormTextLexer {
public:
    explicit FormTextLexer(std::string_view text) : text_(text) {}

    // Reads the next token into token.
    void Next(FormTextToken& token);
    // Reads the hexadecimal digit pairs of binary data up to and including the
    // closing brace (the opening one is already read); appends the bytes to out.
    void ReadHexData(std::string& out);

    int line() const { return line_; }
    // How far the text is read.
    std::size_t position() const { return pos_; }
    int column() const { return int(pos_ - lineStart_) + 1; }

private:
    void SkipBlanks();
    void ReadSymbol(FormTextToken& token);
    void ReadNumber(FormTextToken& token);
    void ReadHexInteger(FormTextToken& token);
    void ReadString(FormTextToken& token);
    void ReadQuoted(FormTextToken& token);
    void ReadCharCode(FormTextToken& token);
    [[noreturn]] void Fail(int column, const std::string& detail) const;
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool AtEnd() const { return pos_ >= text_.size(); }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

// How a token is named in an error message ("end of file", "'='", "identifier 'Top'").
std::string DescribeToken(const FormTextToken& token);

} // namespace velkar
