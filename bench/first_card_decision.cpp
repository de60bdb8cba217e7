// Time of the first card decision of a run, what a player waits on at the
// first card of a session: each measured decision is made by a new process of
// this program, started as the program starts its computer players (the rule
// scripts read, then, unless "tables_mapped" is 0, the kept tables and the
// program's code mapped), which makes one bid turn of a random auction, as a
// session bids before it plays, and then the decision for the first card of a
// random deal (the vision rebuilt, the card chosen). The same decision made
// again at once in that process is the warm reference. Reports the medians over the
// processes, in microseconds: the first decision (also the benchmark's time),
// the warm one, the difference in each process, and the minor page faults of
// the first decision.
//
// Two more rows take the cold part apart (the program does neither): with
// "warmed:1" every line of the program's code is read before the deal, from
// its end to its start (the computer players' code, linked first, is the last
// read), which leaves the code in the caches but the branch predictors and
// the address translations untrained; with "warmed:2" the process first
// decides the first card of another deal, which leaves code, predictors and
// translations warm, and only what is particular to the deal cold.
#include <benchmark/benchmark.h>
#include <link.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/bidding/bid_choice.h"
#include "ai/play/card_choice.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

constexpr const char* kChildFlag = "--first-card-decision-of";

enum Warming { kNotWarmed, kCodeRead, kOtherDealDecided };

struct DecisionCost {
    double micros = 0;
    long faults = 0;
};

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

DecisionCost DecideCard()
{
    using Clock = std::chrono::steady_clock;
    const long faults = MinorFaults();
    const auto start = Clock::now();
    RecomputeVision();
    ChooseComputerCard();
    const auto stop = Clock::now();
    benchmark::DoNotOptimize(gChosenCardSlot);
    return {std::chrono::duration<double>(stop - start).count() * 1e6, MinorFaults() - faults};
}

// Reads every cache line of the program's code (the first object listed),
// from its end to its start.
int ReadCodeOfTheProgram(dl_phdr_info* info, std::size_t, void*)
{
    unsigned sum = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const auto* start = reinterpret_cast<const volatile unsigned char*>(info->dlpi_addr + segment.p_vaddr);
        for (std::uintptr_t at = segment.p_memsz; at >= 64;) sum += start[at -= 64];
    }
    benchmark::DoNotOptimize(sum);
    return 1;
}

void DecideTheFirstCardOfAnotherDeal(unsigned seed)
{
    std::mt19937 rng(~seed);
    vision_fixture::DealRandomCardPlay(rng, vision_fixture::RandomOptions(rng));
    RecomputeVision();
    ChooseComputerCard();
}

// The child's whole run; prints "<first us> <warm us> <first faults>".
int DecideFirstCardOfThisProcess(unsigned seed, bool mapTables, Warming warming)
{
    DecodeRuleScripts();
    if (mapTables) MapKeptTablePages();
    std::mt19937 rng(seed);
    const vision_fixture::CardOptions options = vision_fixture::RandomOptions(rng);
    vision_fixture::DealRandomAuction(rng, options, options.variant != kCoinchee);
    RecomputeVision();
    ChooseComputerBid();
    if (warming == kCodeRead) dl_iterate_phdr(ReadCodeOfTheProgram, nullptr);
    if (warming == kOtherDealDecided) DecideTheFirstCardOfAnotherDeal(seed);
    vision_fixture::DealRandomCardPlay(rng, options);
    const DecisionCost first = DecideCard();
    const DecisionCost warm = DecideCard();
    std::printf("%.3f %.3f %ld\n", first.micros, warm.micros, first.faults);
    return 0;
}

// Runs a new process of this program for one first decision.
bool RunChild(unsigned seed, bool mapTables, Warming warming, DecisionCost& first, DecisionCost& warm)
{
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string seedText = std::to_string(seed), warmingText = std::to_string(warming);
        execl("/proc/self/exe", "bench_first_card_decision", kChildFlag, seedText.c_str(), mapTables ? "1" : "0",
              warmingText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char line[128] = {};
    std::size_t length = 0;
    for (ssize_t n; length + 1 < sizeof line && (n = read(out[0], line + length, sizeof line - 1 - length)) > 0;)
        length += static_cast<std::size_t>(n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(line, "%lf %lf %ld", &first.micros, &warm.micros, &first.faults) == 3;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_FirstCardDecisionOfAProcess(benchmark::State& state)
{
    const bool mapTables = state.range(0) != 0;
    const auto warming = static_cast<Warming>(state.range(1));
    std::vector<double> firsts, warms, colds, faults;
    unsigned seed = 20261228;
    for (auto _ : state) {
        DecisionCost first, warm;
        if (!RunChild(seed++, mapTables, warming, first, warm)) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(first.micros * 1e-6);
        firsts.push_back(first.micros);
        warms.push_back(warm.micros);
        colds.push_back(first.micros - warm.micros);
        faults.push_back(static_cast<double>(first.faults));
    }
    state.counters["first_us"] = Median(firsts);
    state.counters["warm_us"] = Median(warms);
    state.counters["cold_us"] = Median(colds);
    state.counters["first_faults"] = Median(faults);
}
BENCHMARK(BM_FirstCardDecisionOfAProcess)
    ->ArgNames({"tables_mapped", "warmed"})
    ->Args({0, kNotWarmed})
    ->Args({1, kNotWarmed})
    ->Args({1, kCodeRead})
    ->Args({1, kOtherDealDecided})
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
        return DecideFirstCardOfThisProcess(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)),
                                            std::strcmp(argv[3], "0") != 0,
                                            static_cast<Warming>(std::strtol(argv[4], nullptr, 10)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
