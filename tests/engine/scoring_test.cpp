// Deal scoring (made, litige, down, capot, belote, doubling, rounding and the
// scoring options) and the end of a game.
#include <gtest/gtest.h>

#include <random>

#include "engine/scoring.h"
#include "tests/engine/engine_fixture.h"

namespace {

// A complete play whose tricks go to the teams so that team 0 takes
// `team0Points` card points and `lastTeam` the last trick; false when the
// pack offers no such split.
bool BuildPlay(int trump, int team0Points, int lastTeam, int team0Tricks = -1)
{
    // Seeds run in fixed order, so a run finds the same play each time. Each shuffle cuts the pack
    // into eight tricks of four and tries the 256 ways of sharing them between the teams until one
    // gives the exact sum.
    for (unsigned seed = 1; seed < 400; ++seed) {
        int cards[32];
        for (int i = 0; i < 32; ++i) cards[i] = i;
        std::mt19937 g(seed);
        std::shuffle(cards, cards + 32, g);
        int trickPoints[8] = {};
        for (int t = 0; t < 8; ++t)
            for (int c = 0; c < 4; ++c) {
                const int card = cards[4 * t + c];
                const int suit = card / 8, rank = card % 8;
                const bool trumpRow = suit == trump || trump == kAllTrump;
                // The trump nine and jack have slots of their own, six places past their rank,
                // with their own card points. The history below records the same slot, so the sums
                // agree with what is scored.
                const int slot = trumpRow && (rank == kNine || rank == kJack) ? rank + 6 : rank;
                trickPoints[t] += kCardPoints[slot];
            }
        for (int mask = 0; mask < 256; ++mask) {
            // Bit t of the mask gives trick t to team 0, so bit 7 decides the last trick.
            if (((mask >> 7) & 1) != (lastTeam == 0 ? 1 : 0)) continue;
            // A negative count leaves the number of tricks free.
            if (team0Tricks >= 0 && __builtin_popcount(mask) != team0Tricks) continue;
            int sum = 0;
            for (int t = 0; t < 8; ++t)
                if (mask & (1 << t)) sum += trickPoints[t];
            if (sum != team0Points) continue;
            for (int t = 0; t < 8; ++t) {
                for (int c = 0; c < 4; ++c) {
                    const int card = cards[4 * t + c];
                    const int suit = card / 8, rank = card % 8;
                    const bool trumpRow = suit == trump || trump == kAllTrump;
                    const int slot = trumpRow && (rank == kNine || rank == kJack) ? rank + 6 : rank;
                    // Each trick takes five steps, four cards and then its winner. Seat c plays
                    // card c whoever won before, and suits are not followed: the play only has to
                    // add up, not to be legal.
                    gPlayHistory[5 * t + c] = {c, suit, slot, 0};
                }
                const int winnerTeam = (mask & (1 << t)) ? 0 : 1;
                gPlayHistory[5 * t + 4] = {winnerTeam, kNone, kNone, 0};  // seat 0 or 1
            }
            // Eight tricks of five steps make 40, a finished play.
            gPlayPosition = gPlayStepsRecorded = 40;
            return true;
        }
    }
    return false;
}

// The reset comes first, so a test builds its play and sets its options after this call.
void Contract(int variant, int trump, int taker, int value = kNone, int doubled = kNone)
{
    engine_fixture::ResetEngine(variant);
    gTrump = trump;
    gTaker = taker;
    // Odd seats form team 1 and even seats team 0.
    gTakerTeam = taker & 1;
    gContractValue = value;
    gDoubleState = doubled;
}

TEST(Scoring, ClassiqueMadeWithAndWithoutRounding)
{
    Contract(kClassique, kHearts, kSouth);
    // Team 0 gets 81 + 10 for the last trick = 91, and the defence 152 - 81 = 71.
    ASSERT_TRUE(BuildPlay(kHearts, 81, 0));
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealMade);
    EXPECT_EQ(gDealTotals[0], 91);
    EXPECT_EQ(gDealScores[0], 91);
    EXPECT_EQ(gDealScores[1], 71);
    // The same records are scored again, so only the rounding differs: 91 becomes 90 and 71
    // becomes 70.
    gRuleRounding.current = 1;
    ComputeDealResult();
    EXPECT_EQ(gDealScores[0], 90);
    EXPECT_EQ(gDealScores[1], 70);
}

