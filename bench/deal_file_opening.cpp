// A deal file of 999 deals (a played coinchée deal each, 4.6 MB) opened as
// the command line opens it, then stepped through deal by deal: the file
// work of each, with the whole-file reads it took as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/files/played_deal_fixture.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_keys.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_writer.h"
#include "files/recent_deal_files.h"
#include "files/sectioned_text.h"
#include "resources/file_access.h"
#include "resources/string_helpers.h"
#include "shell/command_line.h"

namespace {

namespace fs = std::filesystem;

fs::path gHostPath;

std::wstring WriteFileOf999Deals()
{
    const fs::path folder = fs::temp_directory_path() / "quorvin_bench_opening";
    fs::create_directories(folder);
    gHostPath = folder / "mille.qvn";
    const std::string host = gHostPath.string();
    const std::wstring path(host.begin(), host.end());
    std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
    deal_test::SetUpPlayedDeal();
    gCurrentTextSource = &text;
    for (int i = 1; i <= 999; ++i) {
        gDealTitle = L"Donne " + std::to_wstring(i);
        WriteDeal(i, false, false);
    }
    gCurrentTextSource = nullptr;
    SaveTextFile(path, text);
    return path;
}

// The file as a new run of the program finds it: on disk for a while, not yet read.
void AgeTheFile(int run)
{
    fs::last_write_time(gHostPath, fs::file_time_type::clock::now() - std::chrono::hours(1) - std::chrono::seconds(run));
}

void OpenAsTheCommandLineDoes(const std::wstring& path)
{
    gDealFileMode = false;
    for (std::wstring& entry : gRecentFiles) entry.clear();
    CopyTextBounded(gCommandLineFile, kCommandLineChars, path.c_str());
    gOpeningCommandLineFile = 1;
    CmdOpenRecentFile(0, 0);
}

void Run(benchmark::State& state, int steps)
{
    const std::wstring path = WriteFileOf999Deals();
    int run = 0;
    long long reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AgeTheFile(++run);
        const long long before = gWholeFileReads;
        state.ResumeTiming();
        OpenAsTheCommandLineDoes(path);
        for (int i = 0; i < steps; ++i) GoToNextDeal();
        state.PauseTiming();
        reads += gWholeFileReads - before;
        if (!gDealFileMode || gDealCount != 999 || gCurrentDealNumber != 1 + steps)
            state.SkipWithError("the file did not open or step");
        CloseDealFile();
        state.ResumeTiming();
    }
    state.counters["reads"] = benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
}

void BM_OpenDealFileFromTheCommandLine(benchmark::State& state) { Run(state, 0); }
void BM_OpenDealFileAndStepThrough50Deals(benchmark::State& state) { Run(state, 50); }

BENCHMARK(BM_OpenDealFileFromTheCommandLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenDealFileAndStepThrough50Deals)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
