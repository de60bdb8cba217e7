#include "ai/vision/play_replay.h"

#include <cstring>

#include "ai/vision/play_queries.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

int gPlayedCountBySuit[4][4];
int gPlainAcesPlayed[4];
int gLeadCountBySuit[4][4];
int gSuitLeadCount[4];
int gPlayerLeadCount[4];
int gAcesLed[4];
int gFailedToFollowCount[4];
int gOffSuitPlayCount[4][4];
int gFollowedCountBySuit[4][4];
int gFirstLeadStep[4];
int gLastTrumpLeadStep;
int gLastLeadByOtherStep;
int gCardPlayedAtStep[4][10];
ReplayedStep gReplayedStep;
std::uint32_t gReplayCount;

namespace {

// Within a span of replays of one history: whether one was already counted
// (and its cards kept).
bool gInOneHistory = false;
bool gOneHistoryCounted = false;

}  // namespace

ReplaysOfOneHistory::ReplaysOfOneHistory()
{
    gInOneHistory = true;
    gOneHistoryCounted = false;
}

ReplaysOfOneHistory::~ReplaysOfOneHistory() { gInOneHistory = false; }

namespace {

void CountReplay()
{
    if (gInOneHistory && gOneHistoryCounted) return;
    ++gReplayCount;
    gOneHistoryCounted = true;
}

void ResetPlayStatistics()
{
    std::memset(gPlayedCountBySuit, 0, sizeof gPlayedCountBySuit);
    std::memset(gPlainAcesPlayed, 0, sizeof gPlainAcesPlayed);
    std::memset(gLeadCountBySuit, 0, sizeof gLeadCountBySuit);
    std::memset(gSuitLeadCount, 0, sizeof gSuitLeadCount);
    std::memset(gPlayerLeadCount, 0, sizeof gPlayerLeadCount);
    std::memset(gAcesLed, 0, sizeof gAcesLed);
    std::memset(gFailedToFollowCount, 0, sizeof gFailedToFollowCount);
    std::memset(gOffSuitPlayCount, 0, sizeof gOffSuitPlayCount);
    std::memset(gFollowedCountBySuit, 0, sizeof gFollowedCountBySuit);
    for (int p = 0; p < 4; ++p) gFirstLeadStep[p] = -1;
    gLastTrumpLeadStep = -1;
    gLastLeadByOtherStep = -1;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) gCardPlayedAtStep[s][k] = -1;
}

void CountPlayedCard(const ReplayedStep& r)
{
    gPlayedCountBySuit[r.player][r.suit] += 1;
    gCardPlayedAtStep[r.suit][r.slot] = r.step;
    if (r.slot == kAce && r.suit != gTrump) gPlainAcesPlayed[r.player] += 1;
}

void CountLead(const ReplayedStep& r)
{
    gSuitLeadCount[r.suit] += 1;
    gLeadCountBySuit[r.player][r.suit] += 1;
    gPlayerLeadCount[r.player] += 1;
    if (r.suit == gTrump) gLastTrumpLeadStep = r.step;
    if (r.player != gCurrentPlayer) gLastLeadByOtherStep = r.step;
    if (r.slot == kAce) gAcesLed[r.player] += 1;
    if (gFirstLeadStep[r.player] == -1) gFirstLeadStep[r.player] = r.step;
}

// Whether a card of the led suit had to beat the winning card.
bool MustBeatWinningCard(const ReplayedStep& r)
{
    if (r.masterSuit != gTrump && gRuleMustGoHigherInSuit.current) return true;
    if (r.suit != gTrump && gTrump != kAllTrump) return false;
    return !(gRuleNoOvertrumpOnPartner.current && r.masterPlayer == GetPartner(r.player));
}

// A card not of the led suit: the player lacks the led suit, and a discard
// may say he lacks trumps too.
void DeduceFromFailureToFollow(int view, const ReplayedStep& r)
{
    ExcludePlayerFromSlots(view, kLevel100, r.ledSuit, 0, r.player);
    if (gTrump >= 4 || r.ledSuit == gTrump || r.suit == gTrump) return;
    if (!AreOpponents(r.masterPlayer, r.player) && !gRuleMustTrumpPartner.current) return;
    const int fromSlot = r.masterSuit != gTrump || gRuleMustUndertrump.current ? 0 : r.masterSlot;
    ExcludePlayerFromSlots(view, kLevel100, gTrump, fromSlot, r.player);
}

// A card under the winning card where he had to beat it: he holds nothing above.
void DeduceFromPlayingUnder(int view, const ReplayedStep& r)
{
    if (r.slot >= r.masterSlot) return;
    bool applies;
    if (r.suit != r.ledSuit)
        applies = r.suit == gTrump && r.masterSuit == gTrump &&
                  (AreOpponents(r.masterPlayer, r.player) || gRuleNoUndertrumpOnPartner.current);
    else
        applies = MustBeatWinningCard(r);
    if (applies) ExcludePlayerFromSlots(view, kLevel100, r.suit, r.masterSlot, r.player);
}

void DeduceFromStep(int view, const ReplayedStep& r, bool isLead)
{
    if (!isLead) {
        if (r.suit != r.ledSuit) DeduceFromFailureToFollow(view, r);
        DeduceFromPlayingUnder(view, r);
    }
    if (r.flags & kFlagBelote) {
        const int otherSlot = r.slot == kKing ? kQueen : kKing;
        SetVisionCardHolder(view, kLevel100, r.suit, otherSlot, r.player);
    }
}

