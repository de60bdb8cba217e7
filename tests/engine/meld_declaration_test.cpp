// Melds located from the pressed buttons and from the hand, and the computer
// players' meld finder, on hands that show the order rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ai/play/meld_finder.h"
#include "engine/meld_buttons.h"
#include "engine/meld_declaration.h"
#include "engine/meld_types.h"
#include "engine/card_rules.h"
#include "engine/command_states.h"
#include "shell/delay_slots.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Deals chosen cards into gTrueDeal, then checks two ways of finding the melds in them. On the
// button path, Press sets gMeldButtons, Collect hands their pressed flags to
// CollectMeldsOfPosition, and ExpectRecords reads the three places of gMeldRecords[0]. On the
// finder path, FindMelds reads the hand of gCurrentPlayer without any buttons, and ExpectFound
// checks its global results. Cards, buttons and options are globals that stay set between calls,
// so a test clears the deal before it gives an unrelated second hand. The replay tests add a
// recorded step with its melds and check when declaring again discards the recorded steps.
struct RankCard {
    int suit;
    int rank;
};

// The order behind top depends on the meld. In a sequence it is the natural order, Seven 0 to Ace
// 7; in a carré it is the strength in the contract, so Nine is 6 in hearts but 2 at no trump. The
// suit given for a carré is a filler that no check compares.
struct ExpectedMeld {
    int type;
    int top;
    int suit;
};

void GiveRanks(int player, std::initializer_list<RankCard> cards)
{
    // A card has one owner, so giving it again, as part of a carré and then of a suit, changes
    // nothing for the same player.
    for (const RankCard& c : cards) gTrueDeal[c.suit][GetCardSlot(c.suit, c.rank)] = player;
}

void GiveWholeSuit(int player, int suit)
{
    for (int rank = 0; rank < 8; ++rank) GiveRanks(player, {{suit, rank}});
}

void GiveCarre(int player, int rank)
{
    for (int suit = 0; suit < 4; ++suit) GiveRanks(player, {{suit, rank}});
}

void Press(std::initializer_list<int> buttons)
{
    // Without the reset, buttons from an earlier call would stay down and add their melds.
    ResetMeldButtons();
    for (int b : buttons) SetMeldButton(b, 1);
}

// Passes on the result of CollectMeldsOfPosition: 1 when the declaration differs from the one
// already recorded, 0 when it is the same. The flags are copied first because the call takes a
// plain array of seven bytes, not the button structs.
int Collect()
{
    std::uint8_t pressed[7];
    for (int i = 0; i < 7; ++i) pressed[i] = gMeldButtons[i].pressed;
    return CollectMeldsOfPosition(0, kSouth, pressed);
}

void ExpectRecords(const std::vector<ExpectedMeld>& expected)
{
    // All three places are read, so a surplus record fails as well as a missing one. An empty
    // place must still name South as its player.
    for (int k = 0; k < 3; ++k) {
        const MeldRecord& r = gMeldRecords[0][k];
        EXPECT_EQ(r.player, kSouth);
        if (k >= static_cast<int>(expected.size())) {
            EXPECT_EQ(r.type, kMeldNone) << "record " << k;
            continue;
        }
        EXPECT_EQ(r.type, expected[k].type) << "record " << k;
        EXPECT_EQ(r.topIndex, expected[k].top) << "record " << k;
        // A carré holds all four suits, so its recorded suit has no single right value and need
        // only be a valid index.
        if (IsSequenceMeld(r.type)) EXPECT_EQ(r.suit, expected[k].suit) << "record " << k;
        else EXPECT_TRUE(r.suit >= 0 && r.suit <= 3);
    }
}

class MeldDeclarationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_fixture::ResetEngine(kClassique);
        gTrump = kClubs;
        gRuleSequenceCarreCombination.current = 0;
        gRuleNoNineCarreAtNoTrump.current = 0;
    }
};

TEST_F(MeldDeclarationTest, CentAndTierceShareNoCardOfOneSuit)
{
    GiveWholeSuit(kSouth, kHearts);
    // The eight cards split into 5 + 3: the cent takes Ace down to Ten, top 7, and the tierce
    // takes Nine, Eight and Seven, top 2.
    Press({kMeldCent, kMeldTierce});
    Collect();
    ExpectRecords({{kMeldCent, 7, kHearts}, {kMeldTierce, 2, kHearts}});

    // The three cards the cent leaves cannot make the four of a cinquante, so that button gives no
    // record.
    Press({kMeldCent, kMeldCinquante});
    Collect();
    ExpectRecords({{kMeldCent, 7, kHearts}});
}

