// The vision queries and primitives on hand-made rows and bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

namespace {

// The cell values used in the rows below: 0 to 3 is the seat known to hold the card, 10 plus a
// seat is a card that seat has played, and the unknown value plus a four-bit mask lists the seats
// that are excluded.
constexpr int U = kCellUnknown;          // unknown, nobody excluded
// Bit n excludes seat n. Joining two of these with | names both exclusions only as long as the low
// four bits of kCellUnknown are clear.
constexpr int X0 = U + 1, X1 = U + 2, X2 = U + 4, X3 = U + 8;
constexpr int N = kCellNoCard;

// The tests share the global vision tables, bounds and play state, so SetUp puts back a neutral
// table before each one. A test then writes just the rows, bounds and trick state its query reads,
// without dealing cards. Such states need not be ones a real deal could reach.
class VisionQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(gVisionTable, 0, sizeof gVisionTable);
        for (int v = 0; v < kViewCount; ++v)
            for (int l = 0; l < kLevelSlots; ++l)
                for (int s = 0; s < 4; ++s) {
                    // Every slot starts as "no card", so a test that writes a short row has no
                    // stray cards in the slots after it.
                    for (int k = 0; k < 10; ++k) gVisionTable[v][l][s][k] = N;
                    for (int p = 0; p < 4; ++p) {
                        // Bounds of 0 to 8 restrict nobody, and -1 marks an exact count that is
                        // not settled. A test narrows only the bounds it is about.
                        gVisionMinCount[v][l][p][s] = 0;
                        gVisionMaxCount[v][l][p][s] = 8;
                        gVisionExactCount[v][l][p][s] = -1;
                    }
                }
        // The phase flags matter to the queries: during the auction the played counts read as 0
        // whatever the counters hold.
        gBiddingPhase = 0;
        gCardPlayPhase = 1;
        SetPlayerToAct(kSouth);
    }
    // Writes from slot 0 upwards and leaves the slots after the list as they were. A row has ten
    // slots, so the list may hold at most ten cells.
    static void SetRow(int view, int level, int suit, std::initializer_list<int> cells)
    {
        int k = 0;
        for (int c : cells) gVisionTable[view][level][suit][k++] = c;
    }
    static int* Row(int view = kViewCommon, int level = kLevel90, int suit = kClubs)
    {
        return GetVisionRow(view, level, suit);
    }
};

TEST_F(VisionQueries, ExclusionMasksNameTheFourthPlayer)
{
    // Three excluded seats leave one possible holder, so the mask turns into his number: 0b1011
    // excludes 0, 1 and 3 and becomes 2. With two or fewer excluded the value stays as it is, and
    // with all four it becomes kCellAllExcluded.
    struct Case { int value, expected; } cases[] = {
        {U + 0b0111, 3}, {U + 0b1011, 2}, {U + 0b1101, 1}, {U + 0b1110, 0}, {U + 0b1111, kCellAllExcluded},
        {U + 0b0011, U + 0b0011}, {U, U},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseExclusionMask(c.value), c.expected) << c.value;
    // An unknown cell that comes to exclude a third player reads as the fourth.
    SetRow(kViewCommon, kLevel90, kClubs, {U + 0b0011});
    // Adding seat 3 to 0b0011 gives 0b1011, which settles the card with seat 2. The return value
    // tells whether the cell changed, so excluding seat 1 from the settled card gives false.
    EXPECT_TRUE(ExcludeVisionCardHolder(kViewCommon, kLevel90, kClubs, 0, 3));
    EXPECT_EQ(Row()[0], 2);
    EXPECT_FALSE(ExcludeVisionCardHolder(kViewCommon, kLevel90, kClubs, 0, 1));
}

