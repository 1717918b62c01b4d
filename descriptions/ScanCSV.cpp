#include "ScanCSV.h"

#include <algorithm>
#include <cstring>

#include "Prompter.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// The tokenizer's own messages, in Windows-1251.
const std::string& NoQuote() {
    static const std::string text = Utf8ToWin1251("Нет кавычки");
    return text;
}
const std::string& NoComma() {
    static const std::string text = Utf8ToWin1251("Нет запятой");
    return text;
}
const std::string& ErrorPrefix() {
    static const std::string text = Utf8ToWin1251("Ошибка <");
    return text;
}
const std::string& ErrorAt() {
    static const std::string text = Utf8ToWin1251(">в символе ");
    return text;
}
constexpr const char* NoIdentifiers = "Identifires not Allowed!";

bool IsBlank(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}
bool IsLetter(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0xC0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Integer text that does not fit in 32 bits keeps the low 32 bits of its
// value, as the callers keep the low 16 bits of a size.
std::int32_t ValueOf(const std::string& text) {
    std::uint32_t value = 0;
    bool negative = !text.empty() && text[0] == '-';
    for (char c : text)
        if (IsDigit(c))
            value = value * 10u + std::uint32_t(c - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

} // namespace

ScanOptions WizardScanOptions() {
    ScanOptions o;
    o.SplitSpecialChars = true;
    return o;
}

ScanCSV::ScanCSV(ScanOptions options, Prompter* errorBox) : Options(options), errorBox_(errorBox) {}

void ScanCSV::LoadLine(std::string_view line) {
    std::size_t n = std::min<std::size_t>(line.size(), BufferSize - 1);
    std::memcpy(ScanBuffer, line.data(), n);
    ScanBuffer[n] = '\0';
    ResetScanner();
}

void ScanCSV::ResetScanner() {
    AtEnd = false;
    CurChar = ' ';
    ScanPos = -1;
}

void ScanCSV::NextChar() {
    if (ScanPos < BufferSize - 1) {
        ++ScanPos;
        CurChar = ScanBuffer[ScanPos];
    } else {
        CurChar = '\0';
    }
    AtEnd = CurChar == '\0';
}

void ScanCSV::Append(char c) {
    // A token longer than the limit keeps its first 254 characters and the last one read.
    if (TokenText.size() >= MaxTokenLength)
        TokenText.back() = c;
    else
        TokenText += c;
}

void ScanCSV::ScanError(std::string_view message) {
    ScanErrorFlag = true;
    ScanErrorText = ErrorPrefix() + std::string(message) + ErrorAt() + std::to_string(ScanPos);
    if (ScanErrorText.size() > MaxTokenLength)
        ScanErrorText.resize(MaxTokenLength);
    if (Options.ShowScanErrors && errorBox_)
        errorBox_->Message(Win1251ToUtf8(ScanErrorText), PromptIcon::Error);
}

void ScanCSV::NextToken() {
    TokenText.clear();
    ScanErrorFlag = false;
    while (IsBlank(CurChar))
        NextChar();
    if (AtEnd) {
        Kind = tkEnd;
        return;
    }
    if (IsQuote(CurChar)) {
        char closing = CurChar;
        Kind = tkString;
        NextChar();
        while (CurChar != closing && !AtEnd) {
            Append(CurChar);
            NextChar();
        }
        if (CurChar == closing)
            NextChar();
        else
            ScanError(NoQuote());
    } else if (IsDigit(CurChar) || CurChar == '-') {
        Kind = tkInteger;
        if (CurChar == '-') {
            Append(CurChar);
            NextChar();
            if (Options.AllowBlanks && CurChar == ' ')
                NextChar();
        }
        bool dot = false;
        while (IsDigit(CurChar) || CurChar == '.') {
            dot = dot || CurChar == '.';
            Append(CurChar);
            NextChar();
        }
        if (dot)
            Kind = tkReal;
    } else if (Options.SplitSpecialChars && !IsLetter(CurChar)) {
        Kind = tkSpecial;
        Append(CurChar);
        NextChar();
    } else {
        if (!Options.AllowIdentifiers)
            ScanError(NoIdentifiers);
        Kind = tkWord;
        while (CurChar != ',' && CurChar != '\0') {
            Append(CurChar);
            NextChar();
            if (!Options.AllowBlanks && CurChar == ' ')
                break;
            if (Options.SplitSpecialChars && !IsLetter(CurChar))
                break;
        }
    }
    if (TokenText.empty() && Kind != tkString)
        Kind = tkEnd;
    if (Kind == tkInteger)
        TokenValue = ValueOf(TokenText);
    while (IsBlank(CurChar))
        NextChar();
    if (Options.CommaSeparated && CurChar == ',')
        NextChar();
    else if (!AtEnd)
        ScanError(NoComma());
}

} // namespace velkar
