#include "ai/bidding/bid_meanings.h"

#include <algorithm>
#include <iterator>

#include "engine/auction.h"
#include "files/rule_options.h"
#include "resources/text_lookup.h"

BidMeaning gBidMeaning;
int gBidMeanings[kBidRecordCount][kBidMeaningFields];

void ClearBidMeanings()
{
    for (auto& stored : gBidMeanings) std::fill(std::begin(stored), std::end(stored), kNone);
    gBidMeaning = BidMeaning{};
}

namespace {
bool IsRecordIndex(int bidIndex) { return bidIndex >= 0 && bidIndex < kBidRecordCount; }
int StoredField(int bidIndex, int field) { return IsRecordIndex(bidIndex) ? gBidMeanings[bidIndex][field] : kNone; }
}  // namespace

void StoreBidMeaning(int bidIndex)
{
    if (!IsRecordIndex(bidIndex)) return;
    int* stored = gBidMeanings[bidIndex];
    stored[kMeaningKind] = gBidMeaning.kind;
    stored[kMeaningTrumps] = gBidMeaning.trumps;
    stored[kMeaningAces] = gBidMeaning.aces;
    stored[kMeaningTens] = gBidMeaning.tens;
    stored[kMeaningRequest] = gBidMeaning.request;
}

void LoadBidMeaning(int bidIndex)
{
    gBidMeaning = BidMeaning{GetBidMeaningKind(bidIndex), GetBidMeaningTrumps(bidIndex), GetBidMeaningAces(bidIndex),
                             GetBidMeaningTens(bidIndex), GetBidMeaningRequest(bidIndex)};
}

int GetBidMeaningKind(int bidIndex) { return StoredField(bidIndex, kMeaningKind); }
int GetBidMeaningTrumps(int bidIndex) { return StoredField(bidIndex, kMeaningTrumps); }
int GetBidMeaningAces(int bidIndex) { return StoredField(bidIndex, kMeaningAces); }
int GetBidMeaningTens(int bidIndex) { return StoredField(bidIndex, kMeaningTens); }
int GetBidMeaningRequest(int bidIndex) { return StoredField(bidIndex, kMeaningRequest); }

namespace {
// Relay capots are played only when a player need not trump over his partner.
bool RelayCapotsPlayed() { return gRuleRelayCapots.current && !gRuleMustTrumpPartner.current; }
}  // namespace

int GetFirstRelayValue()
{
    if (!RelayCapotsPlayed()) return kNone;
    return gRuleAllow170.current ? 18 : 17;
}

int GetSecondRelayValue()
{
    if (!RelayCapotsPlayed()) return kNone;
    return gRuleAllow170.current ? 19 : 18;
}

// The coinchée conventions are not read yet.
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
