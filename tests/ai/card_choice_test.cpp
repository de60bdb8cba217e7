// The card choice driver: the candidate table and hand summary, the single-card
// shortcut, the situation of the trick, the fallback and its explanation, the
// Belote pair handling, and that the same deal always gives the same card.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/play/belote_policy.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// Deals a position into the engine's globals, plays cards up to the player to decide, runs the
// driver through Choose, and reads the decision back from globals: the candidate records, the
// legal-card counts, the situation, the chosen card and the explanation ids. These globals outlive
// a test, so each test deals its own position before choosing. A few tests go on after Choose and
// overwrite the rule selection or candidate fields, to check a single step on known values.
std::vector<int> Explanations() { return std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount); }

// The vision is rebuilt first, so that the choice works from the position just dealt and not from
// the one before it.
void Choose()
{
    RecomputeVision();
    ChooseComputerCard();
}

// West deals; South leads the Ace of clubs. East holds no club: the given
// trumps and spades; North no club either, two trumps and diamonds.
void ClubLeadWithoutClubsInEast(int trump, std::vector<DealtCard> east)
{
    CardOptions o;
    o.trump = trump;
    std::vector<DealtCard> cards = {
        {kSouth, kClubs, kAce}, {kSouth, kClubs, kKing}, {kSouth, kClubs, kTen}, {kSouth, kClubs, kQueen},
        {kWest, kClubs, kSeven}, {kWest, kClubs, kEight}, {kWest, kClubs, kNine}, {kWest, kClubs, kJack},
        {kNorth, kHearts, kSeven}, {kNorth, kHearts, kEight},
    };
    for (int r = kNine; r <= kAce; ++r) cards.push_back({kNorth, kDiamonds, r});
    cards.insert(cards.end(), east.begin(), east.end());
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kClubs, kAce));
}

// Both ends of the range are included; a start above the end gives no cards.
std::vector<DealtCard> SpadesFor(int player, int from, int to)
{
    std::vector<DealtCard> cards;
    for (int r = from; r <= to; ++r) cards.push_back({player, kSpades, r});
    return cards;
}

TEST(CardChoice, SingleLegalCardIsTakenAtOnce)
{
    CardOptions o;
    o.trump = kHearts;
    std::vector<DealtCard> cards = {{kEast, kClubs, kSeven}};
    for (int r = kEight; r <= kAce; ++r) cards.push_back({kSouth, kClubs, r});
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kClubs, kAce));
    // A marker the driver must leave alone: if the shortcut for one legal card came after the
    // classification, 99 would be overwritten.
    gPlaySituation = 99;
    Choose();
    EXPECT_EQ(gLegalCardCount, 1);
    EXPECT_EQ(gChosenCardSuit, kClubs);
    EXPECT_EQ(gChosenCardSlot, kSeven);
    EXPECT_EQ(Explanations(), std::vector<int>{kExplainSingleCard});
    EXPECT_EQ(gPlaySituation, 99) << "no situation is classified for a single legal card";
}

TEST(CardChoice, LeadOffersEveryCardAndTheLeadListDecides)
{
    // The fixed seed gives the same deal on each run.
    std::mt19937 rng(8);
    DealRandomCardPlay(rng, CardOptions{});
    Choose();
    EXPECT_EQ(gPlaySituation, kSituationLead);
    // The leader may play any card, so the candidates, which cover the whole hand, and the legal
    // cards are both eight, and each held suit is legal.
    EXPECT_EQ(gCandidateCount, 8);
    EXPECT_EQ(gLegalCardCount, 8);
    EXPECT_EQ(gLegalSuitCount, gHeldSuitCount);
    // These two must be fatal, because the index is used on the candidate array right after.
    ASSERT_GE(gChosenCardCandidate, 0);
    ASSERT_LT(gChosenCardCandidate, gCandidateCount);
    EXPECT_EQ(gChosenCardSuit, gCandidateCards[gChosenCardCandidate].field[kCardFieldCardSuit]);
    EXPECT_EQ(gChosenCardSlot, gCandidateCards[gChosenCardCandidate].field[kCardFieldCardSlot]);
    ASSERT_FALSE(Explanations().empty());
    EXPECT_NE(Explanations().front(), kExplainCardError) << "the last-resort lead takes a plain card";
    // Records in suit order, ascending slots within a suit.
    for (int i = 1; i < gCandidateCount; ++i) {
        const int* a = gCandidateCards[i - 1].field;
        const int* b = gCandidateCards[i].field;
        // The comparison is strict, so it also rules out two records for the same card.
        EXPECT_TRUE(a[kCardFieldCardSuit] < b[kCardFieldCardSuit] ||
                    (a[kCardFieldCardSuit] == b[kCardFieldCardSuit] && a[kCardFieldCardSlot] < b[kCardFieldCardSlot]));
    }
    // The first-candidate index of a held suit must point at a record of that suit; lookups by
    // suit start from it.
    for (int i = 0; i < gHeldSuitCount; ++i)
        EXPECT_EQ(gCandidateCards[gSuitFirstCandidate[gHeldSuits[i]]].field[kCardFieldCardSuit], gHeldSuits[i]);
}

