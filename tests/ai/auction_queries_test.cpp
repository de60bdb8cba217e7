// Searches and questions over the recorded auction and its stored meanings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

// One bid of a hand-made auction with the meaning stored for it.
struct Bid {
    int player, code, value;
    BidMeaning meaning = {};
};

BidMeaning Kind(int kind, int trumps = kNone, int aces = kNone, int tens = kNone, int request = kNone)
{
    return BidMeaning{kind, trumps, aces, tens, request};
}

class AuctionQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::copy(std::begin(gBidRecords), std::end(gBidRecords), savedRecords_);
        std::memcpy(savedMeanings_, gBidMeanings, sizeof savedMeanings_);
        std::copy(std::begin(gExtraStrengthExplained), std::end(gExtraStrengthExplained), savedExplained_);
        saved_ = {gRuleRelayCapots.current, gRuleMustTrumpPartner.current, gRuleAllow170.current,
                  gRuleBeloteAllowed.current};
        gRuleRelayCapots.current = 1;
        gRuleMustTrumpPartner.current = 0;
        gRuleAllow170.current = 0;
        gRuleBeloteAllowed.current = 1;
        // South clubs, West passes, North hearts, East spades, South passes, West doubles.
        Set({{kSouth, kBidClubs, 10}, {kWest, kBidPass, kNone}, {kNorth, kBidHearts, 11},
             {kEast, kBidSpades, 12}, {kSouth, kBidPass, kNone}, {kWest, kBidDouble, kNone}});
    }
    void TearDown() override
    {
        std::copy(std::begin(savedRecords_), std::end(savedRecords_), gBidRecords);
        std::memcpy(gBidMeanings, savedMeanings_, sizeof savedMeanings_);
        std::copy(std::begin(savedExplained_), std::end(savedExplained_), gExtraStrengthExplained);
        gRuleRelayCapots.current = saved_[0];
        gRuleMustTrumpPartner.current = saved_[1];
        gRuleAllow170.current = saved_[2];
        gRuleBeloteAllowed.current = saved_[3];
    }
    static void Set(std::initializer_list<Bid> bids)
    {
        std::fill(std::begin(gBidRecords), std::end(gBidRecords), BidRecord{kNone, kNone, kNone});
        ClearBidMeanings();
        std::fill(std::begin(gExtraStrengthExplained), std::end(gExtraStrengthExplained), 0);
        int i = 0;
        for (const Bid& b : bids) {
            gBidRecords[i] = {b.player, b.code, b.value};
            gBidMeaning = b.meaning;
            StoreBidMeaning(i++);
        }
    }
    BidRecord savedRecords_[kBidRecordCount];
    int savedMeanings_[kBidRecordCount][kBidMeaningFields];
    int savedExplained_[kBidRecordCount];
    std::array<std::uint8_t, 4> saved_{};
};

TEST_F(AuctionQueriesTest, TheLastSuitBidOfATeamLooksOnlyBeforeTheCount)
{
    struct Case {
        int bidCount, player, expected;
    } const cases[] = {
        {6, kSouth, 2}, {6, kNorth, 2},   // the partner's bid counts
        {2, kNorth, 0}, {6, kEast, 3},   {3, kWest, -1},   // East's spades come later
        {0, kSouth, -1}, {-5, kSouth, -1}, {kBidRecordCount + 10, kWest, 3},
        {6, 4, -1},   // no player
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLastSuitBidOfTeam(c.bidCount, c.player), c.expected) << c.bidCount << " " << c.player;
}