TEST_F(MeldDeclarationTest, CarreOfNinesDependsOnTrumpAndOption)
{
    GiveCarre(kSouth, kNine);
    GiveCarre(kSouth, kAce);
    struct Row {
        int trump;
        int noNines;
        std::vector<ExpectedMeld> records;
        int valueOfFirst;
    };
    const Row rows[] = {
        {kNoTrump, 0, {{kMeldCarre, 7, 0}, {kMeldCarre, 2, 0}}, 100},  // Aces first, then Nines
        {kNoTrump, 1, {{kMeldCarre, 7, 0}}, 100},                      // no carré of Nines
        {kHearts, 0, {{kMeldCarre, 6, 0}, {kMeldCarre, 5, 0}}, 150},   // Nines above Aces
        {kAllTrump, 1, {{kMeldCarre, 6, 0}, {kMeldCarre, 5, 0}}, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trump * 10 + row.noNines);
        gTrump = row.trump;
        gRuleNoNineCarreAtNoTrump.current = static_cast<std::uint8_t>(row.noNines);
        ClearTrueDeal();
        GiveCarre(kSouth, kNine);
        GiveCarre(kSouth, kAce);
        Press({kMeldCarre, kMeldCarreDouble});
        Collect();
        std::vector<ExpectedMeld> expected = row.records;
        // Of two carrés, the stronger is recorded under the double type and the other under the
        // single type.
        if (expected.size() == 2) expected[0].type = kMeldCarreDouble;
        ExpectRecords(expected);
        // The double type still gives the value of one carré: the Nines in hearts count 150 here,
        // not 250 for both.
        EXPECT_EQ(GetMeldValue(gMeldRecords[0][0].type, gMeldRecords[0][0].topIndex, row.trump), row.valueOfFirst);
    }
    EXPECT_EQ(GetMeldValue(kMeldCarre, 7, kHearts), 200);  // Jacks in a suit contract
    // An index too low for a carré has no rank, and -1 says so.
    EXPECT_EQ(GetMeldCardRank(kMeldCarre, 0, kHearts), -1);
    EXPECT_EQ(GetMeldCardRank(kMeldCarre, 1, kNoTrump), -1);
}

TEST_F(MeldDeclarationTest, AtMostThreeRecordsInButtonOrder)
{
    gTrump = kHearts;
    GiveCarre(kSouth, kJack);
    GiveCarre(kSouth, kAce);
    // Together with the Jack and Ace from the carrés, clubs now run from Seven to Jack, with the
    // Ace apart.
    GiveRanks(kSouth, {{kClubs, kSeven}, {kClubs, kEight}, {kClubs, kNine}, {kClubs, kTen}});
    Press({kMeldCarreDouble, kMeldTierce});
    // Only the double was pressed, but a double brings its single down with it.
    EXPECT_TRUE(gMeldButtons[kMeldCarre].pressed);
    Collect();
    // Only the last carré's rank is kept from the sequences: the Jack of clubs tops the tierce.
    ExpectRecords({{kMeldCarreDouble, 7, 0}, {kMeldCarre, 5, 0}, {kMeldTierce, 4, kClubs}});

    // The cinquante is pressed last and still comes before the tierce. It fills the third and last
    // place and leaves just the Seven of its run, so the tierce gives no record.
    Press({kMeldCarreDouble, kMeldTierce, kMeldCinquante});
    Collect();
    ExpectRecords({{kMeldCarreDouble, 7, 0}, {kMeldCarre, 5, 0}, {kMeldCinquante, 4, kClubs}});
}

