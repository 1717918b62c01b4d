#pragma once
#include <cstdint>
#include <string>

namespace velkar {

enum class TokenKind { EndOfText, Symbol, Integer, Float, String, Char };

// One token of the form text. Symbols may hold dots (Font.Style); strings hold
// UTF-16 units, each text byte taken as its own code (as the platform does).
struct FormTextToken {
    TokenKind kind = TokenKind::EndOfText;
    int line = 1;
    int column = 1;
    std::string text;         // the token as written (symbols, numbers, chars)
    std::int64_t integer = 0; // Integer
    long double real = 0;     // Float
    char floatSuffix = 0;     // Float: 0, or 's', 'c', 'd' (lower case)
    std::u16string units;     // String
    bool wide = false;        // String: holds a character code above 127
};

} // namespace velkar
