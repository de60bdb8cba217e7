/*
 * Fills gBidMeaningContext, one global row that says what the auction before a bid tells about it.
 * A plain build computes the row afresh. A value scan instead builds one context per code and
 * options, keeps it with the two value fields at zero, and refills those two at each value it
 * reads. Behind the kept contexts of the current window lies a table keyed by the packed inputs,
 * which outlives the window. KeepValueFreeContext looks in the window first, then in that table,
 * and builds last; ForgetValueFreeContexts closes the window and hands the readers' tags back to
 * the table.
 */
#include "ai/bidding/bid_meaning_context.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/table_pages.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

// The builders below overwrite this row in place, so a reader must finish with one context before
// the next is built. KeepValueFreeContext also uses it as working space when it has to build.
int gBidMeaningContext[kMeaningFieldCount];

namespace {

// The kept context (of a value scan) the current one was built from; none
// after a plain build.
const ValueFreeContext* gContextSource = nullptr;

int Flag(bool b) { return b ? 1 : 0; }

void SetField(int field, int value) { gBidMeaningContext[field] = value; }

// The options and the bidder's seat.
void FillSeatAndOptions(int bidIndex, int bidder)
{
    const int firstToSpeak = GetNextPlayer(gDealer);
    SetField(kMeaningFieldValid, 1);
    SetField(kMeaningFieldBidderFirstToSpeak, Flag(bidder == firstToSpeak));
    SetField(kMeaningFieldPartnerFirstToSpeak, Flag(GetPartner(bidder) == firstToSpeak));
    // The dealer is tested first so that AreOpponents is not asked about a seat that is no player;
    // without a dealer the field is 0.
    SetField(kMeaningFieldBidderOpposesDealer, Flag(IsValidPlayer(gDealer) && AreOpponents(bidder, gDealer)));
    SetField(kMeaningFieldSacrificeBidsOn, Flag(gRuleSacrificeBids.current));
    SetField(kMeaningFieldOpening80SmallSuit, Flag(gRuleOpening80Type.current == 1));
    SetField(kMeaningFieldFirstRelayValue, GetFirstRelayValue());
    SetField(kMeaningFieldSecondRelayValue, GetSecondRelayValue());
    SetField(kMeaningFieldBeloteAllowed, Flag(gRuleBeloteAllowed.current));
    // Bid indexes 0 to 3 are the first turn of the four players; index 4 opens the second round.
    SetField(kMeaningFieldFirstRound, Flag(bidIndex < 4));
}

// The two fields that follow the bid's value.
void FillValueFields(int n, int valueCode, int bidder, bool forceNotOneStep)
{
    // Must be written before the next field, which reads it back: a code that is no value bid has
    // then already become kNone.
    SetField(kMeaningFieldValueCode, IsValueBid(valueCode) ? valueCode : kNone);
    SetField(kMeaningFieldNotOneStepOverOpponents,
             forceNotOneStep ? 1 : Flag(!IsOneStepOverOpponents(n, bidder, gBidMeaningContext[kMeaningFieldValueCode])));
}

// The bid's code and what the auction before it holds of its suit.
void FillCodeFields(int n, int code, int bidder)
{
    // The suit is the distance from kBidClubs. A pass, a double or another code without a suit
    // gives kNone, and the suit queries below are still asked with it.
    const int suit = IsSuitBid(code) ? code - kBidClubs : kNone;
    const int partner = GetPartner(bidder), opponent = GetNextPlayer(bidder);
    SetField(kMeaningFieldCode, code);
    SetField(kMeaningFieldSuit, suit);
    SetField(kMeaningFieldTeamBidSuit, HasTeamBidSuit(n, bidder, suit));
    // The next player stands for the opposing team, since the query answers for a player's team.
    SetField(kMeaningFieldOpponentsBidSuit, HasTeamBidSuit(n, opponent, suit));
    SetField(kMeaningFieldAcesToShow, CountAcesStillToShow(n, bidder, suit));
    SetField(kMeaningFieldBidderLeadsSuit, LeadsSuitForTeam(n, bidder, suit));
    SetField(kMeaningFieldPartnerLeadsSuit, LeadsSuitForTeam(n, partner, suit));
}

// What the auction before the bid holds, whatever the bid's suit.
void FillAuction(int n, int bidder)
{
    const int partner = GetPartner(bidder), opponent = GetNextPlayer(bidder);
    const int lastSuitBid = FindLastSuitBid(n);
    SetField(kMeaningFieldBidderMadeNoSuitBid, HasNoSuitBid(n, bidder));
    SetField(kMeaningFieldTeamMadeNoSuitBid, HasTeamMadeNoSuitBid(n, bidder));
    // The index is negative when no suit has been bid, so it is tested before the record is read.
    SetField(kMeaningFieldLastSuitBidByOpponents,
             Flag(lastSuitBid >= 0 && AreOpponents(gBidRecords[lastSuitBid].player, bidder)));
    SetField(kMeaningFieldTeamLastBidWinsGame, DoesTeamLastSuitBidWinGame(n, bidder));
    SetField(kMeaningFieldOpponentsLastBidWinsGame, DoesTeamLastSuitBidWinGame(n, opponent));
    SetField(kMeaningFieldDoubled, IsContractDoubled(n));
    SetField(kMeaningFieldPartnerTrumpLength, GetPromisedTrumpLength(n, partner));
    SetField(kMeaningFieldPartnerTopTrumps, CountTopTrumpsPromised(n, partner));
    SetField(kMeaningFieldOpponentShowedAces, HasOpponentShownAces(n, bidder));
    SetField(kMeaningFieldBidderPassedBefore, HasPlayerPassed(n, bidder));
    // The partner's first suit bid; none when he made no suit bid.
    const int partnerFirst = FindPlayerFirstSuitBid(n, partner);
    SetField(kMeaningFieldPartnerFirstSuit, partnerFirst >= 0 ? gBidRecords[partnerFirst].code - kBidClubs : kNone);
    SetField(kMeaningFieldPartnerFirstValue, partnerFirst >= 0 ? gBidRecords[partnerFirst].value : kNone);
}

// The partner's bid being answered, and the opponents' last suit bid.
void FillAnsweredAndOpponents(int n, int bidder, bool answerPartnerLastSuitBid)
{
    // The five fields get their "no answer" values first, because the row still holds those of the
    // context built before.
    SetField(kMeaningFieldAnsweredSuit, kNone);
    SetField(kMeaningFieldAnsweredValue, kNone);
    SetField(kMeaningFieldAnsweredKindIs2, 0);
    SetField(kMeaningFieldAnsweredKindIs3, 0);
    SetField(kMeaningFieldAnsweredRequest, kNone);
    // Both searches give a negative index when there is no such bid, and the defaults above then
    // stand.
    const int answered = answerPartnerLastSuitBid ? FindLastSuitBidOfPlayer(n, GetPartner(bidder))
                                                  : FindAnsweredPartnerBid(n, bidder);
    if (answered >= 0) {
        const BidRecord& r = gBidRecords[answered];
        SetField(kMeaningFieldAnsweredSuit, r.code - kBidClubs);
        // kNone here can also mean a suit bid whose value is no value bid; the answered suit tells
        // that from having no bid to answer.
        SetField(kMeaningFieldAnsweredValue, IsValueBid(r.value) ? r.value : kNone);
        SetField(kMeaningFieldAnsweredKindIs2, Flag(GetBidMeaningKind(answered) == 2));
        SetField(kMeaningFieldAnsweredKindIs3, Flag(GetBidMeaningKind(answered) == 3));
        SetField(kMeaningFieldAnsweredRequest, GetBidMeaningRequest(answered));
    }
    SetField(kMeaningFieldOpponentsSuit, kNone);
    SetField(kMeaningFieldOpponentsValue, kNone);
    const int theirs = FindLastSuitBidOfTeam(n, GetNextPlayer(bidder));
    if (theirs >= 0) {
        const BidRecord& r = gBidRecords[theirs];
        SetField(kMeaningFieldOpponentsSuit, r.code - kBidClubs);
        SetField(kMeaningFieldOpponentsValue, IsValueBid(r.value) ? r.value : kNone);
    }
}

}  // namespace

