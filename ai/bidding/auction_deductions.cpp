#include "ai/bidding/auction_deductions.h"

#include "engine/deal_model.h"

std::uint8_t gSuitBidDeductionDone;
std::uint8_t gMasterCardDeductionDone;
std::uint8_t gAuctionDeductionDone;
int gFirstSuitBidSuit = kNone;
int gFirstSuitBidder = kNoPlayer;
int gPromisedAcesLeft[4][4];
int gPromisedTensLeft[4][4];

void UpdateFirstSuitBid()
{
    gFirstSuitBidSuit = kNone;
    gFirstSuitBidder = kNoPlayer;
    const int index = FindFirstSuitBid(GetBidCountToShow());
    if (index < 0) return;
    gFirstSuitBidSuit = gBidRecords[index].code - kBidClubs;
    gFirstSuitBidder = gBidRecords[index].player;
}

// The auction deductions are not written yet; they leave the vision as it is.
void DeduceTakerTrumpHonours(int, int) {}
void DeduceTakerTrumpLength(int, int) {}
void DeduceFromSuitBid(int, int, std::uint8_t) {}
void DeduceTakerMasterCards(int, int, std::uint8_t) {}
void DeduceFromCoincheAuction(int, int, std::uint8_t) {}
