// The statistics totals of older or inconsistent settings files are mended as
// they are read: old files with the comparison have their two tables' wins
// brought together, computer figures without any comparison are dropped, and
// computer-table wins beyond the games played are scaled down to them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/files/program_folders_fixture.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/text_encoding.h"

namespace {

namespace fs = std::filesystem;

class StatisticsSettings : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override
    {
        setenv("LANG", "C", 1);
        folder = UseFreshProgramFolders("statistics_settings");
    }

    void Load(const char* fixture)
    {
        fs::copy_file(fs::path(QUORVIN_FIXTURES_DIR) / "files" / fixture, folder / "data" / "quorvin1.ini",
                      fs::copy_options::overwrite_existing);
        ReadUserSettings();
    }
};

struct Expected {
    int userWins[2], computerWins[2], draws, computerPoints[2];
};

void ExpectTotals(const Expected& e)
{
    EXPECT_EQ(gStatGamesWonUser[0], e.userWins[0]);
    EXPECT_EQ(gStatGamesWonUser[1], e.userWins[1]);
    EXPECT_EQ(gStatGamesWonComputer[0], e.computerWins[0]);
    EXPECT_EQ(gStatGamesWonComputer[1], e.computerWins[1]);
    EXPECT_EQ(gStatDraws, e.draws);
    EXPECT_EQ(gStatPointsComputer[0], e.computerPoints[0]);
    EXPECT_EQ(gStatPointsComputer[1], e.computerPoints[1]);
}

TEST_F(StatisticsSettings, TotalsAreMendedAsTheyAreRead)
{
    struct Case {
        const char* fixture;
        Expected expected;
    } cases[] = {
        // 40 user-table wins against 43: three more North-South wins; the
        // draws not written are what the wins leave beyond the comparisons.
        {"quorvin_stats_v119.ini", {{33, 10}, {23, 20}, 8, {0, 0}}},
        // 40 against 50 is too far apart to be brought together; the 50 are
        // then scaled down to the 40 games played.
        {"quorvin_stats_v119_far.ini", {{30, 10}, {24, 16}, 15, {0, 0}}},
        // Without the comparison and with nothing ever compared, the
        // computer's table keeps nothing.
        {"quorvin_stats_uncompared.ini", {{12, 8}, {0, 0}, 0, {0, 0}}},
        {"quorvin_stats_rescale.ini", {{25, 15}, {24, 16}, 3, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Load(c.fixture);
        ExpectTotals(c.expected);
        // The mended totals are written as they are and read back unchanged.
        ASSERT_TRUE(SaveAllSettings());
        ReadUserSettings();
        ExpectTotals(c.expected);
    }
}

TEST_F(StatisticsSettings, ComputerPointsStayWhileTheComparisonIsOn)
{
    Load("quorvin_stats_uncompared.ini");
    gComparisonMode = 2;
    gStatGamesWonComputer[0] = 7, gStatGamesWonComputer[1] = 5;
    gStatPointsComputer[0] = 900;
    ASSERT_TRUE(SaveAllSettings());
    ReadUserSettings();
    EXPECT_EQ(gStatGamesWonComputer[0], 7);
    EXPECT_EQ(gStatPointsComputer[0], 900);
    gComparisonMode = 0;
}

}  // namespace
