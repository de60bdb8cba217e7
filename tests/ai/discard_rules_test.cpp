// The discard lists on hand-built candidate tables: which list the trick
// calls for, the probe and the threshold loop of the last rows of the first
// list, the signal step and its correction in the third list, and the cap the
// opponents' need puts on the slot loops.
#include <gtest/gtest.h>

#include "ai/play/discard_rules.h"
#include "ai/play/discard_signal_rules.h"
#include "tests/ai/card_rule_fixture.h"

namespace {

using namespace card_rule_fixture;

class DiscardRules : public CardRuleTest {};

TEST_F(DiscardRules, CapSlotByOpponentNeedOnlyWithAWorthyAndACheaperPlainCard)
{
    struct Case {
        int need, highest, lowest, needSlot, limit, expected;
    };
    const Case cases[] = {
        {4, 10, 0, 5, 9, 4},   // a Ten would give the need, a Seven would not: stop below the King
        {4, 10, 0, 5, 3, 3},   // a lower limit stays
        {4, 3, 0, 5, 9, 9},    // no card worth the need
        {4, 10, 4, 5, 9, 9},   // no cheaper card
        {0, 10, 0, 2, 9, 9},   // the opponents need nothing more
    };
    for (const Case& c : cases) {
        gOpponentNeedAfterTrick = c.need;
        gHighestPlainPoints = c.highest;
        gLowestPlainPoints = c.lowest;
        gOpponentNeedSlot = c.needSlot;
        EXPECT_EQ(CapSlotByOpponentNeed(c.limit), c.expected) << c.need << " " << c.highest << " " << c.lowest;
    }
}

// Two doubletons that no earlier row of the first list takes: the probe of
// the last-but-one row decides between them through field 202.
TEST_F(DiscardRules, ProbeOfTheLastButOneRowSetsField202WhenItSelectsNothing)
{
    for (const bool probeSelects : {false, true}) {
        SetUp();
        gLoserCount = 1;
        const int ten = AddCard(kClubs, kTen);
        const int king = AddCard(kDiamonds, kKing);
        for (int row : {ten, king}) {
            Set(row, kCardFieldSuitCount, 2);
            Set(row, kCardFieldTopPoints, 10);
            // The probe's rule wants a suit longer than this.
            Set(row, kCardFieldTrumpTempo, probeSelects ? 0 : 2);
        }
        Set(ten, kCardFieldRoundsToEstablishTop, 3);
        Set(ten, kCardFieldOtherSuitsCashNotClean, 1);
        Set(king, kCardFieldRoundsToEstablishTop, 2);
        RunFreeChoiceRules();
        EXPECT_EQ(gCandidateCards[ten].field[kCardFieldParam202], probeSelects ? 0 : 1);
        // The threshold loop before the probe left field 49 at its last value, 5.
        EXPECT_EQ(gCandidateCards[king].field[kCardFieldOwnCardsUpToSlot], 1);
        EXPECT_EQ(gCandidateCards[ten].field[kCardFieldOwnCardsUpToSlot], 0);
        if (probeSelects) {
            EXPECT_EQ(gChosenCardCandidate, king);
            EXPECT_EQ(Explanations(), std::vector<int>{20585});
        } else {
            EXPECT_EQ(gChosenCardCandidate, ten);
            EXPECT_EQ(Explanations(), std::vector<int>{20586});
        }
    }
}

// The partner may win the trick; the King of diamonds calls its suit.
void SetUpPartnerMayWinWithCallingKing(int trumpControl)
{
    gRuleCardPlayLevel.current = 1;
    gLegalWonByPartner = 1;
    gTrumpControlSelf = trumpControl;
    gTrumpTempo[2] = 1;
    gCallPossible = 1;
    gDiscardSignalConvention = 1;
}

// Without the trump control the second list plays its points; with it the
// third list signals first, and an interest call in a suit whose own run
// outlasts the cards still out is made with the head of the sequence.
TEST_F(DiscardRules, PartnerWinningCallsTheSecondOrTheThirdList)
{
    struct Case {
        int control, ownRun;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {0, 0, {20586}},
        {1, 0, {kExplainCallDirect, 20619}},
        {1, 3, {20623}},
    };
    for (const Case& c : cases) {
        SetUp();
        SetUpPartnerMayWinWithCallingKing(c.control);
        const int seven = AddCard(kClubs, kSeven);
        const int king = AddCard(kDiamonds, kKing);
        Set(seven, kCardFieldSuitCount, 1);
        Set(king, kCardFieldSuitCount, 1);
        Set(king, kCardFieldTopPoints, 4);
        Set(king, kCardFieldIsTopOfSuit, 1);
        Set(king, kCardFieldRoundsToEstablishTop, 2);
        Set(king, kCardFieldSignalKind, 1);
        Set(king, kCardFieldCallsPartner, 1);
        Set(king, kCardFieldSuitOutAfterTrick, 2);
        Set(king, kCardFieldPlainSureTricks, 2);
        Set(king, kCardFieldTopOwnRun, c.ownRun);
        RunFreeChoiceRules();
        EXPECT_EQ(gChosenCardCandidate, king) << c.control << " " << c.ownRun;
        EXPECT_EQ(Explanations(), c.ids) << c.control << " " << c.ownRun;
    }
}

// At a high contract a defender signals even without a call to make, unless
// the standing lead request is his partner's and he promised one Ace and no Ten.
TEST_F(DiscardRules, HighContractLeadRequestOpensTheSignalStep)
{
    struct Case {
        int requestPlayer, acesPromised;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {kNoPlayer, 0, {kExplainCallDirect, 20619}},
        {kWest, 1, {20586}},
        {kWest, 2, {kExplainCallDirect, 20619}},
    };
    for (const Case& c : cases) {
        SetUp();
        SetUpPartnerMayWinWithCallingKing(1);
        gCallPossible = 0;
        gHighContract = 1;
        gLeadRequestPlayer = c.requestPlayer;
        gOwnAcesPromised = c.acesPromised;
        AddCard(kClubs, kSeven);
        const int king = AddCard(kDiamonds, kKing);
        Set(king, kCardFieldSuitCount, 1);
        Set(king, kCardFieldTopPoints, 4);
        Set(king, kCardFieldIsTopOfSuit, 1);
        Set(king, kCardFieldRoundsToEstablishTop, 2);
        Set(king, kCardFieldSignalKind, 1);
        Set(king, kCardFieldCallsPartner, 1);
        Set(king, kCardFieldSuitOutAfterTrick, 2);
        Set(king, kCardFieldPlainSureTricks, 2);
        RunFreeChoiceRules();
        EXPECT_EQ(gChosenCardCandidate, king) << c.requestPlayer << " " << c.acesPromised;
        EXPECT_EQ(Explanations(), c.ids) << c.requestPlayer << " " << c.acesPromised;
    }
}

TEST_F(DiscardRules, SignalStepThatSelectsNothingLeavesNoConventionText)
{
    SetUpPartnerMayWinWithCallingKing(1);
    const int seven = AddCard(kClubs, kSeven);
    const int king = AddCard(kDiamonds, kKing);
    Set(seven, kCardFieldSuitCount, 1);
    Set(king, kCardFieldSuitCount, 1);
    Set(king, kCardFieldTopPoints, 4);
    Set(king, kCardFieldRoundsToEstablishTop, 2);
    Set(king, kCardFieldSignalKind, 1);
    Set(king, kCardFieldSuitOutAfterTrick, 2);
    Set(king, kCardFieldPlainSureTricks, 2);
    Set(king, kCardFieldCallsWithTop, 1);   // no signal rule takes a call made with the top
    RunFreeChoiceRules();
    EXPECT_EQ(gChosenCardCandidate, king);
    EXPECT_EQ(Explanations(), std::vector<int>{20586});
}

// A small discard that signals nothing becomes the first step of a refusal in
// two steps, under every convention but the indirect one.
TEST_F(DiscardRules, CorrectionStartsARefusalInTwoStepsExceptUnderIndirect)
{
    struct Case {
        int convention;
        bool corrected;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {1, true, {kExplainCallDirect, 20630}},
        {4, true, {kExplainCallDirectSimple, 20630}},
        {3, true, {kExplainCallModerne, 20630}},
        {2, false, {20604}},
        {0, false, {20604}},
    };
    for (const Case& c : cases) {
        SetUp();
        gRuleCardPlayLevel.current = 1;
        gLegalWonByPartner = 1;
        gTrumpControlSelf = 1;
        gTrumpTempo[2] = 1;
        gCallPossible = 1;
        gCallIndirect[kClubs] = 1;
        gDiscardSignalConvention = c.convention;
        const int seven = AddCard(kClubs, kSeven);
        const int eight = AddCard(kClubs, kEight);
        for (int row : {seven, eight}) {
            Set(row, kCardFieldSuitCount, 2);
            Set(row, kCardFieldRoundsToEstablishTop, 2);
        }
        Set(eight, kCardFieldIsTopOfSuit, 1);
        Set(eight, kCardFieldHigherOppPossible, 1);
        RunFreeChoiceRules();
        EXPECT_EQ(gChosenCardCandidate, c.corrected ? eight : seven) << c.convention;
        EXPECT_EQ(Explanations(), c.ids) << c.convention;
    }
}

TEST(DiscardSignals, ModerneReadsADiscardForTheOtherSuitOfItsColourWhenThatSuitIsCalled)
{
    gLedSuit = kHearts;
    for (auto& call : gCallIndirect) call = 0;
    for (auto& call : gCallDirect) call = 0;
    gCallDirect[kSpades] = 1;
    gDiscardSignalConvention = 3;
    EXPECT_EQ(SignalSuitForDiscard(kClubs), kSpades);
    EXPECT_EQ(SignalSuitForDiscard(kSpades), kSpades);   // clubs carries no call
    gCallDirect[kDiamonds] = 1;
    gLedSuit = kDiamonds;                                  // the other suit of the led colour
    EXPECT_EQ(SignalSuitForDiscard(kHearts), kHearts);
    gDiscardSignalConvention = 1;
    gLedSuit = kHearts;
    EXPECT_EQ(SignalSuitForDiscard(kClubs), kClubs);
}

}  // namespace
