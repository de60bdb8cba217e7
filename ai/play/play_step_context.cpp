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

// What the facts of a step read besides the history and the auction: the
// contract, the order of the seats and the rules.
struct FactsGlobals {   // ints only: compared as bytes
    int trump, taker, dealer, counterClockwise, contractValue, beloteType, discardConvention, noUndertrumpOnPartner,
        noOvertrumpOnPartner, mustGoHigherInSuit;
};
FactsGlobals CurrentFactsGlobals()
{
    return {gTrump,
            gTaker,
            gDealer,
            gCounterClockwise ? 1 : 0,
            gContractValue,
            gRuleBeloteType.current,
            gRuleDiscardSignalConvention.current,
            gRuleNoUndertrumpOnPartner.current ? 1 : 0,
            gRuleNoOvertrumpOnPartner.current ? 1 : 0,
            gRuleMustGoHigherInSuit.current ? 1 : 0};
}

FactsGlobals gFactsGlobalsNow;

// The history facts of the steps, kept from replay to replay. A step's facts
// read the history up to the step, the facts above and, for the coinchée's
// promised aces, the auction; and what came after the step: whether and by
// whom its trick was won, his partner's trump later in it, and the cards
// played after it. While a replay's history only adds cards to the one the
// facts were taken with, the facts before stand, what came after is brought
// up to date from the cards added, and the promised aces are counted again
// from the auction as it stands. Any other change of the history or of the
// facts above forgets them all.
struct StepFactsCache {
    std::uint32_t replay = 0;
    bool used = false;
    bool valid[kPlayStepCount];
    PlayStepContext facts[kPlayStepCount];
    int plainAcesBefore[kPlayStepCount];   // coinchée: his plain aces played before the step
    // What they were taken with.
    FactsGlobals globals;
    int position = 0;
    PlayStep history[kPlayStepCount];
    std::uint64_t cardsPlayed = 0;   // one bit per suit and slot of the cards of the history
    // The aces each seat's bids promised, but the trump Ace they may include,
    // for the replay as it stands; -1 not counted yet.
    int promisedAces[4];
    // By step: taken anew from the counter below whenever the step's facts,
    // but the view, the level and the counts of the cards played after it,
    // are set or may have changed.
    std::uint64_t serials[kPlayStepCount] = {};
    std::uint64_t serialsUpTo[kPlayStepCount] = {};   // the largest serial of the steps up to each
    std::uint64_t triedSteps = 0;   // the steps whose facts were tried, one bit each
    std::uint64_t forgottenAt = 0;   // the counter when they were all last forgotten
};
StepFactsCache gStepFactsCache;
static_assert(kPlayStepCount <= 64, "a mask holds every step");

constexpr std::uint64_t MakeCardSteps()
{
    std::uint64_t steps = 0;
    for (int step = 0; step < kPlayStepCount; ++step)
        if (step % kStepsPerTrick != 4) steps |= std::uint64_t{1} << step;
    return steps;
}
constexpr std::uint64_t kCardSteps = MakeCardSteps();   // the steps that hold a card

bool IsTried(const StepFactsCache& cache, int step) { return ((cache.triedSteps >> step) & 1u) != 0; }
std::uint64_t gLastFactsSerial = 0;

// The new serial is the largest of all.
void RenewSerial(StepFactsCache& cache, int step)
{
    cache.serials[step] = ++gLastFactsSerial;
    for (int later = step; later < kPlayStepCount; ++later) cache.serialsUpTo[later] = gLastFactsSerial;
}

int CardBit(const PlayStep& card) { return card.suit * 10 + card.slot; }
bool IsValidCard(const PlayStep& card) { return IsValidPlayer(card.player) && IsValidSuitAndSlot(card.suit, card.slot); }

void ForgetStepFacts(StepFactsCache& cache)
{
    cache.forgottenAt = ++gLastFactsSerial;
    cache.triedSteps = 0;
    cache.cardsPlayed = 0;
    cache.position = 0;
}

