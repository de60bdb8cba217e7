// The score sheet's records: pruning, the 500-record limit, duplicates and
// the comparison points given when the computer replays a deal.
#include <gtest/gtest.h>

#include "engine/deal_model.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Feeds finished deals to RecordDealInScoreSheet and checks which records stay in gScoreSheet and
// what totals they carry. Record fills the globals for taker, scores and result and then makes the
// call, so flags such as gComparisonRunning and gCountingDealSaved must be set before it. These
// globals outlive a test, which is why the sheet is cleared both before and after each one.
class ScoreSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_fixture::ResetEngine(kClassique);
        ClearScoreSheet();
        gDealFileMode = false;
        gComparisonMode = 0;
        gComparisonPointsType = 1;
        gGameInProgress = 1;
        gFirstDealOfGame = 0;
        gComparisonRunning = 0;
        gCountingDealSaved = 0;
        gRuleTargetClassic.current = 1000;
    }
    void TearDown() override
    {
        ClearScoreSheet();
        gGameInProgress = 0;
        gComparisonRunning = 0;
        gDealIsReplay = 0;
    }
    // A deal with the scores, played beyond its records (a new deal).
    void Record(int taker, int ns, int ew, bool replay = false, bool force = true)
    {
        gTaker = taker;
        gTrump = kHearts;
        gDealIsReplay = replay ? 1 : 0;
        gDealScores[0] = ns;
        gDealScores[1] = ew;
        gDealResult = taker == kAllPassed ? kDealNotScored : kDealMade;
        // The test of unchanged replays passes false here, so that gCountingDealSaved decides
        // whether the deal is stored.
        gForceScoreSheetRecord = force ? 1 : 0;
        RecordDealInScoreSheet();
    }
};

TEST_F(ScoreSheetTest, AllPassDealStaysOnlyUntilTheNextCountedDeal)
{
    Record(kSouth, 100, 62);
    Record(kAllPassed, 0, 0);
    EXPECT_EQ(gScoreSheetCount, 2);
    EXPECT_EQ(WasLastDealAllPass(), 1);
    // The all-pass record gives up its place, so the count stays at 2 with South's and East's
    // deals.
    Record(kEast, 50, 112);
    ASSERT_EQ(gScoreSheetCount, 2);
    EXPECT_EQ(gScoreSheet[1].taker, kEast);
    EXPECT_EQ(WasLastDealAllPass(), 0);
}

TEST_F(ScoreSheetTest, ReplayWithoutChangeAddsNothing)
{
    Record(kSouth, 100, 62);
    Record(kSouth, 100, 62, true, false);
    EXPECT_EQ(gScoreSheetCount, 1);
    gCountingDealSaved = 1;  // one move changed
    Record(kSouth, 90, 72, true, false);
    EXPECT_EQ(gScoreSheetCount, 2);
    EXPECT_EQ(gScoreSheet[1].replayed, 1);
}

TEST_F(ScoreSheetTest, TheFirstGameMakesRoomAtFiveHundred)
{
    for (int i = 0; i < kScoreSheetCapacity; ++i) {
        ScoreSheetEntry e{};
        e.inGame = 1;
        e.taker = kSouth;
        // Records 0 to 2 form game 1, which ends at record 2; the rest belong to game 2, still
        // going on.
        e.gameNumber = i < 3 ? 1 : 2;
        e.dealNumber = i;
        e.gameOutcome = i == 2 ? 0 : kGameGoesOn;
        gScoreSheet[i] = e;
    }
    gScoreSheetCount = kScoreSheetCapacity;
    gGameNumber = 2;
    Record(kSouth, 100, 62);
    // The three records of game 1 go and the new deal is added: 500 - 3 + 1 = 498.
    ASSERT_EQ(gScoreSheetCount, kScoreSheetCapacity - 2);
    EXPECT_EQ(gScoreSheet[0].dealNumber, 3);
    EXPECT_EQ(gScoreSheet[gScoreSheetCount - 1].dealScores[0], 100);

    // No game ended in the sheet: the sheet still stays within its bound.
    for (int i = 0; i < kScoreSheetCapacity; ++i) gScoreSheet[i].gameOutcome = kGameGoesOn;
    gScoreSheetCount = kScoreSheetCapacity;
    Record(kSouth, 100, 62);
    // With no ended game to remove, the test checks the bounds and not how many records were given
    // up.
    EXPECT_LE(gScoreSheetCount, kScoreSheetCapacity);
    EXPECT_GT(gScoreSheetCount, 0);
}

TEST_F(ScoreSheetTest, AComparisonReplayGivesPointsToTheCountingRecord)
{
    gComparisonMode = 1;
    Record(kSouth, 120, 42);
    // While this flag is set, the deal recorded counts as the computer's replay and is compared
    // with the user's record.
    gComparisonRunning = 1;
    gCountingDealSaved = 1;
    Record(kSouth, 40, 122, true);
    gComparisonRunning = 0;
    ASSERT_EQ(gScoreSheetCount, 2);
    const ScoreSheetEntry& user = gScoreSheet[0];
    EXPECT_EQ(user.compared, 1);
    EXPECT_EQ(gScoreSheet[1].comparison, 1);
    // a = 120 + 122, b = 40 + 42: a difference of 160 gives 7 points.
    EXPECT_EQ(user.comparisonPoints[0], 7);
    EXPECT_EQ(user.comparisonPoints[1], 0);
    // The points are added to the match totals held before the deal, and the global totals must
    // agree with the record.
    EXPECT_EQ(user.matchTotals[0], gMatchTotalsBefore[0] + 7);
    EXPECT_EQ(gMatchTotals[0], user.matchTotals[0]);
    EXPECT_EQ(FindCountingDealRecord(1), 0);
    EXPECT_EQ(FindCountingDealRecord(0), -1);
}

TEST_F(ScoreSheetTest, TheComparisonLineFollowsTheReplays)
{
    gRuleGameType.current = 0;  // a game in points: the totals are counted
    gComparisonMode = 1;
    Record(kSouth, 100, 62);
    Record(kEast, 50, 112);
    ASSERT_EQ(gScoreSheetCount, 2);
    // The line sums both deals: 100 + 50 = 150 and 62 + 112 = 174.
    EXPECT_EQ(gScoreSheet[1].comparisonLineTotals[0], 150);
    EXPECT_EQ(gScoreSheet[1].comparisonLineTotals[1], 174);
    EXPECT_EQ(gScoreSheet[1].comparisonLineOutcome, kGameGoesOn);
    // The computer's replay of the second deal stands in for it on the line.
    gComparisonRunning = 1;
    gCountingDealSaved = 1;
    Record(kEast, 40, 122, true);
    gComparisonRunning = 0;
    ASSERT_EQ(gScoreSheetCount, 3);
    // The replay's 40 and 122 replace the user's 50 and 112, giving 100 + 40 = 140 and 62 + 122 =
    // 184. Adding all three deals would give 190 and 296.
    EXPECT_EQ(gScoreSheet[2].comparisonLineTotals[0], 140);
    EXPECT_EQ(gScoreSheet[2].comparisonLineTotals[1], 184);
    EXPECT_EQ(gScoreSheet[2].comparisonLineLitige, 0);
}

TEST_F(ScoreSheetTest, ClearingEmptiesTheSheet)
{
    Record(kSouth, 100, 62);
    ClearScoreSheet();
    EXPECT_EQ(gScoreSheetCount, 0);
    // Clearing also starts the numbering of games again, not just the list of deals.
    EXPECT_EQ(gGameNumber, 0);
}

}  // namespace
