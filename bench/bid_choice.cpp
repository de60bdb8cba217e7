// Time of one computer bid turn, the vision rebuild that precedes it in the
// game (RecomputeVision) and the bid decision (ChooseComputerBid), over random
// turns of each variant's auction: a random five-card hand and turned card,
// or in coinchée eight cards and none, the bids before the turn passes.
// Reports the mean (Google Benchmark's time) and the median, 99th percentile
// and worst turn as counters, in microseconds, and the first turn of the run
// (what a cold start costs, once the scripts are read as the program reads
// them when its window shows); on a shared machine the worst one mostly
// measures the scheduler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "ai/bidding/bid_choice.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/bid_deal_fixture.h"

namespace {

void BM_ChooseComputerBid(benchmark::State& state)
{
  using Clock = std::chrono::steady_clock;
  const int variant = static_cast<int>(state.range(0));
  std::mt19937 rng(20261218u + static_cast<unsigned>(variant));
  std::vector<double> micros;
  micros.reserve(1 << 15);
  // As the program does once its window shows.
  DecodeRuleScripts();
  for (auto _ : state) {
    bid_fixture::Auction turn = bid_fixture::RandomAuction(rng, variant);
    if (variant == kCoinchee) turn.turned = {kNone, kNone};
    bid_fixture::Setup(turn);
    if (variant == kCoinchee) bid_fixture::DealLastThreeCardsEach(rng, turn.dealer);
    const auto start = Clock::now();
    RecomputeVision();
    ChooseComputerBid();
    const auto stop = Clock::now();
    const double seconds = std::chrono::duration<double>(stop - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    benchmark::DoNotOptimize(gChosenBidCode);
  }
  if (micros.empty()) return;
  const double first = micros.front();
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["worst_us"] = micros.back();
  state.counters["first_us"] = first;
}
BENCHMARK(BM_ChooseComputerBid)
    ->ArgName("variant")
    ->DenseRange(kClassique, kCoinchee)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