void BuildBidMeaningContext(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                            bool answerPartnerLastSuitBid)
{
    const int bidder = gBidRecords[bidIndex].player;
    // The row no longer comes from a kept context, so HashValueFreeFields must compute its hash
    // from the fields.
    gContextSource = nullptr;
    FillSeatAndOptions(bidIndex, bidder);
    FillCodeFields(bidIndex, code, bidder);
    FillValueFields(bidIndex, valueCode, bidder, forceNotOneStep);
    FillAuction(bidIndex, bidder);
    FillAnsweredAndOpponents(bidIndex, bidder, answerPartnerLastSuitBid);
}

namespace {

// A scan reads each candidate code with and without the partner's answer.
constexpr int kValueFreeContexts = 2 * (kBidRedouble + 1);
// Has room for one scan over the codes at one bid index and one forceNotOneStep setting. A window
// that mixes more can fill it, and KeepValueFreeContext then returns null.
ValueFreeContext gValueFreeContexts[kValueFreeContexts];
int gValueFreeContextCount = 0;
// A scan asks one bid index again and again: its kept contexts by code and options.
int gIndexedBid = -1;
// Holds pointers into gValueFreeContexts, so it has to be cleared whenever those slots are given
// up for reuse.
ValueFreeContext* gContextOfCode[kBidRedouble + 1][2][2];

ValueFreeContext** IndexedContext(int bidIndex, int code, bool forceNotOneStep, bool answerPartnerLastSuitBid)
{
    // Null means that the index does not serve this bid or code, and the caller searches the
    // window instead. A non-null result is the address of a slot, which may itself still be empty.
    if (bidIndex != gIndexedBid || code < 0 || code > kBidRedouble) return nullptr;
    return &gContextOfCode[code][forceNotOneStep ? 1 : 0][answerPartnerLastSuitBid ? 1 : 0];
}

// The kept context of the bid index and options for the code, or else for
// another code (sameCode false), or none.
ValueFreeContext* FindValueFreeContext(int bidIndex, int code, bool forceNotOneStep, bool answerPartnerLastSuitBid,
                                       bool& sameCode)
{
    ValueFreeContext* other = nullptr;
    for (int i = 0; i < gValueFreeContextCount; ++i) {
        ValueFreeContext& c = gValueFreeContexts[i];
        if (c.bidIndex != bidIndex || c.forceNotOneStep != forceNotOneStep ||
            c.answerPartnerLastSuitBid != answerPartnerLastSuitBid)
            continue;
        if (c.code == code) {
            sameCode = true;
            return &c;
        }
        // The first match with another code is enough as a base, because its seat, option and
        // auction fields do not depend on the code.
        if (!other) other = &c;
    }
    sameCode = false;
    return other;
}

// The context of the code, from scratch or, when another code's context of
// the same bid and options is kept, from that one with the code's fields.
void BuildContextOfCode(const ValueFreeContext* otherCode, int bidIndex, int code, int valueCode,
                        bool forceNotOneStep, bool answerPartnerLastSuitBid)
{
    if (!otherCode) return BuildBidMeaningContext(bidIndex, code, valueCode, forceNotOneStep, answerPartnerLastSuitBid);
    const int bidder = gBidRecords[bidIndex].player;
    // Saves the seat, auction and answered-bid queries. The base has zeros in its two value
    // fields, which FillValueFields replaces below.
    std::copy(std::begin(otherCode->fields), std::end(otherCode->fields), gBidMeaningContext);
    // The code fields are the ones that differ between two codes of the same bid and options; a
    // field that comes to depend on the code has to be filled here too, or the copy would keep the
    // base's value.
    FillCodeFields(bidIndex, code, bidder);
    FillValueFields(bidIndex, valueCode, bidder, forceNotOneStep);
}

bool FollowsValue(int field) { return field == kMeaningFieldValueCode || field == kMeaningFieldNotOneStepOverOpponents; }

std::uint32_t HashFieldsNotFollowingValue()
{
    // The FNV-1a pattern, taking a whole field per step. It depends on the order of the fields,
    // and two contexts that differ in their value fields alone hash the same.
    std::uint32_t h = 2166136261u;
    for (int field = 0; field < kMeaningFieldCount; ++field)
        if (!FollowsValue(field)) h = (h ^ static_cast<std::uint32_t>(gBidMeaningContext[field])) * 16777619u;
    return h;
}

void MixPair(std::uint64_t& h, const std::int32_t* pair)
{
    // The copy reads two 32-bit words as one 64-bit word without breaking the alignment or
    // aliasing rules.
    std::uint64_t chunk;
    std::memcpy(&chunk, pair, sizeof chunk);
    h = (h ^ chunk) * 0x100000001b3ull;
    // A multiplication carries changes upwards only, while the table slot is taken from the low
    // bits of the hash. The shift brings the high bits down to them.
    h ^= h >> 31;
}

// The first four words name the bid; the rest is what the auction before it holds.
constexpr int kBidWords = 4;

void WriteBidOfInputs(int code, int valueCode, bool forceNotOneStep, bool answerPartnerLastSuitBid,
                      BidContextInputs& inputs)
{
    const int bid[kBidWords] = {code, valueCode, Flag(forceNotOneStep), Flag(answerPartnerLastSuitBid)};
    std::memcpy(inputs.words, bid, sizeof bid);
    // Starts from the auction's hash, so ReadAuctionInputs must have filled the inputs first.
    // Another code at the same bid then costs two mixing steps and no new reading of the auction.
    std::uint64_t h = inputs.auctionHash;
    MixPair(h, inputs.words);
    MixPair(h, inputs.words + 2);
    inputs.hash = h;
}

bool ReadAuctionInputs(int bidIndex, BidContextInputs& inputs)
{
    // An index equal to kMaxBids still fits, because the bids stored are those before it: 24 bids
    // take 16 + 9 * 24 = 232 words, the size of the array.
    if (bidIndex < 0 || bidIndex >= kBidRecordCount || bidIndex > BidContextInputs::kMaxBids) return false;
    const int bidder = gBidRecords[bidIndex].player;
    // The closing 0 pads the header to twelve words, so that MixPair below takes whole pairs.
    const int header[BidContextInputs::kHeaderWords - kBidWords] = {
        bidIndex, bidder, gDealer, Flag(gCounterClockwise), Flag(gRuleSacrificeBids.current), gRuleOpening80Type.current,
        GetFirstRelayValue(), GetSecondRelayValue(), Flag(gRuleBeloteAllowed.current),
        DoesTeamLastSuitBidWinGame(bidIndex, bidder), DoesTeamLastSuitBidWinGame(bidIndex, GetNextPlayer(bidder)), 0};
    // Leaves the first four words alone; WriteBidOfInputs fills them, and the final hash with
    // them.
    std::int32_t* w = inputs.words + kBidWords;
    std::memcpy(w, header, sizeof header);
    w += BidContextInputs::kHeaderWords - kBidWords;
    static_assert(sizeof(BidRecord) == 3 * sizeof(std::int32_t) && BidContextInputs::kWordsPerBid == 4 + kBidMeaningFields);
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int i = kBidWords; i < BidContextInputs::kHeaderWords; i += 2) MixPair(h, inputs.words + i);
    for (int i = 0; i < bidIndex; ++i, w += BidContextInputs::kWordsPerBid) {
        std::memcpy(w, &gBidRecords[i], sizeof(BidRecord));
        w[3] = gExtraStrengthExplained[i];
        // The meaning words stay out of the hash but are compared by operator==, so two auctions
        // that differ only there share a slot without being taken for one another.
        std::memcpy(w + 4, gBidMeanings[i], sizeof gBidMeanings[i]);
        // The meanings follow from the bids nearly always: the bids spread the hash enough.
        MixPair(h, w);
        MixPair(h, w + 2);
    }
    // Words in use: 16 + 9 * bidIndex, so 61 for bid index 5. What lies beyond is not written and
    // must not be compared.
    inputs.length = static_cast<int>(w - inputs.words);
    inputs.auctionHash = h;
    return true;
}