TEST_F(MeldDeclarationTest, DoublesAndPreferences)
{
    // Equal height: the trump sequence; else the lowest-numbered suit.
    gTrump = kSpades;
    GiveRanks(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kHearts, kJack}});
    GiveRanks(kSouth, {{kSpades, kKing}, {kSpades, kQueen}, {kSpades, kJack}});
    Press({kMeldTierce});
    Collect();
    ExpectRecords({{kMeldTierce, 6, kSpades}});

    // Both tierces are wanted now: the trump one comes first under the double type, the heart one
    // second under the single type.
    Press({kMeldTierceDouble});
    Collect();
    ExpectRecords({{kMeldTierceDouble, 6, kSpades}, {kMeldTierce, 6, kHearts}});

    // A double without its second meld becomes a single.
    ClearTrueDeal();
    GiveRanks(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kHearts, kJack}});
    Press({kMeldTierceDouble});
    Collect();
    ExpectRecords({{kMeldTierce, 6, kHearts}});

    // A pressed meld not held gives no record.
    Press({kMeldCent});
    Collect();
    ExpectRecords({});
}

TEST_F(MeldDeclarationTest, CarreCardsInSequenceOnlyWithCombination)
{
    GiveCarre(kSouth, kKing);
    // With the King from the carré, hearts run from Ace to Jack. While the combination option is
    // off, that King may not serve twice, which leaves Ace and Queen-Jack, too short for a
    // sequence.
    GiveRanks(kSouth, {{kHearts, kAce}, {kHearts, kQueen}, {kHearts, kJack}});
    Press({kMeldCarre, kMeldCinquante});
    Collect();
    ExpectRecords({{kMeldCarre, 3, 0}});

    gRuleSequenceCarreCombination.current = 1;
    // The buttons are still down, so the option alone makes the difference: the King counts again
    // and the four hearts form a cinquante.
    Collect();
    ExpectRecords({{kMeldCarre, 3, 0}, {kMeldCinquante, 7, kHearts}});
}

TEST_F(MeldDeclarationTest, ChangedDeclarationIsReported)
{
    GiveRanks(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kHearts, kJack}});
    Press({kMeldTierce});
    EXPECT_EQ(Collect(), 1);
    EXPECT_EQ(Collect(), 0);
    // Withdrawing a declared meld is a change too, not just adding one.
    Press({});
    EXPECT_EQ(Collect(), 1);
}

TEST_F(MeldDeclarationTest, MeldButtonKeysCycle)
{
    ResetMeldButtons();
    CycleMeldButtonsByKey(2);
    EXPECT_TRUE(gMeldButtons[kMeldCinquante].pressed);
    EXPECT_FALSE(gMeldButtons[kMeldCinquanteDouble].pressed);
    // The key steps through three states: the single, the single with its double, then neither.
    CycleMeldButtonsByKey(2);
    EXPECT_TRUE(gMeldButtons[kMeldCinquanteDouble].pressed);
    CycleMeldButtonsByKey(2);
    EXPECT_FALSE(gMeldButtons[kMeldCinquante].pressed);
    EXPECT_FALSE(gMeldButtons[kMeldCinquanteDouble].pressed);
    SetMeldButton(kMeldTierceDouble, 1);
    // A double cannot stay pressed without its single, so releasing the single releases both.
    SetMeldButton(kMeldTierce, 0);
    EXPECT_FALSE(gMeldButtons[kMeldTierceDouble].pressed);
}

// ---- The computer players' meld finder ----

void ExpectFound(const std::vector<ExpectedMeld>& expected)
{
    // The count, the entries and the parallel list of types must agree. Places past the count must
    // hold kMeldNone, because a caller may loop over the whole list, as the round trip to the
    // buttons does below.
    EXPECT_EQ(gFoundMeldCount, static_cast<int>(expected.size()));
    for (int k = 0; k < 3; ++k) {
        if (k >= static_cast<int>(expected.size())) {
            EXPECT_EQ(gFoundMelds[k].type, kMeldNone);
            EXPECT_EQ(gFoundMeldTypes[k], kMeldNone);
            continue;
        }
        EXPECT_EQ(gFoundMelds[k].type, expected[k].type) << "entry " << k;
        EXPECT_EQ(gFoundMeldTypes[k], expected[k].type) << "entry " << k;
        EXPECT_EQ(gFoundMelds[k].top, expected[k].top) << "entry " << k;
        if (IsSequenceMeld(expected[k].type)) EXPECT_EQ(gFoundMelds[k].suit, expected[k].suit) << "entry " << k;
    }
}

