// Converting a large form text (several MB: a form of 20,000 labelled fields
// with every kind of value: Cyrillic and wide strings, integers of every
// width, floats, sets, identifiers, nil, lists, collections and binary data)
// into its binary form, and back, as users run it: whole runs of velkar-cli
// convert and totext, file to file, against Free Pascal's converter run the
// same way and against reading the file (cat, the floor); prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "FormConversion.h"
#include "FormFiles.h"
#include "WholeProcess.h"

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
    std::filesystem::path tinyText; // for the program's baseline
    double textSize = 0;
    double binarySize = 0;
    BenchFiles() {
        dir = std::filesystem::temp_directory_path() / ("velkar-convert-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        text = dir / "uBIG.TXT";
        binary = dir / "uBIG.DFM";
        std::string source = BigFormText();
        textSize = double(source.size());
        std::ofstream(text, std::ios::binary) << source;
        velkar::ConvertTextFileToBinary(text, binary);
        binarySize = double(std::filesystem::file_size(binary));
        tinyText = dir / "uTINY.TXT";
        std::ofstream(tinyText, std::ios::binary) << "object frmTINY: TfrmTINY\r\n  Left = 1\r\nend\r\n";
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

const std::string Cli = VELKAR_CLI;
const std::string FreePascal = VELKAR_FPC_REFERENCE;

std::string In(const char* name) {
    return (Files().dir / name).string();
}

std::vector<std::string> ConvertOurs() {
    return {Cli, "convert", Files().text.string(), In("ours.DFM")};
}
std::vector<std::string> ConvertFreePascal() {
    return {FreePascal, "tores", Files().text.string(), In("fpc.DFM")};
}
std::vector<std::string> ToTextOurs() {
    return {Cli, "totext", Files().binary.string(), In("ours.TXT")};
}
std::vector<std::string> ToTextFreePascal() {
    return {FreePascal, "totext", Files().binary.string(), In("fpc.TXT")};
}

void Register() {
    using velkar::bench::RegisterProgram;
    RegisterProgram("cat/form_text", {"cat", Files().text.string()});
    RegisterProgram("convert/ours", ConvertOurs());
    if (!FreePascal.empty())
        RegisterProgram("convert/free_pascal", ConvertFreePascal());
    RegisterProgram("cat/binary_form", {"cat", Files().binary.string()});
    RegisterProgram("totext/ours", ToTextOurs());
    if (!FreePascal.empty())
        RegisterProgram("totext/free_pascal", ToTextFreePascal());
}

void Summary(const velkar::bench::RatioReporter& r) {
    using velkar::bench::MegaBytes;
    std::printf("form text of %.1f MB, binary form of %.1f MB\n", MegaBytes(Files().textSize),
                MegaBytes(Files().binarySize));
    if (FreePascal.empty())
        std::printf("fpc was not found when the build was configured: no Free Pascal reference\n");
    r.PrintRatio("convert, ours / Free Pascal, file to file", "convert/ours/real_time",
                 "convert/free_pascal/real_time");
    r.PrintRatio("convert, ours / cat of the form text", "convert/ours/real_time", "cat/form_text/real_time");
    velkar::bench::PrintRate(r, "convert, ours", "convert/ours", Files().textSize);
    r.PrintRatio("totext, ours / Free Pascal, file to file", "totext/ours/real_time",
                 "totext/free_pascal/real_time");
    r.PrintRatio("totext, ours / cat of the binary form", "totext/ours/real_time",
                 "cat/binary_form/real_time");
    double baseline = velkar::bench::PeakOfRun({Cli, "convert", Files().tinyText.string(), In("tiny.DFM")});
    std::printf("PEAK the program's baseline (convert of a tiny form): %.1f MB\n", MegaBytes(baseline));
    velkar::bench::PrintPeakOfRun("convert, ours", ConvertOurs(), Files().textSize, baseline);
    velkar::bench::PrintPeakOfRun("totext, ours", ToTextOurs(), Files().binarySize, baseline);
    if (!FreePascal.empty()) {
        velkar::bench::PrintPeakOfRun("convert, Free Pascal (its whole peak)", ConvertFreePascal(),
                                      Files().textSize, 0);
        velkar::bench::PrintPeakOfRun("totext, Free Pascal (its whole peak)", ToTextFreePascal(),
                                      Files().binarySize, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv,
        [] {
            Files();
            Register();
        },
        Summary);
}