TEST_F(AuctionQueriesTest, SearchesByPlayerTeamAndSuit)
{
    // 0 S clubs 80, 1 W pass, 2 N hearts 90, 3 E spades 100, 4 S pass, 5 W double, 6 N clubs 110, 7 E pass.
    Set({{kSouth, kBidClubs, 10}, {kWest, kBidPass, kNone}, {kNorth, kBidHearts, 11}, {kEast, kBidSpades, 12},
         {kSouth, kBidPass, kNone}, {kWest, kBidDouble, kNone}, {kNorth, kBidClubs, 13}, {kEast, kBidPass, kNone}});
    EXPECT_EQ(FindLastSuitBid(8), 6);
    EXPECT_EQ(FindLastSuitBid(6), 3);
    EXPECT_EQ(FindFirstSuitBidOfAuction(8), 0);
    EXPECT_EQ(FindLastSuitBidOfPlayer(8, kNorth), 6);
    EXPECT_EQ(FindLastSuitBidOfPlayer(6, kNorth), 2);
    EXPECT_EQ(FindPlayerFirstSuitBid(8, kNorth), 2);
    EXPECT_EQ(FindTeamFirstSuitBid(8, kNorth), 0);
    EXPECT_EQ(FindTeamFirstSuitBid(8, kWest), 3);
    EXPECT_EQ(FindFirstBidInSuit(8, kClubs), 0);
    EXPECT_EQ(FindFirstBidInSuit(8, kDiamonds), -1);
    EXPECT_EQ(FindFirstBidInSuit(8, kNone), -1);
    EXPECT_EQ(FindPlayerFirstBidInSuit(8, kNorth, kClubs), 6);
    EXPECT_EQ(FindTeamFirstBidInSuit(8, kNorth, kClubs), 0);
    EXPECT_EQ(FindTeamLastBidInSuit(8, kSouth, kClubs), 6);
    EXPECT_EQ(FindTeamBidInSuitBetween(1, 8, kSouth, kClubs), 6);
    EXPECT_EQ(FindTeamBidInSuitBetween(6, 6, kSouth, kClubs), -1);
    EXPECT_EQ(FindTeamBidInSuitBetween(7, 3, kSouth, kClubs), -1);
    EXPECT_EQ(FindFirstBidderOfSuit(8, kSpades), kEast);
    EXPECT_EQ(FindFirstBidderOfSuit(8, kDiamonds), kNoPlayer);
    EXPECT_EQ(FindTeamSuitOwner(8, kNorth, kClubs), kSouth);
    EXPECT_EQ(FindTeamSuitOwner(8, kNorth, kSpades), kNorth);
    EXPECT_EQ(HaveBothPartnersBidSuit(8, kNorth, kClubs), 1);
    EXPECT_EQ(HaveBothPartnersBidSuit(6, kNorth, kClubs), 0);
    EXPECT_EQ(LeadsSuitForTeam(8, kSouth, kClubs), 1);
    EXPECT_EQ(LeadsSuitForTeam(8, kNorth, kClubs), 0);
    EXPECT_EQ(LeadsSuitForTeam(8, kNorth, kDiamonds), 1);
    EXPECT_EQ(LeadsSuitForTeam(8, kNorth, kNone), 0);
    EXPECT_EQ(IsLastSuitBidOfTeam(8, kSouth), 1);
    EXPECT_EQ(IsLastSuitBidOfTeam(6, kSouth), 0);
    EXPECT_EQ(HasPlayerDoubled(8, kWest), 1);
    EXPECT_EQ(HasPlayerDoubled(5, kWest), 0);
    EXPECT_EQ(HasPlayerPassed(8, kSouth), 1);
    EXPECT_EQ(HasPlayerPassed(8, kNorth), 0);
}

TEST_F(AuctionQueriesTest, NothingIsFoundBeforeTheFirstBid)
{
    for (int n : {0, -1, -100}) {
        EXPECT_EQ(FindLastSuitBid(n), -1);
        EXPECT_EQ(FindFirstSuitBidOfAuction(n), -1);
        EXPECT_EQ(FindPlayerFirstBidInSuit(n, kSouth, kClubs), -1);
        EXPECT_EQ(FindAnsweredPartnerBid(n, kNorth), -1);
        EXPECT_EQ(FindFirstBidderOfSuit(n, kClubs), kNoPlayer);
        EXPECT_EQ(FindTwoSuitedPromiser(n), kNoPlayer);
        EXPECT_EQ(FindCapotBidderInSuit(n, kClubs), kNoPlayer);
        EXPECT_EQ(HasTeamBidSuit(n, kSouth, kClubs), 0);
        EXPECT_EQ(IsLastSuitBidOfTeam(n, kSouth), 0);
        EXPECT_EQ(HasPlayerPassed(n, kWest), 0);
        EXPECT_EQ(IsContractDoubled(n), 0);
        EXPECT_EQ(IsOneStepOverOpponents(n, kSouth, 11), 0);
        EXPECT_EQ(OpenedInValueRange(n, kSouth, 10, 21), 0);
        EXPECT_EQ(HasPromisedNoTens(n, kSouth), 0);
        EXPECT_EQ(CountAcesPromised(n, kSouth), 0);
        EXPECT_EQ(CountTensPromised(n, kSouth), 0);
        EXPECT_EQ(GetLeadRequest(n, kSouth), kLeadRequestNone);
        // The three that hold on an empty auction, and the owner of a suit nobody bid.
        EXPECT_EQ(HasNoSuitBid(n, kSouth), 1);
        EXPECT_EQ(HasTeamMadeNoSuitBid(n, kSouth), 1);
        EXPECT_EQ(HasNoStrongBidInSuit(n, kSouth, kClubs), 1);
        EXPECT_EQ(FindTeamSuitOwner(n, kEast, kClubs), kEast);
    }
}

