// Re-reading the description list, as every keystroke in the description
// file edit does, for a description file of 10,000 tables; the floor is
// reading the file's bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchReport.h"
#include "DescriptionList.h"
#include "FieldListLoader.h"

namespace {

const std::filesystem::path& BigDescriptionFile() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "velkar-bench-10000-tables.ini";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        constexpr int tables = 10000;
        out << "[Tables]\r\n";
        for (int t = 1; t <= tables; ++t)
            out << "Name" << t << "=TABLE" << t << ".DB\r\n";
        for (int t = 1; t <= tables; ++t) {
            out << "\r\n[TABLE" << t << ".DB]\r\nType=ttParadox\r\nDatabasename=DEMO\r\n";
            for (int f = 0; f < 8; ++f)
                out << "Field" << f << "=\"FIELD" << f << "\",ftString," << 10 + f << ",false\r\n";
            for (int f = 0; f < 8; ++f)
                out << "Label" << f << "=Field number " << f << "\r\n";
            out << "Index0=\"\", \"FIELD0\", ixPrimary, ixUnique\r\n";
        }
        return path;
    }();
    return file;
}

void ReadFileBytes(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(BigDescriptionFile(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        benchmark::DoNotOptimize(ss.str().size());
    }
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(std::filesystem::file_size(BigDescriptionFile())));
}
BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);

void LoadDescriptionListOf10000Tables(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(velkar::LoadDescriptionList(BigDescriptionFile()).size());
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(std::filesystem::file_size(BigDescriptionFile())));
}
BENCHMARK(LoadDescriptionListOf10000Tables)->Unit(benchmark::kMillisecond);

void LoadFieldListFromTheLastTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            velkar::LoadFieldList(BigDescriptionFile(), "TABLE10000.DB", false).rows.size());
}
BENCHMARK(LoadFieldListFromTheLastTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv, [] { BigDescriptionFile(); },
        [](const velkar::bench::RatioReporter& r) {
            double bytes = double(std::filesystem::file_size(BigDescriptionFile()));
            std::printf("description file of 10,000 tables, %.1f MB\n", velkar::bench::MegaBytes(bytes));
            r.PrintRatio("description list / reading the file", "LoadDescriptionListOf10000Tables",
                         "ReadFileBytes", velkar::bench::Clock::Cpu);
            r.PrintRatio("field list of the last table / reading the file", "LoadFieldListFromTheLastTable",
                         "ReadFileBytes", velkar::bench::Clock::Cpu);
            velkar::bench::PrintPeakMemory("description list", bytes);
        });
}
