// The follow obligation under the card-play options, with the refusal texts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/card_rules.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine_fixture::Card;

// Sets up tricks in the engine's globals and checks the verdict on a card, the winner of a full
// trick, the slot a card takes under each trump, and the seat order. The Option bits say which
// rules a table row turns on, and ApplyOptions copies them into the engine. A row then writes its
// cards into gPlayHistory, and UpdateTrickState must run before a verdict is read, since it works
// out the player to act and the trick's master.
enum Option : unsigned {
    kNoOption = 0,
    kMustUndertrump = 1,
    kMustTrumpPartner = 2,
    kNoOvertrumpOnPartner = 4,
    kNoUndertrumpOnPartner = 8,
    kMustGoHigher = 16,
    kBeloteByKing = 32,
};

// One row of the refusal table: expectedText is 20000 when the card must be accepted, otherwise
// the number of the refusal text. Cards are given by slot, so a trump Jack or Nine has to be
// written with its trump slot.
struct LegalityCase {
    const char* name;
    int trump;
    unsigned options;
    int leader;
    std::vector<Card> trick;  // South plays next
    std::vector<Card> southHand;
    Card tried;
    unsigned flags;
    int expectedText;
};

constexpr int C = kClubs, D = kDiamonds, H = kHearts, S = kSpades;

// Writes all six switches, so an absent bit turns its rule off whatever the default was. With
// kMustTrumpPartner, which is 2, only gRuleMustTrumpPartner ends up on.
void ApplyOptions(unsigned o)
{
    gRuleMustUndertrump.current = (o & kMustUndertrump) != 0;
    gRuleMustTrumpPartner.current = (o & kMustTrumpPartner) != 0;
    gRuleNoOvertrumpOnPartner.current = (o & kNoOvertrumpOnPartner) != 0;
    gRuleNoUndertrumpOnPartner.current = (o & kNoUndertrumpOnPartner) != 0;
    gRuleMustGoHigherInSuit.current = (o & kMustGoHigher) != 0;
    gRuleBeloteByKing.current = (o & kBeloteByKing) != 0;
}

// Order of play with the default direction: North, East, South, West.
const std::vector<LegalityCase> kCases = {
    // An opponent trumped, South cannot overtrump: free, unless undertrumping is compulsory.
    {"discard under opponent's trump", H, kNoOption, kNorth, {{S, kAce}, {H, kQueen}}, {{H, kSeven}, {C, kEight}}, {C, kEight}, 0, 20000},
    {"compulsory undertrump", H, kMustUndertrump, kNorth, {{S, kAce}, {H, kQueen}}, {{H, kSeven}, {C, kEight}}, {C, kEight}, 0, 30128},
    {"undertrump played", H, kMustUndertrump, kNorth, {{S, kAce}, {H, kQueen}}, {{H, kSeven}, {C, kEight}}, {H, kSeven}, 0, 20000},
    // Partner master with a spade.
    {"discard on master partner", H, kNoOption, kNorth, {{S, kAce}, {S, kSeven}}, {{H, kSeven}, {C, kEight}}, {C, kEight}, 0, 20000},
    {"must trump partner", H, kMustTrumpPartner, kNorth, {{S, kAce}, {S, kSeven}}, {{H, kSeven}, {C, kEight}}, {C, kEight}, 0, 30124},
    // Trumps led, partner master with the Nine.
    {"overtrump in a trump lead", H, kNoOption, kNorth, {{H, kTrumpNineSlot}, {H, kEight}}, {{H, kTrumpJackSlot}, {H, kSeven}}, {H, kSeven}, 0, 30121},
    {"no overtrump on partner", H, kNoOvertrumpOnPartner, kNorth, {{H, kTrumpNineSlot}, {H, kEight}}, {{H, kTrumpJackSlot}, {H, kSeven}}, {H, kSeven}, 0, 20000},
    // Spades trump, hearts led by West, partner ruffed with the Eight.
    {"undertrump partner allowed", S, kNoOption, kWest, {{H, kAce}, {S, kEight}, {H, kSeven}}, {{S, kTen}, {S, kSeven}, {C, kEight}}, {S, kSeven}, 0, 20000},
    {"undertrump partner forbidden", S, kNoUndertrumpOnPartner, kWest, {{H, kAce}, {S, kEight}, {H, kSeven}}, {{S, kTen}, {S, kSeven}, {C, kEight}}, {S, kSeven}, 0, 30127},
    {"discard beside a forbidden undertrump", S, kNoUndertrumpOnPartner, kWest, {{H, kAce}, {S, kEight}, {H, kSeven}}, {{S, kTen}, {S, kSeven}, {C, kEight}}, {C, kEight}, 0, 20000},
    // No-trump: going higher only with the option.
    {"no-trump follow low", kNoTrump, kNoOption, kNorth, {{S, kTen}, {S, kSeven}}, {{S, kEight}, {S, kAce}}, {S, kEight}, 0, 20000},
    {"no-trump must go higher", kNoTrump, kMustGoHigher, kNorth, {{S, kTen}, {S, kSeven}}, {{S, kEight}, {S, kAce}}, {S, kEight}, 0, 30122},
    {"no-trump void discards", kNoTrump, kNoOption, kNorth, {{S, kTen}, {S, kSeven}}, {{C, kEight}, {D, kAce}}, {D, kAce}, 0, 20000},
    // All-trump: go higher when able, except over the partner with the option.
    {"all-trump over opponent", kAllTrump, kNoOption, kEast, {{S, kTen}}, {{S, kTrumpJackSlot}, {S, kSeven}}, {S, kSeven}, 0, 30121},
    {"all-trump over partner", kAllTrump, kNoOption, kNorth, {{S, kTen}, {S, kEight}}, {{S, kTrumpJackSlot}, {S, kSeven}}, {S, kSeven}, 0, 30121},
    {"all-trump partner, no overtrump", kAllTrump, kNoOvertrumpOnPartner, kNorth, {{S, kTen}, {S, kEight}}, {{S, kTrumpJackSlot}, {S, kSeven}}, {S, kSeven}, 0, 20000},
    // Follow suit and trumping.
    {"must follow suit", H, kNoOption, kNorth, {{S, kAce}, {S, kEight}}, {{S, kSeven}, {C, kEight}}, {C, kEight}, 0, 30120},
    {"must trump an opponent", H, kNoOption, kEast, {{S, kAce}}, {{H, kSeven}, {C, kEight}}, {C, kEight}, 0, 30123},
    {"must overtrump an opponent", H, kNoOption, kNorth, {{S, kAce}, {H, kQueen}}, {{H, kKing}, {H, kSeven}, {C, kEight}}, {C, kEight}, 0, 30125},
    {"overtrump needs a higher trump", H, kNoOption, kNorth, {{S, kAce}, {H, kQueen}}, {{H, kKing}, {H, kSeven}, {C, kEight}}, {H, kSeven}, 0, 30125},
    {"overtrump the partner", H, kMustTrumpPartner, kWest, {{S, kAce}, {H, kQueen}, {S, kSeven}}, {{H, kKing}, {H, kSeven}, {C, kEight}}, {C, kEight}, 0, 30126},
    // Belote said with the King.
    {"belote with the Queen", H, kBeloteByKing, kSouth, {}, {{H, kQueen}, {H, kKing}}, {H, kQueen}, kFlagBelote, 30129},
    {"belote with the King", H, kBeloteByKing, kSouth, {}, {{H, kQueen}, {H, kKing}}, {H, kKing}, kFlagBelote, 20000},
};

