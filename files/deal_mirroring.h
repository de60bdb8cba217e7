// Turning a deal by one seat and mirroring it between the two directions of
// play: the dealer, the players of the auction, the melds and the play, and
// the seat names of the title.
#pragma once

#include <string>

// East and West exchanged; South and North stay.
int MirrorSeat(int seat);
// The deal read in the other direction of play is shown in the user's.
void MirrorDirectionOfPlay();
// Every seat moves to the next (forward) or previous player; the game totals
// change sides.
void TurnDealOneSeat(bool forward);
// Each seat name of the title (localised or built-in, as a whole word) is
// replaced by the same kind of name of the seat it maps to; all at once, so
// that exchanged names are not changed twice. Never longer than 999.
std::wstring ReplaceSeatNamesInTitle(const std::wstring& title, const int (&seatMap)[4]);
void MirrorPlayerNamesInTitle();
// The taker of every score-sheet entry that was not passed out is mirrored.
void MirrorScoreSheetTakers();
