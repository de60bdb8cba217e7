// Questions about the play so far: who led what, whether a trick was trumped,
// whether a card went before or after a given step, who has played to the
// trick in progress. A step is an index into gPlayHistory (five per trick:
// four cards, then the closing step naming the winner); "the first n steps"
// are the steps below n.
#pragma once

#include "ai/vision/play_replay.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

// ---- Card timing ----
// Inline: the deduction rules and the card features ask them of every slot
// they walk, at every step of every rebuild.

// Step at which the card was played, -1 when not or when the card is no card.
inline int PlayedStepOfCard(int suit, int slot)
{
    if (suit < 0 || suit > 3 || slot < 0 || slot > 9) return -1;
    return gCardPlayedAtStep[suit][slot];
}

inline int WasPlayedInCurrentTrick(int suit, int slot)
{
    if (gPlayPosition % 5 == 0) return 0;
    const int step = PlayedStepOfCard(suit, slot);
    return step >= gPlayPosition - gPlayPosition % 5 && step < gPlayPosition ? 1 : 0;
}

inline int WasPlayedBefore(int t, int suit, int slot)
{
    const int step = PlayedStepOfCard(suit, slot);
    return step != -1 && step < t ? 1 : 0;
}

inline int WasPlayedAfter(int t, int suit, int slot)
{
    const int step = PlayedStepOfCard(suit, slot);
    return step != -1 && step > t ? 1 : 0;
}

inline int WasPlayedAfterBy(int t, int suit, int slot, int p)
{
    const int step = PlayedStepOfCard(suit, slot);
    return step != -1 && step > t && gPlayHistory[step].player == p ? 1 : 0;
}

inline int WasPlayedAfterByTeam(int t, int suit, int slot, int p)
{
    const int step = PlayedStepOfCard(suit, slot);
    if (step == -1 || step <= t) return 0;
    const int player = gPlayHistory[step].player;
    return player == p || player == (p ^ 2) ? 1 : 0;
}

inline int HasPlayedToCurrentTrick(int p)
{
    return gHandSize[p] < gHandSize[gCurrentPlayer] ? 1 : 0;
}
int HasPlayedSuitInCurrentTrick(int n, int p, int suit);

// ---- Leads among the first n steps ----
int CountLeadsInSuit(int n, int suit);
int HasLedSuit(int n, int p, int suit);
int HasTeamLedSuit(int n, int p, int suit);
int HasLedPlainSuit(int n, int p);
int HasLedTrumpUpTo(int n, int p, int maxSlot);
int HasLedTrump(int n, int p);
int HasLedOnlyPlainSuits(int n, int p);
int GetLeadBeforeTrumpsStep(int n, int p);
int HasLedBeforeTrumps(int n, int p);
int GetFirstLeadStepOfTeam(int n, int p);
int GetLastLeadStepInSuit(int n, int p, int suit);
int IsNoTrumpLedYet(int n);
int WereAllLeadsTrumpsOrOwnVoids(int n);
int WasFirstLeadPlainAce(int n, int p);
int IsFirstTrumpTrickWonByDefence(int n);

// ---- Tricks and later cards ----
int IsTrickWonBy(int from, int to, int p);
int IsTrickWonByTeamOf(int from, int to, int p);
int IsTrickWonByOpponentOf(int from, int to, int p);
int IsTrickClosedBefore(int step, int n);
int DidPartnerTrumpLaterInTrick(int from, int to, int p);
int WasNextCardTrump(int step, int n);
int WasTrickTrumpedLater(int step, int n);
int WasTrickTrumpedLaterByOpponentOf(int step, int n, int p);
int CountHigherLaterInTrick(int step, int n, int suit, int slot);
int WasRangePlayedByOther(int from, int to, int p, int suit, int lo, int hi);
int WasRangePlayedByOpponentOf(int from, int to, int p, int suit, int lo, int hi);
int CountRangePlayedBy(int from, int to, int p, int suit, int lo, int hi);
int GetLastCardStepOf(int n, int p);

// ---- Counts and options ----
int GetHandSizeAtStep(int n);
int CountSuitOutAtStep(int n, int suit);
int CanOpponentsBeCapot();
inline int IsCardStrategyAtLeast(int n) { return gRuleCardPlayLevel.current >= n ? 1 : 0; }
int GetDiscardSignalOption();
// The tie-break of the computer players: 0..n-1, depending only on the cards in
// the hands, so that the same deal always gives the same choice.
int PickDealDependentIndex(int n);
