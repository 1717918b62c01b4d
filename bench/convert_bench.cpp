// Converting a large form text (several MB: a form of 20,000 labelled fields
// with every kind of value: Cyrillic and wide strings, integers of every
// width, floats, sets, identifiers, nil, lists, collections and binary data)
// into its binary form, and back, against Free Pascal's converter on the same
// file and against reading the file (the floor); prints the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "BenchReport.h"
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

// The value kinds the fields above do not use.
std::string OtherValueKinds(int i) {
    std::ostringstream out;
    out << "      Tag = -" << i << "\r\n      Big = " << 5000000000LL + i << "\r\n      Huge = $FFFFFFFF\r\n"
        << "      Ratio = " << i << ".125\r\n      Scale = -1.5e-3\r\n"
        << "      Hint = 'Line '#13#10#1055#1088#1080#1074#1077#1090' " << i << "'\r\n"
        << "      Anchors = []\r\n      Font.Style = [fsBold, fsItalic]\r\n"
        << "      PopupMenu = nil\r\n      Visible = False\r\n"
        << "      Mixed = (1 -2 'text' ident True [a, b])\r\n"
        << "      Columns = <\r\n        item\r\n          FieldName = 'FIELD" << i
        << "'\r\n          Width = 40\r\n        end\r\n        item\r\n        end>\r\n";
    return out.str();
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
        if (i % 100 == 50)
            out << OtherValueKinds(i);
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

// The floor: reading the form text file's bytes.
void ReadFileOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(velkar::ReadFormFile(Files().text).size());
    state.SetBytesProcessed(state.iterations() * std::int64_t(Files().textSize));
}
BENCHMARK(ReadFileOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Free Pascal's converter, file to file; one process start per iteration is
// small against a conversion of several MB.
void ConvertFileFreePascal(benchmark::State& state) {
    std::string program = VELKAR_FPC_REFERENCE;
    if (program.empty()) {
        state.SkipWithError("fpc was not found when the build was configured");
        return;
    }
    std::filesystem::path out = Files().dir / "fpc.DFM";
    std::filesystem::path peak = Files().dir / "fpc.peak";
    std::string command = velkar::bench::WithPeakMeasured(
        "'" + program + "' tores '" + Files().text.string() + "' '" + out.string() + "'", peak);
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the reference converter failed");
            return;
        }
        velkar::bench::NotePeak(peak);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Files().textSize));
}
BENCHMARK(ConvertFileFreePascal)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv, [] { Files(); },
        [](const velkar::bench::RatioReporter& r) {
            std::printf("form text of %.1f MB\n", velkar::bench::MegaBytes(double(Files().textSize)));
            r.PrintRatio("convert, ours / Free Pascal, file to file", "ConvertFileOurs/real_time",
                         "ConvertFileFreePascal/real_time");
            r.PrintRatio("convert, ours / reading the file", "ConvertFileOurs/real_time",
                         "ReadFileOnly/real_time");
            velkar::bench::PrintPeakMemory("convert", double(Files().textSize));
        });
}
