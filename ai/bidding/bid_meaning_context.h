// The one-row context over which the meaning tables run: what the auction
// before a bid says about it, seen from its bidder.
#pragma once

#include <cstdint>

#include "rules/rule_fields.h"

extern int gBidMeaningContext[kMeaningFieldCount];

// Fills the context for the bid (code, valueCode) made at bidIndex by the
// player of that record. forceNotOneStep reads the bid as never one step over
// the opponents; answerPartnerLastSuitBid answers the partner's last suit bid
// instead of the one made since the bidder last spoke.
void BuildBidMeaningContext(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                            bool answerPartnerLastSuitBid);

// The same context for a bid read at several values while the auction stands
// still (a value scan): only the fields that follow the value are filled
// again; the others are kept by bid index, code and options until
// ForgetValueFreeContexts, which must be called whenever the auction, the
// stored meanings or the options may have changed.
void BuildBidMeaningContextAtValue(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                                   bool answerPartnerLastSuitBid);
void ForgetValueFreeContexts();
// Maps the pages of the kept contexts' table (see table_pages.h).
void MapValueFreeContextPages();

// What such a kept context holds: the fields, with the two that follow the
// value at 0, the hash of the others, and a word its reader may keep with it
// (0 when the context is new).
struct ValueFreeContext {
    int bidIndex, code;
    bool forceNotOneStep, answerPartnerLastSuitBid;
    int fields[kMeaningFieldCount];
    std::uint32_t hash;
    std::uint64_t readerTag;
};
// The kept context of the bid, built and kept when new; null when no more
// can be kept until ForgetValueFreeContexts.
ValueFreeContext* KeepValueFreeContext(int bidIndex, int code, bool forceNotOneStep, bool answerPartnerLastSuitBid);
// The not-one-step field that a kept context takes at the value.
int NotOneStepFieldAt(const ValueFreeContext& kept, int valueCode);
// Fills the context from a kept one at the value.
void FillContextAtValue(const ValueFreeContext& kept, int valueCode);

// A hash of the current context's fields other than the two that follow the
// value; a context built from a kept one gives the hash kept with it.
std::uint32_t HashValueFreeFields();

// Everything a context reads, packed into words: two bids with the same
// inputs have the same context, so the inputs stand for it without building
// it. They are the bid, its seat, the dealer and turning direction, the
// options the context shows, whether either team's last suit bid would win
// the game, and every earlier bid with its stored meaning and the extra
// strength already explained.
struct BidContextInputs {
    static constexpr int kHeaderWords = 16, kWordsPerBid = 9, kMaxBids = 24;
    // No initialisers: ReadBidContextInputs writes all that is read, and the
    // tables that keep inputs stay plain zeroed storage, with no work at start.
    std::uint64_t hash, auctionHash;  // of all the words, of those after the bid's
    int length;                       // words used
    std::int32_t words[kHeaderWords + kWordsPerBid * kMaxBids];
};
// Fills the inputs of the bid; false for an auction too long to keep.
bool ReadBidContextInputs(int bidIndex, int code, int valueCode, bool forceNotOneStep, bool answerPartnerLastSuitBid,
                          BidContextInputs& inputs);
bool operator==(const BidContextInputs& a, const BidContextInputs& b);
