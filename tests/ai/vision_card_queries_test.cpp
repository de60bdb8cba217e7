// Card standing, the queries at an earlier step, the point estimates, the
// play-situation tests and the played-card records, on hand-built rows and on
// random deals.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ai/play/card_choice.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/ai/vision_rows_fixture.h"

namespace {

using namespace vision_rows;

class CardStanding : public VisionRowsTest {};

TEST_F(CardStanding, RunsAroundASlot)
{
    // Clubs: South 7, 9, Q; North J; East K; the Eight played; Ten and Ace open.
    SetRowEverywhere(kClubs, {0, 11, 0, 2, 0, 1, X0, X0});
    struct Case { int slot, teamRun, ownBelow, gap, partnerRun, allBelow; } cases[] = {
        {kQueen, 3, 1, 0, 1, 0},   // Q with the J (partner) and 9 below; the King stops the run above
        {kNine, 3, 2, 0, 1, 1},    // the played Eight is passed over
        {kSeven, 3, 1, 0, 1, 1},   // nothing below the Seven: all cards below are his
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountOwnCardsInTeamRun(kViewOwn, kLevel100, kSouth, kClubs, c.slot), c.teamRun) << c.slot;
        EXPECT_EQ(CountOwnRunBelow(kViewOwn, kLevel100, kSouth, kClubs, c.slot), c.ownBelow) << c.slot;
        EXPECT_EQ(CountPartnerCardsInRun(kViewOwn, kLevel100, kSouth, kClubs, c.slot), c.partnerRun) << c.slot;
        EXPECT_EQ(HoldsAllCardsBelow(kViewOwn, kLevel100, kSouth, kClubs, c.slot), c.allBelow) << c.slot;
        (void)c.gap;
    }
    // Below the Queen the Jack (not his) is one card away from the Nine.
    EXPECT_EQ(CountGapToNextOwnCardBelow(kViewOwn, kLevel100, kSouth, kClubs, kQueen), 1);
    EXPECT_EQ(CountGapToNextOwnCardBelow(kViewOwn, kLevel100, kSouth, kClubs, kSeven), 0);
}

TEST_F(CardStanding, TopOfTheSuit)
{
    SetRowEverywhere(kSpades, {X0, X0, X0, X0, 0, 0, 12, 2});   // Ace with North, Ten played
    SetRowEverywhere(kHearts, {X0, X0, N, N, X0, X0, X0, X0, 0, 2});   // trump: Jack with North, Nine South
    EXPECT_EQ(HasTopCardOfSuit(kViewOwn, kLevel100, kSouth, kSpades), 0);
    EXPECT_EQ(HasTopCardOfSuit(kViewOwn, kLevel100, kNorth, kSpades), 1);
    EXPECT_EQ(IsTopCardOwnPastPartner(kViewOwn, kLevel100, kSouth, kSpades), 1);
    // In the trump suit the partner's known top is passed over; in a plain suit it ends the count.
    EXPECT_EQ(CountSureTopCards(kViewOwn, kLevel100, kSouth, kHearts), 1);
    EXPECT_EQ(CountSureTopCards(kViewOwn, kLevel100, kSouth, kSpades), 0);
    EXPECT_EQ(IsPartnerAboveOwn(kViewOwn, kLevel100, kSouth, kSpades, kKing), 1);
    gSuitCardsInHands[kDiamonds] = 0;
    EXPECT_EQ(TeamHoldsCardsBelowTop(kViewOwn, kLevel100, kSouth, kDiamonds, 2), 1);
    EXPECT_EQ(HasTopCardOfSuit(kViewOwn, kLevel100, kSouth, kDiamonds), 0);
}

TEST_F(CardStanding, ThirdHandCardIsNotSafeOnATrumpedTrick)
{
    gPlayPosition = 2;
    gLedSuit = kClubs;
    gTrickMaster = kWest;
    SetRowEverywhere(kClubs, {X0, X0, X0, X0, X0, 0, X0, X0});
    gMasterSuit = kClubs;
    gMasterSlot = kQueen;
    EXPECT_EQ(IsThirdHandCardSafe(kViewOwn, kLevel100, kSouth, kClubs, kKing), 1);
    gMasterSuit = kHearts;   // trumped
    gMasterSlot = kSeven;
    EXPECT_EQ(IsThirdHandCardSafe(kViewOwn, kLevel100, kSouth, kClubs, kKing), 0);
}

