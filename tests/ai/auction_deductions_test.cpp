// What the contract and the auction tell the vision: the taker's trump
// honours and length outside coinchée, a moderne suit bid, and the promises
// and denials of the coinchée auction, bid by bid.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/bid_deal_fixture.h"
#include "tests/ai/coinche_auction_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using coinche_fixture::Bid;

int Cell(int view, int level, int suit, int slot) { return gVisionTable[view][level][suit][slot]; }
int Min(int view, int level, int player, int suit) { return gVisionMinCount[view][level][player][suit]; }

// A coinchée auction over a 20-card deal in which the given seats hold the
// given cards; the vision is rebuilt for the player to bid next.
struct Holding {
    int player, suit, rank;
};
void SetUpCoincheAuction(const std::vector<Holding>& cards, const std::vector<Bid>& bids, int dealer = kWest)
{
    vision_fixture::CardOptions o;
    o.variant = kCoinchee;
    o.dealer = dealer;
    vision_fixture::ApplyOptions(o);
    vision_fixture::ClearRecords();
    ClearTrueDeal();
    ResetHandCounts();
    gDealer = dealer;
    gTrump = kNone;
    gTaker = kNoPlayer;
    gContractValue = kNone;
    bool used[32] = {};
    for (const Holding& h : cards) {
        DealCardToPlayer(h.player, h.suit, h.rank);
        CountDealtCard(h.player, h.suit);
        used[h.suit * 8 + h.rank] = true;
    }
    int card = 0;
    for (int p = 0; p < 4; ++p)
        while (gHandSize[p] < 5) {
            while (used[card]) ++card;
            used[card] = true;
            DealCardToPlayer(p, card / 8, card % 8);
            CountDealtCard(p, card / 8);
        }
    coinche_fixture::Options options;
    options.dealer = dealer;
    const int next = coinche_fixture::Record(options, bids);
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    SetPlayerToAct(coinche_fixture::PlayerAt(next));
    RecomputeVision();
}

int Seat(int position) { return coinche_fixture::PlayerAt(position); }

TEST(CoincheAuctionDeductions, ATrumpPromiseTakesTheHonoursAndTheLength)
{
    // The first speaker opens 90 hearts (Jack, Nine and a third heart).
    SetUpCoincheAuction({}, {{kBidHearts, 11}});
    const int opener = Seat(0);
    EXPECT_EQ(Cell(kViewCommon, kLevel90, kHearts, kJack), opener);
    EXPECT_EQ(Cell(kViewCommon, kLevel90, kHearts, kNine), opener);
    EXPECT_GE(Min(kViewCommon, kLevel90, opener, kHearts), 3);
    // Nothing of it at the certain level.
    EXPECT_TRUE(IsUnknownCell(Cell(kViewCommon, kLevel100, kHearts, kJack)));
    EXPECT_EQ(Min(kViewCommon, kLevel100, opener, kHearts), 0);
}

TEST(CoincheAuctionDeductions, APromiseThatCannotBePlacedStillGivesTheLength)
{
    // The player to bid holds the Jack of hearts himself: the opener's Jack
    // cannot be placed, his three hearts still are.
    coinche_fixture::ApplyOptions({});
    const int nextToBid = Seat(1);
    SetUpCoincheAuction({{nextToBid, kHearts, kJack}}, {{kBidHearts, 11}});
    const int opener = Seat(0);
    EXPECT_EQ(Cell(kViewOwn, kLevel90, kHearts, kJack), nextToBid);
    EXPECT_GE(Min(kViewOwn, kLevel90, opener, kHearts), 3);
}

TEST(CoincheAuctionDeductions, ThePlayersOwnBidsTeachHimNothing)
{
    // The responder's two aces are counted by the others, not by himself.
    SetUpCoincheAuction({}, {{kBidHearts, 11}, {kBidPass}, {kBidHearts, 13}, {kBidPass}, {kBidPass}, {kBidPass}});
    const int responder = Seat(2);
    ASSERT_EQ(gCurrentPlayer, Seat(2));
    EXPECT_EQ(gPromisedAcesLeft[kLevel90][responder], 0);
    // His partner's promise is read in his own view as in the common one.
    EXPECT_EQ(Cell(kViewOwn, kLevel90, kHearts, kJack) == Seat(0) || Cell(kViewOwn, kLevel100, kHearts, kJack) == responder, true);
    // West holds the Ace of diamonds: for him the responder's two aces are
    // those of clubs and spades.
    SetPlayerToAct(Seat(3));
    RecomputeVision();
    EXPECT_EQ(gPromisedAcesLeft[kLevel90][responder], 0);
    EXPECT_EQ(Cell(kViewOwn, kLevel90, kClubs, kAce), responder);
    EXPECT_EQ(Cell(kViewOwn, kLevel90, kSpades, kAce), responder);
}

TEST(CoincheAuctionDeductions, AcesPromisedButNotLocatedAreKept)
{
    // 90 hearts asking for aces, a pass, 110 hearts showing two aces.
    SetUpCoincheAuction({}, {{kBidHearts, 11}, {kBidPass}, {kBidHearts, 13}});
    const int responder = Seat(2);
    // The counts are those of the last view read: in the common view the two
    // aces may lie in any of the three suits beside the opener's strong hearts.
    DeduceFromCoincheAuction(kViewCommon, kLevel90, 0);
    EXPECT_EQ(gPromisedAcesLeft[kLevel90][responder], 2);
    EXPECT_EQ(HasUnlocatedPromisedAces(kLevel90, responder), 1);
    EXPECT_EQ(HasUnlocatedPromisedAces(kLevel90, Seat(0)), 0);
}

