// Time of one computer card decision: the vision rebuilt for the player to act,
// then the card chosen, over every position of many random deals played out
// with random legal cards, and of deals that the computer players play out
// themselves. Reports the mean (Google Benchmark's time) and the median, 99th
// percentile, worst and first decision as counters, in microseconds; on a shared
// machine the worst one mostly measures the scheduler. The first decision is
// the opening lead of a deal, which weighs every card of the hand, made after
// the fingerprint's games: first_again_us, the same decision made again at
// once, tells the lead's own cost from what is cold in first_us
// (bench/first_card_decision.cpp times the first decision of a new process).
// Before the
// timings it prints the decision fingerprint: a fixed set of games in every
// variant played by the computer at all four seats, the number of bid and card
// decisions and a hash of them all, which changes whenever a decision does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ai/play/card_choice.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/decision_fingerprint.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/engine/game_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

// The decision just timed, made again: nothing it reads has changed.
double TimeDecisionAgain()
{
    const auto start = Clock::now();
    RecomputeVision();
    ChooseComputerCard();
    return std::chrono::duration<double>(Clock::now() - start).count() * 1e6;
}

void ReportDecisionTimes(benchmark::State& state, std::vector<double>& micros, double firstAgain)
{
    if (micros.empty()) return;
    state.counters["first_us"] = micros.front();
    state.counters["first_again_us"] = firstAgain;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}

void BM_CardDecision(benchmark::State& state)
{
    std::mt19937 rng(20261218);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int cardsLeft = 0;
    double firstAgain = 0;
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
        if (micros.size() == 1) firstAgain = TimeDecisionAgain();
        benchmark::DoNotOptimize(gChosenCardSlot);
        vision_fixture::PlayRandomLegalCard(rng);
        --cardsLeft;
    }
    ReportDecisionTimes(state, micros, firstAgain);
}
BENCHMARK(BM_CardDecision)->UseManualTime()->Iterations(32 * 2000)->Unit(benchmark::kMicrosecond);

// The same over deals whose every card is the one the computer chose.
void BM_CardDecisionComputerDeals(benchmark::State& state)
{
    std::mt19937 rng(20261219);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int cardsLeft = 0;
    double firstAgain = 0;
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
        if (micros.size() == 1) firstAgain = TimeDecisionAgain();
        const std::uint32_t flags = gChosenCardBeloteCall == 1 ? kFlagBelote : gChosenCardBeloteCall == 2 ? kFlagRebelote : 0;
        if (!vision_fixture::PlayCard(gChosenCardSuit, gChosenCardSlot, flags)) vision_fixture::PlayRandomLegalCard(rng);
        --cardsLeft;
    }
    ReportDecisionTimes(state, micros, firstAgain);
}
BENCHMARK(BM_CardDecisionComputerDeals)->UseManualTime()->Iterations(32 * 2000)->Unit(benchmark::kMicrosecond);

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

void PrintDecisionFingerprint()
{
    decision_fingerprint::Fingerprint f;
    std::string failure;
    if (!decision_fingerprint::Compute(f, failure)) {
        std::printf("decision fingerprint: the play stalled: %s\n", failure.c_str());
        return;
    }
    std::printf("decision fingerprint: %ld decisions, hash %016llx\n", f.decisions,
                static_cast<unsigned long long>(f.hash));
}

}  // namespace

int main(int argc, char** argv)
{
    PrintDecisionFingerprint();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