TEST_F(AuctionQueriesTest, TheAnsweredBidIsLostOnceTheAnswererHasSpoken)
{
    // 0 N hearts, 1 E pass, 2 S pass, 3 W pass, 4 N spades, 5 E pass.
    Set({{kNorth, kBidHearts, 10}, {kEast, kBidPass, kNone}, {kSouth, kBidPass, kNone}, {kWest, kBidPass, kNone},
         {kNorth, kBidSpades, 11}, {kEast, kBidPass, kNone}});
    EXPECT_EQ(FindAnsweredPartnerBid(2, kSouth), 0);
    EXPECT_EQ(FindAnsweredPartnerBid(3, kSouth), -1);   // South passed since
    EXPECT_EQ(FindAnsweredPartnerBid(6, kSouth), 4);
    EXPECT_EQ(FindAnsweredPartnerBid(6, kWest), -1);    // the opponents' bids are no answer
    EXPECT_EQ(FindAnsweredPartnerBid(6, kNoPlayer), -1);
}

TEST_F(AuctionQueriesTest, DoubleAndRedoubleStandUntilTheNextSuitBid)
{
    Set({{kSouth, kBidClubs, 10}, {kWest, kBidDouble, kNone}, {kNorth, kBidPass, kNone},
         {kEast, kBidPass, kNone}, {kSouth, kBidRedouble, kNone}, {kWest, kBidPass, kNone},
         {kNorth, kBidHearts, 11}});
    struct Case { int n, doubled, redoubled; } const cases[] = {
        {1, 0, 0}, {2, 1, 0}, {4, 1, 0}, {5, 0, 1}, {6, 0, 1}, {7, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsContractDoubled(c.n), c.doubled) << c.n;
        EXPECT_EQ(IsContractRedoubled(c.n), c.redoubled) << c.n;
    }
}