TEST_F(MeldDeclarationTest, FinderOnTheTypicalHands)
{
    // FindMelds takes no player and works for gCurrentPlayer, so this must be set before the call.
    gCurrentPlayer = kSouth;
    GiveWholeSuit(kSouth, kDiamonds);
    FindMelds(0, kClubs);
    ExpectFound({{kMeldCent, 7, kDiamonds}, {kMeldTierce, 2, kDiamonds}});

    ClearTrueDeal();
    GiveCarre(kSouth, kJack);
    GiveCarre(kSouth, kQueen);
    // Jacks and Queens give each suit two neighbouring cards, one short of a tierce, so the carrés
    // stand alone.
    FindMelds(0, kClubs);
    ExpectFound({{kMeldCarreDouble, 7, 0}, {kMeldCarre, 2, 0}});

    ClearTrueDeal();
    GiveCarre(kSouth, kKing);
    GiveRanks(kSouth, {{kHearts, kAce}, {kHearts, kQueen}, {kHearts, kJack}});
    FindMelds(0, kClubs);
    ExpectFound({{kMeldCarre, 3, 0}});
    gRuleSequenceCarreCombination.current = 1;
    FindMelds(0, kClubs);
    ExpectFound({{kMeldCarre, 3, 0}, {kMeldCinquante, 7, kHearts}});

    ClearTrueDeal();
    gTrump = kNoTrump;
    gRuleNoNineCarreAtNoTrump.current = 1;
    GiveCarre(kSouth, kNine);
    GiveCarre(kSouth, kSeven);
    // The option bars the Nines and Sevens never make a carré, so eight cards give nothing. With
    // the option off, the Nines count, at their low no-trump index 2.
    FindMelds(0, kNoTrump);
    ExpectFound({});
    gRuleNoNineCarreAtNoTrump.current = 0;
    FindMelds(0, kNoTrump);
    ExpectFound({{kMeldCarre, 2, 0}});
}

TEST_F(MeldDeclarationTest, FinderOrdersSequencesAndMarksDoubles)
{
    gCurrentPlayer = kEast;
    gTrump = kSpades;
    GiveRanks(kEast, {{kHearts, kKing}, {kHearts, kQueen}, {kHearts, kJack}});
    GiveRanks(kEast, {{kSpades, kKing}, {kSpades, kQueen}, {kSpades, kJack}});
    GiveRanks(kEast, {{kClubs, kTen}, {kClubs, kNine}, {kClubs, kEight}, {kClubs, kSeven}});
    // The longer sequence comes first although its top card is lower. The two tierces are equal in
    // height, so trump goes ahead, and the first of the pair carries the double type.
    FindMelds(0, kSpades);
    ExpectFound({{kMeldCinquante, 3, kClubs}, {kMeldTierceDouble, 6, kSpades}, {kMeldTierce, 6, kHearts}});

    // On a real hand (two tierces) the buttons the finder names give the same melds back.
    ClearTrueDeal();
    GiveRanks(kEast, {{kHearts, kKing}, {kHearts, kQueen}, {kHearts, kJack}});
    GiveRanks(kEast, {{kSpades, kKing}, {kSpades, kQueen}, {kSpades, kJack}});
    FindMelds(0, kSpades);
    ExpectFound({{kMeldTierceDouble, 6, kSpades}, {kMeldTierce, 6, kHearts}});
    Press({});
    // The list names both the double and its single; setting the single again leaves the double
    // pressed.
    for (int t : gFoundMeldTypes)
        if (t != kMeldNone) SetMeldButton(t, 1);
    std::uint8_t pressed[7];
    for (int i = 0; i < 7; ++i) pressed[i] = gMeldButtons[i].pressed;
    CollectMeldsOfPosition(0, kEast, pressed);
    // ExpectRecords insists on South as the player, so East's records are checked field by field.
    EXPECT_EQ(gMeldRecords[0][0].type, kMeldTierceDouble);
    EXPECT_EQ(gMeldRecords[0][0].suit, kSpades);
    EXPECT_EQ(gMeldRecords[0][1].type, kMeldTierce);
    EXPECT_EQ(gMeldRecords[0][1].suit, kHearts);
    EXPECT_EQ(gMeldRecords[0][2].type, kMeldNone);
}

