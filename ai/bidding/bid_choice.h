// The computer's choice of a bid for the player to bid (gCurrentPlayer): one
// candidate row per bid code the rules allow now, the only possible bid taken
// at once, otherwise the rows evaluated and decided by the variant's ladder
// (ai/bidding/bid_decision.h). The bid is never recorded here: the choice is
// left in gChosenBidCode and gChosenBidValue (and the row in
// gChosenBidCandidate when a rule selected it), its reasons in the
// explanation list.
#pragma once

constexpr int kBidCandidateMax = 10;

extern int gBidCandidateCount;
extern int gPossibleBidCount;     // bid codes allowed now: the same count
extern int gChosenBidCandidate;   // -1 unless a rule selected the row
extern int gChosenBidCode;
extern int gChosenBidValue;
extern int gBidTurnedSuit;        // the turned card, copied at each decision (25 none)
extern int gBidTurnedRank;

void ChooseComputerBid();
// Empties the rows and appends one for each allowed code 0-9 in increasing
// order (field 0 = 1, field 1 = code, field 2 = 25); sets both counts.
void BuildBidCandidates();
// Row 0, with 21001 (or 21045 at the first bid of the auction).
void ChooseOnlyPossibleBid();
// Row 0, with the error text 21004: no rule selected a row.
void ChooseFallbackBid();
// Fields 1 and 2 of row 0, not of the chosen row.
int GetFirstCandidateBidCode();
int GetFirstCandidateBidValue();
// The first row with that code, -1 if none.
int FindBidCandidateRow(int code);
int HasBidCandidate(int code);
