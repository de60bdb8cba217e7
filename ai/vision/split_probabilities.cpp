#include "ai/vision/split_probabilities.h"

#include <algorithm>
#include <cstring>

#include "ai/vision/decision_memo.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

constexpr char kSplitPatterns[] =
    "8000-7100-6110-6200-5300-5210-5111-4400-4310-4211-4220-3320-3311-3221-2222-";
constexpr int kSplitPatternWeights[15] = {1,     64,     1792,  784,   3136,   12544,  28672, 4900,
                                          31360, 125440, 54880, 87808, 200704, 351232, 614656};

std::uint32_t gWeighedAnswers;

namespace {

constexpr int kPatternCount = 15;
constexpr int kPatternWidth = 5;   // four digits and a '-'

// The weight of a holding: its counts sorted longest first, looked up in the
// pattern text.
constexpr int SearchPatternWeight(int a, int b, int c, int d)
{
    int sorted[4] = {a, b, c, d};
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && sorted[j - 1] < sorted[j]; --j) {
            const int t = sorted[j];
            sorted[j] = sorted[j - 1];
            sorted[j - 1] = t;
        }
    for (int index = 0; index < kPatternCount; ++index) {
        const char* pattern = kSplitPatterns + index * kPatternWidth;
        bool same = true;
        for (int k = 0; k < 4; ++k) same = same && pattern[k] == '0' + sorted[k];
        if (same) return kSplitPatternWeights[index];
    }
    return 0;
}

// Deal-time holdings of 0-8 cards per seat, straight to their weight; built
// by the compiler, so that no decision builds it.
struct WeightTable {
    int weight[9][9][9][9] = {};
    constexpr WeightTable()
    {
        for (int a = 0; a < 9; ++a)
            for (int b = 0; b < 9; ++b)
                for (int c = 0; c < 9; ++c)
                    for (int d = 0; d < 9; ++d) weight[a][b][c][d] = SearchPatternWeight(a, b, c, d);
    }
};
constexpr WeightTable kWeights;
const WeightTable& Weights() { return kWeights; }

// The weight of a holding at the deal is a product of one factor per seat,
// the ways to deal that seat its cards of the suit (8 choose its count), for
// holdings of the eight cards; the compiler checks that the product gives
// every weight the patterns give.
constexpr std::uint32_t kSeatFactors[9] = {1, 8, 28, 56, 70, 56, 28, 8, 1};
constexpr bool SeatFactorsGiveThePatternWeights()
{
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b)
            for (int c = 0; c < 9; ++c)
                for (int d = 0; d < 9; ++d) {
                    const std::uint32_t product =
                        a + b + c + d == 8 ? kSeatFactors[a] * kSeatFactors[b] * kSeatFactors[c] * kSeatFactors[d] : 0;
                    if (static_cast<std::uint32_t>(kWeights.weight[a][b][c][d]) != product) return false;
                }
    return true;
}
static_assert(SeatFactorsGiveThePatternWeights(), "a holding's weight is the product of its seats' factors");

int WeightOfHolding(const int* held)
{
    for (int p = 0; p < 4; ++p)
        if (held[p] < 0 || held[p] > 8) return 0;
    return Weights().weight[held[0]][held[1]][held[2]][held[3]];
}

int Partner(int p) { return p ^ 2; }

// The player still owes a card to the trick in progress.
int IsStillToPlay(int p)
{
    return IsValidPlayer(gTrickMaster) && gHandSize[p] > gHandSize[gTrickMaster] ? 1 : 0;
}

int Allowance(int p, int n, int trickFlag) { return trickFlag && IsStillToPlay(p) ? n + 1 : n; }

