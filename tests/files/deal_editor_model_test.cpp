// The deal editor's hands: a pack dealt into the editor and rebuilt gives the
// same pack, and a pack built from edited hands is dealt by the game into
// exactly those hands, in every variant, for every dealer and taker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/deal_model.h"
#include "engine/dealing.h"
#include "files/editor/deal_editor_model.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace {

// One set of rules to run the tests under. `noTurnedCard` is combined with kClassique only, where
// it decides whether the taker can be chosen; see TakerFor.
struct Variant {
    int type;
    bool noTurnedCard;
    bool counterClockwise;
};

constexpr Variant kVariants[] = {
    {kClassique, false, true}, {kClassique, true, true}, {kTournoi, false, false},
    {kModerne, false, true},   {kCoinchee, false, true}, {kCoinchee, false, false},
};

// Everything is reset first, so options left by an earlier test cannot mix with the three set
// here.
void UseVariant(const Variant& v)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = v.type;
    gRuleNoTurnedCard.current = v.noTurnedCard;
    gCounterClockwise = v.counterClockwise;
}

bool IsCoincheeType() { return gRuleBeloteType.current == kCoinchee; }

// A fixed seed gives the same pack on every run of one build, so a failure can be repeated.
// std::shuffle may order the cards differently under another standard library, so tests must not
// count on a particular pack.
void ShufflePack(int pack[32], unsigned seed)
{
    for (int i = 0; i < 32; ++i) pack[i] = i;
    std::mt19937 random(seed);
    std::shuffle(pack, pack + 32, random);
}

// The engine's own dealing of gDealtDeck, with gTaker taking the turned card.
void DealWithEngine(const int pack[32], int dealer, int taker)
{
    std::memcpy(gDealtDeck, pack, sizeof gDealtDeck);
    gDealer = dealer;
    gTaker = taker;
    ClearTrueDeal();
    // The rebuild functions carry on from this receiver and count, so both start afresh for each
    // pack.
    gDealReceiver = GetNextPlayer(dealer);
    gCardsDealt = 0;
    for (int i = 0; i < 4; ++i) DealRebuildPacket(3);
    for (int i = 0; i < 4; ++i) DealRebuildPacket(2);
    // Packets of three and two use 4 * 3 + 4 * 2 = 20 cards, which makes the turned card index 20.
    // Coinchée turns none, and its last four packets of three take the remaining 12.
    if (!IsCoincheeType()) DealRebuildTurnedCard();
    for (int i = 0; i < 4; ++i) DealRebuildPacket(3);
}

// Compares the seat of each card, not the order of the cards within a hand.
void ExpectEditorHandsMatchEngine()
{
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(gEditorCardHolder[suit][slot], gTrueDeal[suit][slot]) << "card " << suit * 8 + slot;
}

// The editor's taker: without a turned card the seat after the dealer.
int TakerFor(int dealer, int takerStep)
{
    // Where no card is turned the step is dropped and the first seat after the dealer stands in
    // for the taker. Otherwise step 2, for example, gives the third seat after the dealer.
    if (gRuleBeloteType.current == kCoinchee || (gRuleBeloteType.current == kClassique && gRuleNoTurnedCard.current))
        takerStep = 0;
    int seat = GetNextPlayer(dealer);
    for (int i = 0; i < takerStep; ++i) seat = GetNextPlayer(seat);
    return seat;
}

// The dealer, taker and pack are set before the dealing because it depends on all three, and the
// hands are cleared so that the cards start from the pool.
void LoadIntoEditor(const int pack[32], int dealer, int taker)
{
    gEditorDealer = dealer;
    gEditorTaker = taker;
    std::memcpy(gEditorDeck, pack, sizeof gEditorDeck);
    ClearEditorHands();
    DealEditorDeck();
}

}  // namespace

TEST(DealEditorModel, PackDealtIntoTheEditorAndRebuiltIsTheSamePack)
{
    unsigned seed = 1;
    for (const Variant& v : kVariants) {
        UseVariant(v);
        // Six variants, four dealers and four steps make 96 rounds, each with its own seed.
        // Without a turned card the four steps share one taker but still use different packs.
        for (int dealer = 0; dealer < 4; ++dealer)
            for (int step = 0; step < 4; ++step) {
                int pack[32];
                ShufflePack(pack, seed++);
                const int taker = TakerFor(dealer, step);
                LoadIntoEditor(pack, dealer, taker);
                EXPECT_EQ(0, gEditorPoolCount);
                DealWithEngine(pack, dealer, taker);
                ExpectEditorHandsMatchEngine();
                EXPECT_TRUE(IsEditorDealComplete());
                // The pack is made again from the hands, so it matches only if the dealing order
                // of each hand was kept as well as its cards.
                BuildEditorDeck();
                EXPECT_EQ(0, std::memcmp(pack, gEditorDeck, sizeof pack))
                    << "variant " << v.type << " dealer " << dealer << " taker " << taker;
            }
    }
}

