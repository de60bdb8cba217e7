#include "ai/bidding/bid_meanings.h"

#include "engine/auction.h"
#include "resources/text_lookup.h"

// The coinchée conventions are not read yet.
int gBidMeanings[128][kBidMeaningFields];

void RecordLastBidMeaning() {}

namespace {
constexpr int kUnknownMeaningText = 51000;
}

void DescribeProposedBid(wchar_t* text, int capacity)
{
    if (!text || capacity < 1 || !IsBidChosen()) return;
    // No bid has a meaning until the conventions are read: the text of a
    // bid without one.
    LoadText(text, capacity, kUnknownMeaningText);
}
