// One generator run for forms of 100, 1,000 and 10,000 fields: the time per
// field should stay flat (linear growth). Measured apart: the writers into
// memory, and the whole run with its three files and the conversion.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "FormTextWriter.h"
#include "GenerateForm.h"
#include "Prompter.h"
#include "UnitSourceWriter.h"

namespace {

using namespace velkar;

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
        row[colName] = "FIELD" + std::to_string(i);
        row[colLabel] = "Field number " + std::to_string(i);
        row[colEdit] = memo ? "TDBMemo" : "TDBEdit";
        row[colLook] = memo ? "M" : "";
        row[colCheck] = "+";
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

void WritersInMemory(benchmark::State& state) {
    GenerationRequest request = RequestOf(int(state.range(0)), flHorizontal);
    for (auto _ : state) {
        GenerationNames names = DeriveNames(request);
        LayoutMeasures measures = MeasureFields(request, DefaultTextWidth);
        std::ostringstream unit, text;
        LineWriter unitOut(unit, "unit"), textOut(text, "text");
        WriteUnitSource(unitOut, request, names, measures.UsesRxLookup);
        WriteFormText(textOut, request, names, measures, DefaultTextWidth);
        benchmark::DoNotOptimize(text.str().size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WritersInMemory)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void WholeRunWithFiles(benchmark::State& state) {
    GenerationRequest request = RequestOf(int(state.range(0)), flVertical);
    auto folder = std::filesystem::temp_directory_path() / "velkar-bench-generate";
    std::filesystem::create_directories(folder);
    YesPrompter prompter;
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateForm(request, folder, prompter).complete);
    std::filesystem::remove_all(folder);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WholeRunWithFiles)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