TEST_F(VisionQueries, CellPredicatesOfTheTeam)
{
    // Slots: 0 p, 1 partner, 2 unknown without p but open to partner, 3 open within team,
    // 4 opponent's, 5 no card, 6 played by p.
    SetRow(kViewCommon, kLevel90, kClubs, {0, 2, X0, X1 | X3, 1, N, 10, U});
    const int* row = Row();
    // All columns are asked for seat 0, whose partner is seat 2. Slot 3 excludes both opponents,
    // so the team surely has the card although neither partner is known to hold it. Slot 2
    // excludes seat 0 himself, yet the team can still have it through the partner.
    struct Case { int slot, known, canBe, sureTeam, canTeam, openTeam, inPlay; } cases[] = {
        {0, 1, 1, 1, 1, 0, 1}, {1, 0, 0, 1, 1, 0, 1}, {2, 0, 0, 0, 1, 0, 1}, {3, 0, 1, 1, 1, 1, 1},
        {4, 0, 0, 0, 0, 0, 1}, {5, 0, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0, 0}, {7, 0, 1, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsKnownAt(row, c.slot, 0), c.known) << c.slot;
        EXPECT_EQ(CanBeAt(row, c.slot, 0), c.canBe) << c.slot;
        EXPECT_EQ(IsSureWithTeam(row, c.slot, 0), c.sureTeam) << c.slot;
        EXPECT_EQ(CanBeWithTeam(row, c.slot, 0), c.canTeam) << c.slot;
        EXPECT_EQ(IsOpenWithinTeam(row, c.slot, 0), c.openTeam) << c.slot;
        EXPECT_EQ(IsCardInPlay(row, c.slot), c.inPlay) << c.slot;
    }
}

TEST_F(VisionQueries, NoCardCellDecodesAsPlayedByNobody)
{
    SetRow(kViewCommon, kLevel100, kHearts, {N, 13, 2, X1});
    EXPECT_TRUE(IsNoCard(Row(kViewCommon, kLevel100, kHearts), 0));
    EXPECT_FALSE(IsCardInPlay(Row(kViewCommon, kLevel100, kHearts), 0));
    // The empty slot decodes below as played, but with holder 15, which is no seat, so it counts
    // as played by none of the four.
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(WasCardPlayedBy(p, kHearts, 0));
    VisionCellInfo info;
    DecodeVisionCell(info, kViewCommon, kLevel100, kHearts, 0);
    EXPECT_EQ(info.holder, 15);
    EXPECT_EQ(info.played, 1);
    EXPECT_EQ(info.unknown, 0);
    DecodeVisionCell(info, kViewCommon, kLevel100, kHearts, 1);
    // A played cell gives its seat after taking off 10: 13 is seat 3. An unknown cell, further
    // down, reports holder 4, one past the last seat.
    EXPECT_EQ(info.holder, 3);
    EXPECT_EQ(info.played, 1);
    DecodeVisionCell(info, kViewCommon, kLevel100, kHearts, 2);
    EXPECT_EQ(info.holder, 2);
    EXPECT_EQ(info.played, 0);
    DecodeVisionCell(info, kViewCommon, kLevel100, kHearts, 3);
    EXPECT_EQ(info.holder, 4);
    EXPECT_EQ(info.unknown, 1);
}

