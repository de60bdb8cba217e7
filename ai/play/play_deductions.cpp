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
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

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

// The mask of the rules whose entry answers yes.
template <class Test>
constexpr std::uint32_t RulesWhere(Test test)
{
    std::uint32_t rules = 0;
    for (int rule = 0; rule < kRuleCount; ++rule)
        if (test(kDeductionRules[rule])) rules |= 1u << rule;
    return rules;
}

// The plain walk: every rule reads every step, and every call builds its walk
// afresh (the tests compare the two).
bool gPlainWalk = false;

}  // namespace

bool gRuleTriggerHeld = false;

namespace {

bool IsPlainSuit(int suit) { return !IsSuitTrump(suit); }

// The anti-squeeze reading below may change the record of such a step with
// the vision: a rule reads it when its trigger holds with either record.
bool MayAdjustAntiSqueezeSignal(const PlayStepContext& c) { return c.cardsInHand == 2 && c.slot >= kJack; }

// A defender squeezed down to two cards who throws a high card while no
// plain suit can hold anything above it is read as keeping his guard. The
// record the rule reads is then a copy with that reading.
// discard: the answer of the discard test at the step, kept by the walk
// while what it reads stands (see DiscardTestInputs); -1 not asked yet.
const PlayStepMeaning* AdjustAntiSqueezeSignal(const PlayStepContext& c, const PlayStepMeaning& kept,
                                               std::int8_t& discard)
{
    if (discard < 0) {
        // The test reads the step's context as the shared one.
        gPlayStepContext = c;
        discard = IsAntiSqueezeSignalDiscard(kept) ? 1 : 0;
    }
    if (discard == 0) return &kept;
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

// The records of the steps for the walks (their contexts are the replay's
// step facts, set in place to the walk's view and level).
struct StepCache {
    // Each step's record as read from its stored fields, kept while they stay
    // (they stand without a compare while no change of them was noted since
    // the serial below).
    bool meaningRead[kPlayStepCount] = {};
    int meaningFields[kPlayStepCount][kPlayMeaningFieldCount];
    std::uint64_t fieldsSerial[kPlayStepCount] = {};
    PlayStepMeaning meanings[kPlayStepCount];
    // Counts each step's reads: a walk that kept a pointer to the record
    // reads it again when the step's was read anew since.
    std::uint32_t loads[kPlayStepCount] = {};
    std::uint32_t allLoads = 0;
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
    std::uint32_t meaningLoad;   // the read of the step's record it points to (see StepCache)
    int followCount;   // follows of his suit by the player up to this step, in a walk of every step
    const PlayStepMeaning* meaning;
    PlayStepContext* context;
    bool mayAdjust;   // the anti-squeeze reading may change the record
    std::int8_t discard;   // the anti-squeeze discard test's answer, for the generation below
    std::uint32_t discardGeneration;
};

// What the anti-squeeze discard test reads besides the step's facts and
// record: while it stands, a walk step keeps the test's answer.
struct DiscardTestInputs {   // ints only: compared as bytes
    int maxCounts[4][4];   // common view, 100%
    int antiSqueezeSignal, takerTeam, trump;
};
DiscardTestInputs gDiscardTestInputs;
std::uint32_t gDiscardGeneration = 0;   // 0: no answer kept

void FollowDiscardTestInputs()
{
    DiscardTestInputs now;
    std::memcpy(now.maxCounts, gVisionMaxCount[kViewCommon][kLevel100], sizeof now.maxCounts);
    now.antiSqueezeSignal = gRuleAntiSqueezeSignal.current;
    now.takerTeam = gTakerTeam;
    now.trump = gTrump;
    if (gDiscardGeneration != 0 && std::memcmp(&now, &gDiscardTestInputs, sizeof now) == 0) return;
    gDiscardTestInputs = now;
    if (++gDiscardGeneration == 0) gDiscardGeneration = 1;
}
// The facts of the contract and the rules the triggers read.
struct TriggerGlobals {   // ints only: compared as bytes
    int cardPlayLevel, trump, taker, takerPartner, takerTeam, signalByBelote;
};
TriggerGlobals CurrentTriggerGlobals()
{
    return {gRuleCardPlayLevel.current, gTrump, gTaker, gTakerPartner, gTakerTeam, gRuleSignalByBelote.current ? 1 : 0};
}
bool operator==(const TriggerGlobals& a, const TriggerGlobals& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a walk was built from besides the history of the replay.
struct WalkInputs {
    bool used = false;   // built (the plain walk keeps none)
    std::uint32_t replay = 0;
    std::uint64_t factsSerial = 0;   // the step facts' serial counter once its steps' facts were taken
    TriggerGlobals globals;
    int leadsPlayed = -1;   // as its triggers were asked (see TriggerReads)
    std::uint32_t recordLoads = 0;   // the step records' reads once it was last set (see StepCache)
    std::uint64_t recordsSerial = 0;   // the records' change serial once their copy was taken
    int view = -1, level = -1, lastStep = -1, deductionLastStep = -1, currentPlayer = -1;
};
// Sets of steps are masks, one bit per step: a rule visits its steps in the
// order of the play, narrowing a walk to a view is one mask for every rule.
using StepMask = std::uint64_t;
static_assert(kPlayStepCount <= 64, "a step mask holds every step");
constexpr StepMask StepBit(int step) { return StepMask{1} << step; }
constexpr StepMask MakeLeadSteps()
{
    StepMask leads = 0;
    for (int step = 0; step < kPlayStepCount; step += kStepsPerTrick) leads |= StepBit(step);
    return leads;
}
constexpr StepMask kLeadSteps = MakeLeadSteps();
// The last step of the set, -1 none.
int LastStepOf(StepMask steps) { return steps == 0 ? -1 : 63 - __builtin_clzll(steps); }

struct Walk {
    StepMask held = 0;   // the steps of the walk
    StepMask adjusting = 0;   // those of its steps whose record the anti-squeeze reading may change
    WalkStep steps[kPlayStepCount];   // by step, for the steps held
    std::uint32_t visited = 0;   // the rules with a step to visit
    StepMask visits[kRuleCount];   // the steps each rule visits
    int follows[4][4];   // [player][suit] follows counted so far, for a walk extended by later steps
    WalkInputs inputs;
};
// One walk per uncertain level (70%, 90%) for the common view and one for a
// view that knows a hand: the derivations of one rebuild alternate the
// levels, and each level's walk is taken again, extended or narrowed for the
// next derivation; the common view's walks stay for the next rebuild.
constexpr int kWalkCount = 4;
Walk gWalks[kWalkCount];
// The plain walk's, built at every call and never taken again: the walks
// kept stay as they were for the next rebuild.
Walk gPlainWalkSteps;
int WalkIndex(int view, int level) { return (level == kLevel70 ? 0 : 2) + (view == kViewCommon ? 0 : 1); }

// Sets the step's context for the walk of the view and level; null for a
// step that holds no card.
PlayStepContext* SetWalkContext(int step, int view, int level)
{
    PlayStepContext* c = GetReplayedStepContext(step);
    if (c == nullptr) return nullptr;
    c->view = view;
    c->level = level;
    return c;
}

// The check of the records judged standing by their change serials against
// the records compared byte by byte (see CheckRecordJudgements).
bool gCheckRecordJudgements = false;
RecordJudgementCheck gRecordJudgementCheck;

// Notes a judgement made by the change serials against the compare, when
// checked; bytesEqual is asked only then.
template <typename BytesEqual>
void CheckRecordJudgement(bool stands, BytesEqual bytesEqual)
{
    if (!gCheckRecordJudgements) return;
    ++gRecordJudgementCheck.judged;
    if (stands != bytesEqual()) ++gRecordJudgementCheck.mismatches;
}

// Whether the records of the steps up to lastStep are those that stood at
// the serial: no change of them was noted since (then the compare would find
// them equal), or they compare equal to the copy taken then.
bool DoRecordsStand(std::uint64_t serial, int lastStep, const int (*copy)[kPlayMeaningFieldCount])
{
    const int steps = lastStep + 1 < kPlayStepCount ? lastStep + 1 : kPlayStepCount;
    if (steps <= 0) return true;
    const std::size_t bytes = sizeof gPlayMeanings[0] * static_cast<std::size_t>(steps);
    const auto bytesEqual = [&] { return std::memcmp(copy, gPlayMeanings, bytes) == 0; };
    if (PlayMeaningsChangedUpTo(lastStep) > serial) return bytesEqual();
    CheckRecordJudgement(true, bytesEqual);
    return true;
}

// The record of a step for the walk (it overwrites the shared record).
const PlayStepMeaning* LoadWalkMeaning(int step)
{
    StepCache& cache = gStepCache;
    const std::size_t size = sizeof cache.meaningFields[step];
    const auto fieldsEqual = [&] { return std::memcmp(cache.meaningFields[step], gPlayMeanings[step], size) == 0; };
    bool stands = cache.meaningRead[step] && PlayMeaningChangedAt(step) <= cache.fieldsSerial[step];
    if (stands) CheckRecordJudgement(true, fieldsEqual);
    else stands = cache.meaningRead[step] && fieldsEqual();
    if (!stands) {
        ++cache.loads[step];
        ++cache.allLoads;
        LoadPlayStepMeaning(step);
        cache.meanings[step] = gPlayStepMeaning;
        std::memcpy(cache.meaningFields[step], gPlayMeanings[step], size);
        cache.meaningRead[step] = true;
    }
    cache.fieldsSerial[step] = PlayMeaningsChangeSerial();
    return &cache.meanings[step];
}

// The rules whose triggers are asked at a step, one bit per rule: by whether
// the step leads its trick (the rules that read leads only), then by the
// relation of its card (0 lead .. 3 ruff), and apart the rules whose triggers
// read the level (asked again at the other level). The plain walk asks every
// rule at every step.
struct StepRules {
    std::uint32_t rules[2][2][4] = {};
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
                    r.rules[readers][lead][relation] |= 1u << rule;
                }
    return r;
}
constexpr StepRules kStepRules = MakeStepRules(false);
constexpr StepRules kEveryStepRule = MakeStepRules(true);
constexpr std::uint32_t kLevelReadingRules = RulesWhere([](const RuleEntry& e) { return e.triggerReadsLevel; });
constexpr std::uint32_t kLevelReadingTriggers = kStepRules.rules[1][1][0] | kStepRules.rules[1][1][1] |
                                                kStepRules.rules[1][1][2] | kStepRules.rules[1][1][3];

// Besides the step's facts, its card's flags, its record and the level, a
// trigger reads the records of earlier steps of the step's trick (the master
// card's, the lead's), a few facts of the contract and the rules, and, for
// the rules below, whether the view is the own view of the taking side's
// player to move (see IsTakingSideOwnView), the leads of the history after
// the step's trick up to the play position, or whether and by whom the
// step's trick was won by the last step the deductions read. (The
// leads before the step, which another trigger reads, stand while its facts
// do: a history that keeps them keeps every card before the step.)
constexpr std::uint32_t kViewReadingTriggers = 1u << 15;
constexpr std::uint32_t kHistoryReadingTriggers = 1u << 3;
constexpr std::uint32_t kLastStepReadingTriggers = 1u << 17 | 1u << 19 | 1u << 20;

// What those rules' triggers read, as they were asked.
struct TriggerReads {
    // The leads played up to the play position: while the step's facts
    // stand, the history up to the position they were taken at stands (it
    // only adds cards), and a card that is not a lead adds none.
    int leadsPlayed;
    int takingSideOwnView;
    int closedBy;   // the winner of the step's trick once closed by the last step read, else -1
};
bool operator==(const TriggerReads& a, const TriggerReads& b)
{
    return a.leadsPlayed == b.leadsPlayed && a.takingSideOwnView == b.takingSideOwnView && a.closedBy == b.closedBy;
}
int LeadsPlayed() { return (gPlayPosition + kStepsPerTrick - 1) / kStepsPerTrick; }
// The reads of one walk's steps but the trick's winner, taken once per walk.
TriggerReads gWalkReads;
void TakeWalkReads(int view) { gWalkReads = {LeadsPlayed(), IsTakingSideOwnView(view) ? 1 : 0, -1}; }
TriggerReads ReadsOf(const PlayStepContext& c)
{
    TriggerReads reads = gWalkReads;
    const int closing = c.step - c.step % kStepsPerTrick + 4;
    if (closing <= gDeductionLastStep && closing < kPlayStepCount) reads.closedBy = gPlayHistory[closing].player;
    return reads;
}
std::uint32_t TriggersToAskAgain(const TriggerReads& asked, const TriggerReads& now)
{
    std::uint32_t again = 0;
    if (asked.leadsPlayed != now.leadsPlayed) again |= kHistoryReadingTriggers;
    if (asked.takingSideOwnView != now.takingSideOwnView) again |= kViewReadingTriggers;
    if (asked.closedBy != now.closedBy) again |= kLastStepReadingTriggers;
    return again;
}


// The triggers' answers at each step and level (70% or 90%), one bit per
// rule, kept from walk to walk: the walks of the two views of one rebuild,
// and of the reading of the card just played before them, read the same
// steps with the same facts and, but for the last card's, the same records;
// the rebuild of the next decision, the same earlier steps with mostly the
// same facts. A step's answers are forgotten once its facts are taken anew
// or may have changed (their serial moves), once its record or that of an earlier step changes, or once
// the facts of the contract and the rules do; the triggers of TriggerReads
// are asked again when what they read differs.
struct TriggerAnswers {
    bool used = false;
    std::uint32_t replay = 0;
    TriggerGlobals globals;
    std::uint64_t known[2] = {};   // by level, one bit per step
    std::uint32_t held[2][kPlayStepCount];
    TriggerReads reads[2][kPlayStepCount];
    // The serials of the steps' facts they were asked with: the triggers read
    // the facts (but the view, the level and the counts of the cards played
    // after the step) and the card's flags, which a history that keeps the
    // facts keeps too.
    std::uint64_t factsSerials[kPlayStepCount] = {};
    int meanings[kPlayStepCount][kPlayMeaningFieldCount];   // the records they were asked with
    // The records up to this step were copied when the change serial was at
    // the one below.
    int copiedLastStep = -1;
    std::uint64_t copiedSerial = 0;
};
TriggerAnswers gTriggerAnswers;

void ForgetFromStep(TriggerAnswers& a, int step)
{
    const std::uint64_t before = (std::uint64_t{1} << step) - 1;
    a.known[0] &= before;
    a.known[1] &= before;
}

// Keeps the answers that stand for a walk up to the last step.
void KeepStandingAnswers(int lastStep)
{
    TriggerAnswers& a = gTriggerAnswers;
    const int steps = lastStep + 1 < kPlayStepCount ? lastStep + 1 : kPlayStepCount;
    if (!a.used || a.replay != gReplayCount) {
        const TriggerGlobals globals = CurrentTriggerGlobals();
        if (!a.used || std::memcmp(&globals, &a.globals, sizeof globals) != 0) a.known[0] = a.known[1] = 0;
        a.used = true;
        a.replay = gReplayCount;
        a.globals = globals;
    }
    if (steps <= 0) return;
    const std::size_t bytes = sizeof a.meanings[0] * static_cast<std::size_t>(steps);
    // Nothing changed since the records up to the last step were copied: the
    // compare would find them equal and the copy would change nothing.
    if (lastStep <= a.copiedLastStep && PlayMeaningsChangedUpTo(lastStep) <= a.copiedSerial) {
        CheckRecordJudgement(true, [&] { return std::memcmp(a.meanings, gPlayMeanings, bytes) == 0; });
        return;
    }
    // The copies of the steps before the first one that changed since they
    // were copied are equal to their records.
    int from = 0;
    const int copied = lastStep < a.copiedLastStep ? lastStep : a.copiedLastStep;
    while (from <= copied && PlayMeaningChangedAt(from) <= a.copiedSerial) ++from;
    CheckRecordJudgement(true, [&] {
        return std::memcmp(a.meanings, gPlayMeanings, sizeof a.meanings[0] * static_cast<std::size_t>(from)) == 0;
    });
    a.copiedLastStep = lastStep;
    a.copiedSerial = PlayMeaningsChangeSerial();
    for (int step = from; step < steps; ++step) {
        if (std::memcmp(a.meanings[step], gPlayMeanings[step], sizeof a.meanings[step]) == 0) continue;
        ForgetFromStep(a, step);
        break;
    }
    if (from < steps)
        std::memcpy(a.meanings[from], gPlayMeanings[from], sizeof a.meanings[0] * static_cast<std::size_t>(steps - from));
}

// Forgets the step's answers when its facts may have changed since they
// were asked.
void FollowStepFacts(TriggerAnswers& a, const PlayStepContext& c)
{
    const std::uint64_t serial = GetReplayedStepFactsSerial(c.step);
    std::uint64_t& kept = a.factsSerials[c.step];
    if (kept == serial) return;
    const std::uint64_t stepBit = std::uint64_t{1} << c.step;
    a.known[0] &= ~stepBit;
    a.known[1] &= ~stepBit;
    kept = serial;
}

bool AreAnswersKept(int level) { return level == kLevel70 || level == kLevel90; }

std::uint32_t AskEach(const PlayStepContext& c, std::uint32_t rules)
{
    std::uint32_t held = 0;
    for (std::uint32_t left = rules; left != 0; left &= left - 1) {
        const int rule = __builtin_ctz(left);
        if (kDeductionRules[rule].mayApply(c)) held |= 1u << rule;
    }
    return held;
}

// The rules whose triggers hold at the step with the record the rules may be
// given there: at a step the anti-squeeze reading may change (which it does
// by the vision as the rules find it), with either its own record or the
// reading's copy.
std::uint32_t AskStep(const PlayStepContext& c, std::uint32_t rules)
{
    const std::uint32_t held = AskEach(c, rules);
    const PlayStepMeaning* own = gRuleStepMeaning;
    if (!MayAdjustAntiSqueezeSignal(c) || own->AntiSqueezeSignal == 2 || held == rules) return held;
    PlayStepMeaning adjusted = *own;
    adjusted.AntiSqueezeSignal = 2;
    gRuleStepMeaning = &adjusted;
    const std::uint32_t heldAdjusted = AskEach(c, rules & ~held);
    gRuleStepMeaning = own;
    return held | heldAdjusted;
}

// The check of the kept answers against the triggers asked afresh.
bool gCheckKeptAnswers = false;
TriggerAnswerCheck gKeptAnswerCheck;

// The discard test's answer kept by a walk step, against the test asked
// afresh (which reads the step's context as the shared one).
void CheckKeptDiscardAnswer(const WalkStep& w)
{
    const PlayStepContext shared = gPlayStepContext;
    gPlayStepContext = *w.context;
    const int fresh = IsAntiSqueezeSignalDiscard(*w.meaning) ? 1 : 0;
    gPlayStepContext = shared;
    ++gKeptAnswerCheck.keptAnswersRead;
    if (fresh != w.discard) ++gKeptAnswerCheck.mismatches;
}

// The candidate rules whose triggers hold at the step of c, from the answers
// kept for its level when there are some (kept tells). Every rule of the
// step is among stepRules; with levelReadersOnly the candidates are those
// whose triggers read the level, and the answers of the other level give the
// rest.
std::uint32_t AskTriggersKeeping(const PlayStepContext& c, std::uint32_t candidates, std::uint32_t stepRules,
                                 bool levelReadersOnly, bool& kept)
{
    kept = false;
    if (!AreAnswersKept(c.level)) return AskStep(c, candidates);
    TriggerAnswers& a = gTriggerAnswers;
    const std::uint64_t stepBit = std::uint64_t{1} << c.step;
    FollowStepFacts(a, c);
    std::uint32_t& held = a.held[c.level][c.step];
    TriggerReads& asked = a.reads[c.level][c.step];
    const TriggerReads reads = ReadsOf(c);
    if ((a.known[c.level] & stepBit) != 0) {
        kept = true;
        if (asked == reads) return held;
        const std::uint32_t again = TriggersToAskAgain(asked, reads) & stepRules;
        if (again != 0) held = (held & ~again) | AskStep(c, again);
        asked = reads;
        return held;
    }
    std::uint32_t answers = AskStep(c, candidates);
    if (levelReadersOnly) {
        const int other = c.level == kLevel70 ? kLevel90 : kLevel70;
        if ((a.known[other] & stepBit) == 0 || !(a.reads[other][c.step] == reads)) return answers;
        answers |= a.held[other][c.step] & ~kLevelReadingTriggers;
    }
    held = answers;
    asked = reads;
    a.known[c.level] |= stepBit;
    return answers;
}

// The same, checked against the triggers asked afresh when the check is on.
std::uint32_t AskTriggers(const PlayStepContext& c, std::uint32_t candidates, std::uint32_t stepRules,
                          bool levelReadersOnly)
{
    bool kept = false;
    const std::uint32_t held = AskTriggersKeeping(c, candidates, stepRules, levelReadersOnly, kept);
    if (gCheckKeptAnswers && kept) {
        ++gKeptAnswerCheck.keptAnswersRead;
        if ((held & candidates) != AskStep(c, candidates)) ++gKeptAnswerCheck.mismatches;
    }
    return held;
}

// The visits of the rules at one step of the walk; with levelReadersOnly,
// those of the rules whose triggers read the level alone.
void NoteVisits(Walk& walk, const PlayStepContext& c, bool lead, bool levelReadersOnly)
{
    const bool everyRule = gPlainWalk;
    const int relation = c.relation >= 0 && c.relation < 4 ? c.relation : 0;
    const int readers = levelReadersOnly ? 1 : 0;
    const std::uint32_t candidates =
        everyRule ? kEveryStepRule.rules[readers][lead ? 1 : 0][0] : kStepRules.rules[readers][lead ? 1 : 0][relation];
    std::uint32_t held = candidates;
    if (!everyRule) {
        gRuleStepMeaning = walk.steps[c.step].meaning;
        held &= AskTriggers(c, candidates, kStepRules.rules[0][lead ? 1 : 0][relation], levelReadersOnly);
        gRuleStepMeaning = &gPlayStepMeaning;
    }
    const StepMask bit = StepBit(c.step);
    for (std::uint32_t left = held; left != 0; left &= left - 1) walk.visits[__builtin_ctz(left)] |= bit;
    walk.visited |= held;
}

// Adds the steps firstStep..lastStep to the walk: the cards of the hands the
// view does not know, each with the rules that may read it.
void AddWalkSteps(Walk& walk, int view, int level, int firstStep, int lastStep)
{
    // Nothing stores a record while the rules run: each is read once per walk.
    const PlayStepMeaning shared = gPlayStepMeaning;
    for (int step = firstStep; step <= lastStep && step < kPlayStepCount; ++step) {
        const PlayStep& card = gPlayHistory[step];
        if (step % kStepsPerTrick == 4 || !IsHandUnknownInView(view, card.player)) continue;
        const bool valid = IsValidPlayer(card.player) && card.suit >= 0 && card.suit < 4;
        int* count = valid ? &walk.follows[card.player][card.suit] : nullptr;
        if (valid && FollowsSuit(step)) ++*count;
        PlayStepContext* context = SetWalkContext(step, view, level);
        if (context == nullptr) continue;
        const PlayStepContext& c = *context;
        walk.held |= StepBit(step);
        const PlayStepMeaning* meaning = LoadWalkMeaning(step);
        const bool mayAdjust = MayAdjustAntiSqueezeSignal(c);
        if (mayAdjust) walk.adjusting |= StepBit(step);
        walk.steps[step] = {gStepCache.loads[step], *count, meaning, context, mayAdjust, -1, 0};
        NoteVisits(walk, c, step % kStepsPerTrick == 0, false);
    }
    gPlayStepMeaning = shared;
}

void BuildWalk(Walk& walk, int view, int level, int lastStep)
{
    TakeWalkReads(view);
    walk.held = 0;
    walk.adjusting = 0;
    std::memset(walk.visits, 0, sizeof walk.visits);
    walk.visited = 0;
    std::memset(walk.follows, 0, sizeof walk.follows);
    AddWalkSteps(walk, view, level, 0, lastStep);
}

// The walk built for the other level of the same view, replay and records,
// set to this level: the steps, contexts and records stay, and only the
// rules whose triggers read the level ask them again.
void MoveWalkToLevel(Walk& walk, int view, int level)
{
    TakeWalkReads(view);
    for (std::uint32_t left = kLevelReadingRules; left != 0; left &= left - 1) walk.visits[__builtin_ctz(left)] = 0;
    walk.visited &= ~kLevelReadingRules;
    for (StepMask left = walk.held; left != 0; left &= left - 1) {
        PlayStepContext& c = *walk.steps[__builtin_ctzll(left)].context;
        c.level = level;
        NoteVisits(walk, c, c.step % kStepsPerTrick == 0, true);
    }
}

// Asks the step the given triggers again, among those of its rules, and notes
// the visits of the rules whose triggers hold there.
void AskStepAgain(Walk& walk, int step, std::uint32_t triggers)
{
    const PlayStepContext& c = *walk.steps[step].context;
    const int relation = c.relation >= 0 && c.relation < 4 ? c.relation : 0;
    std::uint32_t held = kStepRules.rules[0][step % kStepsPerTrick == 0 ? 1 : 0][relation] & triggers;
    if (held == 0) return;
    gRuleStepMeaning = walk.steps[step].meaning;
    held = AskStep(c, held);
    gRuleStepMeaning = &gPlayStepMeaning;
    for (std::uint32_t rules = held; rules != 0; rules &= rules - 1) walk.visits[__builtin_ctz(rules)] |= StepBit(step);
    walk.visited |= held;
}

// A copy of the walk but for the records of its steps outside the set, which
// the copy never reads (its steps are among them).
void CopyWalk(Walk& to, const Walk& from, StepMask steps)
{
    to.held = from.held;
    to.adjusting = from.adjusting;
    to.visited = from.visited;
    std::memcpy(to.visits, from.visits, sizeof to.visits);
    std::memcpy(to.follows, from.follows, sizeof to.follows);
    to.inputs = from.inputs;
    for (StepMask left = steps; left != 0; left &= left - 1) {
        const int step = __builtin_ctzll(left);
        to.steps[step] = from.steps[step];
    }
}

// The walk of the common view narrowed to a view that knows one hand: the
// steps of that hand go (the follows counted are each player's own), and the
// rules whose triggers read the view ask them again at the steps that stay
// when what they read of it differs.
void NarrowWalkToView(Walk& walk, const Walk& common, int view)
{
    const bool readAlike = IsTakingSideOwnView(view) == IsTakingSideOwnView(common.inputs.view);
    const std::uint32_t askAgain = readAlike ? 0 : kViewReadingTriggers;
    StepMask kept = 0;
    for (StepMask left = common.held; left != 0; left &= left - 1) {
        const int step = __builtin_ctzll(left);
        if (IsHandUnknownInView(view, gPlayHistory[step].player)) kept |= StepBit(step);
    }
    CopyWalk(walk, common, kept);
    walk.held = kept;
    walk.adjusting &= kept;
    walk.visited = 0;
    // A rule the common walk does not visit has no visit to narrow.
    for (std::uint32_t left = common.visited; left != 0; left &= left - 1) {
        const int rule = __builtin_ctz(left);
        StepMask& visits = walk.visits[rule];
        visits = (askAgain >> rule) & 1u ? 0 : visits & kept;
        if (visits != 0) walk.visited |= 1u << rule;
    }
    for (StepMask left = askAgain != 0 ? kept : 0; left != 0; left &= left - 1) {
        const int step = __builtin_ctzll(left);
        walk.steps[step].context->view = view;
        AskStepAgain(walk, step, askAgain);
    }
}

// What the last step a rule read leaves shared once the rules are done, as
// when each step was copied there. Each rule's walk notes only itself (and
// the record of its last visit, when not the step's own: null otherwise);
// the last visit's step and context are taken once the rules are done.
const PlayStepContext* gLastContext = nullptr;
const PlayStepMeaning* gLastMeaning = nullptr;
int gLastRule = -1, gLastStep = -1;

// The record a visit of the step gives the rules: its own, or the copy the
// anti-squeeze reading makes of it.
const PlayStepMeaning* VisitRecord(WalkStep& w)
{
    if (!w.mayAdjust) return w.meaning;
    // The plain walk asks the discard test at every visit.
    if (w.discardGeneration != gDiscardGeneration || gPlainWalk) {
        w.discard = -1;
        w.discardGeneration = gDiscardGeneration;
    }
    if (gCheckKeptAnswers && w.discard >= 0) CheckKeptDiscardAnswer(w);
    return AdjustAntiSqueezeSignal(*w.context, *w.meaning, w.discard);
}

// The cheaper-card rules (12, 13, 14) read a step alike once their triggers
// hold: they differ only in their triggers. A step one of them read without
// changing the vision, where its trigger was known to hold, is left out by
// the next ones while the vision stays as it was (the propagation count
// stands: every writer of a level propagates it). Forgotten by each ApplyRules.
constexpr std::uint32_t kCheaperCardRules = 1u << 12 | 1u << 13 | 1u << 14;
struct UnchangedVisits {
    StepMask steps = 0;   // read without a change, at the count below
    std::uint32_t propagations = 0;
};
UnchangedVisits gCheaperCardVisits;

// A visit of a cheaper-card rule, left out where an earlier one of them read
// the step without a change since.
void VisitCheaperCardStep(DeductionRule apply, const WalkStep& w, int step)
{
    UnchangedVisits& unchanged = gCheaperCardVisits;
    const std::uint32_t before = gPropagationCount;
    if (unchanged.propagations == before && (unchanged.steps & StepBit(step)) != 0) return;
    apply(*w.context);
    if (w.mayAdjust || gPropagationCount != before) return;
    if (unchanged.propagations != before) unchanged = {0, before};
    unchanged.steps |= StepBit(step);
}

// The visits of the cheaper-card rules, apart: the loop of the other rules
// stays as short as it is.
void ApplyCheaperCardRuleToSteps(DeductionRule apply, Walk& walk, StepMask visits, const PlayStepMeaning*& meaning)
{
    for (StepMask left = visits; left != 0; left &= left - 1) {
        const int step = __builtin_ctzll(left);
        WalkStep* w = &walk.steps[step];
        meaning = VisitRecord(*w);
        gRuleStepMeaning = meaning;
        gRuleStepFollowCount = w->followCount;
        gRuleTriggerHeld = !w->mayAdjust;
        if (w->mayAdjust) apply(*w->context);
        else VisitCheaperCardStep(apply, *w, step);
    }
}

// The visits of a rule where every step gives its own record and the
// trigger is known to hold at each (the walk leaves out the others): the
// rule's loop for most walks, kept to what each visit sets.
template <bool kLeadsOnly>
void VisitWithOwnRecords(DeductionRule apply, const Walk& walk, StepMask visits)
{
    gRuleTriggerHeld = true;
    const WalkStep* const steps = walk.steps;
    for (StepMask left = visits; left != 0; left &= left - 1) {
        const WalkStep& w = steps[static_cast<unsigned>(__builtin_ctzll(left))];
        gRuleStepMeaning = w.meaning;
        gRuleStepFollowCount = kLeadsOnly ? 0 : w.followCount;
        apply(*w.context);
    }
}

// The same for a cheaper-card rule, which leaves out the steps an earlier one
// of them read without a change since (see VisitCheaperCardStep).
void VisitCheaperCardStepsWithOwnRecords(DeductionRule apply, const Walk& walk, StepMask visits)
{
    gRuleTriggerHeld = true;
    UnchangedVisits& unchanged = gCheaperCardVisits;
    const WalkStep* const steps = walk.steps;
    for (StepMask left = visits; left != 0; left &= left - 1) {
        const unsigned step = static_cast<unsigned>(__builtin_ctzll(left));
        const WalkStep& w = steps[step];
        gRuleStepMeaning = w.meaning;
        gRuleStepFollowCount = w.followCount;
        const std::uint32_t before = gPropagationCount;
        if (unchanged.propagations == before && (unchanged.steps & StepBit(step)) != 0) continue;
        apply(*w.context);
        if (gPropagationCount != before) continue;
        if (unchanged.propagations != before) unchanged = {0, before};
        unchanged.steps |= StepBit(step);
    }
}

// The rules that read leads only, apart.
constexpr std::uint32_t kLeadsOnlyRules = RulesWhere([](const RuleEntry& e) { return e.leadsOnly; });

// adjusting: the walk's steps whose record the anti-squeeze reading may
// change (every step for the plain walk).
void ApplyRuleToSteps(int rule, Walk& walk, StepMask adjusting)
{
    const StepMask visits = walk.visits[rule];
    if (visits == 0) return;
    const DeductionRule apply = kDeductionRules[rule].apply;
    const bool leadsOnly = ((kLeadsOnlyRules >> rule) & 1u) != 0;
    const bool cheaperCard = ((kCheaperCardRules >> rule) & 1u) != 0;
    gLastRule = rule;
    gLastMeaning = nullptr;
    if ((visits & adjusting) == 0) {
        if (cheaperCard) VisitCheaperCardStepsWithOwnRecords(apply, walk, visits);
        else if (leadsOnly) VisitWithOwnRecords<true>(apply, walk, visits);
        else VisitWithOwnRecords<false>(apply, walk, visits);
        return;
    }
    const PlayStepMeaning* meaning = nullptr;
    if (!gPlainWalk && cheaperCard) {
        ApplyCheaperCardRuleToSteps(apply, walk, visits, meaning);
    } else {
        for (StepMask left = visits; left != 0; left &= left - 1) {
            WalkStep* w = &walk.steps[__builtin_ctzll(left)];
            // The rules read the context and the record they are given.
            meaning = VisitRecord(*w);
            gRuleStepMeaning = meaning;
            gRuleStepFollowCount = leadsOnly ? 0 : w->followCount;
            // The walk visits a step only where the rule's trigger holds, with
            // either record at a step the anti-squeeze reading may change.
            gRuleTriggerHeld = !gPlainWalk && !w->mayAdjust;
            apply(*w->context);
        }
    }
    gLastMeaning = meaning;
}

// What the rules' walks leave set once the step rules are done (or before an
// auction rule).
void EndStepVisits()
{
    gRuleTriggerHeld = false;
    gRuleStepMeaning = &gPlayStepMeaning;
}

// The step and context of the last visit of the rules, and its record when
// the step's own.
void TakeLastVisit(const Walk& walk)
{
    if (gLastRule < 0) return;
    gLastStep = LastStepOf(walk.visits[gLastRule]);
    const WalkStep& w = walk.steps[gLastStep];
    gLastContext = w.context;
    if (gLastMeaning == nullptr) gLastMeaning = w.meaning;
}

// The records are compared up to the last step (the triggers read those of
// earlier steps too).
std::size_t MeaningBytesUpTo(int lastStep)
{
    const int steps = lastStep + 1 < kPlayStepCount ? lastStep + 1 : kPlayStepCount;
    return steps > 0 ? sizeof gPlayMeanings[0] * static_cast<std::size_t>(steps) : 0;
}

// The records each walk was built with.
int gWalkMeanings[kWalkCount][kPlayStepCount][kPlayMeaningFieldCount];

// What the walk holds of its steps stands: it was built from the same
// records up to its last step and, in the same replay, with the same player
// to move; in a later replay, for the common view, from the same facts of
// every step up to its last one and the same facts of the contract and the
// rules (the triggers that read the leads played are asked again when a lead
// was added: see CarryWalk). A walk of a view that knows a hand (that of the
// player to move) is taken again only within its replay.
bool DoesWalkStand(const Walk& walk, int index)
{
    const WalkInputs& in = walk.inputs;
    if (!in.used) return false;
    if (in.replay == gReplayCount) {
        if (in.currentPlayer != gCurrentPlayer) return false;
    } else if (in.view != kViewCommon || !(in.globals == CurrentTriggerGlobals()) ||
               !HaveStepFactsStoodSince(in.factsSerial, in.lastStep)) {
        return false;
    }
    return DoRecordsStand(in.recordsSerial, in.lastStep, gWalkMeanings[index]);
}

// Asks the triggers that read the leads played again at every step of the walk.
void AskLeadReadersAgain(Walk& walk)
{
    constexpr std::uint32_t again = kHistoryReadingTriggers;
    for (std::uint32_t left = again; left != 0; left &= left - 1) walk.visits[__builtin_ctz(left)] = 0;
    walk.visited &= ~again;
    for (StepMask left = walk.held; left != 0; left &= left - 1) {
        const int step = __builtin_ctzll(left);
        AskStepAgain(walk, step, again);
    }
}

// Sets the steps' contexts to the walk's view and level.
void SetWalkContexts(const Walk& walk, int view, int level)
{
    for (StepMask left = walk.held; left != 0; left &= left - 1) {
        PlayStepContext& c = *walk.steps[__builtin_ctzll(left)].context;
        c.view = view;
        c.level = level;
    }
}

// A walk that stands, taken again: its steps point again at their records
// when another walk read them anew, and in a later replay the triggers
// reading the leads played are asked again when a lead was added since.
// Answers whether it came from an earlier replay.
long gWalksCarried = 0;
bool CarryWalk(Walk& walk)
{
    WalkInputs& in = walk.inputs;
    // The steps' records compare equal to those the walk was built with, but
    // another walk may have read other records of its steps since.
    if (in.recordLoads != gStepCache.allLoads) {
        const PlayStepMeaning shared = gPlayStepMeaning;
        for (StepMask left = walk.held; left != 0; left &= left - 1) {
            const int step = __builtin_ctzll(left);
            WalkStep& w = walk.steps[step];
            if (w.meaningLoad == gStepCache.loads[step]) continue;
            w.meaning = LoadWalkMeaning(step);
            w.meaningLoad = gStepCache.loads[step];
        }
        gPlayStepMeaning = shared;
        in.recordLoads = gStepCache.allLoads;
    }
    if (in.replay == gReplayCount) return false;
    ++gWalksCarried;
    const int leads = LeadsPlayed();
    if (in.leadsPlayed != leads) {
        SetWalkContexts(walk, in.view, in.level);
        AskLeadReadersAgain(walk);
    }
    in.replay = gReplayCount;
    in.leadsPlayed = leads;
    in.currentPlayer = gCurrentPlayer;
    return true;
}

// Whether the winner of a step's trick by the last step read, which some
// triggers read, is the same for every step with either last step: no trick
// closes between them.
bool DoTricksCloseAlike(int lastRead, int nowRead)
{
    const int lo = lastRead < nowRead ? lastRead : nowRead;
    const int hi = lastRead < nowRead ? nowRead : lastRead;
    for (int closing = lo + 1; closing <= hi && closing < kPlayStepCount; ++closing)
        if (closing % kStepsPerTrick == 4) return false;
    return true;
}

// The records from fromStep on are copied: those before it are known to be
// the ones kept.
void NoteWalkInputs(Walk& walk, int index, int view, int level, int lastStep, int fromStep)
{
    WalkInputs& in = walk.inputs;
    in.used = true;
    in.replay = gReplayCount;
    in.factsSerial = GetReplayedStepFactsSerialCounter();
    in.globals = CurrentTriggerGlobals();
    in.leadsPlayed = LeadsPlayed();
    in.recordLoads = gStepCache.allLoads;
    in.recordsSerial = PlayMeaningsChangeSerial();
    in.view = view;
    in.level = level;
    in.lastStep = lastStep;
    in.deductionLastStep = gDeductionLastStep;
    in.currentPlayer = gCurrentPlayer;
    const std::size_t from = MeaningBytesUpTo(fromStep - 1);
    const std::size_t to = MeaningBytesUpTo(lastStep);
    if (to > from)
        std::memcpy(reinterpret_cast<unsigned char*>(gWalkMeanings[index]) + from,
                    reinterpret_cast<const unsigned char*>(gPlayMeanings) + from, to - from);
}

// The walk whose steps' contexts hold its view and level (null none): the
// walks share the contexts of the steps.
const Walk* gContextsWalk = nullptr;

bool IsWalkFor(const Walk& walk, int view, int lastStep)
{
    const WalkInputs& in = walk.inputs;
    return in.view == view && in.lastStep == lastStep && in.deductionLastStep == gDeductionLastStep;
}

// Makes a walk the one for the view and level up to the last step. Within
// one rebuild the derivations run the common view up to the card before the
// last, the common view up to the last card, then the own view: each level's
// walk is taken again for the second pass, extended by the last card, and
// copied and narrowed to the own view; the first level's walk of a view is
// moved to the other level. The common view's walks up to the last card are
// taken again by the next rebuild's first derivation. Every step the walk
// holds is set to the view and level.
Walk& TakeWalk(int view, int level, int lastStep)
{
    // The plain walk counts the cards out at every step afresh.
    if (!gPlainWalk) KeepOutCardsForRules(view, level);
    if (gPlainWalk) {
        BuildWalk(gPlainWalkSteps, view, level, lastStep);
        gContextsWalk = &gPlainWalkSteps;
        return gPlainWalkSteps;
    }
    const int index = WalkIndex(view, level);
    Walk& walk = gWalks[index];
    const WalkInputs& in = walk.inputs;
    const bool stands = DoesWalkStand(walk, index) && in.level == level;
    const bool carried = stands && CarryWalk(walk);
    int fromStep = 0;   // the first record not known to be kept
    if (stands && IsWalkFor(walk, view, lastStep)) {
        // Taken again as it stands.
        if (gContextsWalk == &walk && !carried) return walk;
        fromStep = lastStep + 1;
    } else if (stands && in.view == view && in.lastStep < lastStep &&
               DoTricksCloseAlike(in.deductionLastStep, gDeductionLastStep)) {
        KeepStandingAnswers(lastStep);
        TakeWalkReads(view);
        fromStep = in.lastStep + 1;
        AddWalkSteps(walk, view, level, in.lastStep + 1, lastStep);
    } else {
        const int commonIndex = WalkIndex(kViewCommon, level);
        Walk& common = gWalks[commonIndex];
        const int otherIndex = WalkIndex(view, level == kLevel70 ? kLevel90 : kLevel70);
        Walk& other = gWalks[otherIndex];
        if (view != kViewCommon && DoesWalkStand(common, commonIndex) && common.inputs.level == level &&
            IsWalkFor(common, kViewCommon, lastStep)) {
            CarryWalk(common);
            NarrowWalkToView(walk, common, view);
        } else if (DoesWalkStand(other, otherIndex) && IsWalkFor(other, view, lastStep)) {
            CarryWalk(other);
            CopyWalk(walk, other, other.held);
            MoveWalkToLevel(walk, view, level);
        } else {
            KeepStandingAnswers(lastStep);
            BuildWalk(walk, view, level, lastStep);
        }
    }
    SetWalkContexts(walk, view, level);
    gContextsWalk = &walk;
    NoteWalkInputs(walk, index, view, level, lastStep, fromStep);
    return walk;
}

// The walk for the view and level up to the last step, set for the rules.
// Only a walk with a step whose record the anti-squeeze reading may change
// asks the discard test: what the test reads is followed for those alone
// (an answer kept under other inputs is never read without it).
Walk& StartRules(int view, int level, int lastStep)
{
    gLastContext = nullptr;
    gLastMeaning = nullptr;
    gLastRule = gLastStep = -1;
    Walk& walk = TakeWalk(view, level, lastStep);
    if (walk.adjusting != 0) FollowDiscardTestInputs();
    return walk;
}

// The last rule's walk ends on the last step it could read: a walk of every
// step would leave that step's context and record shared. When the rule
// left that step out, the record is the one a visit would have given it
// there, with the vision as the rules leave it (the visit would have
// changed nothing).
void EndRules(Walk& walk, int lastRule)
{
    StopKeepingOutCards();
    TakeLastVisit(walk);
    if (lastRule >= 0 && kDeductionRules[lastRule].apply != nullptr) {
        const int last = LastStepOf(kDeductionRules[lastRule].leadsOnly ? walk.held & kLeadSteps : walk.held);
        if (last >= 0 && (gLastRule != lastRule || gLastStep != last)) {
            gLastContext = walk.steps[last].context;
            gLastMeaning = VisitRecord(walk.steps[last]);
        }
    }
    if (gLastContext != nullptr) gPlayStepContext = *gLastContext;
    if (gLastMeaning != nullptr && gLastMeaning != &gPlayStepMeaning) gPlayStepMeaning = *gLastMeaning;
}

}  // namespace

namespace {

// The auction rules, which read no step (nor any relation of its card).
constexpr std::uint32_t kAuctionRules = RulesWhere([](const RuleEntry& e) { return e.relations == 0; });

// Applies the rules in order, each with the counters cleared. A step rule
// that visits no step would only clear the counters, which the next rule
// clears again: it is left out, and when the last rule of the order is one,
// only its clearing is done.
void ApplyRules(std::uint32_t rules, Walk& walk, int view, int level, bool lastVisitsNone)
{
    gCheaperCardVisits.steps = 0;
    // The plain walk reads every step as one whose record may be read otherwise.
    const StepMask adjusting = gPlainWalk ? ~StepMask{0} : walk.adjusting;
    for (std::uint32_t left = rules; left != 0; left &= left - 1) {
        const int rule = __builtin_ctz(left);
        ClearRuleCounters();
        if ((kAuctionRules >> rule) & 1u) {
            EndStepVisits();
            ApplyAuctionRule(rule, view, level);
        } else {
            ApplyRuleToSteps(rule, walk, adjusting);
        }
    }
    EndStepVisits();
    if (lastVisitsNone) ClearRuleCounters();
}

// The auction rules and the step rules that visit a step.
std::uint32_t RulesToApply(const Walk& walk, std::uint32_t rules) { return (walk.visited | kAuctionRules) & rules; }

}  // namespace

void ApplyDeductionRule(int rule, int view, int level, int lastStep)
{
    if (rule < 0 || rule >= kRuleCount) return;
    Walk& walk = StartRules(view, level, lastStep);
    const std::uint32_t rules = RulesToApply(walk, 1u << rule);
    ApplyRules(rules, walk, view, level, rules == 0);
    EndRules(walk, rule);
}

void ApplyDeductionRules(int view, int level, int lastStep, int pass)
{
    if (pass == 1 && level == kLevel90) ClearSignalRecords();
    Walk& walk = StartRules(view, level, lastStep);
    const std::uint32_t every = (1u << kRuleCount) - 1;
    ApplyRules(RulesToApply(walk, every), walk, view, level, walk.visits[kRuleCount - 1] == 0);
    EndRules(walk, kRuleCount - 1);
}

void UsePlainDeductionWalk(bool plain)
{
    gPlainWalk = plain;
    gRuleShortcuts = !plain;
}

void CheckKeptTriggerAnswers(bool check)
{
    gCheckKeptAnswers = check;
    gKeptAnswerCheck = {};
}

TriggerAnswerCheck GetKeptTriggerAnswerCheck() { return gKeptAnswerCheck; }

void CheckRecordJudgements(bool check)
{
    gCheckRecordJudgements = check;
    gRecordJudgementCheck = {};
}

RecordJudgementCheck GetRecordJudgementCheck() { return gRecordJudgementCheck; }

long CountWalksTakenFromEarlierRebuilds() { return gWalksCarried; }
