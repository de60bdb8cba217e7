#include "ai/bidding/bid_meanings.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_meaning_context.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/table_pages.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

BidMeaning gBidMeaning;
int gBidMeanings[kBidRecordCount][kBidMeaningFields];

namespace {
void MapKeptMeaningPages();
}  // namespace

void ClearBidMeanings()
{
    for (auto& stored : gBidMeanings) std::fill(std::begin(stored), std::end(stored), kNone);
    gBidMeaning = BidMeaning{};
    // The first coinchée deal maps the kept meanings' tables before its
    // first decision reads them.
    static bool mapped = false;
    if (!mapped && IsCoinchee()) {
        mapped = true;
        MapKeptMeaningPages();
    }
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

namespace {

// Meaning codes 20-39 give these trump holdings, in code order.
constexpr int kTrumpsOfCode[20] = {0, 2, 1, 3, 4, 5, 6, 18, 7, 8, 16, 17, 9, 13, 19, 10, 14, 11, 12, 15};

// Runs a table while nothing is selected yet.
void RunIfUnselected(RuleScript script)
{
    if (gRuleSelCount == 0) RunMeaningRules(script);
}

void RunAnswerMeaningRules(bool withRebids)
{
    for (RuleScript script : {kAnswerRequest0Rules, kAnswerRequest1Rules, kAnswerRequest6Rules,
                              kAnswerRequest4Rules, kAnswerRequest2Rules, kAnswerRequest5Rules,
                              kAnswerRequest3Rules, kAnswerOtherRequestRules})
        RunIfUnselected(script);
    if (withRebids) RunIfUnselected(kRebidMeaningRules);
    for (RuleScript script : {kExtraStrengthRules, kRescueRules, kSupportMeaningRules}) RunIfUnselected(script);
}

// The tables of a suit bid at a value code, in order; the flag says whether
// the answers follow and, when they do, whether with the rebids.
struct SuitBidChain {
    RuleScript first, second, third;
    bool answers, rebids;
};

SuitBidChain ChainOfValue(int valueCode)
{
    const bool twoAces = gRuleOpening80Type.current == 0;
    switch (valueCode) {
    case 10: return {twoAces ? kOpening80TwoAcesRules : kOpening80SmallSuitRules, nullptr, nullptr, false, false};
    case 11: return {twoAces ? kOpening90TwoAcesRules : kOpening90SmallSuitRules, kChangeOfSuit90Rules, nullptr, true, false};
    case 12: return {kOpening100Rules, kChangeOfSuit100Rules, nullptr, true, true};
    case 13: return {kOpening110Rules, kChangeOfSuit110Rules, nullptr, true, true};
    case 14: return {kOpening120Rules, kChangeOfSuit120Rules, nullptr, true, true};
    case 15: return {kOpening130Rules, kChangeOfSuit130Rules, nullptr, true, true};
    case 16: return {kOpening140Rules, nullptr, nullptr, true, true};
    case 17: return {kHighBidMeaningRules, kOpening150Rules, kChangeOfSuit150Rules, true, false};
    case 18: return {kHighBidMeaningRules, nullptr, nullptr, true, false};
    case 19: case 20: case 21: return {kHighBidMeaningRules, nullptr, nullptr, false, false};
    default: return {nullptr, nullptr, nullptr, false, false};
    }
}

void SelectBidMeaningRules(int code, int valueCode)
{
    gRuleSelCount = 0;
    if (code == kBidPass) {
        RunMeaningRules(kPassMeaningRules);
    } else if (code == kBidDouble || code == kBidRedouble) {
        RunMeaningRules(kDoubleMeaningRules);
    } else if (IsSuitBid(code)) {
        const SuitBidChain chain = ChainOfValue(valueCode);
        for (RuleScript script : {chain.first, chain.second, chain.third})
            if (script) RunIfUnselected(script);
        if (chain.answers && gRuleSelCount == 0) RunAnswerMeaningRules(chain.rebids);
    }
    // A take, no-trump or all-trump bid has no conventional meaning.
}

}  // namespace

void DecodeBidMeaning(const int* codes, int count)
{
    gBidMeaning = BidMeaning{};
    for (int i = 0; codes && i < count; ++i) {
        const int c = codes[i];
        if (c < 0) continue;
        if (c < 20) gBidMeaning.kind = c == 15 ? 16 : c == 16 ? 15 : c;
        else if (c < 40) gBidMeaning.trumps = kTrumpsOfCode[c - 20];
        else if (c < 50) gBidMeaning.aces = c - 40;
        else if (c < 56) gBidMeaning.tens = c - 50;
        else if (c <= 70) gBidMeaning.request = c - 56;
    }
}

namespace {

using ContextBuilder = void (*)(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                                bool answerPartnerLastSuitBid);

// The meaning tables read nothing but the context row, and which tables run
// follows the code, the value and the 80 opening option: the same inputs give
// the same meaning and leave the same run outcome. The vision rebuilds read
// every earlier bid of the auction again at each turn and for each view.
// Every field of an unused slot is zero, so that the large tables below take
// no room in the program file: a slot is read only once written.
struct KeptMeaning {
    std::uint32_t serial = 0;  // 0 while unused, else new at every store
    int code = 0, valueCode = 0, opening80 = 0;
    int context[kMeaningFieldCount] = {};
    BidMeaning meaning{0, 0, 0, 0, 0};
    RuleRunOutcome outcome{RuleRunState{nullptr, nullptr, 0, 0, 0, 0}, 0, {}, 0, 0, {}};
};
// The value scans of a few thousand auctions meet a few thousand contexts; a
// smaller table keeps evicting meanings that the next decisions ask again,
// and a larger one kept no more of them.
constexpr std::size_t kKeptMeanings = 8192;
KeptMeaning gKeptMeanings[kKeptMeanings];
std::uint32_t gLastKeptSerial = 0;

std::size_t KeptMeaningSlot(int code, int valueCode, int opening80)
{
    std::uint32_t h = 2166136261u;
    auto mix = [&h](int v) { h = (h ^ static_cast<std::uint32_t>(v)) * 16777619u; };
    mix(code);
    mix(valueCode);
    mix(opening80);
    mix(static_cast<int>(HashValueFreeFields()));
    mix(gBidMeaningContext[kMeaningFieldValueCode]);
    mix(gBidMeaningContext[kMeaningFieldNotOneStepOverOpponents]);
    return (h ^ (h >> 16)) % kKeptMeanings;
}

bool IsKeptFor(const KeptMeaning& k, int code, int valueCode, int opening80)
{
    return k.serial != 0 && k.code == code && k.valueCode == valueCode && k.opening80 == opening80 &&
           std::equal(std::begin(k.context), std::end(k.context), std::begin(gBidMeaningContext));
}

// Whether the code has meaning tables at all; a take, no-trump or all-trump bid runs none.
bool RunsMeaningTables(int code) { return code == kBidPass || code == kBidDouble || code == kBidRedouble || IsSuitBid(code); }

// The meaning of the code over the context built, given back from the kept
// ones or found by the tables and kept; the slot that holds it.
std::size_t FindMeaningOfContext(int code, int valueCode, int opening80)
{
    const std::size_t slot = KeptMeaningSlot(code, valueCode, opening80);
    KeptMeaning& kept = gKeptMeanings[slot];
    if (IsKeptFor(kept, code, valueCode, opening80)) {
        RestoreRuleRunOutcome(kept.outcome);
        gBidMeaning = kept.meaning;
        return slot;
    }
    SelectBidMeaningRules(code, valueCode);
    if (gRuleSelCount > 0) DecodeBidMeaning(gRuleSelIds, gRuleSelIdCount);
    kept.serial = ++gLastKeptSerial;
    kept.code = code;
    kept.valueCode = valueCode;
    kept.opening80 = opening80;
    std::copy(std::begin(gBidMeaningContext), std::end(gBidMeaningContext), kept.context);
    kept.meaning = gBidMeaning;
    CaptureRuleRunOutcome(kept.outcome);
    return slot;
}

bool IsInterpretable(int bidIndex) { return IsRecordIndex(bidIndex) && IsValidPlayer(gBidRecords[bidIndex].player); }

void Interpret(ContextBuilder build, int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep,
               std::uint8_t answerPartnerLastSuitBid)
{
    gBidMeaning = BidMeaning{};
    if (!IsInterpretable(bidIndex)) return;
    build(bidIndex, code, valueCode, forceNotOneStep != 0, answerPartnerLastSuitBid != 0);
    if (RunsMeaningTables(code)) FindMeaningOfContext(code, valueCode, gRuleOpening80Type.current);
    gRuleSelCount = 0;
}

// A value scan asks the meanings of a few codes at many values, each the
// first time in the decision. The contexts of one code that differ only in
// the two fields that follow the value make a family; a family remembers
// which kept meaning each of its values found, so that a later decision
// meeting the family again is given each value's meaning without building
// and comparing the whole context. A slot's serial tells whether it still
// holds that meaning.
// A kept meaning by slot, and the slot's serial when it was found there (0
// for none: serials start at 1).
struct MeaningRef {
    std::int32_t slot = 0;
    std::uint32_t serial = 0;
};

MeaningRef RefOfSlot(std::size_t slot) { return {static_cast<std::int32_t>(slot), gKeptMeanings[slot].serial}; }

// Gives the meaning, and the run outcome unless the caller runs its own
// tables before anything reads one, back when the slot still holds them.
bool GiveBackKeptMeaning(const MeaningRef& ref, bool withOutcome = true)
{
    const KeptMeaning& kept = gKeptMeanings[ref.slot];
    if (ref.serial == 0 || kept.serial != ref.serial) return false;
    if (withOutcome) RestoreRuleRunOutcome(kept.outcome);
    gBidMeaning = kept.meaning;
    return true;
}
// A family's meaning at a value: the slot that keeps it with its run
// outcome, and the meaning itself in small form, which follows from the
// family's context and the value alone and so holds while the family does;
// the value scans read it without the slot.
struct ValueMeaning {
    MeaningRef ref;
    std::int8_t meaning[5] = {};  // kind, trumps, aces, tens, request
    bool known = false;
};

void KeepSmallMeaning(ValueMeaning& v, const BidMeaning& m)
{
    const std::int32_t fields[5] = {m.kind, m.trumps, m.aces, m.tens, m.request};
    for (std::int32_t f : fields)
        if (f < INT8_MIN || f > INT8_MAX) return;
    for (int i = 0; i < 5; ++i) v.meaning[i] = static_cast<std::int8_t>(fields[i]);
    v.known = true;
}

BidMeaning SmallMeaning(const ValueMeaning& v)
{
    return BidMeaning{v.meaning[0], v.meaning[1], v.meaning[2], v.meaning[3], v.meaning[4]};
}

struct MeaningFamily {
    std::uint32_t serial = 0;  // 0 while unused, else new at every reuse of the entry
    int code = 0, opening80 = 0;
    int fields[kMeaningFieldCount] = {};
    ValueMeaning byValue[kNone + 1][2];
};
constexpr std::size_t kMeaningFamilies = 1024;
MeaningFamily gMeaningFamilies[kMeaningFamilies];
std::uint32_t gLastFamilySerial = 0;

MeaningFamily& FamilyOf(ValueFreeContext& context, int code, int opening80)
{
    const std::size_t index = context.readerTag & 0xffffffffu;
    if (context.readerTag != 0 && gMeaningFamilies[index].serial == context.readerTag >> 32)
        return gMeaningFamilies[index];
    const std::uint32_t h = (context.hash ^ static_cast<std::uint32_t>(code * 31 + opening80)) * 16777619u;
    const std::size_t slot = (h ^ (h >> 16)) % kMeaningFamilies;
    MeaningFamily& family = gMeaningFamilies[slot];
    if (family.serial == 0 || family.code != code || family.opening80 != opening80 ||
        !std::equal(std::begin(family.fields), std::end(family.fields), std::begin(context.fields))) {
        family.serial = ++gLastFamilySerial;
        family.code = code;
        family.opening80 = opening80;
        std::copy(std::begin(context.fields), std::end(context.fields), family.fields);
        for (auto& values : family.byValue) std::fill(std::begin(values), std::end(values), ValueMeaning{});
    }
    context.readerTag = (static_cast<std::uint64_t>(family.serial) << 32) | slot;
    return family;
}

// The vision rebuild at every turn interprets every earlier bid again, over
// an auction that only grew since the last turn. Kept by the context's
// inputs, a meaning is given back without building the context; the kept
// meaning's serial tells whether it is still held.
struct MeaningOfInputs {
    BidContextInputs inputs{};
    MeaningRef ref;
};
constexpr std::size_t kMeaningsOfInputs = 512;
MeaningOfInputs gMeaningsOfInputs[kMeaningsOfInputs];

void MapTriedCodeFamilyPages();

void MapKeptMeaningPages()
{
    MapTablePages(gKeptMeanings);
    MapTablePages(gMeaningFamilies);
    MapTablePages(gMeaningsOfInputs);
    MapValueFreeContextPages();
    MapTriedCodeFamilyPages();
    MapBidCandidatePages();
    MapMeaningFitPages();
}

}  // namespace

void InterpretBidWithOptions(int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep,
                             std::uint8_t answerPartnerLastSuitBid)
{
    BidContextInputs inputs;
    if (!IsInterpretable(bidIndex) || !RunsMeaningTables(code) ||
        !ReadBidContextInputs(bidIndex, code, valueCode, forceNotOneStep != 0, answerPartnerLastSuitBid != 0, inputs))
        return Interpret(BuildBidMeaningContext, bidIndex, code, valueCode, forceNotOneStep, answerPartnerLastSuitBid);
    MeaningOfInputs& entry = gMeaningsOfInputs[inputs.hash % kMeaningsOfInputs];
    if (!(entry.inputs == inputs && GiveBackKeptMeaning(entry.ref))) {
        gBidMeaning = BidMeaning{};
        BuildBidMeaningContext(bidIndex, code, valueCode, forceNotOneStep != 0, answerPartnerLastSuitBid != 0);
        entry = {inputs, RefOfSlot(FindMeaningOfContext(code, valueCode, gRuleOpening80Type.current))};
    }
    gRuleSelCount = 0;
}

namespace {

// A decision's scans ask the same few codes at value after value: the kept
// context and family of each code and options are found once, then read by
// the value alone. Both stand until ForgetTriedValueContexts, the family as
// long as its serial does (a family slot taken over by another context gets
// a new one, and the whole search is made again).
struct TriedCodeFamily {
    int bidIndex = -1;
    ValueFreeContext* context = nullptr;
    MeaningFamily* family = nullptr;
    std::uint32_t serial = 0;
};
TriedCodeFamily gTriedCodeFamilies[kBidRedouble + 1][2][2];

// Decisions over one auction come again and again (every first bid of a
// deal reads an empty one): each auction's tried families are kept across
// decisions by the auction's inputs, each with a copy of its code's
// value-free context, which those inputs, the code and the options fix. A
// decision over a kept auction then finds a code's family without building
// or looking up its context. Only the scans' forced not-one-step reading is
// kept. An entry is taken over by another auction only at the first tried
// code of a decision, so the decision's families keep pointing into it, and
// a family is given back only while its serial stands.
struct KeptTriedCode {
    ValueFreeContext context;
    MeaningFamily* family = nullptr;
    std::uint32_t serial = 0;
};
struct KeptAuctionFamilies {
    bool used = false;
    BidContextInputs inputs;
    KeptTriedCode codes[kBidRedouble + 1][2];
};
constexpr std::size_t kKeptAuctions = 64;
KeptAuctionFamilies gKeptAuctions[kKeptAuctions];
bool gKeepTriedFamiliesAcrossDecisions = true;
// The decision's kept auction, found at its first tried code for that bid
// index (-1 none asked yet); other bid indexes of the decision keep nothing.
KeptAuctionFamilies* gDecisionAuction = nullptr;
int gDecisionAuctionBid = -1;
BidContextInputs gDecisionInputs;

void MapTriedCodeFamilyPages()
{
    MapTablePages(gTriedCodeFamilies);
    MapTablePages(gKeptAuctions);
}

KeptAuctionFamilies* DecisionAuctionOf(int bidIndex)
{
    if (gDecisionAuctionBid == bidIndex) return gDecisionAuction;
    if (gDecisionAuctionBid != -1) return nullptr;
    gDecisionAuctionBid = bidIndex;
    gDecisionAuction = nullptr;
    if (!ReadBidContextInputs(bidIndex, 0, kNone, true, false, gDecisionInputs)) return nullptr;
    KeptAuctionFamilies& kept = gKeptAuctions[gDecisionInputs.hash % kKeptAuctions];
    if (!kept.used || !(kept.inputs == gDecisionInputs)) {
        kept.used = true;
        kept.inputs = gDecisionInputs;
        for (auto& byAnswer : kept.codes)
            for (KeptTriedCode& c : byAnswer) c.family = nullptr;
    }
    gDecisionAuction = &kept;
    return gDecisionAuction;
}

// The kept family slot of the code, for the scans' forced reading; null when
// nothing is kept for it.
KeptTriedCode* KeptTriedCodeOf(int bidIndex, int code, std::uint8_t forceNotOneStep,
                               std::uint8_t answerPartnerLastSuitBid)
{
    if (!gKeepTriedFamiliesAcrossDecisions || !forceNotOneStep || code < 0 || code > kBidRedouble) return nullptr;
    KeptAuctionFamilies* auction = DecisionAuctionOf(bidIndex);
    return auction ? &auction->codes[code][answerPartnerLastSuitBid ? 1 : 0] : nullptr;
}

TriedCodeFamily* TriedCodeFamilyOf(int code, std::uint8_t forceNotOneStep, std::uint8_t answerPartnerLastSuitBid)
{
    if (code < 0 || code > kBidRedouble) return nullptr;
    return &gTriedCodeFamilies[code][forceNotOneStep ? 1 : 0][answerPartnerLastSuitBid ? 1 : 0];
}

}  // namespace

namespace {
bool gTriedMeaningsWithOutcome = false;
}  // namespace

void GiveBackTriedMeaningsWithOutcome(bool withOutcome) { gTriedMeaningsWithOutcome = withOutcome; }
void KeepTriedFamiliesAcrossDecisions(bool keep) { gKeepTriedFamiliesAcrossDecisions = keep; }

namespace {

// Everything but a family's known meaning: out of line, so that the common
// case stays a few reads.
[[gnu::noinline]] void InterpretAtTriedValueAnew(int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep,
                                                 std::uint8_t answerPartnerLastSuitBid)
{
    const bool valueKept = valueCode >= 0 && valueCode <= kNone;
    TriedCodeFamily* tried = TriedCodeFamilyOf(code, forceNotOneStep, answerPartnerLastSuitBid);
    ValueFreeContext* context = nullptr;
    MeaningFamily* family = nullptr;
    const int opening80 = gRuleOpening80Type.current;
    KeptTriedCode* kept = nullptr;
    if (tried && valueKept && tried->bidIndex == bidIndex && tried->family->serial == tried->serial) {
        context = tried->context;
        family = tried->family;
    } else if (tried && valueKept && (kept = KeptTriedCodeOf(bidIndex, code, forceNotOneStep, answerPartnerLastSuitBid)) &&
               kept->family && kept->family->serial == kept->serial) {
        context = &kept->context;
        family = kept->family;
        *tried = {bidIndex, context, family, family->serial};
    } else {
        if (IsInterpretable(bidIndex) && RunsMeaningTables(code) && valueKept)
            context = KeepValueFreeContext(bidIndex, code, forceNotOneStep != 0, answerPartnerLastSuitBid != 0);
        if (!context)
            return Interpret(BuildBidMeaningContextAtValue, bidIndex, code, valueCode, forceNotOneStep,
                             answerPartnerLastSuitBid);
        family = &FamilyOf(*context, code, opening80);
        if (tried) *tried = {bidIndex, context, family, family->serial};
        if (kept) *kept = {*context, family, family->serial};
    }
    ValueMeaning& entry = family->byValue[valueCode][NotOneStepFieldAt(*context, valueCode)];
    if (entry.known && !gTriedMeaningsWithOutcome) {
        gBidMeaning = SmallMeaning(entry);
    } else if (!GiveBackKeptMeaning(entry.ref, gTriedMeaningsWithOutcome)) {
        gBidMeaning = BidMeaning{};
        FillContextAtValue(*context, valueCode);
        entry.ref = RefOfSlot(FindMeaningOfContext(code, valueCode, opening80));
    }
    if (!entry.known) KeepSmallMeaning(entry, gBidMeaning);
    gRuleSelCount = 0;
}

}  // namespace

void InterpretBidAtTriedValue(int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep,
                              std::uint8_t answerPartnerLastSuitBid)
{
    // The code's family found earlier in the decision, and its meaning at the
    // value known; the scans force the not-one-step field, which then needs
    // no reading of the auction.
    const TriedCodeFamily* tried = TriedCodeFamilyOf(code, forceNotOneStep, answerPartnerLastSuitBid);
    if (tried && !gTriedMeaningsWithOutcome && valueCode >= 0 && valueCode <= kNone && tried->bidIndex == bidIndex &&
        tried->family->serial == tried->serial && tried->context->forceNotOneStep) {
        const ValueMeaning& entry = tried->family->byValue[valueCode][1];
        if (entry.known) {
            gBidMeaning = SmallMeaning(entry);
            gRuleSelCount = 0;
            return;
        }
    }
    InterpretAtTriedValueAnew(bidIndex, code, valueCode, forceNotOneStep, answerPartnerLastSuitBid);
}

bool KnownTriedMeaning(int bidIndex, int code, int valueCode, std::uint8_t answerPartnerLastSuitBid,
                       BidMeaning& meaning)
{
  const TriedCodeFamily* tried = TriedCodeFamilyOf(code, 1, answerPartnerLastSuitBid);
  if (!tried || gTriedMeaningsWithOutcome || valueCode < 0 || valueCode > kNone || tried->bidIndex != bidIndex ||
      !tried->family || tried->family->serial != tried->serial || !tried->context->forceNotOneStep)
    return false;
  const ValueMeaning& entry = tried->family->byValue[valueCode][1];
  if (!entry.known) return false;
  meaning = SmallMeaning(entry);
  return true;
}

void ForgetTriedValueContexts()
{
    ForgetValueFreeContexts();
    gDecisionAuctionBid = -1;
    gDecisionAuction = nullptr;
    for (auto& byForce : gTriedCodeFamilies)
        for (auto& byAnswer : byForce) std::fill(std::begin(byAnswer), std::end(byAnswer), TriedCodeFamily{});
}

namespace {

// The meanings found while the auction stands still, by bid index, code and value.
struct KeptBidMeaning {
    int bidIndex = 0, code = 0, valueCode = 0;
    BidMeaning meaning;
    RuleRunOutcome outcome;
};
constexpr int kKeptBidMeanings = 32;
KeptBidMeaning gKeptBidMeanings[kKeptBidMeanings];
int gKeptBidMeaningCount = 0;
bool gKeepingBidMeanings = false;

const KeptBidMeaning* FindKeptBidMeaning(int bidIndex, int code, int valueCode)
{
    for (int i = 0; i < gKeptBidMeaningCount; ++i) {
        const KeptBidMeaning& k = gKeptBidMeanings[i];
        if (k.bidIndex == bidIndex && k.code == code && k.valueCode == valueCode) return &k;
    }
    return nullptr;
}

}  // namespace

void KeepBidMeaningsWhileAuctionStandsStill(bool keep)
{
    gKeepingBidMeanings = keep;
    gKeptBidMeaningCount = 0;
}

void InterpretBid(int bidIndex, int code, int valueCode)
{
    if (!gKeepingBidMeanings) return InterpretBidWithOptions(bidIndex, code, valueCode, 0, 0);
    if (const KeptBidMeaning* kept = FindKeptBidMeaning(bidIndex, code, valueCode)) {
        RestoreRuleRunOutcome(kept->outcome);
        gBidMeaning = kept->meaning;
        return;
    }
    InterpretBidWithOptions(bidIndex, code, valueCode, 0, 0);
    if (gKeptBidMeaningCount == kKeptBidMeanings) return;
    KeptBidMeaning& k = gKeptBidMeanings[gKeptBidMeaningCount++];
    k.bidIndex = bidIndex;
    k.code = code;
    k.valueCode = valueCode;
    k.meaning = gBidMeaning;
    CaptureRuleRunOutcome(k.outcome);
}

void RecordLastBidMeaning()
{
    const int last = gBidPosition - 1;
    if (last < 0 || last >= kBidRecordCount) return;
    InterpretBid(last, gBidRecords[last].code, gBidRecords[last].value);
    StoreBidMeaning(last);
}
