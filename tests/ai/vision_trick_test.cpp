// The trick-winner prediction and the trick counts of a suit, on open hands
// from random deals and on small hand-built positions.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/situation_features.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/ai/vision_rows_fixture.h"

namespace {

using namespace vision_rows;

// View 0 made to see every hand: each card known where it lies, every count exact.
void OpenAllHands()
{
    for (int l = 0; l < kLevelSlots; ++l)
        for (int s = 0; s < 4; ++s) {
            for (int k = 0; k < 10; ++k) gVisionTable[kViewOwn][l][s][k] = gTrueDeal[s][k];
            for (int p = 0; p < 4; ++p) {
                gVisionMinCount[kViewOwn][l][p][s] = gHandSuitCount[p][s];
                gVisionMaxCount[kViewOwn][l][p][s] = gHandSuitCount[p][s];
                gVisionExactCount[kViewOwn][l][p][s] = gHandSuitCount[p][s];
            }
        }
}

int HighestOf(int player, int suit)
{
    for (int k = 9; k >= 0; --k)
        if (gTrueDeal[suit][k] == player) return k;
    return -1;
}

// With every hand open, the most and the least a player can do are the same:
// his highest card of the led suit, else his highest trump when he may ruff.
int OpenHandsOutcome(int p, int suit, int slot)
{
    int led = gLedSuit, masterSuit = gMasterSuit, masterSlot = gMasterSlot, master = gTrickMaster;
    UpdateTrickMaster(p, suit, slot, led, masterSuit, masterSlot, master);
    int x = p;
    for (int place = gPlayPosition % 5 + 2; place <= 4; ++place) {
        x = GetNextPlayer(x);
        int s = led, k = HighestOf(x, led);
        if (k < 0 && gTrump < 4 && led != gTrump) {
            s = gTrump;
            k = HighestOf(x, gTrump);
        }
        if (k >= 0) UpdateTrickMaster(x, s, k, led, masterSuit, masterSlot, master);
    }
    return AreOpponents(master, p) ? kOutlookSurelyLost : kOutlookSurelyWon;
}

TEST(TrickPrediction, OpenHandsAtEveryPositionAndContract)
{
    std::mt19937 rng(105);
    int checked[6][5] = {};
    for (int deal = 0; deal < 400; ++deal) {
        vision_fixture::CardOptions o = vision_fixture::RandomOptions(rng);
        o.trump = deal % 6;
        vision_fixture::DealRandomCardPlay(rng, o);
        const int cards = static_cast<int>(rng() % 32);
        for (int i = 0; i < cards; ++i) vision_fixture::PlayRandomLegalCard(rng);
        RecomputeVision();
        OpenAllHands();
        const int p = gCurrentPlayer, position = gPlayPosition % 5 + 1;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k) {
                if (gTrueDeal[s][k] != p || !IsCardAllowed(s, k)) continue;
                const int expected = OpenHandsOutcome(p, s, k);
                for (int level : {kLevel100, kLevel90, kLevel70}) {
                    const int outlook = PredictTrickWinner(kViewOwn, level, position, p, s, k, gLedSuit, gMasterSuit,
                                                           gMasterSlot, gTrickMaster, 0, 1);
                    ASSERT_EQ(outlook, expected) << "trump " << gTrump << " position " << position << " card " << s
                                                 << "/" << k << " level " << level;
                    EXPECT_TRUE(IsValidPlayer(gPredictionWinner));
                }
                ++checked[gTrump][position];
            }
    }
    for (int t = 0; t < 6; ++t)
        for (int position = 1; position <= 4; ++position) EXPECT_GT(checked[t][position], 0) << t << position;
}

