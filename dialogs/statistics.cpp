// Counting the games, replays and comparisons as deals end, and the fixes of
// totals written by older versions.
#include "dialogs/statistics.h"

#include <cstdint>

#include "dialogs/advantage_dealing.h"
#include "engine/game_lifecycle.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"

// Turns the end of a deal into counts of games, comparisons and points. RecordGameStatistics reads
// the sheet entry at gScoreSheetCount and the outcome globals, then picks among CountUserGame,
// CountComputerGame and CountComparison. Those go through CountInBoth, which applies one change to
// gSessionStatistics and again to the totals, loaded from the settings variables and stored back.
// The three functions at the end adjust the totals' settings directly and leave the session alone.
StatisticsCounters gSessionStatistics{};

namespace {

// Must equal the number of entries in both tables below: a missing entry would be a null pointer
// that the load and store loops dereference.
constexpr int kCounterSlots = 15;

// The counters in one order, so that the totals' settings map onto them.
std::uint32_t* CounterSlot(StatisticsCounters& c, int slot)
{
    std::uint32_t* slots[kCounterSlots] = {
        &c.gamesWonUser[0],     &c.gamesWonUser[1],     &c.gamesWonComputer[0], &c.gamesWonComputer[1],
        &c.comparisonsWon[0],   &c.comparisonsWon[1],   &c.draws,               &c.games,
        &c.pointsUser[0],       &c.pointsUser[1],       &c.pointsComputer[0],   &c.pointsComputer[1],
        &c.comparisonPoints[0], &c.comparisonPoints[1], &c.comparedGames,
    };
    return slots[slot];
}

// Must keep exactly the order of CounterSlot; a swapped pair here would load and store one counter
// under another's setting.
int* TotalSetting(int slot)
{
    int* const settings[kCounterSlots] = {
        &gStatGamesWonUser[0],     &gStatGamesWonUser[1],     &gStatGamesWonComputer[0], &gStatGamesWonComputer[1],
        &gStatComparisonsWon[0],   &gStatComparisonsWon[1],   &gStatDraws,               &gStatGames,
        &gStatPointsUser[0],       &gStatPointsUser[1],       &gStatPointsComputer[0],   &gStatPointsComputer[1],
        &gStatComparisonPoints[0], &gStatComparisonPoints[1], &gStatComparedGames,
    };
    return settings[slot];
}

// Applies a change to the session and to the totals alike.
template <typename Change>
void CountInBoth(Change change)
{
    // The change runs twice, so it may depend only on its captured values and on the counters it
    // is handed.
    change(gSessionStatistics);
    StatisticsCounters totals = LoadStatisticsTotals();
    change(totals);
    StoreStatisticsTotals(totals);
}

// The index may equal the count, because the deal being recorded is not yet counted: with a count
// of 7, entry 7 is accepted and 8 refused.
bool IsSheetIndex(int index) { return index >= 0 && index <= gScoreSheetCount && index < kScoreSheetCapacity; }

// Negative scores count as 0; cast directly, -50 would add over four thousand million to an
// unsigned counter.
std::uint32_t Points(int value) { return value > 0 ? static_cast<std::uint32_t>(value) : 0; }

void CountUserGame()
{
    // The outcome is used as an index into two-element arrays, so any value but 0 and 1 must stop
    // here.
    if (gGameOutcome != 0 && gGameOutcome != 1) return;
    const int winner = gGameOutcome;
    const int end = gGameEndRecord;
    CountInBoth([winner, end](StatisticsCounters& c) {
        ++c.gamesWonUser[winner];
        ++c.games;
        if (IsSheetIndex(end))
            for (int t = 0; t < 2; ++t) c.pointsUser[t] += Points(gScoreSheet[end].gameTotals[t]);
    });
    // While deals are compared the settings are saved once the comparison is counted.
    if (gComparisonMode == 0) SaveAllSettings();
}

void CountComputerGame()
{
    // Same guard as for the user's game; c.games is left alone because it counts only the user's
    // table.
    if (gMatchOutcome != 0 && gMatchOutcome != 1) return;
    const int winner = gMatchOutcome;
    const int end = gMatchEndRecord;
    CountInBoth([winner, end](StatisticsCounters& c) {
        ++c.gamesWonComputer[winner];
        if (IsSheetIndex(end))
            for (int t = 0; t < 2; ++t) c.pointsComputer[t] += Points(gScoreSheet[end].comparisonLineTotals[t]);
    });
}

void CountComparison()
{
    const int original = FindOriginalDealRecord(gScoreSheetCount);
    // A replay whose deal at the user's table is gone from the sheet compares nothing.
    if (!IsSheetIndex(original)) return;
    // The result is read from the original deal's record, not from the replay that has just ended.
    const ScoreSheetEntry& r = gScoreSheet[original];
    if (r.gameOutcome == kGameGoesOn) return;
    // 0 and 1 name the winning side and 2 is a draw; other values are not counted.
    const int winner = r.matchWinner;
    if (winner < 0 || winner > 2) return;
    CountInBoth([&r, winner](StatisticsCounters& c) {
        ++c.comparedGames;
        if (winner == 2) ++c.draws;
        else ++c.comparisonsWon[winner];
        for (int side = 0; side < 2; ++side) c.comparisonPoints[side] += Points(r.matchTotals[side]);
    });
    SaveAllSettings();
}

// Widened before adding, so that two large int totals cannot overflow.
long long Sum(const int pair[2]) { return static_cast<long long>(pair[0]) + pair[1]; }

}  // namespace