// ---- The weighing of one suit's distributions, kept by its inputs ----
//
// The predicates only look at one player and his partner, so a weighing keeps,
// for each team, the weight of every pair of counts of its two seats. A
// distribution's weight reads only the holdings at the deal, each seat's
// count now plus the cards it played: a weighing is made over those
// holdings, and its key holds everything that enumeration depends on (the
// cards of the suit dealt, less any not yet seen, and each seat's bounds on
// its holding at the deal). A card played moves one seat's count and its
// bounds to its played cards and leaves the key as it was, so that the
// weighing of the last step serves the next one; a request reads it through
// the cards each seat has played (see WeighingRead). A kept weighing is
// always the one a fresh enumeration would give, whatever happened since.
// The largest total is 10,518,300 (every distribution of eight cards), so the
// sums fit in 32 bits; hits * 100 is taken in 64.
struct SplitWeighing {
    std::uint64_t key;
    bool valid;
    std::uint32_t total;
    // Each seat's bounds on its holding at the deal: no distribution lies
    // outside them, so only the sums inside the box they make are kept (see
    // WeightAtMost).
    std::uint8_t lo[4], hi[4];
    // Sums of the weights of the distributions where the team's first seat
    // held at most i cards at the deal and its second at most j: every
    // predicate is a combination of at most four of them. Set for i and j
    // within the bounds of the two seats only.
    std::uint32_t atMost[2][9][9];   // [team][holding of seat team][holding of seat team + 2]
};
// 1,024 weighings (about 660 KB) keep most of the bounds that come back from
// one deal step to the next and between the views and levels.
constexpr int kWeighingSlots = 1024;
constexpr int kWeighingSlotBits = 10;
static_assert(kWeighingSlots == 1 << kWeighingSlotBits, "the slot index takes the top bits of the hashed key");
SplitWeighing gWeighings[kWeighingSlots];
const KeptTablePages kWeighingPages(gWeighings);

// A weighing as one request reads it: counts now are holdings at the deal
// less the cards each seat played.
struct WeighingRead {
    const SplitWeighing* weighing;   // nullptr when no distribution fits the bounds
    std::uint8_t played[4];
};

// held: the holdings at the deal of every distribution add up to it. The
// weight of a pair of holdings of one team is the product of the two seats'
// factors and of the weight of the other team's pairs that make up the rest,
// so each team's pairs are summed first, then the box of each team filled from
// the other's sums.
void Enumerate(SplitWeighing& w, int held, const int* lo, const int* hi)
{
    for (int p = 0; p < 4; ++p) {
        w.lo[p] = static_cast<std::uint8_t>(lo[p]);
        w.hi[p] = static_cast<std::uint8_t>(hi[p]);
    }
    // Holdings of other than the eight cards weigh nothing.
    const int cards = held == 8 ? 8 : -1;
    // Each team's pair weights by the cards the pair holds, within the bounds.
    std::uint32_t pairs[2][17] = {};
    for (int team = 0; team < 2; ++team)
        for (int a = lo[team]; a <= hi[team]; ++a)
            for (int b = lo[team + 2]; b <= hi[team + 2]; ++b)
                pairs[team][a + b] += kSeatFactors[a] * kSeatFactors[b];
    std::uint32_t total = 0;
    for (int s = 0; s <= cards; ++s) total += pairs[0][s] * pairs[1][cards - s];
    w.total = total;
    // Sums over the rectangles from the box's low corner to [i][j]: each row's
    // running sum added to the rectangle above it.
    for (int team = 0; team < 2; ++team) {
        const std::uint32_t* rest = pairs[1 - team];
        const int from = lo[team + 2], to = hi[team + 2];
        const std::uint32_t* above = nullptr;
        for (int i = lo[team]; i <= hi[team]; ++i) {
            std::uint32_t* cells = w.atMost[team][i];
            std::uint32_t row = 0;
            for (int j = from; j <= to; ++j) {
                const int left = cards - i - j;
                if (left >= 0) row += kSeatFactors[i] * kSeatFactors[j] * rest[left];
                cells[j] = above == nullptr ? row : row + above[j];
            }
            above = cells;
        }
    }
}

// The weight of the distributions where the team's first seat holds at most i
// cards now and its second at most j: none below a seat's lower bound, and
// above its upper bound the same as at it.
std::uint64_t WeightAtMost(const WeighingRead& r, int team, int i, int j)
{
    const SplitWeighing& w = *r.weighing;
    i += r.played[team];
    j += r.played[team + 2];
    if (i < w.lo[team] || j < w.lo[team + 2]) return 0;
    return w.atMost[team][i > w.hi[team] ? w.hi[team] : i][j > w.hi[team + 2] ? w.hi[team + 2] : j];
}