TEST(TrickPrediction, CertainLevelGivesOnlyDecidedOrOpen)
{
    std::mt19937 rng(2105);
    for (int deal = 0; deal < 200; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 30));
        RecomputeVision();
        const int p = gCurrentPlayer, position = gPlayPosition % 5 + 1;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k) {
                if (gTrueDeal[s][k] != p || !IsCardAllowed(s, k)) continue;
                const int certain = PredictTrickWinner(kViewOwn, kLevel100, position, p, s, k, gLedSuit, gMasterSuit,
                                                       gMasterSlot, gTrickMaster, 0, 1);
                EXPECT_TRUE(certain == 0 || certain == 2 || certain == 4) << certain;
                EXPECT_EQ(gPredictionProbable, 0);
                const int probable = PredictTrickWinner(kViewOwn, kLevel70, position, p, s, k, gLedSuit,
                                                        gMasterSuit, gMasterSlot, gTrickMaster, 0, 1);
                if (certain != 0) {
                    EXPECT_EQ(probable, certain);
                }
                if (position == 4) {
                    EXPECT_NE(certain, 0);
                }
            }
    }
}

class TrickPredictionRows : public VisionRowsTest {};

TEST_F(TrickPredictionRows, AnOpponentWhoSurelyFollowsDoesNotRuff)
{
    // North led the club Ace, West followed with the Seven; South plays the
    // Eight; East, last to play, may or may not hold clubs and trumps.
    gPlayPosition = 2;
    gLedSuit = gMasterSuit = kClubs;
    gMasterSlot = kAce;
    gTrickMaster = kNorth;
    gHandSize[kNorth] = gHandSize[kWest] = 7;
    SetRowEverywhere(kClubs, {13, 0, X0, X0, X0, X0, X0, 12});
    SetRowEverywhere(kHearts, {X0, X0, N, N, X0, X0, X0, X0, X0, X0});
    gSuitCardsInHands[kClubs] = 6;
    struct Case { int clubsMin, clubsMax, trumpsMin, expected; } cases[] = {
        {1, 5, 0, kOutlookSurelyWon},    // he follows below the Ace
        {0, 5, 0, kOutlookOpen},         // he may ruff, nothing forces him to
        {0, 0, 1, kOutlookSurelyLost},   // void with a trump: he ruffs
    };
    for (const Case& c : cases) {
        SetBounds(kEast, kClubs, c.clubsMin, c.clubsMax);
        SetBounds(kEast, kHearts, c.trumpsMin, 5);
        EXPECT_EQ(PredictTrickWinner(kViewOwn, kLevel100, 3, kSouth, kClubs, kEight, kClubs, kClubs, kAce, kNorth, 0, 1),
                  c.expected)
            << c.clubsMin << c.clubsMax << c.trumpsMin;
        if (c.expected != kOutlookOpen) {
            EXPECT_EQ(PredictTrickWinner(kViewOwn, kLevel90, 3, kSouth, kClubs, kEight, kClubs, kClubs, kAce, kNorth, 0, 1),
                      c.expected);
        }
    }
    EXPECT_EQ(gPredictionWinner, kEast);
    EXPECT_EQ(gPredictionWinnerSuit, kHearts);
}

TEST_F(TrickPredictionRows, IgnoringThePartnerLeavesOnlyTheOpponents)
{
    gTrump = kNoTrump;
    // South leads the spade Seven; North surely holds the Ace alone; East and
    // West share the Eight to the Ten.
    constexpr int Opp = U + 0b0101;
    SetRowEverywhere(kSpades, {0, Opp, Opp, Opp, Opp, Opp, Opp, 2});
    gSuitCardsInHands[kSpades] = 8;
    SetBounds(kNorth, kSpades, 1, 1);
    SetBounds(kEast, kSpades, 1, 5);
    SetBounds(kWest, kSpades, 1, 5);
    EXPECT_EQ(PredictTrickWinner(kViewOwn, kLevel100, 1, kSouth, kSpades, kSeven, kNone, kNone, kNone, kSouth, 0, 1),
              kOutlookSurelyWon);
    EXPECT_EQ(gPredictionWinner, kNorth);
    EXPECT_EQ(PredictTrickWinner(kViewOwn, kLevel100, 1, kSouth, kSpades, kSeven, kNone, kNone, kNone, kSouth, 1, 1),
              kOutlookSurelyLost);
    EXPECT_TRUE(AreOpponents(gPredictionWinner, kSouth));
}

