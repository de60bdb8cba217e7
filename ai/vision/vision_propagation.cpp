#include "ai/vision/vision_propagation.h"

#include <cstring>
#include <initializer_list>

#include "ai/play/slot_bit_count.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

std::uint8_t gVisionChanged;
std::uint32_t gPropagationCount;
std::uint32_t gSettledExclusionCount;
std::uint32_t gPropagationsFromSettledLevel;

void RaiseMinBound(int& min, int& max, int n)
{
    if (min < n && n <= max) {
        min = n;
        gVisionChanged = 1;
    }
}

void LowerMaxBound(int& min, int& max, int n)
{
    if (min <= n && n < max) {
        max = n;
        gVisionChanged = 1;
    }
}

namespace {

// The bounds of one player's four suits worked on at once: each rule below
// gives a cell a value from its own bounds and from sums taken before the
// rule ran, so the four suits never wait for each other.
using Lanes = int __attribute__((vector_size(16)));

Lanes Load(const int* four)
{
    Lanes v;
    std::memcpy(&v, four, sizeof v);
    return v;
}
void Store(int* four, Lanes v) { std::memcpy(four, &v, sizeof v); }
Lanes Select(Lanes where, Lanes a, Lanes b) { return (a & where) | (b & ~where); }
bool Any(Lanes where)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &where, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
// The sum of the four lanes, in every lane.
Lanes Sum(Lanes v)
{
    v += __builtin_shufflevector(v, v, 2, 3, 0, 1);
    return v + __builtin_shufflevector(v, v, 1, 0, 3, 2);
}

void RaiseMins(Lanes& min, Lanes max, Lanes n, Lanes& changed)
{
    const Lanes rise = (min < n) & (n <= max);
    min = Select(rise, n, min);
    changed |= rise;
}

void LowerMaxes(Lanes min, Lanes& max, Lanes n, Lanes& changed)
{
    const Lanes fall = (min <= n) & (n < max);
    max = Select(fall, n, max);
    changed |= fall;
}

// The rules of a round whose inputs moved since they last ran. A rule run
// again on what it left itself changes nothing (each only raises a minimum
// or lowers a maximum to a value its inputs give, or settles a row it then
// leaves no open cell in), so a rule whose inputs stand is passed over.
struct RulesDue {
    unsigned match = 0xf;      // rule A, by player: his row counts or bounds moved
    unsigned handMins = 0xf;   // rule B, by player: his minimums rose
    unsigned handMaxes = 0xf;  // rule D, by player: his maximums fell
    bool suitMins = true;      // rule C: a minimum rose
    bool suitMaxes = true;     // rule E: a maximum fell
};

void NoteMinsRaised(RulesDue& due, int player)
{
    due.handMins |= 1u << player;
    due.suitMins = true;
}

void NoteMaxesLowered(RulesDue& due, int player)
{
    due.handMaxes |= 1u << player;
    due.suitMaxes = true;
}

// The players whose byte differs between two by-suit counts.
unsigned PlayersWhoseCountsMoved(Lanes a, Lanes b)
{
    const Lanes moved = a ^ b;
    const unsigned bytes = static_cast<unsigned>(moved[0] | moved[1] | moved[2] | moved[3]);
    unsigned players = 0;
    for (int p = 0; p < 4; ++p)
        if ((bytes >> (8 * p)) & 0xff) players |= 1u << p;
    return players;
}

// The state of one propagation. The cells of each suit's row that each player
// holds and could still hold are counted once, then again only for a row that
// the propagation itself changes: nothing else writes the rows meanwhile.
struct Round {
    int view, level;
    int (*exact)[4];
    int (*min)[4];
    int (*max)[4];
    bool unknown[4];   // hands the view cannot see
    Lanes held, open;  // by suit, one byte per player
    RulesDue due;
};

void CountRow(Round& r, int suit)
{
    const RowHoldings h = CountRowHoldings(GetVisionRow(r.view, r.level, suit));
    r.held[suit] = static_cast<int>(h.held);
    r.open[suit] = static_cast<int>(h.open);
}

// What one round changed.
struct RoundChanges {
    Lanes raised = {0, 0, 0, 0};    // minimums
    Lanes lowered = {0, 0, 0, 0};   // maximums
    bool rowChanged = false;
};

// The counts of the player's suits that stand settled (minimum and maximum
// met) where the row still leaves him open cells that the count decides:
// all his, or none.
Lanes RowsToSettle(Lanes held, Lanes open, Lanes min, Lanes max)
{
    return (min == max) & (open > 0) & ((held + open == min) | (min == held));
}

Lanes HeldBy(const Round& r, int player) { return (r.held >> (8 * player)) & 0xff; }
Lanes OpenTo(const Round& r, int player) { return (r.open >> (8 * player)) & 0xff; }

// Rule A: the bounds against the row, and the row against the bounds, for
// the four suits of one player. A row it changes is only read again for the
// players after him. Tracked, it notes the rules its changes make due.
template <bool kTracked>
void MatchBoundsWithRows(Round& r, int player, Lanes& min, Lanes& max, RoundChanges& changes)
{
    const Lanes held = HeldBy(r, player);
    const Lanes open = OpenTo(r, player);
    Lanes rose = {0, 0, 0, 0}, fell = {0, 0, 0, 0};
    RaiseMins(min, max, held, rose);
    LowerMaxes(min, max, held + open, fell);
    if constexpr (kTracked) {
        if (Any(rose)) NoteMinsRaised(r.due, player);
        if (Any(fell)) NoteMaxesLowered(r.due, player);
    }
    changes.raised |= rose;
    changes.lowered |= fell;
    Store(r.exact[player], Select(min == max, min, Load(r.exact[player])));
    const Lanes settle = RowsToSettle(held, open, min, max);
    if (!Any(settle)) return;
    const Lanes heldBefore = r.held, openBefore = r.open;
    for (int suit = 0; suit < 4; ++suit) {
        if (!settle[suit]) continue;
        int* row = GetVisionRow(r.view, r.level, suit);
        if (held[suit] + open[suit] == min[suit]) GiveOpenCellsToPlayer(row, player);
        else
            for (int slot = 0; slot < 10; ++slot) ExcludePlayerInCell(row, slot, player);
        changes.rowChanged = true;
        CountRow(r, suit);
    }
    // The settled rows leave him nothing to settle; the others' counts in them moved.
    if constexpr (kTracked)
        r.due.match |= (PlayersWhoseCountsMoved(heldBefore, r.held) | PlayersWhoseCountsMoved(openBefore, r.open)) &
                       ~(1u << player);
}

// Rules B and C: the hand's room beside the other suits' minimums; the
// suit's cards beside the other players' minimums. Both lower maximums only.
template <bool kTracked>
void LowerMaxesByRoom(Round& r, const Lanes (&min)[4], Lanes (&max)[4], RoundChanges& changes)
{
    const unsigned handMins = kTracked ? r.due.handMins : 0xfu;
    const bool suitMins = kTracked ? r.due.suitMins : true;
    if constexpr (kTracked) {
        r.due.handMins = 0;
        r.due.suitMins = false;
        if (handMins == 0 && !suitMins) return;
    }
    Lanes cardsInHands = {8, 8, 8, 8};
    if (gCardPlayPhase) cardsInHands = Load(gSuitCardsInHands);
    const Lanes minsBySuit = min[0] + min[1] + min[2] + min[3];
    for (int p = 0; p < 4; ++p) {
        if (!r.unknown[p]) continue;
        Lanes fell = {0, 0, 0, 0};
        if (handMins & (1u << p)) LowerMaxes(min[p], max[p], gHandSize[p] - (Sum(min[p]) - min[p]), fell);
        if (suitMins) LowerMaxes(min[p], max[p], cardsInHands - (minsBySuit - min[p]), fell);
        changes.lowered |= fell;
        if (!kTracked || !Any(fell)) continue;
        r.due.match |= 1u << p;
        NoteMaxesLowered(r.due, p);
    }
}

// Rules D and E, the same from the maximums, raise minimums only. E only once
// every card is in a hand; during the auction the cards of a suit the others
// cannot hold may lie among the undealt ones.
template <bool kTracked>
void RaiseMinsByRoom(Round& r, Lanes (&min)[4], const Lanes (&max)[4], RoundChanges& changes)
{
    const unsigned handMaxes = kTracked ? r.due.handMaxes : 0xfu;
    const bool suitMaxes = (!kTracked || r.due.suitMaxes) && gCardPlayPhase;
    if constexpr (kTracked) {
        r.due.handMaxes = 0;
        r.due.suitMaxes = false;
        if (handMaxes == 0 && !suitMaxes) return;
    }
    const Lanes cardsInHands = gCardPlayPhase ? Load(gSuitCardsInHands) : Lanes{8, 8, 8, 8};
    const Lanes maxesBySuit = max[0] + max[1] + max[2] + max[3];
    for (int p = 0; p < 4; ++p) {
        if (!r.unknown[p]) continue;
        Lanes rose = {0, 0, 0, 0};
        if (handMaxes & (1u << p)) RaiseMins(min[p], max[p], gHandSize[p] - (Sum(max[p]) - max[p]), rose);
        if (suitMaxes) RaiseMins(min[p], max[p], cardsInHands - (maxesBySuit - max[p]), rose);
        changes.raised |= rose;
        if (!kTracked || !Any(rose)) continue;
        r.due.match |= 1u << p;
        NoteMinsRaised(r.due, p);
    }
}

// One pass of the rules; tracked, each only where its inputs moved since it
// last ran.
template <bool kTracked>
RoundChanges PropagationRound(Round& r)
{
    Lanes min[4], max[4];
    for (int p = 0; p < 4; ++p) {
        min[p] = Load(r.min[p]);
        max[p] = Load(r.max[p]);
    }
    RoundChanges changes;
    for (int p = 0; p < 4; ++p) {
        if (!r.unknown[p]) continue;
        if constexpr (kTracked) {
            if (!(r.due.match & (1u << p))) continue;
            r.due.match &= ~(1u << p);
        }
        MatchBoundsWithRows<kTracked>(r, p, min[p], max[p], changes);
    }
    LowerMaxesByRoom<kTracked>(r, min, max, changes);
    RaiseMinsByRoom<kTracked>(r, min, max, changes);
    for (int p = 0; p < 4; ++p) {
        Store(r.min[p], min[p]);
        Store(r.max[p], max[p]);
    }
    return changes;
}

// After a round that only lowered maximums, the sums the rules B to E read
// stand as they read them, and rule A can only find counts whose maximum came
// down to their minimum: the next round would write those exact counts and
// change nothing else unless one of them settles a row. Writes them and says
// so, or leaves everything for the full round.
bool SettlesWithoutNewRound(Round& r)
{
    for (int p = 0; p < 4; ++p)
        if (r.unknown[p] && Any(RowsToSettle(HeldBy(r, p), OpenTo(r, p), Load(r.min[p]), Load(r.max[p]))))
            return false;
    for (int p = 0; p < 4; ++p) {
        if (!r.unknown[p]) continue;
        const Lanes min = Load(r.min[p]);
        Store(r.exact[p], Select(min == Load(r.max[p]), min, Load(r.exact[p])));
    }
    return true;
}

// The last level a propagation of each view left, at its fixpoint: the
// propagation's outcome depends on the view (the hands it cannot see) and on
// the inputs kept with it, not on the level's slot, so a level copied to
// another slot is still the same settled level. Whether it is consistent is
// asked once, when first needed, or told by the checked change that
// propagated it.
// What a propagation reads besides the level, in the form cheapest to compare:
// the hands a view cannot see follow from the player to move.
struct SettledInputs {
    Lanes handSize, suitCardsInHands;
    int currentPlayer, cardPlay;
};

SettledInputs CurrentSettledInputs()
{
    return {Load(gHandSize), Load(gSuitCardsInHands), gCurrentPlayer, gCardPlayPhase};
}

bool AreCurrentInputs(const SettledInputs& in)
{
    return in.currentPlayer == gCurrentPlayer && in.cardPlay == gCardPlayPhase &&
           !Any((in.handSize ^ Load(gHandSize)) | (in.suitCardsInHands ^ Load(gSuitCardsInHands)));
}

struct SettledLevel {
    bool kept = false;
    bool consistencyKnown = false;
    bool consistent = false;
    SettledInputs inputs;
    VisionLevelCopy copy;
    Lanes held, open;   // the copy's row counts, as a round keeps them
};
SettledLevel gSettled[kViewCount];

// Keeps the level that a propagation has just left, settled (see below).
void KeepPropagatedLevel(const Round& r);

// Ten cells of two rows differ.
bool RowDiffers(const int* a, const int* b)
{
    std::uint64_t lastA, lastB;
    std::memcpy(&lastA, a + 8, sizeof lastA);
    std::memcpy(&lastB, b + 8, sizeof lastB);
    return Any((Load(a) ^ Load(b)) | (Load(a + 4) ^ Load(b + 4))) || lastA != lastB;
}

// Starts the round from the level the view's last propagation left, when it
// was left with the same inputs: that level stands at the fixpoint (no rule
// would change it), so only the rules reading a row count or a bound that
// differs from it are due, and only the rows that differ are counted again.
bool StartFromSettledLevel(Round& r)
{
    const SettledLevel& settled = gSettled[r.view];
    if (!gPropagationShortcuts || !settled.kept || !AreCurrentInputs(settled.inputs)) return false;
    const VisionLevelCopy& copy = settled.copy;
    r.held = settled.held;
    r.open = settled.open;
    for (int s = 0; s < 4; ++s)
        if (RowDiffers(GetVisionRow(r.view, r.level, s), copy.table[s])) CountRow(r, s);
    RulesDue due{0, 0, 0, false, false};
    due.match = PlayersWhoseCountsMoved(settled.held, r.held) | PlayersWhoseCountsMoved(settled.open, r.open);
    // A bound may have moved either way (a level put back): every rule
    // reading it is due. The column rules read the seen hands' bounds too.
    for (int p = 0; p < 4; ++p) {
        const Lanes bounds = (Load(r.min[p]) ^ Load(copy.min[p])) | (Load(r.max[p]) ^ Load(copy.max[p]));
        if (Any(bounds)) {
            due.match |= 1u << p;
            NoteMinsRaised(due, p);
            NoteMaxesLowered(due, p);
        } else if (Any(Load(r.exact[p]) ^ Load(copy.exact[p]))) {
            due.match |= 1u << p;
        }
    }
    r.due = due;
    ++gPropagationsFromSettledLevel;
    return true;
}

// The propagation to its fixpoint; the round keeps the counts of the rows as
// the propagation leaves them.
Round Propagate(int view, int level)
{
    Round round{view, level, gVisionExactCount[view][level], gVisionMinCount[view][level],
                gVisionMaxCount[view][level], {}, {}, {}, {}};
    for (int p = 0; p < 4; ++p) round.unknown[p] = IsHandUnknownInView(view, p) != 0;
    if (!StartFromSettledLevel(round))
        for (int s = 0; s < 4; ++s) CountRow(round, s);
    ++gPropagationCount;
    // The card play's propagations, most of them after a small change, pass
    // over the rules whose inputs stand; the auction's run every rule.
    const bool tracked = gPropagationShortcuts && gCardPlayPhase;
    for (;;) {
        const RoundChanges changes = tracked ? PropagationRound<true>(round) : PropagationRound<false>(round);
        if (Any(changes.raised) || changes.rowChanged) continue;
        if (!Any(changes.lowered) || SettlesWithoutNewRound(round)) break;
    }
    gVisionChanged = 0;
    KeepPropagatedLevel(round);
    return round;
}

bool IsConsistentWithRows(const Round& rows);
bool IsAsLastPropagated(int view, int level);

}  // namespace