TEST_F(AuctionQueriesTest, OneStepOvercallsAndOpenings)
{
    // 0 S clubs 80, 1 W hearts 90 (one step), 2 N pass, 3 E pass, 4 S clubs 110, 5 W spades 120 (one step),
    // 6 N pass, 7 E hearts 140.
    Set({{kSouth, kBidClubs, 10}, {kWest, kBidHearts, 11}, {kNorth, kBidPass, kNone}, {kEast, kBidPass, kNone},
         {kSouth, kBidClubs, 13}, {kWest, kBidSpades, 14}, {kNorth, kBidPass, kNone}, {kEast, kBidHearts, 16}});
    EXPECT_EQ(IsOneStepOverOpponents(1, kWest, 11), 1);
    EXPECT_EQ(IsOneStepOverOpponents(1, kWest, 12), 0);
    EXPECT_EQ(IsOneStepOverOpponents(1, kNorth, 11), 0);   // the last valued bid is his partner's
    EXPECT_EQ(IsOneStepOverOpponents(4, kSouth, 12), 1);   // passes carry no value
    EXPECT_EQ(HasOvercalledSuitOneStep(8, kWest, kHearts), 1);
    EXPECT_EQ(HasOvercalledSuitOneStep(8, kWest, kSpades), 1);
    EXPECT_EQ(HasOvercalledSuitOneStep(8, kSouth, kClubs), 0);
    EXPECT_EQ(HasOvercalledSuitOneStep(8, kEast, kHearts), 0);
    // West's 90 opened his side's auction one step over: no opening at 90.
    EXPECT_EQ(OpenedInValueRange(8, kWest, 10, 12), 0);
    EXPECT_EQ(OpenedInValueRange(8, kSouth, 10, 10), 1);
    EXPECT_EQ(OpenedInValueRange(8, kSouth, 11, 21), 0);
    EXPECT_EQ(OpenedInValueRange(8, kEast, 16, 16), 0);     // his partner bid first
    EXPECT_EQ(HasOpenedAt140(8, kEast), 0);
    // 120 one step over 110, at 100 or more, before any partner's bid of spades.
    EXPECT_EQ(WasSuitOpenedOneStepOver(8, kWest, kSpades), 1);
    EXPECT_EQ(WasSuitOpenedOneStepOver(8, kWest, kHearts), 0);   // 90 is below 100
    gRuleBeloteAllowed.current = 0;
    EXPECT_EQ(WasSuitOpenedOneStepOver(8, kWest, kSpades), 0);
    EXPECT_EQ(HasBidSuitAt80(8, kSouth, kClubs), 1);
    EXPECT_EQ(HasBidSuitAt80(8, kSouth, kHearts), 0);

    Set({{kSouth, kBidPass, kNone}, {kWest, kBidHearts, 16}});
    EXPECT_EQ(HasOpenedAt140(2, kWest), 1);
    EXPECT_EQ(HasAskedForThreeTens(2, kWest), 1);
    EXPECT_EQ(HasAskedForThreeTens(1, kWest), 0);
    Set({{kSouth, kBidHearts, 13, Kind(1, 6, kNone, kNone, 8)}});
    EXPECT_EQ(HasAskedForThreeTens(1, kSouth), 1);
}

TEST_F(AuctionQueriesTest, ValueCodeNoneIsNeverACapot)
{
    // Outside coinchée the records carry no value code.
    Set({{kSouth, kBidHearts, kNone}, {kWest, kBidSpades, 20}, {kNorth, kBidClubs, 21}});
    EXPECT_EQ(FindCapotBidderInSuit(3, kHearts), kNoPlayer);
    EXPECT_EQ(FindCapotBidderInSuit(3, kSpades), kWest);
    EXPECT_EQ(FindCapotBidderInSuit(3, kClubs), kNorth);
    EXPECT_EQ(HasNoStrongBidInSuit(3, kSouth, kHearts), 1);
    EXPECT_EQ(HasNoStrongBidInSuit(3, kWest, kSpades), 0);
}

TEST_F(AuctionQueriesTest, ClassTables)
{
    const int trumpLength[20] = {0, 1, 1, 1, 2, 3, 4, 4, 4, 3, 3, 7, 1, 0, 7, 1, 3, 3, 3, 3};
    const int topTrumps[20] = {0, 1, 1, 1, 2, 3, 4, 1, 2, 2, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2};
    for (int c = 0; c < 20; ++c) {
        EXPECT_EQ(TrumpLengthOfClass(c), trumpLength[c]) << c;
        EXPECT_EQ(TopTrumpsOfClass(c), topTrumps[c]) << c;
    }
    const int aces[10] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 0};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(AcesOfClass(c), aces[c]) << c;
    const int tens[6] = {0, 1, 2, 3, 0, 3};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(TensOfClass(c), tens[c]) << c;
    EXPECT_EQ(TrumpLengthOfClass(kNone), 0);
    EXPECT_EQ(AcesOfClass(kNone), 0);
}

