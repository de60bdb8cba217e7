#include "ai/vision/suit_tricks.h"

#include <cstring>

#include "ai/play/situation_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

int gSureTrickCursor;
int gSureTrickCount;
std::uint8_t gSureTrickGoingOn;
int gSureTrickFirstPartnerSlot = -1;
int gSureTrickTrickRounds;

namespace {

// One walk down a suit's cells from the top. Its state lives in the walk
// itself, so that the compiler keeps it in registers through the steps; the
// part read after a call is copied out to the globals when the walk ends.
// Which seats still owe a card to the trick is read once at its start.
class SuitWalk {
public:
    SuitWalk(int view, int level, int p, int suit, int probability)
        : view_(view), level_(level), p_(p), suit_(suit), probable_(probability ? 1 : 0),
          row_(GetVisionRow(view, level, suit)), min_(gVisionMinCount[view][level]), max_(gVisionMaxCount[view][level])
    {
        if (IsValidPlayer(gTrickMaster))
            for (int x = 0; x < 4; ++x)
                if (gHandSize[x] > gHandSize[gTrickMaster]) stillToPlay_ |= 1u << x;
        ledSuit_ = suit == gLedSuit;
        StepDown();
    }

    // A walk of the led suit follows what the trick in progress absorbs; a
    // walk of another suit never reads it.
    bool IsOfLedSuit() const { return ledSuit_; }
    template <bool kLedSuit>
    int Sure();
    template <bool kLedSuit>
    int Possible();
    template <bool kLedSuit>
    int Rounds();

private:
    // Moves the cursor down to the next slot that holds a card of the deal. A
    // slot with no card (two of the ten in every suit) answers no test and is
    // not the trick's: a walk's step over it changes nothing but the cursor,
    // and a walk never stops on it, so the walks pass over it at once.
    void StepDown()
    {
        int cursor = cursor_ - 1;
        while (cursor >= 0 && row_[cursor] == kCellNoCard) --cursor;
        cursor_ = cursor;
    }
    int Cell() const { return row_[cursor_]; }

    // The rounds x must be able to follow before the card at the cursor comes.
    int RoundAllowance(int x) const
    {
        return stillToPlay_ >> x & 1u ? count_ + trickRounds_ : count_ - trickLed_;
    }
    bool IsExhausted(int x) const { return exhausted_ >> x & 1u; }
    // The certain answers of HoldsMoreThan and HoldsAtMost inline; the
    // weighed ones out of line.
    bool HoldsMore(int x, int n) const
    {
        if (n < min_[x][suit_]) return true;
        if (probable_ && n < max_[x][suit_]) return split_detail::LikelyMoreThan(view_, level_, x, suit_, n) != 0;
        return false;
    }
    bool HoldsAtMostN(int x, int n) const
    {
        if (n >= max_[x][suit_]) return true;
        if (probable_ && n >= min_[x][suit_]) return split_detail::LikelyAtMost(view_, level_, x, suit_, n) != 0;
        return false;
    }

    // The tests on the cell v at the cursor. A seat that cannot keep a card of
    // the suit long enough is not asked again.
    bool Keeps(int x, int v)
    {
        if (v != x || IsExhausted(x)) return false;
        if (HoldsMore(x, RoundAllowance(x))) return true;
        exhausted_ |= 1u << x;
        return false;
    }
    bool MayStop(int x, int v)
    {
        if (IsExhausted(x) || !CanBeAt(&v, 0, x)) return false;
        if (!HoldsAtMostN(x, RoundAllowance(x))) return true;
        exhausted_ |= 1u << x;
        return false;
    }
    bool TeamKeeps(int y, int v) const
    {
        if (!IsOpenWithinTeam(&v, 0, y)) return false;
        if (count_ == 0) return true;
        if (BothHoldMoreThan(view_, level_, y, suit_, count_, probable_)) return true;
        const int n = GetProbableTeamLongest(view_, level_, y, suit_, probable_);
        if (n <= count_) return false;
        const int a = GetSureHighCardBound(row_, y, n);
        const int b = GetSureHighCardBound(row_, y ^ 2, n);
        return (a < b ? a : b) >= cursor_;
    }
    bool TeamMayStop(int y, int v) const
    {
        if (!CanBeAt(&v, 0, y) || !CanBeAt(&v, 0, y ^ 2)) return false;
        // The certain answers of NeitherHoldsMoreThan come first there as here:
        // neither seat can hold more than the count (one more for a seat still
        // to play while the trick absorbs a round), else without probable
        // lengths one of them may.
        const int flag = trickRounds_ > 0 ? 1 : 0;
        const auto allowance = [&](int x) { return flag && (stillToPlay_ >> x & 1u) ? count_ + 1 : count_; };
        if (max_[y][suit_] <= allowance(y) && max_[y ^ 2][suit_] <= allowance(y ^ 2)) return false;
        if (!probable_) return true;
        return !NeitherHoldsMoreThan(view_, level_, y, suit_, count_, probable_, flag);
    }