// The weighing for the suit under these bounds; none when no distribution
// can fit them.
WeighingRead GetWeighing(SuitBounds min, SuitBounds max, int suit)
{
    const int cards = gSuitCardsInHands[suit] < 0 ? 0 : gSuitCardsInHands[suit] > 8 ? 8 : gSuitCardsInHands[suit];
    WeighingRead read{nullptr, {}};
    int lo[4], hi[4];
    // No card is played during the auction, whatever the last deal left.
    const bool duringPlay = !gBiddingPhase;
    int held = cards;
    std::uint64_t key = 0;
    for (int p = 0; p < 4; ++p) {
        const int done = duringPlay ? gPlayedCountBySuit[p][suit] : 0;
        const int played = done < 0 ? 0 : done > 9 ? 9 : done;
        read.played[p] = static_cast<std::uint8_t>(played);
        held += played;
        // A seat held at most eight cards of the suit at the deal: the
        // distributions that give one more weigh nothing.
        lo[p] = std::max(min[p][suit], 0) + played;
        hi[p] = std::min({max[p][suit], cards, 8 - played}) + played;
        if (lo[p] > hi[p]) return read;
        key = key << 8 | static_cast<std::uint64_t>(lo[p] << 4 | hi[p]);
    }
    key |= static_cast<std::uint64_t>(held) << 32;
    SplitWeighing& w = gWeighings[(key * 0x9E3779B97F4A7C15ull) >> (64 - kWeighingSlotBits)];
    if (!w.valid || w.key != key) {
        Enumerate(w, held, lo, hi);
        w.key = key;
        w.valid = true;
    }
    read.weighing = &w;
    return read;
}

SuitBounds MinBounds(int view, int level) { return gVisionMinCount[view][level]; }
SuitBounds MaxBounds(int view, int level) { return gVisionMaxCount[view][level]; }

// ---- Kept for one decision, by view, level and suit ----
//
// A view's weighing is found in the shared table once per decision; the
// entry keeps where it lies and its key, since a later weighing of other
// bounds may take its place there, and then it is found again. The probable
// counts are kept by player beside it. Both read only the suit's counts, so
// levels with the same counts of the suit share them (see GetSuitsKeptLevel).
constexpr int kKeptLevels = 3;
struct KeptWeighing {
    WeighingRead read;
    std::uint64_t key;
};
DecisionMemoEntry<KeptWeighing> gKeptWeighings[kViewCount][kKeptLevels][4];
const KeptTablePages kKeptWeighingPages(gKeptWeighings);
enum KeptCount { kKeptMin, kKeptMax, kKeptTeamLongest, kKeptTeamLongestMax, kKeptCountKinds };
DecisionMemoEntry<int> gKeptCounts[kKeptCountKinds][kViewCount][kKeptLevels][4][4];
const KeptTablePages kKeptCountPages(gKeptCounts);

bool IsKeptSuit(int view, int level, int suit)
{
    return IsDecisionMemoOpen() && view >= 0 && view < kViewCount && level >= 0 && level < kKeptLevels && suit >= 0 &&
           suit < 4;
}

WeighingRead WeighingOf(int view, int level, int suit)
{
    ++gWeighedAnswers;
    if (!IsKeptSuit(view, level, suit)) return GetWeighing(MinBounds(view, level), MaxBounds(view, level), suit);
    DecisionMemoEntry<KeptWeighing>& kept = gKeptWeighings[view][GetSuitKeptLevelInDecision(view, level, suit)][suit];
    const WeighingRead& read = kept.value.read;
    if (!kept.IsCurrent() || (read.weighing != nullptr && read.weighing->key != kept.value.key)) {
        const WeighingRead fresh = GetWeighing(MinBounds(view, level), MaxBounds(view, level), suit);
        kept.Keep({fresh, fresh.weighing != nullptr ? fresh.weighing->key : 0});
    }
    return read;
}

// The kept count of the kind, computed by count() the first time it is asked.
template <typename Compute>
int KeptCountOf(KeptCount kind, int view, int level, int p, int suit, Compute count)
{
    ++gWeighedAnswers;
    if (!IsKeptSuit(view, level, suit) || p < 0 || p > 3) return count();
    DecisionMemoEntry<int>& kept = gKeptCounts[kind][view][GetSuitKeptLevelInDecision(view, level, suit)][p][suit];
    if (!kept.IsCurrent()) kept.Keep(count());
    return kept.value;
}

