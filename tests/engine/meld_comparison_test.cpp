// The comparison of the first-trick melds in the order of play, under every
// tie-break option: who leads, what is withheld, compared, shown and counted.
#include <gtest/gtest.h>

#include "engine/meld_comparison.h"
#include "engine/meld_types.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Positions follow South, East, North, West (South leads the first trick).
const int kSeatOfPosition[4] = {kSouth, kEast, kNorth, kWest};

// One combination of the three tie-break rules, as 0 or 1. Tests fill it by position, so {1, 0, 1}
// settles at once, gives trumps no preference and lets equal sequences cancel.
struct Options {
    int settleAtOnce;
    int trumpStronger;
    int equalCancel;
};

// The tests share the engine's global state: choose the rules with Use, write records with
// Declare, then call ResolveAt, which recomputes gMeldStatus and gMeldLeaderTeam. Changing a rule
// or a record has no effect on the statuses until the next resolve.
class MeldComparisonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_fixture::ResetEngine(kClassique);
        gRuleMeldsAllowed.current = 1;
        gTrump = kSpades;
        // Every seat starts silent, so a test declares only the melds it needs and the other
        // records read as kMeldNone.
        for (int p = 0; p < 4; ++p)
            for (int k = 0; k < 3; ++k) gMeldRecords[p][k] = {kSeatOfPosition[p], kMeldNone, 0, 0};
    }
    void Use(Options o)
    {
        gRuleSettleMeldsAtOnce.current = static_cast<std::uint8_t>(o.settleAtOnce);
        gRuleTrumpSequencesStronger.current = static_cast<std::uint8_t>(o.trumpStronger);
        gRuleEqualSequencesCancel.current = static_cast<std::uint8_t>(o.equalCancel);
    }
    void Declare(int position, int record, int type, int top, int suit)
    {
        gMeldRecords[position][record] = {kSeatOfPosition[position], type, top, suit};
    }
    // The position is the number of play steps already taken: at 2 the first two seats have
    // declared, at 4 all four have, and from 5 the first trick is over and melds can count. The
    // display flag is cleared because it would make one more seat known.
    void ResolveAt(int playPosition)
    {
        gPlayPosition = playPosition;
        gMeldDisplayActive = 0;
        ResolveMelds();
    }
    // Returns a reference to the live status, so a value read through it changes with the next
    // resolve.
    const MeldStatus& S(int position, int record = 0) { return gMeldStatus[position][record]; }
};

// Tierce to the King in Hearts, then an opponent's Tierce to the King in Spades (trumps).
TEST_F(MeldComparisonTest, EqualTiercesUnderEachTieBreak)
{
    struct Row {
        Options options;
        int leader;
        bool firstBeaten, laterBeaten, laterTrumpAtEqual, firstCompared, laterCompared;
        int countsFirst, countsLater, revealFirst, revealLater;
    };
    // Leader 0 is South's team, 1 is East's and 2 means a tie that nobody wins. With two Tierces
    // to the King, the trump one wins in the first row, both cancel in the second, and the first
    // declared wins in the third.
    const Row rows[] = {
        {{1, 1, 1}, 1, true, false, true, true, true, 0, 1, 0, 1},
        {{1, 0, 1}, 2, true, true, false, true, true, 0, 0, 1, 1},
        {{1, 0, 0}, 0, false, true, false, true, false, 1, 0, 1, 0},
    };
    for (const Row& row : rows) {
        // Traces as 11, 1 and 0. The settle option is left out because it is 1 in every row.
        SCOPED_TRACE(row.options.trumpStronger * 10 + row.options.equalCancel);
        Use(row.options);
        Declare(0, 0, kMeldTierce, 6, kHearts);
        Declare(1, 0, kMeldTierce, 6, kSpades);
        ResolveAt(2);
        EXPECT_EQ(gMeldLeaderTeam, row.leader);
        EXPECT_EQ(S(0).beaten != 0, row.firstBeaten);
        EXPECT_EQ(S(1).beaten != 0, row.laterBeaten);
        EXPECT_EQ(S(1).trumpAtEqualHeight != 0, row.laterTrumpAtEqual);
        EXPECT_EQ(S(0).compared != 0, row.firstCompared);
        EXPECT_EQ(S(1).compared != 0, row.laterCompared);
        if (row.firstCompared) EXPECT_EQ(S(0).comparedAt, 1);
        EXPECT_EQ(S(0).counts, 0);  // nothing counts during the first trick
        ResolveAt(5);
        EXPECT_EQ(S(0).counts, row.countsFirst);
        EXPECT_EQ(S(1).counts, row.countsLater);
        EXPECT_EQ(S(0).toReveal, row.revealFirst);
        EXPECT_EQ(S(1).toReveal, row.revealLater);
    }
}

