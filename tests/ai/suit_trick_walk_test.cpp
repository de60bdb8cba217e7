// The suit-trick walks ask a known cell its holder's tests alone: they count
// and stop as walks that ask every seat's and team's test of every cell in
// play, in the order the counts are defined, at every step of random deals of
// every variant and rule mix, for every view, level, seat, suit and
// probability, and leave the same state for their callers. The walks pass
// over the slots with no card at once; the plain ones step through them.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/situation_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// stopSlot: the slot a stopped walk stopped on, -1 for one that went on.
struct WalkAnswer {
    // A negative firstPartnerSlot means no counted card is known to be the partner's. The result
    // can differ from the count, as in Rounds, so both are compared.
    int result, count, firstPartnerSlot, trickRounds, goingOn, stopSlot;
    bool operator==(const WalkAnswer&) const = default;
};

// The walks as they are defined: every test asked of every cell in play.
class PlainWalk {
public:
    // Any nonzero probability is taken as 1. The cursor, counts and exhausted marks are used up by
    // a walk, so each object serves for one walk only.
    PlainWalk(int view, int level, int p, int suit, int probability)
        : view_(view), level_(level), p_(p), suit_(suit), probable_(probability ? 1 : 0),
          row_(GetVisionRow(view, level, suit))
    {
    }

    // Walks down from slot 9, counting cards that the player, the partner or the two together
    // keep. A card neither kept nor stoppable by the opponents is passed over uncounted.
    WalkAnswer Sure()
    {
        const int p = p_;
        for (; cursor_ >= 0; --cursor_) {
            const int v = row_[cursor_];
            // The cell's value is handed over as a row of one, hence slot 0.
            if (IsCardInPlay(&v, 0)) {
                if (Keeps(p, v) || Keeps(p ^ 2, v) || TeamKeeps(p, v)) CountCard(v);
                else if (count_ + trickRounds_ == 0 || MayStop(p ^ 1, v) || MayStop(p ^ 3, v)) goingOn_ = 0;
                else if (TeamMayStop(p ^ 1, v)) goingOn_ = 0;
            }
            // Runs after the cell's tests, so what it finds changes the allowance for lower slots
            // only; it also runs on the cell that stops the walk, because callers see trickRounds.
            TrickStep(v);
            if (!goingOn_) break;
        }
        return Answer(count_);
    }

    // The mirror of Sure: a card the opponents keep stops the walk, and one the player's side may
    // take is counted.
    WalkAnswer Possible()
    {
        const int p = p_;
        const int own = gVisionMaxCount[view_][level_][p][suit_], partner = gVisionMaxCount[view_][level_][p ^ 2][suit_];
        // Reaching the cap ends the loop with goingOn_ still 1, so the stop slot is -1. With
        // maxima 3 and 5 the walk ends at five counted cards.
        const int cap = own > partner ? own : partner;
        for (; cursor_ >= 0 && count_ < cap; --cursor_) {
            const int v = row_[cursor_];
            if (IsCardInPlay(&v, 0)) {
                if (Keeps(p ^ 1, v) || Keeps(p ^ 3, v) || TeamKeeps(p ^ 1, v)) goingOn_ = 0;
                else if (MayStop(p, v) || MayStop(p ^ 2, v) || TeamMayStop(p, v)) CountCard(v);
            }
            TrickStep(v);
            if (!goingOn_) break;
        }
        return Answer(count_);
    }

    // Counts the cards above the player's highest known card that another seat may hold. It
    // bypasses CountCard, so firstPartnerSlot stays -1.
    WalkAnswer Rounds()
    {
        const int p = p_;
        for (; cursor_ >= 0; --cursor_) {
            const int v = row_[cursor_];
            if (IsCardInPlay(&v, 0)) {
                if (v == p) goingOn_ = 0;
                else if (MayStop(p ^ 2, v) || MayStop(p ^ 1, v) || MayStop(p ^ 3, v)) ++count_;
            }
            TrickStep(v);
            if (!goingOn_) break;
        }
        if (count_ == 0) return Answer(0);
        // One more round than the cards counted, limited by the cards left after this trick's own
        // play. Three counted with a hand count of 4 at trick position 2 give min(4, 3) = 3, while
        // the count stays 3.
        const int rounds = count_ + 1;
        const int cards = gHandCount - (gTrickPosition != 1 ? 1 : 0);
        return Answer(rounds < cards ? rounds : cards);
    }

private:
    WalkAnswer Answer(int result) const
    {
        return {result, count_, firstPartnerSlot_, trickRounds_, goingOn_, goingOn_ ? -1 : cursor_};
    }

    // A seat with more cards than the trick's master hasn't played to the trick yet. Without a
    // valid master the answer is 0 for every seat.
    int IsStillToPlay(int x) const
    {
        return IsValidPlayer(gTrickMaster) && gHandSize[x] > gHandSize[gTrickMaster] ? 1 : 0;
    }
    // How many cards of the suit a seat may have spent before this cell. With two counted and a
    // trick round, a seat still to play gets 3 and the others 2; with trickLed_ set instead, they
    // get 2 and 1.
    int Allowance(int x) const { return IsStillToPlay(x) ? count_ + trickRounds_ : count_ - trickLed_; }