TEST_F(AuctionQueriesTest, PromisedTrumpsAndAces)
{
    // 0 S clubs 80 two aces, 1 W pass, 2 N clubs 100 (Jack or Nine: honour response),
    // 3 E hearts 110 (J9A10, one step over), 4 S clubs 120 one more ace, 5 W pass, 6 N spades 130 (two-suited).
    Set({{kSouth, kBidClubs, 10, Kind(1, kNone, 2, kNone, 0)},
         {kWest, kBidPass, kNone, Kind(0, kNone, kNone, 0)},
         {kNorth, kBidClubs, 12, Kind(2, 3)},
         {kEast, kBidHearts, 13, Kind(1, 6)},
         {kSouth, kBidClubs, 14, Kind(3, kNone, 1)},
         {kWest, kBidPass, kNone, Kind(0, kNone, 5)},
         {kNorth, kBidSpades, 15, Kind(9, 8, kNone, 2)}});
    EXPECT_EQ(IsHonourResponse(2), 1);
    EXPECT_EQ(IsAceResponse(4), 1);
    EXPECT_EQ(IsAceResponse(-1), 0);
    EXPECT_EQ(IsAceResponse(kBidRecordCount), 0);
    EXPECT_EQ(HasPromisedJackOrNine(7, kNorth, kClubs), 1);
    EXPECT_EQ(HasPromisedJackOrNine(2, kNorth, kClubs), 0);
    EXPECT_EQ(HasPromisedLongTrumps(7, kNorth, kSpades), 1);
    EXPECT_EQ(HasTeamPromisedLongTrumps(7, kSouth, kSpades), 1);
    EXPECT_EQ(HasTeamPromisedLongTrumps(7, kEast, kSpades), 0);
    EXPECT_EQ(FindTwoSuitedPromiser(7), kNorth);
    EXPECT_EQ(FindTwoSuitedPromiser(6), kNoPlayer);
    // East's top four trumps came one step over South's 100? No: over North's 100, which is one step.
    EXPECT_EQ(HasPromisedTopFourTrumps(7, kEast, kHearts), 0);
    EXPECT_EQ(GetPromisedTrumpLength(7, kEast), 4);
    EXPECT_EQ(CountTopTrumpsPromised(7, kEast), 4);
    EXPECT_EQ(GetPromisedTrumpLength(7, kNorth), 1);
    EXPECT_EQ(CountTopTrumpsPromised(7, kWest), 0);
    EXPECT_EQ(CountAcesPromised(7, kSouth), 3);
    EXPECT_EQ(CountAcesPromised(4, kSouth), 2);
    // North showed no strong clubs: all of South's aces stand, four to show in all.
    EXPECT_EQ(HasNoStrongBidInSuit(7, kNorth, kClubs), 1);
    EXPECT_EQ(CountAcesPromisedAdjusted(7, kSouth, kClubs), 3);
    EXPECT_EQ(CountAcesStillToShow(7, kNorth, kClubs), 1);   // 4 - 0 - 3
    EXPECT_EQ(CountAcesStillToShow(4, kNorth, kClubs), 2);   // 4 - 0 - 2
    EXPECT_EQ(CanPromisedAcesIncludeSuitAce(7, kSouth, kClubs), 1);   // his opening promised them
    EXPECT_EQ(HasOpponentShownAces(7, kEast), 1);
    EXPECT_EQ(HasOpponentShownAces(4, kEast), 1);
    EXPECT_EQ(HasOpponentShownAces(7, kSouth), 0);
    // A pass carries "no tens" and "no extra ace" too.
    EXPECT_EQ(HasPromisedNoTens(7, kWest), 1);
    EXPECT_EQ(HasPromisedNoTens(7, kSouth), 0);
    EXPECT_EQ(HasDeniedExtraAcesSince(1, 7, kWest), 1);
    EXPECT_EQ(HasDeniedExtraAcesSince(5, 7, kWest), 0);
    EXPECT_EQ(HasShownExtraAcesSince(0, 7, kSouth), 0);
    EXPECT_EQ(HasPromisedTensInOtherSuit(7, kNorth, kClubs), 1);
    EXPECT_EQ(HasPromisedTensInOtherSuit(7, kNorth, kSpades), 0);
    EXPECT_EQ(CountTensPromised(7, kNorth), 2);
}