// The value-free contexts of earlier scans, kept by their inputs: a later
// scan whose auction reads the same takes the context, with the tag its
// reader left, without building it. A window entry names its source, by slot
// and serial, to hand the tag back when the window closes.
struct ValueFreeOfInputs {
    std::uint32_t serial = 0;  // 0 while unused, else new at every store
    BidContextInputs inputs{};
    ValueFreeContext context{};
};
constexpr std::size_t kValueFreeOfInputs = 1024;
// Each hash has one possible slot, so storing new inputs there replaces the ones before.
ValueFreeOfInputs gValueFreeOfInputs[kValueFreeOfInputs];
std::uint32_t gLastValueFreeSerial = 0;
struct SourceOfContext {
    ValueFreeOfInputs* stored = nullptr;
    std::uint32_t serial = 0;
};
// Runs parallel to gValueFreeContexts: entry i names the source of window context i, or has a null
// pointer when that context was not stored.
SourceOfContext gSourceOfContext[kValueFreeContexts];
// What the auction holds before the window's bid, read once per window.
BidContextInputs gWindowInputs;
int gWindowInputsBid = -1;

void HandTagsBack()
{
    for (int i = 0; i < gValueFreeContextCount; ++i) {
        const SourceOfContext& source = gSourceOfContext[i];
        // The serial differs when another context has taken the slot since. The tag then belongs
        // to inputs no longer stored and is dropped.
        if (source.stored && source.stored->serial == source.serial)
            source.stored->context.readerTag = gValueFreeContexts[i].readerTag;
    }
}