// The cards of the history up to the position, for a later comparison.
void NoteFactsHistory(StepFactsCache& cache)
{
    const int end = gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount;
    for (int step = cache.position; step < end; ++step) {
        const PlayStep& card = gPlayHistory[step];
        cache.history[step] = card;
        if (step % kStepsPerTrick != 4 && IsValidCard(card)) cache.cardsPlayed |= std::uint64_t{1} << CardBit(card);
    }
    cache.position = end > cache.position ? end : cache.position;
}

// The history adds cards to the one the facts were taken with, none of them
// played before, and nothing else the facts read changed.
bool DoesHistoryOnlyAddCards(const StepFactsCache& cache)
{
    if (std::memcmp(&cache.globals, &gFactsGlobalsNow, sizeof cache.globals) != 0) return false;
    if (gPlayPosition < cache.position) return false;
    const std::size_t bytes = sizeof(PlayStep) * static_cast<std::size_t>(cache.position);
    if (std::memcmp(cache.history, gPlayHistory, bytes) != 0) return false;
    std::uint64_t cards = cache.cardsPlayed;
    const int end = gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount;
    for (int step = cache.position; step < end; ++step) {
        const PlayStep& card = gPlayHistory[step];
        if (step % kStepsPerTrick == 4 || !IsValidCard(card)) continue;
        const std::uint64_t bit = std::uint64_t{1} << CardBit(card);
        if ((cards & bit) != 0) return false;
        cards |= bit;
    }
    return true;
}

// Brings the kept facts up to date with the cards added since they were
// taken (from the position they were taken at to the present one).
void AddLaterCards(StepFactsCache& cache)
{
    const int from = cache.position;
    const int end = gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount;
    cache.triedSteps &= (std::uint64_t{1} << from) - 1;
    const bool suitContract = IsSuitContract();
    for (int t = from; t < end; ++t) {
        const PlayStep& card = gPlayHistory[t];
        if (t % kStepsPerTrick == 4 || !IsValidCard(card)) continue;
        for (int step = 0; step < from; ++step) {
            if (!IsTried(cache, step) || !cache.valid[step]) continue;
            PlayStepContext& c = cache.facts[step];
            if (card.suit == c.suit && card.slot <= 7) ++c.lowPlayedAfter[card.player];
            if (suitContract && card.suit == gTrump) {
                if (card.player == c.player) ++c.trumpsPlayedAfter;
                if (card.slot == kTrumpNineSlot && card.player == c.partner) ++c.partnerNinePlayedAfter;
            }
        }
    }
    // Only the trick the first card added went to had kept steps.
    for (int step = from - from % kStepsPerTrick; step < from; ++step) {
        if (!IsTried(cache, step) || !cache.valid[step]) continue;
        PlayStepContext& c = cache.facts[step];
        const int complete = step - step % kStepsPerTrick + 3 < gPlayPosition ? 1 : 0;
        const int winner = GetTrickWinnerOfStep(step);
        const int partnerTrumps = DidPartnerTrumpLaterInTrick(step + 1, gPlayPosition, c.player);
        if (complete != c.trickComplete || winner != c.trickWinner || partnerTrumps != c.partnerTrumpsLater)
            RenewSerial(cache, step);
        c.trickComplete = complete;
        c.trickWinner = winner;
        c.partnerTrumpsLater = partnerTrumps;
    }
}

// The promised aces of the seat left at the step, from the count of his bids.
int PromisedAcesLeft(int promised, int plainAcesBefore)
{
    if (promised <= 0) return 0;
    const int left = promised - plainAcesBefore;
    return left < 0 ? 0 : left;
}

int CountPromisedAces(int player)
{
    const int bids = gBidsRecorded;
    int aces = CountAcesPromised(bids, player);
    if (aces > 0 && IsSuitContract() && CanPromisedAcesIncludeSuitAce(bids, player, gTrump)) --aces;
    return aces;
}