TEST_F(MeldComparisonTest, SettledAtTheEndOfTheTrickWhenNotAtOnce)
{
    Use({0, 1, 1});
    Declare(0, 0, kMeldTierce, 4, kHearts);
    Declare(1, 0, kMeldTierce, 6, kDiamonds);
    // East's King (6) already tops South's 4, yet South's team keeps the lead until the fourth
    // card, since comparison waits for the end of the trick.
    ResolveAt(2);
    EXPECT_EQ(gMeldLeaderTeam, 0);
    EXPECT_FALSE(S(0).beaten || S(0).withheld || S(1).beaten || S(1).withheld);
    EXPECT_FALSE(S(0).compared || S(1).compared);
    ResolveAt(4);
    EXPECT_EQ(gMeldLeaderTeam, 1);
    EXPECT_TRUE(S(0).beaten);
    EXPECT_FALSE(S(1).beaten);
    EXPECT_EQ(S(1).comparedAt, 3);
    EXPECT_EQ(S(0).comparedAt, 3);
    // Equal heights with cancelling: nobody scores.
    Declare(0, 0, kMeldTierce, 6, kHearts);
    // Neither Hearts nor Diamonds is trumps, so the trump preference cannot separate the two melds
    // at height 6. Both must still be shown although they score nothing.
    ResolveAt(5);
    EXPECT_EQ(gMeldLeaderTeam, 2);
    EXPECT_TRUE(S(0).cancelled && S(1).cancelled);
    EXPECT_EQ(S(0).counts + S(1).counts, 0);
    EXPECT_TRUE(S(0).toReveal && S(1).toReveal);
}

TEST_F(MeldComparisonTest, SilentPlayersAndTheirBounds)
{
    Use({1, 1, 1});
    Declare(0, 0, kMeldCinquante, 5, kHearts);
    // East's silence after a Cinquante limits him to a Tierce, but says nothing of its height,
    // hence the bound of 7.
    ResolveAt(2);
    EXPECT_EQ(S(1).boundType, kMeldTierce);
    EXPECT_EQ(S(1).boundTop, 7);
    EXPECT_EQ(S(0).announcedLeading, 1);

    // A lower type stays silent; a compared Cinquante bounds the height.
    Declare(1, 0, kMeldTierce, 7, kClubs);
    Declare(2, 0, kMeldNone, 0, 0);
    Declare(3, 0, kMeldCinquante, 3, kClubs);
    // West announces the same type as South, so height decides. South's 5 wins, and West's meld is
    // known to reach 4 at most without being shown.
    ResolveAt(4);
    EXPECT_TRUE(S(1).withheld);
    EXPECT_EQ(S(1).boundType, kMeldTierce);
    EXPECT_TRUE(S(3).compared == 0 && S(3).beaten);
    EXPECT_TRUE(S(0).compared);
    EXPECT_EQ(S(0).comparedAt, 3);
    EXPECT_EQ(S(3).boundTop, 4);
    EXPECT_EQ(gMeldLeaderTeam, 0);
}

