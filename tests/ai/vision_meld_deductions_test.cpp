// What the melds of the first trick and the turned card tell the vision: the
// melds placed at the certain level, the announced melds located by their
// candidates, the suit counts that a carré implies and the melds a player
// would have announced had he held them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ai/vision/meld_deductions.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/ai/vision_rows_fixture.h"

namespace {

using namespace vision_rows;

// The first trick played by South, West, North and East, in that order.
constexpr int kFirstTrick[4] = {kSouth, kWest, kNorth, kEast};
constexpr int kPosSouth = 0, kPosWest = 1, kPosNorth = 2;

class MeldDeductions : public VisionRowsTest {
protected:
    void SetUp() override
    {
        VisionRowsTest::SetUp();
        gTrump = trump;
        gRuleBeloteType.current = kClassique;
        gRuleMeldsAllowed.current = 1;
        gRuleNoTurnedCard.current = 1;
        gRuleCardPlayLevel.current = 3;
        gRuleSequenceCarreCombination.current = 0;
        ClearMeldRecords();
        ClearMeldMarks();
        std::memset(gSequenceRankMarks, 0, sizeof gSequenceRankMarks);
        for (int pos = 0; pos < 4; ++pos) gPlayHistory[pos].player = kFirstTrick[pos];
        gPlayPosition = 4;
        gVisionLastStep = 3;
        SetPlayerToAct(kSouth);
        // Nobody is located: every card is in play, its holder open.
        for (int v = 0; v < kViewCount; ++v)
            for (int l = 0; l < kLevelSlots; ++l)
                for (int s = 0; s < 4; ++s)
                    for (int k = 0; k < 10; ++k) gVisionTable[v][l][s][k] = IsSlotOfSuit(s, k) ? U : N;
    }
    void TearDown() override { gRuleMeldsAllowed.current = 0; }

    int trump = kHearts;   // the rows follow its layout

    static bool IsSlotOfSuit(int suit, int slot)
    {
        const bool trumpRow = suit == gTrump || gTrump == kAllTrump;
        return trumpRow ? slot != 2 && slot != 3 : slot < 8;
    }
    // The common view at one level, every card of the suits but those given
    // open to nobody but the player (he is excluded everywhere else).
    static void OnlyOpenTo(int level, int player, int suit, std::initializer_list<int> slots)
    {
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k)
                if (IsSlotOfSuit(s, k)) gVisionTable[kViewCommon][level][s][k] = U + (1 << player);
        for (int k : slots) gVisionTable[kViewCommon][level][suit][k] = U;
    }
    static void Announce(int pos, int meld, int type, int top, int suit)
    {
        gMeldRecords[pos][meld] = MeldRecord{kFirstTrick[pos], type, top, suit};
    }
    static int Cell(int level, int suit, int slot) { return gVisionTable[kViewCommon][level][suit][slot]; }
};

