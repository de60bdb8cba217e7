// Time of one computer bid decision (ChooseComputerBid) over random turns of
// classique and tournoi auctions: a random five-card hand and turned card, the
// bids before the turn passes, the vision rebuilt untimed before each
// decision. Reports the mean (Google Benchmark's time) and the median, 99th
// percentile and worst decision as counters, in microseconds; on a shared
// machine the worst one mostly measures the scheduler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "ai/bidding/bid_choice.h"
#include "tests/ai/bid_deal_fixture.h"

namespace {

bid_fixture::Auction RandomTurn(std::mt19937& rng)
{
  const int variant = rng() % 2 ? kTournoi : kClassique;
  return bid_fixture::RandomAuction(rng, variant);
}

void BM_ChooseComputerBid(benchmark::State& state)
{
  using Clock = std::chrono::steady_clock;
  std::mt19937 rng(20261218);
  std::vector<double> micros;
  micros.reserve(1 << 15);
  for (auto _ : state) {
    bid_fixture::Setup(RandomTurn(rng));
    const auto start = Clock::now();
    ChooseComputerBid();
    const auto stop = Clock::now();
    const double seconds = std::chrono::duration<double>(stop - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    benchmark::DoNotOptimize(gChosenBidCode);
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["worst_us"] = micros.back();
}
BENCHMARK(BM_ChooseComputerBid)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