TEST_F(CardStanding, MeldCardsAreShownOnlyAsTheSecondTrickBegins)
{
    gRuleBeloteType.current = kClassique;
    gRuleMeldsAllowed.current = 1;
    std::memset(gMeldApplied, 0, sizeof gMeldApplied);
    for (auto& position : gMeldRecords)
        for (MeldRecord& r : position) r = MeldRecord{kNoPlayer, kMeldNone, 0, kNone};
    std::memset(gMeldStatus, 0, sizeof gMeldStatus);
    // East's tierce to the King of spades (order indices 3-5: Queen? no, J-Q-K), to be revealed.
    gMeldRecords[1][0] = MeldRecord{kEast, kMeldTierce, 5, kSpades};
    gMeldStatus[1][0].toReveal = 1;
    const int jack = GetCardSlot(kSpades, kSequenceOrder[3]);
    const int queen = GetCardSlot(kSpades, kSequenceOrder[4]);
    const int king = GetCardSlot(kSpades, kSequenceOrder[5]);
    const int ace = GetCardSlot(kSpades, kSequenceOrder[7]);
    for (int position : {4, 5, 6}) {
        gPlayPosition = position;
        const int expected = position == 5 ? 1 : 0;
        for (int slot : {jack, queen, king}) EXPECT_EQ(IsCardInMeldToBeShown(kEast, kSpades, slot), expected) << position;
        EXPECT_EQ(IsCardInMeldToBeShown(kEast, kSpades, ace), 0);
        EXPECT_EQ(IsCardInMeldToBeShown(kWest, kSpades, king), 0);
    }
    gPlayPosition = 5;
    gMeldApplied[1][0] = 1;   // already in the vision
    EXPECT_EQ(IsCardInMeldToBeShown(kEast, kSpades, king), 0);
    gRuleMeldsAllowed.current = 0;
}

TEST_F(CardStanding, SureTeamWinner)
{
    // South's King of clubs with the Ace played: master. With the Ace open to East: not.
    SetRowEverywhere(kClubs, {X0, X0, X0, X0, X0, 0, 0, 11});
    EXPECT_EQ(IsSureTeamWinner(kViewOwn, kLevel100, kSouth, kClubs, kKing), 1);
    SetRowEverywhere(kClubs, {X0, X0, X0, X0, X0, 0, 0, X0});
    EXPECT_EQ(IsSureTeamWinner(kViewOwn, kLevel100, kSouth, kClubs, kKing), 0);
    EXPECT_EQ(IsSureTeamWinner(kViewOwn, kLevel100, kSouth, kClubs, kAce), 1);   // nothing above it
    // North's Ace above, then East's Ten: a falling card when East, still to
    // play to the trick West led, must play it now.
    gPlayPosition = 1;
    gLedSuit = gMasterSuit = kClubs;
    gMasterSlot = kSeven;
    gTrickMaster = kWest;
    gHandSize[kWest] = 7;
    SetRowEverywhere(kClubs, {13, X0, X0, X0, X0, 0, kEast, kNorth});
    struct Case { int eastMax, winner; } cases[] = {{1, 1}, {2, 0}};
    for (const Case& c : cases) {
        SetBounds(kEast, kClubs, 1, c.eastMax);
        EXPECT_EQ(IsSureTeamWinner(kViewOwn, kLevel100, kSouth, kClubs, kKing), c.winner) << c.eastMax;
    }
}

