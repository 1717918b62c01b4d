// Converting a large form text (several MB: a form of 20,000 labelled fields,
// Cyrillic captions, SQL lists and button glyphs) into its binary form, and
// back, against Free Pascal's converter on the same file; prints the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "FormConversion.h"
#include "FormFiles.h"

namespace {

constexpr int kFields = 20000;

std::string GlyphLines(int seed) {
    std::string out = "      Glyph.Data = {\r\n";
    unsigned value = unsigned(seed) * 2654435761u;
    for (int line = 0; line < 15; ++line) {
        out += "        ";
        for (int i = 0; i < 32; ++i) {
            value = value * 1103515245u + 12345u;
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", (value >> 16) & 0xFF);
            out += hex;
        }
        out += "\r\n";
    }
    return out + "        0000}\r\n";
}

std::string BigFormText() {
    std::ostringstream out;
    out << "object frmBIG: TfrmBIG\r\n  Left = 200\r\n  Top = 100\r\n  Caption = 'Form BIG'\r\n"
        << "  Font.Style = [fsBold]\r\n  object ScrollBox: TScrollBox\r\n    VertScrollBar.Range = 99999\r\n";
    for (int i = 0; i < kFields; ++i) {
        out << "    object Label" << i << ": TLabel\r\n      Left = 10\r\n      Top = " << 10 + 24 * i
            << "\r\n      Caption = '\xCF\xEE\xEB\xE5 \xED\xEE\xEC\xE5\xF0 " << i << "'\r\n"
            << "      FocusControl = edtFIELD" << i << "\r\n    end\r\n"
            << "    object edtFIELD" << i << ": TDBEdit\r\n      Left = 120\r\n      Top = " << 6 + 24 * i
            << "\r\n      Width = " << 64 + i % 300 << "\r\n      DataField = 'FIELD" << i
            << "'\r\n      DataSource = Module1.dsBIG\r\n      Enabled = True\r\n";
        if (i % 100 == 0)
            out << GlyphLines(i) << "      Items.Strings = (\r\n        'SELECT * FROM BIG'\r\n"
                << "        'WHERE ID = ' + '?ID')\r\n";
        out << "    end\r\n";
    }
    out << "  end\r\nend\r\n";
    return out.str();
}

struct BenchFiles {
    std::filesystem::path dir;
    std::filesystem::path text;
    std::filesystem::path binary;
    std::size_t textSize = 0;
    BenchFiles() {
        dir = std::filesystem::temp_directory_path() / ("velkar-convert-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        text = dir / "uBIG.TXT";
        binary = dir / "uBIG.DFM";
        std::string source = BigFormText();
        textSize = source.size();
        std::ofstream(text, std::ios::binary) << source;
        velkar::ConvertTextFileToBinary(text, binary);
    }
    ~BenchFiles() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void ConvertFileOurs(benchmark::State& state) {
    for (auto _ : state)
        velkar::ConvertTextFileToBinary(Files().text, Files().binary);
    state.SetBytesProcessed(state.iterations() * std::int64_t(Files().textSize));
}
BENCHMARK(ConvertFileOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void ParseInMemory(benchmark::State& state) {
    std::string text = velkar::ReadFormFile(Files().text);
    for (auto _ : state)
        benchmark::DoNotOptimize(velkar::FormTextToBinaryForm(text).size());
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(ParseInMemory)->Unit(benchmark::kMillisecond);

void PrintInMemory(benchmark::State& state) {
    std::string binary = velkar::ReadFormFile(Files().binary);
    for (auto _ : state)
        benchmark::DoNotOptimize(velkar::BinaryFormToFormText(binary).size());
    state.SetBytesProcessed(state.iterations() * std::int64_t(binary.size()));
}
BENCHMARK(PrintInMemory)->Unit(benchmark::kMillisecond);

// Free Pascal's converter, file to file; one process start per iteration is
// small against a conversion of several MB.
void ConvertFileFreePascal(benchmark::State& state) {
    std::string program = VELKAR_FPC_REFERENCE;
    if (program.empty()) {
        state.SkipWithError("fpc was not found when the build was configured");
        return;
    }
    std::filesystem::path out = Files().dir / "fpc.DFM";
    std::string command = "'" + program + "' tores '" + Files().text.string() + "' '" + out.string() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the reference converter failed");
            return;
        }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Files().textSize));
}
BENCHMARK(ConvertFileFreePascal)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the time per iteration of every run to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Files(); // the big form text is written before any timing starts
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.seconds.find("ConvertFileOurs");
    auto theirs = reporter.seconds.find("ConvertFileFreePascal");
    std::printf("form text of %.1f MB\n", double(Files().textSize) / 1e6);
    if (ours != reporter.seconds.end() && theirs != reporter.seconds.end())
        std::printf("ours / Free Pascal, file to file: %.3f (%.1f ms against %.1f ms)\n",
                    ours->second / theirs->second, ours->second * 1e3, theirs->second * 1e3);
    benchmark::Shutdown();
    return 0;
}