TEST(MeldTypesTest, TypeHelpers)
{
    engine_fixture::ResetEngine(kClassique);
    EXPECT_EQ(GetSingleMeldType(kMeldCarreDouble), kMeldCarre);
    EXPECT_EQ(GetSingleMeldType(kMeldCent), kMeldCent);
    EXPECT_EQ(HasDoubleMeldButton(kMeldCent), 0);
    EXPECT_EQ(GetSequenceLength(kMeldTierceDouble), 3);
    EXPECT_EQ(GetSequenceLength(kMeldCinquanteDouble), 4);
    EXPECT_EQ(GetSequenceLength(kMeldCent), 5);
    // Six cards have no type of their own and still count as a cent.
    EXPECT_EQ(GetMeldTypeOfLength(6), kMeldCent);
    // Positions count from the player after the dealer: with West dealing, the next player is 0
    // and West himself comes last, at 3.
    gDealer = kWest;
    EXPECT_EQ(GetPositionAfterDealer(GetNextPlayer(kWest)), 0);
    EXPECT_EQ(GetPositionAfterDealer(GetPreviousPlayer(kWest)), 2);
    EXPECT_EQ(GetPositionAfterDealer(kWest), 3);
}

}  // namespace

namespace {

// Declaring again at a position replayed from the records.
class MeldReplayTest : public MeldDeclarationTest {
protected:
    void SetUp() override
    {
        MeldDeclarationTest::SetUp();
        gRuleMeldsAllowed.current = 1;
        gClickAfterMeld = false;
        gPaused = 0;
        gPlaySpeed = 1;
        gCardPlayPhase = 1;
        gCurrentPlayer = kSouth;
        GiveRanks(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kHearts, kJack}, {kSpades, kAce}});
        gPlayHistory[0] = {kSouth, kSpades, kAce, 0};
        gMeldRecords[0][0] = {kSouth, kMeldTierce, 6, kHearts};
        gMeldRecords[0][1] = gMeldRecords[0][2] = {kSouth, kMeldNone, 0, 0};
        gPlayPosition = 0;
        // The position stands at 0 while twelve steps are recorded. This continuation is what a
        // new declaration either keeps or drops; the steps after the first are not filled in.
        gPlayStepsRecorded = gPlayReplayLimit = 12;
        // The chosen card equals the recorded one, so each test breaks the match by changing the
        // melds or the card.
        gChosenCard.suit = kSpades;
        gChosenCard.slot = kAce;
        gChosenCard.flags = 0;
    }
    void TearDown() override
    {
        // The display a declaration starts is global state, so it is ended here with its delay
        // before the next test runs.
        EndMeldDisplay();
        DisarmDelay(kSlotMeldDisplay);
        gCardPlayPhase = 0;
    }
};

TEST_F(MeldReplayTest, SameMeldsAndCardKeepTheContinuation)
{
    Press({kMeldTierce});
    EXPECT_EQ(DeclareMeldsWithCard(), 1);  // the declaration is shown
    EXPECT_EQ(gMeldDisplayActive, 1);
    EXPECT_EQ(gPlayStepsRecorded, 12);
    EXPECT_EQ(AreMeldRecordsValid(0, kSouth), 1);
}

TEST_F(MeldReplayTest, OtherMeldsOrAnotherCardDropIt)
{
    // The card still matches; leaving out the tierce is enough to drop the recorded steps.
    Press({});
    DeclareMeldsWithCard();
    EXPECT_EQ(gPlayStepsRecorded, 0);

    // The first half emptied the record, so all of it is set up again before the card is changed
    // and the meld kept.
    SetUp();
    gChosenCard.suit = kHearts;
    gChosenCard.slot = kJack;
    Press({kMeldTierce});
    EXPECT_EQ(DeclareMeldsWithCard(), 1);
    EXPECT_EQ(gPlayStepsRecorded, 0);  // decided before the card was written into the step
    EXPECT_EQ(gPlayHistory[0].suit, kHearts);
}

TEST_F(MeldReplayTest, RecordsThatCannotBeReplayed)
{
    gMeldRecords[0][0].suit = 4;
    // A sequence needs a real suit, 0 to 3, so 4 makes the record invalid.
    EXPECT_EQ(AreMeldRecordsValid(0, kSouth), 0);
    gMeldRecords[0][0].suit = kHearts;
    // The records name South, so they cannot stand for East.
    EXPECT_EQ(AreMeldRecordsValid(0, kEast), 0);
    gRuleMeldsAllowed.current = 0;
    // Once melds are not allowed, the same mismatch no longer counts against the records.
    EXPECT_EQ(AreMeldRecordsValid(0, kEast), 1);
}

}  // namespace
