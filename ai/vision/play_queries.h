// Questions about the play so far: who led what, whether a trick was trumped,
// whether a card went before or after a given step, who has played to the
// trick in progress. A step is an index into gPlayHistory (five per trick:
// four cards, then the closing step naming the winner); "the first n steps"
// are the steps below n.
#pragma once

// ---- Card timing ----
int WasPlayedInCurrentTrick(int suit, int slot);
int WasPlayedBefore(int t, int suit, int slot);
int WasPlayedAfter(int t, int suit, int slot);
int WasPlayedAfterBy(int t, int suit, int slot, int p);
int WasPlayedAfterByTeam(int t, int suit, int slot, int p);
int HasPlayedToCurrentTrick(int p);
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
int IsCardStrategyAtLeast(int n);
int GetDiscardSignalOption();
// The tie-break of the computer players: 0..n-1, depending only on the cards in
// the hands, so that the same deal always gives the same choice.
int PickDealDependentIndex(int n);
