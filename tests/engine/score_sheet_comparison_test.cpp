// Comparison points between the user's deal and the computer's replay.
#include <gtest/gtest.h>

#include "engine/deal_comparison.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/settings_keys.h"

namespace {

ScoreSheetEntry Deal(int taker, int nsScore, int ewScore, int outcome = kGameGoesOn)
{
    ScoreSheetEntry e{};
    e.taker = taker;
    e.trump = kHearts;
    e.doubleState = 0;
    e.dealResult = kDealMade;
    e.dealScores[0] = nsScore;
    e.dealScores[1] = ewScore;
    e.dealTotals[0] = nsScore;
    e.dealTotals[1] = ewScore;
    e.tricks[0] = 4;
    e.tricks[1] = 4;
    e.gameOutcome = outcome;
    return e;
}

TEST(ScoreSheetComparisonTest, ScaleOfTheDifference)
{
    gComparisonPointsType = 1;
    struct Row {
        int difference;
        int points;
    };
    const Row rows[] = {{0, 0}, {2, 0}, {3, 1}, {12, 1}, {13, 2}, {4002, 23}, {4003, 24}, {9000, 24}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.difference);
        int points[2];
        ComputeComparisonPoints(Deal(kSouth, 100 + row.difference, 62), Deal(kSouth, 100, 62), points);
        EXPECT_EQ(points[0], row.points);
        EXPECT_EQ(points[1], 0);
        ComputeComparisonPoints(Deal(kSouth, 100, 62), Deal(kSouth, 100 + row.difference, 62), points);
        EXPECT_EQ(points[1], row.points);
        EXPECT_EQ(points[0], 0);
    }
}

TEST(ScoreSheetComparisonTest, Categories)
{
    gComparisonPointsType = 0;
    gComparisonTolerance = 0;
    int points[2];
    // Same taker, the game won by North-South in the user's deal and lost in the replay.
    ComputeComparisonPoints(Deal(kSouth, 162, 0, kTeamNorthSouth), Deal(kSouth, 0, 162, kTeamEastWest), points);
    EXPECT_EQ(points[0], 5);
    EXPECT_EQ(points[1], 0);
    // Same taker, made against down: the deal result.
    ScoreSheetEntry down = Deal(kSouth, 0, 162);
    down.dealResult = kDealDown;
    ComputeComparisonPoints(down, Deal(kSouth, 92, 70), points);
    EXPECT_EQ(points[1], 4);
    // Same contract, more points beyond the tolerance.
    ComputeComparisonPoints(Deal(kSouth, 100, 62), Deal(kSouth, 90, 72), points);
    EXPECT_EQ(points[0], 2);
    gComparisonTolerance = 20;
    ComputeComparisonPoints(Deal(kSouth, 100, 62), Deal(kSouth, 90, 72), points);
    EXPECT_EQ(points[0] + points[1], 0);
    gComparisonTolerance = 0;
    // Different takers: only the game and the net score count.
    ComputeComparisonPoints(Deal(kSouth, 100, 62), Deal(kEast, 40, 122), points);
    EXPECT_EQ(points[0], 3);
    ComputeComparisonPoints(Deal(kAllPassed, 0, 0), Deal(kAllPassed, 0, 0), points);
    EXPECT_EQ(points[0] + points[1], 0);
    gComparisonPointsType = 1;
}

}  // namespace