TEST(Scoring, LitigeWaitsForTheNextDeal)
{
    Contract(kClassique, kHearts, kSouth);
    ASSERT_TRUE(BuildPlay(kHearts, 71, 0));  // 71 + 10 against 81
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealLitige);
    // The defence keeps its own 81 while the taker's 81 wait in dispute.
    EXPECT_EQ(gDealScores[0], 0);
    EXPECT_EQ(gDealScores[1], 81);
    EXPECT_EQ(gPendingLitige, 81);
    // Without the option the equal deal is down.
    gRuleDisputeClassic.current = 0;
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealDown);
    // The next deal, made by East-West, takes the points in dispute.
    Contract(kClassique, kSpades, kEast);
    gRuleContinueIfDispute.current = 0;
    // Stands for the points left by an earlier deal. It is set after Contract, which resets the
    // engine.
    gPendingLitigeBefore = 81;
    // East-West take 152 - 40 + 10 = 122 and make the contract.
    ASSERT_TRUE(BuildPlay(kSpades, 40, 1));
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealMade);
    EXPECT_EQ(gLitigeWon[1], 81);
    EXPECT_EQ(gPendingLitige, 0);
    // The points won from the dispute stay out of the deal score and are added only to the game
    // total.
    EXPECT_EQ(gGameTotals[1], gDealScores[1] + 81);
}

TEST(Scoring, DownAndCapot)
{
    Contract(kClassique, kHearts, kSouth);
    // The taker's 61 lose to 91 + 10, and the defence then scores all 152 + 10.
    ASSERT_TRUE(BuildPlay(kHearts, 61, 1));
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealDown);
    EXPECT_EQ(gDealScores[0], 0);
    EXPECT_EQ(gDealScores[1], 162);
    // Capot: 100 instead of 10; the team taken capot loses its belote with the option.
    Contract(kClassique, kHearts, kSouth);
    // Eight tricks are asked for as well as 152 points, because a trick worth nothing could
    // otherwise go to the defence without changing the sum.
    ASSERT_TRUE(BuildPlay(kHearts, 152, 0, 8));
    gPlayHistory[1].flags = kFlagRebelote;  // East announced Rebelote
    ComputeDealResult();
    EXPECT_EQ(gLastTrickBonus[0], 100);
    EXPECT_EQ(gDealScores[0], 252);
    EXPECT_EQ(gDealScores[1], 20);
    // The 20 of the belote pass to the team that made the capot: 252 + 20 = 272.
    gRuleMeldsLostByCapot.current = 1;
    ComputeDealResult();
    EXPECT_EQ(gDealScores[0], 272);
    EXPECT_EQ(gDealScores[1], 0);
}

TEST(Scoring, ModerneAllTrumpAndDoubling)
{
    engine_fixture::ResetEngine(kModerne);
    gRuleMultiplyMelds.current = 0;
    // All trump triples the 150 card points; the 20 of melds are tripled too only when the
    // multiply option is on.
    EXPECT_EQ(ComputeDealScore(kAllTrump, kNone, kNone, 150, 108, 20, true), 450 + 20);
    gRuleMultiplyMelds.current = 1;
    EXPECT_EQ(ComputeDealScore(kAllTrump, kNone, kNone, 150, 108, 20, true), 450 + 60);
    EXPECT_EQ(ComputeDealScore(kNoTrump, kNone, kNone, 100, 30, 0, true), 200);
    gRuleMultiplyMelds.current = 0;
    // Here the double counts the points twice and the redouble three times, with the melds added
    // once: 200 + 20, then 300 + 20.
    EXPECT_EQ(ComputeDealScore(kHearts, kNone, kBidDouble, 100, 62, 20, true), 220);
    EXPECT_EQ(ComputeDealScore(kHearts, kNone, kBidRedouble, 100, 62, 20, true), 320);
}