StatisticsCounters LoadStatisticsTotals()
{
    StatisticsCounters totals{};
    for (int slot = 0; slot < kCounterSlots; ++slot) *CounterSlot(totals, slot) = static_cast<std::uint32_t>(*TotalSetting(slot));
    return totals;
}

void StoreStatisticsTotals(const StatisticsCounters& totals)
{
    StatisticsCounters copy = totals;
    for (int slot = 0; slot < kCounterSlots; ++slot) *TotalSetting(slot) = static_cast<int>(*CounterSlot(copy, slot));
}

int IsGameDecidedForStatistics()
{
    if (gGameOutcome != 0 && gGameOutcome != 1) return 0;
    // With comparison on, the user's finished game has to wait until the computer's match has an
    // outcome too.
    return gComparisonMode == 0 || gMatchOutcome != kGameGoesOn ? 1 : 0;
}

void RecordGameStatistics()
{
    if (!gKeepStatistics || gPreparedGame || gAdvantageTestRunning || gGameResumed) return;
    if (gScoreSheetCount < 0 || gScoreSheetCount >= kScoreSheetCapacity) return;
    const ScoreSheetEntry& e = gScoreSheet[gScoreSheetCount];
    if (!e.inGame) return;
    const bool decided = IsGameDecidedForStatistics() != 0;
    // A first play counts games only; a replay goes on to the comparison, even when no game is
    // decided.
    if (!e.replayed) {
        if (!decided) return;
        CountUserGame();
        if (gMatchOutcome != kGameGoesOn) CountComputerGame();
        return;
    }
    if (!e.comparison) return;
    if (e.comparisonLineOutcome != -1 && decided) {
        CountUserGame();
        CountComputerGame();
    }
    CountComparison();
}

void ResetSessionStatistics() { gSessionStatistics = StatisticsCounters{}; }

void EqualiseOldStatisticsTotals()
{
    if (gUserIniVersion >= 120 || gComparisonMode == 0) return;
    const long long gap = Sum(gStatGamesWonComputer) - Sum(gStatGamesWonUser);
    // Only a gap of 1 to 5 is levelled, by raising the lower side: 19 computer wins against 16
    // user wins add 3 to the user's North-South.
    if (gap <= -6 || gap >= 6) return;
    if (gap > 0) gStatGamesWonUser[0] += static_cast<int>(gap);
    else gStatGamesWonComputer[1] += static_cast<int>(-gap);
}

void ClearUnusedComparisonStatistics()
{
    if (gComparisonMode != 0) return;
    if (Sum(gStatComparisonsWon) + gStatDraws == 0) gStatGamesWonComputer[0] = gStatGamesWonComputer[1] = 0;
    if (gStatComparedGames == 0) gStatPointsComputer[0] = gStatPointsComputer[1] = 0;
}

void RescaleComputerStatistics()
{
    const long long user = Sum(gStatGamesWonUser);
    const long long computer = Sum(gStatGamesWonComputer);
    // Past this test computer is greater than user and user above 0, so the division cannot be by
    // zero.
    if (user <= 0 || user != gStatGames || user >= computer) return;
    // Keeps the computer's proportion while its sum drops to the user's: 9 and 6 against 10 user
    // games give 9 * 10 / 15 = 6, and the other side takes the remaining 4, rounding included.
    const long long northSouth = static_cast<long long>(gStatGamesWonComputer[0]) * user / computer;
    gStatGamesWonComputer[0] = static_cast<int>(northSouth);
    gStatGamesWonComputer[1] = static_cast<int>(user - northSouth);
}
