// The announcement of Belote and Rebelote by the computer: the honour that
// opens the pair and the trump length it shows, the reasons to withhold, and
// the options that settle the question before any reason is weighed.
#include <gtest/gtest.h>

#include "ai/play/belote_policy.h"
#include "engine/belote.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "tests/ai/card_rule_fixture.h"

namespace {

using namespace card_rule_fixture;

class BelotePolicy : public CardRuleTest {
 protected:
    void SetUp() override
    {
        CardRuleTest::SetUp();
        for (auto& suit : gTrueDeal)
            for (int& cell : suit) cell = kNone;
        std::memset(gPlayHistory, 0, sizeof gPlayHistory);
        gRuleBeloteAllowed.current = 1;
        gRuleBeloteByKing.current = 0;
        gRuleMeldsLostByCapot.current = 0;
        gRuleScoreBidPointsOnly.current = 0;
        gRuleBeloteType.current = kClassique;
        gProtectAutoMeldSelection = false;
        gAccessibilitySelection = false;
        gDealFileMode = false;
        seven = AddHeld(kClubs, kSeven);
    }

    // The selection preferences outlive the test in the process: the tests
    // run after it expect them off.
    void TearDown() override
    {
        gProtectAutoMeldSelection = false;
        gAccessibilitySelection = false;
        CardRuleTest::TearDown();
    }

    int AddHeld(int suit, int slot)
    {
        gTrueDeal[suit][slot] = gCurrentPlayer;
        return AddCard(suit, slot);
    }

    // East holds the pair of the given suit; rows: Seven of clubs, Queen, King.
    void HoldPair(int suit)
    {
        queen = AddHeld(suit, kQueen);
        king = AddHeld(suit, kKing);
    }

    // East still holds the King; his Queen went with its Belote in the first trick.
    void KingAfterAnnouncedQueen()
    {
        gTrueDeal[kHearts][kQueen] = gCurrentPlayer + 10;
        gPlayHistory[1] = PlayStep{gCurrentPlayer, kHearts, kQueen, kFlagBelote};
        gPlayPosition = 6;
        king = AddHeld(kHearts, kKing);
    }

    void Choose(int row)
    {
        gChosenCardCandidate = row;
        gChosenCardSuit = gCandidateCards[row].field[kCardFieldCardSuit];
        gChosenCardSlot = gCandidateCards[row].field[kCardFieldCardSlot];
    }

    int seven = -1, queen = -1, king = -1;
};

TEST_F(BelotePolicy, OpeningHonourFollowsTheOptionAndTheTrumpLengthSignal)
{
    struct Case {
        int trump;
        bool byKing;
        bool chooseKing;
        int kingSignal, queenSignal;
        bool kingPlayed;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {kHearts, true, false, 0, 0, true, {}},          // the King must open the pair
        {kHearts, false, true, 6, 0, true, {20513}},     // at most two trumps
        {kHearts, false, true, 0, 5, false, {20512}},    // the Queen shows three trumps or more
        {kAllTrump, false, true, 0, 5, false, {20514}},
        {kAllTrump, false, true, 6, 0, true, {20515}},
        {kHearts, false, false, 0, 5, false, {20512}},
        {kHearts, false, false, 6, 0, false, {}},        // a chosen Queen is never changed for the King
    };
    for (const Case& c : cases) {
        SetUp();
        gTrump = c.trump;
        gRuleBeloteByKing.current = c.byKing;
        HoldPair(kHearts);
        Set(king, kCardFieldBeloteSignal, c.kingSignal);
        Set(queen, kCardFieldBeloteSignal, c.queenSignal);
        Choose(c.chooseKing ? king : queen);
        DecideBeloteAndSignal();
        EXPECT_EQ(gChosenCardCandidate, c.kingPlayed ? king : queen) << c.trump << c.byKing << c.chooseKing;
        EXPECT_EQ(gChosenCardSlot, c.kingPlayed ? kKing : kQueen);
        EXPECT_EQ(gChosenCardBeloteCall, kBeloteFirst);
        EXPECT_EQ(gBeloteWithholdReason, kBeloteAnnounce);
        EXPECT_EQ(Explanations(), c.ids) << c.trump << c.byKing << c.chooseKing;
    }
}

// The opponents bid a capot, East's team has no trick and not the top trump:
// his Rebelote is withheld, unless the contract value is none at all or the
// user's protected meld selections settle the announcement.
TEST_F(BelotePolicy, RebeloteWithheldWhenTheTeamIsGoingCapot)
{
    struct Case {
        int contractValue;
        bool protectedSelections;
        int call;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {20, false, kBeloteNone, {20519}},
        {kNone, false, kBeloteSecond, {}},
        {20, true, kBeloteSecond, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        gRuleBeloteType.current = kCoinchee;
        gRuleMeldsLostByCapot.current = 1;
        gContractValue = c.contractValue;
        gProtectAutoMeldSelection = c.protectedSelections;
        gAccessibilitySelection = c.protectedSelections;
        KingAfterAnnouncedQueen();
        Choose(king);
        DecideBeloteAndSignal();
        EXPECT_EQ(gChosenCardBeloteCall, c.call) << c.contractValue << c.protectedSelections;
        EXPECT_EQ(gBeloteWithholdReason, c.call == kBeloteNone ? kRebeloteCapot : kBeloteAnnounce);
        EXPECT_EQ(Explanations(), c.ids);
    }
}

// Scored on the contract's points only, a defender hides his Belote once he
// plays at strategy 2, and his Rebelote is never weighed.
TEST_F(BelotePolicy, ContractPointsScoringHidesTheDefendersBelote)
{
    for (const int strategy : {1, 2}) {
        SetUp();
        gRuleBeloteType.current = kCoinchee;
        gRuleScoreBidPointsOnly.current = 1;
        gRuleCardPlayLevel.current = strategy;
        HoldPair(kHearts);
        Choose(king);
        DecideBeloteAndSignal();
        EXPECT_EQ(gChosenCardBeloteCall, strategy >= 2 ? kBeloteNone : kBeloteFirst);
        EXPECT_EQ(Explanations(), strategy >= 2 ? std::vector<int>{20520} : std::vector<int>{});
    }
    SetUp();
    gRuleBeloteType.current = kCoinchee;
    gRuleScoreBidPointsOnly.current = 1;
    gRuleMeldsLostByCapot.current = 1;
    gContractValue = 20;
    KingAfterAnnouncedQueen();
    Choose(king);
    DecideBeloteAndSignal();
    EXPECT_EQ(gChosenCardBeloteCall, kBeloteSecond);
    EXPECT_TRUE(Explanations().empty());
}

TEST_F(BelotePolicy, TakersBeloteIsNeverHidden)
{
    gRuleBeloteType.current = kCoinchee;
    gRuleScoreBidPointsOnly.current = 1;
    gTaker = kEast;
    gTakerPartner = kWest;
    gTakerTeam = kTeamEastWest;
    HoldPair(kHearts);
    Choose(king);
    DecideBeloteAndSignal();
    EXPECT_EQ(gChosenCardBeloteCall, kBeloteFirst);
    EXPECT_TRUE(Explanations().empty());
}

}  // namespace
