#pragma once
#include <string>
#include <string_view>

#include "BinaryFormReader.h"

namespace velkar {

// Writes a binary component stream back as form text in the platform's layout:
// two blanks per level, lists and collections one item a line, binary data 32
// bytes a line, strings longer than 64 characters cut into lines joined by '+'.
// Lines end with CRLF; text is Windows-1251. Throws FormBinaryError.
class FormTextPrinter {
public:
    explicit FormTextPrinter(std::string_view stream) : in_(stream) {}

    std::string Print();

private:
    void Enter();
    void Leave() { --depth_; }
    void NewLine(int level);
    void Indent(int level) { out_.append(std::size_t(2 * level), ' '); }

    void PrintObject(int level);
    void PrintObjectHeader();
    void PrintProperty(int level);
    void PrintValue(int level);
    void PrintList(int level);
    void PrintCollection(int level);
    void PrintSet();
    void PrintBinary(int level);
    template <typename Text> void PrintString(Text text, bool wide, int level);
    std::u16string ReadWide(std::uint32_t units);
    std::u16string ReadUtf8(std::uint32_t bytes);

    BinaryFormReader in_;
    std::string out_;
    int depth_ = 0;
};

} // namespace velkar
