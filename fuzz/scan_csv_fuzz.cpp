// The line tokenizer, with the wizard's options and with the start options.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScanCSV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    for (auto options : {velkar::WizardScanOptions(), velkar::ScanOptions{}}) {
        velkar::ScanCSV scan(options);
        scan.LoadLine(line);
        // Every line ends: at most one token per character plus the end.
        for (std::size_t i = 0; i <= line.size() + 1; ++i) {
            scan.NextToken();
            if (scan.Kind == velkar::tkEnd && scan.AtEnd)
                break;
        }
    }
    return 0;
}
