// Card features and trick outlooks: top and bottom marks, sure winners, the
// outlook variants by position, the possible winners merged by situation, and
// the level order of what is sure, on hand-dealt and random positions.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/card_features.h"
#include "ai/play/situation_features.h"
#include "ai/vision/trick_prediction.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using vision_fixture::DealtCard;

CandidateCard& RecordOf(int suit, int rank) { return FindCandidateOfCard(suit, GetCardSlot(suit, rank)); }

TEST(CardFeatures, TopTrumpsAndASingleton)
{
    // South leads with the Jack, Nine and Ace of hearts (trumps), a lone club
    // King and two small diamonds and spades.
    vision_fixture::CardOptions o;
    o.trump = kHearts;
    o.dealer = kWest;   // South plays first
    vision_fixture::DealFixedCardPlay({{kSouth, kHearts, kJack}, {kSouth, kHearts, kNine}, {kSouth, kHearts, kAce},
                                       {kSouth, kClubs, kKing}, {kSouth, kDiamonds, kSeven}, {kSouth, kDiamonds, kEight},
                                       {kSouth, kSpades, kSeven}, {kSouth, kSpades, kEight}},
                                      o);
    ASSERT_EQ(gCurrentPlayer, kSouth);
    feature_fixture::BuildFeatures();
    for (int rank : {kJack, kNine, kAce})
        for (int l = 0; l < 3; ++l) EXPECT_EQ(RecordOf(kHearts, rank).field[kCardFieldIsSureWinner + l], 1) << rank;
    const CandidateCard& king = RecordOf(kClubs, kKing);
    EXPECT_EQ(king.field[kCardFieldIsTopOfSuit], 1);
    EXPECT_EQ(king.field[kCardFieldIsBottomOfSuit], 1);
    EXPECT_EQ(RecordOf(kHearts, kJack).field[kCardFieldIsTopOfSuit], 1);
    EXPECT_EQ(RecordOf(kHearts, kJack).field[kCardFieldIsBottomOfSuit], 0);
    EXPECT_EQ(RecordOf(kHearts, kJack).field[kCardFieldIsTrump], 1);
    EXPECT_EQ(king.field[kCardFieldPoints], 4);
    // At the lead the level's possible winners stay empty; the card's own list is still read.
    for (int l = 0; l < 3; ++l) EXPECT_EQ(gWinnerCount[l], 0);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(RecordOf(kHearts, kJack).field[kCardFieldOutlook + l], kOutlookSurelyWon);
}

TEST(CardFeatures, OutlooksAndPossibleWinnersOnRandomPositions)
{
    std::mt19937 rng(123);
    int merged = 0;
    for (int deal = 0; deal < 400; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        feature_fixture::BuildFeatures();
        const int position = gPlayPosition % 5 + 1;
        for (int i = 0; i < gCandidateCount; ++i) {
            const CandidateCard& r = gCandidateCards[i];
            // None of the situation, score, card and outlook fields is ever unknown.
            const struct { int from, to; } ranges[] = {{3, 14}, {54, 138}, {191, 199}, {205, 336}, {523, 600}};
            for (const auto& range : ranges)
                for (int f = range.from; f <= range.to; ++f) ASSERT_NE(r.field[f], kFeatureUnknown) << "field " << f;
            if (!r.field[kCardFieldLegal]) continue;
            for (int l = 0; l < 3; ++l) {
                if (position >= 3) EXPECT_EQ(r.field[kCardFieldOutlookNoPartner + l], 0);
                EXPECT_TRUE(IsValidPlayer(r.field[kCardFieldOutlookWinner + l]) ||
                            r.field[kCardFieldOutlookWinner + l] == kNoPlayer);
                EXPECT_LE(r.field[kCardFieldOutlook + l], 4);
                EXPECT_EQ(r.field[kCardFieldNoOpponentAbove + l],
                          r.field[kCardFieldHigherNextCanHold + l] == 0 &&
                              r.field[kCardFieldHigherNextPartnerCanHold + l] == 0);
            }
            // What is sure with every hand's certain bounds stays sure with the bolder ones.
            if (r.field[kCardFieldIsSureWinner + 2]) {
                EXPECT_EQ(r.field[kCardFieldIsSureWinner + 1], 1);
                EXPECT_EQ(r.field[kCardFieldIsSureWinner + 0], 1);
            }
            const int certain = r.field[kCardFieldOutlook + 2];
            if (certain == kOutlookSurelyWon || certain == kOutlookSurelyLost) {
                EXPECT_EQ(r.field[kCardFieldOutlook + 1], certain) << "deal " << deal;
                EXPECT_EQ(r.field[kCardFieldOutlook + 0], certain) << "deal " << deal;
            }
        }
        for (int l = 0; l < 3; ++l) {
            if (position == 1) EXPECT_EQ(gWinnerCount[l], 0);
            merged += gWinnerCount[l] > 0;
            for (int w = 0; w < 4; ++w)
                EXPECT_EQ(gOnlyTeamWinner[l][w], gWinnerIsPlayer[l][w] && !gWinnerIsTeam[l][(w & 1) ^ 1]);
            for (int i = gWinnerCount[l]; i < 4; ++i) EXPECT_EQ(gWinnerSuits[l][i], kNone);
        }
    }
    EXPECT_GT(merged, 50);
}

}  // namespace