TEST(CoincheAuctionDeductions, APassUnderAnOvercallDeniesThePartnersJack)
{
    // 80 hearts, 90 spades over it, a pass by the opener's partner: raising
    // hearts to 100 was open to him, so he has no Jack of hearts.
    SetUpCoincheAuction({}, {{kBidHearts, 10}, {kBidSpades, 11}, {kBidPass}});
    const int passer = Seat(2);
    const int jack = Cell(kViewCommon, kLevel90, kHearts, kJack);
    EXPECT_NE(jack, passer);
    ASSERT_TRUE(IsUnknownCell(jack) || (jack >= 0 && jack <= 3));
    if (IsUnknownCell(jack)) { EXPECT_TRUE(ExcludesPlayer(jack, passer)); }
    // Having bid hearts himself, he would deny nothing.
    SetUpCoincheAuction({}, {{kBidPass}, {kBidPass}, {kBidHearts, 10}, {kBidPass}, {kBidPass}, {kBidSpades, 11}, {kBidPass}});
    const int jack2 = Cell(kViewCommon, kLevel90, kHearts, kJack);
    EXPECT_FALSE(IsUnknownCell(jack2) && ExcludesPlayer(jack2, Seat(2)) && !ExcludesPlayer(jack2, Seat(0)));
}

TEST(CoincheAuctionDeductions, NothingIsReadOutsideCoinchee)
{
    SetUpCoincheAuction({}, {{kBidHearts, 11}});
    gRuleBeloteType.current = kClassique;
    RecomputeVision();
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(Cell(kViewCommon, kLevel90, s, k), Cell(kViewCommon, kLevel100, s, k));
    EXPECT_EQ(gPromisedAcesLeft[kLevel90][Seat(0)], 0);
}

// ---- The contract outside coinchée ----

// The taker East at hearts, South to lead; South holds the given trump honours.
void SetUpClassicPlay(int variant, std::vector<vision_fixture::DealtCard> southCards)
{
    vision_fixture::CardOptions o;
    o.variant = variant;
    o.trump = kHearts;
    o.taker = kEast;
    o.dealer = kWest;
    vision_fixture::DealFixedCardPlay(southCards, o);
    SetPlayerToAct(kSouth);
    RecomputeVision();
}

TEST(ContractDeductions, TheTakersTrumpLengthFollowsTheHonoursHeCanHold)
{
    struct Case {
        std::vector<vision_fixture::DealtCard> south;
        int min90, min70;
    } const cases[] = {
        {{{kSouth, kHearts, kJack}, {kSouth, kHearts, kNine}}, 3, 4},   // he can hold neither
        {{{kSouth, kHearts, kJack}}, 3, 3},                            // only the Nine
        {{}, 1, 1},                                                    // both: no length, only the Jack placed
    };
    for (const Case& c : cases) {
        SetUpClassicPlay(kClassique, c.south);
        EXPECT_EQ(Min(kViewOwn, kLevel90, kEast, kHearts), c.min90) << c.south.size();
        EXPECT_EQ(Min(kViewOwn, kLevel70, kEast, kHearts), c.min70) << c.south.size();
    }
}

TEST(ContractDeductions, TheTakerIsGivenAHonourOfTrumps)
{
    SetUpClassicPlay(kClassique, {});
    EXPECT_EQ(Cell(kViewOwn, kLevel90, kHearts, kTrumpJackSlot), kEast);
    SetUpClassicPlay(kClassique, {{kSouth, kHearts, kJack}});
    EXPECT_EQ(Cell(kViewOwn, kLevel90, kHearts, kTrumpNineSlot), kEast);
}

TEST(ContractDeductions, NoneRunsInCoinchee)
{
    SetUpClassicPlay(kCoinchee, {});
    int before[4][10];
    std::memcpy(before, gVisionTable[kViewOwn][kLevel90], sizeof before);
    const int min = Min(kViewOwn, kLevel90, kEast, kHearts);
    DeduceTakerTrumpHonours(kViewOwn, kLevel90);
    DeduceTakerTrumpLength(kViewOwn, kLevel90);
    DeduceFromSuitBid(kViewOwn, kLevel90, 0);
    DeduceTakerMasterCards(kViewOwn, kLevel90, 0);
    EXPECT_EQ(std::memcmp(before, gVisionTable[kViewOwn][kLevel90], sizeof before), 0);
    EXPECT_EQ(Min(kViewOwn, kLevel90, kEast, kHearts), min);
}

TEST(ContractDeductions, AModerneBidInTheTurnedJacksSuitSaysNothing)
{
    for (int turnedRank : {kJack, kAce}) {
        bid_fixture::Auction a;
        a.variant = kModerne;
        a.dealer = kWest;
        a.position = 2;
        a.bids = {kBidHearts, kBidPass};
        a.turned = {kHearts, turnedRank};
        a.hand = {{kClubs, kSeven}, {kClubs, kEight}, {kDiamonds, kSeven}, {kDiamonds, kEight}, {kSpades, kSeven}};
        bid_fixture::Setup(a);
        const int bidder = bid_fixture::PlayerAt(a, 0);
        const int jack = Cell(kViewCommon, kLevel90, kHearts, kJack);
        if (turnedRank == kJack) EXPECT_NE(Cell(kViewCommon, kLevel90, kHearts, kNine), bidder);
        else EXPECT_EQ(jack, bidder);
    }
}

}  // namespace
