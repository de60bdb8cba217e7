// What the contract and the auction tell about the hands, applied to the
// uncertain levels of one view.
#pragma once

#include <cstdint>

// Done flags of the current pass: a deduction given a set flag does nothing.
extern std::uint8_t gSuitBidDeductionDone;
extern std::uint8_t gMasterCardDeductionDone;
extern std::uint8_t gAuctionDeductionDone;

// The first suit bid among the bids shown (25 / 4 none); refreshed at every
// rebuild of the vision so that no reader sees a former deal's bid.
extern int gFirstSuitBidSuit;
extern int gFirstSuitBidder;
void UpdateFirstSuitBid();

// Aces and tens promised by each player's bids and not yet located in the
// vision, [level][player].
extern int gPromisedAcesLeft[4][4];
extern int gPromisedTensLeft[4][4];

void DeduceTakerTrumpHonours(int view, int level);
void DeduceTakerTrumpLength(int view, int level);
void DeduceFromSuitBid(int view, int level, std::uint8_t done);
void DeduceTakerMasterCards(int view, int level, std::uint8_t done);
void DeduceFromCoincheAuction(int view, int level, std::uint8_t done);