// Builds the value-free context of the code into c.
void BuildValueFreeContext(ValueFreeContext& c, const ValueFreeContext* otherCode, int bidIndex, int code,
                           bool forceNotOneStep, bool answerPartnerLastSuitBid)
{
    // Passing true skips the one-step query, whose answer would be thrown away: both value fields
    // are zeroed below. The real option is kept in c for later refills.
    BuildContextOfCode(otherCode, bidIndex, code, kNone, true, answerPartnerLastSuitBid);
    c.bidIndex = bidIndex;
    c.code = code;
    c.forceNotOneStep = forceNotOneStep;
    c.answerPartnerLastSuitBid = answerPartnerLastSuitBid;
    c.hash = HashFieldsNotFollowingValue();
    c.readerTag = 0;
    std::copy(std::begin(gBidMeaningContext), std::end(gBidMeaningContext), c.fields);
    c.fields[kMeaningFieldValueCode] = 0;
    c.fields[kMeaningFieldNotOneStepOverOpponents] = 0;
}

}  // namespace

void ForgetValueFreeContexts()
{
    // Comes before the count is reset, since the count bounds the loop over the window. The table
    // keyed by inputs is left as it is, for later windows.
    HandTagsBack();
    gValueFreeContextCount = 0;
    gWindowInputsBid = -1;
    gIndexedBid = -1;
    for (auto& byForce : gContextOfCode)
        for (auto& byAnswer : byForce) std::fill(std::begin(byAnswer), std::end(byAnswer), nullptr);
    // The window's slots will be reused, so a source left pointing at one could give the hash of
    // another context.
    gContextSource = nullptr;
}

