// What the certain level draws from the cards played: failures to follow,
// discards and ruffs under the rule options, playing under, and the belote call.
#include <gtest/gtest.h>

#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// Slots of the suit, at 100% in the common view, from which the player is excluded.
int ExcludedSlotMask(int suit, int player)
{
    int mask = 0;
    for (int k = 0; k < 10; ++k) {
        const int cell = gVisionTable[kViewCommon][kLevel100][suit][k];
        if (IsUnknownCell(cell) && ExcludesPlayer(cell, player)) mask |= 1 << k;
    }
    return mask;
}

bool ExcludedFromEveryUnknownCell(int suit, int player)
{
    for (int k = 0; k < 10; ++k) {
        const int cell = gVisionTable[kViewCommon][kLevel100][suit][k];
        if (IsUnknownCell(cell) && !ExcludesPlayer(cell, player)) return false;
    }
    return true;
}

// South leads the Ace of clubs, East follows, North (no club, no trump) discards a diamond.
void DiscardOnPartnersTrick(const CardOptions& o)
{
    std::vector<DealtCard> cards = {{kSouth, kClubs, kAce}, {kEast, kClubs, kSeven}};
    for (int r = kSeven; r <= kKing; ++r) cards.push_back({kNorth, kDiamonds, r});
    cards.push_back({kNorth, kSpades, kSeven});
    cards.push_back({kNorth, kSpades, kEight});
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kClubs, kAce));
    ASSERT_TRUE(PlayCardByRank(kClubs, kSeven));
    ASSERT_TRUE(PlayCardByRank(kDiamonds, kSeven));
    RecomputeVision();
}

TEST(VisionReplay, DiscardOnPartnersTrickExcludesTrumpsOnlyWhenTrumpingPartnerIsCompulsory)
{
    CardOptions o;
    o.trump = kHearts;
    o.mustTrumpPartner = false;
    DiscardOnPartnersTrick(o);
    EXPECT_TRUE(ExcludedFromEveryUnknownCell(kClubs, kNorth));
    EXPECT_EQ(ExcludedSlotMask(kHearts, kNorth), 0);
    o.mustTrumpPartner = true;
    DiscardOnPartnersTrick(o);
    EXPECT_TRUE(ExcludedFromEveryUnknownCell(kHearts, kNorth));
}

TEST(VisionReplay, DiscardAtNoTrumpOrAllTrumpExcludesOnlyTheLedSuit)
{
    for (int trump : {kNoTrump, kAllTrump}) {
        CardOptions o;
        o.trump = trump;
        o.mustTrumpPartner = true;
        DiscardOnPartnersTrick(o);
        EXPECT_TRUE(ExcludedFromEveryUnknownCell(kClubs, kNorth)) << trump;
        for (int s : {kDiamonds, kHearts, kSpades}) EXPECT_EQ(ExcludedSlotMask(s, kNorth), 0) << trump << "/" << s;
    }
}

TEST(VisionReplay, DiscardOnARuffedTrickExcludesTheTrumpsAboveTheRuff)
{
    // East ruffs South's club with the Queen of hearts; North, with the Seven of
    // hearts only, may not overtrump and discards.
    CardOptions o;
    o.trump = kHearts;
    o.mustUndertrump = false;
    std::vector<DealtCard> cards = {{kSouth, kClubs, kAce}, {kEast, kHearts, kQueen}, {kNorth, kHearts, kSeven}};
    for (int r = kSeven; r <= kKing; ++r) cards.push_back({kNorth, kDiamonds, r});
    cards.push_back({kNorth, kSpades, kSeven});
    for (int r = kEight; r <= kAce; ++r) cards.push_back({kEast, kSpades, r});
    DealFixedCardPlay(cards, o);
    ASSERT_EQ(gHandSuitCount[kEast][kClubs], 0);
    ASSERT_TRUE(PlayCardByRank(kClubs, kAce));
    ASSERT_TRUE(PlayCardByRank(kHearts, kQueen));
    ASSERT_TRUE(PlayCardByRank(kDiamonds, kSeven));
    RecomputeVision();
    const int queenSlot = GetCardSlot(kHearts, kQueen);
    const int mask = ExcludedSlotMask(kHearts, kNorth);
    for (int k = 0; k < 10; ++k) {
        const int cell = gVisionTable[kViewCommon][kLevel100][kHearts][k];
        if (!IsUnknownCell(cell)) continue;
        EXPECT_EQ((mask >> k) & 1, k >= queenSlot ? 1 : 0) << "slot " << k;
    }
}

