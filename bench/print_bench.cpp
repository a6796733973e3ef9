// Printing a sheet: 60 boards at 6 a page with their answers (10 puzzle pages and 5
// answer pages), drawn and written to a temporary folder in each format. The boards
// all show one harder puzzle (level 1, number 1) under their own captions: drawing
// costs the same whichever puzzle a board shows.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/temp_root.h"
#include "tools/print/sheet_files.h"

namespace {

constexpr int kBoards = 60;
constexpr char kClues[] =
    "002000900400002003057000610078045000000020000000730860034000780500800006006000100";
constexpr char kAnswer[] =
    "312567948469182573857493612678945231193628457245731869934216785521874396786359124";

void BM_PrintSheet(benchmark::State& state, keza_print::SheetFormat format, const char* extension) {
    const std::string folder = test_support::MakeTempFolder("keza-print-bench");
    std::vector<keza_print::PrintedBoard> boards;
    for (int i = 0; i < kBoards; ++i) {
        boards.push_back({keza_print::NumberCaption(keza_print::Language::English, 1, i), kClues, kAnswer});
    }
    keza_print::Sheet sheet;
    sheet.perPage = 6;
    sheet.answers = true;
    sheet.title = "Benchmark";
    const std::string path = folder + "/sheet." + extension;
    for (auto _ : state) {
        if (const auto error = keza_print::WriteSheet(sheet, format, path, boards)) {
            state.SkipWithError((error->file + ": " + error->why).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBoards);
    test_support::RemoveFolder(folder);
}

BENCHMARK_CAPTURE(BM_PrintSheet, pdf, keza_print::SheetFormat::Pdf, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintSheet, svg, keza_print::SheetFormat::Svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintSheet, png, keza_print::SheetFormat::Png, "png")->Unit(benchmark::kMillisecond);

}  // namespace
