// The follow-suit lists on hand-built candidate tables: the ruff warning and
// the tie note around the deciding rule's texts, a hand of trumps only on a
// trump lead, and the Ten played under the Ace to show it.
#include <gtest/gtest.h>

#include "ai/play/follow_rules.h"
#include "ai/vision/play_queries.h"
#include "tests/ai/card_rule_fixture.h"

namespace {

using namespace card_rule_fixture;

class FollowRules : public CardRuleTest {};

// Three small clubs that cannot win: the last rule of the cannot-win list
// takes them all, and the deal picks one.
TEST_F(FollowRules, LikelyRuffWarningComesBeforeTheRuleAndTheTieNoteAfter)
{
    for (const int lostToRuff : {1, 0}) {
        SetUp();
        gTrickMaster = kWest;
        gPartnerAskedSupport = 1;
        gTrumpsInHands = 5;
        gLegalLostToRuff = lostToRuff;
        for (int slot : {kSeven, kEight, kNine}) Set(AddCard(kClubs, slot), kCardFieldOutlook, 4);
        RunFollowSuitRules();
        EXPECT_EQ(gChosenCardCandidate, PickDealDependentIndex(3));
        const std::vector<int> expected =
            lostToRuff ? std::vector<int>{20505, 20560, kExplainRandomCard} : std::vector<int>{20560, kExplainRandomCard};
        EXPECT_EQ(Explanations(), expected);
    }
}

TEST_F(FollowRules, TrumpsOnlyHandOnATrumpLeadKeepsTheLastTricksSafe)
{
    gLedSuit = kHearts;
    gMasterSuit = kHearts;
    gMasterSlot = kTen;
    gLegalWon = 1;
    gLegalWonBySelf = 1;
    gLastTwoCardsSafe = 1;
    gTrumpsInHands = 4;
    const int queen = AddCard(kHearts, kQueen);
    const int king = AddCard(kHearts, kKing);
    gOwnTrumpCount = 2;
    for (int row : {queen, king}) {
        Set(row, kCardFieldSuitCount, 2);
        Set(row, kCardFieldTopSlot, kKing);
        Set(row, kCardFieldHandSize, 2);
        Set(row, kCardFieldSureTricks, 1);
        Set(row, kCardFieldOpponentTricks, 1);
    }
    RunFollowSuitRules();
    EXPECT_EQ(gChosenCardCandidate, queen);
    EXPECT_EQ(Explanations(), std::vector<int>{20569});
}

// North, the taker's partner, takes with the Ace of clubs before any trump
// lead; with five cards or more and trumps out with the opponents he plays
// the Ten instead to show the Ace.
TEST_F(FollowRules, TenShowsTheAceOnlyForTheTakersPartnerWithFiveCards)
{
    struct Case {
        int hand;
        int oppTrumps;
        bool trumpsLed;
        bool ten;
    };
    const Case cases[] = {{5, 2, false, true}, {4, 2, false, false}, {5, 0, false, false}, {5, 2, true, false}};
    for (const Case& c : cases) {
        SetUp();
        gCurrentPlayer = kNorth;
        gCurrentPartner = kSouth;
        gCurrentTeam = kTeamNorthSouth;
        gOtherTeam = kTeamEastWest;
        gNextPlayer = kWest;
        gNextPartner = kEast;
        gTrickMaster = kEast;
        gMasterSlot = kNine;
        gTrumpsNotLedYet = c.trumpsLed ? 0 : 1;
        gLegalWon = 1;
        gWinnersHoldOneSuit = 1;
        gOppTeamMaxTrumps[1] = c.oppTrumps;
        const int ten = AddCard(kClubs, kTen);
        const int ace = AddCard(kClubs, kAce);
        for (int i = 0; i < c.hand - 2; ++i) {
            const int other = AddCard(kSpades, kSeven + i);
            Set(other, kCardFieldLegal, 0);
        }
        Set(ten, kCardFieldTrickPosition, 2);
        Set(ten, kCardFieldTrumpControlSelf, 1);
        Set(ten, kCardFieldSuitsSureTopPartnerShort, 1);
        Set(ten, kCardFieldPartnerMax, 2);
        RunFollowSuitRules();
        EXPECT_EQ(gChosenCardCandidate, c.ten ? ten : ace) << c.hand << " " << c.oppTrumps;
        EXPECT_EQ(gChosenCardSlot, c.ten ? kTen : kAce);
        const std::vector<int> expected =
            c.ten ? std::vector<int>{20532, 20507, 20522} : std::vector<int>{20532, 20507};
        EXPECT_EQ(Explanations(), expected) << c.hand << " " << c.oppTrumps;
    }
}

// Two clubs left, no trumps anywhere, West's Ace wins: the King goes on it
// only while North may still hold a smaller club; else the Jack is kept back.
TEST_F(FollowRules, LastTwoCardsGivePointsOnlyWhileTheNextPlayerCanUnderplay)
{
    for (const bool underplay : {true, false}) {
        SetUp();
        gTrickMaster = kWest;
        gPartnerAskedSupport = 1;
        for (int k = 0; k < 10; ++k) gVisionTable[kViewOwn][kLevel70][kClubs][k] = kCellNoCard;
        if (underplay) gVisionTable[kViewOwn][kLevel70][kClubs][kEight] = kNorth;
        const int jack = AddCard(kClubs, kJack);
        const int king = AddCard(kClubs, kKing);
        for (int row : {jack, king}) {
            Set(row, kCardFieldOutlook, 4);
            Set(row, kCardFieldPartnerMin, 1);
            Set(row, kCardFieldNextMin, 2);
            Set(row, kCardFieldOpponentNeedAfterTrick, 10);
        }
        RunFollowSuitRules();
        EXPECT_EQ(gChosenCardCandidate, underplay ? king : jack);
        EXPECT_EQ(Explanations(), std::vector<int>{underplay ? 20564 : 20560});
    }
}

}  // namespace
