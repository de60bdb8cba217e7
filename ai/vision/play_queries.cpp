/*
 * Answers questions about the tricks played so far, either by scanning gPlayHistory or by looking
 * up the step at which a card fell. Lead queries jump from lead to lead among the first n steps,
 * while winner queries find a trick's closing step and read the player stored there. Queries over
 * a range of slots read gCardPlayedAtStep instead, so they depend on ReplayPlayHistory having
 * rebuilt that table for the present history. Nothing here changes the history or the table.
 */
#include "ai/vision/play_queries.h"

#include "ai/vision/card_standing.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace {

constexpr int kStepsPerTrick = 5;

// Keeps n within the history, so that a negative or oversized n cannot send a loop outside the
// array.
int ClampSteps(int n) { return n < 0 ? 0 : n > kPlayStepCount ? kPlayStepCount : n; }
int IsCardStep(int step) { return step % kStepsPerTrick != 4 ? 1 : 0; }
int TrickFirstStep(int step) { return step - step % kStepsPerTrick; }
const PlayStep& StepAt(int step) { return gPlayHistory[step]; }
// Flipping bit 1 gives the partner's seat: 0 pairs with 2, and 1 with 3.
int IsTeamOf(int player, int p) { return player == p || player == (p ^ 2) ? 1 : 0; }

// The first trick-closing step at or after from, -1 when there is none.
int FirstClosingStepFrom(int from)
{
    if (from < 0) from = 0;
    // From step 7 the trick starts at 5 and closes at 9. A from that is itself a closing step,
    // such as 4, comes back unchanged.
    const int closing = TrickFirstStep(from) + 4;
    return closing < kPlayStepCount ? closing : -1;
}

// The winner of the trick closing at the first closing step in from..to, or 4.
int WinnerOfTrickFrom(int from, int to)
{
    const int closing = FirstClosingStepFrom(from);
    // The bound to is inclusive; a trick that closes after it has no winner yet.
    if (closing < 0 || closing > to) return kNoPlayer;
    return StepAt(closing).player;
}

// A gTrump of 4 or more equals no suit in 0..3, so under such contracts every suit counts as
// plain.
bool IsTrumpSuit(int suit) { return suit == gTrump; }

}  // namespace

// ---- Card timing ----

int HasPlayedSuitInCurrentTrick(int n, int p, int suit)
{
    n = ClampSteps(n);
    // Equal hand sizes mean p has not played to this trick. Between tricks this also stops the
    // walk below, where n - 1 would belong to the trick just closed.
    if (n == 0 || gHandSize[p] == gHandSize[gCurrentPlayer]) return 0;
    for (int i = n - 1; i >= TrickFirstStep(n - 1); --i)
        if (IsCardStep(i) && StepAt(i).player == p) return StepAt(i).suit == suit ? 1 : 0;
    return 0;
}

// ---- Leads ----

int CountLeadsInSuit(int n, int suit)
{
    int count = 0;
    // Leads stand at steps 0, 5, 10 and so on, so n = 6 takes in two of them.
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick) count += StepAt(i).suit == suit;
    return count;
}

int HasLedSuit(int n, int p, int suit)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick)
        if (StepAt(i).player == p && StepAt(i).suit == suit) return 1;
    return 0;
}

int HasTeamLedSuit(int n, int p, int suit)
{
    return HasLedSuit(n, p, suit) || HasLedSuit(n, p ^ 2, suit) ? 1 : 0;
}

int HasLedPlainSuit(int n, int p)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick)
        if (StepAt(i).player == p && !IsTrumpSuit(StepAt(i).suit)) return 1;
    return 0;
}

int HasLedTrumpUpTo(int n, int p, int maxSlot)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick)
        if (StepAt(i).player == p && IsTrumpSuit(StepAt(i).suit) && StepAt(i).slot <= maxSlot) return 1;
    return 0;
}

// Slot 9 is the highest, so this limit lets every trump through.
int HasLedTrump(int n, int p) { return HasLedTrumpUpTo(n, p, 9); }

// Needs at least one plain lead as well as no trump lead, so a player who has not led yet gets 0.
int HasLedOnlyPlainSuits(int n, int p)
{
    bool led = false;
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick) {
        if (StepAt(i).player != p) continue;
        if (IsTrumpSuit(StepAt(i).suit)) return 0;
        led = true;
    }
    return led ? 1 : 0;
}

int GetLeadBeforeTrumpsStep(int n, int p)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick) {
        // Tested before the player, so a trump led by p himself also ends the search with -1.
        if (IsTrumpSuit(StepAt(i).suit)) return -1;
        if (StepAt(i).player == p) return i;
    }
    return -1;
}

