// A full repaint of the table at 1920 x 1080: background, frames, labels,
// four hands of eight cards, a trick in progress, the side panel and the
// message bar, through the main window's device context.
#include "tests/display/table_scene_support.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FullTableRepaint(benchmark::State& state) {
    table_scene::Window window = table_scene::OpenTable(1920, 1080);
    table_scene::SetMoment(table_scene::kTrick, kClassique);
    for (auto _ : state) {
        table_scene::PaintDirect(window.hwnd);
        benchmark::ClobberMemory();
    }
    table_scene::CloseTable(window);
}
BENCHMARK(BM_FullTableRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BiddingRepaintCoinchee(benchmark::State& state) {
    table_scene::Window window = table_scene::OpenTable(1920, 1080);
    table_scene::SetMoment(table_scene::kBidding, kCoinchee);
    for (auto _ : state) table_scene::PaintDirect(window.hwnd);
    table_scene::CloseTable(window);
}
BENCHMARK(BM_BiddingRepaintCoinchee)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
