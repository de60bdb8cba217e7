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

// What a step's context takes from the history, the auction and the rules
// alone: the same for every view and level of one replay.
struct StepFacts {
    PlayStepContext context;   // all but the view, the level and the fields the vision gives
    int lowPlayedAfter[4];     // by seat: cards of slots 0-7 of the step's suit he played after the step
    int trumpsPlayedAfter;     // trumps the step's player played after the step
    int partnerNinePlayedAfter;
};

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
int CountOutAbove(int step, int suit, int slot)
{
    const int* row = GetVisionRow(kViewCommon, kLevel100, suit);
    int count = 0;
    for (int k = slot + 1; k <= 9; ++k) {
        if (IsCardInPlay(row, k)) ++count;
        else if (row[k] != kCellNoCard && gCardPlayedAtStep[suit][k] > step) ++count;
    }
    return count;
}

// knownTrickWinner: the winner of the step's trick when the facts of another
// of its steps gave it already, -1 when not known.
bool SetStepFacts(int step, StepFacts& f, int knownTrickWinner = -1)
{
    if (step < 0 || step >= kPlayStepCount || step >= gPlayPosition || step % kStepsPerTrick == 4) return false;
    const PlayStep& card = gPlayHistory[step];
    if (!IsValidPlayer(card.player) || !IsValidSuitAndSlot(card.suit, card.slot)) return false;
    PlayStepContext& c = f.context;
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
    GetTrickStateAt(step, c.ledSuit, c.masterSuit, c.masterSlot, c.masterPlayer);
    c.relation = GetCardRelation(c.suit, c.ledSuit);
    c.forcedFloor = ForcedFloor(c);
    c.trickComplete = step - step % kStepsPerTrick + 3 < gPlayPosition ? 1 : 0;
    c.trickWinner = knownTrickWinner >= 0 ? knownTrickWinner : GetTrickWinnerOfStep(step);
    c.partnerTrumpsLater = DidPartnerTrumpLaterInTrick(step + 1, gPlayPosition, c.player);
    CountPlayedAfterBySeat(step, c.suit, 0, 7, f.lowPlayedAfter);
    f.trumpsPlayedAfter = IsSuitContract() ? CountPlayedAfterBy(step, gTrump, 0, 9, c.player) : 0;
    f.partnerNinePlayedAfter =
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

// The fields that read the vision of the context's view and level as it
// stands: the counts of the present picture plus the cards played after the
// step.
void SetPictureFields(const StepFacts& f, PlayStepContext& c)
{
    const int view = c.view, level = c.level;
    c.outAbove = CountOutAbove(c.step, c.suit, c.slot);
    // Cards of slots 0-7 each seat may hold now, capped by his count: one
    // byte of the sum per seat.
    const int* row = GetVisionRow(view, level, c.suit);
    std::uint32_t open = 0;
    for (int k = 0; k <= 7; ++k) {
        const int v = row[k];
        if (v >= 0 && v < 4) open += 1u << (8 * v);
        else if (IsUnknownCell(v)) open += kSeatBytes[~(v - kCellUnknown) & 15];
    }
    for (int seat = 0; seat < 4; ++seat) {
        const int max = gVisionMaxCount[view][level][seat][c.suit];
        const int seatOpen = static_cast<int>((open >> (8 * seat)) & 0xFF);
        c.possibleLowCount[seat] = (seatOpen > max ? max : seatOpen) + f.lowPlayedAfter[seat];
    }
    c.partnerHasTrumpNine = 0;
    c.knownTrumps = 0;
    if (!IsSuitContract()) return;
    const int nine = GetVisionRow(kViewCommon, level, gTrump)[kTrumpNineSlot];
    c.partnerHasTrumpNine = nine == c.partner || f.partnerNinePlayedAfter > 0 ? 1 : 0;
    const int* trumps = GetVisionRow(view, level, gTrump);
    int held = 0;
    for (int k = 0; k <= 9; ++k) held += trumps[k] == c.player ? 1 : 0;
    const int min = gVisionMinCount[view][level][c.player][gTrump];
    c.knownTrumps = (held < min ? min : held) + f.trumpsPlayedAfter;
}

void SetVisionFields(const StepFacts& f, int view, int level, PlayStepContext& c)
{
    c = f.context;
    c.view = view;
    c.level = level;
    SetPictureFields(f, c);
}

// The history facts of every step, for the replay they were taken in.
struct StepFactsCache {
    std::uint32_t replay = 0;
    bool used = false;
    bool tried[kPlayStepCount];
    bool valid[kPlayStepCount];
    StepFacts facts[kPlayStepCount];
};
StepFactsCache gStepFactsCache;

}  // namespace

bool SetPlayStepContext(int step, int view, int level)
{
    StepFacts f;
    if (!SetStepFacts(step, f)) return false;
    SetVisionFields(f, view, level, gPlayStepContext);
    return true;
}

namespace {

// The facts of a step for the replay as it stands, or null for a step that
// holds no card.
const StepFacts* ReplayedStepFacts(int step)
{
    if (step < 0 || step >= kPlayStepCount) return nullptr;
    StepFactsCache& cache = gStepFactsCache;
    if (!cache.used || cache.replay != gReplayCount) {
        cache.used = true;
        cache.replay = gReplayCount;
        std::memset(cache.tried, 0, sizeof cache.tried);
    }
    if (!cache.tried[step]) {
        // The steps of one trick share its winner.
        int winner = -1;
        for (int i = step - step % kStepsPerTrick; i < step && winner < 0; ++i)
            if (cache.tried[i] && cache.valid[i]) winner = cache.facts[i].context.trickWinner;
        cache.tried[step] = true;
        cache.valid[step] = SetStepFacts(step, cache.facts[step], winner);
    }
    return cache.valid[step] ? &cache.facts[step] : nullptr;
}

}  // namespace

bool SetReplayedStepContext(int step, int view, int level, PlayStepContext& c)
{
    const StepFacts* f = ReplayedStepFacts(step);
    if (f == nullptr) return false;
    SetVisionFields(*f, view, level, c);
    return true;
}

bool SetReplayedStepFacts(int step, int view, int level, PlayStepContext& c)
{
    const StepFacts* f = ReplayedStepFacts(step);
    if (f == nullptr) return false;
    c = f->context;
    c.view = view;
    c.level = level;
    return true;
}

void RefreshReplayedVisionFields(PlayStepContext& c)
{
    const StepFacts* f = ReplayedStepFacts(c.step);
    if (f != nullptr) SetPictureFields(*f, c);
}

int DoesCardTakeTrickLead()
{
    const PlayStepContext& c = gPlayStepContext;
    if (c.relation == 0 || c.relation == 3) return 1;
    return c.suit == c.masterSuit && c.slot > c.masterSlot ? 1 : 0;
}