int HasLedBeforeTrumps(int n, int p) { return GetLeadBeforeTrumpsStep(n, p) != -1 ? 1 : 0; }

int GetFirstLeadStepOfTeam(int n, int p)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick)
        if (IsTeamOf(StepAt(i).player, p)) return i;
    return -1;
}

int GetLastLeadStepInSuit(int n, int p, int suit)
{
    // The walk runs forward and overwrites this, leaving the latest matching lead.
    int last = -1;
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick)
        if (StepAt(i).player == p && StepAt(i).suit == suit) last = i;
    return last;
}

int IsNoTrumpLedYet(int n)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick)
        if (IsTrumpSuit(StepAt(i).suit)) return 0;
    return 1;
}

// A void is judged by the current player's count in gHandSuitCount, not by what he held when the
// suit was led. With no leads at all the answer is 1.
int WereAllLeadsTrumpsOrOwnVoids(int n)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick) {
        const int suit = StepAt(i).suit;
        if (IsTrumpSuit(suit)) continue;
        // The range tests must come first, as the suit then indexes the count table.
        if (suit < 0 || suit > 3 || gHandSuitCount[gCurrentPlayer][suit] != 0) return 0;
    }
    return 1;
}

int WasFirstLeadPlainAce(int n, int p)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick) {
        const PlayStep& lead = StepAt(i);
        if (lead.player != p) continue;
        // A lead of the trump Jack settles nothing and the next lead by p decides: the Jack at
        // step 0 and a plain Ace at step 5 give 1.
        if (IsTrumpSuit(lead.suit) && lead.slot == kTrumpJackSlot) continue;
        return lead.slot == kAce && !IsTrumpSuit(lead.suit) ? 1 : 0;
    }
    return 0;
}

int IsFirstTrumpTrickWonByDefence(int n)
{
    for (int i = 0; i < ClampSteps(n); i += kStepsPerTrick) {
        if (!IsTrumpSuit(StepAt(i).suit)) continue;
        const int closing = i + 4;
        // The closing step may be n itself: a trump lead at step 5 needs n to be at least 9. Only
        // the first trump trick is looked at, so an unfinished one gives 0.
        if (closing > n || closing >= kPlayStepCount) return 0;
        const int winner = StepAt(closing).player;
        return IsValidPlayer(gTaker) && IsValidPlayer(winner) && AreOpponents(winner, gTaker) ? 1 : 0;
    }
    return 0;
}

// ---- Tricks and later cards ----

int IsTrickWonBy(int from, int to, int p)
{
    // An unfinished trick yields kNoPlayer, so p must be a real player or the two would match.
    return WinnerOfTrickFrom(from, to) == p ? 1 : 0;
}

int IsTrickWonByTeamOf(int from, int to, int p)
{
    const int winner = WinnerOfTrickFrom(from, to);
    return winner != kNoPlayer && IsTeamOf(winner, p) ? 1 : 0;
}

int IsTrickWonByOpponentOf(int from, int to, int p)
{
    const int winner = WinnerOfTrickFrom(from, to);
    // A result of 0 covers both an unfinished trick and one won by the side of p.
    return IsValidPlayer(winner) && AreOpponents(winner, p) ? 1 : 0;
}

int IsTrickClosedBefore(int step, int n)
{
    // Starting one step later makes a closing step refer to the next trick: step 2 looks for step
    // 4, but step 4 looks for step 9.
    const int closing = FirstClosingStepFrom(step + 1);
    return closing >= 0 && closing <= n ? 1 : 0;
}

int DidPartnerTrumpLaterInTrick(int from, int to, int p)
{
    if (from < 0) return 0;
    // The search ends at the fourth card and, unlike the winner queries, excludes to. The
    // partner's first card found decides; if he played before from, the answer is 0.
    const int last = TrickFirstStep(from) + 3;
    for (int i = from; i < to && i <= last && i < kPlayStepCount; ++i)
        if (StepAt(i).player == (p ^ 2)) return IsTrumpSuit(StepAt(i).suit) ? 1 : 0;
    return 0;
}

int WasNextCardTrump(int step, int n)
{
    // The fourth card and the closing step have no next card in their trick.
    if (step < 0 || step + 1 >= ClampSteps(n) || step % kStepsPerTrick >= 3) return 0;
    return !IsTrumpSuit(StepAt(step).suit) && IsTrumpSuit(StepAt(step + 1).suit) ? 1 : 0;
}

