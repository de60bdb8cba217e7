// Trump, ruff and endgame features: the contracts without a trump suit, the
// doubleton codes and the suits to clear decided by their scripts, the
// winners of one suit while trumps remain, and the per-suit copies.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/endgame_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/trump_ruff_features.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using vision_fixture::DealtCard;

// Each random position is checked twice over: the records against the per-level tables they are
// copied from, and those tables against the trump suit and the player's own suit counts. The
// counters show at the end that the special cases really came up.
TEST(EndgameFeatures, RandomDealsKeepTheTrumpAndSuitRules)
{
    std::mt19937 rng(126);
    int noTrump = 0, trumpsLeft = 0, doubletons = 0;
    for (int deal = 0; deal < 400; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        feature_fixture::BuildFeatures();
        // Values 0 to 3 name a trump suit; from 4 on there is none, and gTrump must not be used as
        // a suit index. The test below relies on the short circuit for that.
        const bool suitContract = gTrump < 4;
        if (!suitContract) ++noTrump;
        if (suitContract && gSuitCardsInHands[gTrump] > 0) {
            ++trumpsLeft;
            EXPECT_EQ(gWinnersHoldOneSuit, 0);
        }
        for (int i = 0; i < gCandidateCount; ++i) {
            const int* f = gCandidateCards[i].field;
            const int s = f[kCardFieldCardSuit];
            for (int l = 0; l < 3; ++l) {
                if (!suitContract) {
                    EXPECT_EQ(f[kCardFieldTopTrumpRun + l], 0);
                    // Each name is the first of three consecutive fields, one per level, hence the
                    // added l.
                    for (int field : {kCardFieldSuitsNextMayRuff, kCardFieldSuitsNextPartnerMayRuff,
                                      kCardFieldSuitsNextVoidWithTrumps, kCardFieldSuitsNextPartnerVoidWithTrumps})
                        EXPECT_EQ(f[field + l], 0);
                    EXPECT_EQ(gOthersHoldOnlyTrumps[l], 0);
                }
                const int code = f[kCardFieldSuitDoubletonCode + l];
                EXPECT_GE(code, 0);
                EXPECT_LE(code, 2);
                // Only a plain suit of exactly two cards in the player's own hand may carry a
                // code; a trump doubleton must read 0 too.
                if ((suitContract && s == gTrump) || gHandSuitCount[gCurrentPlayer][s] != 2) {
                    EXPECT_EQ(code, 0);
                } else {
                    // Counted per record and level, so one doubleton with both cards in the table
                    // adds 2 x 3 = 6.
                    ++doubletons;
                }
                EXPECT_EQ(code, gSuitDoubletonCode[l][s]);
                EXPECT_EQ(f[kCardFieldSuitsToClear + l], gSuitsToClear[l]);
                EXPECT_EQ(f[kCardFieldNextNoOtherLivePlain + l], gNextNoOtherLivePlain[l][s]);
                EXPECT_EQ(f[kCardFieldSomeWinnerStuck + l], gSomeWinnerStuck[l]);
                // The two flags exclude each other: a single winner cannot be both the partner and
                // the next player.
                EXPECT_LE(f[kCardFieldSingleWinnerIsPartner + l] + f[kCardFieldSingleWinnerIsNext + l], 1);
            }
            // Has no level offset, as the record keeps only the kLevel90 entry.
            EXPECT_EQ(f[kCardFieldEndgameLocked], gEndgameLocked[kLevel90]);
        }
        for (int l = 0; l < 3; ++l) {
            int clear = 0;
            for (int s = 0; s < 4; ++s) clear += gSuitToClear[l][s];
            EXPECT_EQ(clear, gSuitsToClear[l]);
        }
    }
    // Minimum counts, so that the branches above cannot pass merely by never being entered.
    EXPECT_GT(noTrump, 50);
    EXPECT_GT(trumpsLeft, 100);
    EXPECT_GT(doubletons, 20);
}

// A singleton Ten that is no sure trick is a suit to clear; an Ace is not.
TEST(EndgameFeatures, SuitsToClearAreUnprotectedSingletonTens)
{
    vision_fixture::CardOptions o;
    o.trump = kHearts;
    std::vector<DealtCard> cards;
    for (int rank : {kJack, kNine, kAce, kTen, kKing, kQueen}) cards.push_back({kSouth, kHearts, rank});
    cards.push_back({kSouth, kSpades, kTen});
    cards.push_back({kSouth, kClubs, kAce});
    vision_fixture::DealFixedCardPlay(cards, o);
    ASSERT_EQ(gCurrentPlayer, kSouth);
    feature_fixture::BuildFeatures();
    // The spade Ten is the only suit to clear: clubs is also a singleton but an Ace, and the heart
    // Ten is one of six trumps. The total is therefore 1 at every level.
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(gSuitToClear[l][kSpades], 1) << l;
        EXPECT_EQ(gSuitToClear[l][kClubs], 0) << l;
        EXPECT_EQ(gSuitToClear[l][kHearts], 0) << l;
        EXPECT_EQ(gSuitsToClear[l], 1) << l;
        // Six trumps from the Jack: the run of the top trump.
        EXPECT_EQ(gTopTrumpRun[l], 6) << l;
        // The run is kept per level and not per card, so the first record will do, whichever card
        // it holds.
        EXPECT_EQ(gCandidateCards[0].field[kCardFieldTopTrumpRun + l], 6);
    }
}

}  // namespace