TEST_F(VisionQueries, SlotFinders)
{
    //            0   1   2   3   4   5   6   7   8  9
    SetRow(kViewCommon, kLevel90, kClubs, {X0, U, 0, X0, U, 1, 10, 0, N, N});
    const int* row = Row();
    // Seat 0 is known in slot 7. Seat 1 stops at slot 5, since slot 7 is seat 0's and the card of
    // slot 6 has been played.
    EXPECT_EQ(GetHighestPossibleSlot(row, 0), 7);
    EXPECT_EQ(GetHighestPossibleSlot(row, 1), 5);
    // Slot 0 excludes seat 0, so his search from the bottom stops at slot 1. From slot 3, excluded
    // as well, it moves on to 4, and a start past the last slot finds nothing and gives -1.
    EXPECT_EQ(GetLowestPossibleSlot(row, 0, 0), 1);
    EXPECT_EQ(GetLowestPossibleSlot(row, 0, 3), 4);
    EXPECT_EQ(GetLowestPossibleSlot(row, 0, 10), -1);
    // Known top 7 beats the 2nd lowest possible (2).
    EXPECT_EQ(GetSureHighCardBound(row, 0, 2), 7);
    EXPECT_EQ(GetSureHighCardBound(row, 3, 3), 3);   // West may be at 0, 1, 3, 4
    EXPECT_EQ(GetNthLowestTeamPossibleSlot(row, 0, 0), 0);
    // Slot 0 is closed to seat 0 but open to his partner, so it counts for the team: slots 0, 1
    // and 2 are the first three.
    EXPECT_EQ(GetNthLowestTeamPossibleSlot(row, 0, 3), 2);
    // Slots 0 and 1 may still be seat 1's own. Slot 2 is the first known to be with another
    // player.
    EXPECT_EQ(GetLowestOutstandingSlot(row, 1), 2);
    EXPECT_EQ(GetNthHighestInPlaySlot(kViewCommon, kLevel90, kClubs, 1), 7);
    // Counting starts at 1 and passes over the played card in slot 6, so the second from the top
    // is slot 5. Seven cards are in play, hence -1 when the eighth is asked for.
    EXPECT_EQ(GetNthHighestInPlaySlot(kViewCommon, kLevel90, kClubs, 2), 5);
    EXPECT_EQ(GetNthLowestInPlaySlot(kViewCommon, kLevel90, kClubs, 7), 7);
    EXPECT_EQ(GetNthLowestInPlaySlot(kViewCommon, kLevel90, kClubs, 8), -1);
    // A maximum of 0 overrides the cells: slot 4 is still open to seat 2, yet he has no possible
    // card. The 10000 returned then lies above every real slot.
    gVisionMaxCount[kViewCommon][kLevel90][2][kClubs] = 0;
    EXPECT_EQ(GetHighestPossibleSlotOrUnknown(kViewCommon, kLevel90, kClubs, 2), 10000);
    EXPECT_EQ(GetHighestPossibleSlotOrUnknown(kViewCommon, kLevel90, kClubs, 1), 5);
}

TEST_F(VisionQueries, SureLowCardBound)
{
    SetRow(kViewCommon, kLevel90, kClubs, {0, U, X0, U, 0, U, N, N, N, N});
    const int* row = Row();
    // a = lowest known at or above 2: slot 4; k = 2 - 1 known at or below 2 = 1: top possible down to 2 is 5.
    EXPECT_EQ(GetSureLowCardBound(row, 0, 2, 2), 4);
    // k below 1: the known card alone.
    EXPECT_EQ(GetSureLowCardBound(row, 0, 1, 2), 4);
    // Nothing known at or above 5: the 2nd possible from the top down to 5 does not exist.
    EXPECT_EQ(GetSureLowCardBound(row, 0, 4, 5), 25);
    // The start lies past the last slot, so there is neither a known nor a possible card to find.
    // The result 25 is above every slot and means that no bound exists.
    EXPECT_EQ(GetSureLowCardBound(row, 0, 3, 10), 25);
}