TEST_F(AuctionQueriesTest, StrongTrumpsOfThePartnerCountOneAceLess)
{
    // 0 S hearts 80 two aces, 1 W pass, 2 N hearts 110 (J9A: strong), 3 E pass, 4 S spades 120 two more aces.
    Set({{kSouth, kBidHearts, 10, Kind(1, kNone, 2)}, {kWest, kBidPass, kNone}, {kNorth, kBidHearts, 13, Kind(2, 5, 1)},
         {kEast, kBidPass, kNone}, {kSouth, kBidSpades, 14, Kind(9, kNone, 2)}});
    EXPECT_EQ(HasNoStrongBidInSuit(5, kNorth, kHearts), 0);
    EXPECT_EQ(CountAcesPromised(5, kSouth), 4);
    EXPECT_EQ(CountAcesPromisedAdjusted(5, kSouth, kHearts), 3);
    EXPECT_EQ(CountAcesPromisedAdjusted(5, kSouth, kSpades), 4);
    // Three to show with strong trumps beside; at least one, even with more promised.
    EXPECT_EQ(CountAcesStillToShow(5, kSouth, kHearts), 1);
    EXPECT_EQ(CountAcesStillToShow(3, kSouth, kHearts), 1);   // 3 - 1 - 1
    EXPECT_EQ(CountAcesStillToShow(2, kNorth, kHearts), 2);   // 4 - 0 - 2
    // South's spades promised aces in another suit than hearts; his hearts opening is kind 1.
    EXPECT_EQ(CanPromisedAcesIncludeSuitAce(5, kSouth, kHearts), 1);
    Set({{kSouth, kBidHearts, 12, Kind(2, 5)}, {kWest, kBidPass, kNone}, {kNorth, kBidHearts, 13, Kind(3, kNone, 1)}});
    EXPECT_EQ(CanPromisedAcesIncludeSuitAce(3, kNorth, kHearts), 0);   // after South's strong hearts
    EXPECT_EQ(CanPromisedAcesIncludeSuitAce(3, kNorth, kSpades), 1);   // promised in another suit
}

TEST_F(AuctionQueriesTest, TheFirstTensPromisingBidDecides)
{
    struct Case { int firstTens, secondTens, expected; } const cases[] = {
        {1, 3, 1}, {3, 1, 3}, {4, 2, 3}, {5, 1, 3}, {0, 2, 2}, {kNone, 3, 3}, {kNone, 4, 3}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        Set({{kSouth, kBidClubs, 10, Kind(1, kNone, kNone, c.firstTens)}, {kWest, kBidPass, kNone},
             {kNorth, kBidPass, kNone, Kind(0, kNone, kNone, 3)}, {kEast, kBidPass, kNone},
             {kSouth, kBidClubs, 12, Kind(5, kNone, kNone, c.secondTens)}});
        EXPECT_EQ(CountTensPromised(5, kSouth), c.expected) << c.firstTens << " " << c.secondTens;
    }
}

TEST_F(AuctionQueriesTest, ExtraStrengthCountsFromTheTeamsLatestBid)
{
    // 0 N spades 90, 1 E pass, 2 S spades 100 (response), 3 W pass, 4 N spades 120 (extra strength),
    // 5 E pass, 6 S pass, 7 W hearts 130, 8 N spades 150 (extra strength again).
    Set({{kNorth, kBidSpades, 11, Kind(1)}, {kEast, kBidPass, kNone}, {kSouth, kBidSpades, 12, Kind(2)},
         {kWest, kBidPass, kNone}, {kNorth, kBidSpades, 14, Kind(6)}, {kEast, kBidPass, kNone},
         {kSouth, kBidPass, kNone}, {kWest, kBidHearts, 15}, {kNorth, kBidSpades, 17, Kind(6)}});
    EXPECT_EQ(GetExtraStrengthPromised(9, kNorth, kSpades), 20 + 30);
    EXPECT_EQ(GetExtraStrengthPromised(5, kNorth, kSpades), 20);
    EXPECT_EQ(GetExtraStrengthPromised(9, kSouth, kSpades), 0);
    EXPECT_EQ(GetExtraStrengthPromised(9, kNorth, kHearts), 0);
    gExtraStrengthExplained[4] = 15;
    gExtraStrengthExplained[8] = 20;
    EXPECT_EQ(GetExtraStrengthPromised(9, kNorth, kSpades), 5 + 10);
    gExtraStrengthExplained[8] = 60;
    EXPECT_EQ(GetExtraStrengthPromised(9, kNorth, kSpades), 0);   // never below 0
    // A raise with no bid of the team before it adds nothing.
    Set({{kNorth, kBidSpades, 12, Kind(6)}});
    EXPECT_EQ(GetExtraStrengthPromised(1, kNorth, kSpades), 0);
}

