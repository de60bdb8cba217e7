// The statistics over whole games played through the commands: every ended
// game is counted once at the user's table (and, with the comparison, in the
// computer's replay and as a comparison), with the points the score sheet
// gives; nothing is counted while statistics are not kept.
#include <filesystem>

#include <gtest/gtest.h>

#include "dialogs/statistics.h"
#include "files/program_paths.h"
#include "files/settings_storage.h"
#include "platform/core/unicode.h"
#include "tests/engine/game_driver.h"

namespace {

namespace fs = std::filesystem;

class StatisticsGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counted games save the settings: they go to a folder of the test's own.
        const fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "statistics_games" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        gDataFolder = Utf8ToWide(folder.string()) + L"\\";
        ResetRuleOptionsToDefaults();
        ClearScoreSheet();
        ResetSessionStatistics();
        StoreStatisticsTotals(StatisticsCounters{});
        gKeepStatistics = true;
        gPreparedGame = 0;
        gGameResumed = 0;
    }
    void TearDown() override
    {
        gKeepStatistics = false;
        gComparisonMode = 0;
    }
};

void ExpectTotalsEqualSession()
{
    const StatisticsCounters t = LoadStatisticsTotals();
    const StatisticsCounters& s = gSessionStatistics;
    EXPECT_EQ(t.games, s.games);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.gamesWonUser[i], s.gamesWonUser[i]);
        EXPECT_EQ(t.gamesWonComputer[i], s.gamesWonComputer[i]);
        EXPECT_EQ(t.pointsUser[i], s.pointsUser[i]);
        EXPECT_EQ(t.comparisonsWon[i], s.comparisonsWon[i]);
        EXPECT_EQ(t.comparisonPoints[i], s.comparisonPoints[i]);
    }
    EXPECT_EQ(t.draws, s.draws);
    EXPECT_EQ(t.comparedGames, s.comparedGames);
}

TEST_F(StatisticsGames, EveryEndedGameCountsOnceWithItsPoints)
{
    game_driver::Options o;
    o.seed = 35;
    game_driver::Driver driver(o);
    gKeepStatistics = true;
    ASSERT_TRUE(driver.PlayGames(3)) << driver.failure();
    const StatisticsCounters& s = gSessionStatistics;
    EXPECT_EQ(s.games, 3u);
    EXPECT_EQ(s.gamesWonUser[0] + s.gamesWonUser[1], 3u);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(s.gamesWonUser[t], static_cast<std::uint32_t>(gGamesWon[t]));
        EXPECT_EQ(s.pointsUser[t], static_cast<std::uint32_t>(gGamesTotalPoints[t]));
    }
    // Without the comparison nothing is compared.
    EXPECT_EQ(s.comparedGames, 0u);
    EXPECT_EQ(s.comparisonsWon[0] + s.comparisonsWon[1] + s.draws, 0u);
    ExpectTotalsEqualSession();
    // The totals reached the user's file as the games ended.
    StoreStatisticsTotals(StatisticsCounters{});
    ReadUserSettings();
    EXPECT_EQ(LoadStatisticsTotals().games, 3u);
}

TEST_F(StatisticsGames, ComparedGamesCountTheReplayAndTheComparison)
{
    game_driver::Options o;
    o.seed = 36;
    game_driver::Driver driver(o);
    gKeepStatistics = true;
    gComparisonMode = 2;
    // The driver sees each game end twice: after the user's last deal and after its replay.
    ASSERT_TRUE(driver.PlayGames(4)) << driver.failure();
    ASSERT_FALSE(IsComparisonOffered());
    const StatisticsCounters& s = gSessionStatistics;
    EXPECT_EQ(s.games, 2u);
    EXPECT_EQ(s.gamesWonUser[0] + s.gamesWonUser[1], 2u);
    EXPECT_EQ(s.gamesWonComputer[0] + s.gamesWonComputer[1], 2u);
    EXPECT_EQ(s.comparedGames, 2u);
    EXPECT_EQ(s.comparisonsWon[0] + s.comparisonsWon[1] + s.draws, 2u);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(s.gamesWonUser[t], static_cast<std::uint32_t>(gGamesWon[t]));
        EXPECT_EQ(s.pointsUser[t], static_cast<std::uint32_t>(gGamesTotalPoints[t]));
        EXPECT_EQ(s.comparisonsWon[t], static_cast<std::uint32_t>(gMatchesWon[t]));
        EXPECT_EQ(s.comparisonPoints[t], static_cast<std::uint32_t>(gMatchPointsTotal[t]));
    }
    EXPECT_GT(s.pointsComputer[0] + s.pointsComputer[1], 0u);
    ExpectTotalsEqualSession();
    // In the first game the replays won before the user's last deal: the
    // line ended there once, and did not start again for that deal.
    int endsOfLine[3] = {};
    for (int i = 0; i < gScoreSheetCount; ++i) {
        const ScoreSheetEntry& e = gScoreSheet[i];
        if (e.comparison && (e.comparisonLineOutcome == 0 || e.comparisonLineOutcome == 1) && e.gameNumber <= 2)
            ++endsOfLine[e.gameNumber];
    }
    EXPECT_EQ(endsOfLine[1], 1);
    EXPECT_EQ(endsOfLine[2], 1);
}

TEST_F(StatisticsGames, NothingIsCountedWhileStatisticsAreNotKept)
{
    game_driver::Options o;
    o.seed = 37;
    game_driver::Driver driver(o);
    gKeepStatistics = false;
    ASSERT_TRUE(driver.PlayGames(2)) << driver.failure();
    EXPECT_EQ(gSessionStatistics.games, 0u);
    EXPECT_EQ(LoadStatisticsTotals().games, 0u);
}

}  // namespace
