// Where a card stands in its suit for a view and level: the runs of one's own
// or one's team's cards around it, whether the top card of the suit is ours,
// whether a card will surely win a trick, and whether a card is about to be
// shown by a meld. Cards not in play are passed over in every scan.
#pragma once

// ---- Runs around a slot (view, level, p, suit, slot) ----
int CountOwnCardsInTeamRun(int view, int level, int p, int suit, int slot);
int CountOwnRunWithinTrick(int view, int level, int p, int suit, int slot);
int CountOwnRunBelow(int view, int level, int p, int suit, int slot);
int CountGapToNextOwnCardBelow(int view, int level, int p, int suit, int slot);
int CountPartnerCardsInRun(int view, int level, int p, int suit, int slot);
int CountPartnerCardsSurelyAbove(int view, int level, int p, int suit, int slot);
int CountPartnerCardsSurelyBelow(int view, int level, int p, int suit, int slot);
int HoldsAllCardsBelow(int view, int level, int p, int suit, int slot);

// ---- Solidity ----
int IsSuitSolidForPlayer(int view, int level, int p, int suit);
int IsSuitSolidForTeam(int view, int level, int p, int suit);
int AreAllSuitsSolidForPlayer(int view, int level, int p);
// Every in-play cell of fromSlot..toSlot is p's (true when fromSlot > toSlot).
int AreAllInPlayCardsOf(const int* row, int p, int fromSlot, int toSlot);

// ---- Top of the suit (the highest in-play cell) ----
int HasTopCardOfSuit(int view, int level, int p, int suit);
int IsTopCardSureWithTeam(int view, int level, int p, int suit);
int CanHoldTopCard(int view, int level, int p, int suit);
int IsTopCardPossibleNotKnown(int view, int level, int p, int suit);
int IsTopCardOwnPastPartner(int view, int level, int p, int suit);
int CountSureTopCards(int view, int level, int p, int suit);
int CountTeamBottomRun(int view, int level, int p, int suit);
int TeamHoldsCardsBelowTop(int view, int level, int p, int suit, int n);
int IsMasterOverOpenCard(int view, int level, int p, int suit, int slot);
int IsPartnerAboveOwn(int view, int level, int p, int suit, int slot);
int CountSuitsPartnerCoversShort(int view, int level, int p);
int CountSuitsPartnerCoversLong(int view, int level, int p);
// For the player to move in view 0, against the partner-card slots that the
// sure and possible trick counts of the level and suit recorded.
int IsPartnerAboveSureTrickBound(int level, int suit, int slot);
int IsPartnerAboveLongTrickBound(int level, int suit, int slot);

// ---- Winning cards (view, level, p, suit, slot) ----
int CanTeamHoldAboveOrFirstBelow(int view, int level, int p, int suit, int slot);
int IsThirdHandCardSafe(int view, int level, int p, int suit, int slot);
int IsAtMostOneOutsideAbove(int view, int level, int p, int suit, int slot);
int IsSureTeamWinner(int view, int level, int p, int suit, int slot);

// ---- Melds shown as the second trick begins ----
int IsCardInMeldToBeShown(int p, int suit, int slot);
int IsKnownOrToBeShown(int level, int p, int suit, int slot);
int IsSureWithTeamOrToBeShown(int level, int p, int suit, int slot);
