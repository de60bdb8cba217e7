#include "ai/play/play_deductions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ai/bidding/auction_deductions.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions_early.h"
#include "ai/play/play_deductions_late.h"
#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

namespace {

constexpr int kStepsPerTrick = 5;
constexpr int kRuleCount = 27;

using DeductionRule = void (*)(PlayStepContext&);
using DeductionTrigger = bool (*)(const PlayStepContext&);

// The relations of the step's card to its trick (lead, follow, discard,
// ruff) at which a rule's trigger can hold, as the trigger tests them.
constexpr std::uint8_t kLeadCard = 1, kFollowCard = 2, kDiscardCard = 4, kRuffCard = 8, kAnyCard = 15;

struct RuleEntry {
    DeductionRule apply;
    DeductionTrigger mayApply;
    bool leadsOnly;   // reads nothing but the first card of a trick
    std::uint8_t relations;
    bool triggerReadsLevel;   // the trigger may answer otherwise at another level
};

// The rules in the order they are applied; the auction rules (0, 23, 24) read
// no step and have no entry.
constexpr RuleEntry kDeductionRules[kRuleCount] = {
    {nullptr, nullptr, false, 0, false},
    {ApplyDeductionRule1, MayApplyDeductionRule1, true, kAnyCard, true},
    {ApplyDeductionRule2, MayApplyDeductionRule2, true, kAnyCard, false},
    {ApplyDeductionRule3, MayApplyDeductionRule3, true, kAnyCard, false},
    {ApplyDeductionRule4, MayApplyDeductionRule4, true, kAnyCard, false},
    {ApplyDeductionRule5, MayApplyDeductionRule5, false, kLeadCard | kRuffCard, false},
    {ApplyDeductionRule6, MayApplyDeductionRule6, true, kAnyCard, false},
    {ApplyDeductionRule7, MayApplyDeductionRule7, false, kAnyCard, true},
    {ApplyDeductionRule8, MayApplyDeductionRule8, false, kAnyCard, true},
    {ApplyDeductionRule9, MayApplyDeductionRule9, true, kAnyCard, true},
    {ApplyDeductionRule10, MayApplyDeductionRule10, true, kAnyCard, false},
    {ApplyDeductionRule11, MayApplyDeductionRule11, true, kAnyCard, false},
    {ApplyDeductionRule12, MayApplyDeductionRule12, false, kAnyCard, true},
    {ApplyDeductionRule13, MayApplyDeductionRule13, false, kAnyCard, true},
    {ApplyDeductionRule14, MayApplyDeductionRule14, false, kAnyCard, true},
    {ApplyDeductionRule15, MayApplyDeductionRule15, false, kAnyCard, false},
    {ApplyDeductionRule16, MayApplyDeductionRule16, false, kFollowCard, false},
    {ApplyDeductionRule17, MayApplyDeductionRule17, false, kDiscardCard, true},
    {ApplyDeductionRule18, MayApplyDeductionRule18, false, kAnyCard, false},
    {ApplyDeductionRule19, MayApplyDeductionRule19, false, kAnyCard, false},
    {ApplyDeductionRule20, MayApplyDeductionRule20, false, kFollowCard | kDiscardCard, true},
    {ApplyDeductionRule21, MayApplyDeductionRule21, false, kLeadCard, false},
    {ApplyDeductionRule22, MayApplyDeductionRule22, false, kLeadCard, true},
    {nullptr, nullptr, false, 0, false},
    {nullptr, nullptr, false, 0, false},
    {ApplyDeductionRule25, MayApplyDeductionRule25, false, kAnyCard, false},
    {ApplyDeductionRule26, MayApplyDeductionRule26, false, kDiscardCard, true},
};

// The plain walk: every rule reads every step, and every call builds its walk
// afresh (the tests compare the two).
bool gPlainWalk = false;

bool IsPlainSuit(int suit) { return !IsSuitTrump(suit); }

// The anti-squeeze reading below may change the record of such a step with
// the vision: every rule reads it.
bool MayAdjustAntiSqueezeSignal(const PlayStepContext& c) { return c.cardsInHand == 2 && c.slot >= kJack; }

// A defender squeezed down to two cards who throws a high card while no
// plain suit can hold anything above it is read as keeping his guard. The
// record the rule reads is then a copy with that reading.
const PlayStepMeaning* AdjustAntiSqueezeSignal(const PlayStepContext& c, const PlayStepMeaning& kept)
{
    if (!MayAdjustAntiSqueezeSignal(c)) return &kept;
    gPlayStepContext = c;
    if (!IsAntiSqueezeSignalDiscard(kept)) return &kept;
    for (int s = 0; s < 4; ++s)
        if (IsPlainSuit(s) && MayHaveHeldRangeCardAtTime(c.view, c.level, c.step, c.player, s, c.slot + 1, 9))
            return &kept;
    gPlayStepMeaning = kept;
    gPlayStepMeaning.AntiSqueezeSignal = 2;
    return &gPlayStepMeaning;
}

void ApplyAuctionRule(int rule, int view, int level)
{
    if (rule == 0) DeduceFromCoincheAuction(view, level, gAuctionDeductionDone);
    else if (rule == 23) DeduceFromSuitBid(view, level, gSuitBidDeductionDone);
    else DeduceTakerMasterCards(view, level, gMasterCardDeductionDone);
}

// The step contexts of the walk (one view and level), from the history alone,
// and the records of the steps.
struct StepCache {
    PlayStepContext contexts[kPlayStepCount];
    // Each step's record as read from its stored fields, kept while they stay.
    bool meaningRead[kPlayStepCount] = {};
    int meaningFields[kPlayStepCount][kPlayMeaningFieldCount];
    PlayStepMeaning meanings[kPlayStepCount];
};
StepCache gStepCache;
const KeptTablePages kStepCachePages(gStepCache);

// A card of the led suit, read from the history alone.
bool FollowsSuit(int step)
{
    const int first = step - step % kStepsPerTrick;
    return step != first && gPlayHistory[step].suit == gPlayHistory[first].suit;
}

// The steps of the rules' walks for one view and level up to the last step:
// the cards of the hands the view does not know, and for each rule the steps
// it may read something into (its trigger holds, decided when the walk is
// built from what does not change while the rules run). The rules that read
// leads only visit leads alone.
struct WalkStep {
    int step;
    int followCount;   // follows of his suit by the player up to this step, in a walk of every step
    const PlayStepMeaning* meaning;
};
struct Walk {
    int count = 0;
    WalkStep steps[kPlayStepCount];
    int lastLead = -1;   // the index of the last lead, -1 none
    int visitCount[kRuleCount];
    std::uint8_t visits[kRuleCount][kPlayStepCount];   // indices into steps
};
Walk gWalk;

// The record of a step for the walk (it overwrites the shared record).
const PlayStepMeaning* LoadWalkMeaning(int step)
{
    StepCache& cache = gStepCache;
    const std::size_t size = sizeof cache.meaningFields[step];
    if (!cache.meaningRead[step] || std::memcmp(cache.meaningFields[step], gPlayMeanings[step], size) != 0) {
        LoadPlayStepMeaning(step);
        cache.meanings[step] = gPlayStepMeaning;
        std::memcpy(cache.meaningFields[step], gPlayMeanings[step], size);
        cache.meaningRead[step] = true;
    }
    return &cache.meanings[step];
}

// The rules whose triggers are asked at a step: by whether the step leads
// its trick (the rules that read leads only), then by the relation of its
// card (0 lead .. 3 ruff), and apart the rules whose triggers read the level
// (asked again at the other level). The plain walk asks every rule at every
// step.
struct StepRules {
    int count[2][2][4] = {};
    int rules[2][2][4][kRuleCount] = {};
};
constexpr StepRules MakeStepRules(bool plain)
{
    StepRules r;
    for (int readers = 0; readers < 2; ++readers)
        for (int lead = 0; lead < 2; ++lead)
            for (int relation = 0; relation < 4; ++relation)
                for (int rule = 0; rule < kRuleCount; ++rule) {
                    const RuleEntry& e = kDeductionRules[rule];
                    // The auction rules read no relation.
                    if (e.relations == 0 || (e.leadsOnly && !lead)) continue;
                    if (readers && !e.triggerReadsLevel) continue;
                    if (!plain && (e.relations & (1 << relation)) == 0) continue;
                    int& count = r.count[readers][lead][relation];
                    r.rules[readers][lead][relation][count++] = rule;
                }
    return r;
}
constexpr StepRules kStepRules = MakeStepRules(false);
constexpr StepRules kEveryStepRule = MakeStepRules(true);

// The visits of the rules at one step of the walk; with levelReadersOnly,
// those of the rules whose triggers read the level alone.
void NoteVisits(Walk& walk, int index, const PlayStepContext& c, bool lead, bool levelReadersOnly)
{
    const bool everyRule = gPlainWalk || MayAdjustAntiSqueezeSignal(c);
    const StepRules& candidates = everyRule ? kEveryStepRule : kStepRules;
    const int relation = c.relation >= 0 && c.relation < 4 ? c.relation : 0;
    const int readers = levelReadersOnly ? 1 : 0;
    const int* rules = candidates.rules[readers][lead ? 1 : 0][everyRule ? 0 : relation];
    const int count = candidates.count[readers][lead ? 1 : 0][everyRule ? 0 : relation];
    gRuleStepMeaning = walk.steps[index].meaning;
    for (int i = 0; i < count; ++i) {
        const int rule = rules[i];
        if (everyRule || kDeductionRules[rule].mayApply(c))
            walk.visits[rule][walk.visitCount[rule]++] = static_cast<std::uint8_t>(index);
    }
    gRuleStepMeaning = &gPlayStepMeaning;
}

void BuildWalk(Walk& walk, int view, int level, int lastStep)
{
    walk.count = 0;
    walk.lastLead = -1;
    std::memset(walk.visitCount, 0, sizeof walk.visitCount);
    int follows[4][4] = {};
    // Nothing stores a record while the rules run: each is read once per walk.
    const PlayStepMeaning shared = gPlayStepMeaning;
    for (int step = 0; step <= lastStep && step < kPlayStepCount; ++step) {
        const PlayStep& card = gPlayHistory[step];
        if (step % kStepsPerTrick == 4 || !IsHandUnknownInView(view, card.player)) continue;
        const bool valid = IsValidPlayer(card.player) && card.suit >= 0 && card.suit < 4;
        int* count = valid ? &follows[card.player][card.suit] : nullptr;
        if (valid && FollowsSuit(step)) ++*count;
        PlayStepContext& c = gStepCache.contexts[step];
        if (!SetReplayedStepContext(step, view, level, c)) continue;
        const bool lead = step % kStepsPerTrick == 0;
        const int index = walk.count++;
        walk.steps[index] = {step, *count, LoadWalkMeaning(step)};
        if (lead) walk.lastLead = index;
        NoteVisits(walk, index, c, lead, false);
    }
    gPlayStepMeaning = shared;
}

// The walk built for the other level of the same view, replay and records,
// set to this level: the steps, contexts and records stay, and only the
// rules whose triggers read the level ask them again.
void MoveWalkToLevel(Walk& walk, int level)
{
    for (int rule = 0; rule < kRuleCount; ++rule)
        if (kDeductionRules[rule].triggerReadsLevel) walk.visitCount[rule] = 0;
    for (int index = 0; index < walk.count; ++index) {
        PlayStepContext& c = gStepCache.contexts[walk.steps[index].step];
        c.level = level;
        NoteVisits(walk, index, c, c.step % kStepsPerTrick == 0, true);
    }
}

// What the last step a rule read leaves shared once the rules are done, as
// when each step was copied there.
const PlayStepContext* gLastContext = nullptr;
const PlayStepMeaning* gLastMeaning = nullptr;
int gLastRule = -1, gLastIndex = -1;

void VisitStep(int rule, const Walk& walk, int index)
{
    const WalkStep& w = walk.steps[index];
    PlayStepContext& context = gStepCache.contexts[w.step];
    // The rules read the context and the record they are given.
    const PlayStepMeaning* meaning = AdjustAntiSqueezeSignal(context, *w.meaning);
    gRuleStepMeaning = meaning;
    gRuleStepFollowCount = kDeductionRules[rule].leadsOnly ? 0 : w.followCount;
    kDeductionRules[rule].apply(context);
    gLastContext = &context;
    gLastMeaning = meaning;
    gLastRule = rule;
    gLastIndex = index;
}

void ApplyRuleToSteps(int rule, const Walk& walk)
{
    for (int i = 0; i < walk.visitCount[rule]; ++i) VisitStep(rule, walk, walk.visits[rule][i]);
    gRuleStepMeaning = &gPlayStepMeaning;
}

// What a walk is built from besides the history of the replay: the passes of
// one level read the same walk, and the other level of the view moves it. The
// records are compared up to the last step (the triggers read those of earlier
// steps too).
struct WalkInputs {
    bool used = false;
    std::uint32_t replay = 0;
    int view = -1, level = -1, lastStep = -1, deductionLastStep = -1;
    int meanings[kPlayStepCount][kPlayMeaningFieldCount];
};
WalkInputs gWalkInputs;

std::size_t MeaningBytesUpTo(int lastStep)
{
    const int steps = lastStep + 1 < kPlayStepCount ? lastStep + 1 : kPlayStepCount;
    return steps > 0 ? sizeof gPlayMeanings[0] * static_cast<std::size_t>(steps) : 0;
}

// The walk was built for the view at some level from the same replay and
// records.
bool IsWalkBuiltForView(int view, int lastStep)
{
    const WalkInputs& in = gWalkInputs;
    if (gPlainWalk || !in.used || in.replay != gReplayCount || in.view != view) return false;
    return in.lastStep == lastStep && in.deductionLastStep == gDeductionLastStep &&
           std::memcmp(in.meanings, gPlayMeanings, MeaningBytesUpTo(lastStep)) == 0;
}

void NoteWalkInputs(int view, int level, int lastStep)
{
    WalkInputs& in = gWalkInputs;
    in.used = true;
    in.replay = gReplayCount;
    in.view = view;
    in.level = level;
    in.lastStep = lastStep;
    in.deductionLastStep = gDeductionLastStep;
    std::memcpy(in.meanings, gPlayMeanings, MeaningBytesUpTo(lastStep));
}

void StartRules(int view, int level, int lastStep)
{
    gLastContext = nullptr;
    gLastMeaning = nullptr;
    gLastRule = gLastIndex = -1;
    if (IsWalkBuiltForView(view, lastStep)) {
        if (gWalkInputs.level == level) return;
        MoveWalkToLevel(gWalk, level);
    } else {
        BuildWalk(gWalk, view, level, lastStep);
    }
    NoteWalkInputs(view, level, lastStep);
}

// The last rule's walk ends on the last step it could read: a walk of every
// step would leave that step's context and record shared. When the rule
// left that step out, the record is the step's own (a record the
// anti-squeeze reading may change is never left out).
void EndRules(int lastRule)
{
    const Walk& walk = gWalk;
    if (lastRule >= 0 && kDeductionRules[lastRule].apply != nullptr) {
        const int last = kDeductionRules[lastRule].leadsOnly ? walk.lastLead : walk.count - 1;
        if (last >= 0 && (gLastRule != lastRule || gLastIndex != last)) {
            gLastContext = &gStepCache.contexts[walk.steps[last].step];
            gLastMeaning = walk.steps[last].meaning;
        }
    }
    if (gLastContext != nullptr) gPlayStepContext = *gLastContext;
    if (gLastMeaning != nullptr && gLastMeaning != &gPlayStepMeaning) gPlayStepMeaning = *gLastMeaning;
}

}  // namespace

namespace {

void ApplyRule(int rule, const Walk& walk, int view, int level)
{
    ClearRuleCounters();
    if (kDeductionRules[rule].apply == nullptr) ApplyAuctionRule(rule, view, level);
    else ApplyRuleToSteps(rule, walk);
}

}  // namespace

void ApplyDeductionRule(int rule, int view, int level, int lastStep)
{
    if (rule < 0 || rule >= kRuleCount) return;
    StartRules(view, level, lastStep);
    ApplyRule(rule, gWalk, view, level);
    EndRules(rule);
}

void ApplyDeductionRules(int view, int level, int lastStep, int pass)
{
    if (pass == 1 && level == kLevel90) ClearSignalRecords();
    StartRules(view, level, lastStep);
    for (int rule = 0; rule < kRuleCount; ++rule) ApplyRule(rule, gWalk, view, level);
    EndRules(kRuleCount - 1);
}

void UsePlainDeductionWalk(bool plain) { gPlainWalk = plain; }