class SuitTricks : public VisionRowsTest {
protected:
    void SetUp() override
    {
        VisionRowsTest::SetUp();
        gTrump = kHearts;
        gHandCount = 8;
        gTrickPosition = 1;
    }
};

TEST_F(SuitTricks, TheTenBetweenAceAndKing)
{
    // South holds the Ace, King and Queen of clubs (slots 7, 5, 4); the Ten
    // (slot 6) lies between the Ace and the King.
    struct Case {
        const char* what;
        int ten, eastMax, expected, stopSlot;
    } cases[] = {
        {"Ten out with an opponent", X0, 2, 1, kTen},
        {"Ten played, everybody short", 13, 2, 3, -1},
        {"Ten played, East may hold four with the Jack", 13, 4, 3, kJack},
    };
    for (const Case& c : cases) {
        SetRowEverywhere(kClubs, {X0, X0, X0, X0, 0, 0, c.ten, 0});
        gSuitCardsInHands[kClubs] = c.ten == X0 ? 8 : 7;
        SetBounds(kSouth, kClubs, 3, 3);
        for (int p : {kEast, kNorth, kWest}) SetBounds(p, kClubs, 0, 2);
        SetBounds(kEast, kClubs, 0, c.eastMax);
        for (int level : {kLevel100, kLevel90}) {
            EXPECT_EQ(CountSureTricksInSuit(kViewOwn, level, kSouth, kClubs, level != kLevel100), c.expected) << c.what;
            // Probable lengths may let the walk go on past a card that certain ones stop at.
            if (level == kLevel100) {
                EXPECT_EQ(gSureTrickGoingOn ? -1 : gSureTrickCursor, c.stopSlot) << c.what;
            }
        }
    }
}

TEST_F(SuitTricks, FirstCardNotTheTeamsStopsTheCount)
{
    // East may hold the Ace; the Ten is gone; South holds the King: nothing
    // counted, the walk stops at once.
    SetRowEverywhere(kSpades, {X0, X0, X0, X0, X0, 0, 11, X0});
    SetBounds(kSouth, kSpades, 1, 1);
    EXPECT_EQ(CountSureTricksInSuit(kViewOwn, kLevel100, kSouth, kSpades, 0), 0);
    EXPECT_EQ(gSureTrickGoingOn, 0);
    EXPECT_EQ(gSureTrickCursor, kAce);
    // The King waits one round for the Ace: two rounds with the lead.
    EXPECT_EQ(CountRoundsToEstablishOwnTop(kViewOwn, kLevel100, kSouth, kSpades, 0), 2);
    // With the Ace played the King is the highest card in play.
    gVisionTable[kViewOwn][kLevel100][kSpades][kAce] = 11;
    EXPECT_EQ(CountRoundsToEstablishOwnTop(kViewOwn, kLevel100, kSouth, kSpades, 0), 0);
}

TEST(SuitTricksOnDeals, PossibleTricksStayWithinTheTeamsLongestHolding)
{
    std::mt19937 rng(108);
    for (int deal = 0; deal < 300; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 28));
        RecomputeVision();
        const int p = gCurrentPlayer;
        for (int level : {kLevel70, kLevel90, kLevel100})
            for (int s = 0; s < 4; ++s) {
                const int own = gVisionMaxCount[kViewOwn][level][p][s];
                const int partner = gVisionMaxCount[kViewOwn][level][p ^ 2][s];
                EXPECT_LE(CountPossibleTricksInSuit(kViewOwn, level, p, s, 1), std::max(own, partner));
                EXPECT_LE(CountSureTricksInSuit(kViewOwn, level, p, s, 0), gSuitCardsInHands[s]);
            }
    }
}

}  // namespace
