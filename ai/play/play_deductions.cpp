#include "ai/play/play_deductions.h"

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

void ApplyRuleToSteps(DeductionRule rule, int view, int level, int lastStep)
{
    for (int step = 0; step <= lastStep && step < kPlayStepCount; ++step) {
        if (step % kStepsPerTrick == 4 || !IsHandUnknownInView(view, gPlayHistory[step].player)) continue;
        if (!SetPlayStepContext(step, view, level)) continue;
        PlayStepContext& c = gPlayStepContext;
        if (c.relation == 1) ++gRuleFollowCount[c.player][c.suit];
        LoadPlayStepMeaning(step);
        AdjustAntiSqueezeSignal(c);
        rule(c);
    }
}

}  // namespace

void ApplyDeductionRules(int view, int level, int lastStep, int pass)
{
    for (int rule = 0; rule < kRuleCount; ++rule) {
        ClearRuleCounters();
        if (rule == 0 && pass == 1 && level == kLevel90) ClearSignalRecords();
        if (kDeductionRules[rule] == nullptr) ApplyAuctionRule(rule, view, level);
        else ApplyRuleToSteps(kDeductionRules[rule], view, level, lastStep);
    }
}