bool gPropagationShortcuts = true;

void PropagateVision(int view, int level)
{
    // A level as the view's last propagation left it, with the same inputs,
    // stands at the fixpoint: a round would change nothing.
    if (gPropagationShortcuts && gCardPlayPhase && IsAsLastPropagated(view, level)) {
        ++gPropagationCount;
        gVisionChanged = 0;
        return;
    }
    Propagate(view, level);
}

bool PropagateVisionAndCheck(int view, int level) { return IsConsistentWithRows(Propagate(view, level)); }

namespace {

// What a propagation reads besides the level itself.
struct PropagationInputs {   // ints only: no padding for the comparison to read
    int unknown[4];
    int cardPlay;
    int handSize[4];
    int suitCardsInHands[4];   // read during the card play only
};
bool operator==(const PropagationInputs& a, const PropagationInputs& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

PropagationInputs InputsOf(int view)
{
    PropagationInputs in{};
    for (int p = 0; p < 4; ++p) {
        in.unknown[p] = IsHandUnknownInView(view, p);
        in.handSize[p] = gHandSize[p];
        if (gCardPlayPhase) in.suitCardsInHands[p] = gSuitCardsInHands[p];
    }
    in.cardPlay = gCardPlayPhase;
    return in;
}

// A few levels kept, each with the level it was propagated from: the common
// view and each player's own view at his bid turns are each built again from
// the same cells and bounds at his next turn of the same auction. The entry
// used longest ago gives way to a new one.
constexpr int kKeptPropagations = 6;
struct KeptPropagation {
    bool used = false;
    std::uint32_t lastUse = 0;
    PropagationInputs inputs;
    VisionLevelCopy start, result;
};
KeptPropagation gKeptPropagations[kKeptPropagations];
std::uint32_t gKeptPropagationUses;

KeptPropagation* FindKeptPropagation(int view, int level, const PropagationInputs& inputs)
{
    for (KeptPropagation& k : gKeptPropagations)
        if (k.used && k.inputs == inputs && IsVisionLevelAsSaved(view, level, k.start)) return &k;
    return nullptr;
}

KeptPropagation& LeastRecentlyUsedPropagation()
{
    KeptPropagation* oldest = &gKeptPropagations[0];
    for (KeptPropagation& k : gKeptPropagations) {
        if (!k.used) return k;
        if (k.lastUse < oldest->lastUse) oldest = &k;
    }
    return *oldest;
}

}  // namespace

bool gKeepRecurringPropagations = true;
std::uint32_t gRecurringPropagationsGivenBack;
std::uint32_t gFreshAuctionLevels;

void PropagateRecurringLevel(int view, int level)
{
    if (!gKeepRecurringPropagations) {
        PropagateVision(view, level);
        return;
    }
    const PropagationInputs inputs = InputsOf(view);
    if (KeptPropagation* k = FindKeptPropagation(view, level, inputs)) {
        RestoreVisionLevel(view, level, k->result);
        k->lastUse = ++gKeptPropagationUses;
        ++gRecurringPropagationsGivenBack;
        ++gPropagationCount;
        gVisionChanged = 0;
        return;
    }
    KeptPropagation& k = LeastRecentlyUsedPropagation();
    SaveVisionLevel(view, level, k.start);
    PropagateVision(view, level);
    SaveVisionLevel(view, level, k.result);
    k.inputs = inputs;
    k.used = true;
    k.lastUse = ++gKeptPropagationUses;
}

namespace {

// The number of cells of a row equal to the mask, and whether every other
// cell is the seen player's or no card.
bool CountFreshRow(const int* row, int mask, int seen, int& maskCells)
{
    const Lanes tail = {0, 0, -1, -1};   // of cells 6-9, only 8 and 9 are new
    Lanes isMask = {0, 0, 0, 0}, other = {0, 0, 0, 0};
    for (const int at : {0, 4, 6}) {
        const Lanes v = Load(row + at);
        const Lanes m = at == 6 ? (v == mask) & tail : v == mask;
        isMask -= m;
        other |= ~((v == mask) | (v == seen) | (v == kCellNoCard));
    }
    maskCells = Sum(isMask)[0];
    return !Any(other);
}

}  // namespace

bool PropagateFreshAuctionLevel(int view, int level, int mask, int seenPlayer)
{
    if (!gKeepRecurringPropagations || gCardPlayPhase) return false;
    const int seen = seenPlayer < 0 ? -1 : seenPlayer;
    Lanes open;
    for (int s = 0; s < 4; ++s) {
        int cells = 0;
        if (!CountFreshRow(GetVisionRow(view, level, s), mask, seen, cells)) return false;
        open[s] = cells;
    }
    int (*exact)[4] = gVisionExactCount[view][level];
    int (*min)[4] = gVisionMinCount[view][level];
    int (*max)[4] = gVisionMaxCount[view][level];
    Lanes minsBySuit = {0, 0, 0, 0};
    Lanes newMax[4];
    for (int p = 0; p < 4; ++p) {
        if (IsHandUnknownInView(view, p)) {
            const bool openBounds = !Any((Load(exact[p]) != -1) | (Load(min[p]) != 0) | (Load(max[p]) != 8));
            // Every hidden player may hold every unknown cell: the mask excludes the seen player alone.
            if (!openBounds || ExcludesPlayer(mask, p)) return false;
        } else {
            minsBySuit += Load(min[p]);
        }
    }
    // One round: rule A lowers each hidden hand's maximums to the unknown
    // cells, B to his hand's size, C to the cards the seen hand leaves; the
    // minimums are all 0, so the order of the three does not matter.
    const Lanes zero = {0, 0, 0, 0};
    for (int p = 0; p < 4; ++p) {
        if (!IsHandUnknownInView(view, p)) continue;
        Lanes m = Lanes{8, 8, 8, 8};
        for (const Lanes n : {open, Lanes{0, 0, 0, 0} + gHandSize[p], Lanes{8, 8, 8, 8} - minsBySuit}) {
            if (Any(n < zero)) return false;
            m = Select(n < m, n, m);
        }
        newMax[p] = m;
        // A maximum of 0 with unknown cells open to him would settle a row.
        if (Any((m == zero) & (open > zero))) return false;
        // Rule D would raise a minimum from the other suits' maximums.
        const Lanes byHand = gHandSize[p] - (Sum(m) - m);
        if (Any((zero < byHand) & (byHand <= m))) return false;
    }
    for (int p = 0; p < 4; ++p) {
        if (!IsHandUnknownInView(view, p)) continue;
        Store(max[p], newMax[p]);
        Store(exact[p], Select(newMax[p] == zero, zero, Lanes{-1, -1, -1, -1}));
    }
    // As Propagate leaves it: an auction's propagation keeps no settled level.
    gSettled[view].kept = false;
    ++gPropagationCount;
    ++gFreshAuctionLevels;
    gVisionChanged = 0;
    return true;
}

namespace {

// A card that nobody can hold, among the forty cells of a level, four at a time.
bool HasCardNobodyHolds(const int* cells)
{
    Lanes found = {0, 0, 0, 0};
    for (int k = 0; k < 40; k += 4) found |= Load(cells + k) == kCellAllExcluded;
    return Any(found);
}

}  // namespace

namespace {

// The consistency of the round's level, its rows counted in the round.
bool IsConsistentWithRows(const Round& rows)
{
    const int view = rows.view, level = rows.level;
    static_assert(sizeof gVisionTable[0][0] == 40 * sizeof(int), "a level holds forty cells in a row");
    if (HasCardNobodyHolds(&gVisionTable[view][level][0][0])) return false;
    Lanes bad = {0, 0, 0, 0};
    for (int p = 0; p < 4; ++p) {
        if (!IsHandUnknownInView(view, p)) continue;
        const Lanes min = Load(gVisionMinCount[view][level][p]), max = Load(gVisionMaxCount[view][level][p]);
        const Lanes held = HeldBy(rows, p), open = OpenTo(rows, p);
        bad |= (min > max) | (held > max) | (held + open < min);
        if (gCardPlayPhase && (Sum(min)[0] > gHandSize[p] || Sum(max)[0] < gHandSize[p])) return false;
    }
    return !Any(bad);
}

}  // namespace

bool IsLevelConsistent(int view, int level)
{
    Round rows{view, level, nullptr, nullptr, nullptr, {}, {}, {}, {}};
    for (int s = 0; s < 4; ++s) CountRow(rows, s);
    return IsConsistentWithRows(rows);
}

void SaveVisionLevel(int view, int level, VisionLevelCopy& copy)
{
    std::memcpy(copy.table, gVisionTable[view][level], sizeof copy.table);
    std::memcpy(copy.exact, gVisionExactCount[view][level], sizeof copy.exact);
    std::memcpy(copy.min, gVisionMinCount[view][level], sizeof copy.min);
    std::memcpy(copy.max, gVisionMaxCount[view][level], sizeof copy.max);
}

void RestoreVisionLevel(int view, int level, const VisionLevelCopy& copy)
{
    std::memcpy(gVisionTable[view][level], copy.table, sizeof copy.table);
    std::memcpy(gVisionExactCount[view][level], copy.exact, sizeof copy.exact);
    std::memcpy(gVisionMinCount[view][level], copy.min, sizeof copy.min);
    std::memcpy(gVisionMaxCount[view][level], copy.max, sizeof copy.max);
}

namespace {

// Sixteen bytes of two parts differ, OR-ed into differ.
template <int kInts>
void AddDifferences(const int* a, const int* b, Lanes& differ)
{
    for (int k = 0; k < kInts; k += 4) differ |= Load(a + k) ^ Load(b + k);
}

// The level's cells and bounds against a copy, in unrolled passes: the cells
// first, where a changed level mostly differs.
bool LevelEqualsCopy(int view, int level, const VisionLevelCopy& copy)
{
    Lanes differ = {0, 0, 0, 0};
    AddDifferences<40>(&gVisionTable[view][level][0][0], &copy.table[0][0], differ);
    if (Any(differ)) return false;
    AddDifferences<16>(&gVisionExactCount[view][level][0][0], &copy.exact[0][0], differ);
    AddDifferences<16>(&gVisionMinCount[view][level][0][0], &copy.min[0][0], differ);
    AddDifferences<16>(&gVisionMaxCount[view][level][0][0], &copy.max[0][0], differ);
    return !Any(differ);
}

}  // namespace

bool IsVisionLevelAsSaved(int view, int level, const VisionLevelCopy& copy)
{
    static_assert(sizeof copy == 88 * sizeof(int), "a level copy holds its cells and bounds without padding");
    return LevelEqualsCopy(view, level, copy);
}

namespace {


// Only the card play's deductions take the shortcuts: an auction's
// propagation keeps nothing, and the level kept before it no longer stands
// for the view's last propagation.
void KeepPropagatedLevel(const Round& r)
{
    SettledLevel& settled = gSettled[r.view];
    settled.kept = gCardPlayPhase != 0;
    if (!settled.kept) return;
    settled.consistencyKnown = false;
    settled.inputs = CurrentSettledInputs();
    SaveVisionLevel(r.view, r.level, settled.copy);
    settled.held = r.held;
    settled.open = r.open;
}

bool IsAsLastPropagated(int view, int level)
{
    const SettledLevel& settled = gSettled[view];
    return settled.kept && AreCurrentInputs(settled.inputs) && LevelEqualsCopy(view, level, settled.copy);
}

bool IsLevelSettled(int view, int level)
{
    SettledLevel& settled = gSettled[view];
    if (!IsAsLastPropagated(view, level)) return false;
    if (!settled.consistencyKnown) {
        // The level is the kept copy: its row counts are the kept ones.
        Round rows{view, level, nullptr, nullptr, nullptr, {}, settled.held, settled.open, {}};
        settled.consistent = IsConsistentWithRows(rows);
        settled.consistencyKnown = true;
    }
    return settled.consistent;
}

}  // namespace

void TellLastPropagationConsistent(int view, bool consistent)
{
    SettledLevel& settled = gSettled[view];
    settled.consistencyKnown = true;
    settled.consistent = consistent;
}

namespace {

// Whether rules D and E of a round would raise a minimum with the player's
// maximum of the suit lowered to newMax, the other bounds as they stand, and
// whether the player's maximums would still leave room for his hand. Raises
// are looked for at once over every hidden hand: the first that a round would
// make, hand after hand, reads bounds that no raise has changed yet.
bool LoweredMaxStandsAlone(int view, int level, int player, int suit, int newMax)
{
    Lanes min[4], max[4];
    for (int p = 0; p < 4; ++p) {
        min[p] = Load(gVisionMinCount[view][level][p]);
        max[p] = Load(gVisionMaxCount[view][level][p]);
    }
    max[player][suit] = newMax;
    if (gCardPlayPhase && Sum(max[player])[0] < gHandSize[player]) return false;
    const Lanes cardsInHands = gCardPlayPhase ? Load(gSuitCardsInHands) : Lanes{8, 8, 8, 8};
    const Lanes maxesBySuit = max[0] + max[1] + max[2] + max[3];
    Lanes rise = {0, 0, 0, 0};
    for (int p = 0; p < 4; ++p) {
        if (!IsHandUnknownInView(view, p)) continue;
        const Lanes byHand = gHandSize[p] - (Sum(max[p]) - max[p]);
        rise |= (min[p] < byHand) & (byHand <= max[p]);
        if (!gCardPlayPhase) continue;
        const Lanes bySuit = cardsInHands - (maxesBySuit - max[p]);
        rise |= (min[p] < bySuit) & (bySuit <= max[p]);
    }
    return !Any(rise);
}

}  // namespace

bool ExcludeFromSettledLevel(int view, int level, int suit, int slot, int player)
{
    int* row = GetVisionRow(view, level, suit);
    const int cell = row[slot];
    if (!IsUnknownCell(cell) || ExcludesPlayer(cell, player) || !IsHandUnknownInView(view, player)) return false;
    // Three players excluded name the fourth as holder once the cards are all dealt.
    const int excluded = cell | (1 << player);
    const int excludedCount = CountSlotBits(static_cast<unsigned>(excluded - kCellUnknown));
    if (excludedCount == 4 || (excludedCount == 3 && gCardPlayPhase)) return false;
    // Asked first: a settled level is its kept copy, whose row counts are kept.
    if (!IsLevelSettled(view, level)) return false;
    SettledLevel& settled = gSettled[view];
    const int open = ((settled.open[suit] >> (8 * player)) & 0xff) - 1;
    const int reach = ((settled.held[suit] >> (8 * player)) & 0xff) + open;
    int& min = gVisionMinCount[view][level][player][suit];
    int& max = gVisionMaxCount[view][level][player][suit];
    // Rule A lowers the maximum to the cards he may still hold; a settled
    // level leaves no maximum above them, so the exclusion lowers it by one
    // at most. The row settles when the maximum meets the minimum.
    const bool lowers = reach < max;
    if (reach < min || (lowers && reach != max - 1)) return false;
    if (lowers ? reach == min && open > 0 : reach == max && min == max) return false;
    if (lowers && !LoweredMaxStandsAlone(view, level, player, suit, reach)) return false;
    VisionLevelCopy& copy = settled.copy;
    row[slot] = excluded;
    copy.table[suit][slot] = excluded;
    settled.open[suit] -= 1 << (8 * player);   // the cell stays unknown, closed to him
    if (lowers) {
        max = reach;
        copy.max[player][suit] = reach;
        if (min == reach) {
            gVisionExactCount[view][level][player][suit] = reach;
            copy.exact[player][suit] = reach;
        }
    }
    ++gPropagationCount;
    ++gSettledExclusionCount;
    gVisionChanged = 0;
    return true;
}