TEST(CardChoice, PlayerWhoMustRuffIsInForcedTrump)
{
    // With no club and two trumps East has to ruff, so his spades are not legal. Hearts are then
    // the one legal suit and the count of legal plain cards is 0.
    std::vector<DealtCard> east = {{kEast, kHearts, kNine}, {kEast, kHearts, kJack}};
    auto spades = SpadesFor(kEast, kSeven, kKing);
    east.insert(east.end(), spades.begin(), spades.end());
    ASSERT_NO_FATAL_FAILURE(ClubLeadWithoutClubsInEast(kHearts, east));
    Choose();
    EXPECT_EQ(gPlaySituation, kSituationForcedTrump);
    EXPECT_EQ(gLegalSuitCount, 1);
    EXPECT_EQ(gTrumpIsLegal, 1);
    EXPECT_EQ(gLegalPlainCardCount, 0);
    EXPECT_EQ(gChosenCardSuit, kHearts);
}

TEST(CardChoice, TrumpLeadIsFollowSuit)
{
    CardOptions o;
    o.trump = kHearts;
    // East gets two hearts, so the shortcut for a single legal card does not apply. Although only
    // trumps are legal here, following a trump lead is classed as following suit and not as a
    // forced trump.
    std::vector<DealtCard> cards = {{kSouth, kHearts, kAce}, {kEast, kHearts, kSeven}, {kEast, kHearts, kEight}};
    DealFixedCardPlay(cards, o);
    ASSERT_TRUE(PlayCardByRank(kHearts, kAce));
    Choose();
    EXPECT_EQ(gPlaySituation, kSituationFollowSuit);
    EXPECT_EQ(gChosenCardSuit, kHearts);
}

TEST(CardChoice, DiscardWithTrumpsOnPartnersTrickIsFreeChoice)
{
    // East has neither clubs nor trumps and discards; North, on his partner's
    // Ace, may trump or discard.
    std::vector<DealtCard> east = {{kEast, kDiamonds, kSeven}, {kEast, kDiamonds, kEight}};
    auto spades = SpadesFor(kEast, kSeven, kKing);
    east.insert(east.end(), spades.begin(), spades.end());
    ASSERT_NO_FATAL_FAILURE(ClubLeadWithoutClubsInEast(kHearts, east));
    // East's discard leaves South's Ace winning and brings North to play. His two hearts and his
    // diamonds are all legal, which makes two legal suits, one of them plain.
    ASSERT_TRUE(PlayCardByRank(kSpades, kSeven));
    Choose();
    EXPECT_EQ(gCurrentPlayer, kNorth);
    EXPECT_EQ(gPlaySituation, kSituationFreeChoice);
    EXPECT_EQ(gTrumpIsLegal, 1);
    EXPECT_EQ(gLegalSuitCount, 2);
    EXPECT_EQ(gLegalPlainSuitCount, 1);
}

TEST(CardChoice, NoCardCountsAsTrumpAtNoTrumpOrAllTrump)
{
    for (int trump : {kNoTrump, kAllTrump}) {
        // The same hand that had to ruff with hearts as trumps. Here the hearts count as plain
        // cards, so every legal card is plain and the highest trump points stay 0.
        std::vector<DealtCard> east = {{kEast, kHearts, kNine}, {kEast, kHearts, kJack}};
        auto spades = SpadesFor(kEast, kSeven, kKing);
        east.insert(east.end(), spades.begin(), spades.end());
        ASSERT_NO_FATAL_FAILURE(ClubLeadWithoutClubsInEast(trump, east));
        Choose();
        EXPECT_EQ(gPlaySituation, kSituationFreeChoice) << trump;
        EXPECT_EQ(gTrumpIsLegal, 0) << trump;
        EXPECT_EQ(gLegalPlainCardCount, gLegalCardCount) << trump;
        EXPECT_EQ(gHighestTrumpPoints, 0) << trump;
    }
}

