/*
 * Reads and writes the extra keys of a table's section, mostly numbered runs such as Computed0,
 * Computed1, which end at the first empty value. ReadRun and WriteRun handle a run by its prefix,
 * and the typed readers turn its lines into names or ForeignKey records. WriteRun does no quoting,
 * so its lines must come ready made, as ComputedLine and ForeignKeyText build them.
 */
#include "DescriptionAdditions.h"

#include <charconv>

#include "DescriptionLineParsers.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "ScanCSV.h"

namespace velkar {

std::string ComputedLine(std::string_view field) {
    return "\"" + std::string(field) + "\"";
}

std::string ForeignKeyText(const ForeignKey& key) {
    return "\"" + key.fields + "\", \"" + key.masterTable + "\", \"" + key.masterFields + "\"";
}

ForeignKey ParseForeignKey(std::string_view line) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine(line);
    ForeignKey key;
    // A line that ends early leaves the remaining parts empty.
    for (std::string* part : {&key.fields, &key.masterTable, &key.masterFields}) {
        scan.NextToken();
        if (scan.Kind == tkSpecial)
            scan.NextToken();
        if (scan.Kind == tkEnd)
            break;
        *part = scan.TokenText;
    }
    return key;
}

std::vector<std::string> ReadRun(const IniFile& ini, std::string_view section, std::string_view prefix) {
    std::vector<std::string> lines;
    for (int n = 0;; ++n) {
        std::string line = ini.ReadString(section, RunKey(prefix, n));
        if (line.empty())
            return lines;
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> ReadComputedFields(const IniFile& ini, std::string_view section) {
    std::vector<std::string> names;
    for (const std::string& line : ReadRun(ini, section, ComputedRun))
        names.push_back(WrittenLineName(line));
    return names;
}

unsigned ReadTextCodePage(const IniFile& ini, std::string_view section) {
    const std::string text = ini.ReadString(section, TextCodePageKey);
    unsigned codePage = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), codePage);
    // The whole value must be a number: 866 is taken, while 866x, an empty value or one too large
    // for unsigned gives 0.
    return error == std::errc() && end == text.data() + text.size() ? codePage : 0;
}

std::vector<ForeignKey> ReadForeignKeys(const IniFile& ini, std::string_view section) {
    std::vector<ForeignKey> keys;
    for (const std::string& line : ReadRun(ini, section, ForeignKeyRun))
        keys.push_back(ParseForeignKey(line));
    return keys;
}

void WriteRun(IniFile& ini, std::string_view section, std::string_view prefix,
              const std::vector<std::string>& lines) {
    // Two lines written over a run of five replace keys 0 and 1 and empty key 2; ReadRun stops
    // there, though keys 3 and 4 remain.
    for (std::size_t n = 0; n < lines.size(); ++n)
        ini.WriteString(section, RunKey(prefix, int(n)), lines[n]);
    std::string after = RunKey(prefix, int(lines.size()));
    if (!ini.ReadString(section, after).empty())
        ini.WriteString(section, after, "");
}

} // namespace velkar
