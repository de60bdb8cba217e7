// The user's statistics of played games: games won at the user's table and in
// the computer's replay of the same deals, the comparisons between the two,
// and the points behind them. The session's figures live in memory; the
// lasting totals are settings of the user's file.
#pragma once

#include <cstdint>

struct StatisticsCounters {
    // Games won.
    std::uint32_t gamesWonUser[2];      // at the user's table, North-South [0] and East-West [1]
    std::uint32_t gamesWonComputer[2];  // in the computer's replay
    std::uint32_t comparisonsWon[2];    // by the user's play [0] and by the computer's [1]
    std::uint32_t draws;                // comparisons with an equal result
    // Points.
    std::uint32_t games;                // games counted at the user's table
    std::uint32_t pointsUser[2];
    std::uint32_t pointsComputer[2];
    std::uint32_t comparisonPoints[2];  // of the user [0] and of the computer [1]
    std::uint32_t comparedGames;
};

extern StatisticsCounters gSessionStatistics;

// The totals as the settings hold them, and back.
StatisticsCounters LoadStatisticsTotals();
void StoreStatisticsTotals(const StatisticsCounters& totals);

// Called once per recorded deal, after the deal's record is written and
// before the sheet's count grows.
void RecordGameStatistics();
void ResetSessionStatistics();
int IsGameDecidedForStatistics();

// Fixes of the totals while the user's settings are read: after the games
// won and comparisons (old files), and after the whole section.
void EqualiseOldStatisticsTotals();
void ClearUnusedComparisonStatistics();
void RescaleComputerStatistics();