TEST(CardChoice, QueenOfTheBelotePairGivesWayToTheKingWhenAnnouncedByTheKing)
{
    for (bool byKing : {false, true}) {
        std::vector<DealtCard> east = {{kEast, kHearts, kQueen}, {kEast, kHearts, kKing}};
        auto spades = SpadesFor(kEast, kSeven, kKing);
        east.insert(east.end(), spades.begin(), spades.end());
        ASSERT_NO_FATAL_FAILURE(ClubLeadWithoutClubsInEast(kHearts, east));
        // Set after the deal and before Choose, which reads it. East must ruff, so his legal cards
        // are exactly the Queen and King of trumps.
        gRuleBeloteByKing.current = byKing;
        Choose();
        EXPECT_EQ(GetFirstLegalCardSuit(), kHearts);
        EXPECT_EQ(GetFirstLegalCardSlot(), byKing ? kKing : kQueen);
        // The ruff list chooses between the two honours; announced by the King,
        // a chosen Queen gives way to the King.
        if (byKing) EXPECT_EQ(gChosenCardSlot, kKing);
        else EXPECT_TRUE(gChosenCardSlot == kQueen || gChosenCardSlot == kKing);
        // When the Queen gives way, the candidate index has to move together with the slot, or the
        // record would describe a different card from the one played.
        EXPECT_EQ(gCandidateCards[gChosenCardCandidate].field[kCardFieldCardSlot], gChosenCardSlot);
        EXPECT_EQ(gChosenCardBeloteCall, 1);
        EXPECT_EQ(gOnlyLegalCardIsBelote, 0);
    }
}

TEST(CardChoice, HandSummaryCountsThePointsOnBothSides)
{
    std::mt19937 rng(21);
    for (int deal = 0; deal < 30; ++deal) {
        // Draws positions from 0 to 29, so early and late stages of a deal both come up.
        RandomPosition(rng, static_cast<int>(rng() % 30));
        Choose();
        int inHands = 0, others = 0;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k)
                if (gTrueDeal[s][k] >= 0 && gTrueDeal[s][k] <= 3) {
                    inHands += kCardPoints[k];
                    others += gTrueDeal[s][k] != gCurrentPlayer;
                }
        int outstanding = 0;
        for (int i = 0; i < gOutstandingCardCount; ++i) outstanding += gOutstandingCardPoints[i];
        EXPECT_EQ(gOutstandingCardCount, others);
        // The player's own points and the points still out must together give the total in all
        // hands, so no card is counted twice or lost.
        EXPECT_EQ(gHandPoints + outstanding, inHands);
        EXPECT_EQ(gCandidateCount, gHandSize[gCurrentPlayer]);
        EXPECT_GE(gLegalCardCount, 1);
        // The second half accepts the King where the Queen of its suit is the allowed card, since
        // a chosen Queen can give way to the King.
        EXPECT_TRUE(IsCardAllowed(gChosenCardSuit, gChosenCardSlot) ||
                    (gChosenCardSlot == kKing && IsCardAllowed(gChosenCardSuit, kQueen)));
    }
}

TEST(CardChoice, SameDealGivesTheSameCardWhateverCameBefore)
{
    std::mt19937 rng(31);
    for (int deal = 0; deal < 30; ++deal) {
        const unsigned seed = rng();
        const int cards = static_cast<int>(rng() % 31);
        // The position is built twice from generators with the same seed, so both deals are
        // identical. A difference between the two decisions could then only come from state left
        // by the deal in between.
        std::mt19937 a(seed);
        RandomPosition(a, cards);
        Choose();
        const int suit = gChosenCardSuit, slot = gChosenCardSlot, call = gChosenCardBeloteCall;
        const std::vector<int> ids = Explanations();
        // Another deal's decision in between.
        std::mt19937 other(seed + 1);
        // Adding 7 modulo 31 keeps the count between 0 and 30 and always makes it differ from the
        // first one.
        RandomPosition(other, (cards + 7) % 31);
        Choose();
        std::mt19937 b(seed);
        RandomPosition(b, cards);
        Choose();
        EXPECT_EQ(gChosenCardSuit, suit);
        EXPECT_EQ(gChosenCardSlot, slot);
        EXPECT_EQ(gChosenCardBeloteCall, call);
        EXPECT_EQ(Explanations(), ids);
    }
}

