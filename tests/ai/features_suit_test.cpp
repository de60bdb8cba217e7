// Suit features and trump control: the holding of a hand-made deal, a
// singleton, a suit nobody else holds, the contracts without a trump suit, the
// trump walk of the common view, and the per-suit copies on random deals.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/situation_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/ai/vision_rows_fixture.h"

namespace {

using vision_fixture::DealtCard;


// South leads and holds six trumps from the Jack down to the Queen, the Ace of
// spades and the Seven of clubs.
void DealStrongTrumps(int trump)
{
    vision_fixture::CardOptions o;
    o.trump = trump;
    std::vector<DealtCard> cards;
    for (int rank : {kJack, kNine, kAce, kTen, kKing, kQueen}) cards.push_back({kSouth, kHearts, rank});
    cards.push_back({kSouth, kSpades, kAce});
    cards.push_back({kSouth, kClubs, kSeven});
    vision_fixture::DealFixedCardPlay(cards, o);
    ASSERT_EQ(gCurrentPlayer, kSouth);
    feature_fixture::BuildFeatures();
}

TEST(SuitFeatures, HoldingOfAHandMadeDeal)
{
    DealStrongTrumps(kHearts);
    const CandidateCard& jack = GetTopCardRecord(kHearts);
    const CandidateCard& queen = GetLowestCardRecord(kHearts);
    struct Case { int field, value; } cases[] = {
        {kCardFieldSuitCount, 6},
        {kCardFieldSuitDealtCount, 6},
        {kCardFieldSuitInHands, 8},
        {kCardFieldTopPoints, 20},
        {kCardFieldSecondPoints, 14},
        {kCardFieldBottomPoints, 3},
        {kCardFieldTopSlot, kTrumpJackSlot},
        {kCardFieldBottomSlot, kQueen},
        {kCardFieldSuitOwnPoints, 20 + 14 + 11 + 10 + 4 + 3},
        {kCardFieldOtherSuitsOwnPoints, 11},
        {kCardFieldSuitPointsOut, 0},
        {kCardFieldSuitBestOutPoints, 0},
        {kCardFieldSuitNeverLed, 1},
        {kCardFieldSuitNotBid, 1},
        {kCardFieldSuitBidByNext, 0},
        {kCardFieldNotModerneBidSuit, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jack.field[c.field], c.value) << c.field;
        EXPECT_EQ(queen.field[c.field], c.value) << c.field;
    }
    // Trumps are not threatened by a ruff; the spade Ace may be ruffed by
    // either opponent, neither surely.
    const CandidateCard& spade = GetTopCardRecord(kSpades);
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(jack.field[kCardFieldOppMayRuff + l], 0);
        EXPECT_EQ(spade.field[kCardFieldNextMayRuff + l], 1);
        EXPECT_EQ(spade.field[kCardFieldNextPartnerMayRuff + l], 1);
        EXPECT_EQ(spade.field[kCardFieldOppMayRuff + l], 1);
        EXPECT_EQ(spade.field[kCardFieldNextWillRuff + l], 0);
        EXPECT_EQ(spade.field[kCardFieldNextPartnerWillRuff + l], 0);
        // The Ten is the best spade the next partner may hold.
        EXPECT_EQ(spade.field[kCardFieldNextPartnerTopSlot + l], kTen);
        EXPECT_EQ(jack.field[kCardFieldTeamTopRun + l], 6);
    }
    // A singleton is its own top and bottom card.
    EXPECT_EQ(spade.field[kCardFieldSecondPoints], spade.field[kCardFieldTopPoints]);
    EXPECT_EQ(spade.field[kCardFieldBottomSlot], kAce);
    // Six trumps from the top: the player's team controls them, the other does not.
    EXPECT_EQ(gTrumpControlSelf, 2);
    EXPECT_EQ(gTrumpControlOpponent, 0);
    for (int i = 0; i < gCandidateCount; ++i) {
        EXPECT_EQ(gCandidateCards[i].field[kCardFieldTrumpControlSelf], 2);
        EXPECT_EQ(gCandidateCards[i].field[kCardFieldTrumpControlOpponent], 0);
    }
}

TEST(SuitFeatures, WithoutATrumpSuitControlIsFullAndNothingIsRuffed)
{
    for (int trump : {kNoTrump, kAllTrump}) {
        DealStrongTrumps(trump);
        EXPECT_EQ(gTrumpControlSelf, 2);
        EXPECT_EQ(gTrumpControlOpponent, 2);
        EXPECT_EQ(gTrumpControlCommon, 2);
        EXPECT_EQ(gTrumpControlCommon100, 2);
        for (int i = 0; i < gCandidateCount; ++i) {
            EXPECT_EQ(gCandidateCards[i].field[kCardFieldTrumpControlSelf], 2);
            EXPECT_EQ(gCandidateCards[i].field[kCardFieldTrumpControlOpponent], 2);
            for (int f = kCardFieldNextRuffThreat; f < kCardFieldOppTeamMaxTrumps; ++f)
                EXPECT_EQ(gCandidateCards[i].field[f], 0) << trump << " field " << f;
        }
    }
}

