// The advantage test's records, percent texts and curve model on small
// hand-made games.
#include <numeric>

#include <gtest/gtest.h>

#include "dialogs/advantage_curve.h"
#include "dialogs/advantage_records.h"
#include "dialogs/advantage_test.h"

namespace {

// The function under test appends to a string, so an empty one is passed to see its output alone.
std::wstring Hundredths(int v)
{
    std::wstring t;
    AppendHundredths(t, v);
    return t;
}

std::wstring Thousandths(int v)
{
    std::wstring t;
    AppendThousandths(t, v);
    return t;
}

// Shares are integers in hundredths or thousandths of a percent, cut and not rounded: 2 of 3 is
// 66,666... percent and gives 6666. A total of 0 gives 0 instead of a division by zero.
TEST(AdvantagePercent, SharesAreTruncatedAndWrittenWithOneSign)
{
    EXPECT_EQ(PercentHundredths(1, 3), 3333);
    EXPECT_EQ(PercentHundredths(2, 3), 6666);
    EXPECT_EQ(PercentHundredths(0, 3), 0);
    EXPECT_EQ(PercentHundredths(3, 0), 0);
    EXPECT_EQ(PercentThousandths(1, 3), 33333);
    // A whole percentage loses its decimals, otherwise both are written, with zeros filled in: 5
    // gives 0,05. The value -50 has an integer part of 0, which carries no sign of its own, so the
    // minus must be written apart.
    const struct {
        int value;
        const wchar_t* text;
    } hundredths[] = {{5000, L"50"}, {3333, L"33,33"}, {9999, L"99,99"}, {5, L"0,05"},
                      {0, L"0"},     {-9950, L"-99,50"}, {-50, L"-0,50"}, {-10000, L"-100"}};
    for (const auto& c : hundredths) EXPECT_EQ(Hundredths(c.value), c.text) << c.value;
    EXPECT_EQ(Thousandths(40071), L"40,071");
    EXPECT_EQ(Thousandths(7), L"0,007");
    EXPECT_EQ(Thousandths(-1005), L"-1,005");
}

// The class depends on the lengths and not on which suit has them: eight cards in the first or in
// the last suit both give 14. A hand of five cards gives 0, the same class as 2-2-2-2.
TEST(AdvantageShapes, ClassesAndNorms)
{
    const struct {
        int counts[4];
        int shape;
    } cases[] = {{{2, 2, 2, 2}, 0}, {{1, 2, 3, 2}, 1}, {{0, 1, 3, 4}, 6}, {{8, 0, 0, 0}, 14},
                 {{0, 0, 0, 8}, 14}, {{2, 6, 0, 0}, 11}, {{5, 0, 0, 0}, 0}};
    for (const auto& c : cases) EXPECT_EQ(HandShapeClass(c.counts), c.shape);
    // The norms are thousandths of a percent, so together they must make 100000, that is 100
    // percent.
    EXPECT_EQ(std::accumulate(std::begin(kHandShapeNorms), std::end(kHandShapeNorms), 0), 100000);
    // Expected counts round half up; percentages are thousandths.
    EXPECT_EQ(AdvantageNormText(1, 1000, false), L"401");
    EXPECT_EQ(AdvantageNormText(7, 1000, false), L"3");    // 2,80 rounds to 3
    EXPECT_EQ(AdvantageNormText(13, 500, false), L"0");    // 0,035
    // 40,071 percent of 53000 is 21237,63, which rounds up to 21238.
    EXPECT_EQ(AdvantageNormText(1, 53000, false), L"21238");  // no overflow of the product
    EXPECT_EQ(AdvantageNormText(1, 10, true), L"40,071");
    // With the last argument true the cell shows the share of the games, 1 of 3; with false it
    // shows the count itself.
    EXPECT_EQ(AdvantageShapeCellText(1, 3, true), L"33,333");
    EXPECT_EQ(AdvantageShapeCellText(4, 3, false), L"4");
}

// Builds a plain game: the winner is also the taker, the tricks are split 4-4 so there is no
// capot, each hand is 2-2-2-2 and each player has one ace. The win counts are the running totals
// with this game included. Tests change only the fields they are about.
AdvantageGameFacts Game(int winner, int nsWins, int ewWins)
{
    AdvantageGameFacts f;
    f.winner = winner;
    f.gamesWon[0] = nsWins;
    f.gamesWon[1] = ewWins;
    f.takerTeam = winner;
    f.dealResult = 1;
    f.tricksWon[0] = 4;
    f.tricksWon[1] = 4;
    for (auto& hand : f.suitCounts) hand[0] = hand[1] = hand[2] = hand[3] = 2;
    for (int s = 0; s < 4; ++s) f.acePlayer[s] = s;
    return f;
}

// The facts carry no game number, so the counter must be raised first for records such as
// largestLeadGame to name the game being recorded, counted from 1.
void Record(const AdvantageGameFacts& f)
{
    ++gAdvantageRecords.games;
    RecordAdvantageGameFacts(f);
}

TEST(AdvantageRecords, StreaksLeadsAndEqualities)
{
    ResetAdvantageTestRecords();
    // NS, NS, EW, EW, EW, NS: leads 1, 2, 1, 0, -1, 0.
    const int winners[] = {0, 0, 1, 1, 1, 0};
    int ns = 0, ew = 0;
    // The winner's total is raised before the game is built, since the lead is taken from the
    // totals after the game.
    for (int w : winners) {
        (w == 0 ? ns : ew) += 1;
        Record(Game(w, ns, ew));
    }
    const AdvantageTestRecords& r = gAdvantageRecords;
    EXPECT_EQ(r.longestStreak[0], 2);
    EXPECT_EQ(r.longestStreak[1], 3);
    EXPECT_EQ(r.largestLead[0], 2);
    EXPECT_EQ(r.largestLeadGame[0], 2);
    EXPECT_EQ(r.largestLead[1], 1);
    EXPECT_EQ(r.largestLeadGame[1], 5);
    // The score is level after games 4 and 6; the start at 0-0 does not count.
    EXPECT_EQ(r.equalities, 2);
    EXPECT_EQ(r.lastEqualityGame, 6);
    EXPECT_EQ(r.takes[0], 3);
    EXPECT_EQ(r.aces[0], 12);  // South and North played two aces a game
    EXPECT_EQ(r.handShapes[3][0], 6);
    // An equal lead later moves its game number to the latest.
    Record(Game(0, 5, 3));
    // Games 7 to 9 stand at 5-3, 5-4 and 6-4. The lead of 2 comes back in game 7 and again in game
    // 9, so the record keeps its value and names game 9.
    Record(Game(1, 5, 4));
    Record(Game(0, 6, 4));
    EXPECT_EQ(r.largestLead[0], 2);
    EXPECT_EQ(r.largestLeadGame[0], 9);
}

TEST(AdvantageRecords, CapotsTheirRingAndRuns)
{
    ResetAdvantageTestRecords();
    // Capots by NS in games 1-3, none in 4-12, EW in 13.
    for (int g = 1; g <= 13; ++g) {
        AdvantageGameFacts f = Game(0, g, 0);
        if (g <= 3) f.tricksWon[0] = 8, f.tricksWon[1] = 0;
        if (g == 13) f.tricksWon[0] = 0, f.tricksWon[1] = 8;
        Record(f);
    }
    const AdvantageTestRecords& r = gAdvantageRecords;
    EXPECT_EQ(r.capots[0], 3);
    EXPECT_EQ(r.capots[1], 1);
    EXPECT_EQ(r.dealsWithCapot, 4);
    // Four capots in 13 games give 3076 hundredths of a percent, the remainder being cut.
    EXPECT_EQ(r.capotShare, 4 * 10000 / 13);
    EXPECT_EQ(r.longestCapotStreak[0], 3);
    EXPECT_EQ(r.longestCapotStreak[1], 1);
    EXPECT_EQ(r.longestRunWithoutCapot, 9);
    // Both teams' capots count in the window of ten games. Games 1 to 10 hold three; by game 13
    // the window covers 4 to 13 and holds one, so the four never stand together.
    EXPECT_EQ(r.mostCapotsIn10, 3);
    // A game nobody played (no trick) is no capot.
    AdvantageGameFacts empty = Game(0, 14, 0);
    empty.tricksWon[0] = empty.tricksWon[1] = 0;
    Record(empty);
    EXPECT_EQ(r.dealsWithCapot, 4);
}

TEST(AdvantageRecords, TurnedCardsMeldsAndCarres)
{
    ResetAdvantageTestRecords();
    AdvantageGameFacts f = Game(0, 1, 0);
    f.turnedCard = true;
    f.seatAfterDealer = 1;               // East receives first: East-West's turned card
    // A card code is the suit times 8 plus the rank. This one is 19; the next two, 21 and 13,
    // belong to suits 2 and 1, so just one card of the turned suit follows.
    f.turnedCardCode = 2 * 8 + 3;        // a Jack of suit 2
    f.nextCardCodes[0] = 2 * 8 + 5;      // of the same suit
    f.nextCardCodes[1] = 1 * 8 + 5;
    f.meldPoints[0] = 70, f.belotePoints[0] = 20;
    f.carres[1] = 1;
    Record(f);
    AdvantageGameFacts g = Game(1, 1, 1);
    // This game has carrés but no meld points, so it counts as a deal without melds, and each of
    // the two shares comes to 1 of 2, or 5000.
    g.carres[0] = g.carres[1] = 1;       // North-South first when both hold one
    Record(g);
    const AdvantageTestRecords& r = gAdvantageRecords;
    EXPECT_EQ(r.jacksTurned[1], 1);
    EXPECT_EQ(r.trumpsUnderTurned[1], 1);
    // The 70 points include the belote's 20, which are taken off here and counted under belotes.
    EXPECT_EQ(r.meldPoints[0], 50);
    EXPECT_EQ(r.dealsWonOnMelds[0], 1);
    EXPECT_EQ(r.belotes[0], 1);
    EXPECT_EQ(r.dealsWithMelds, 1);
    EXPECT_EQ(r.shareWithoutMelds, 5000);
    EXPECT_EQ(r.shareWithMelds, 5000);
    EXPECT_EQ(r.longestCarreStreak[1], 1);
    EXPECT_EQ(r.longestCarreStreak[0], 1);
    // East-West's streak from the first game ends here at 1, because the second game's carré is
    // credited to North-South.
    EXPECT_EQ(r.carreStreakTeam, 0);
}

class AdvantageCurve : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAllAdvantageTestRecords();
        gAdvantageCurveMode = 0;
    }
    // Records a game won by the team, as the test does.
    void Play(int winner)
    {
        ++wins_[winner];
        // The order matters: the game is counted before the difference range asks whether it is
        // the first, and the values are written at the ring's current place before the ring
        // advances.
        ++gAdvantageRecords.games;
        RecordCurveValues(wins_[0], wins_[1]);
        RecordDifferenceRange(wins_[0] - wins_[1], gAdvantageRecords.games == 1);
        AdvanceCurveRing();
        UpdateCurveExtremes();
    }
    // GoogleTest builds a new fixture object for each test, so these totals start at zero without
    // a reset in SetUp.
    int wins_[2] = {0, 0};
};