TEST_F(VisionQueries, CountsWithCardsPlayedStayWithinTheMaximum)
{
    // East has played slots 4 and 5, and slots 0 to 3 are open to everyone. The same row is
    // written at both levels so that they agree on the played cards.
    SetRow(kViewCommon, kLevel100, kSpades, {U, U, U, U, 11, 11, N, N, N, N});
    SetRow(kViewCommon, kLevel90, kSpades, {U, U, U, U, 11, 11, N, N, N, N});
    gVisionMaxCount[kViewCommon][kLevel90][1][kSpades] = 2;
    // The plain count of cells ignores the maximum and gives 4. The next two clip the open cells
    // to the maximum of 2 before adding the 2 played, so leaving out slot 0, with three cells
    // still open, changes nothing.
    EXPECT_EQ(CountCardsPlayerCanHold(kViewCommon, kLevel90, 1, kSpades, 0, 9), 4);
    EXPECT_EQ(CountPossibleOrPlayed(kViewCommon, kLevel90, 1, kSpades), 2 + 2);
    EXPECT_EQ(CountPossibleOrPlayedExcept(kViewCommon, kLevel90, 1, kSpades, 0), 2 + 2);
    gVisionMinCount[kViewCommon][kLevel90][1][kSpades] = 1;
    EXPECT_EQ(CountKnownOrPlayed(kViewCommon, kLevel90, 1, kSpades), 1 + 2);
    // The last argument is a slot: the card in slot 4 was played by East, so the answer is true
    // for him and false for North.
    EXPECT_TRUE(CanHoldOrHavePlayed(kViewCommon, kLevel90, 1, kSpades, 4));
    EXPECT_FALSE(CanHoldOrHavePlayed(kViewCommon, kLevel90, 2, kSpades, 4));
    // All four cells are open to East, but his maximum of 2 cannot cover four cards. The two of
    // slots 0 and 1 fit.
    EXPECT_FALSE(CanHoldAllInRange(kViewCommon, kLevel90, 1, kSpades, 0, 3));
    EXPECT_TRUE(CanHoldAllInRange(kViewCommon, kLevel90, 1, kSpades, 0, 1));
}

