#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velkar {

class Prompter;

enum TokenKind : int { tkEnd = 0, tkSpecial = 1, tkInteger = 2, tkReal = 3, tkWord = 4, tkString = 5 };

struct ScanOptions {
    bool AllowIdentifiers = true;
    bool SplitSpecialChars = false;
    bool AllowBlanks = true;
    bool CommaSeparated = true;
    bool ShowScanErrors = false;
};

// The options every description line is read with: special characters split.
ScanOptions WizardScanOptions();

// Tokenizer for the comma-separated lines of the description file. One object
// holds one scanning state; load a line, then take tokens one by one.
class ScanCSV {
public:
    static constexpr int BufferSize = 2048;
    static constexpr std::size_t MaxTokenLength = 255;

    explicit ScanCSV(ScanOptions options = {}, Prompter* errorBox = nullptr);

    // Copies at most 2047 characters of line into the buffer and resets.
    void LoadLine(std::string_view line);
    void ResetScanner();
    void NextChar();
    void NextToken();
    // Records an error; message is Windows-1251, as ScanErrorText.
    void ScanError(std::string_view message);

    ScanOptions Options;

    char ScanBuffer[BufferSize] = {};
    std::int32_t ScanPos = -1;
    char CurChar = ' ';
    bool AtEnd = false;
    TokenKind Kind = tkEnd;
    std::string TokenText;
    std::int32_t TokenValue = 0;
    bool ScanErrorFlag = false;
    std::string ScanErrorText; // Windows-1251

private:
    void Append(char c);
    Prompter* errorBox_;
};

} // namespace velkar