TEST_F(AdvantageCurve, GeometryOfTheWindowNeverDividesByZero)
{
    // Five pixels of width are not used for columns: 404 gives 399 at step 1, and one pixel more
    // takes step 2 and gives 200. The range capacity is the columns less those under the label,
    // rounded up: 399 - 9 = 390 for a label of 41 at step 5. Columns and capacity never fall below
    // 1.
    const struct {
        int width, height, label;
        int step, columns, capacity;
    } cases[] = {
        {404, 200, 40, 1, 399, 359}, {405, 200, 40, 2, 200, 180}, {40, 30, 60, 1, 35, 1},
        {5, 30, 10, 1, 1, 1},        {0, 0, 0, 1, 1, 1},          {2000, 300, 41, 5, 399, 390},
    };
    for (const auto& c : cases) {
        const AdvantageCurveGeometry g = ComputeCurveGeometry(c.width, c.height, c.label);
        EXPECT_EQ(g.step, c.step) << c.width;
        EXPECT_EQ(g.columns, c.columns) << c.width;
        EXPECT_EQ(g.rangeCapacity, c.capacity) << c.width;
    }
    // A window too narrow for its label still takes games.
    gAdvantageCurve = ComputeCurveGeometry(8, 40, 100);
    for (int i = 0; i < 5; ++i) Play(i % 2);
    EXPECT_GE(CountShownRangeEntries(), 0);
    EXPECT_GE(GetCurveColumnX(0), 2);
}

