// The pack: shuffle, cut, gathering of the tricks, dealing and the dealer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/dealing.h"
#include "engine/deck.h"
#include "engine/random.h"
#include "engine/score_sheet.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Runs the pack routines from fixed seeds and checks properties that must hold whatever order
// comes out, then deals from known packs and looks at who holds what. Identity puts each card at
// its own index, so a card's value tells where it came from. The dealing tests set the dealer and
// bids in globals before they rebuild the hands.
void Identity(int (&deck)[32])
{
    for (int i = 0; i < 32; ++i) deck[i] = i;
}

// A set drops duplicates, so 32 distinct values with lowest 0 and highest 31 can only be the full
// pack.
bool IsPack(const int (&deck)[32])
{
    std::set<int> cards(deck, deck + 32);
    return cards.size() == 32 && *cards.begin() == 0 && *cards.rbegin() == 31;
}

TEST(Deck, CutMovesAnOddCountBetween11And21Under)
{
    std::set<int> counts;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        int deck[32];
        Identity(deck);
        CutDeck(deck);
        // The top card equals the number moved under: with 13, deck[18] is 31 and deck[19] is 0.
        const int c = deck[0];
        counts.insert(c);
        for (int i = 0; i < 32; ++i) ASSERT_EQ(deck[i], (i + c) % 32);
    }
    EXPECT_EQ(counts, (std::set<int>{11, 13, 15, 17, 19, 21}));
}

TEST(Deck, ShuffleRoundMovesEveryCardButPerhapsTheLast)
{
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SeedRandom(seed);
        int deck[32];
        Identity(deck);
        ShuffleRound(deck);
        ASSERT_TRUE(IsPack(deck));
        int fixed = 0;
        for (int i = 0; i < 32; ++i) fixed += deck[i] == i;
        EXPECT_LE(fixed, 1);
    }
}

TEST(Deck, ADamagedPackIsResetAndShuffled)
{
    int deck[32];
    Identity(deck);
    // Card 6 is now there twice and card 5 is gone; ValidateDeck returns true when it had to
    // repair the pack.
    deck[5] = deck[6];
    EXPECT_TRUE(ValidateDeck(deck));
    EXPECT_TRUE(IsPack(deck));
    int good[32];
    Identity(good);
    EXPECT_FALSE(ValidateDeck(good));
}

TEST(Deck, GatheringKeepsEachTrickTogether)
{
    engine_fixture::ResetEngine(kClassique);
    gTrump = kHearts;
    for (int t = 0; t < 8; ++t)
        for (int c = 0; c < 4; ++c) {
            const int card = 4 * t + c;
            const int suit = card / 8, rank = card % 8;
            // A trick takes five history steps, the fifth without a card. Card 22 is t = 5, c = 2:
            // suit 2, rank 6, written at step 27.
            gPlayHistory[5 * t + c] = {c, suit, GetCardSlot(suit, rank), 0};
        }
    SeedRandom(7);
    GatherTricksIntoDeck();
    ASSERT_TRUE(gGatheredDeckValid);
    int deck[32];
    std::copy(gGatheredDeck, gGatheredDeck + 32, deck);
    ASSERT_TRUE(IsPack(deck));
    for (int g = 0; g < 8; ++g) {
        std::set<int> trick(deck + 4 * g, deck + 4 * g + 4);
        // With distinct cards, a spread of 3 from a multiple of 4 can only be one original trick,
        // such as 20 to 23; the order inside it is free.
        EXPECT_EQ(*trick.rbegin() - *trick.begin(), 3) << "group " << g;
        EXPECT_EQ(*trick.begin() % 4, 0);
    }
}

TEST(Dealing, NewPackGivesEachPlayerOneSuit)
{
    engine_fixture::ResetEngine(kCoinchee);
    SetNewPack(gDealtDeck);
    gDealer = kWest;
    RebuildHandsForBidding();
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(gHandSize[p], 8);
        EXPECT_EQ(gHandSuitsHeld[p], 1);
    }
}

TEST(Dealing, WithoutTurnedCardThe21stCardGoesAfterTheDealer)
{
    engine_fixture::ResetEngine(kClassique);
    gRuleNoTurnedCard.current = 1;
    Identity(gDealtDeck);
    gDealer = kWest;
    gBidRecords[0] = {kEast, kBidSpades, kNone};
    gBidsRecorded = 1;
    RebuildHandsForCardPlay();
    EXPECT_EQ(gTaker, kEast);
    const int first = GetNextPlayer(kWest);
    // The slot is looked up after the rebuild, because the contract's trump decides where a Jack
    // or Nine lies.
    EXPECT_EQ(gTrueDeal[gDealtDeck[20] / 8][GetCardSlot(gDealtDeck[20] / 8, gDealtDeck[20] % 8)], first);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(gHandSize[p], 8);
    // With a turned card the taker receives it.
    gRuleNoTurnedCard.current = 0;
    gBidRecords[0] = {kEast, kBidTake, kNone};
    RebuildHandsForCardPlay();
    EXPECT_EQ(GetCardHolder(gDealtDeck[20] / 8, gDealtDeck[20] % 8), kEast);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(gHandSize[p], 8);
}

TEST(Dealing, BackInTheAuctionNoOldTrumpMovesTheCards)
{
    engine_fixture::ResetEngine(kClassique);
    Identity(gDealtDeck);
    gDealer = kWest;
    gTrump = kClubs;  // the contract of the play left behind
    RebuildHandsForBidding();
    EXPECT_EQ(gTrump, kNone);
    int held = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 8; ++rank) held += IsValidPlayer(GetCardHolder(suit, rank));
    // Twenty cards are held during a kClassique auction, the other twelve having no holder yet.
    EXPECT_EQ(held, 20);
}

TEST(Dealing, TheDealerTurnsAndStaysAfterAVoidDealInADealsGame)
{
    engine_fixture::ResetEngine(kClassique);
    gScoreSheetCount = 0;
    // With no dealer set, the first call has to pick one; the second finds a valid dealer and
    // turns to the next seat.
    gDealer = kNoPlayer;
    SeedRandom(3);
    ShuffleAndChooseDealer();
    EXPECT_TRUE(IsValidPlayer(gDealer));
    const int first = gDealer;
    ShuffleAndChooseDealer();
    EXPECT_EQ(gDealer, GetNextPlayer(first));
    // A void deal in a game of a number of deals: the same dealer again.
    gRuleGameType.current = 1;
    gDealsPlayedInGame = 1;
    gScoreSheet[0] = ScoreSheetEntry{};
    // This taker value is what marks the deal on the sheet as void.
    gScoreSheet[0].taker = kAllPassed;
    gScoreSheetCount = 1;
    const int dealer = gDealer;
    ShuffleAndChooseDealer();
    EXPECT_EQ(gDealer, dealer);
    gScoreSheetCount = 0;
    gDealsPlayedInGame = 0;
}

}  // namespace
