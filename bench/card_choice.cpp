// Time of one computer card decision: the vision rebuilt for the player to act,
// then the card chosen, over every position of many random deals played out
// with random legal cards. Reports the mean (Google Benchmark's time) and the
// median, 99th percentile and worst decision as counters, in microseconds; on
// a shared machine the worst one mostly measures the scheduler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "ai/play/card_choice.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

void BM_CardDecision(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    std::mt19937 rng(20261218);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int cardsLeft = 0;
    for (auto _ : state) {
        if (cardsLeft == 0) {
            vision_fixture::DealRandomCardPlay(rng, vision_fixture::RandomOptions(rng));
            cardsLeft = 32;
        }
        const auto start = Clock::now();
        RecomputeVision();
        ChooseComputerCard();
        const auto stop = Clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        benchmark::DoNotOptimize(gChosenCardSlot);
        vision_fixture::PlayRandomLegalCard(rng);
        --cardsLeft;
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}
BENCHMARK(BM_CardDecision)->UseManualTime()->Iterations(32 * 2000)->Unit(benchmark::kMicrosecond);

void BM_RecomputeVisionMidTrick(benchmark::State& state)
{
    std::mt19937 rng(7);
    vision_fixture::DealRandomCardPlay(rng, vision_fixture::RandomOptions(rng));
    for (int i = 0; i < 14; ++i) vision_fixture::PlayRandomLegalCard(rng);
    for (auto _ : state) {
        RecomputeVision();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecomputeVisionMidTrick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
