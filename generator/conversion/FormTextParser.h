#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "BinaryFormWriter.h"
#include "FormTextLexer.h"

namespace velkar {

// Parses a whole form text (one root object) and writes its binary component
// stream. Throws FormTextError (without a file name) at the first error.
class FormTextParser {
public:
    // readBehind, when given, is told now and then how far the text has been
    // read: the parser never looks back there (a mapped file gives those
    // pages back).
    explicit FormTextParser(std::string_view text, std::function<void(std::size_t)> readBehind = {});

    // The component stream, "TPF0" first.
    std::string ParseStream();
    // The class name of the root object, known once ParseStream has run.
    const std::string& rootClass() const { return rootClass_; }

private:
    void Advance() {
        lexer_.Next(token_);
        if (lexer_.position() >= nextReport_)
            ReportRead();
    }
    void ReportRead();
    bool IsChar(char c) const { return token_.kind == TokenKind::Char && token_.text[0] == c; }
    bool IsKeyword(std::string_view word) const;
    bool AtObjectStart() const;
    void Expect(char c, const char* where = nullptr);
    std::string TakeName(const char* what);
    std::int32_t TakePosition();
    [[noreturn]] void Fail(const std::string& detail) const;
    [[noreturn]] void FailExpected(const std::string& what) const;
    void Enter();
    void Leave() { --depth_; }

    void ParseObject();
    void ParseObjectHeader();
    // expected: what an error names when no property name comes.
    void ParseProperty(const char* expected);
    void ParseValue();
    void ParseString();
    void ParseFloat();
    void ParseIdent();
    void ParseSet();
    void ParseList();
    void ParseCollection();
    void ParseBinary();

    FormTextLexer lexer_;
    FormTextToken token_;
    BinaryFormWriter out_;
    std::string rootClass_;
    int depth_ = 0;
    std::function<void(std::size_t)> readBehind_;
    std::size_t nextReport_ = 0;
};

// Nesting deeper than this (objects, lists, collections) is refused, so that
// neither parsing nor reading back can exhaust the stack.
inline constexpr int kMaxFormNesting = 100;
// A class name's length byte of 0xF0 or more would read as the flags prefix.
inline constexpr std::size_t kMaxClassNameLength = 239;

} // namespace velkar