TEST_F(AuctionQueriesTest, LeadRequestsStopAtTheLatestRelayLevelBid)
{
    // Relay levels 150 and 160 (170 not allowed). North's auction: 0 an ace-lead request, then relay bids.
    const BidMeaning aceRequest = Kind(1, 6, kNone, kNone, 8);
    struct Case {
        int value; BidMeaning last; int expected; int index;
    } const cases[] = {
        {17, Kind(14), kLeadRequestTrump, 2}, {17, Kind(16), kLeadRequestTrump, 2},
        {17, Kind(12), kLeadRequestNone, -1},   // not a relay capot: the earlier request is not seen
        {18, Kind(15), kLeadRequestAces, 2},  {18, Kind(14), kLeadRequestNone, -1},
        {13, Kind(5, kNone, kNone, kNone, 3), kLeadRequestAce, 0},   // goes on to the request before
        {13, Kind(5, kNone, kNone, kNone, 11), kLeadRequestAce, 2},
    };
    for (const Case& c : cases) {
        Set({{kNorth, kBidSpades, 16, aceRequest}, {kEast, kBidPass, kNone},
             {kNorth, kBidSpades, c.value, c.last}, {kSouth, kBidPass, kNone, Kind(0, kNone, kNone, kNone, 8)}});
        int index = 99;
        EXPECT_EQ(FindLeadRequest(4, kNorth, &index), c.expected) << c.value << " " << c.last.kind;
        EXPECT_EQ(index, c.index) << c.value << " " << c.last.kind;
        EXPECT_EQ(GetLeadRequest(4, kNorth), c.expected);
    }
    // With 170 allowed the levels move up to 160 and 170.
    gRuleAllow170.current = 1;
    Set({{kNorth, kBidSpades, 18, Kind(14)}});
    EXPECT_EQ(GetLeadRequest(1, kNorth), kLeadRequestTrump);
    Set({{kNorth, kBidSpades, 19, Kind(15)}});
    EXPECT_EQ(GetLeadRequest(1, kNorth), kLeadRequestAces);
    // Without relay capots (or when a player must trump over his partner) there is no relay level.
    for (int mustTrump : {0, 1}) {
        gRuleRelayCapots.current = mustTrump;
        gRuleMustTrumpPartner.current = mustTrump;
        EXPECT_EQ(GetFirstRelayValue(), kNone);
        EXPECT_EQ(GetSecondRelayValue(), kNone);
        Set({{kNorth, kBidSpades, 18, Kind(14)}});
        EXPECT_EQ(GetLeadRequest(1, kNorth), kLeadRequestNone);
        // Nor does a bid without value code (outside coinchée) sit at a relay level.
        Set({{kNorth, kBidSpades, kNone, Kind(14)}});
        EXPECT_EQ(GetLeadRequest(1, kNorth), kLeadRequestNone);
    }
}

TEST_F(AuctionQueriesTest, RebidsAndTheTeamsGameWinningBid)
{
    Set({{kSouth, kBidClubs, 10, Kind(1)}, {kWest, kBidPass, kNone}, {kNorth, kBidClubs, 12, Kind(2)},
         {kEast, kBidPass, kNone}, {kSouth, kBidClubs, 14, Kind(5)}, {kWest, kBidPass, kNone, Kind(0)},
         {kNorth, kBidPass, kNone}, {kEast, kBidHearts, 15, Kind(1, kNone, 7)}});
    EXPECT_EQ(HasRebidSuitSince(0, 8, kSouth, kClubs), 1);
    EXPECT_EQ(HasRebidSuitSince(4, 8, kSouth, kClubs), 0);
    EXPECT_EQ(HasRebidSuitSince(0, 8, kSouth, kHearts), 0);
    EXPECT_EQ(HasShownExtraAcesSince(6, 8, kEast), 1);
    EXPECT_EQ(HasShownExtraAcesSince(7, 8, kEast), 0);
    EXPECT_EQ(IsCapotKind(11), 0);
    EXPECT_EQ(IsCapotKind(12), 1);
    EXPECT_EQ(IsCapotKind(16), 1);
    EXPECT_EQ(IsCapotKind(17), 0);
}

}  // namespace
