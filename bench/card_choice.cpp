// Time of one computer card decision: the vision rebuilt for the player to act,
// then the card chosen, over every position of many random deals played out
// with random legal cards, and of deals that the computer players play out
// themselves. Reports the mean (Google Benchmark's time) and the median, 99th
// percentile and worst decision as counters, in microseconds; on a shared
// machine the worst one mostly measures the scheduler. Before the
// timings it prints the decision fingerprint: a fixed set of games in every
// variant played by the computer at all four seats, the number of bid and card
// decisions and a hash of them all, which changes whenever a decision does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "ai/play/card_choice.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/engine/game_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

void ReportDecisionTimes(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty()) return;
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
    ReportDecisionTimes(state, micros);
}
BENCHMARK(BM_CardDecision)->UseManualTime()->Iterations(32 * 2000)->Unit(benchmark::kMicrosecond);

// The same over deals whose every card is the one the computer chose.
void BM_CardDecisionComputerDeals(benchmark::State& state)
{
    std::mt19937 rng(20261219);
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
        const std::uint32_t flags = gChosenCardBeloteCall == 1 ? kFlagBelote : gChosenCardBeloteCall == 2 ? kFlagRebelote : 0;
        if (!vision_fixture::PlayCard(gChosenCardSuit, gChosenCardSlot, flags)) vision_fixture::PlayRandomLegalCard(rng);
        --cardsLeft;
    }
    ReportDecisionTimes(state, micros);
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

// ---- Decision fingerprint ----

struct Fingerprint {
    std::uint64_t hash = 1469598103934665603ull;   // FNV-1a, 64 bits
    long decisions = 0;
    int lastDeal = -1;
    void Add(int value)
    {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= static_cast<std::uint64_t>((value >> (8 * byte)) & 0xff);
            hash *= 1099511628211ull;
        }
    }
};

// At the end of each deal: every bid of its auction and every card of its play.
void RecordDealDecisions(void* context)
{
    Fingerprint& f = *static_cast<Fingerprint*>(context);
    if (!(gReviewMode && !gDealInProgress && gGameInProgress) || gDealNumber == f.lastDeal) return;
    f.lastDeal = gDealNumber;
    for (int i = 0; i < gBidsRecorded && i < kBidRecordCount; ++i) {
        const BidRecord& bid = gBidRecords[i];
        if (bid.code == kBidEndMarker) break;
        f.Add(bid.player);
        f.Add(bid.code);
        f.Add(bid.value);
        ++f.decisions;
    }
    for (int step = 0; step < gPlayStepsRecorded && step < kPlayStepCount; ++step) {
        if (step % 5 == 4) continue;
        const PlayStep& card = gPlayHistory[step];
        f.Add(card.player);
        f.Add(card.suit);
        f.Add(card.slot);
        f.Add(static_cast<int>(card.flags));
        ++f.decisions;
    }
}

void PrintDecisionFingerprint()
{
    Fingerprint f;
    for (int variant = kClassique; variant <= kCoinchee; ++variant) {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = variant;
        gRuleForcedTakeLast.current = 1;
        game_driver::Options o;
        o.moves = game_driver::MoveSource::kFallbackChoosers;
        o.seed = 20261219u + static_cast<std::uint32_t>(variant);
        o.windowShown = false;
        game_driver::Driver driver(o);
        f.lastDeal = -1;
        if (!driver.PlayGames(5, RecordDealDecisions, &f)) {
            std::printf("decision fingerprint: the play stalled: %s\n", driver.failure().c_str());
            return;
        }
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