// South leads the Ten of diamonds; East plays the Seven under it; North, who
// also holds the Jack, the Queen.
void PlayUnderInDiamonds(const CardOptions& o)
{
    std::vector<DealtCard> cards = {{kSouth, kDiamonds, kTen}, {kEast, kDiamonds, kSeven}, {kEast, kDiamonds, kEight},
                                    {kNorth, kDiamonds, kQueen}, {kNorth, kDiamonds, kJack},
                                    {kWest, kDiamonds, kNine}, {kWest, kDiamonds, kKing}, {kWest, kDiamonds, kAce}};
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kDiamonds, kTen));
    ASSERT_TRUE(PlayCardByRank(kDiamonds, kSeven));
    ASSERT_TRUE(PlayCardByRank(kDiamonds, kQueen));
    RecomputeVision();
}

TEST(VisionReplay, PlayingUnderExcludesTheHigherCardsOnlyWhereBeatingWasCompulsory)
{
    CardOptions o;
    o.trump = kClubs;
    o.mustGoHigherInSuit = false;
    PlayUnderInDiamonds(o);
    EXPECT_EQ(ExcludedSlotMask(kDiamonds, kEast), 0);
    // At all-trump the followers must go higher: East had nothing above the Ten.
    o.trump = kAllTrump;
    o.noOvertrumpOnPartner = true;
    PlayUnderInDiamonds(o);
    const int ten = GetCardSlot(kDiamonds, kTen);
    for (int k = ten; k < 10; ++k)
        if (IsUnknownCell(gVisionTable[kViewCommon][kLevel100][kDiamonds][k]))
            EXPECT_TRUE((ExcludedSlotMask(kDiamonds, kEast) >> k) & 1) << k;
    // North plays under his partner's card with the option that spares overtrumping him.
    EXPECT_EQ(ExcludedSlotMask(kDiamonds, kNorth), 0);
}

TEST(VisionReplay, BeloteCallPlacesTheOtherHonourRebeloteNothing)
{
    CardOptions o;
    o.trump = kHearts;
    std::vector<DealtCard> cards = {{kSouth, kHearts, kKing}, {kSouth, kHearts, kQueen}};
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kHearts, kKing, kFlagBelote));
    SetPlayerToAct(kEast);
    RecomputeVision();
    EXPECT_EQ(gVisionTable[kViewCommon][kLevel100][kHearts][kQueen], kSouth);
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kHearts, kKing, kFlagRebelote));
    RecomputeVision();
    EXPECT_TRUE(IsUnknownCell(gVisionTable[kViewCommon][kLevel100][kHearts][kQueen]));
}

TEST(VisionReplay, HonourPlayedWithoutTheCallExcludesTheOtherAtTheUncertainLevels)
{
    CardOptions o;
    o.trump = kHearts;
    o.variant = kClassique;
    o.cardPlayLevel = 2;
    std::vector<DealtCard> cards = {{kSouth, kHearts, kKing}};
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kHearts, kKing));
    RecomputeVision();
    const int queen = gVisionTable[kViewCommon][kLevel90][kHearts][kQueen];
    ASSERT_TRUE(IsUnknownCell(queen));
    EXPECT_TRUE(ExcludesPlayer(queen, kSouth));
    EXPECT_FALSE(ExcludesPlayer(gVisionTable[kViewCommon][kLevel100][kHearts][kQueen], kSouth));
    // A weaker player draws nothing from the silence.
    o.cardPlayLevel = 1;
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kHearts, kKing));
    RecomputeVision();
    EXPECT_FALSE(ExcludesPlayer(gVisionTable[kViewCommon][kLevel90][kHearts][kQueen], kSouth));
}

TEST(VisionReplay, OwnBoundsEqualTheHandAtEveryLevel)
{
    std::mt19937 rng(3);
    RandomPosition(rng, 13);
    RecomputeVision();
    for (int level = kLevel70; level <= kLevel100; ++level)
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(gVisionMinCount[kViewOwn][level][gCurrentPlayer][s], gHandSuitCount[gCurrentPlayer][s]);
            EXPECT_EQ(gVisionMaxCount[kViewOwn][level][gCurrentPlayer][s], gHandSuitCount[gCurrentPlayer][s]);
        }
}

}  // namespace
