// One generator run for forms of 100, 1,000 and 10,000 fields in every field
// layout: the time per field should stay flat (linear growth), so the figure
// printed is the cost per field of each size against that of 100 fields.
// Measured apart: the writers into memory, and the whole run with its three
// files and the conversion.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sstream>
#include <unistd.h>

#include "BenchReport.h"
#include "FormTextWriter.h"
#include "GenerateForm.h"
#include "Prompter.h"
#include "UnitSourceWriter.h"

namespace {

using namespace velkar;
using velkar::bench::Clock;

// Every tenth field a memo, sizes from 0 to 49, so rows break and grow.
GenerationRequest RequestOf(int fields, FieldLayout layout) {
    GenerationRequest r;
    r.DatasetKind = dkFIBplus;
    r.FieldLayout = layout;
    r.MainTableName = "BIG.DB";
    r.FormName = "frmBIG";
    r.DatasourceName = "dsBIG";
    r.AliasName = "DEMO";
    for (int i = 0; i < fields; ++i) {
        FieldRow row;
        bool memo = i % 10 == 9;
        // Appends: GCC 12 warns wrongly (-Wrestrict) on assigning literals to these cells here.
        row[colName].append("FIELD").append(std::to_string(i));
        row[colLabel].append("Field number ").append(std::to_string(i));
        row[colEdit].append(memo ? "TDBMemo" : "TDBEdit");
        row[colLook].append(memo ? "M" : "");
        row[colCheck].push_back('+');
        row[colSize] = std::to_string(i % 50);
        r.FieldRows.push_back(row);
    }
    return r;
}

// Says Yes to the overwrite question: every iteration after the first finds the files.
class YesPrompter : public Prompter {
public:
    void Message(const std::string&, PromptIcon) override {}
    bool Confirm(const std::string&, PromptIcon) override { return true; }
    std::optional<std::string> InputText(const std::string&, const std::string&,
                                         const std::string& p) override {
        return p;
    }
};

constexpr std::array<int, 3> kSizes = {100, 1000, 10000};
constexpr std::array<FieldLayout, 3> kLayouts = {flHorizontal, flVertical, flGrid};
constexpr std::array<const char*, 3> kLayoutNames = {"horizontal", "vertical", "grid"};

void SizesAndLayouts(benchmark::internal::Benchmark* b) {
    for (FieldLayout layout : kLayouts)
        for (int fields : kSizes)
            b->Args({fields, layout});
}

// The text of the largest request's field rows: the input peak memory is set against.
double largestInputBytes = 0;

void WritersInMemory(benchmark::State& state) {
    GenerationRequest request = RequestOf(int(state.range(0)), FieldLayout(state.range(1)));
    double bytes = 0;
    for (const auto& row : request.FieldRows)
        for (const auto& cell : row.cells)
            bytes += double(cell.size());
    largestInputBytes = std::max(largestInputBytes, bytes);
    for (auto _ : state) {
        GenerationNames names = DeriveNames(request);
        LayoutMeasures measures = MeasureFields(request, DefaultTextWidth);
        std::ostringstream unit, text;
        LineWriter unitOut(unit, "unit"), textOut(text, "text");
        WriteUnitSource(unitOut, request, names, measures.UsesRxLookup);
        WriteFormText(textOut, request, names, measures, DefaultTextWidth);
        benchmark::DoNotOptimize(text.str().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WritersInMemory)->Apply(SizesAndLayouts);

void WholeRunWithFiles(benchmark::State& state) {
    GenerationRequest request = RequestOf(int(state.range(0)), FieldLayout(state.range(1)));
    auto folder =
        std::filesystem::temp_directory_path() / ("velkar-bench-generate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    YesPrompter prompter;
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateForm(request, folder, prompter).complete);
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WholeRunWithFiles)->Apply(SizesAndLayouts)->Unit(benchmark::kMillisecond);

// The cost per field of each size against that of 100 fields: 1.0 is linear.
// Processor time: the runs are short, and a busy machine skews their wall
// clock far more.
void PrintCostPerField(const velkar::bench::RatioReporter& r, const std::string& benchmark) {
    for (std::size_t l = 0; l < kLayouts.size(); ++l) {
        auto name = [&](int fields) {
            // snprintf: GCC 12 warns wrongly (-Wrestrict) on a chain of string additions here.
            char text[96];
            std::snprintf(text, sizeof text, "%s/%d/%d", benchmark.c_str(), fields, int(kLayouts[l]));
            return std::string(text);
        };
        double base = r.Seconds(name(kSizes[0]), Clock::Cpu) / kSizes[0];
        if (std::isnan(base))
            continue; // left out by --benchmark_filter
        std::printf("%s, %s layout, microseconds per field:", benchmark.c_str(), kLayoutNames[l]);
        for (int fields : kSizes)
            std::printf(" %d fields %.2f;", fields, r.Seconds(name(fields), Clock::Cpu) / fields * 1e6);
        std::printf("\n");
        for (int fields : kSizes)
            if (fields != kSizes[0])
                std::printf("RATIO %s %s, cost per field %d / 100 fields: %.3f\n", benchmark.c_str(),
                            kLayoutNames[l], fields, r.Seconds(name(fields), Clock::Cpu) / fields / base);
    }
}

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv, [] {},
        [](const velkar::bench::RatioReporter& r) {
            PrintCostPerField(r, "WritersInMemory");
            PrintCostPerField(r, "WholeRunWithFiles");
            velkar::bench::PrintPeakMemory("generate (largest: 10,000 fields)", largestInputBytes);
        });
}