TEST(CardChoice, TiedRowsAreBrokenByTheDealAndSaySo)
{
    std::mt19937 rng(41);
    for (int deal = 0; deal < 10; ++deal) {
        DealRandomCardPlay(rng, CardOptions{});
        Choose();
        // A fresh deal offers eight candidates, so these three indices exist. The selection is
        // then written by hand, as if one rule had matched all three rows and recorded one id.
        const int rows[3] = {1, 3, 5};
        gRuleSelCount = 3;
        for (int i = 0; i < 3; ++i) gRuleSelRows[i] = rows[i];
        gRuleSelIdCount = 1;
        gRuleSelIds[0] = 20564;
        // Without this the explanations of the Choose above would stand before the two expected
        // ids.
        ClearExplanations();
        ChooseCardFromSelection();
        // Relies on the pick depending only on the deal: asked again with the same count, it must
        // return the index the driver used.
        const int expected = rows[PickDealDependentIndex(3)];
        EXPECT_EQ(gChosenCardCandidate, expected);
        EXPECT_EQ(gChosenCardSuit, gCandidateCards[expected].field[kCardFieldCardSuit]);
        EXPECT_EQ(gChosenCardSlot, gCandidateCards[expected].field[kCardFieldCardSlot]);
        EXPECT_EQ(Explanations(), (std::vector<int>{20564, kExplainRandomCard}));
    }
}

TEST(CandidateCard, LevelledFieldsAndLookups)
{
    std::mt19937 rng(2);
    DealRandomCardPlay(rng, CardOptions{});
    Choose();
    gCandidateCards[1].field[204] = 7;
    gCandidateCards[1].field[205] = 70;
    gCandidateCards[1].field[207] = 100;
    // Field 204 ignores the level and returns its own 7. Field 205 adds it: level 2 reads field
    // 207, which holds 100, and level 0 reads 205 itself, which holds 70.
    EXPECT_EQ(GetCandidateFeature(1, 204, 2), 7);
    EXPECT_EQ(GetCandidateFeature(1, 205, 2), 100);
    EXPECT_EQ(GetCandidateFeature(1, 205, 0), 70);
    SetFieldInAllCandidates(200, 3);
    for (int i = 0; i < gCandidateCount; ++i) EXPECT_EQ(gCandidateCards[i].field[200], 3);
    for (int i = 0; i < gCandidateCount; ++i) {
        const int suit = gCandidateCards[i].field[kCardFieldCardSuit];
        const int slot = gCandidateCards[i].field[kCardFieldCardSlot];
        // Addresses are compared, so the lookup must return the record in the table itself and not
        // a copy.
        EXPECT_EQ(&FindCandidateOfCard(suit, slot), &gCandidateCards[i]);
    }
    const int suit = gHeldSuits[0];
    EXPECT_EQ(&GetLowestCardRecord(suit), &gCandidateCards[gSuitFirstCandidate[suit]]);
    // A suit's records are adjacent and ascending, so the top card stands at the first index plus
    // the suit's length minus one.
    EXPECT_EQ(&GetTopCardRecord(suit), &gCandidateCards[gSuitFirstCandidate[suit] + gHandSuitCount[gCurrentPlayer][suit] - 1]);
    // Takes two cards but stores their points: 11 for the Ace and 10 for the Ten.
    SetParamPointsAD(kAce, kTen);
    EXPECT_EQ(gCandidateCards[0].field[kCardFieldParamPointsA], 11);
    EXPECT_EQ(gCandidateCards[0].field[kCardFieldParamPointsD], 10);
    // Slot 9 is the last of the ten slots, so the count covers the player's whole holding in the
    // card's suit.
    SetOwnCardsUpToSlot(9);
    EXPECT_EQ(gCandidateCards[0].field[kCardFieldOwnCardsUpToSlot], gHandSuitCount[gCurrentPlayer][gCandidateCards[0].field[kCardFieldCardSuit]]);
    // No card has suit 25, so the search ends in null. With a held suit it stops at the first
    // match, which is the suit's lowest card.
    EXPECT_EQ(FindCandidateByFeature(kCardFieldCardSuit, 0, 25), nullptr);
    EXPECT_EQ(FindCandidateByFeature(kCardFieldCardSuit, 0, suit), &gCandidateCards[gSuitFirstCandidate[suit]]);
}

}  // namespace