TEST(EarlierStepQueries, AgreeWithTheMomentTheyDescribe)
{
    std::mt19937 rng(112);
    int compared = 0;
    for (int deal = 0; deal < 150; ++deal) {
        vision_fixture::DealRandomCardPlay(rng, vision_fixture::RandomOptions(rng));
        const int cards = 1 + static_cast<int>(rng() % 20);
        for (int i = 0; i < cards; ++i) vision_fixture::PlayRandomLegalCard(rng);
        RecomputeVision();
        const int p = gCurrentPlayer, a = gPlayPosition, t = a - 1;
        // The moment described: p's cards and the cards still out, range by range.
        int own[4][10][10], out[4][10][10], nextHigher[4][10];
        for (int s = 0; s < 4; ++s)
            for (int lo = 0; lo < 10; ++lo) {
                for (int hi = lo; hi < 10; ++hi) {
                    own[s][lo][hi] = out[s][lo][hi] = 0;
                    for (int k = lo; k <= hi; ++k) {
                        own[s][lo][hi] += gTrueDeal[s][k] == p;
                        out[s][lo][hi] += gTrueDeal[s][k] < 4;
                    }
                    EXPECT_EQ(CountKnownCardsAtTime(kViewOwn, kLevel100, t, p, s, lo, hi), own[s][lo][hi]);
                }
                nextHigher[s][lo] = -1;
                for (int k = lo + 1; k < 10 && nextHigher[s][lo] < 0; ++k)
                    if (gTrueDeal[s][k] == p) nextHigher[s][lo] = k;
            }
        // Play on until p is to move again, then ask about step t.
        while (gPlayPosition < 31 && (gCurrentPlayer != p || gPlayPosition == a)) vision_fixture::PlayRandomLegalCard(rng);
        if (gCurrentPlayer != p || gPlayPosition == a) continue;
        RecomputeVision();
        for (int s = 0; s < 4; ++s)
            for (int lo = 0; lo < 10; ++lo) {
                for (int hi = lo; hi < 10; ++hi) {
                    ASSERT_EQ(CountKnownCardsAtTime(kViewOwn, kLevel100, t, p, s, lo, hi), own[s][lo][hi]);
                    ASSERT_EQ(CountPossibleCardsAtTime(kViewOwn, kLevel100, t, p, s, lo, hi), own[s][lo][hi]);
                    ASSERT_EQ(IsCardInRangeWithPlayerAtTime(kViewOwn, kLevel100, t, p, s, lo, hi), own[s][lo][hi] > 0);
                    ASSERT_EQ(CountOutInRangeAtTime(t, s, lo, hi), out[s][lo][hi]);
                }
                ASSERT_EQ(GetNextHigherOwnSlotAtTime(kViewOwn, kLevel100, t, p, s, lo), nextHigher[s][lo]);
            }
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

class EarlierStepRows : public VisionRowsTest {
protected:
    void SetUp() override
    {
        VisionRowsTest::SetUp();
        for (auto& suit : gCardPlayedAtStep)
            for (int& step : suit) step = -1;
    }
    static void Played(int step, int player, int suit, int slot)
    {
        gPlayHistory[step] = PlayStep{player, suit, slot, 0};
        gCardPlayedAtStep[suit][slot] = step;
        SetCell(suit, slot, kCellPlayedBase + player);
    }
    static void SetCell(int suit, int slot, int value)
    {
        for (int v = 0; v < kViewCount; ++v)
            for (int l = 0; l < kLevelSlots; ++l) gVisionTable[v][l][suit][slot] = value;
    }
};

TEST_F(EarlierStepRows, StepTItselfIsNeitherBeforeNorAfter)
{
    // Diamonds: South holds the Seven, the Queen and the King; East played the
    // Ace at step 6, South the Ten at step 7, West the Jack at step 2.
    SetCell(kDiamonds, kSeven, kSouth);
    SetCell(kDiamonds, kQueen, kSouth);
    SetCell(kDiamonds, kKing, kSouth);
    Played(2, kWest, kDiamonds, kJack);
    Played(6, kEast, kDiamonds, kAce);
    Played(7, kSouth, kDiamonds, kTen);
    gPlayPosition = 8;
    struct Case { int t, allWithSouth, known; } cases[] = {
        {7, 1, 3},   // South's Ten of step 7 is not counted; East's Ace went before
        {6, 0, 4},   // East's Ace of step 6 itself: not before 6, so not all South's
        {5, 0, 4},   // the Ace was played after 5 by East
        {8, 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WereAllRangeCardsWithPlayerAtTime(kViewOwn, kLevel100, c.t, kSouth, kDiamonds, kQueen, kAce),
                  c.allWithSouth)
            << c.t;
        EXPECT_EQ(CountKnownCardsAtTime(kViewOwn, kLevel100, c.t, kSouth, kDiamonds, 0, 9), c.known) << c.t;
    }
    EXPECT_EQ(WereAllRangeCardsWithPlayerAtTime(kViewOwn, kLevel100, 3, kSouth, kDiamonds, 5, 4), 1);   // empty range
    // At step 3 the Jack is gone: the run goes on down to the Seven; at step 1
    // West still held it.
    EXPECT_EQ(GetRunBottomAtTime(kViewOwn, kLevel100, 3, kSouth, kDiamonds, kKing), kSeven);
    EXPECT_EQ(GetRunBottomAtTime(kViewOwn, kLevel100, 1, kSouth, kDiamonds, kKing), kQueen);
    EXPECT_EQ(CountOutAboveAtTime(5, kDiamonds, kKing), 2);   // Ten and Ace still out after step 5
    EXPECT_EQ(CountOutAboveAtTime(5, kDiamonds, 9), 0);
}

TEST_F(EarlierStepRows, TrumpRunsPassTheEmptySlots)
{
    // Trumps: South's Queen (4) and Eight (1); slots 2 and 3 hold no card.
    SetCell(kHearts, kEight, kSouth);
    SetCell(kHearts, kQueen, kSouth);
    EXPECT_EQ(GetRunBottomAtTime(kViewOwn, kLevel100, 0, kSouth, kHearts, kQueen), kEight);
}

class PointEstimates : public VisionRowsTest {};

TEST_F(PointEstimates, SlotsForPointsAndOutstandingSums)
{
    struct Case { int points, slot; } cases[] = {{0, 2}, {2, 3}, {11, 7}, {12, 8}, {20, 9}, {21, 9}};
    for (const Case& c : cases) EXPECT_EQ(GetLowestSlotWithPoints(c.points), c.slot) << c.points;
    gOutstandingCardCount = 3;
    gOutstandingCardPoints[0] = 0;
    gOutstandingCardPoints[1] = 4;
    gOutstandingCardPoints[2] = 11;
    EXPECT_EQ(SumHighestOutstandingPoints(10), 15);
    EXPECT_EQ(SumHighestOutstandingPoints(1), 11);
    EXPECT_EQ(SumLowestOutstandingPoints(2), 4);
    EXPECT_EQ(SumLowestOutstandingPoints(0), 0);
}

TEST_F(PointEstimates, LastToPlayAddsOnlyTheTrick)
{
    SetRowEverywhere(kClubs, {X0, X0, X0, X0, X0, 0, X0, X0});
    gTrickInProgressPoints = 25;
    EXPECT_EQ(EstimateTrickPointsHigh(kClubs, 4), 25);
    EXPECT_EQ(EstimateTrickPointsLow(kClubs, 4), 25);
    EXPECT_EQ(EstimateTrickPointsFollowing(kClubs, 4), 25);
    // An opponent may hold the Ace: nothing lies above the opponents.
    EXPECT_EQ(GetPointsAboveOpponents(kViewOwn, kLevel100, kClubs, kSouth), 0);
    gVisionTable[kViewOwn][kLevel100][kClubs][kAce] = kSouth;
    gVisionTable[kViewOwn][kLevel100][kClubs][kTen] = kCellPlayedBase + kNorth;
    EXPECT_EQ(GetPointsAboveOpponents(kViewOwn, kLevel100, kClubs, kSouth), 11 + 4);
    EXPECT_EQ(GetOwnPointsAboveOpponents(kViewOwn, kLevel100, kClubs, kSouth), 15);
    gTrickInProgressPoints = 0;
}

class PlaySituationTests : public VisionRowsTest {};

TEST_F(PlaySituationTests, NoRuffWithoutATrumpSuit)
{
    SetBounds(kEast, kClubs, 0, 0);
    SetBounds(kEast, kHearts, 2, 3);
    for (int trump : {kNoTrump, kAllTrump}) {
        gTrump = trump;
        EXPECT_EQ(CanSurelyRuff(kViewOwn, kLevel90, kEast, kClubs), 0);
        EXPECT_EQ(MayRuff(kViewOwn, kLevel90, kEast, kClubs), 0);
        EXPECT_EQ(HasNoSpareTrump(kViewOwn, kLevel90, kEast), 1);
        EXPECT_EQ(GetSuitRuffRiskCode(kViewOwn, kLevel90, kEast, kClubs, 0), 12);
    }
    gTrump = kHearts;
    EXPECT_EQ(CanSurelyRuff(kViewOwn, kLevel90, kEast, kClubs), 1);
    // East's partner West is void with trumps, and nothing says otherwise: a
    // ruff is possible.
    SetBounds(kEast, kClubs, 0, 3);
    SetBounds(kEast, kHearts, 0, 3);
    SetBounds(kWest, kClubs, 0, 0);
    EXPECT_EQ(GetSuitRuffRiskCode(kViewOwn, kLevel90, kEast, kClubs, 0), 15);
    // Surely holding two clubs: safe for two rounds.
    SetBounds(kEast, kClubs, 2, 3);
    SetBounds(kWest, kClubs, 2, 3);
    EXPECT_EQ(GetSuitRuffRiskCode(kViewOwn, kLevel90, kEast, kClubs, 0), 12);
}

TEST_F(PlaySituationTests, EmptyWinnerList)
{
    gPossibleWinnerCount = 0;
    EXPECT_EQ(IsListedPossibleWinner(kEast), 0);
    EXPECT_EQ(AreOtherWinnersVoidIn(kClubs, kLevel90), 1);
    EXPECT_EQ(DoOtherWinnersHoldOnly(kClubs, kLevel90, kNone), 1);
    EXPECT_EQ(AreOtherWinnersVoidWithoutSureTrick(kLevel90, kNone), 1);
    EXPECT_EQ(AreOtherWinnersVoidWithoutPossibleTrick(kLevel90, kNone), 1);
    EXPECT_EQ(AreOpponentWinnersVoidWithoutSureTrick(kLevel90, kNone), 0);
    // Listed but not void in clubs.
    gPossibleWinnerCount = 1;
    gPossibleWinners[0] = kEast;
    gPossibleWinnerSuits[0] = kClubs;
    EXPECT_EQ(AreOtherWinnersVoidIn(kClubs, kLevel90), 0);
}

TEST(PlayMeanings, RecordsReadBack)
{
    ClearPlayMeanings();
    gPlayStepMeaning = PlayStepMeaning{2, 21, 1, 1, 25, 14, 3, 1, 1, 0, 1, 1, 0b0101, 0, 0b1000};
    StorePlayStepMeaning(3);
    EXPECT_EQ(gPlayMeanings[3][kMeaningTrumpState], 17);
    EXPECT_EQ(gPlayMeanings[3][kMeaningWinState], 12);
    EXPECT_EQ(gPlayMeanings[3][kMeaningPartnerState], 11);
    gPlayStepMeaning = PlayStepMeaning{};
    LoadPlayStepMeaning(3);
    EXPECT_EQ(gPlayStepMeaning.OppTrumpLength, 3);
    EXPECT_EQ(gPlayStepMeaning.DrawSignal, 1);
    EXPECT_EQ(gPlayStepMeaning.OffSuitWin, 1);
    EXPECT_EQ(gPlayStepMeaning.NonForcingPlay, 0);
    EXPECT_EQ(gPlayStepMeaning.MasterClass, 21);
    // Stored values from a deal file: a low risk reads 13 more, a pair below 10 stands for itself.
    struct Case { int ruffStored, ruffRead, trumpStored, length, signal; } cases[] = {
        {2, 15, 25, 25, 25}, {0, 13, 7, 7, 25}, {13, 13, 10, 0, 0}, {15, 15, 23, 6, 1},
    };
    for (const Case& c : cases) {
        gPlayMeanings[4][kMeaningRuffRisk] = c.ruffStored;
        gPlayMeanings[4][kMeaningTrumpState] = c.trumpStored;
        NotePlayMeaningsWritten(4, 4);
        LoadPlayStepMeaning(4);
        EXPECT_EQ(gPlayStepMeaning.RuffRisk, c.ruffRead) << c.ruffStored;
        EXPECT_EQ(gPlayStepMeaning.OppTrumpLength, c.length) << c.trumpStored;
        EXPECT_EQ(gPlayStepMeaning.DrawSignal, c.signal) << c.trumpStored;
    }
    struct ClassCase { int c, master, second, overtaken, shortSuit; } classes[] = {
        {0, 0, 0, 0, 0}, {2, 0, 0, 0, 1}, {10, 0, 1, 0, 0}, {11, 0, 1, 1, 0}, {20, 1, 1, 0, 0}, {21, 1, 1, 1, 0},
        {25, 0, 0, 0, 0},
    };
    for (const ClassCase& c : classes) {
        EXPECT_EQ(IsMasterClass(c.c), c.master) << c.c;
        EXPECT_EQ(IsSecondClassOrBetter(c.c), c.second) << c.c;
        EXPECT_EQ(IsOvertakenClass(c.c), c.overtaken) << c.c;
        EXPECT_EQ(IsShortSuitClass(c.c), c.shortSuit) << c.c;
    }
}

TEST(PlayMeanings, QueriesOverThePlay)
{
    std::mt19937 rng(142);
    vision_fixture::CardOptions o;
    o.trump = kHearts;
    vision_fixture::DealRandomCardPlay(rng, o);
    ClearPlayMeanings();
    for (int i = 0; i < 12; ++i) vision_fixture::PlayRandomLegalCard(rng);
    gDeductionLastStep = gPlayPosition - 1;
    // Every card step reads as won and signalling, so that each discard counts.
    for (int step = 0; step < gPlayPosition; ++step) {
        gPlayMeanings[step][kMeaningPlayOutlook] = 2;
        gPlayMeanings[step][kMeaningTrumpControlThen] = 1;
        gPlayMeanings[step][kMeaningPartnerState] = 0;
    }
    NotePlayMeaningsWritten();
    for (int p = 0; p < 4; ++p) {
        int discards = 0, high = 0, last = -1;
        for (int step = 0; step < gPlayPosition; ++step) {
            if (step % 5 == 4 || gPlayHistory[step].player != p || step % 5 == 0) continue;
            const int led = gPlayHistory[step - step % 5].suit;
            if (GetCardRelation(gPlayHistory[step].suit, led) != 2) continue;
            ++discards;
            high += gPlayHistory[step].slot >= 3;
            last = step;
        }
        EXPECT_EQ(CountDiscardsOnWonTricks(gPlayPosition, p), discards);
        EXPECT_EQ(CountSignalDiscards(gPlayPosition, p), discards);
        EXPECT_EQ(CountHighSignalDiscards(gPlayPosition, p), high);
        EXPECT_EQ(FindLastDiscard(gPlayPosition, p), last);
    }
    struct RelationCase { int card, led, relation; } relations[] = {
        {kClubs, kNone, 0}, {kClubs, kClubs, 1}, {kClubs, kSpades, 2}, {kHearts, kSpades, 3}, {kHearts, kHearts, 1},
    };
    for (const RelationCase& c : relations) EXPECT_EQ(GetCardRelation(c.card, c.led), c.relation);
    EXPECT_EQ(GetStepOutlook(gPlayPosition + 2), 0);
    EXPECT_EQ(GetStepOutlook(0), 2);
    const PlayStep first = gPlayHistory[0];
    EXPECT_EQ(FindCardPlayedByFromStep(0, first.suit, first.slot, first.slot, first.player), 0);
    EXPECT_EQ(WasCardPlayedFromStep(1, first.suit, first.slot, first.slot), 0);
}

}  // namespace