TEST(SuitFeatures, ASuitNobodyElseHoldsHasNoNextPartnerTop)
{
    vision_fixture::CardOptions o;
    o.trump = kNoTrump;
    std::vector<DealtCard> cards;
    for (int rank = kSeven; rank <= kAce; ++rank) cards.push_back({kSouth, kClubs, rank});
    vision_fixture::DealFixedCardPlay(cards, o);
    feature_fixture::BuildFeatures();
    const CandidateCard& ace = GetTopCardRecord(kClubs);
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(ace.field[kCardFieldNextPartnerTopSlot + l], kFeatureUnknown);
        EXPECT_EQ(ace.field[kCardFieldTeamAboveNextPartnerTop + l], kFeatureUnknown);
        // No other card of the suit: nothing is lost, nothing left to clear.
        EXPECT_EQ(ace.field[kCardFieldSuitHasLosers + l], 0);
        EXPECT_EQ(ace.field[kCardFieldCashNotClean + l], 0);
    }
    EXPECT_EQ(ace.field[kCardFieldSuitCount], 8);
    EXPECT_EQ(ace.field[kCardFieldSuitInHands], 8);
    EXPECT_EQ(ace.field[kCardFieldAllOutAboveTop], 1);
    EXPECT_EQ(ace.field[kCardFieldSuitPointsOut], 0);
    EXPECT_EQ(ace.field[kCardFieldOwnCardsUpToSlot], 3);   // Seven, Eight, Nine
}

class TrumpWalk : public vision_rows::VisionRowsTest {};

TEST_F(TrumpWalk, TheTwoBestTrumpsSeenWithTheTeamGiveControlInTheCommonViewOnly)
{
    using namespace vision_rows;
    gTrump = kHearts;
    gHandCount = 8;
    gTrickPosition = 1;
    // North's Jack and South's Nine are known to all; the other trumps are open
    // between East and West (and South's partner).
    SetRowEverywhere(kHearts, {X0, X0, X0, X0, X0, X0, X0, X0, kSouth, kNorth});
    SetBounds(kSouth, kHearts, 1, 1);
    SetBounds(kNorth, kHearts, 1, 7);
    SetBounds(kEast, kHearts, 0, 6);
    SetBounds(kWest, kHearts, 0, 6);
    EXPECT_EQ(AssessTrumpControl(kViewCommon, kLevel90, kSouth, 8, 0), 2);
    EXPECT_NE(AssessTrumpControl(kViewOwn, kLevel90, kSouth, 8, 0), 2);
    // The Nine with an opponent: the walk stops after the Jack.
    gVisionTable[kViewCommon][kLevel90][kHearts][kTrumpNineSlot] = kEast;
    EXPECT_NE(AssessTrumpControl(kViewCommon, kLevel90, kSouth, 8, 0), 2);
    // The opponents can hold no trump at all.
    SetRowEverywhere(kHearts, {kNorth, kNorth, kNorth, kNorth, kNorth, kNorth, kNorth, N, kSouth, kNorth});
    SetBounds(kEast, kHearts, 0, 0);
    SetBounds(kWest, kHearts, 0, 0);
    EXPECT_EQ(AssessTrumpControl(kViewOwn, kLevel70, kSouth, 8, 0), 2);
    EXPECT_EQ(AssessTrumpControl(kViewOwn, kLevel70, kSouth, 8, 1), 2);
}

TEST(SuitFeatures, SuitFieldsAreSharedWithinTheSuitOnRandomDeals)
{
    std::mt19937 rng(124);
    int checked = 0;
    for (int deal = 0; deal < 300; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        feature_fixture::BuildFeatures();
        for (int i = 0; i < gCandidateCount; ++i) {
            const CandidateCard& r = gCandidateCards[i];
            const int s = r.field[kCardFieldCardSuit];
            const CandidateCard& top = GetTopCardRecord(s);
            const bool isTop = &r == &top;
            EXPECT_EQ(r.field[kCardFieldSuitCount], gHandSuitCount[gCurrentPlayer][s]);
            for (int f = kCardFieldSuitCount; f <= kCardFieldOwnCardsUpToSlot; ++f)
                ASSERT_EQ(r.field[f], top.field[f]) << "field " << f;
            for (int f = kCardFieldSureTricks; f < kCardFieldOppTeamMaxTrumps; ++f)
                ASSERT_EQ(r.field[f], top.field[f]) << "field " << f;
            for (int l = 0; l < 3; ++l) {
                if (!isTop) {
                    EXPECT_EQ(r.field[kCardFieldCashNotClean + l], 0);
                }
                const int np = r.field[kCardFieldNextPartnerTopSlot + l];
                EXPECT_EQ(np == kFeatureUnknown, r.field[kCardFieldTeamAboveNextPartnerTop + l] == kFeatureUnknown);
                if (gVisionMaxCount[kViewOwn][l][gNextPartner][s] == 0) {
                    EXPECT_EQ(np, kFeatureUnknown);
                }
                if (gTrump > 3) {
                    EXPECT_EQ(r.field[kCardFieldOppMayRuff + l], 0);
                }
            }
            if (r.field[kCardFieldSuitCount] == 1) {
                EXPECT_EQ(r.field[kCardFieldSecondPoints], r.field[kCardFieldTopPoints]);
            }
            ++checked;
        }
        for (int c : {gTrumpControlSelf, gTrumpControlOpponent, gTrumpControlCommon, gTrumpControlCommon100}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 2);
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