// A tierce whose only place is one suit and one top is placed whole at 90%;
// next to a card known to be his it is not a candidate there, while the
// certain level, which knows no such habit, keeps both tops and places only
// the cards they share.
TEST_F(MeldDeductions, AnnouncedTierceIsLocatedByItsCandidates)
{
    struct Case {
        int level;
        bool tenKnown;       // West is known to hold the Ten of spades
        int placed[4];       // expected holders of the spades Ten, Jack, Queen, King
        int minSpades;
    };
    const int W = kWest;
    const Case cases[] = {
        {kLevel90, false, {U, W, W, W}, 3},
        {kLevel90, true, {W, W, W, U}, 3},
        {kLevel100, true, {W, W, W, U}, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        // West may hold only the spades from the Ten to the King.
        OnlyOpenTo(c.level, kWest, kSpades, {kJack, kQueen, kKing});
        if (c.tenKnown) gVisionTable[kViewCommon][c.level][kSpades][kTen] = kWest;
        else gVisionTable[kViewCommon][c.level][kSpades][kTen] = U + (1 << kWest);
        Announce(kPosWest, 0, kMeldTierce, 7, kSpades);
        EXPECT_TRUE(DeduceAnnouncedMelds(kViewCommon, c.level)) << c.level;
        const int slots[4] = {kTen, kJack, kQueen, kKing};
        for (int i = 0; i < 4; ++i) {
            const int cell = Cell(c.level, kSpades, slots[i]);
            if (c.placed[i] == U) { EXPECT_TRUE(IsUnknownCell(cell)) << c.level << " slot " << slots[i]; }
            else { EXPECT_EQ(cell, c.placed[i]) << c.level << " slot " << slots[i]; }
        }
        EXPECT_EQ(gVisionMinCount[kViewCommon][c.level][kWest][kSpades], c.minSpades) << c.level;
        EXPECT_EQ(gMeldApplied[kPosWest][0], c.level == kLevel90 ? 1 : 0) << c.level;
    }
}

// With two tops left in one suit the length of the suit and the shared cards follow.
TEST_F(MeldDeductions, TwoPossibleTopsInOneSuitGiveTheLengthAndTheSharedCards)
{
    OnlyOpenTo(kLevel100, kNorth, kDiamonds, {kSeven, kEight, kNine, kTen});
    Announce(kPosNorth, 0, kMeldTierce, 7, kDiamonds);
    EXPECT_TRUE(DeduceAnnouncedMelds(kViewCommon, kLevel100));
    EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel100][kNorth][kDiamonds], 3);
    EXPECT_EQ(Cell(kLevel100, kDiamonds, kEight), kNorth);
    EXPECT_EQ(Cell(kLevel100, kDiamonds, kNine), kNorth);
    EXPECT_TRUE(IsUnknownCell(Cell(kLevel100, kDiamonds, kSeven)));
    EXPECT_TRUE(IsUnknownCell(Cell(kLevel100, kDiamonds, kTen)));
    EXPECT_EQ(gMeldApplied[kPosNorth][0], 0);
}

// A cinquante or a cent whose bound top is too low for its length has no
// place, and the search never reaches before the first card of the order.
TEST_F(MeldDeductions, SequenceTopsTooLowForTheirLengthAreNeverCandidates)
{
    for (int type : {kMeldCinquante, kMeldCent}) {
        SetUp();
        Announce(kPosNorth, 0, type, 7, kClubs);
        gMeldStatus[kPosNorth][0].boundTop = 2;
        EXPECT_FALSE(DeduceAnnouncedMelds(kViewCommon, kLevel90)) << type;
        EXPECT_FALSE(DeduceExcludedMelds(kViewCommon, kLevel90)) << type;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k)
                if (IsSlotOfSuit(s, k)) { EXPECT_TRUE(IsUnknownCell(Cell(kLevel90, s, k))) << type; }
    }
}

// A player who announced nothing did not hold the last card of a tierce whose
// other cards he holds; the certain level does not assume it, nor a contract
// without melds.
TEST_F(MeldDeductions, SilentPlayerLacksTheLastCardOfAMeld)
{
    struct Case {
        int level;
        bool melds;
        bool excluded;
    };
    for (const Case& c : {Case{kLevel90, true, true}, Case{kLevel70, true, true}, Case{kLevel100, true, false},
                          Case{kLevel90, false, false}}) {
        SetUp();
        gRuleMeldsAllowed.current = c.melds ? 1 : 0;
        gVisionTable[kViewCommon][c.level][kClubs][kSeven] = kSouth;
        gVisionTable[kViewCommon][c.level][kClubs][kEight] = kSouth;
        EXPECT_EQ(DeduceExcludedMelds(kViewCommon, c.level), c.excluded) << c.level;
        EXPECT_EQ(ExcludesPlayer(Cell(c.level, kClubs, kNine), kSouth), c.excluded ? 1 : 0) << c.level;
        // The Ten would make a cinquante of his tierce: two cards missing, no conclusion.
        EXPECT_FALSE(ExcludesPlayer(Cell(c.level, kClubs, kTen), kSouth));
    }
}

