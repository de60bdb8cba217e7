// Opening a deal file of 999 deals (a played coinchée deal each) and showing
// its first deal on a 1920 x 1080 table: the header checked and read, the
// deal read, positioned and painted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/deal_file_fixture.h"
#include "tests/display/table_scene_support.h"
#include "tests/files/played_deal_fixture.h"
#include "files/deal_file_commands.h"
#include "files/deal_keys.h"
#include "files/deal_writer.h"
#include "files/sectioned_text.h"

namespace {

std::wstring WriteFileOf999Deals()
{
    return bench_deals::WriteFileOf999Deals(std::filesystem::temp_directory_path() / "quorvin_bench_deals" / "mille.qvn");
}

void BM_OpenDealFileOf999Deals(benchmark::State& state)
{
    const std::wstring path = WriteFileOf999Deals();
    table_scene::Window window = table_scene::OpenTable(1920, 1080);
    for (auto _ : state) {
        gDealFileMode = false;
        OpenDealFileByPath(path, false);
        table_scene::PaintDirect(window.hwnd);
        state.PauseTiming();
        if (!gDealFileMode || gDealCount != 999) state.SkipWithError("the file did not open");
        gDealFileMode = false;
        state.ResumeTiming();
    }
    table_scene::CloseTable(window);
}
BENCHMARK(BM_OpenDealFileOf999Deals)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
