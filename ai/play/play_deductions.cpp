#include "ai/play/play_deductions.h"

#include <cstring>

#include "ai/bidding/auction_deductions.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions_early.h"
#include "ai/play/play_deductions_late.h"
#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

namespace {

constexpr int kStepsPerTrick = 5;
constexpr int kRuleCount = 27;

using DeductionRule = void (*)(PlayStepContext&);

// The rules in the order they are applied; the auction rules (0, 23, 24) read
// no step and have no entry.
constexpr DeductionRule kDeductionRules[kRuleCount] = {
    nullptr,
    ApplyDeductionRule1,
    ApplyDeductionRule2,
    ApplyDeductionRule3,
    ApplyDeductionRule4,
    ApplyDeductionRule5,
    ApplyDeductionRule6,
    ApplyDeductionRule7,
    ApplyDeductionRule8,
    ApplyDeductionRule9,
    ApplyDeductionRule10,
    ApplyDeductionRule11,
    ApplyDeductionRule12,
    ApplyDeductionRule13,
    ApplyDeductionRule14,
    ApplyDeductionRule15,
    ApplyDeductionRule16,
    ApplyDeductionRule17,
    ApplyDeductionRule18,
    ApplyDeductionRule19,
    ApplyDeductionRule20,
    ApplyDeductionRule21,
    ApplyDeductionRule22,
    nullptr,
    nullptr,
    ApplyDeductionRule25,
    ApplyDeductionRule26,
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

// The step contexts of one view and level, valid while the level stays as
// it was when they were set: most rules change nothing at most steps, and
// setting a context is the costly part of a walk.
struct ContextCache {
    int view = -1, level = -1;
    int table[4][10];
    int min[4][4], max[4][4];
    bool set[kPlayStepCount];
    PlayStepContext contexts[kPlayStepCount];
};
ContextCache gContextCache;

bool IsLevelAsCached(const ContextCache& cache, int view, int level)
{
    return cache.view == view && cache.level == level &&
           std::memcmp(cache.table, gVisionTable[view][level], sizeof cache.table) == 0 &&
           std::memcmp(cache.min, gVisionMinCount[view][level], sizeof cache.min) == 0 &&
           std::memcmp(cache.max, gVisionMaxCount[view][level], sizeof cache.max) == 0;
}

void ResetContextCache(int view, int level)
{
    ContextCache& cache = gContextCache;
    cache.view = view;
    cache.level = level;
    std::memcpy(cache.table, gVisionTable[view][level], sizeof cache.table);
    std::memcpy(cache.min, gVisionMinCount[view][level], sizeof cache.min);
    std::memcpy(cache.max, gVisionMaxCount[view][level], sizeof cache.max);
    std::memset(cache.set, 0, sizeof cache.set);
}

bool SetCachedStepContext(int step, int view, int level)
{
    ContextCache& cache = gContextCache;
    if (!IsLevelAsCached(cache, view, level)) ResetContextCache(view, level);
    if (cache.set[step]) {
        gPlayStepContext = cache.contexts[step];
        return true;
    }
    if (!SetPlayStepContext(step, view, level)) return false;
    cache.contexts[step] = gPlayStepContext;
    cache.set[step] = true;
    return true;
}

void ApplyRuleToSteps(DeductionRule rule, int view, int level, int lastStep)
{
    for (int step = 0; step <= lastStep && step < kPlayStepCount; ++step) {
        if (step % kStepsPerTrick == 4 || !IsHandUnknownInView(view, gPlayHistory[step].player)) continue;
        if (!SetCachedStepContext(step, view, level)) continue;
        PlayStepContext& c = gPlayStepContext;
        if (c.relation == 1) ++gRuleFollowCount[c.player][c.suit];
        LoadPlayStepMeaning(step);
        AdjustAntiSqueezeSignal(c);
        rule(c);
    }
}

}  // namespace

namespace {

void ApplyRule(int rule, int view, int level, int lastStep)
{
    ClearRuleCounters();
    if (kDeductionRules[rule] == nullptr) ApplyAuctionRule(rule, view, level);
    else ApplyRuleToSteps(kDeductionRules[rule], view, level, lastStep);
}

}  // namespace

void ApplyDeductionRule(int rule, int view, int level, int lastStep)
{
    if (rule < 0 || rule >= kRuleCount) return;
    gContextCache.view = -1;
    ApplyRule(rule, view, level, lastStep);
}

void ApplyDeductionRules(int view, int level, int lastStep, int pass)
{
    // A new rebuild may bring another history: nothing cached survives it.
    gContextCache.view = -1;
    if (pass == 1 && level == kLevel90) ClearSignalRecords();
    for (int rule = 0; rule < kRuleCount; ++rule) ApplyRule(rule, view, level, lastStep);
}
