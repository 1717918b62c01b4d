// The preview of generated forms of 100, 1,000 and 10,000 fields in every
// field layout, drawn from the form generated in memory as the wizard does.
// Figures: the whole preview against generating the form text alone (the
// work the wizard did before it had a preview), and the cost per field of
// each size against that of 100 fields. The visible picture is the same
// size whatever the number of fields, so drawing should cost little more
// than reading the form.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include <QGuiApplication>

#include "BenchReport.h"
#include "FormPreview.h"
#include "FormTextInMemory.h"
#include "GeneratedFormPreview.h"
#include "GuiApplication.h"

namespace {

using namespace velkar;
using velkar::bench::Clock;

// Every tenth field a memo, every seventh a combo box, sizes from 0 to 49.
GenerationRequest RequestOf(int fields, FieldLayout layout) {
    GenerationRequest r;
    r.FieldLayout = layout;
    r.MainTableName = "BIG.DB";
    r.FormName = "frmBIG";
    r.DatasourceName = "dsBIG";
    r.AliasName = "DEMO";
    for (int i = 0; i < fields; ++i) {
        FieldRow row;
        const char* edit = i % 10 == 9 ? "TDBMemo" : i % 7 == 6 ? "TDBComboBox" : "TDBEdit";
        row[colName].append("FIELD").append(std::to_string(i));
        row[colLabel].append("Field number ").append(std::to_string(i));
        row[colEdit].append(edit);
        row[colCheck].push_back('+');
        row[colSize] = std::to_string(i % 50);
        r.FieldRows.push_back(row);
    }
    return r;
}

constexpr std::array<int, 3> kSizes = {100, 1000, 10000};
constexpr std::array<FieldLayout, 3> kLayouts = {flHorizontal, flVertical, flGrid};
constexpr std::array<const char*, 3> kLayoutNames = {"horizontal", "vertical", "grid"};

void SizesAndLayouts(benchmark::internal::Benchmark* b) {
    for (FieldLayout layout : kLayouts)
        for (int fields : kSizes)
            b->Args({fields, layout});
}

void FormTextOnly(benchmark::State& state) {
    GenerationRequest request = RequestOf(int(state.range(0)), FieldLayout(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateFormText(request).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FormTextOnly)->Apply(SizesAndLayouts)->Unit(benchmark::kMillisecond);

void WholePreview(benchmark::State& state) {
    GenerationRequest request = RequestOf(int(state.range(0)), FieldLayout(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(preview::DrawGeneratedForm(request).image.width());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WholePreview)->Apply(SizesAndLayouts)->Unit(benchmark::kMillisecond);

std::string Name(const char* benchmark, int fields, FieldLayout layout) {
    char text[96];
    std::snprintf(text, sizeof text, "%s/%d/%d", benchmark, fields, int(layout));
    return text;
}

void PrintFigures(const velkar::bench::RatioReporter& r) {
    for (std::size_t l = 0; l < kLayouts.size(); ++l) {
        for (int fields : kSizes) {
            char what[96];
            std::snprintf(what, sizeof what, "preview / form text alone, %s layout, %d fields",
                          kLayoutNames[l], fields);
            r.PrintRatio(what, Name("WholePreview", fields, kLayouts[l]),
                         Name("FormTextOnly", fields, kLayouts[l]), Clock::Cpu);
        }
        double base = r.Seconds(Name("WholePreview", kSizes[0], kLayouts[l]), Clock::Cpu) / kSizes[0];
        for (int fields : kSizes)
            if (fields != kSizes[0] && !std::isnan(base))
                std::printf("RATIO WholePreview %s, cost per field %d / 100 fields: %.3f\n", kLayoutNames[l],
                            fields,
                            r.Seconds(Name("WholePreview", fields, kLayouts[l]), Clock::Cpu) / fields / base);
    }
}

} // namespace

int main(int argc, char** argv) {
    auto app = preview::EnsureGuiApplication();
    return velkar::bench::RunAndReport(
        argc, argv, [] {},
        [](const velkar::bench::RatioReporter& r) {
            PrintFigures(r);
            velkar::bench::PrintPeakMemory("preview (largest: 10,000 fields)",
                                           double(GenerateFormText(RequestOf(10000, flVertical)).size()));
        });
}
