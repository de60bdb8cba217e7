/*
 * Turns the marked call suits into an actual discard, and afterwards checks that an ordinary
 * discard does not send a call by accident. The call path runs the scripts of the convention in
 * force one after another until one selects, then may exchange the card for the head of its
 * sequence. The correction path saves the selection, picks a card from it and tries another script
 * when that card could be misread. Both depend on the call globals and record signals having been
 * built beforehand, and both keep the explanation in step with the selection.
 */
#include "ai/play/discard_signal_rules.h"

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/discard_signal_features.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/play_meanings.h"
#include "ai/play/situation_features.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "rules/rule_scripts.h"

namespace {

// The values are compared directly with gDiscardSignalConvention, so the numbers must not be
// changed or reordered.
enum SignalConvention : int { kConventionNone = 0, kConventionDirect = 1, kConventionIndirect = 2,
                              kConventionModerne = 3, kConventionDirectSimple = 4 };

constexpr int kSignalInterest = 1;

int ConventionExplanation(int convention)
{
    switch (convention) {
    case kConventionDirect: return kExplainCallDirect;
    case kConventionIndirect: return kExplainCallIndirect;
    case kConventionModerne: return kExplainCallModerne;
    case kConventionDirectSimple: return kExplainCallDirectSimple;
    default: return 0;
    }
}

// Each step of a convention runs only while nothing is selected, at 70%.
void RunWhileNothing(RuleScript script)
{
    if (gRuleSelCount == 0) RunCardRuleScript(script, 0);
}

// The standing lead request of a high contract works as a call, unless it is
// the partner's and the player promised one Ace and no Ten.
bool IsLeadRequestCall()
{
    if (!gHighContract || gCurrentPlayer == gTaker) return false;
    return !(gLeadRequestPlayer == gCurrentPartner && gOwnAcesPromised == 1 && gSelfTensPromised == 0);
}

// Direct and direct simple differ only by their second script.
void SignalDirect(RuleScript second)
{
    // With exactly one indirect suit script 01 gets the first try; with two or more it waits until
    // the direct script has failed.
    if (gCallIndirectCount == 1) RunWhileNothing(kSignalScript01);
    RunWhileNothing(second);
    if (gCallIndirectCount == 1) RunWhileNothing(kSignalScript03);
    if (gCallIndirectCount >= 2) RunWhileNothing(kSignalScript01);
}

void SignalModerne()
{
    if (gCallIndirectCount == 1) {
        RunWhileNothing(kSignalScript05);
        RunWhileNothing(kSignalScript01);
    }
    RunWhileNothing(kSignalScript06);
    // Script 07 is held back in an ordinary contract once there are two losers or more.
    if (gLoserCount < 2 || gHighContract) RunWhileNothing(kSignalScript07);
    RunWhileNothing(kSignalScript08);
    RunWhileNothing(kSignalScript04);
    if (gCallIndirectCount == 1) RunWhileNothing(kSignalScript03);
    if (gCallIndirectCount >= 2) RunWhileNothing(kSignalScript01);
}

void SignalByConvention(int callsPartner)
{
    // The flag is written into the candidates first, so that the scripts run below can read it.
    SetFieldInAllCandidates(kCardFieldParam202, callsPartner);
    const int convention = gDiscardSignalConvention;
    if (convention == kConventionNone) return;
    // The explanation is set before it is known whether a script will select; RunCallDiscards
    // clears it if none does.
    SetExplanation(ConventionExplanation(convention));
    switch (convention) {
    case kConventionDirect: SignalDirect(kSignalScript02); break;
    case kConventionDirectSimple: SignalDirect(kSignalScript04); break;
    case kConventionIndirect:
        RunWhileNothing(kSignalScript01);
        if (gCallIndirectCount == 1) RunWhileNothing(kSignalScript03);
        break;
    case kConventionModerne: SignalModerne(); break;
    default: break;
    }
}

// An interest call in a suit whose own run outlasts the cards still out is
// better made with the head of the sequence.
void PreferSequenceHead()
{
    const CandidateCard& first = gCandidateCards[gRuleSelRows[0]];
    if (first.field[kCardFieldSignalKind] != kSignalInterest) return;
    // One card is taken off the count when the other suits hold no unclean cash. With 3 cards out
    // that leaves 2, so an own run of 3 goes on to the script and a run of 2 returns here.
    const int outAfterTrick =
        first.field[kCardFieldSuitOutAfterTrick] - (first.field[kCardFieldOtherSuitsCashNotClean] == 0 ? 1 : 0);
    if (outAfterTrick >= GetCandidateFeature(gRuleSelRows[0], kCardFieldTopOwnRun, 0)) return;
    ClearExplanations();
    SetFieldInAllCandidates(kCardFieldParam200, first.field[kCardFieldCardSuit]);
    RunCardRuleScript(kSignalScript09, 1);
}

bool CorrectionApplies(int convention)
{
    return convention == kConventionDirect || convention == kConventionModerne ||
           convention == kConventionDirectSimple;
}

}  // namespace