void MapValueFreeContextPages()
{
    MapTablePages(gValueFreeOfInputs);
    MapTablePages(gValueFreeContexts);
}

// The hash kept with the source equals a fresh one, because filling in a value changes just the
// two fields left out of it.
std::uint32_t HashValueFreeFields() { return gContextSource ? gContextSource->hash : HashFieldsNotFollowingValue(); }

ValueFreeContext* KeepValueFreeContext(int bidIndex, int code, bool forceNotOneStep, bool answerPartnerLastSuitBid)
{
    // The quick path for repeated questions about the window's first bid index; other indexes go
    // through the search below.
    ValueFreeContext** indexed = IndexedContext(bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid);
    if (indexed && *indexed) return *indexed;
    bool sameCode = false;
    ValueFreeContext* kept = FindValueFreeContext(bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid, sameCode);
    // With sameCode false, kept is a context of another code, or null, and serves as the base for
    // building.
    if (sameCode) return kept;
    if (gValueFreeContextCount == kValueFreeContexts) return nullptr;
    SourceOfContext& source = gSourceOfContext[gValueFreeContextCount];
    ValueFreeContext& c = gValueFreeContexts[gValueFreeContextCount++];
    BidContextInputs& inputs = gWindowInputs;
    // The slot may still name a source from an earlier window, and HandTagsBack would follow it.
    source = {};
    // The auction is read again only when the bid index changes. An auction too long to pack
    // leaves -1, and the context is then built without being stored.
    if (gWindowInputsBid != bidIndex) gWindowInputsBid = ReadAuctionInputs(bidIndex, inputs) ? bidIndex : -1;
    if (gWindowInputsBid == bidIndex) {
        // The value is kNone because the stored context must serve whatever value is read later.
        WriteBidOfInputs(code, kNone, forceNotOneStep, answerPartnerLastSuitBid, inputs);
        ValueFreeOfInputs& stored = gValueFreeOfInputs[inputs.hash % kValueFreeOfInputs];
        // Serial 0 marks an unused slot. Otherwise the full comparison decides, since different
        // inputs can fall into the same slot.
        if (stored.serial == 0 || !(stored.inputs == inputs)) {
            BuildValueFreeContext(c, kept, bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid);
            stored.serial = ++gLastValueFreeSerial;
            stored.inputs = inputs;
            stored.context = c;
        } else {
            // Brings the reader's tag along with the fields. The bid index, code and options need
            // no correction, as they are among the inputs just compared.
            c = stored.context;
        }
        source = {&stored, stored.serial};
    } else {
        BuildValueFreeContext(c, kept, bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid);
    }
    // The first bid index kept in a window becomes the indexed one until the window closes.
    if (gIndexedBid < 0) gIndexedBid = bidIndex;
    if (ValueFreeContext** slot = IndexedContext(bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid)) *slot = &c;
    return &c;
}

