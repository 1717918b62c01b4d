// Reading and writing the description file as users do it: whole runs of
// velkar-cli (list, fields, describe) on description files of several shapes,
// against the floor of reading the same file (cat FILE > /dev/null) and, for
// a write, of copying it to disk (dd ... conv=fsync: one read, one write).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WholeProcess.h"

namespace {

namespace fs = std::filesystem;
using velkar::bench::MegaBytes;

const std::string Cli = VELKAR_CLI;

struct Shape {
    std::string name; // benchmark name part
    std::string what; // how the summary names it
    fs::path file;
    double bytes = 0;
};

struct Inputs {
    fs::path dir;
    std::vector<Shape> shapes; // listed by `list`
    fs::path bigTable;         // one table of many fields
    fs::path table150k;        // the description file of 150,000 tables
    fs::path describeInto;     // a copy of it that describe writes into
    fs::path emptyFile;        // for the program's baseline
    fs::path database;         // a folder with one dBASE table
    Inputs();
    ~Inputs() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void WriteTables(const fs::path& path, int tables) {
    std::ofstream out(path, std::ios::binary);
    out << "[Tables]\r\n";
    for (int t = 1; t <= tables; ++t)
        out << "Name" << t << "=TABLE" << t << ".DB\r\n";
    for (int t = 1; t <= tables; ++t) {
        out << "\r\n[TABLE" << t << ".DB]\r\nType=ttParadox\r\nDatabasename=DEMO\r\n";
        for (int f = 0; f < 4; ++f)
            out << "Field" << f << "=\"FIELD" << f << "\",ftString," << 10 + f << ",false\r\n";
        for (int f = 0; f < 4; ++f)
            out << "Label" << f << "=Field number " << f << "\r\n";
        out << "Index0=\"\", \"FIELD0\", ixPrimary, ixUnique\r\n";
    }
}

// One section of two million keys: [Tables] alone.
void WriteManyNames(const fs::path& path, int names) {
    std::ofstream out(path, std::ios::binary);
    out << "[Tables]\r\n";
    for (int t = 1; t <= names; ++t)
        out << "Name" << t << "=TABLE" << t << ".DB\r\n";
}

void WriteComments(const fs::path& path, int lines) {
    std::ofstream out(path, std::ios::binary);
    out << "[Tables]\r\nName1=A.DB\r\n";
    for (int n = 0; n < lines; ++n)
        out << "; a comment line of the description file, nothing else\r\n";
}

void WriteLongLines(const fs::path& path, int lines, std::size_t length) {
    std::ofstream out(path, std::ios::binary);
    out << "[Tables]\r\n";
    for (int n = 1; n <= lines; ++n)
        out << "Name" << n << "=" << std::string(length, 'L') << "\r\n";
}

void WriteBigTable(const fs::path& path, int fields) {
    std::ofstream out(path, std::ios::binary);
    out << "[Tables]\r\nName1=BIG\r\n\r\n[BIG]\r\nDatabasename=DEMO\r\n";
    for (int f = 0; f < fields; ++f)
        out << "Field" << f << "=\"FIELD" << f << "\",ftString," << 10 + f % 50 << ",false\r\n";
    for (int f = 0; f < fields; ++f)
        out << "Label" << f << "=Field number " << f << "\r\n";
    for (int f = 0; f < fields; ++f)
        out << "Edit" << f << "=TDBEdit\r\n";
}

// A dBASE III table of ten fields and no records.
void WriteDbaseTable(const fs::path& path) {
    constexpr int fields = 10;
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = 124;
    bytes[2] = 1;
    bytes[3] = 1;
    int headerLength = 32 + 32 * fields + 1;
    int recordLength = 1 + 20 * fields;
    bytes[8] = char(headerLength & 0xFF);
    bytes[9] = char(headerLength >> 8);
    bytes[10] = char(recordLength & 0xFF);
    bytes[11] = char(recordLength >> 8);
    for (int f = 0; f < fields; ++f) {
        std::string field(32, '\0');
        std::string name = "FIELD" + std::to_string(f);
        field.replace(0, name.size(), name);
        field[11] = 'C';
        field[16] = 20;
        bytes += field;
    }
    bytes += '\x0D';
    bytes += '\x1A';
    std::ofstream(path, std::ios::binary) << bytes;
}

Inputs::Inputs() {
    dir = fs::temp_directory_path() / ("velkar-description-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto add = [&](const std::string& name, const std::string& what, auto write) {
        fs::path file = dir / (name + ".ini");
        write(file);
        shapes.push_back({name, what, file, double(fs::file_size(file))});
    };
    add("tables_15k", "15,000 tables", [](const fs::path& f) { WriteTables(f, 15000); });
    add("tables_150k", "150,000 tables", [](const fs::path& f) { WriteTables(f, 150000); });
    add("one_section", "one section of 2,000,000 keys",
        [](const fs::path& f) { WriteManyNames(f, 2000000); });
    add("comments", "comment lines only", [](const fs::path& f) { WriteComments(f, 900000); });
    add("long_lines", "50 lines of 1 MB", [](const fs::path& f) { WriteLongLines(f, 50, 1000000); });
    table150k = shapes[1].file;
    bigTable = dir / "big_table.ini";
    WriteBigTable(bigTable, 200000);
    describeInto = dir / "describe_into.ini";
    fs::copy_file(table150k, describeInto);
    emptyFile = dir / "empty.ini";
    std::ofstream(emptyFile, std::ios::binary).flush();
    database = dir / "db";
    fs::create_directories(database);
    WriteDbaseTable(database / "BENCH.DBF");
}

Inputs& In() {
    static Inputs inputs;
    return inputs;
}

std::vector<std::string> List(const fs::path& file) {
    return {Cli, "--ini", file.string(), "list"};
}
std::vector<std::string> Cat(const fs::path& file) {
    return {"cat", file.string()};
}
std::vector<std::string> Fields(const fs::path& file, const std::string& table) {
    return {Cli, "--ini", file.string(), "fields", table};
}
std::vector<std::string> Describe() {
    return {Cli,         "--ini", In().describeInto.string(), "describe", In().database.string(),
            "BENCH.DBF", "--yes"};
}
std::vector<std::string> CopyToDisk() {
    return {"dd",
            "if=" + In().describeInto.string(),
            "of=" + (In().dir / "copy.ini").string(),
            "bs=1M",
            "conv=fsync",
            "status=none"};
}

void Register() {
    for (const auto& shape : In().shapes) {
        velkar::bench::RegisterProgram("cat/" + shape.name, Cat(shape.file));
        velkar::bench::RegisterProgram("list/" + shape.name, List(shape.file));
    }
    velkar::bench::RegisterProgram("fields/last_of_150k_tables", Fields(In().table150k, "TABLE150000.DB"));
    velkar::bench::RegisterProgram("cat/big_table", Cat(In().bigTable));
    velkar::bench::RegisterProgram("fields/big_table", Fields(In().bigTable, "BIG"));
    velkar::bench::RegisterProgram("dd/describe_into", CopyToDisk());
    velkar::bench::RegisterProgram("describe/into_150k_tables", Describe());
    velkar::bench::RegisterProgram("list/empty_file", List(In().emptyFile));
}

void Summary(const velkar::bench::RatioReporter& r) {
    double baseline = velkar::bench::PeakOfRun(List(In().emptyFile));
    for (const auto& s : In().shapes) {
        std::printf("%s: %s, %.1f MB\n", s.name.c_str(), s.what.c_str(), MegaBytes(s.bytes));
        r.PrintRatio("list, " + s.what + " / cat", "list/" + s.name + "/real_time",
                     "cat/" + s.name + "/real_time");
        velkar::bench::PrintRate(r, "list, " + s.what, "list/" + s.name, s.bytes);
    }
    // Linear: the cost per byte of the large file against the small one.
    double small = r.Seconds("list/tables_15k/real_time") / In().shapes[0].bytes;
    double large = r.Seconds("list/tables_150k/real_time") / In().shapes[1].bytes;
    std::printf("RATIO list, cost per byte, 150,000 tables / 15,000 tables: %.3f\n", large / small);
    r.PrintRatio("fields of the last of 150,000 tables / cat", "fields/last_of_150k_tables/real_time",
                 "cat/tables_150k/real_time");
    double bigBytes = double(fs::file_size(In().bigTable));
    std::printf("big_table: one table of 200,000 fields, %.1f MB\n", MegaBytes(bigBytes));
    r.PrintRatio("fields of a table of 200,000 fields / cat", "fields/big_table/real_time",
                 "cat/big_table/real_time");
    velkar::bench::PrintRate(r, "fields of a table of 200,000 fields", "fields/big_table", bigBytes);
    double describeBytes = double(fs::file_size(In().describeInto));
    r.PrintRatio("describe one table into 150,000 tables / dd conv=fsync (one read, one write)",
                 "describe/into_150k_tables/real_time", "dd/describe_into/real_time");
    r.PrintRatio("describe one table into 150,000 tables / cat", "describe/into_150k_tables/real_time",
                 "cat/tables_150k/real_time");
    velkar::bench::PrintRate(r, "describe one table into 150,000 tables", "describe/into_150k_tables",
                             describeBytes);
    std::printf("PEAK the program's baseline (list of an empty file): %.1f MB\n", MegaBytes(baseline));
    for (const auto& s : In().shapes)
        velkar::bench::PrintPeakOfRun("list, " + s.what, List(s.file), s.bytes, baseline);
    velkar::bench::PrintPeakOfRun("fields of the last of 150,000 tables",
                                  Fields(In().table150k, "TABLE150000.DB"), In().shapes[1].bytes, baseline);
    velkar::bench::PrintPeakOfRun("fields of a table of 200,000 fields", Fields(In().bigTable, "BIG"),
                                  bigBytes, baseline);
    velkar::bench::PrintPeakOfRun("describe one table into 150,000 tables", Describe(), describeBytes,
                                  baseline);
}

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv,
        [] {
            In();
            Register();
        },
        Summary);
}