// Hands placed card by card in any order: the pack built from them is dealt
// by the game into exactly those hands.
TEST(DealEditorModel, HandsPlacedInAnyOrderAreDealtBackByTheGame)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // The six variants take turns, which gives each at least 333 of the 2000 rounds.
        UseVariant(kVariants[round % std::size(kVariants)]);
        gEditorDealer = static_cast<int>(random() % 4);
        gEditorTaker = TakerFor(gEditorDealer, static_cast<int>(random() % 4));
        ClearEditorHands();
        int pack[32];
        ShufflePack(pack, static_cast<unsigned>(random()));
        for (int card : pack) {
            // A full seat passes the card to the next one. At most 31 cards are placed before this
            // one, so some seat has room and the search ends.
            int seat = static_cast<int>(random() % 4);
            while (gEditorHandCount[seat] == 8) seat = (seat + 1) % 4;
            AddCardToSeat(seat, card / 8, card % 8);
        }
        ASSERT_EQ(0, gEditorPoolCount);
        ASSERT_TRUE(IsEditorDealComplete()) << "round " << round;
        // BuildEditorDeck is not called here: the pack is expected in gEditorDeck once the deal
        // has passed IsEditorDealComplete, so that check has to come first.
        DealWithEngine(gEditorDeck, gEditorDealer, gEditorTaker);
        ExpectEditorHandsMatchEngine();
    }
}

TEST(DealEditorModel, CoincheePackIsTheThreeTwoThreeDealingOfTheHands)
{
    UseVariant({kCoinchee, false, true});
    gEditorDealer = kSouth;
    gEditorTaker = GetNextPlayer(kSouth);
    ClearEditorHands();
    // Seat s receives the whole of suit s in slot order, so its nth card is s * 8 + n and each
    // position in the pack can be predicted.
    for (int card = 0; card < 32; ++card) AddCardToSeat(card / 8, card / 8, card % 8);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(0, CountSecondDealing(seat));
    BuildEditorDeck();
    int seat = GetNextPlayer(kSouth);
    // `d` is the seat's place in the dealing order. For d = 1 its packets lie at 3 to 5, 14 to 15
    // and 23 to 25, holding its cards 0 to 2, 3 to 4 and 5 to 7.
    for (int d = 0; d < 4; ++d, seat = GetNextPlayer(seat)) {
        const int base = seat * 8;
        EXPECT_EQ(base + 0, gEditorDeck[3 * d]);
        EXPECT_EQ(base + 2, gEditorDeck[3 * d + 2]);
        EXPECT_EQ(base + 3, gEditorDeck[12 + 2 * d]);
        EXPECT_EQ(base + 5, gEditorDeck[20 + 3 * d]);
        EXPECT_EQ(base + 7, gEditorDeck[22 + 3 * d]);
    }
}

TEST(DealEditorModel, TakerTwoSeatsOnTakesTheTurnedCardAtIndexTwenty)
{
    UseVariant({kClassique, false, true});
    int pack[32];
    ShufflePack(pack, 99);
    gEditorDealer = kSouth;
    // Two seats beyond the first receiver, so the taker and the first seat differ and their marked
    // cards can be checked separately.
    gEditorTaker = GetNextPlayer(GetNextPlayer(GetNextPlayer(kSouth)));
    ClearEditorHands();
    for (int i = 0; i < 32; ++i) {
        int seat = i % 4;
        AddCardToSeat(seat, pack[i] / 8, pack[i] % 8);
    }
    ASSERT_TRUE(IsEditorDealComplete());
    const int taker = gEditorTaker;
    const int turned = gEditorDeck[20];
    EXPECT_EQ(taker, gEditorCardHolder[turned / 8][turned % 8]);
    const int entry = FindDealOrderEntry(taker, turned / 8, turned % 8);
    // A card that is not found gives a negative entry, so the test stops here before using it as
    // an index.
    ASSERT_GE(entry, 0);
    EXPECT_TRUE(gEditorDealOrder[taker][entry].turnedCardPlace);
    // The first seat's marked card is the last of its last packet.
    const int first = GetNextPlayer(kSouth);
    // Index 20 is the turned card, so the first seat's last packet fills 21 to 23.
    const int last = gEditorDeck[23];
    const int lastEntry = FindDealOrderEntry(first, last / 8, last % 8);
    ASSERT_GE(lastEntry, 0);
    EXPECT_TRUE(gEditorDealOrder[first][lastEntry].turnedCardPlace);
}

TEST(DealEditorModel, ChangingTheTakerRedealsTheSamePack)
{
    UseVariant({kModerne, false, true});
    int pack[32];
    ShufflePack(pack, 5);
    const int dealer = kWest;
    LoadIntoEditor(pack, dealer, GetNextPlayer(dealer));
    for (int step = 1; step < 4; ++step) {
        // The pack must be rebuilt while gEditorTaker is still the taker the hands were dealt for;
        // only then may the taker change and the cards be dealt again.
        BuildEditorDeck();
        EXPECT_EQ(0, std::memcmp(pack, gEditorDeck, sizeof pack));
        gEditorTaker = TakerFor(dealer, step);
        ClearEditorHands();
        DealEditorDeck();
        DealWithEngine(pack, dealer, gEditorTaker);
        ExpectEditorHandsMatchEngine();
    }
}

