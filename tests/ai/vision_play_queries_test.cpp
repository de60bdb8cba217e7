// The play-history queries on a short hand-made history, and the tie-break.
#include <gtest/gtest.h>

#include "ai/vision/play_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/scoring.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// Trump hearts, West deals, play goes South, East, North, West: South leads the
// Ace of clubs, East ruffs with the Seven of hearts, North and West follow in
// clubs (East wins); East leads the Jack of hearts and North follows: West to play.
class PlayQueries : public ::testing::Test {
protected:
    // Scripts one closed trick and two cards of the next, so the step arguments in the tests below
    // are fixed numbers. A closed trick takes five entries: cards at steps 0 to 3, then a closing
    // entry at step 4. Any change to the cards or their order shifts every expected step.
    void SetUp() override
    {
        CardOptions o;
        o.trump = kHearts;
        o.taker = kSouth;
        std::vector<DealtCard> cards = {
            {kSouth, kClubs, kAce}, {kSouth, kHearts, kTen},
            {kEast, kHearts, kSeven}, {kEast, kHearts, kJack},
            {kNorth, kClubs, kSeven}, {kNorth, kHearts, kEight},
            {kWest, kClubs, kEight},
        };
        // East gets the spades from Seven up less the last two pushed. With his two trumps that
        // makes a full hand of eight, leaving no room for a club to be dealt to him.
        for (int r = kSeven; r <= kAce; ++r) cards.push_back({kEast, kSpades, r});
        cards.pop_back();
        cards.pop_back();
        DealFixedCardPlay(cards, o);
        // East can ruff the club lead at step 1 only if he has none. A failed assertion here or on
        // a card below is fatal in SetUp, so the test body does not run on a half-played history.
        ASSERT_EQ(gHandSuitCount[kEast][kClubs], 0);
        ASSERT_TRUE(PlayCardByRank(kClubs, kAce));      // 0 South
        ASSERT_TRUE(PlayCardByRank(kHearts, kSeven));   // 1 East ruffs
        ASSERT_TRUE(PlayCardByRank(kClubs, kSeven));    // 2 North
        ASSERT_TRUE(PlayCardByRank(kClubs, kEight));    // 3 West; 4 closes, East wins
        ASSERT_TRUE(PlayCardByRank(kHearts, kJack));    // 5 East leads trumps
        ASSERT_TRUE(PlayCardByRank(kHearts, kEight));   // 6 North
        // The vision is rebuilt once, after the last card, so it describes the position with West
        // to move.
        RecomputeVision();
    }
};