TEST_F(AdvantageCurve, AFullRingKeepsItsNewestHalf)
{
    gAdvantageCurve = ComputeCurveGeometry(15, 100, 0);  // 10 columns
    ASSERT_EQ(gAdvantageCurve.columns, 10);
    for (int i = 0; i < 9; ++i) Play(0);
    EXPECT_EQ(CountShownCurveEntries(), 9);
    // The tenth game fills the ten columns, so games 1 to 5 drop out and the start moves to index
    // 5, which holds game 6 with its difference of 6.
    Play(0);
    EXPECT_EQ(CountShownCurveEntries(), 5);
    EXPECT_EQ(gAdvantageCurveStart, 5);
    // The shown columns start at the left: the oldest kept is game 6.
    EXPECT_EQ(GetCurveColumnX(5), 2);
    EXPECT_EQ(gAdvantageDifferenceRing[5], 6);
    Play(0);
    EXPECT_EQ(CountShownCurveEntries(), 6);
}

TEST_F(AdvantageCurve, RangesFollowTheDifferenceWithOverlappingBands)
{
    gAdvantageCurve = ComputeCurveGeometry(404, 200, 40);
    Play(1);  // the first game starts range 0 whoever won it
    EXPECT_EQ(gAdvantageCurrentRange, 0);
    EXPECT_EQ(CountShownRangeEntries(), 1);
    Play(0);  // difference 0
    // Range 1 covers 0 to 40 and overlaps range 0, so the current range changes only when the
    // difference leaves its band. It is entered at 21, kept at 19 and left at -1.
    for (int i = 0; i < 21; ++i) Play(0);  // 21
    EXPECT_EQ(gAdvantageCurrentRange, 1);
    EXPECT_EQ(GetRangeLowerBound(1), 0);
    EXPECT_EQ(GetRangeUpperBound(1), 40);
    Play(1), Play(1);  // 19
    EXPECT_EQ(gAdvantageCurrentRange, 1);
    for (int i = 0; i < 20; ++i) Play(1);  // -1
    EXPECT_EQ(gAdvantageCurrentRange, 0);
    // The entries are ranges 0, 1 and 0 again: a new one is added at each change, not at each
    // game.
    EXPECT_EQ(CountShownRangeEntries(), 3);
    EXPECT_EQ(gAdvantageRangeMax, 1);
    EXPECT_EQ(gAdvantageRangeMin, 0);
}