TEST(CardLegality, RefusalTextsUnderTheCardPlayOptions)
{
    for (const LegalityCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The reset comes first because it restores the default rules, empties the deal and sets
        // the trump to kNone; run later, it would wipe the row's options, trump and hand.
        engine_fixture::ResetEngine(kClassique);
        ApplyOptions(c.options);
        gTrump = c.trump;
        // GiveCards takes an initializer list, which a vector does not convert to, so the hand
        // goes in one card at a time.
        for (const Card& card : c.southHand) engine_fixture::GiveCards(kSouth, {card});
        gDealer = GetPreviousPlayer(c.leader);
        gCardPlayPhase = 1;
        int player = c.leader;
        for (std::size_t i = 0; i < c.trick.size(); ++i) {
            // Seats follow the order of play from the leader. A lead by West with three cards
            // fills steps 0 to 2 with West, North and East, and leaves South to act.
            gPlayHistory[i] = {player, c.trick[i].suit, c.trick[i].slot, 0};
            player = GetNextPlayer(player);
        }
        gPlayPosition = static_cast<int>(c.trick.size());
        UpdateTrickState();
        // A row whose leader and trick length do not bring the turn to South would test the wrong
        // seat, so it stops the test instead of giving a misleading result.
        ASSERT_EQ(gCurrentPlayer, kSouth);
        gChosenCard = {c.tried.suit, c.tried.slot, c.flags};
        // Starts at the accepted value, so a legal card needs no write to text while a refusal has
        // to replace it.
        int text = 20000;
        CheckCardLegality(text);
        EXPECT_EQ(text, c.expectedText);
        // IsCardAllowed agrees with the legality check on the suit rules.
        if (c.expectedText != 30129) EXPECT_EQ(IsCardAllowed(c.tried.suit, c.tried.slot), c.expectedText == 20000 ? 1 : 0);
    }
}

struct WinnerCase {
    const char* name;
    int trump;
    std::vector<Card> trick;  // led by North: North, East, South, West
    int winner;
};

