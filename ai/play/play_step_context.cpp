#include "ai/play/play_step_context.h"

#include <cstdint>
#include <cstring>

#include "ai/bidding/auction_queries.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

PlayStepContext gPlayStepContext;

namespace {

constexpr int kStepsPerTrick = 5;

bool IsSuitContract() { return gTrump >= 0 && gTrump <= 3; }

int CountPlainAcesPlayedBefore(int step, int player)
{
    int count = 0;
    for (int i = 0; i < step; ++i) {
        const PlayStep& s = gPlayHistory[i];
        if (i % kStepsPerTrick == 4 || s.player != player || s.slot != kAce) continue;
        if (!IsSuitContract() || s.suit != gTrump) ++count;
    }
    return count;
}

int CountPromisedAcesLeft(int step, int player)
{
    if (!IsCoinchee()) return 0;
    const int bids = gBidsRecorded;
    int aces = CountAcesPromised(bids, player);
    if (aces > 0 && IsSuitContract() && CanPromisedAcesIncludeSuitAce(bids, player, gTrump)) --aces;
    // No ace promised leaves none to show, whatever was played.
    if (aces <= 0) return 0;
    aces -= CountPlainAcesPlayedBefore(step, player);
    return aces < 0 ? 0 : aces;
}

// Whether the rules made the player go above the master of its own suit.
bool HadToGoHigher(const PlayStepContext& c)
{
    const bool overOpponent = AreOpponents(c.masterPlayer, c.player) != 0;
    if (IsSuitContract() && c.masterSuit == gTrump) {
        if (overOpponent) return true;
        if (c.ledSuit != gTrump) return gRuleNoUndertrumpOnPartner.current != 0;
        return !gRuleNoOvertrumpOnPartner.current;
    }
    if (gTrump == kAllTrump) return !gRuleNoOvertrumpOnPartner.current || overOpponent;
    return gRuleMustGoHigherInSuit.current != 0;
}

int ForcedFloor(const PlayStepContext& c)
{
    if (c.relation == 0 || c.suit != c.masterSuit || c.slot <= c.masterSlot) return 0;
    return HadToGoHigher(c) ? c.masterSlot + 1 : 0;
}

// By seat, the cards of slots lo..hi of the suit played after the step.
void CountPlayedAfterBySeat(int step, int suit, int lo, int hi, int counts[4])
{
    for (int seat = 0; seat < 4; ++seat) counts[seat] = 0;
    for (int k = lo; k <= hi; ++k) {
        const int when = gCardPlayedAtStep[suit][k];
        if (when <= step) continue;
        const int player = gPlayHistory[when].player;
        if (player >= 0 && player < 4) ++counts[player];
    }
}

int CountPlayedAfterBy(int step, int suit, int lo, int hi, int player)
{
    int count = 0;
    for (int k = lo; k <= hi; ++k) {
        const int when = gCardPlayedAtStep[suit][k];
        if (when > step && gPlayHistory[when].player == player) ++count;
    }
    return count;
}

// Cards above the slot still out at the step in the common view at 100%: in
// play now, or played after the step.
int CountOutAboveAtStep(int step, int suit, int slot)
{
    const int* row = GetVisionRow(kViewCommon, kLevel100, suit);
    int count = 0;
    for (int k = slot + 1; k <= 9; ++k) {
        if (IsCardInPlay(row, k)) ++count;
        else if (row[k] != kCellNoCard && gCardPlayedAtStep[suit][k] > step) ++count;
    }
    return count;
}

// The trick before the step, from the facts of the step before it in the
// same trick (null: none), or from the history.
void SetTrickStateBefore(int step, PlayStepContext& c, const PlayStepContext* previous)
{
    if (previous == nullptr) {
        GetTrickStateAt(step, c.ledSuit, c.masterSuit, c.masterSlot, c.masterPlayer);
        return;
    }
    c.ledSuit = previous->ledSuit;
    c.masterSuit = previous->masterSuit;
    c.masterSlot = previous->masterSlot;
    c.masterPlayer = previous->masterPlayer;
    UpdateTrickMaster(previous->player, previous->suit, previous->slot, c.ledSuit, c.masterSuit, c.masterSlot,
                      c.masterPlayer);
}

// knownTrickWinner: the winner of the step's trick when the facts of another
// of its steps gave it already, -1 when not known; previous: the facts of the
// step before it in its trick, when taken.
// What the context takes from the history, the auction and the rules alone,
// all but the view and the level: the same for every view and level of one
// replay.
bool SetStepFacts(int step, PlayStepContext& c, int knownTrickWinner = -1, const PlayStepContext* previous = nullptr)
{
    if (step < 0 || step >= kPlayStepCount || step >= gPlayPosition || step % kStepsPerTrick == 4) return false;
    const PlayStep& card = gPlayHistory[step];
    if (!IsValidPlayer(card.player) || !IsValidSuitAndSlot(card.suit, card.slot)) return false;
    c.step = step;
    c.suit = card.suit;
    c.slot = card.slot;
    c.player = card.player;
    c.partner = GetPartner(card.player);
    c.team = card.player & 1;
    c.otherTeam = c.team ^ 1;
    c.nextPlayer = GetNextPlayer(card.player);
    c.nextPartner = GetPartner(c.nextPlayer);
    c.firstSuit = step == 0 ? kNone : gPlayHistory[0].suit;
    c.trickPosition = step % kStepsPerTrick + 1;
    c.cardsInHand = GetHandSizeAtStep(step);
    c.coinchee = IsCoinchee();
    c.discardConvention = gRuleDiscardSignalConvention.current;
    c.highContract = gContractValue != kNone && gContractValue >= 19 ? 1 : 0;
    c.takerLedOnlyPlain = IsValidPlayer(gTaker) ? HasLedOnlyPlainSuits(step, gTaker) : 0;
    c.promisedAcesLeft = CountPromisedAcesLeft(step, c.player);
    SetTrickStateBefore(step, c, previous);
    c.relation = GetCardRelation(c.suit, c.ledSuit);
    c.forcedFloor = ForcedFloor(c);
    c.trickComplete = step - step % kStepsPerTrick + 3 < gPlayPosition ? 1 : 0;
    c.trickWinner = knownTrickWinner >= 0 ? knownTrickWinner : GetTrickWinnerOfStep(step);
    c.partnerTrumpsLater = DidPartnerTrumpLaterInTrick(step + 1, gPlayPosition, c.player);
    CountPlayedAfterBySeat(step, c.suit, 0, 7, c.lowPlayedAfter);
    c.trumpsPlayedAfter = IsSuitContract() ? CountPlayedAfterBy(step, gTrump, 0, 9, c.player) : 0;
    c.partnerNinePlayedAfter =
        IsSuitContract() ? CountPlayedAfterBy(step, gTrump, kTrumpNineSlot, kTrumpNineSlot, c.partner) : 0;
    return true;
}

// By mask of seats, one in the byte of each seat.
constexpr std::uint32_t SeatBytes(int seats)
{
    std::uint32_t bytes = 0;
    for (int seat = 0; seat < 4; ++seat)
        if (seats & (1 << seat)) bytes |= 1u << (8 * seat);
    return bytes;
}
constexpr std::uint32_t kSeatBytes[16] = {SeatBytes(0),  SeatBytes(1),  SeatBytes(2),  SeatBytes(3),
                                          SeatBytes(4),  SeatBytes(5),  SeatBytes(6),  SeatBytes(7),
                                          SeatBytes(8),  SeatBytes(9),  SeatBytes(10), SeatBytes(11),
                                          SeatBytes(12), SeatBytes(13), SeatBytes(14), SeatBytes(15)};

// The history facts of every step, for the replay they were taken in.
struct StepFactsCache {
    std::uint32_t replay = 0;
    bool used = false;
    bool tried[kPlayStepCount];
    bool valid[kPlayStepCount];
    PlayStepContext facts[kPlayStepCount];
};
StepFactsCache gStepFactsCache;

}  // namespace