void CountFollowing(const ReplayedStep& r)
{
    if (r.suit != r.ledSuit) {
        gFailedToFollowCount[r.player] += 1;
        gOffSuitPlayCount[r.player][r.suit] += 1;
    } else {
        gFollowedCountBySuit[r.player][r.suit] += 1;
    }
}

bool IsSilenceTelling(int level, int player)
{
    if (level == kLevel70) return true;
    if (gTrump == kAllTrump || player == gTaker || player == gTakerPartner || !IsCoinchee()) return true;
    if (IsContractPointsScoring()) return false;
    return gContractValue < 14;
}

}  // namespace

namespace {

// The cards of the counted replay of one history, with the trick state before
// each, and the step it left last: a later replay of the same history only
// draws each view's inferences from them. The statistics it counted stand,
// nothing but a replay writing them.
struct ReplayedCards {
    int count = 0;
    ReplayedStep steps[kPlayStepCount];
    ReplayedStep last;
    // The trump Kings and Queens among them played without the call, in the
    // order played: the only steps the unannounced belote inference reads.
    int silentHonourCount = 0;
    int silentHonours[kPlayStepCount];
};
ReplayedCards gReplayedCards;

bool IsReplayedAlready() { return gInOneHistory && gOneHistoryCounted; }

// A trump King or Queen played without the belote call.
bool IsSilentTrumpHonour(const PlayStep& step)
{
    if (step.flags & kFlagBelote) return false;
    if (step.suit != gTrump && gTrump != kAllTrump) return false;
    return step.slot == kQueen || step.slot == kKing;
}

// The holder of the other honour is not the player, when his silence tells.
void DeduceFromSilentHonour(int view, int level, int player, int suit, int slot)
{
    if (!IsHandUnknownInView(view, player) || !IsSilenceTelling(level, player)) return;
    const int otherSlot = slot == kKing ? kQueen : kKing;
    if (ExcludeVisionCardHolder(view, level, suit, otherSlot, player)) PropagateVision(view, level);
}

void DeduceFromReplayedCards(int view)
{
    const ReplayedCards& cards = gReplayedCards;
    for (int i = 0; i < cards.count; ++i) {
        const ReplayedStep& r = cards.steps[i];
        if (IsHandUnknownInView(view, r.player)) DeduceFromStep(view, r, r.step % 5 == 0);
    }
    gReplayedStep = cards.last;
}

}  // namespace

void ReplayPlayHistory(int view)
{
    if (IsReplayedAlready()) {
        DeduceFromReplayedCards(view);
        return;
    }
    ResetPlayStatistics();
    CountReplay();
    ReplayedCards& cards = gReplayedCards;
    cards.count = 0;
    cards.silentHonourCount = 0;
    const int end = gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount;
    // The trick state before each step, carried from card to card of the
    // trick as GetTrickStateAt would fold it from the trick's lead.
    int ledSuit = kNone, masterSuit = kNone, masterSlot = kNone, masterPlayer = kNoPlayer;
    for (int i = 0; i < end; ++i) {
        if (i % 5 == 4) continue;
        const bool isLead = i % 5 == 0;
        if (isLead) {
            ledSuit = masterSuit = masterSlot = kNone;
            masterPlayer = GetNextPlayer(gDealer);
        }
        const PlayStep& step = gPlayHistory[i];
        ReplayedStep& r = gReplayedStep;
        r = ReplayedStep{i, step.player, step.suit, step.slot, step.flags, kNone, kNone, kNone, kNoPlayer};
        if (!isLead) {
            r.ledSuit = ledSuit;
            r.masterSuit = masterSuit;
            r.masterSlot = masterSlot;
            r.masterPlayer = masterPlayer;
        }
        UpdateTrickMaster(step.player, step.suit, step.slot, ledSuit, masterSuit, masterSlot, masterPlayer);
        if (!IsValidPlayer(r.player) || !IsValidSuitAndSlot(r.suit, r.slot)) {
            r.ledSuit = r.masterSuit = r.masterSlot = kNone;
            r.masterPlayer = kNoPlayer;
            continue;
        }
        CountPlayedCard(r);
        if (isLead) CountLead(r);
        else CountFollowing(r);
        if (IsSilentTrumpHonour(step)) cards.silentHonours[cards.silentHonourCount++] = cards.count;
        cards.steps[cards.count++] = r;
        if (IsHandUnknownInView(view, r.player)) DeduceFromStep(view, r, isLead);
    }
    cards.last = gReplayedStep;
}

void DeduceFromUnannouncedBelote(int view, int level)
{
    if (!gRuleBeloteAllowed.current || !IsCardStrategyAtLeast(2)) return;
    // Within one history the replay has listed the honours to read.
    if (IsReplayedAlready()) {
        const ReplayedCards& cards = gReplayedCards;
        for (int k = 0; k < cards.silentHonourCount; ++k) {
            const ReplayedStep& r = cards.steps[cards.silentHonours[k]];
            DeduceFromSilentHonour(view, level, r.player, r.suit, r.slot);
        }
        return;
    }
    const int end = gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount;
    for (int i = 0; i < end; ++i) {
        if (i % 5 == 4) continue;
        const PlayStep& step = gPlayHistory[i];
        if (IsValidPlayer(step.player) && IsSilentTrumpHonour(step))
            DeduceFromSilentHonour(view, level, step.player, step.suit, step.slot);
    }
}