    void CountCard(int v)
    {
        ++count_;
        if (firstPartnerSlot_ == -1 && v == (p_ ^ 2)) firstPartnerSlot_ = cursor_;
    }

    // The trick in progress absorbs a round of the suit when the suit is led
    // and its winning card is already out, or is the trick master's to the
    // cursor. Only a walk of the led suit reads what the trick absorbs.
    template <bool kLedSuit>
    void TrickStep(int v)
    {
        if (!kLedSuit || trickSeen_) return;
        if (WasPlayedInCurrentTrick(suit_, cursor_) ||
            (IsValidPlayer(gTrickMaster) && AreAllInPlayCardsOf(row_, gTrickMaster, gMasterSlot, cursor_))) {
            trickSeen_ = true;
            trickRounds_ = 1;
        } else if (IsCardInPlay(&v, 0)) {
            trickSeen_ = true;
            trickLed_ = 1;
        }
    }

    int Finish(int result) const
    {
        gSureTrickCursor = cursor_;
        gSureTrickCount = count_;
        gSureTrickGoingOn = goingOn_ ? 1 : 0;
        gSureTrickFirstPartnerSlot = firstPartnerSlot_;
        gSureTrickTrickRounds = trickRounds_;
        return result;
    }

    const int view_, level_, p_, suit_, probable_;
    const int* const row_;
    const int (*const min_)[4];
    const int (*const max_)[4];
    unsigned stillToPlay_ = 0, exhausted_ = 0;
    bool ledSuit_ = false, goingOn_ = true, trickSeen_ = false;
    int cursor_ = 10, count_ = 0, firstPartnerSlot_ = -1, trickRounds_ = 0, trickLed_ = 0;
};

// A known cell answers only the tests of its holder: every other seat's
// test, and every team test, needs the cell to be his or unknown. The walks
// below ask a known cell its holder's tests alone, an unknown one all of
// them, in the same order.
inline bool IsKnownHolder(int v) { return v >= 0 && v < 4; }
inline bool IsOpponent(int x, int p) { return ((x ^ p) & 1) != 0; }

template <bool kLedSuit>
int SuitWalk::Sure()
{
    const int p = p_;
    for (; cursor_ >= 0; StepDown()) {
        const int v = Cell();
        if (IsKnownHolder(v)) {
            if (!IsOpponent(v, p) && Keeps(v, v)) CountCard(v);
            else if (count_ + trickRounds_ == 0 || (IsOpponent(v, p) && MayStop(v, v)))
                goingOn_ = false;
        } else if (IsUnknownCell(v)) {
            if (TeamKeeps(p, v)) CountCard(v);
            else if (count_ + trickRounds_ == 0 || MayStop(p ^ 1, v) || MayStop(p ^ 3, v) || TeamMayStop(p ^ 1, v))
                goingOn_ = false;
        } else if (IsCardInPlay(&v, 0) && count_ + trickRounds_ == 0) {
            goingOn_ = false;   // a card in play with no seat's code stops a walk that counted nothing
        }
        TrickStep<kLedSuit>(v);
        // A stopped walk leaves the cursor on the card that stopped it.
        if (!goingOn_) break;
    }
    return Finish(count_);
}

template <bool kLedSuit>
int SuitWalk::Possible()
{
    const int p = p_;
    const int own = max_[p][suit_], partner = max_[p ^ 2][suit_];
    const int cap = own > partner ? own : partner;
    for (; cursor_ >= 0 && count_ < cap; StepDown()) {
        const int v = Cell();
        if (IsKnownHolder(v)) {
            if (IsOpponent(v, p) && Keeps(v, v)) goingOn_ = false;
            else if (!IsOpponent(v, p) && MayStop(v, v)) CountCard(v);
        } else if (IsUnknownCell(v)) {
            if (TeamKeeps(p ^ 1, v)) goingOn_ = false;
            else if (MayStop(p, v) || MayStop(p ^ 2, v) || TeamMayStop(p, v)) CountCard(v);
        }
        TrickStep<kLedSuit>(v);
        if (!goingOn_) break;
    }
    return Finish(count_);
}

template <bool kLedSuit>
int SuitWalk::Rounds()
{
    const int p = p_;
    for (; cursor_ >= 0; StepDown()) {
        const int v = Cell();
        if (v == p) {
            goingOn_ = false;
        } else if (IsKnownHolder(v)) {
            if (MayStop(v, v)) ++count_;
        } else if (IsUnknownCell(v)) {
            if (MayStop(p ^ 2, v) || MayStop(p ^ 1, v) || MayStop(p ^ 3, v)) ++count_;
        }
        TrickStep<kLedSuit>(v);
        if (!goingOn_) break;
    }
    if (count_ == 0) return Finish(0);
    const int rounds = count_ + 1;
    const int cards = gHandCount - (gTrickPosition != 1 ? 1 : 0);
    return Finish(rounds < cards ? rounds : cards);
}

// A walk reads the view's cells and counts of its suit at its level, the split
// weighing made of those counts, the trick in progress and the hands, never
// which level it is: none changes while a card decision is made, so a walk is
// kept for the decision by its arguments, under the suit's kept level (see
// GetSuitsKeptLevel). Of the state it leaves, callers read
// only the count, the first partner slot, the trick rounds and whether the walk
// went on: these are kept with it and set again when it is asked once more.
enum WalkKind { kWalkSure, kWalkPossible, kWalkRounds, kWalkKindCount };
struct WalkOutcome {
    int result, count, firstPartnerSlot, trickRounds;
    std::uint8_t goingOn;
};
DecisionMemoEntry<WalkOutcome> gKeptWalks[kWalkKindCount][kViewCount][kLevel100 + 1][4][4][2];
const KeptTablePages kKeptWalkPages(gKeptWalks);

int CountSureTricksWalk(int view, int level, int p, int suit, int probability);
int CountPossibleTricksWalk(int view, int level, int p, int suit, int probability);
int CountRoundsWalk(int view, int level, int p, int suit, int probability);

// When every seat's count of the suit is known, each test of the walk is
// settled by the counts alone and the likely splits are never weighed: the
// walk answers the same with and without probable lengths, kept as without.
bool AreSuitCountsExact(int view, int level, int suit)
{
    for (int x = 0; x < 4; ++x)
        if (gVisionMinCount[view][level][x][suit] != gVisionMaxCount[view][level][x][suit]) return false;
    return true;
}

template <typename Walk>
int KeptWalk(WalkKind kind, int view, int level, int p, int suit, int probability, Walk walk)
{
    if (!IsDecisionMemoOpen() || view < 0 || view >= kViewCount || level < 0 || level > kLevel100 || p < 0 || p > 3 ||
        suit < 0 || suit > 3)
        return walk(view, level, p, suit, probability);
    const int probable = probability && !AreSuitCountsExact(view, level, suit) ? 1 : 0;
    DecisionMemoEntry<WalkOutcome>(&byProbable)[2] = gKeptWalks[kind][view][GetSuitKeptLevelInDecision(view, level, suit)][p][suit];
    DecisionMemoEntry<WalkOutcome>& kept = byProbable[probable];
    if (!kept.IsCurrent()) {
        const std::uint32_t weighedBefore = gWeighedAnswers;
        const int result = walk(view, level, p, suit, probability);
        const WalkOutcome outcome{result, gSureTrickCount, gSureTrickFirstPartnerSlot, gSureTrickTrickRounds,
                                  gSureTrickGoingOn};
        kept.Keep(outcome);
        // A walk with probable lengths that never weighed a split took every
        // turn on the bounds alone: the walk without them takes the same.
        if (probable && gWeighedAnswers == weighedBefore) byProbable[0].Keep(outcome);
        return result;
    }
    const WalkOutcome& o = kept.value;
    gSureTrickCount = o.count;
    gSureTrickFirstPartnerSlot = o.firstPartnerSlot;
    gSureTrickTrickRounds = o.trickRounds;
    gSureTrickGoingOn = o.goingOn;
    return o.result;
}

int CountSureTricksWalk(int view, int level, int p, int suit, int probability)
{
    SuitWalk walk(view, level, p, suit, probability);
    return walk.IsOfLedSuit() ? walk.Sure<true>() : walk.Sure<false>();
}

int CountPossibleTricksWalk(int view, int level, int p, int suit, int probability)
{
    SuitWalk walk(view, level, p, suit, probability);
    return walk.IsOfLedSuit() ? walk.Possible<true>() : walk.Possible<false>();
}

int CountRoundsWalk(int view, int level, int p, int suit, int probability)
{
    SuitWalk walk(view, level, p, suit, probability);
    return walk.IsOfLedSuit() ? walk.Rounds<true>() : walk.Rounds<false>();
}

}  // namespace

int CountSureTricksInSuit(int view, int level, int p, int suit, int probability)
{
    return KeptWalk(kWalkSure, view, level, p, suit, probability, CountSureTricksWalk);
}

int CountPossibleTricksInSuit(int view, int level, int p, int suit, int probability)
{
    return KeptWalk(kWalkPossible, view, level, p, suit, probability, CountPossibleTricksWalk);
}

int CountRoundsToEstablishOwnTop(int view, int level, int p, int suit, int probability)
{
    return KeptWalk(kWalkRounds, view, level, p, suit, probability, CountRoundsWalk);
}