TEST_F(AdvantageCurve, ScalesAndVerticalMapping)
{
    gAdvantageCurve = ComputeCurveGeometry(404, 201, 40);
    const AdvantageCurveGeometry& g = gAdvantageCurve;
    EXPECT_EQ(PercentToY(5000), g.middle);
    EXPECT_EQ(PercentToY(10000), 2);
    EXPECT_EQ(PercentToY(0), g.height - 2);
    for (int i = 0; i < 100; ++i) Play(0);
    EXPECT_EQ(gAdvantageDifferenceScale, 1);
    EXPECT_EQ(DifferenceToY(100), 2);
    EXPECT_EQ(DifferenceToY(0), g.middle + 1);
    EXPECT_EQ(DifferenceToY(-100), g.height - 2);
    // The 101st win passes the 100 that scale 1 can show, so the scale goes to 2 and half the
    // height now stands for 200.
    Play(0);
    EXPECT_EQ(gAdvantageDifferenceScale, 2);
    // A difference of 100 now takes half of the upper part; adding 100, half of the divisor 200,
    // rounds the division to the nearest pixel.
    EXPECT_EQ(DifferenceToY(100), g.middle - (100 * g.upperHalf + 100) / 200);
    EXPECT_EQ(RangeValueToY(0), g.middle);
    EXPECT_EQ(gAdvantageShareMax, 10000);
}

}  // namespace