// A bound cancelled at equal height forbids the sequence of that top in
// trumps; without a trump suit nothing follows from it.
TEST_F(MeldDeductions, CancelledBoundExcludesOnlyInATrumpSuit)
{
    for (int trump : {kHearts, kNoTrump, kAllTrump}) {
        this->trump = trump;
        SetUp();
        const int ten = GetCardSlot(kHearts, kTen), jack = GetCardSlot(kHearts, kJack);
        const int queen = GetCardSlot(kHearts, kQueen), king = GetCardSlot(kHearts, kKing);
        gVisionTable[kViewCommon][kLevel90][kHearts][ten] = kWest;
        gVisionTable[kViewCommon][kLevel90][kHearts][jack] = kWest;
        gVisionTable[kViewCommon][kLevel90][kHearts][king] = N;   // played earlier by another
        MeldStatus& bound = gMeldStatus[kPosWest][0];
        bound.boundType = kMeldTierce;
        bound.boundTop = 5;   // a tierce to the Queen
        bound.cancelled = 1;
        DeduceExcludedMelds(kViewCommon, kLevel90);
        EXPECT_EQ(ExcludesPlayer(Cell(kLevel90, kHearts, queen), kWest), trump == kHearts ? 1 : 0) << trump;
    }
}

// Two carrés remain possible for North, the Kings and the Aces: in every suit
// where he is known to hold neither, he holds one card more than known.
TEST_F(MeldDeductions, PossibleCarresRaiseTheSuitCounts)
{
    for (int rank : {kQueen, kTen, kNine, kJack})
        gVisionTable[kViewCommon][kLevel90][kClubs][GetCardSlot(kClubs, rank)] = kSouth;
    gVisionTable[kViewCommon][kLevel90][kSpades][GetCardSlot(kSpades, kAce)] = kNorth;
    Announce(kPosNorth, 0, kMeldCarre, 7, 0);
    EXPECT_TRUE(DeduceCarreSuitCounts(kViewCommon, kLevel90));
    EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel90][kNorth][kDiamonds], 1);
    EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel90][kNorth][kHearts], 1);
    EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel90][kNorth][kSpades], 1);   // the Ace, already known
    // Clubs: both his King and his Ace of clubs are open; he holds one of them.
    EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel90][kNorth][kClubs], 1);
    // No carré left at all: no count follows.
    SetUp();
    for (int rank : {kQueen, kKing, kTen, kAce, kNine, kJack})
        gVisionTable[kViewCommon][kLevel90][kClubs][GetCardSlot(kClubs, rank)] = kSouth;
    Announce(kPosNorth, 0, kMeldCarre, 7, 0);
    EXPECT_FALSE(DeduceCarreSuitCounts(kViewCommon, kLevel90));
}

// The families run in a cycle, and a family whose change contradicts the
// level is undone back to where it started: the change of the family kept
// before it stays. West's tierce is placed; then the silent South would be
// denied the last club of a tierce, a card nobody else may hold.
TEST_F(MeldDeductions, ContradictedFamilyIsUndoneWithoutTheChangesBeforeIt)
{
    OnlyOpenTo(kLevel90, kWest, kSpades, {kJack, kQueen, kKing});
    gHandSize[kWest] = 3;
    Announce(kPosWest, 0, kMeldTierce, 7, kSpades);
    gVisionTable[kViewCommon][kLevel90][kClubs][kSeven] = kSouth;
    gVisionTable[kViewCommon][kLevel90][kClubs][kEight] = kSouth;
    const int onlySouth = U + (1 << kWest) + (1 << kNorth) + (1 << kEast);
    gVisionTable[kViewCommon][kLevel90][kClubs][kNine] = onlySouth;
    RunMeldDeductions(kViewCommon, kLevel90);
    for (int slot : {kJack, kQueen, kKing}) EXPECT_EQ(Cell(kLevel90, kSpades, slot), kWest) << slot;
    EXPECT_EQ(gMeldApplied[kPosWest][0], 1);
    EXPECT_EQ(Cell(kLevel90, kClubs, kNine), onlySouth);
    EXPECT_TRUE(IsLevelConsistent(kViewCommon, kLevel90));
}

