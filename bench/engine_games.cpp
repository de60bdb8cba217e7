// Whole games played headless, every seat by the computer players of the day
// (their choosers, with the first-row and first-legal fallbacks) or by random
// legal moves: the engine's own cost per game. The window is hidden, so that
// nothing is drawn, unless the benchmark's name says it is shown.
#include <benchmark/benchmark.h>

#include "tests/engine/game_driver.h"

namespace {

void PlayGames(benchmark::State& state, game_driver::MoveSource moves, bool shown)
{
    const int variant = static_cast<int>(state.range(0));
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = variant;
    gRuleForcedTakeLast.current = 1;  // the first-row chooser would pass every deal out
    game_driver::Options o;
    o.moves = moves;
    o.seed = 42;
    o.windowShown = shown;
    game_driver::Driver driver(o);
    long games = 0;
    for (auto _ : state) {
        if (!driver.PlayGames(1)) {
            state.SkipWithError("the play stalled");
            break;
        }
        ++games;
    }
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["deals_per_game"] =
        games > 0 ? static_cast<double>(driver.stats().deals) / static_cast<double>(games) : 0.0;
    state.counters["deals_per_s"] = benchmark::Counter(static_cast<double>(driver.stats().deals), benchmark::Counter::kIsRate);
}

void BM_GamesComputerPlayers(benchmark::State& state) { PlayGames(state, game_driver::MoveSource::kFallbackChoosers, false); }
void BM_GamesComputerPlayersShown(benchmark::State& state) { PlayGames(state, game_driver::MoveSource::kFallbackChoosers, true); }
void BM_GamesRandomMoves(benchmark::State& state) { PlayGames(state, game_driver::MoveSource::kOutsideRandom, false); }

}  // namespace

BENCHMARK(BM_GamesComputerPlayers)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesComputerPlayersShown)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesRandomMoves)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
