#include "DescriptionLineParsers.h"

#include "NameTables.h"
#include "ScanCSV.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

std::string Cut(const std::string& text, std::size_t n) {
    return text.substr(0, n);
}

// Takes the next token, and the one after it when the first is a lone separator.
void NextSkippingSeparator(ScanCSV& scan) {
    scan.NextToken();
    if (scan.Kind == tkSpecial)
        scan.NextToken();
}

} // namespace

FieldDescription ParseFieldLine(std::string_view line) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine(line);
    FieldDescription field;

    scan.NextToken();
    field.FieldName = Cut(scan.TokenText, MaxLineNameLength);

    NextSkippingSeparator(scan);
    field.FieldType = FieldTypeFromName(scan.TokenText);

    NextSkippingSeparator(scan);
    if (scan.Kind == tkInteger)
        field.FieldSize = std::uint16_t(scan.TokenValue);

    // The fourth value is the precision and, in a four-value line, also the
    // required flag. A five-value line ("PRICE",ftBCD,2,12,true) keeps its
    // flag in fifth place: read from the fourth, a precision of 1 would make
    // the field required and every other precision would lose the flag.
    scan.NextToken();
    if (scan.Kind == tkInteger)
        field.FieldPrecision = std::uint16_t(scan.TokenValue);
    if (scan.Kind == tkSpecial)
        scan.NextToken();
    std::string flag = scan.TokenText;
    NextSkippingSeparator(scan);
    if (scan.Kind != tkEnd)
        flag = scan.TokenText;
    field.FieldRequired = flag == "1" || SameText1251(flag, "TRUE");
    return field;
}

IndexDataType ParseIndexLine(std::string_view line) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine(line);
    IndexDataType index;

    scan.NextToken();
    index.IndexName = Cut(scan.TokenText, MaxLineNameLength);

    NextSkippingSeparator(scan);
    index.IndexFields = scan.TokenText;

    scan.NextToken();
    if (scan.Kind == tkSpecial) {
        scan.NextToken();
        if (scan.Kind == tkSpecial && scan.TokenText == "[")
            scan.NextToken();
    }
    while (scan.Kind == tkWord || scan.Kind == tkString) {
        int option = IndexOptionFromName(scan.TokenText);
        if (option < 5) // 5 marks an unknown name
            index.IndexOptions |= OptionBit(IndexOption(option));
        NextSkippingSeparator(scan);
    }
    return index;
}

std::string WrittenLineName(std::string_view line) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine(line);
    scan.NextToken();
    return scan.TokenText;
}

} // namespace velkar