int SignalSuitForDiscard(int suit)
{
    // Under the moderne convention a card speaks for its paired suit if that suit has a mark.
    // Throwing suit 1 names suit 2 when suit 0 was led, but names suit 1 itself when suit 2 was
    // led.
    if (gDiscardSignalConvention != kConventionModerne || (gLedSuit ^ suit) == 3) return suit;
    const int sameColour = suit ^ 3;
    return gCallIndirect[sameColour] || gCallDirect[sameColour] ? sameColour : suit;
}

void RunCallDiscards()
{
    if (!gCallPossible && !IsLeadRequestCall()) return;
    // Calls with the flag at 0 go first when a loser suit has a sure trick; otherwise the flag at
    // 1 is tried first and 0 is the fallback.
    if (gLoserSuitsWithSure > 0) SignalByConvention(0);
    if (gRuleSelCount == 0) SignalByConvention(1);
    if (gRuleSelCount == 0) SignalByConvention(0);
    if (gRuleSelCount == 0) {
        // The failed attempts have left a convention's explanation behind, which would not fit a
        // discard chosen by a later row.
        ClearExplanations();
        return;
    }
    PreferSequenceHead();
}

void CorrectDiscardSignal()
{
    const int convention = gDiscardSignalConvention;
    if (!CorrectionApplies(convention)) return;
    // Saving comes before the pick and the clearing below, so that the first selection can be put
    // back at the end.
    SaveRuleSelection();
    PickCardFromSelection();
    const CandidateCard& picked = gCandidateCards[gChosenCardCandidate];
    const int suit = picked.field[kCardFieldCardSuit];
    gRuleSelCount = 0;
    if (gCallPossible && picked.field[kCardFieldIsTopOfSuit] == 0 && picked.field[kCardFieldSignalKind] == 0) {
        const int s = SignalSuitForDiscard(suit);
        // A correction is tried when the suit the card speaks for is marked indirect and not worth
        // a call, and no earlier discard in the thrown suit has already set its meaning.
        if (gCallIndirect[s] && !gSuitWorthCall[s] &&
            GetLastDiscardSlotOnWonTrick(gPlayPosition, gCurrentPlayer, suit) == -1) {
            SetExplanation(ConventionExplanation(convention));
            // The three parameters give the script the thrown suit, its slot and the suit it
            // speaks for; under moderne the first and the last can differ.
            SetFieldInAllCandidates(kCardFieldParam200, suit);
            SetFieldInAllCandidates(kCardFieldParam201, picked.field[kCardFieldCardSlot]);
            SetFieldInAllCandidates(kCardFieldParam202, s);
            RunCardRuleScript(kSignalScript10, 1);
            if (gRuleSelCount == 0) ClearExplanations();
        }
    }
    // If no better card was found, or none was looked for, the saved selection stands.
    if (gRuleSelCount == 0) RestoreRuleSelection();
}