bool SetPlayStepContext(int step, int view, int level)
{
    PlayStepContext c;
    if (!SetStepFacts(step, c)) return false;
    c.view = view;
    c.level = level;
    gPlayStepContext = c;
    return true;
}

namespace {

// The facts of a step for the replay as it stands, or null for a step that
// holds no card.
const PlayStepContext* ReplayedStepFacts(int step)
{
    if (step < 0 || step >= kPlayStepCount) return nullptr;
    StepFactsCache& cache = gStepFactsCache;
    if (!cache.used || cache.replay != gReplayCount) {
        cache.used = true;
        cache.replay = gReplayCount;
        std::memset(cache.tried, 0, sizeof cache.tried);
    }
    if (!cache.tried[step]) {
        // The steps of one trick share its winner, and each one's trick state
        // follows from the step before it.
        int winner = -1;
        const int first = step - step % kStepsPerTrick;
        for (int i = first; i < step && winner < 0; ++i)
            if (cache.tried[i] && cache.valid[i]) winner = cache.facts[i].trickWinner;
        const bool previousTaken = step > first && cache.tried[step - 1] && cache.valid[step - 1];
        cache.tried[step] = true;
        cache.valid[step] =
            SetStepFacts(step, cache.facts[step], winner, previousTaken ? &cache.facts[step - 1] : nullptr);
    }
    return cache.valid[step] ? &cache.facts[step] : nullptr;
}

}  // namespace

bool SetReplayedStepContext(int step, int view, int level, PlayStepContext& c)
{
    const PlayStepContext* facts = ReplayedStepFacts(step);
    if (facts == nullptr) return false;
    c = *facts;
    c.view = view;
    c.level = level;
    return true;
}

int OutAbove(const PlayStepContext& c) { return CountOutAboveAtStep(c.step, c.suit, c.slot); }

int PossibleLowCount(const PlayStepContext& c, int seat)
{
    const int* row = GetVisionRow(c.view, c.level, c.suit);
    int open = 0;
    for (int k = 0; k <= 7; ++k) {
        const int v = row[k];
        open += v == seat || (IsUnknownCell(v) && !ExcludesPlayer(v, seat)) ? 1 : 0;
    }
    const int max = gVisionMaxCount[c.view][c.level][seat][c.suit];
    return (open > max ? max : open) + c.lowPlayedAfter[seat];
}

int PartnerHasTrumpNine(const PlayStepContext& c)
{
    if (!IsSuitContract()) return 0;
    const int nine = GetVisionRow(kViewCommon, c.level, gTrump)[kTrumpNineSlot];
    return nine == c.partner || c.partnerNinePlayedAfter > 0 ? 1 : 0;
}

int KnownTrumps(const PlayStepContext& c)
{
    if (!IsSuitContract()) return 0;
    const int* trumps = GetVisionRow(c.view, c.level, gTrump);
    int held = 0;
    for (int k = 0; k <= 9; ++k) held += trumps[k] == c.player ? 1 : 0;
    const int min = gVisionMinCount[c.view][c.level][c.player][gTrump];
    return (held < min ? min : held) + c.trumpsPlayedAfter;
}

int DoesCardTakeTrickLead()
{
    const PlayStepContext& c = gPlayStepContext;
    if (c.relation == 0 || c.relation == 3) return 1;
    return c.suit == c.masterSuit && c.slot > c.masterSlot ? 1 : 0;
}