// The coinchée's promised aces of every kept step, counted again from the
// auction as it stands.
void CountPromisedAcesAgain(StepFactsCache& cache)
{
    for (int& aces : cache.promisedAces) aces = -1;
    if (!IsCoinchee()) return;
    for (int step = 0; step < cache.position; ++step) {
        if (!IsTried(cache, step) || !cache.valid[step]) continue;
        PlayStepContext& c = cache.facts[step];
        int& promised = cache.promisedAces[c.player];
        if (promised < 0) promised = CountPromisedAces(c.player);
        const int left = PromisedAcesLeft(promised, cache.plainAcesBefore[step]);
        if (left != c.promisedAcesLeft) RenewSerial(cache, step);
        c.promisedAcesLeft = left;
    }
}

// Sets the kept facts for a new replay.
void StartFactsReplay(StepFactsCache& cache)
{
    gFactsGlobalsNow = CurrentFactsGlobals();
    if (!cache.used || !DoesHistoryOnlyAddCards(cache)) ForgetStepFacts(cache);
    else AddLaterCards(cache);
    cache.used = true;
    cache.replay = gReplayCount;
    cache.globals = gFactsGlobalsNow;
    CountPromisedAcesAgain(cache);
    NoteFactsHistory(cache);
}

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
PlayStepContext* ReplayedStepFacts(int step)
{
    if (step < 0 || step >= kPlayStepCount) return nullptr;
    StepFactsCache& cache = gStepFactsCache;
    if (!cache.used || cache.replay != gReplayCount) StartFactsReplay(cache);
    if (!IsTried(cache, step)) {
        // The steps of one trick share its winner, and each one's trick state
        // follows from the step before it.
        int winner = -1;
        const int first = step - step % kStepsPerTrick;
        for (int i = first; i < step && winner < 0; ++i)
            if (IsTried(cache, i) && cache.valid[i]) winner = cache.facts[i].trickWinner;
        const bool previousTaken = step > first && IsTried(cache, step - 1) && cache.valid[step - 1];
        cache.triedSteps |= std::uint64_t{1} << step;
        PlayStepContext& c = cache.facts[step];
        cache.valid[step] = SetStepFacts(step, c, winner, previousTaken ? &cache.facts[step - 1] : nullptr);
        RenewSerial(cache, step);
        if (cache.valid[step] && IsCoinchee()) cache.plainAcesBefore[step] = CountPlainAcesPlayedBefore(step, c.player);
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

PlayStepContext* GetReplayedStepContext(int step) { return ReplayedStepFacts(step); }

std::uint64_t GetReplayedStepFactsSerialCounter() { return gLastFactsSerial; }

bool HaveStepFactsStoodSince(std::uint64_t serial, int lastStep)
{
    StepFactsCache& cache = gStepFactsCache;
    if (!cache.used || cache.replay != gReplayCount) StartFactsReplay(cache);
    if (cache.forgottenAt > serial) return false;
    // A card step not taken in this replay yet (one the history added since)
    // is not known to stand.
    const int last = lastStep < kPlayStepCount ? lastStep : kPlayStepCount - 1;
    if (last < 0) return true;
    if (cache.serialsUpTo[last] > serial) return false;
    const std::uint64_t steps = (std::uint64_t{2} << last) - 1;
    return (kCardSteps & steps & ~cache.triedSteps) == 0;
}

bool HaveStepFactsStoodSincePlainly(std::uint64_t serial, int lastStep)
{
    StepFactsCache& cache = gStepFactsCache;
    if (!cache.used || cache.replay != gReplayCount) StartFactsReplay(cache);
    if (cache.forgottenAt > serial) return false;
    const int last = lastStep < kPlayStepCount ? lastStep : kPlayStepCount - 1;
    for (int step = 0; step <= last; ++step)
        if (cache.serials[step] > serial || (!IsTried(cache, step) && step % kStepsPerTrick != 4)) return false;
    return true;
}

std::uint64_t GetReplayedStepFactsSerial(int step)
{
    return step >= 0 && step < kPlayStepCount ? gStepFactsCache.serials[step] : 0;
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