int NotOneStepFieldAt(const ValueFreeContext& kept, int valueCode)
{
    // Gives the same answer as FillValueFields but leaves gBidMeaningContext untouched, so a
    // reader can learn the field without filling the context.
    if (kept.forceNotOneStep) return 1;
    const int value = IsValueBid(valueCode) ? valueCode : kNone;
    return Flag(!IsOneStepOverOpponents(kept.bidIndex, gBidRecords[kept.bidIndex].player, value));
}

void FillContextAtValue(const ValueFreeContext& kept, int valueCode)
{
    std::copy(std::begin(kept.fields), std::end(kept.fields), gBidMeaningContext);
    FillValueFields(kept.bidIndex, valueCode, gBidRecords[kept.bidIndex].player, kept.forceNotOneStep);
    // Keeps the address and not a copy, so kept has to stay in place for as long as this context
    // is current.
    gContextSource = &kept;
}

void BuildBidMeaningContextAtValue(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                                   bool answerPartnerLastSuitBid)
{
    const ValueFreeContext* kept = KeepValueFreeContext(bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid);
    if (kept) return FillContextAtValue(*kept, valueCode);
    // The window is full. Another code's context may still serve as the base, but the result is
    // not kept.
    bool sameCode = false;
    BuildContextOfCode(FindValueFreeContext(bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid, sameCode),
                       bidIndex, code, valueCode, forceNotOneStep, answerPartnerLastSuitBid);
    // BuildContextOfCode leaves the source as it was when it copies from a base, and the old
    // source's hash would not fit this code.
    gContextSource = nullptr;
}


bool ReadBidContextInputs(int bidIndex, int code, int valueCode, bool forceNotOneStep, bool answerPartnerLastSuitBid,
                          BidContextInputs& inputs)
{
    // Fills the caller's own inputs and leaves the window's alone. The auction part goes first
    // because the bid's hash continues from it.
    if (!ReadAuctionInputs(bidIndex, inputs)) return false;
    WriteBidOfInputs(code, valueCode, forceNotOneStep, answerPartnerLastSuitBid, inputs);
    return true;
}

bool operator==(const BidContextInputs& a, const BidContextInputs& b)
{
    // The hash and length turn away nearly all differing inputs cheaply. The words still decide,
    // since the hash leaves out the stored meanings.
    return a.hash == b.hash && a.length == b.length &&
           std::memcmp(a.words, b.words, sizeof(std::int32_t) * static_cast<std::size_t>(a.length)) == 0;
}