TEST(Scoring, CoincheeContracts)
{
    // 110 spades doubled and made with 95 + 10 + 20 belote against 57.
    Contract(kCoinchee, kSpades, kSouth, 13, kBidDouble);
    ASSERT_TRUE(BuildPlay(kSpades, 95, 0));
    gPlayHistory[0].flags = kFlagRebelote;  // South's card
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealMade);
    // The taker also collects the defence's 57, hence 162 before the belote and the doubling.
    EXPECT_EQ(gDealScores[0], (162 + 20) * 2 + 112);
    EXPECT_EQ(gDealScores[1], 0);
    // "250" failed, forfeit on, the defence took one trick: 504 without the capot bonus.
    Contract(kCoinchee, kHearts, kSouth, 20);
    gRuleFailedCapotCosts504.current = 1;
    gRuleBidCapotBonus.current = 100;
    bool built = false;
    // The points that seven tricks can hold depend on the shuffle, so the first sum that works is
    // taken.
    for (int p = 100; p <= 150 && !built; ++p) built = BuildPlay(kHearts, p, 0, 7);
    ASSERT_TRUE(built);
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealDown);
    EXPECT_EQ(gDealScores[1], 504);
    EXPECT_EQ(gDealScores[0], 0);
    // Points bid only, 100 failed with the 162 forfeit.
    Contract(kCoinchee, kHearts, kSouth, 12);
    gRuleScoreBidPointsOnly.current = 1;
    gRuleDownCosts162.current = 1;
    // The taker's 70 fall short of 100; the last trick goes to the defence.
    ASSERT_TRUE(BuildPlay(kHearts, 70, 1));
    ComputeDealResult();
    EXPECT_EQ(gDealResult, kDealDown);
    EXPECT_EQ(gDealScores[1], 162);
    EXPECT_EQ(gDealScores[0], 0);
}

TEST(Scoring, OutsideCoincheeTheBidPointsOptionChangesNothing)
{
    Contract(kClassique, kHearts, kSouth);
    ASSERT_TRUE(BuildPlay(kHearts, 61, 1));
    ComputeDealResult();
    const int defence = gDealScores[1];
    gRuleScoreBidPointsOnly.current = 1;
    ComputeDealResult();
    // The same lost deal is scored twice, with the option as the only change.
    EXPECT_EQ(gDealScores[1], defence);
}

TEST(Scoring, RoundPointsTypes)
{
    struct Case { int type, trump, points, other, expected; };
    // The other team's points matter in some rows: at all trump with type 1, 84 gives 80 against
    // 80 but 90 against 90. With hearts, type 1 rounds 86 down and 87 up, type 2 rounds 86 up and
    // 85 down, and type 3 rounds 85 up.
    const Case cases[] = {
        {0, kHearts, 87, 75, 87}, {1, kHearts, 86, 76, 80}, {1, kHearts, 76, 86, 80}, {1, kHearts, 87, 75, 90},
        {1, kHearts, 85, 77, 80}, {2, kHearts, 86, 76, 90}, {2, kHearts, 85, 77, 80}, {3, kHearts, 85, 77, 90},
        {1, kNoTrump, 85, 75, 80}, {1, kNoTrump, 75, 85, 80}, {1, kNoTrump, 86, 74, 90}, {1, kAllTrump, 84, 80, 80},
        {1, kAllTrump, 84, 90, 90}, {2, kAllTrump, 84, 0, 90}, {3, kNoTrump, 85, 0, 90}, {2, kHearts, 80, 0, 80},
    };
    for (const Case& c : cases) {
        gRuleRounding.current = c.type;
        EXPECT_EQ(RoundPoints(c.trump, c.points, c.other), c.expected) << c.type << " " << c.points;
    }
    // The option is global, so it is put back for the tests that follow.
    gRuleRounding.current = 0;
}

TEST(GameEnd, PointsTargetAndNumberOfDeals)
{
    engine_fixture::ResetEngine(kClassique);
    gDealResult = kDealMade;
    const int target = GetGameTargetPoints();
    {
        const int totals[2] = {target, target};
        EXPECT_EQ(ComputeGameOutcome(totals), kGameGoesOn);  // both past, equal
    }
    {
        // Both teams have reached the target, so the higher total wins.
        const int totals[2] = {target + 10, target};
        EXPECT_EQ(ComputeGameOutcome(totals), 0);
        const int one[2] = {target - 1, target + 5};
        EXPECT_EQ(ComputeGameOutcome(one), 1);
    }
    gDealResult = kDealLitige;
    gRuleContinueIfDispute.current = 1;
    {
        // A deal in dispute keeps the game open even with one team past the target.
        const int totals[2] = {target + 10, 0};
        EXPECT_EQ(ComputeGameOutcome(totals), kGameGoesOn);
    }
    // A fixed number of deals.
    gDealResult = kDealMade;
    gRuleGameType.current = 1;
    gRuleDealsPerGame.current = 3;
    const int totals[2] = {300, 200};
    gDealNumber = 2;
    EXPECT_EQ(ComputeGameOutcome(totals), kGameGoesOn);
    gDealNumber = 3;
    EXPECT_EQ(ComputeGameOutcome(totals), 0);
    // With this option off, the last deal still ends the game, but 300 against 200 names no
    // winner.
    gRuleWinOnPointsTotal.current = 0;
    EXPECT_EQ(ComputeGameOutcome(totals), kGameOverNoWinner);
}

}  // namespace