TEST(DealEditorModel, NormalisingBringsAHandBackToFiveAndThree)
{
    UseVariant({kClassique, false, true});
    int pack[32];
    ShufflePack(pack, 11);
    LoadIntoEditor(pack, kSouth, GetNextPlayer(kSouth));
    const int seat = kNorth;
    // Returns a copy, so `second` and `firstCard` keep their cards when the toggles change the
    // dealing order.
    auto cardAt = [&](int entry) { return gEditorDealOrder[seat][entry]; };
    // A sixth first-dealing card, then a fourth second-dealing one elsewhere.
    const EditorDealtCard second = cardAt(6);
    ASSERT_TRUE(second.secondDealing);
    ToggleCardDealingOf(seat, second.suit, second.slot, false, true);
    EXPECT_EQ(2, CountSecondDealing(seat));
    const EditorDealtCard firstCard = cardAt(0);
    // The opposite case: East's earliest card goes to the second dealing, leaving four and four.
    ToggleCardDealingOf(kEast, gEditorDealOrder[kEast][0].suit, gEditorDealOrder[kEast][0].slot, false, true);
    EXPECT_EQ(4, CountSecondDealing(kEast));
    EXPECT_FALSE(IsEditorDealComplete());
    NormaliseEditorDealing();
    EXPECT_EQ(3, CountSecondDealing(seat));
    EXPECT_TRUE(gEditorDealOrder[seat][0].secondDealing) << "the earliest first-dealing card moves";
    // The moved card keeps its entry; only its dealing changes.
    EXPECT_EQ(firstCard.suit, gEditorDealOrder[seat][0].suit);
    EXPECT_EQ(3, CountSecondDealing(kEast));
    EXPECT_TRUE(IsEditorDealComplete());
    DealWithEngine(gEditorDeck, kSouth, gEditorTaker);
    ExpectEditorHandsMatchEngine();
}

TEST(DealEditorModel, ShiftMarksTheTurnedCardAndCtrlShiftMakesTheTaker)
{
    UseVariant({kTournoi, false, true});
    int pack[32];
    ShufflePack(pack, 21);
    LoadIntoEditor(pack, kSouth, GetNextPlayer(kSouth));
    const EditorDealtCard card = gEditorDealOrder[kWest][1];
    // Entry 1 is a first-dealing card. With both flags true it joins the second dealing, takes the
    // turned card's place and makes West the taker.
    ASSERT_TRUE(ToggleCardDealingOf(kWest, card.suit, card.slot, true, true));
    EXPECT_EQ(kWest, gEditorTaker);
    // Looked up again by card, so the test does not depend on the card keeping its entry.
    const int entry = FindDealOrderEntry(kWest, card.suit, card.slot);
    EXPECT_TRUE(gEditorDealOrder[kWest][entry].secondDealing && gEditorDealOrder[kWest][entry].turnedCardPlace);
    // The marked card gives West a fourth second-dealing card; the hand must be back to five and
    // three before the deal counts as complete.
    NormaliseEditorDealing();
    ASSERT_TRUE(IsEditorDealComplete());
    EXPECT_EQ(card.suit * 8 + card.slot, gEditorDeck[20]) << "the marked card of the taker is the turned card";
    DealWithEngine(gEditorDeck, kSouth, kWest);
    ExpectEditorHandsMatchEngine();
    // Coinchée has no dealing flags to change.
    UseVariant({kCoinchee, false, true});
    EXPECT_FALSE(ToggleCardDealingOf(kWest, card.suit, card.slot, false, true));
}

TEST(DealEditorModel, IncompleteOrMalformedDealsAreNotComplete)
{
    UseVariant({kClassique, false, true});
    int pack[32];
    ShufflePack(pack, 3);
    LoadIntoEditor(pack, kNorth, GetNextPlayer(kNorth));
    EXPECT_TRUE(IsEditorDealComplete());
    const int card = pack[31];
    const int seat = gEditorCardHolder[card / 8][card % 8];
    RemoveCardFromSeat(seat, card / 8, card % 8);
    // Only this seat now has seven cards. Starting from the seat after it, the search passes three
    // full hands and comes round; starting from the seat itself, it stops at once.
    EXPECT_EQ(seat, NextSeatWithRoom(GetNextPlayer(seat)));
    EXPECT_EQ(seat, NextSeatWithRoom(seat)) << "every other seat is full";
    EXPECT_EQ(1, gEditorPoolCount);
    EXPECT_FALSE(IsEditorDealComplete());
    int repeated[32];
    std::memcpy(repeated, pack, sizeof repeated);
    // The pack still has 32 valid card numbers, but one card appears twice and another is absent,
    // which the dealing must refuse.
    repeated[5] = repeated[6];
    int holders[32];
    EXPECT_FALSE(DealPackAsGame(repeated, kNorth, kEast, false, holders));
}
