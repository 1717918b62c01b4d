#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkar {

// Text that has no Windows-1251 form (thrown by Utf8ToWin1251); what() is UTF-8.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Core text is Windows-1251 bytes; these convert at the edges.
std::string Win1251ToUtf8(std::string_view text);
// Throws EncodingError naming the first character that has no Windows-1251 form.
std::string Utf8ToWin1251(std::string_view text);

// Upper case over the whole code page: ASCII, Cyrillic (0xE0-0xFF -> 0xC0-0xDF)
// and the few other letters that have a capital form in Windows-1251.
char UpperCase1251(char c);
std::string UpperCase1251(std::string_view text);
bool SameText1251(std::string_view a, std::string_view b);

} // namespace velkar
