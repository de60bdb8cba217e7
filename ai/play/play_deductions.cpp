#include "ai/play/play_deductions.h"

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
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

namespace {

constexpr int kStepsPerTrick = 5;
constexpr int kRuleCount = 27;

using DeductionRule = void (*)(PlayStepContext&);

struct RuleEntry {
    DeductionRule apply;
    bool leadsOnly;   // reads nothing but the first card of a trick
};

// The rules in the order they are applied; the auction rules (0, 23, 24) read
// no step and have no entry.
constexpr RuleEntry kDeductionRules[kRuleCount] = {
    {nullptr, false},
    {ApplyDeductionRule1, true},
    {ApplyDeductionRule2, true},
    {ApplyDeductionRule3, true},
    {ApplyDeductionRule4, true},
    {ApplyDeductionRule5, false},
    {ApplyDeductionRule6, true},
    {ApplyDeductionRule7, false},
    {ApplyDeductionRule8, false},
    {ApplyDeductionRule9, true},
    {ApplyDeductionRule10, true},
    {ApplyDeductionRule11, true},
    {ApplyDeductionRule12, false},
    {ApplyDeductionRule13, false},
    {ApplyDeductionRule14, false},
    {ApplyDeductionRule15, false},
    {ApplyDeductionRule16, false},
    {ApplyDeductionRule17, false},
    {ApplyDeductionRule18, false},
    {ApplyDeductionRule19, false},
    {ApplyDeductionRule20, false},
    {ApplyDeductionRule21, false},
    {ApplyDeductionRule22, false},
    {nullptr, false},
    {nullptr, false},
    {ApplyDeductionRule25, false},
    {ApplyDeductionRule26, false},
};

bool IsPlainSuit(int suit) { return !IsSuitTrump(suit); }

// A defender squeezed down to two cards who throws a high card while no
// plain suit can hold anything above it is read as keeping his guard.
void AdjustAntiSqueezeSignal(const PlayStepContext& c)
{
    PlayStepMeaning& m = gPlayStepMeaning;
    if (c.cardsInHand != 2 || c.slot < kJack || !IsAntiSqueezeSignalDiscard(m)) return;
    for (int s = 0; s < 4; ++s)
        if (IsPlainSuit(s) && MayHaveHeldRangeCardAtTime(c.view, c.level, c.step, c.player, s, c.slot + 1, 9))
            return;
    m.AntiSqueezeSignal = 2;
}

void ApplyAuctionRule(int rule, int view, int level)
{
    if (rule == 0) DeduceFromCoincheAuction(view, level, gAuctionDeductionDone);
    else if (rule == 23) DeduceFromSuitBid(view, level, gSuitBidDeductionDone);
    else DeduceTakerMasterCards(view, level, gMasterCardDeductionDone);
}

// The step contexts of one view and level, valid until the level is next
// propagated (every change of it is): most rules change nothing at most
// steps, and setting a context is the costly part of a walk. The records of
// the steps are read once per rebuild.
struct StepCache {
    int view = -1, level = -1;
    std::uint32_t propagations = 0;
    bool set[kPlayStepCount];
    PlayStepContext contexts[kPlayStepCount];
    bool loaded[kPlayStepCount];
    PlayStepMeaning meanings[kPlayStepCount];
};
StepCache gStepCache;

void ResetStepCache()
{
    gStepCache.view = -1;
    std::memset(gStepCache.loaded, 0, sizeof gStepCache.loaded);
}

// The context of a step at the view and level as they stand, or null for a
// step that holds no card.
PlayStepContext* CachedStepContext(int step, int view, int level)
{
    StepCache& cache = gStepCache;
    if (cache.view != view || cache.level != level || cache.propagations != gPropagationCount) {
        cache.view = view;
        cache.level = level;
        cache.propagations = gPropagationCount;
        std::memset(cache.set, 0, sizeof cache.set);
    }
    if (cache.set[step]) return &cache.contexts[step];
    if (!SetReplayedStepContext(step, view, level, cache.contexts[step])) return nullptr;
    cache.set[step] = true;
    return &cache.contexts[step];
}

void LoadCachedStepMeaning(int step)
{
    StepCache& cache = gStepCache;
    if (!cache.loaded[step]) {
        LoadPlayStepMeaning(step);
        cache.meanings[step] = gPlayStepMeaning;
        cache.loaded[step] = true;
    }
    gPlayStepMeaning = cache.meanings[step];
}

// A card of the led suit, read from the history alone.
bool FollowsSuit(int step)
{
    const int first = step - step % kStepsPerTrick;
    return step != first && gPlayHistory[step].suit == gPlayHistory[first].suit;
}

// The steps a rule's walk visits for one view up to the last step: the cards
// of the hands the view does not know, and whether each counts as a follow.
struct WalkStep {
    int step;
    bool lead;
    bool follows;
    int player, suit;
};
struct Walk {
    int count = 0;
    WalkStep steps[kPlayStepCount];
};

void BuildWalk(Walk& walk, int view, int lastStep)
{
    walk.count = 0;
    for (int step = 0; step <= lastStep && step < kPlayStepCount; ++step) {
        const PlayStep& card = gPlayHistory[step];
        if (step % kStepsPerTrick == 4 || !IsHandUnknownInView(view, card.player)) continue;
        const bool follows = FollowsSuit(step) && IsValidPlayer(card.player) && card.suit >= 0 && card.suit < 4;
        walk.steps[walk.count++] = WalkStep{step, step % kStepsPerTrick == 0, follows, card.player, card.suit};
    }
}

void ApplyRuleToSteps(const RuleEntry& rule, const Walk& walk, int view, int level)
{
    const PlayStepContext* last = nullptr;
    for (int i = 0; i < walk.count; ++i) {
        const WalkStep& w = walk.steps[i];
        if (w.follows) ++gRuleFollowCount[w.player][w.suit];
        if (rule.leadsOnly && !w.lead) continue;
        PlayStepContext* context = CachedStepContext(w.step, view, level);
        if (context == nullptr) continue;
        // The rules read the context they are given; the anti-squeeze reading
        // below reads the shared one.
        PlayStepContext& c = *context;
        LoadCachedStepMeaning(w.step);
        if (c.cardsInHand == 2) gPlayStepContext = c;
        AdjustAntiSqueezeSignal(c);
        rule.apply(c);
        last = context;
    }
    if (last != nullptr) gPlayStepContext = *last;
}

}  // namespace

namespace {

void ApplyRule(int rule, const Walk& walk, int view, int level)
{
    ClearRuleCounters();
    if (kDeductionRules[rule].apply == nullptr) ApplyAuctionRule(rule, view, level);
    else ApplyRuleToSteps(kDeductionRules[rule], walk, view, level);
}

Walk gWalk;

}  // namespace

void ApplyDeductionRule(int rule, int view, int level, int lastStep)
{
    if (rule < 0 || rule >= kRuleCount) return;
    ResetStepCache();
    BuildWalk(gWalk, view, lastStep);
    ApplyRule(rule, gWalk, view, level);
}

void ApplyDeductionRules(int view, int level, int lastStep, int pass)
{
    // A new rebuild may bring another history: nothing cached survives it.
    ResetStepCache();
    if (pass == 1 && level == kLevel90) ClearSignalRecords();
    BuildWalk(gWalk, view, lastStep);
    for (int rule = 0; rule < kRuleCount; ++rule) ApplyRule(rule, gWalk, view, level);
}