    // Failing the length test marks the seat exhausted for the rest of the walk, for MayStop too,
    // even if the allowance changes later. The order in which the tests are asked therefore
    // matters.
    bool Keeps(int x, int v)
    {
        if (v != x || exhausted_[x]) return false;
        if (HoldsMoreThan(view_, level_, x, suit_, Allowance(x), probable_)) return true;
        exhausted_[x] = 1;
        return false;
    }
    bool TeamKeeps(int y, int v) const
    {
        if (!IsOpenWithinTeam(&v, 0, y)) return false;
        if (count_ == 0) return true;
        if (BothHoldMoreThan(view_, level_, y, suit_, count_, probable_)) return true;
        const int n = GetProbableTeamLongest(view_, level_, y, suit_, probable_);
        if (n <= count_) return false;
        // Both partners' bounds must reach the cursor: bounds 7 and 5 pass at slot 5 but fail at
        // slot 6.
        const int a = GetSureHighCardBound(row_, y, n), b = GetSureHighCardBound(row_, y ^ 2, n);
        return (a < b ? a : b) >= cursor_;
    }
    // True unless the seat can't have the card or is found to hold no more than its allowance; the
    // latter exhausts it.
    bool MayStop(int x, int v)
    {
        if (exhausted_[x] || !CanBeAt(&v, 0, x)) return false;
        if (!HoldsAtMost(view_, level_, x, suit_, Allowance(x), probable_)) return true;
        exhausted_[x] = 1;
        return false;
    }
    // Needs a cell open to both partners, and neither reads nor sets the exhausted marks, unlike
    // the single-seat tests.
    bool TeamMayStop(int y, int v) const
    {
        if (!CanBeAt(&v, 0, y) || !CanBeAt(&v, 0, y ^ 2)) return false;
        return !NeitherHoldsMoreThan(view_, level_, y, suit_, count_, probable_, trickRounds_ > 0 ? 1 : 0);
    }
    void CountCard(int v)
    {
        ++count_;
        if (firstPartnerSlot_ == -1 && v == (p_ ^ 2)) firstPartnerSlot_ = cursor_;
    }
    // The first cell that is in play or belongs to the current trick settles the trick state once;
    // empty cells and cards gone in earlier tricks leave it open. So trickRounds_ and trickLed_
    // are never both 1.
    void TrickStep(int v)
    {
        if (trickSeen_ || v == kCellNoCard) return;
        if (suit_ == gLedSuit && (WasPlayedInCurrentTrick(suit_, cursor_) ||
                                  (IsValidPlayer(gTrickMaster) &&
                                   AreAllInPlayCardsOf(row_, gTrickMaster, gMasterSlot, cursor_)))) {
            trickSeen_ = 1;
            trickRounds_ = 1;
        } else if (IsCardInPlay(&v, 0)) {
            trickSeen_ = 1;
            if (suit_ == gLedSuit) trickLed_ = 1;
        }
    }

    int view_, level_, p_, suit_, probable_;
    const int* row_;
    int cursor_ = 9, count_ = 0, firstPartnerSlot_ = -1, trickRounds_ = 0, trickLed_ = 0;
    int goingOn_ = 1, trickSeen_ = 0;
    int exhausted_[4] = {};
};

using WalkFunction = int (*)(int, int, int, int, int);

// The walk leaves its state in globals that the next walk overwrites, so they are read right after
// the call.
WalkAnswer Walk(WalkFunction walk, int view, int level, int p, int suit, int probability)
{
    const int result = walk(view, level, p, suit, probability);
    return {result, gSureTrickCount, gSureTrickFirstPartnerSlot, gSureTrickTrickRounds, gSureTrickGoingOn,
            gSureTrickGoingOn ? -1 : gSureTrickCursor};
}

TEST(SuitTrickWalks, AnswerAsWalksAskingEveryTestOfEveryCell)
{
    std::mt19937 rng(20271228u);
    long compared = 0, counted[3] = {};
    bool variants[4] = {};
    for (int deal = 0; deal < 60; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        const int variant = gRuleBeloteType.current;
        if (variant >= 0 && variant < 4) variants[variant] = true;
        for (int card = 0; card < 32; ++card) {
            // The vision is rebuilt after each card played, before any walk reads its rows.
            RecomputeVision();
            CompletePendingVision();
            for (int view = 0; view < kViewCount; ++view)
                for (int level = kLevel70; level <= kLevel100; ++level)
                    for (int p = 0; p < 4; ++p)
                        for (int suit = 0; suit < 4; ++suit)
                            for (int probability = 0; probability < 2; ++probability) {
                                const WalkAnswer sure = Walk(CountSureTricksInSuit, view, level, p, suit, probability);
                                const WalkAnswer possible =
                                    Walk(CountPossibleTricksInSuit, view, level, p, suit, probability);
                                const WalkAnswer rounds =
                                    Walk(CountRoundsToEstablishOwnTop, view, level, p, suit, probability);
                                // Called only when an assertion fails, so the passing comparisons
                                // build no strings.
                                const auto where = [&] {
                                    return "deal " + std::to_string(deal) + " step " + std::to_string(gPlayPosition) +
                                           " view " + std::to_string(view) + " level " + std::to_string(level) +
                                           " seat " + std::to_string(p) + " suit " + std::to_string(suit) +
                                           " probability " + std::to_string(probability);
                                };
                                ASSERT_TRUE(sure == PlainWalk(view, level, p, suit, probability).Sure()) << where();
                                ASSERT_TRUE(possible == PlainWalk(view, level, p, suit, probability).Possible())
                                    << where();
                                ASSERT_TRUE(rounds == PlainWalk(view, level, p, suit, probability).Rounds())
                                    << where();
                                compared += 3;
                                counted[0] += sure.result > 0;
                                counted[1] += possible.result > 0;
                                // Tests the count, since the limit on rounds can bring the result
                                // to 0 even when cards were counted.
                                counted[2] += rounds.count > 0;
                            }
            PlayRandomLegalCard(rng);
        }
    }
    EXPECT_GT(compared, 500000) << compared;
    // Walks of each kind that counted cards, not only ones stopped at once.
    for (int kind = 0; kind < 3; ++kind) EXPECT_GT(counted[kind], 1000) << "kind " << kind;
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(variants[v]) << "variant " << v;
}

}  // namespace
