// The advantage test's automatic games: one-deal games played by the real
// computer players for every seat in the hidden main window, with the biased
// dealing of the level in force, recorded as the test records them.
#include <benchmark/benchmark.h>

#include "dialogs/advantage_curve.h"
#include "dialogs/advantage_records.h"
#include "dialogs/advantage_settings.h"
#include "dialogs/advantage_test.h"
#include "tests/engine/game_driver.h"

namespace {

WNDPROC gDriverProc = nullptr;
long gDealsEnded = 0;

// The main window's procedure, counting the deals the test plays on after.
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == ID_CONTINUE_GAME && gAdvantageTestRunning) ++gDealsEnded;
    return CallWindowProcW(gDriverProc, hwnd, message, wParam, lParam);
}

// Levels 0, +5 and +10; variants classique (0) and coinchée (3).
void BM_AdvantageTestGames(benchmark::State& state)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = gRuleBeloteType.preference = static_cast<int>(state.range(0));
    game_driver::Options o;
    o.moves = game_driver::MoveSource::kFallbackChoosers;
    o.windowShown = false;
    game_driver::Driver driver(o);
    gAdvantageLevel = static_cast<int>(state.range(1));
    gAdvantageWindowOpen = true;
    ResetAllAdvantageTestRecords();
    gAdvantageCurve = ComputeCurveGeometry(404, 200, 40);
    gDriverProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(gMainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    gDealsEnded = 0;
    StartAdvantageTest();
    for (auto _ : state) {
        // One deal: until the test plays on after it.
        const long ended = gDealsEnded;
        long steps = 0;
        while (gDealsEnded == ended && ++steps < 100000) HeadlessAdvanceClock(50);
        if (steps >= 100000) {
            state.SkipWithError("the games stalled");
            break;
        }
    }
    const long deals = gDealsEnded;
    const int recorded = gAdvantageRecords.games;
    StopAdvantageTest();
    SetWindowLongPtrW(gMainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gDriverProc));
    gAdvantageLevel = 0;
    state.counters["deals_per_s"] = benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kIsRate);
    state.counters["games_recorded"] = recorded;
}

}  // namespace

BENCHMARK(BM_AdvantageTestGames)
    ->ArgsProduct({{0, 3}, {0, 5, 10}})
    ->ArgNames({"variant", "level"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
