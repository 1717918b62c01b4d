#include "StoredNames.h"

#include <QStringDecoder>
#include <array>
#include <utility>

#include "EngineError.h"
#include "EngineMessages.h"
#include "platform/PrintableBytes.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// Language driver marks of dBASE and FoxPro headers and their code pages.
constexpr std::array<std::pair<unsigned, unsigned>, 57> LanguageDrivers = {{
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x08, 865},  {0x09, 437},  {0x0A, 850},  {0x0B, 437},
    {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850},  {0x11, 437},  {0x12, 850},  {0x13, 932},
    {0x14, 850},  {0x15, 437},  {0x16, 850},  {0x17, 865},  {0x18, 437},  {0x19, 437},  {0x1A, 850},
    {0x1B, 437},  {0x1C, 863},  {0x1D, 850},  {0x1F, 852},  {0x22, 852},  {0x23, 852},  {0x24, 860},
    {0x25, 850},  {0x26, 866},  {0x37, 850},  {0x40, 852},  {0x4D, 936},  {0x4E, 949},  {0x4F, 950},
    {0x50, 874},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},  {0x65, 866},  {0x66, 865},
    {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x78, 950},  {0x79, 949},  {0x7A, 936},  {0x7B, 932},
    {0x7C, 874},  {0x7D, 1255}, {0x7E, 1256}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253},
    {0xCC, 1257},
}};

// Code pages tables declare (the dBASE language drivers' and Paradox's),
// without the East Asian ones, which no one chooses for names by hand.
// UTF-8 last: tables of the kinds supported declare it nowhere, but some
// programs write their names in it.
constexpr unsigned ChoosableCodePages[] = {437,  737,  850,  852,  857,  860,  861,
                                           863,  865,  866,  874,  1250, 1251, 1252,
                                           1253, 1254, 1255, 1256, 1257, 1258, Utf8CodePage};

std::string DecoderName(unsigned codePage) {
    switch (codePage) {
    case Utf8CodePage:
        return "UTF-8";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    default:
        break;
    }
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + std::to_string(codePage);
    return "IBM" + std::to_string(codePage);
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

bool IsKnownCodePage(unsigned codePage) {
    return codePage != 0 && QStringDecoder(DecoderName(codePage).c_str()).isValid();
}

namespace {

bool IsUtf8Name(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return lower == "utf-8" || lower == "utf8";
}

// Where a refusal sends the user: nowhere for a code page the table declares;
// to the three places that choose one for tables that declare none.
std::string CodePageNote(NameCodePage codePage) {
    std::string number = "code page " + std::to_string(codePage.codePage);
    if (codePage.declared)
        return number + ", which the table declares";
    return number + ", chosen for tables that declare none: the Code page box, velkar-cli describe "
                    "--codepage or an alias's CodePage= chooses another";
}

} // namespace

std::optional<unsigned> ParseCodePage(std::string_view text) {
    if (IsUtf8Name(text))
        return Utf8CodePage;
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    unsigned codePage = 0;
    for (char c : text)
        codePage = codePage * 10 + unsigned(c - '0');
    if (!IsKnownCodePage(codePage))
        return std::nullopt;
    return codePage;
}

std::vector<unsigned> OfferedCodePages() {
    std::vector<unsigned> pages{DefaultUndeclaredCodePage};
    for (unsigned codePage : ChoosableCodePages)
        if (codePage != DefaultUndeclaredCodePage && IsKnownCodePage(codePage))
            pages.push_back(codePage);
    return pages;
}

unsigned DbfLanguageCodePage(unsigned languageDriver) {
    for (const auto& [mark, codePage] : LanguageDrivers)
        if (mark == languageDriver)
            return codePage;
    return 0;
}

std::string StoredNameToWin1251(std::string_view table, std::string_view what, std::string_view stored,
                                NameCodePage codePage) {
    if (IsAscii(stored) || codePage.codePage == 1251)
        return std::string(stored);
    QStringDecoder decoder(DecoderName(codePage.codePage).c_str());
    if (!decoder.isValid())
        throw EngineError(TableMessage(table, "its names are in " + CodePageNote(codePage) +
                                                  "; Velkar cannot read that code page"));
    QString text = decoder(QByteArrayView(stored.data(), qsizetype(stored.size())));
    std::string utf8 = text.toStdString();
    const std::string refused = "Table " + Utf8(table) + ", " + std::string(what) + " ";
    // Bytes that are no text of the code page (UTF-8 read from a DOS table)
    // would come out as replacement marks: the message shows the bytes.
    if (decoder.hasError())
        throw EngineError(refused + PrintableBytes(stored) + ": its name is not text of " +
                          CodePageNote(codePage));
    try {
        return Utf8ToWin1251(utf8);
    } catch (const EncodingError&) {
        throw EngineError(refused + utf8 + ": its name has no Windows-1251 form (" + CodePageNote(codePage) +
                          ")");
    }
}

} // namespace velkar
