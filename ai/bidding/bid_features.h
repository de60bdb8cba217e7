// The features of the candidate bid rows: the hand in the trump each row would
// set, the auction so far, the options in force, the melds and the score.
#pragma once

#include <cstdint>

// The auction context of the decision (25 suit / 4 player when none).
extern int gBidFirstSuitBidSuit;
extern int gBidFirstSuitBidder;
extern int gBidLastTakeTrump;    // trump of the last take-kind bid (codes 1-7)
extern int gBidLastTakeBidder;
// A made ordinary take (110 to the team, 52 to the opponents) would win the game.
extern std::uint8_t gBidOrdinaryTakeWinsGame;

// Fills every row before the rule tables run. Coinchée rows are evaluated by
// the coinchée decision; every other variant by EvaluateNonCoincheeRows.
void EvaluateBidCandidates();
void EvaluateNonCoincheeRows();
// The trump a row would set (field 45): the suit of a suit row, else the
// trump of the last take-kind bid.
int TrumpOfRow(int code);
// Fields 45-47 and, for a suit trump, the hand in that trump (54-106 and the
// partner's fields); returns the trump.
int ComputeRowTrumpFeatures(int* f);
// The meld and belote fields 143-150 for the row's trump.
void ComputeRowBeloteFeatures(int* f);
// The auction context and fields 7-44 of every row.
void ComputeBidAuctionContext();
// Whether the player's team holds the suit against a lead (see the rows' stopper counts).
int IsSuitStopped(int suit, int trumpOrder, int strict);
// Estimates of the made contract for the double rows at no-trump and all-trump.
int NoTrumpMadeEstimate(const int* row, int points);
int AllTrumpMadeEstimate(const int* row, int points);