namespace {

// Later cards of the step's trick, below n, that the test accepts.
template <typename Test>
int CountLaterInTrick(int step, int n, Test test)
{
    if (step < 0) return 0;
    int count = 0;
    // For step 6 this is 8, so steps 7 and 8 are tested. For a closing step it lies behind the
    // start and nothing is counted.
    const int last = TrickFirstStep(step) + 3;
    for (int i = step + 1; i <= last && i < ClampSteps(n); ++i) count += test(StepAt(i)) ? 1 : 0;
    return count;
}

}  // namespace

int WasTrickTrumpedLater(int step, int n)
{
    if (gTrump >= 4) return 0;
    return CountLaterInTrick(step, n, [](const PlayStep& s) { return IsTrumpSuit(s.suit); }) > 0 ? 1 : 0;
}

int WasTrickTrumpedLaterByOpponentOf(int step, int n, int p)
{
    if (gTrump >= 4) return 0;
    return CountLaterInTrick(step, n, [p](const PlayStep& s) {
               return IsTrumpSuit(s.suit) && IsValidPlayer(s.player) && AreOpponents(s.player, p);
           }) > 0 ? 1 : 0;
}

// Slots are compared within the one suit, so a trump played on a plain suit is not counted.
int CountHigherLaterInTrick(int step, int n, int suit, int slot)
{
    return CountLaterInTrick(step, n, [suit, slot](const PlayStep& s) { return s.suit == suit && s.slot > slot; });
}

namespace {

// Cards of the suit with slots lo..hi played at steps from..to by a player the test accepts.
template <typename Test>
int CountRangePlayed(int from, int to, int suit, int lo, int hi, Test test)
{
    if (to < from || hi < lo || suit < 0 || suit > 3) return 0;
    int count = 0;
    for (int slot = lo < 0 ? 0 : lo; slot <= hi && slot <= 9; ++slot) {
        // An unplayed card holds -1, which falls below any from of 0 or more. Both step bounds are
        // inclusive.
        const int step = gCardPlayedAtStep[suit][slot];
        if (step >= from && step <= to && test(StepAt(step).player)) ++count;
    }
    return count;
}

}  // namespace

// The partner of p counts as another player here.
int WasRangePlayedByOther(int from, int to, int p, int suit, int lo, int hi)
{
    return CountRangePlayed(from, to, suit, lo, hi, [p](int player) { return player != p; }) > 0 ? 1 : 0;
}

int WasRangePlayedByOpponentOf(int from, int to, int p, int suit, int lo, int hi)
{
    return CountRangePlayed(from, to, suit, lo, hi,
                            [p](int player) { return IsValidPlayer(player) && AreOpponents(player, p); }) > 0
               ? 1
               : 0;
}

int CountRangePlayedBy(int from, int to, int p, int suit, int lo, int hi)
{
    return CountRangePlayed(from, to, suit, lo, hi, [p](int player) { return player == p; });
}

int GetLastCardStepOf(int n, int p)
{
    for (int i = ClampSteps(n) - 1; i >= 0; --i)
        if (IsCardStep(i) && StepAt(i).player == p) return i;
    // No card found also gives 0, the same value as the opening lead, so the result alone cannot
    // tell them apart.
    return 0;
}

// ---- Counts and options ----

int GetHandSizeAtStep(int n) { return 8 - n / kStepsPerTrick; }

int CountSuitOutAtStep(int n, int suit)
{
    int played = 0;
    for (int i = 0; i < ClampSteps(n); ++i) played += IsCardStep(i) && StepAt(i).suit == suit;
    // Cards in the current player's own hand are still included, as only played ones are taken
    // off.
    return 8 - played;
}

int CanOpponentsBeCapot()
{
    const int opponent = gCurrentPlayer ^ 1;
    if (gTricksWon[gOtherTeam] != 0) return 0;
    // Without a single trump suit there is no top trump to ask about, so the empty trick count
    // decides alone.
    if (gTrump >= 4) return 1;
    return IsTopCardSureWithTeam(kViewOwn, kLevel100, opponent, gTrump) ? 0 : 1;
}

int GetDiscardSignalOption() { return gRuleDiscardSignalConvention.current; }

// Each card adds slot plus suit, times a weight from 1 for the player after the dealer up to 4.
// The weight makes the sum depend on who holds what: slot 7 of suit 2 adds 9 with the first player
// but 18 with the second.
int PickDealDependentIndex(int n)
{
    // Also keeps the remainder below from dividing by zero.
    if (n <= 0) return 0;
    long long sum = 0;
    int player = GetNextPlayer(gDealer);
    for (int weight = 1; weight <= 4; ++weight, player = GetNextPlayer(player))
        for (int suit = 0; suit < 4; ++suit)
            for (int slot = 0; slot < 10; ++slot)
                if (gTrueDeal[suit][slot] == player) sum += (slot + suit) * weight;
    return static_cast<int>(sum % n);
}