TEST_F(PlayQueries, LeadsAndTricks)
{
    // Six cards and one closing entry make seven steps, numbered 0 to 6. The entry at step 4
    // carries the winner of the trick, East, as its player.
    ASSERT_EQ(gPlayPosition, 7);
    ASSERT_EQ(gCurrentPlayer, kWest);
    ASSERT_EQ(gPlayHistory[4].player, kEast);
    // The calls run while the array is being filled, all on the same position, and the loop below
    // then reports each mismatch by name. In the lead queries the step limit is exclusive: East's
    // trump lead is step 5, so IsNoTrumpLedYet(5) still holds and IsNoTrumpLedYet(8) does not.
    // Plain cards pass their rank as slot, while trumps go through GetCardSlot because their order
    // differs. "Higher" is strict: two clubs follow the Ace, but only the Eight lies above slot 0.
    struct Case { const char* name; int value, expected; } cases[] = {
        {"leads in clubs", CountLeadsInSuit(7, kClubs), 1},
        {"leads in trumps", CountLeadsInSuit(8, kHearts), 1},
        {"South led clubs", HasLedSuit(8, kSouth, kClubs), 1},
        {"North's team led clubs", HasTeamLedSuit(8, kNorth, kClubs), 1},
        {"East led a plain suit", HasLedPlainSuit(8, kEast), 0},
        {"East led a trump", HasLedTrump(8, kEast), 1},
        {"East led a trump up to the Ten", HasLedTrumpUpTo(8, kEast, 6), 0},
        {"South led only plain suits", HasLedOnlyPlainSuits(8, kSouth), 1},
        {"South's lead before trumps", GetLeadBeforeTrumpsStep(8, kSouth), 0},
        {"East's lead before trumps", GetLeadBeforeTrumpsStep(8, kEast), -1},
        {"West's team first lead", GetFirstLeadStepOfTeam(8, kWest), 5},
        {"no trump led within 5 steps", IsNoTrumpLedYet(5), 1},
        {"no trump led within 8 steps", IsNoTrumpLedYet(8), 0},
        {"South's first lead a plain Ace", WasFirstLeadPlainAce(8, kSouth), 1},
        {"first trump trick not closed", IsFirstTrumpTrickWonByDefence(8), 0},
        {"trick won by East", IsTrickWonBy(0, 4, kEast), 1},
        {"trick won by West's team", IsTrickWonByTeamOf(0, 4, kWest), 1},
        {"trick won by South's opponent", IsTrickWonByOpponentOf(0, 4, kSouth), 1},
        {"unfinished trick not won", IsTrickWonBy(5, 8, kEast), 0},
        {"trick closed after step 2", IsTrickClosedBefore(2, 8), 1},
        {"trick not closed after step 5", IsTrickClosedBefore(5, 8), 0},
        {"next card after the lead a trump", WasNextCardTrump(0, 8), 1},
        {"trick of step 0 trumped later", WasTrickTrumpedLater(0, 8), 1},
        {"trumped later by an opponent of South", WasTrickTrumpedLaterByOpponentOf(0, 8, kSouth), 1},
        {"trumped later by an opponent of East", WasTrickTrumpedLaterByOpponentOf(0, 8, kEast), 0},
        {"higher clubs after step 0", CountHigherLaterInTrick(0, 7, kClubs, 0), 1},
        {"no club above the Ace", CountHigherLaterInTrick(0, 7, kClubs, kAce), 0},
        {"higher trumps after step 5", CountHigherLaterInTrick(5, 7, kHearts, 0), 1},
        {"partner of West trumped later", DidPartnerTrumpLaterInTrick(0, 4, kWest), 1},
        {"trumps Ten..Jack played by others than South", WasRangePlayedByOther(0, 7, kSouth, kHearts, 6, 9), 1},
        {"by South's opponents", WasRangePlayedByOpponentOf(0, 7, kSouth, kHearts, 6, 9), 1},
        {"empty range", WasRangePlayedByOther(7, 0, kSouth, kHearts, 0, 9), 0},
        {"trumps played by North", CountRangePlayedBy(0, 7, kNorth, kHearts, 0, 9), 1},
        {"last card of North", GetLastCardStepOf(7, kNorth), 6},
        {"hand size at step 7", GetHandSizeAtStep(7), 7},
        {"clubs out at step 7", CountSuitOutAtStep(7, kClubs), 5},
        {"card played in the trick", WasPlayedInCurrentTrick(kHearts, GetCardSlot(kHearts, kJack)), 1},
        {"card of the last trick", WasPlayedInCurrentTrick(kClubs, kAce), 0},
        {"played before step 1", WasPlayedBefore(1, kClubs, kAce), 1},
        {"played after step 4", WasPlayedAfter(4, kClubs, kAce), 0},
        {"played after step 4 by North", WasPlayedAfterBy(4, kHearts, GetCardSlot(kHearts, kEight), kNorth), 1},
        {"played after step 4 by South's team", WasPlayedAfterByTeam(4, kHearts, GetCardSlot(kHearts, kEight), kSouth), 1},
        {"East played trumps in the trick", HasPlayedSuitInCurrentTrick(7, kEast, kHearts), 1},
        {"West has not played to the trick", HasPlayedToCurrentTrick(kWest), 0},
        {"the player to move has not played", HasPlayedToCurrentTrick(gCurrentPlayer), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST_F(PlayQueries, OpponentsCanBeCapotOnlyWhileTheyHaveNoTrick)
{
    // West to move: his opponents are North and South; the Nine of hearts, the
    // top trump left, is not known to be theirs.
    gTricksWon[0] = 0;
    // Tricks are counted by team: index 0 is South and North, index 1 is East and West. The counts
    // are set by hand because the answer turns on them: one trick for team 0 is enough to rule out
    // a capot against it.
    gTricksWon[1] = 1;
    EXPECT_EQ(CanOpponentsBeCapot(), 1);
    gTricksWon[0] = 1;
    EXPECT_EQ(CanOpponentsBeCapot(), 0);
    gTricksWon[0] = 0;
}

TEST_F(PlayQueries, EmptyHistoryMakesEveryLeadTestTrueAndSomeLeadFalse)
{
    // A limit of 0 means no step is looked at, even though SetUp has played six cards. With no
    // lead to contradict them, the two "no other lead" tests are true.
    EXPECT_EQ(IsNoTrumpLedYet(0), 1);
    EXPECT_EQ(WereAllLeadsTrumpsOrOwnVoids(0), 1);
    EXPECT_EQ(HasLedSuit(0, kSouth, kClubs), 0);
    // This one needs at least one lead by the player, so unlike the two above it is false on an
    // empty history.
    EXPECT_EQ(HasLedOnlyPlainSuits(0, kSouth), 0);
    EXPECT_EQ(CountLeadsInSuit(0, kClubs), 0);
    EXPECT_EQ(GetFirstLeadStepOfTeam(0, kSouth), -1);
}

TEST_F(PlayQueries, LastCardStepIsZeroForNoCardAndForTheFirstCard)
{
    EXPECT_EQ(GetLastCardStepOf(7, kSouth), 0);   // his only card is the one of step 0
    EXPECT_EQ(GetLastCardStepOf(7, kWest), 3);
    // West's card is step 3 and the limit excludes it, so the result is 0, the same value as for a
    // card played at step 0. A caller has to tell the two cases apart by other means.
    EXPECT_EQ(GetLastCardStepOf(3, kWest), 0);    // no card yet
}

TEST(PickDealDependentIndex, SumsSlotPlusSuitWeightedFromTheEldestHand)
{
    // The fixed seed makes the twenty positions repeatable. The expected sum is worked out here
    // independently from the true deal.
    std::mt19937 rng(11);
    for (int deal = 0; deal < 20; ++deal) {
        RandomPosition(rng, static_cast<int>(rng() % 20));
        long long sum = 0;
        for (int weight = 1; weight <= 4; ++weight) {
            // Weight 1 is the seat after the dealer and weight 4 wraps round to the dealer
            // himself. A card in slot 7 of suit 2 held by the dealer thus adds (7 + 2) * 4 = 36.
            const int player = (gDealer + weight) & 3;   // counter-clockwise: the next seat is seat + 1
            for (int s = 0; s < 4; ++s)
                for (int k = 0; k < 10; ++k)
                    if (gTrueDeal[s][k] == player) sum += (k + s) * weight;
        }
        for (int n : {1, 2, 3, 7}) EXPECT_EQ(PickDealDependentIndex(n), sum % n);
        // With nothing to choose from the result is 0, where the plain remainder would divide by
        // zero.
        EXPECT_EQ(PickDealDependentIndex(0), 0);
    }
}

}  // namespace
