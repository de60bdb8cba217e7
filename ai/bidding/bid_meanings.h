// The conventional meaning of each coinchée bid.
#pragma once

#include <cstdint>

#include "engine/deal_model.h"

// What a bid promises and asks; each field is 25 when the bid says nothing on
// that point. kind 0-19, trumps 0-19 (the holding promised in the bid's suit),
// aces 0-9, tens 0-5, request 0-14.
struct BidMeaning {
    std::int32_t kind = kNone;
    std::int32_t trumps = kNone;
    std::int32_t aces = kNone;
    std::int32_t tens = kNone;
    std::int32_t request = kNone;
};

// The meaning just computed or loaded.
extern BidMeaning gBidMeaning;

// The meaning of every recorded bid, in auction order, kept as the five
// fields of BidMeaning in their order (the deal files and snapshots carry it
// whole).
constexpr int kBidMeaningFields = 5;
constexpr int kMeaningKind = 0, kMeaningTrumps = 1, kMeaningAces = 2, kMeaningTens = 3, kMeaningRequest = 4;
extern int gBidMeanings[kBidRecordCount][kBidMeaningFields];

// Copy gBidMeaning to or from the stored meaning of a bid (nothing for an
// index outside the records; loading one gives "nothing said").
void StoreBidMeaning(int bidIndex);
void LoadBidMeaning(int bidIndex);

// Every stored meaning back to "nothing said", as a deal starts.
void ClearBidMeanings();

// One field of a stored meaning; 25 for an index outside the records.
int GetBidMeaningKind(int bidIndex);
int GetBidMeaningTrumps(int bidIndex);
int GetBidMeaningAces(int bidIndex);
int GetBidMeaningTens(int bidIndex);
int GetBidMeaningRequest(int bidIndex);

// Value codes of the two relay-capot levels; 25 when relay capots are not played.
int GetFirstRelayValue();
int GetSecondRelayValue();

// The meaning of the bid (code, valueCode) made at bidIndex by the player of
// that record (the bid itself need not be recorded), left in gBidMeaning.
// forceNotOneStep reads it as never one step over the opponents;
// answerPartnerLastSuitBid makes it answer the partner's last suit bid.
void InterpretBidWithOptions(int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep,
                             std::uint8_t answerPartnerLastSuitBid);
void InterpretBid(int bidIndex, int code, int valueCode);
// While on, InterpretBid keeps what it finds by bid index, code and value and
// gives it back: for the stretches where the auction, the stored meanings and
// the options stand still (a vision rebuild reads each earlier bid once per
// view). Turning it on or off forgets what was kept.
void KeepBidMeaningsWhileAuctionStandsStill(bool keep);
// The same during a value scan, where the auction, the stored meanings and
// the options stand still between ForgetTriedValueContexts calls: what does
// not follow the value is gathered once per bid index, code and options.
// The rule runs' outcome it leaves is not the meaning tables' one when the
// meaning was kept: every caller's scan runs its own tables, or gives back
// the outcome it captured, before anything reads one.
void InterpretBidAtTriedValue(int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep,
                              std::uint8_t answerPartnerLastSuitBid);
// Off by default: on, a kept meaning gives the tables' outcome back too, as
// running them would (the plain computation the shortcut must equal).
void GiveBackTriedMeaningsWithOutcome(bool withOutcome);
// On by default: the families of the codes tried over an auction are kept
// across decisions by the auction's inputs; off, every decision finds them
// anew (the plain computation the keeping must equal).
void KeepTriedFamiliesAcrossDecisions(bool keep);
void ForgetTriedValueContexts();
// The meaning InterpretBidAtTriedValue gives with the not-one-step reading
// forced, when the code's family found earlier in the decision knows it at
// the value: read without running or changing anything. False otherwise
// (or while tried meanings are given back with their outcome).
bool KnownTriedMeaning(int bidIndex, int code, int valueCode, std::uint8_t answerPartnerLastSuitBid,
                       BidMeaning& meaning);
// Interprets the last bid made and stores its meaning.
void RecordLastBidMeaning();
// gBidMeaning says something.
inline int HasBidMeaning()
{
    const BidMeaning& m = gBidMeaning;
    return m.kind != kNone || m.trumps != kNone || m.aces != kNone || m.tens != kNone || m.request != kNone ? 1 : 0;
}
// gBidMeaning from the meaning codes a rule recorded, in their order (a later
// code for a field wins; codes of 71 and above say nothing).
void DecodeBidMeaning(const int* codes, int count);