TEST_F(VisionQueries, RangeCounts)
{
    // Seen from seat 0 with partner 2: slot 2 is sure with the team, slot 4 is open to everyone,
    // slot 7 is closed to the team and slot 5 has been played. "Above" and "below" leave out the
    // slot named, so above 2 the cards in play are slots 3, 4, 6 and 7.
    SetRow(kViewCommon, kLevel90, kClubs, {0, 1, X1 | X3, 2, U, 13, 3, X0 | X2, N, N});
    struct Case { const char* name; int value, expected; } cases[] = {
        {"in play above 2", CountInPlayAbove(kViewCommon, kLevel90, kClubs, 2), 4},
        {"others above 0", CountOthersInPlayAbove(kViewCommon, kLevel90, 0, kClubs, 0), 6},
        {"others at or below 3", CountOthersInPlayAtOrBelow(kViewCommon, kLevel90, 0, kClubs, 3), 3},
        {"not sure with team above 0", CountNotSureWithTeamAbove(kViewCommon, kLevel90, 0, kClubs, 0), 4},
        {"not sure with team below 4", CountNotSureWithTeamBelow(kViewCommon, kLevel90, 0, kClubs, 4), 1},
        {"team possible above 0", CountTeamPossibleAbove(kViewCommon, kLevel90, 0, kClubs, 0), 3},
        {"team possible 0..9", CountTeamPossibleInRange(kViewCommon, kLevel90, 0, kClubs, 0, 9), 4},
        {"known in suit", CountKnownInSuit(kViewCommon, kLevel90, 0, kClubs), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
    // The minimum decides whether the seat counts as holding the suit, not the cells: slot 3 is
    // known to be seat 2's, yet with a minimum of 0 the count is 0.
    gVisionMinCount[kViewCommon][kLevel90][2][kClubs] = 0;
    EXPECT_EQ(CountKnownAboveIfHolding(kViewCommon, kLevel90, kClubs, 0, 2), 0);
    gVisionMinCount[kViewCommon][kLevel90][2][kClubs] = 1;
    EXPECT_EQ(CountKnownAboveIfHolding(kViewCommon, kLevel90, kClubs, 0, 2), 1);
    EXPECT_EQ(CountKnownBelowIfHolding(kViewCommon, kLevel90, kClubs, 3, 2), 0);
}

TEST_F(VisionQueries, BoundsAroundTheTrickInProgress)
{
    // East led a club and is master; South (to move) and North have not played.
    for (int p = 0; p < 4; ++p) gHandSize[p] = 6;
    gHandSize[kEast] = 5;
    gLedSuit = kClubs;
    gTrickMaster = kEast;
    gPlayPosition = 26;
    // The history entry, the led suit, the master and East's shorter hand all describe the same
    // lead, so the trick state agrees whichever of them a query reads.
    gPlayHistory[25] = PlayStep{kEast, kClubs, 3, 0};
    gVisionMaxCount[kViewCommon][kLevel90][kNorth][kClubs] = 3;
    gVisionMaxCount[kViewCommon][kLevel90][kEast][kClubs] = 3;
    // A player who has played to the trick keeps his maximum; one still to play owes a card.
    EXPECT_EQ(GetMaxSuitCountBeyondTrick(kViewCommon, kLevel90, kEast, kClubs), 3);
    // North still has to play, so one club of his 3 may go to this trick and 2 remain beyond it.
    // The deduction applies to the led suit only, so his hearts keep the full 8.
    EXPECT_EQ(GetMaxSuitCountBeyondTrick(kViewCommon, kLevel90, kNorth, kClubs), 2);
    EXPECT_EQ(GetMaxSuitCountBeyondTrick(kViewCommon, kLevel90, kNorth, kHearts), 8);
    // East's club is already on the table and is added to what he may still hold, 3 + 1 = 4, and
    // to his minimum, 0 + 1 = 1. North has played nothing, so his maximum stays 3.
    EXPECT_EQ(GetMaxSuitCountWithTrickCard(kViewCommon, kLevel90, kEast, kClubs), 4);
    EXPECT_EQ(GetMaxSuitCountWithTrickCard(kViewCommon, kLevel90, kNorth, kClubs), 3);
    EXPECT_EQ(GetMinSuitCountWithTrickCard(kViewCommon, kLevel90, kEast, kClubs), 1);
    EXPECT_FALSE(HasPlayedToCurrentTrick(gCurrentPlayer));
}

TEST_F(VisionQueries, TeamLongestAndMaximum)
{
    gSuitCardsInHands[kHearts] = 6;
    // These point into the global bounds, so the assignments below serve both the queries that
    // take the arrays and those that look up the view and level themselves.
    int (*min)[4] = gVisionMinCount[kViewCommon][kLevel90];
    int (*max)[4] = gVisionMaxCount[kViewCommon][kLevel90];
    min[0][kHearts] = 1; min[2][kHearts] = 2; max[0][kHearts] = 4; max[2][kHearts] = 3;
    min[1][kHearts] = 1; min[3][kHearts] = 0; max[1][kHearts] = 1; max[3][kHearts] = 2;
    EXPECT_EQ(GetTeamMaxSuitCount(kViewCommon, kLevel90, 0, kHearts), 5);   // 6 - 1 - 0 below 4 + 3
    EXPECT_EQ(GetTeamSureLongest(min, max, 0, kHearts), 2);                // (6 - 3 + 1) / 2 = 2, partner 2
    EXPECT_EQ(GetTeamMaxLongest(max, 0, kHearts), 4);
    EXPECT_EQ(IsSuitAlmostAllWithPartner(kLevel90, 0, kHearts), 0);
    min[2][kHearts] = 5;
    // A minimum of 5 out of the 6 hearts in hands is enough for the partner. The minimum of 2
    // before it was not.
    EXPECT_EQ(IsSuitAlmostAllWithPartner(kLevel90, 0, kHearts), 1);
}

TEST_F(VisionQueries, PropagationGivesOrTakesTheOpenCells)
{
    // Two cards known to be East's, two open to him; his count decides.
    struct Case { int exact; int expectedOpenCell; } cases[] = {{2, X1}, {4, 1}};
    for (const Case& c : cases) {
        // Propagation rewrites cells and bounds, so each case has to start again from the neutral
        // table.
        SetUp();
        // Four hands of eight and four suits of eight both add up to 32 cards, so the totals do
        // not contradict each other.
        for (int p = 0; p < 4; ++p) gHandSize[p] = 8;
        for (int s = 0; s < 4; ++s) gSuitCardsInHands[s] = 8;
        SetRow(kViewCommon, kLevel90, kDiamonds, {1, 1, U, U, X1, X1, X1, X1, N, N});
        gVisionMinCount[kViewCommon][kLevel90][1][kDiamonds] = c.exact;
        gVisionMaxCount[kViewCommon][kLevel90][1][kDiamonds] = c.exact;
        PropagateVision(kViewCommon, kLevel90);
        // With a count of 2 the known cards already fill it, and East is excluded from the open
        // cells. With 4 he needs both open cells on top of the two known, and they become his.
        EXPECT_EQ(Row(kViewCommon, kLevel90, kDiamonds)[2], c.expectedOpenCell) << c.exact;
        EXPECT_EQ(Row(kViewCommon, kLevel90, kDiamonds)[3], c.expectedOpenCell) << c.exact;
        EXPECT_EQ(gVisionExactCount[kViewCommon][kLevel90][1][kDiamonds], c.exact);
    }
}

TEST_F(VisionQueries, BoundWritersIgnoreContradictions)
{
    int min = 2, max = 5;
    // A minimum of 6 would pass the maximum of 5, and a maximum of 1 would fall below the minimum
    // of 2, so both writes leave the bounds alone.
    RaiseMinBound(min, max, 6);
    LowerMaxBound(min, max, 1);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 5);
    gVisionChanged = 0;
    // Meeting the other bound is allowed: the minimum rises to 5, equal to the maximum, and the
    // change flag is set.
    RaiseMinBound(min, max, 5);
    EXPECT_EQ(min, 5);
    EXPECT_EQ(gVisionChanged, 1);
}

TEST_F(VisionQueries, PlayedCountIsZeroDuringTheAuction)
{
    gPlayedCountBySuit[kEast][kSpades] = 3;   // left from the former deal
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    EXPECT_EQ(GetPlayedCountInSuit(kEast, kSpades), 0);
    gBiddingPhase = 0;
    EXPECT_EQ(GetPlayedCountInSuit(kEast, kSpades), 3);
}

TEST_F(VisionQueries, DiscardSlotEstimate)
{
    // West surely holds a club and may hold low spades: he discards from his lowest sure card.
    SetRow(kViewCommon, kLevel90, kClubs, {3, X3, N, N, N, N, N, N, N, N});
    SetRow(kViewCommon, kLevel90, kSpades, {U, U, U, N, N, N, N, N, N, N});
    // West is left with no suit at all, then gets back exactly one club and up to three spades, so
    // hearts and diamonds cannot enter the estimate.
    for (int s = 0; s < 4; ++s) {
        gVisionMinCount[kViewCommon][kLevel90][3][s] = 0;
        gVisionMaxCount[kViewCommon][kLevel90][3][s] = 0;
    }
    gVisionMinCount[kViewCommon][kLevel90][3][kClubs] = 1;
    gVisionMaxCount[kViewCommon][kLevel90][3][kClubs] = 1;
    gVisionMaxCount[kViewCommon][kLevel90][3][kSpades] = 3;
    EXPECT_EQ(GetDiscardSlotEstimate(kViewCommon, kLevel90, 3, kHearts), 0);
    // Without the sure club the estimate stays 0, since the lowest spade open to West is in slot 0
    // too.
    gVisionMinCount[kViewCommon][kLevel90][3][kClubs] = 0;
    EXPECT_EQ(GetDiscardSlotEstimate(kViewCommon, kLevel90, 3, kHearts), 0);
}

}  // namespace