// ---- Certain answers from the bounds ----
bool CertainlyTeamMore(SuitBounds min, SuitBounds max, int p, int suit, int n, int trickFlag)
{
    return n < GetTeamSureLongest(min, max, p, suit) || min[p][suit] > Allowance(p, n, trickFlag) ||
           min[Partner(p)][suit] > Allowance(Partner(p), n, trickFlag);
}
bool CertainlyNeitherMore(SuitBounds max, int p, int suit, int n, int trickFlag)
{
    return max[p][suit] <= Allowance(p, n, trickFlag) && max[Partner(p)][suit] <= Allowance(Partner(p), n, trickFlag);
}
bool CertainlyBothMore(SuitBounds min, int p, int suit, int n, int trickFlag)
{
    return min[p][suit] > Allowance(p, n, trickFlag) && min[Partner(p)][suit] > Allowance(Partner(p), n, trickFlag);
}
bool CertainlyNotBothMore(SuitBounds max, int p, int suit, int n, int trickFlag)
{
    return max[p][suit] <= Allowance(p, n, trickFlag) || max[Partner(p)][suit] <= Allowance(Partner(p), n, trickFlag);
}

}  // namespace

int GetSplitPatternWeight(const int* counts, int suit)
{
    int held[4];
    for (int p = 0; p < 4; ++p) held[p] = counts[p] + GetPlayedCountInSuit(p, suit);
    return WeightOfHolding(held);
}

int CountsMoreThan(const int* c, int p, int n, int) { return c[p] > n ? 1 : 0; }
int CountsAtMost(const int* c, int p, int n, int) { return c[p] <= n ? 1 : 0; }
int CountsTeamMore(const int* c, int p, int n, int trickFlag)
{
    return c[p] > Allowance(p, n, trickFlag) || c[Partner(p)] > Allowance(Partner(p), n, trickFlag) ? 1 : 0;
}
int CountsNeitherMore(const int* c, int p, int n, int trickFlag)
{
    return c[p] <= Allowance(p, n, trickFlag) && c[Partner(p)] <= Allowance(Partner(p), n, trickFlag) ? 1 : 0;
}
int CountsBothMore(const int* c, int p, int n, int trickFlag)
{
    return c[p] > Allowance(p, n, trickFlag) && c[Partner(p)] > Allowance(Partner(p), n, trickFlag) ? 1 : 0;
}

int EvaluateSplitPredicate(SplitPredicate predicate, const int* c, int p, int n, int trickFlag)
{
    switch (predicate) {
    case kCountsMoreThan: return CountsMoreThan(c, p, n, trickFlag);
    case kCountsAtMost: return CountsAtMost(c, p, n, trickFlag);
    case kCountsTeamMore: return CountsTeamMore(c, p, n, trickFlag);
    case kCountsNeitherMore: return CountsNeitherMore(c, p, n, trickFlag);
    case kCountsBothMore: return CountsBothMore(c, p, n, trickFlag);
    }
    return 0;
}

namespace {

// The answer of the weighing; no weighing (no distribution fits) is likely.
int IsWeighingLikely(const WeighingRead& w, int p, int n, int trickFlag, SplitPredicate predicate)
{
    if (w.weighing == nullptr || w.weighing->total == 0) return 1;
    const int team = p & 1;
    const bool pFirst = p == team;
    // Allowances of the team's first and second seats.
    const bool onePlayer = predicate == kCountsMoreThan || predicate == kCountsAtMost;
    const int own = onePlayer ? n : Allowance(p, n, trickFlag);
    const int other = onePlayer ? 8 : Allowance(Partner(p), n, trickFlag);
    const int i = pFirst ? own : other, j = pFirst ? other : own;
    const std::uint64_t total = w.weighing->total;
    std::uint64_t hits = 0;
    switch (predicate) {
    case kCountsAtMost:
    case kCountsNeitherMore: hits = WeightAtMost(w, team, i, j); break;
    case kCountsMoreThan:
    case kCountsTeamMore: hits = total - WeightAtMost(w, team, i, j); break;
    case kCountsBothMore:
        hits = total - WeightAtMost(w, team, i, 8) - WeightAtMost(w, team, 8, j) + WeightAtMost(w, team, i, j);
        break;
    }
    // hits * 100 / total >= 60 in integers, without the division.
    return hits * 100 >= kSplitLikelyPercent * total ? 1 : 0;
}

}  // namespace

int IsSplitLikely(SuitBounds min, SuitBounds max, int p, int suit, int n, int trickFlag, SplitPredicate predicate)
{
    return IsWeighingLikely(GetWeighing(min, max, suit), p, n, trickFlag, predicate);
}

