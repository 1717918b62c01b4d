// Describing every table of a folder of 1,000 tables (500 Paradox, 500
// dBASE), as Add All does, against reading the bytes of the same files (the
// floor); and describing the 500 dBASE tables against Debian's dbfread
// listing the fields of the same files.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "BenchReport.h"
#include "EngineSession.h"
#include "NameTables.h"
#include "Prompter.h"
#include "Table.h"
#include "usecases/DescribeTables.h"
#include "usecases/TableLists.h"

namespace {

using namespace velkar;
namespace fs = std::filesystem;

constexpr int kTablesPerKind = 500;

struct FieldSpec {
    const char* name;
    FieldType type;
    int paradoxSize;
    int dbaseSize;
    int dbasePrecision;
};

// Every field type both kinds of table hold; a Cyrillic name among them.
constexpr std::array<FieldSpec, 10> kFields = {{
    {"ID", ftInteger, 0, 0, 0},
    {"NAME", ftString, 40, 40, 0},
    {"\xD4\xC0\xCC\xC8\xCB\xC8\xDF", ftString, 30, 30, 0},
    {"QTY", ftSmallint, 0, 0, 0},
    {"AMOUNT", ftFloat, 0, 0, 0},
    {"PRICE", ftBCD, 2, 2, 12},
    {"ACTIVE", ftBoolean, 0, 0, 0},
    {"BORN", ftDate, 0, 0, 0},
    {"NOTES", ftMemo, 20, 0, 0},
    {"CODE", ftString, 8, 8, 0},
}};

// Says Yes to every question and shows nothing.
class YesPrompter : public Prompter {
public:
    void Message(const std::string&, PromptIcon) override {}
    bool Confirm(const std::string&, PromptIcon) override { return true; }
    std::optional<std::string> InputText(const std::string&, const std::string&,
                                         const std::string& proposed) override {
        return proposed;
    }
};

void CreateTable(const Session& session, const std::string& folder, const std::string& name, TableType type) {
    Table table(session);
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.SetTableType(type);
    for (const auto& column : kFields) {
        FieldDescription f;
        f.FieldName = column.name;
        f.FieldType = column.type;
        f.FieldSize = std::uint16_t(type == ttParadox ? column.paradoxSize : column.dbaseSize);
        f.FieldPrecision = type == ttParadox ? 0 : column.dbasePrecision;
        table.FieldDefs().push_back(f);
    }
    if (type == ttParadox) {
        IndexDef primary;
        primary.Fields = "ID";
        primary.Options = OptionBit(ixPrimary) | OptionBit(ixUnique);
        table.IndexDefs().push_back(primary);
    }
    table.CreateTable();
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The folder of tables, made once through the bridge's own table creation.
struct Tables {
    fs::path dir;
    std::string folder; // the database name: a path, so always a folder
    fs::path descriptionFile;
    std::unique_ptr<EngineSession> session;
    std::vector<std::string> all;
    std::vector<std::string> dbase;
    std::vector<fs::path> files; // every table file, companions included
    double fileBytes = 0;

    Tables() {
        dir = fs::temp_directory_path() / ("velkar-describe-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "tables");
        folder = (dir / "tables").string();
        descriptionFile = dir / "velkar.ini";
        session = std::make_unique<EngineSession>(dir / "aliases.ini");
        for (int i = 1; i <= kTablesPerKind; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "PX%04d", i);
            CreateTable(*session, folder, name, ttParadox);
            std::snprintf(name, sizeof name, "DB%04d", i);
            CreateTable(*session, folder, name, ttDBase);
        }
        all = ListTableNames(*session, folder);
        for (const auto& name : all)
            if (name.ends_with(".DBF"))
                dbase.push_back(name);
        for (const auto& entry : fs::directory_iterator(dir / "tables")) {
            files.push_back(entry.path());
            fileBytes += double(entry.file_size());
        }
    }
    ~Tables() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

Tables& TheTables() {
    static Tables tables;
    return tables;
}

void DescribeAll(benchmark::State& state, const std::vector<std::string>& names) {
    Tables& t = TheTables();
    YesPrompter prompter;
    for (auto _ : state) {
        fs::remove(t.descriptionFile); // each run starts from no descriptions
        AddAllResult result =
            AddAllTableDescriptions(*t.session, t.descriptionFile, t.folder, names, prompter);
        if (!result.failures.empty()) {
            state.SkipWithError(("a table failed: " + result.failures.front().second).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(names.size()));
}

void DescribeAll1000Tables(benchmark::State& state) {
    DescribeAll(state, TheTables().all);
}
BENCHMARK(DescribeAll1000Tables)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tenth of the tables: the cost per table should not grow with their number.
void DescribeAll100Tables(benchmark::State& state) {
    const auto& all = TheTables().all;
    std::vector<std::string> tenth;
    for (std::size_t i = 0; i < all.size(); i += 10)
        tenth.push_back(all[i]);
    DescribeAll(state, tenth);
}
BENCHMARK(DescribeAll100Tables)->Unit(benchmark::kMillisecond)->UseRealTime();

void DescribeAll500DbaseTables(benchmark::State& state) {
    DescribeAll(state, TheTables().dbase);
}
BENCHMARK(DescribeAll500DbaseTables)->Unit(benchmark::kMillisecond)->UseRealTime();

void ListTables1000(benchmark::State& state) {
    Tables& t = TheTables();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListTableNames(*t.session, t.folder).size());
}
BENCHMARK(ListTables1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the bytes of every table file, read once.
void ReadAllTableFiles(benchmark::State& state) {
    Tables& t = TheTables();
    for (auto _ : state)
        for (const auto& file : t.files)
            benchmark::DoNotOptimize(ReadBytes(file).size());
    state.SetBytesProcessed(state.iterations() * std::int64_t(t.fileBytes));
}
BENCHMARK(ReadAllTableFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// dbfread lists the fields of the dBASE files; the script times its own loop,
// so the interpreter's start-up is left out of the figure.
constexpr const char* kDbfreadScript = R"(
import glob, os, sys, time
from dbfread import DBF
files = sorted(glob.glob(os.path.join(sys.argv[1], '*.DBF')))
start = time.perf_counter()
listed = 0
for name in files:
    for field in DBF(name, load=False, encoding='cp1251').fields:
        listed += len(field.name) + field.length + field.decimal_count
print(time.perf_counter() - start, listed)
)";

void ReadDbaseFieldsWithDbfread(benchmark::State& state) {
    Tables& t = TheTables();
    fs::path script = t.dir / "list_fields.py";
    std::ofstream(script) << kDbfreadScript;
    fs::path peak = t.dir / "python.peak";
    std::string command = velkar::bench::WithPeakMeasured(
        "/usr/bin/python3 '" + script.string() + "' '" + t.folder + "'", peak);
    for (auto _ : state) {
        double seconds = -1;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            if (std::fscanf(pipe, "%lf", &seconds) != 1)
                seconds = -1;
            ::pclose(pipe);
        }
        velkar::bench::NotePeak(peak);
        if (seconds < 0) {
            state.SkipWithError("/usr/bin/python3 with python3-dbfread did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(t.dbase.size()));
}
BENCHMARK(ReadDbaseFieldsWithDbfread)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv, [] { TheTables(); },
        [](const velkar::bench::RatioReporter& r) {
            Tables& t = TheTables();
            std::printf("%zu tables (%zu dBASE), %.1f MB of table files\n", t.all.size(), t.dbase.size(),
                        velkar::bench::MegaBytes(t.fileBytes));
            r.PrintRatio("describe 1,000 tables / read their files", "DescribeAll1000Tables/real_time",
                         "ReadAllTableFiles/real_time");
            double perTable1000 = r.Seconds("DescribeAll1000Tables/real_time") / 1000;
            double perTable100 = r.Seconds("DescribeAll100Tables/real_time") / 100;
            std::printf(
                "RATIO describe, cost per table of 1,000 tables / of 100 tables: %.3f (%.3f ms against "
                "%.3f ms)\n",
                perTable1000 / perTable100, perTable1000 * 1e3, perTable100 * 1e3);
            r.PrintRatio("describe 500 dBASE tables / dbfread listing their fields",
                         "DescribeAll500DbaseTables/real_time", "ReadDbaseFieldsWithDbfread/manual_time");
            r.PrintRatio("list 1,000 tables / read their files", "ListTables1000/real_time",
                         "ReadAllTableFiles/real_time");
            velkar::bench::PrintPeakMemory("describe", t.fileBytes);
        });
}
