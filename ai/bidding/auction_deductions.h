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

// Outside coinchée: the taker's trump honours and length, a moderne suit bid,
// and the master cards of a moderne no-trump or all-trump taker.
void DeduceTakerTrumpHonours(int view, int level);
void DeduceTakerTrumpLength(int view, int level);
void DeduceFromSuitBid(int view, int level, std::uint8_t done);
void DeduceTakerMasterCards(int view, int level, std::uint8_t done);

// Coinchée: every bid of the auction read as promises and denials.
// [level][player]: aces and tens promised but not located yet, an
// extra-strength raise read as one ace (during the auction), and after a
// relay capot asking for the Jack of trumps, 8 less the partner's promised
// trump length (common view).
extern int gPromisedAcesLeft[4][4];
extern int gPromisedTensLeft[4][4];
extern int gAceShownByRaise[4][4];
extern int gRelayCapotTrumpCount[4][4];
void DeduceFromCoincheAuction(int view, int level, std::uint8_t done);
// On (the default), the card play keeps what the auction alone says of each
// bid between calls while the auction stands still; off, every call reads it
// anew (for the tests that compare the two) and what was kept stays for later.
void KeepAuctionReadingsInCardPlay(bool keep);
int HasUnlocatedPromisedAces(int level, int player);
int HasUnlocatedPromisedTens(int level, int player);
