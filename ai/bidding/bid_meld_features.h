// The meld fields of a candidate bid row: the points of the melds the bidder
// could announce under the row's trump and the carré among them.
#pragma once

// Fills the meld points, the carré rank and whether that carré is of the
// turned card's rank, reading the bidding holders for gCurrentPlayer under
// trump t (25 when the row sets none). All three are 0 when melds are not
// played or none is found.
void ComputeBidMeldFields(int* f, int t);