TEST_F(MeldComparisonTest, TheWholeLeadingTeamScores)
{
    Use({1, 1, 1});
    Declare(0, 0, kMeldCent, 7, kHearts);
    Declare(1, 0, kMeldCinquante, 7, kClubs);
    Declare(2, 0, kMeldTierce, 4, kDiamonds);
    ResolveAt(4);
    EXPECT_TRUE(S(1).withheld);
    EXPECT_FALSE(S(2).compared);
    // North's Tierce is lower than East's Cinquante but still counts, because South's Cent wins
    // for the whole team.
    ResolveAt(5);
    EXPECT_EQ(S(0).counts, 1);
    EXPECT_EQ(S(2).counts, 1);
    EXPECT_EQ(S(1).counts, 0);
    EXPECT_EQ(S(1).toReveal, 0);
}

TEST_F(MeldComparisonTest, HigherTypeAfterCancelledMeldsRevivesThePartner)
{
    Use({1, 0, 1});
    Declare(0, 0, kMeldTierce, 5, kHearts);
    Declare(1, 0, kMeldTierce, 5, kClubs);
    Declare(2, 0, kMeldCinquante, 4, kDiamonds);
    ResolveAt(2);
    EXPECT_EQ(gMeldLeaderTeam, 2);
    // A beaten mark is not final during the trick: North's Cinquante outranks both cancelled
    // Tierces and clears the mark on his partner's.
    ResolveAt(3);
    EXPECT_EQ(gMeldLeaderTeam, 0);
    EXPECT_FALSE(S(0).beaten);
    EXPECT_TRUE(S(1).beaten);
    ResolveAt(5);
    EXPECT_EQ(S(0).counts, 1);
    EXPECT_EQ(S(2).counts, 1);
    EXPECT_EQ(S(1).counts, 0);
}

TEST_F(MeldComparisonTest, SecondRecordsAndTheDisplayedDeclaration)
{
    Use({0, 1, 1});
    Declare(0, 0, kMeldCarre, 7, 0);
    Declare(0, 1, kMeldTierce, 3, kClubs);
    // While the declaration is shown its card is not yet played.
    gPlayPosition = 0;
    // Set by hand because ResolveAt would clear it. With no card played, the flag alone raises the
    // known seats from 0 to 1.
    gMeldDisplayActive = 1;
    ResolveMelds();
    EXPECT_EQ(gMeldPositionsKnown, 1);
    EXPECT_EQ(gMeldLeaderTeam, 0);
    ResolveAt(0);
    EXPECT_EQ(gMeldLeaderTeam, -1);
    ResolveAt(6);
    EXPECT_EQ(S(0, 1).counts, 1);
    EXPECT_EQ(S(0, 1).withheld, 0);
    EXPECT_EQ(WereMeldsRevealedToPlayer(kSouth), 0);  // his own melds tell South nothing
    EXPECT_EQ(WereMeldsRevealedToPlayer(kNorth), 1);
}

TEST_F(MeldComparisonTest, ResolvingIsIdempotentAndBackStepPredicates)
{
    Use({1, 1, 1});
    Declare(0, 0, kMeldTierce, 6, kHearts);
    Declare(1, 0, kMeldTierce, 7, kClubs);
    ResolveAt(2);
    // A copy is needed here, since the second resolve writes to the same gMeldStatus.
    MeldStatus first[4][3];
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 3; ++k) first[p][k] = gMeldStatus[p][k];
    ResolveMelds();
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(first[p][k].beaten, gMeldStatus[p][k].beaten);
            EXPECT_EQ(first[p][k].compared, gMeldStatus[p][k].compared);
            EXPECT_EQ(first[p][k].boundType, gMeldStatus[p][k].boundType);
        }
    // At play position 2 the previous meld is East's, which was compared with South's.
    EXPECT_EQ(WasPreviousMeldCompared(), 1);
    // No resolve follows, so the stored status still says compared; the 0 comes from the rule
    // being read at the call.
    gRuleMeldsAllowed.current = 0;
    EXPECT_EQ(WasPreviousMeldCompared(), 0);
}

}  // namespace