// The melds shown with the first card of the second trick are placed from that
// card on, not before.
TEST_F(MeldDeductions, MeldsToRevealArePlacedFromTheSecondTrick)
{
    Announce(kPosWest, 0, kMeldTierce, 4, kDiamonds);
    gMeldStatus[kPosWest][0].toReveal = 1;
    const int cards[3] = {GetCardSlot(kDiamonds, kNine), GetCardSlot(kDiamonds, kTen), GetCardSlot(kDiamonds, kJack)};
    for (int position : {4, 5, 7}) {
        ClearMeldMarks();
        for (int k : cards) gVisionTable[kViewCommon][kLevel100][kDiamonds][k] = U;
        gPlayPosition = position;
        gVisionLastStep = position - 1;
        ApplyTurnedCardAndMelds(kViewCommon);
        for (int k : cards)
            EXPECT_EQ(Cell(kLevel100, kDiamonds, k), position >= 6 ? kWest : U) << position << " slot " << k;
        EXPECT_EQ(gMeldApplied[kPosWest][0], position >= 6 ? 1 : 0) << position;
    }
}

// A meld record whose top is too low for its length (a damaged deal file)
// places only the cards the order has: nothing is read or written before its
// first card, and no other suit is touched.
TEST_F(MeldDeductions, MeldPlacedWithATopTooLowStopsAtTheFirstCard)
{
    for (int type : {kMeldCinquante, kMeldCent}) {
        SetUp();
        Announce(kPosNorth, 0, type, 1, kClubs);
        gMeldStatus[kPosNorth][0].toReveal = 1;
        gPlayPosition = 6;
        gVisionLastStep = 5;
        ApplyTurnedCardAndMelds(kViewCommon);
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k) {
                const bool placed = s == kClubs && (k == GetCardSlot(kClubs, kSeven) || k == GetCardSlot(kClubs, kEight));
                if (placed) { EXPECT_EQ(Cell(kLevel100, s, k), kNorth) << type << " " << k; }
                else if (IsSlotOfSuit(s, k)) { EXPECT_TRUE(IsUnknownCell(Cell(kLevel100, s, k))) << type << " " << s << "/" << k; }
            }
    }
}

// A carré compared in the first trick is certain in both views, except in its
// holder's own, which knows his hand anyway.
TEST(MeldDeductionsInRebuild, ComparedCarreIsCertainInBothViews)
{
    using namespace vision_fixture;
    CardOptions o;
    o.variant = kClassique;
    o.trump = kSpades;
    std::vector<DealtCard> cards;
    for (int s = 0; s < 4; ++s) cards.push_back({kEast, s, kKing});
    DealFixedCardPlay(cards, o);
    gRuleMeldsAllowed.current = 1;
    ClearMeldRecords();
    std::mt19937 rng(3);
    int eastPosition = -1;
    for (int pos = 0; pos < 4 && eastPosition < 0; ++pos) {
        if (gCurrentPlayer == kEast) eastPosition = pos;
        PlayRandomLegalCard(rng);
    }
    ASSERT_GE(eastPosition, 0);
    gMeldRecords[eastPosition][0] = MeldRecord{kEast, kMeldCarre, 3, 0};   // the Kings under a trump
    gMeldStatus[eastPosition][0].compared = 1;
    gMeldStatus[eastPosition][0].comparedAt = eastPosition;
    RecomputeVision();
    for (int view = 0; view < kViewCount; ++view)
        for (int s = 0; s < 4; ++s) {
            const int cell = gVisionTable[view][kLevel100][s][kKing];
            EXPECT_TRUE(cell == kEast || cell == kCellPlayedBase + kEast) << view << "/" << s;
        }
    EXPECT_EQ(gMeldApplied[eastPosition][0], 1);
    EXPECT_EQ(gMeldAppliedOwnView[eastPosition][0], gCurrentPlayer == kEast ? 0 : 1);
    gRuleMeldsAllowed.current = 0;
}

}  // namespace
