// Suit statistics and point targets: the team's top run, the belote holder,
// empty suits, the targets of a capot contract, the trick points at the lead,
// and the level order of the sure tricks on random deals.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/ai/vision_rows_fixture.h"

namespace {

using namespace vision_rows;

class SuitStatisticsRows : public VisionRowsTest {};

TEST_F(SuitStatisticsRows, TeamTopRunStartsAtTheSuitsBestCard)
{
    // South holds the Jack of spades (slot 9 once spades are trumps) and the Ace (7).
    SetRowEverywhere(kSpades, {X0, X0, N, N, X0, X0, X0, 0, X0, 0});
    struct Case { int trump, run; } cases[] = {
        {kAllTrump, 1},   // from the Jack: the Nine (8) is open and ends the run
        {kSpades, 1},
        {kHearts, 1},     // a plain suit starts at the Ace
    };
    for (const Case& c : cases) {
        gTrump = c.trump;
        EXPECT_EQ(CountTeamTopRun(kLevel100, kSpades), c.run) << c.trump;
    }
    // Cards above the run that are not the team's are passed over.
    SetRowEverywhere(kClubs, {X0, X0, X0, X0, X0, 0, 2, X0});
    gTrump = kHearts;
    EXPECT_EQ(CountTeamTopRun(kLevel100, kClubs), 2);
    gTrump = kAllTrump;   // at all-trump the clubs' top is slot 9, which holds no card here
    EXPECT_EQ(CountTeamTopRun(kLevel100, kClubs), 2);
}

TEST_F(SuitStatisticsRows, BeloteHolder)
{
    gRuleBeloteAllowed.current = 1;
    std::memset(gPlayHistory, 0, sizeof gPlayHistory);
    constexpr int Q = kQueen, K = kKing;
    struct Case { int queen, king, holder; } cases[] = {
        {kEast, kEast, kEast},      // both held
        {kEast, kWest, kNoPlayer},  // two holders
        {X0, kEast, kNoPlayer},     // one of them unknown
        {11, 11, kNoPlayer},        // both played
        {11, kEast, kNoPlayer},     // the Queen played without the call
        {N, N, kNoPlayer},
    };
    for (const Case& c : cases) {
        gVisionTable[kViewOwn][kLevel90][kHearts][Q] = c.queen;
        gVisionTable[kViewOwn][kLevel90][kHearts][K] = c.king;
        EXPECT_EQ(GetBeloteHolder(kViewOwn, kLevel90, kHearts), c.holder) << c.queen << " " << c.king;
    }
    gRuleBeloteAllowed.current = 0;
    gVisionTable[kViewOwn][kLevel90][kHearts][Q] = gVisionTable[kViewOwn][kLevel90][kHearts][K] = kEast;
    EXPECT_EQ(GetBeloteHolder(kViewOwn, kLevel90, kHearts), kNoPlayer);
    gRuleBeloteAllowed.current = 1;
}

TEST(SuitStatistics, EmptySuitsAndTrickPointsAtTheLead)
{
    std::mt19937 rng(122);
    int emptySuits = 0, leads = 0;
    for (int deal = 0; deal < 400; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        feature_fixture::BuildFeatures();
        for (int l = 0; l < 3; ++l)
            for (int s = 0; s < 4; ++s) {
                if (gSuitCardsInHands[s] != 0) continue;
                ++emptySuits;
                EXPECT_EQ(gSureTricks[l][s], 0);
                EXPECT_EQ(gLongTricks[l][s], 0);
                EXPECT_EQ(gOppSureTricks[l][s], 0);
                EXPECT_EQ(gTopTwoWithTeam[l][s], 1);
                EXPECT_EQ(gTopOneWithTeam[l][s], 1);
            }
        for (int s = 0; s < 4; ++s) {
            EXPECT_LE(gSureTricks[kLevel90][s], gSureTricks[kLevel70][s]);
        }
        if (gPlayPosition % 5 == 0) {
            ++leads;
            EXPECT_EQ(gTrickPointsFor, gTrickPointsAgainst);
        }
        const CandidateCard& r = gCandidateCards[0];
        EXPECT_EQ(r.field[kCardFieldTeamNeed], gTeamNeed);
        EXPECT_EQ(r.field[kCardFieldTrickPointsSoFar], gTrickInProgressPoints);
        EXPECT_EQ(r.field[kCardFieldOpponentsCanReachTarget], gOpponentsCanReachTarget);
    }
    EXPECT_GT(emptySuits, 10);
    EXPECT_GT(leads, 30);
}

TEST(SuitStatistics, TargetsOfACapotContract)
{
    std::mt19937 rng(1220);
    vision_fixture::CardOptions o;
    o.variant = kCoinchee;
    o.taker = kEast;
    vision_fixture::DealRandomCardPlay(rng, o);
    gContractValue = 20;   // capot
    gRuleMustBeatOpponents.current = 0;
    gTricksWon[0] = gTricksWon[1] = 0;
    gExtraPoints[0] = 40;
    gExtraPoints[1] = 0;
    // South defends against East's capot: one trick is all he needs.
    EXPECT_EQ(GetTeamTarget(kTeamNorthSouth), 1 + 40);
    EXPECT_EQ(GetTeamTarget(kTeamEastWest), 162);
    gTricksWon[0] = 1;
    EXPECT_EQ(GetTeamTarget(kTeamNorthSouth), 40);
    EXPECT_EQ(GetTeamTarget(kTeamEastWest), 252);
    gTricksWon[0] = 0;
}

}  // namespace
