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
    long deals = 0;
    int recorded = 0;
    StartAdvantageTest();
    for (auto _ : state) {
        // One deal: until the test posts the next one.
        const int startedDeal = gDealNumber + 1000 * gAdvantageRecords.games;
        long steps = 0;
        while (gDealNumber + 1000 * gAdvantageRecords.games == startedDeal && ++steps < 100000) HeadlessAdvanceClock(50);
        if (steps >= 100000) {
            state.SkipWithError("the games stalled");
            break;
        }
        ++deals;
    }
    recorded = gAdvantageRecords.games;
    StopAdvantageTest();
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
