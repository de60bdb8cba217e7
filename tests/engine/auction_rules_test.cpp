// Valid bids, the end of the auction and the contract, per variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bidding_rules.h"
#include "tests/engine/engine_fixture.h"

namespace {

struct Bid {
    int code;
    int value;
};

// Plays the bids from the player after the dealer, checking each is valid;
// returns the number of bids after which the end marker stood (0: open).
int RunAuction(const std::vector<Bid>& bids)
{
    gBiddingPhase = 1;
    gBidPosition = gBidsRecorded = 0;
    for (const Bid& b : bids) {
        SetCurrentBidder();
        gBidRecords[gBidPosition].player = gCurrentPlayer;
        EXPECT_TRUE(IsBidValid(b.code)) << "code " << b.code << " at " << gBidPosition;
        if (b.value != kNone) EXPECT_TRUE(IsBidValid(b.value)) << "value " << b.value;
        gBidRecords[gBidPosition].code = b.code;
        gBidRecords[gBidPosition].value = b.value;
        ++gBidPosition;
        gBidsRecorded = gBidPosition;
        CheckEndOfBidding();
        if (gBidRecords[gBidPosition].code == kBidEndMarker) return gBidPosition;
    }
    SetCurrentBidder();
    return 0;
}

// The codes 0-21 valid for the player to bid now, as a string of codes.
std::string ValidCodes()
{
    std::string s;
    for (int code = 0; code <= kBidValueLast; ++code)
        if (IsBidValid(code)) s += std::to_string(code) + " ";
    return s;
}

const Bid P{kBidPass, kNone};

void StartAuction(int variant, int turnedCard)
{
    engine_fixture::ResetEngine(variant);
    gDealer = kWest;
    gDealtDeck[20] = turnedCard;
}

TEST(AuctionRules, ClassiqueRounds)
{
    StartAuction(kClassique, kHearts * 8 + kTen);
    RunAuction({});
    EXPECT_EQ(ValidCodes(), "0 1 ");
    RunAuction({P, P, P, P});
    EXPECT_EQ(ValidCodes(), "0 2 3 5 ");  // second round: any suit but the turned one
    // A take at position 2 ends at once, trump the turned suit, taker that bidder.
    StartAuction(kClassique, kHearts * 8 + kTen);
    EXPECT_EQ(RunAuction({P, P, {kBidTake, kNone}}), 3);
    gBiddingPhase = 1;
    gBidPosition = 3;
    DetermineContract();
    EXPECT_EQ(gTrump, kHearts);
    EXPECT_EQ(gTaker, gBidRecords[2].player);
    // Eight passes: void.
    StartAuction(kClassique, kHearts * 8 + kTen);
    EXPECT_EQ(RunAuction({P, P, P, P, P, P, P, P}), 8);
    DetermineContract();
    EXPECT_EQ(gTaker, kAllPassed);
}

TEST(AuctionRules, ClassiqueOptions)
{
    // A turned Jack must be taken.
    StartAuction(kClassique, kSpades * 8 + kJack);
    gRuleForcedTakeJack.current = 1;
    RunAuction({});
    EXPECT_EQ(ValidCodes(), "1 ");
    // The last bidder may not pass: eighth of two rounds, fourth of one.
    StartAuction(kClassique, kHearts * 8 + kTen);
    gRuleForcedTakeLast.current = 1;
    RunAuction({P, P, P, P, P, P, P});
    EXPECT_EQ(ValidCodes(), "2 3 5 ");
    StartAuction(kClassique, kHearts * 8 + kTen);
    gRuleForcedTakeLast.current = 1;
    gRuleSingleBiddingRound.current = 1;
    RunAuction({P, P, P});
    EXPECT_EQ(ValidCodes(), "1 ");
    // Without a turned card any suit, from the first bid.
    StartAuction(kClassique, kHearts * 8 + kTen);
    gRuleNoTurnedCard.current = 1;
    RunAuction({});
    EXPECT_EQ(ValidCodes(), "0 2 3 4 5 ");
    // Tournoi plays the classique rules without the classique options.
    StartAuction(kTournoi, kHearts * 8 + kTen);
    gRuleSingleBiddingRound.current = 1;
    EXPECT_EQ(RunAuction({P, P, P, P}), 0);
}

TEST(AuctionRules, Moderne)
{
    // Defaults: four suits from the first round, two rounds at most, double on.
    StartAuction(kModerne, kHearts * 8 + kTen);
    RunAuction({});
    EXPECT_EQ(ValidCodes(), "0 2 3 4 5 6 7 ");
    RunAuction({{kBidHearts, kNone}});
    EXPECT_EQ(ValidCodes(), "0 6 7 8 ");  // no other suit; an opponent may double
    StartAuction(kModerne, kHearts * 8 + kTen);
    EXPECT_EQ(RunAuction({{kBidHearts, kNone}, P, {kBidNoTrump, kNone}, P, P, P}), 6);
    DetermineContract();
    EXPECT_EQ(gTrump, kNoTrump);
    EXPECT_EQ(gTaker, gBidRecords[2].player);
    // The partner of the last contract bidder may not double.
    StartAuction(kModerne, kHearts * 8 + kTen);
    RunAuction({{kBidHearts, kNone}, P});
    EXPECT_EQ(ValidCodes(), "0 6 7 ");
    // Blocking double: only pass or redouble follow, and a redouble ends it.
    StartAuction(kModerne, kHearts * 8 + kTen);
    gRuleModernBlockingDouble.current = 1;
    RunAuction({{kBidHearts, kNone}, {kBidDouble, kNone}});
    EXPECT_EQ(ValidCodes(), "0 9 ");
    EXPECT_EQ(RunAuction({{kBidHearts, kNone}, {kBidDouble, kNone}, {kBidRedouble, kNone}}), 3);
    DetermineContract();
    EXPECT_EQ(gDoubleState, kBidRedouble);
    // Without four suits: four passes do not end the auction, eight do.
    StartAuction(kModerne, kHearts * 8 + kTen);
    gRuleFourSuitsFirstRound.current = 0;
    EXPECT_EQ(RunAuction({P, P, P, P}), 0);
    EXPECT_EQ(RunAuction({P, P, P, P, P, P, P, P}), 8);
}

TEST(AuctionRules, Coinchee)
{
    // Counter-clockwise, West deals: South hearts 80, East spades 90, North
    // hearts 100, three passes: hearts 100 by South, the first of North's team.
    StartAuction(kCoinchee, 0);
    gCounterClockwise = true;
    const int end = RunAuction({{kBidHearts, 10}, {kBidSpades, 11}, {kBidHearts, 12}, P, P, P});
    EXPECT_EQ(end, 6);
    DetermineContract();
    EXPECT_EQ(gTrump, kHearts);
    EXPECT_EQ(gContractValue, 12);
    EXPECT_EQ(gTaker, kSouth);
    gCounterClockwise = false;
    // After 270 only pass, double or redouble; a redouble then ends it.
    StartAuction(kCoinchee, 0);
    gRuleCoincheBlockingDouble.current = 0;
    RunAuction({{kBidHearts, 21}});
    EXPECT_EQ(ValidCodes(), "0 8 ");
    EXPECT_EQ(RunAuction({{kBidHearts, 21}, {kBidDouble, kNone}, {kBidRedouble, kNone}}), 3);
    // Four passes: void. 170 needs its option.
    StartAuction(kCoinchee, 0);
    EXPECT_EQ(RunAuction({P, P, P, P}), 4);
    DetermineContract();
    EXPECT_EQ(gTaker, kAllPassed);
    StartAuction(kCoinchee, 0);
    gRuleAllow170.current = 0;
    RunAuction({});
    EXPECT_FALSE(IsBidValid(19));
    EXPECT_TRUE(IsBidValid(20));
    // During an auction in progress there is no contract yet.
    StartAuction(kCoinchee, 0);
    RunAuction({{kBidHearts, 10}});
    DetermineContract();
    EXPECT_EQ(gTaker, kNoPlayer);
    EXPECT_EQ(gTakerTeam, kNoTeam);
}

TEST(AuctionRules, TrumpSlotsApplyOnce)
{
    engine_fixture::ResetEngine(kClassique);
    engine_fixture::GiveCards(kSouth, {{kHearts, kJack}, {kHearts, kNine}, {kHearts, kKing}});
    gTrump = kHearts;
    ApplyTrumpSlots();
    ApplyTrumpSlots();
    EXPECT_EQ(gTrueDeal[kHearts][kTrumpJackSlot], kSouth);
    EXPECT_EQ(gTrueDeal[kHearts][kTrumpNineSlot], kSouth);
    EXPECT_EQ(gTrueDeal[kHearts][kJack], kNone);
    EXPECT_EQ(gTrueDeal[kHearts][kKing], kSouth);
}

TEST(AuctionRules, ValueHelpers)
{
    engine_fixture::ResetEngine(kCoinchee);
    EXPECT_EQ(GetBidValuePointsOfCode(10), 80);
    EXPECT_EQ(GetBidValuePointsOfCode(20), 250);
    EXPECT_EQ(GetBidValuePointsOfCode(21), 270);
    EXPECT_EQ(GetValueBidCode(79), 0);
    EXPECT_EQ(GetValueBidCode(95), 11);
    // A code below the value codes has no contract value of its own.
    EXPECT_EQ(GetContractValue(-3), GetContractValue(0));
    EXPECT_EQ(GetContractValue(12), GetContractValue(0));
}

}  // namespace