// ---- Public tests ----

int split_detail::LikelyMoreThan(int view, int level, int p, int suit, int n)
{
    return IsWeighingLikely(WeighingOf(view, level, suit), p, n, 0, kCountsMoreThan);
}

int split_detail::LikelyAtMost(int view, int level, int p, int suit, int n)
{
    return IsWeighingLikely(WeighingOf(view, level, suit), p, n, 0, kCountsAtMost);
}

int TeamHoldsMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    if (CertainlyTeamMore(min, max, p, suit, n, trickFlag)) return 1;
    if (!probability || CertainlyNeitherMore(max, p, suit, n, trickFlag)) return 0;
    return IsWeighingLikely(WeighingOf(view, level, suit), p, n, trickFlag, kCountsTeamMore);
}

int NeitherHoldsMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    if (CertainlyNeitherMore(max, p, suit, n, trickFlag)) return 1;
    if (!probability || CertainlyTeamMore(min, max, p, suit, n, trickFlag)) return 0;
    return IsWeighingLikely(WeighingOf(view, level, suit), p, n, trickFlag, kCountsNeitherMore);
}

int BothHoldMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    if (CertainlyBothMore(min, p, suit, n, trickFlag)) return 1;
    if (!probability || CertainlyNotBothMore(max, p, suit, n, trickFlag)) return 0;
    return IsWeighingLikely(WeighingOf(view, level, suit), p, n, trickFlag, kCountsBothMore);
}

// ---- Probable counts ----

int split_detail::WeighedMinCount(int view, int level, int p, int suit)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    const int m = min[p][suit];
    return KeptCountOf(kKeptMin, view, level, p, suit, [&] {
        const WeighingRead w = WeighingOf(view, level, suit);
        int n = m;
        while (n < max[p][suit] && IsWeighingLikely(w, p, n, 0, kCountsMoreThan)) ++n;
        return n;
    });
}

int split_detail::WeighedMaxCount(int view, int level, int p, int suit)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    const int m = max[p][suit];
    return KeptCountOf(kKeptMax, view, level, p, suit, [&] {
        const WeighingRead w = WeighingOf(view, level, suit);
        int n = m;
        while (n > min[p][suit] && IsWeighingLikely(w, p, n - 1, 0, kCountsAtMost)) --n;
        return n;
    });
}

int GetProbableTeamLongest(int view, int level, int p, int suit, int probability)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    const int t = GetTeamSureLongest(min, max, p, suit);
    const int h = GetTeamMaxLongest(max, p, suit);
    if (!probability || t >= h) return t;
    return KeptCountOf(kKeptTeamLongest, view, level, p, suit, [&] {
        const WeighingRead w = WeighingOf(view, level, suit);
        int n = t;
        while (n < h && IsWeighingLikely(w, p, n, 0, kCountsTeamMore)) ++n;
        return n;
    });
}

int GetProbableTeamLongestMax(int view, int level, int p, int suit, int probability)
{
    SuitBounds min = MinBounds(view, level), max = MaxBounds(view, level);
    const int h = GetTeamMaxLongest(max, p, suit);
    const int t = GetTeamSureLongest(min, max, p, suit);
    if (!probability || h <= t) return h;
    return KeptCountOf(kKeptTeamLongestMax, view, level, p, suit, [&] {
        const WeighingRead w = WeighingOf(view, level, suit);
        int n = h;
        while (n > t && IsWeighingLikely(w, p, n - 1, 0, kCountsNeitherMore)) --n;
        return n;
    });
}

int GetTeamLowCardEstimate(int view, int level, int p, int suit, int probability)
{
    const int* row = GetVisionRow(view, level, suit);
    SuitBounds max = MaxBounds(view, level);
    const int a = GetProbableMinCount(view, level, p, suit, probability);
    const int b = GetProbableMinCount(view, level, Partner(p), suit, probability);
    const int sa = a > 0 ? GetLowestPossibleSlot(row, p, 0) : 0;
    const int sb = b > 0 ? GetLowestPossibleSlot(row, Partner(p), 0) : 0;
    const int k = (a > 0 && b > 0) || (max[p][suit] <= 1 && max[Partner(p)][suit] <= 1) ? 2 : 1;
    return std::max({sa, sb, GetNthLowestTeamPossibleSlot(row, p, k)});
}