// No hands are dealt, so the winner has to come from the recorded cards and the trump. In the
// all-trump row East's Jack of diamonds beats the Ten led, while South's Jack of hearts cannot win
// because diamonds were led.
TEST(TrickWinner, TrumpsNoTrumpAndAllTrump)
{
    const std::vector<WinnerCase> cases = {
        {"highest of the led suit", H, {{S, kTen}, {S, kAce}, {S, kKing}, {C, kAce}}, kEast},
        {"a trump takes the trick", H, {{S, kAce}, {H, kSeven}, {S, kTen}, {C, kAce}}, kEast},
        {"the higher trump", H, {{S, kAce}, {H, kSeven}, {H, kTrumpNineSlot}, {H, kTrumpJackSlot}}, kWest},
        {"trump Nine over Ace", S, {{S, kAce}, {S, kTrumpNineSlot}, {S, kTen}, {S, kKing}}, kEast},
        {"no-trump: off-suit never wins", kNoTrump, {{D, kSeven}, {S, kAce}, {H, kAce}, {C, kAce}}, kNorth},
        {"all-trump: Jack of the led suit", kAllTrump, {{D, kTen}, {D, kTrumpJackSlot}, {H, kTrumpJackSlot}, {D, kAce}}, kEast},
    };
    for (const WinnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine_fixture::ResetEngine(kClassique);
        gTrump = c.trump;
        gDealer = GetPreviousPlayer(kNorth);
        int player = kNorth;
        for (int i = 0; i < 4; ++i) {
            gPlayHistory[i] = {player, c.trick[static_cast<std::size_t>(i)].suit, c.trick[static_cast<std::size_t>(i)].slot, 0};
            player = GetNextPlayer(player);
        }
        gCardPlayPhase = 1;
        // Steps 0 to 3 hold the cards and step 4 closes the trick, so position 4 asks for the
        // state once everybody has played.
        gPlayPosition = 4;
        UpdateTrickState();
        EXPECT_EQ(gTrickMaster, c.winner);
        EXPECT_EQ(gCurrentPlayer, c.winner);  // the closing step names the winner
    }
}

// A card's slot follows gTrump at the moment of the call. The Jack and Nine of a trump suit move
// to slots of their own, while the King stays at its rank.
TEST(CardModel, SlotsUnderEachTrump)
{
    engine_fixture::ResetEngine();
    gTrump = kHearts;
    EXPECT_EQ(GetCardSlot(kHearts, kKing), kKing);
    EXPECT_EQ(GetCardSlot(kHearts, kJack), kTrumpJackSlot);
    EXPECT_EQ(GetCardSlot(kHearts, kNine), kTrumpNineSlot);
    EXPECT_EQ(GetCardSlot(kSpades, kJack), kJack);
    gTrump = kAllTrump;
    for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(GetCardSlot(suit, kNine), kTrumpNineSlot);
    gTrump = kNoTrump;
    for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(GetCardSlot(suit, kJack), kJack);
}

TEST(CardModel, DirectionOfPlay)
{
    gCounterClockwise = true;
    EXPECT_EQ(GetNextPlayer(kSouth), kEast);
    EXPECT_EQ(GetNextPlayer(kWest), kSouth);
    gCounterClockwise = false;
    EXPECT_EQ(GetNextPlayer(kSouth), kWest);
    EXPECT_EQ(GetNextPlayer(kWest), kNorth);
    // Stepping forward and then back must return to the same seat in both directions, so the two
    // functions have to turn together.
    for (bool ccw : {false, true}) {
        gCounterClockwise = ccw;
        for (int p = 0; p < 4; ++p) EXPECT_EQ(GetPreviousPlayer(GetNextPlayer(p)), p);
    }
    gCounterClockwise = false;
}

TEST(CardModel, PlayedCardAndTurnedCard)
{
    engine_fixture::ResetEngine(kClassique);
    engine_fixture::GiveCards(kWest, {{kClubs, kAce}});
    MarkCardPlayed(kWest, kClubs, kAce);
    // A played card keeps its holder, raised by 10: West is 3, so the entry becomes 13.
    EXPECT_EQ(gTrueDeal[kClubs][kAce], 13);
    EXPECT_EQ(gTrueDeal[kClubs][kTrumpJackSlot], kNone);
    // Index 20 is the 21st card of the pack, and a card is coded as suit times 8 plus rank, so
    // dividing by 8 gives back hearts.
    gDealtDeck[20] = kHearts * 8 + kJack;
    EXPECT_EQ(GetTurnedCardSuit(), kHearts);
    gRuleNoTurnedCard.current = 1;
    EXPECT_EQ(GetTurnedCardSuit(), kNone);
    // The option goes back to 0 along with the variant change, so the kNone below can come only
    // from kCoinchee, not from the rule tested just before.
    gRuleBeloteType.current = kCoinchee;
    gRuleNoTurnedCard.current = 0;
    EXPECT_EQ(GetTurnedCardSuit(), kNone);
}

}  // namespace
