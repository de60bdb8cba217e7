// The auction rules of the four variants: which bids the player to bid may
// make, whether the last bid closes the auction, and which contract it made.
#pragma once

#include "engine/deal_model.h"

int IsBidValid(int code);
int IsClassicBidValid(int code);
int IsClassicPassValid();
int IsClassicFirstRoundBidValid(int code);
int IsModernBidValid(int code);
int IsModernPassValid();
int IsTakeValid();
int IsModernDoubleValid(int lastCode, int opponent);
int IsModernSuitBidValid(int code);
int IsCoincheBidValid(int code);
// IsCoincheBidValid of every value code, kBidValueFirst to kBidValueLast, in one reading of the auction.
void ReadValidCoincheValues(bool valid[kBidValueLast + 1]);
int IsCoinchePassValid();
// IsBidValid of every code kBidPass to kBidRedouble, the auction read once:
// what the computer asks before it weighs its candidate bids.
void ReadValidBids(bool valid[kBidRedouble + 1]);

// After a bid has been recorded and gBidPosition advanced.
void CheckEndOfBidding();
void MarkEndOfBidding();
int IsAuctionClosedByPasses();

void DetermineContract();
int FindFirstTeamBidderOfSuit(int trump, int lastBidder);
void ApplyTrumpSlots();
void MoveCardToTrumpSlot(int suit, int rank);
void SetCurrentBidder();

// Value helpers.
int GetBidValuePoints(int valueIndex);
int GetBidValuePointsOfCode(int code);
int GetValueBidCode(int points);

// Auction queries before gBidPosition.
int GetLastBidCode();
int GetLastBidder();
int GetLastContractCode();
int GetLastValueCode();
int FindLastTakeBidIndex();
