// The reading of each played card: the twelve values recorded for cards of
// known situations, the domains of every value over random deals, the closing
// steps left unfilled, the step context, and the vision rebuild around it
// (reproducible, blind to the hidden hands).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_step_context.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;
using Record = std::array<int, kPlayMeaningFieldCount>;

Record RecordOf(int step)
{
    Record r;
    std::memcpy(r.data(), gPlayMeanings[step], sizeof gPlayMeanings[step]);
    return r;
}

// Plays a card of the player to act and rebuilds the vision as the engine's
// card-play step does: after each card, and after the closing step of a trick.
bool PlayAndRead(int suit, int slot, std::uint32_t flags = 0)
{
    const int player = gCurrentPlayer;
    if (!IsValidSuitAndSlot(suit, slot) || gTrueDeal[suit][slot] != player || !IsCardAllowed(suit, slot)) return false;
    gPlayHistory[gPlayPosition] = PlayStep{player, suit, slot, flags};
    MarkCardPlayed(player, suit, slot);
    gPlayStepsRecorded = ++gPlayPosition;
    UpdateTrickState();
    RecomputeVision();
    if (gPlayPosition % 5 == 4) {
        gPlayHistory[gPlayPosition] = PlayStep{gTrickMaster, kNone, kNone, 0};
        gPlayStepsRecorded = ++gPlayPosition;
        UpdateTrickState();
        RecomputeVision();
    }
    return true;
}

bool PlayRankAndRead(int suit, int rank) { return PlayAndRead(suit, GetCardSlot(suit, rank)); }

void PlayRandomCardAndRead(std::mt19937& rng)
{
    std::vector<std::array<int, 2>> legal;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gCurrentPlayer && IsCardAllowed(s, k)) legal.push_back({s, k});
    ASSERT_FALSE(legal.empty());
    const auto card = legal[rng() % legal.size()];
    ASSERT_TRUE(PlayAndRead(card[0], card[1]));
}

// Seats counted from the first player of the deal.
int Seat(const CardOptions& o, int offset)
{
    ApplyOptions(o);
    int p = GetNextPlayer(o.dealer);
    for (int i = 0; i < offset; ++i) p = GetNextPlayer(p);
    return p;
}

// ---- Cards of known situations ----

struct FourthHandCase {
    const char* name;
    int thirdRank;          // the card of the third player, over the lead's Seven and the second's Eight
    int fourthRank;         // the card the fourth player wins or loses with
    bool mustGoHigher;
    int outlook;
    int cheaperSlot;
};

// At no-trump the fourth player of a club trick holds the Ace, King, Ten and
// Queen (less the third player's card): the lowest card that would also have
// won is read from what everyone could hold, down to the floor the rules set.
TEST(PlayInterpretation, FourthHandRecordsTheCheapestCardThatWouldAlsoHaveWon)
{
    const FourthHandCase cases[] = {
        {"Ace over the Nine", kNine, kAce, false, 2, kJack},
        {"Ace over the Queen: the Jack would lose", kQueen, kAce, false, 2, kKing},
        {"Ace over the Jack, bound to go higher", kJack, kAce, true, 2, kQueen},
        {"Ten over the Queen: the King is the next card down", kQueen, kTen, false, 2, kNone},
    };
    for (const FourthHandCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardOptions o;
        o.trump = kNoTrump;
        o.mustGoHigherInSuit = c.mustGoHigher;
        std::vector<DealtCard> cards = {{Seat(o, 0), kClubs, kSeven}, {Seat(o, 1), kClubs, kEight},
                                        {Seat(o, 2), kClubs, c.thirdRank}};
        for (int rank : {kAce, kKing, kTen, kQueen})
            if (rank != c.thirdRank) cards.push_back({Seat(o, 3), kClubs, rank});
        DealFixedCardPlay(cards, o);
        ClearPlayMeanings();
        ASSERT_TRUE(PlayRankAndRead(kClubs, kSeven));
        ASSERT_TRUE(PlayRankAndRead(kClubs, kEight));
        ASSERT_TRUE(PlayRankAndRead(kClubs, c.thirdRank));
        ASSERT_TRUE(PlayRankAndRead(kClubs, c.fourthRank));
        LoadPlayStepMeaning(3);
        const PlayStepMeaning& m = gPlayStepMeaning;
        EXPECT_EQ(m.PlayOutlook, c.outlook);
        EXPECT_EQ(m.CheaperWinnerSlot, c.cheaperSlot == kNone ? kNone : GetCardSlot(kClubs, c.cheaperSlot));
        // Without trumps nobody can ruff, and a trick won in its own suit by
        // its highest card leaves nothing to force.
        EXPECT_EQ(m.TrumpControlThen, 2);
        EXPECT_EQ(m.RuffRisk, 12);
        EXPECT_EQ(m.OppTrumpLength, 0);
        EXPECT_EQ(m.DrawSignal, 0);
        EXPECT_EQ(m.OffSuitWin, 0);
        EXPECT_EQ(m.LeadSuitMask, 0);
        EXPECT_EQ(m.AntiSqueezeSignal, 0);
        if (c.fourthRank == kAce) {
            EXPECT_EQ(m.MasterClass, 20);
            EXPECT_EQ(m.NonForcingPlay, 1);
        }
    }
}

// The second player, void in the suit led, throws a card of another suit.
TEST(PlayInterpretation, DiscardRecordsNoRuffRiskCheaperCardOrLeadSuits)
{
    for (int trump : {kNoTrump, kHearts}) {
        SCOPED_TRACE(trump);
        CardOptions o;
        o.trump = trump;
        o.taker = Seat(o, 0);
        std::vector<DealtCard> cards = {{Seat(o, 1), kSpades, kSeven}};
        for (int rank = kSeven; rank <= kAce; ++rank) {
            cards.push_back({rank < kNine ? Seat(o, 0) : rank < kKing ? Seat(o, 2) : Seat(o, 3), kDiamonds, rank});
            cards.push_back({rank < kNine ? Seat(o, 0) : rank < kKing ? Seat(o, 2) : Seat(o, 3), kHearts, rank});
        }
        DealFixedCardPlay(cards, o);
        ClearPlayMeanings();
        ASSERT_TRUE(PlayRankAndRead(kDiamonds, kSeven));
        ASSERT_TRUE(PlayRankAndRead(kSpades, kSeven));
        LoadPlayStepMeaning(1);
        EXPECT_EQ(gPlayStepMeaning.RuffRisk, 13);
        EXPECT_EQ(gPlayStepMeaning.CheaperWinnerSlot, kNone);
        EXPECT_EQ(gPlayStepMeaning.LeadSuitMask, 0);
        EXPECT_EQ(gPlayStepMeaning.DrawSignal, 0);
        EXPECT_EQ(gPlayStepMeaning.NineLeadJackOpen, 0);
        // The lead before it had a record; the second card's trick is not over.
        EXPECT_NE(gPlayMeanings[0][kMeaningPlayOutlook], kNone);
        EXPECT_EQ(gPlayMeanings[2][kMeaningPlayOutlook], kNone);
    }
}

// Leading the Nine of trumps while the Jack is still out with nobody known
// to hold it reads as a trick won; once the Jack has fallen it is a plain
// master lead.
TEST(PlayInterpretation, NineOfTrumpsLedUnderAnOpenJack)
{
    CardOptions o;
    o.trump = kHearts;
    o.taker = Seat(o, 0);
    const int leader = Seat(o, 0);
    DealFixedCardPlay({{leader, kHearts, kNine},
                       {leader, kHearts, kJack},
                       {Seat(o, 1), kHearts, kSeven},
                       {Seat(o, 2), kHearts, kEight},
                       {Seat(o, 3), kHearts, kQueen}},
                      o);
    ClearPlayMeanings();
    ASSERT_TRUE(PlayRankAndRead(kHearts, kNine));
    LoadPlayStepMeaning(0);
    EXPECT_EQ(gPlayStepMeaning.NineLeadJackOpen, 1);
    EXPECT_EQ(gPlayStepMeaning.PlayOutlook, 2);
    EXPECT_EQ(gPlayStepMeaning.MasterClass, 21);
    EXPECT_EQ(gPlayStepMeaning.RuffRisk, 13);
    EXPECT_EQ(gPlayStepMeaning.CheaperWinnerSlot, kNone);

    // The Jack played first: the Nine is then the master trump.
    DealFixedCardPlay({{leader, kHearts, kNine},
                       {leader, kHearts, kJack},
                       {Seat(o, 1), kHearts, kSeven},
                       {Seat(o, 2), kHearts, kEight},
                       {Seat(o, 3), kHearts, kQueen}},
                      o);
    ClearPlayMeanings();
    ASSERT_TRUE(PlayRankAndRead(kHearts, kJack));
    ASSERT_TRUE(PlayRankAndRead(kHearts, kSeven));
    ASSERT_TRUE(PlayRankAndRead(kHearts, kEight));
    ASSERT_TRUE(PlayRankAndRead(kHearts, kQueen));
    ASSERT_EQ(gCurrentPlayer, leader);
    ASSERT_TRUE(PlayRankAndRead(kHearts, kNine));
    LoadPlayStepMeaning(5);
    EXPECT_EQ(gPlayStepMeaning.NineLeadJackOpen, 0);
    EXPECT_TRUE(IsMasterClass(gPlayStepMeaning.MasterClass));
}

TEST(PlayInterpretation, CardsOfTheFirstSixTricksFollowingTheLeadAreReadAt90)
{
    const struct {
        int step, level;
    } cases[] = {{0, kLevel70}, {1, kLevel90}, {3, kLevel90}, {25, kLevel70}, {26, kLevel90}, {28, kLevel90},
                 {30, kLevel70}, {31, kLevel70}, {33, kLevel70}, {38, kLevel70}};
    for (const auto& c : cases) EXPECT_EQ(GetInterpretationLevel(c.step), c.level) << "step " << c.step;
}

// ---- The step context ----

TEST(PlayStepContext, DescribesTheStepAndTheTrickBeforeTheCard)
{
    CardOptions o;
    o.trump = kSpades;
    o.taker = Seat(o, 1);
    o.noUndertrumpOnPartner = true;
    const int first = Seat(o, 0);
    // The second player ruffs the lead and his partner, fourth, trumps over him.
    DealFixedCardPlay({{first, kDiamonds, kAce},
                       {Seat(o, 1), kSpades, kSeven},
                       {Seat(o, 2), kDiamonds, kSeven},
                       {Seat(o, 3), kSpades, kAce},
                       {Seat(o, 3), kClubs, kSeven},
                       {Seat(o, 3), kClubs, kEight},
                       {Seat(o, 3), kClubs, kNine},
                       {Seat(o, 3), kClubs, kJack},
                       {Seat(o, 3), kClubs, kQueen},
                       {Seat(o, 3), kClubs, kKing},
                       {Seat(o, 3), kClubs, kTen},
                       {Seat(o, 1), kClubs, kAce},
                       {Seat(o, 1), kHearts, kSeven},
                       {Seat(o, 1), kHearts, kEight},
                       {Seat(o, 1), kHearts, kNine},
                       {Seat(o, 1), kHearts, kJack},
                       {Seat(o, 1), kHearts, kQueen},
                       {Seat(o, 1), kHearts, kKing}},
                      o);
    ASSERT_TRUE(PlayRankAndRead(kDiamonds, kAce));
    ASSERT_TRUE(PlayRankAndRead(kSpades, kSeven));
    ASSERT_TRUE(PlayRankAndRead(kDiamonds, kSeven));
    ASSERT_TRUE(PlayRankAndRead(kSpades, kAce));

    ASSERT_TRUE(SetPlayStepContext(3, kViewCommon, kLevel90));
    const PlayStepContext& c = gPlayStepContext;
    EXPECT_EQ(c.player, Seat(o, 3));
    EXPECT_EQ(c.partner, Seat(o, 1));
    EXPECT_EQ(c.nextPlayer, first);
    EXPECT_EQ(c.trickPosition, 4);
    EXPECT_EQ(c.cardsInHand, 8);
    EXPECT_EQ(c.firstSuit, kDiamonds);
    EXPECT_EQ(c.relation, 3);
    EXPECT_EQ(c.ledSuit, kDiamonds);
    EXPECT_EQ(c.masterSuit, kSpades);
    EXPECT_EQ(c.masterSlot, GetCardSlot(kSpades, kSeven));
    EXPECT_EQ(c.masterPlayer, Seat(o, 1));
    // Over the partner's ruff with the rule against undertrumping him.
    EXPECT_EQ(c.forcedFloor, GetCardSlot(kSpades, kSeven) + 1);
    EXPECT_EQ(c.trickComplete, 1);
    EXPECT_EQ(DoesCardTakeTrickLead(), 1);
    // Above the Ace of trumps only the Nine and the Jack, both still out.
    EXPECT_EQ(OutAbove(c), 2);

    ASSERT_TRUE(SetPlayStepContext(0, kViewCommon, kLevel70));
    EXPECT_EQ(c.relation, 0);
    EXPECT_EQ(c.firstSuit, kNone);
    EXPECT_EQ(c.forcedFloor, 0);
    EXPECT_EQ(c.trickPosition, 1);
    EXPECT_EQ(DoesCardTakeTrickLead(), 1);
    ASSERT_TRUE(SetPlayStepContext(2, kViewCommon, kLevel70));
    EXPECT_EQ(c.relation, 1);
    EXPECT_EQ(DoesCardTakeTrickLead(), 0);

    // Closing steps and steps not played are no cards.
    EXPECT_FALSE(SetPlayStepContext(4, kViewCommon, kLevel70));
    EXPECT_FALSE(SetPlayStepContext(5, kViewCommon, kLevel70));
    EXPECT_FALSE(SetPlayStepContext(-1, kViewCommon, kLevel70));
}

// ---- Over random deals ----

bool IsIn(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x) return true;
    return false;
}

// Every value of a card's record in its own domain, and the values that
// follow from the card's place in the trick.
void ExpectRecordInDomains(int step)
{
    const Record r = RecordOf(step);
    for (int v : r) ASSERT_TRUE(v >= 0 && v <= 31) << "step " << step;
    LoadPlayStepMeaning(step);
    const PlayStepMeaning& m = gPlayStepMeaning;
    ASSERT_TRUE(m.PlayOutlook >= 0 && m.PlayOutlook <= 4);
    ASSERT_TRUE(IsIn(m.MasterClass, {0, 2, 10, 11, 20, 21})) << m.MasterClass;
    ASSERT_TRUE(IsIn(m.NineLeadJackOpen, {0, 1}));
    ASSERT_TRUE(m.TrumpControlThen >= 0 && m.TrumpControlThen <= 2);
    ASSERT_TRUE(m.RuffRisk >= 12 && m.RuffRisk <= 15);
    ASSERT_TRUE(m.OppTrumpLength >= 0 && m.OppTrumpLength <= 6);
    ASSERT_TRUE(IsIn(m.DrawSignal, {0, 1}));
    ASSERT_TRUE(IsIn(m.OffSuitWin, {0, 1}));
    ASSERT_TRUE(IsIn(m.NonForcingPlay, {0, 1}));
    ASSERT_TRUE(IsIn(r[kMeaningPartnerState], {0, 1, 10, 11}));
    ASSERT_TRUE(m.LeadSuitMask >= 0 && m.LeadSuitMask <= 15);
    ASSERT_TRUE(m.AntiSqueezeSignal >= 0 && m.AntiSqueezeSignal <= 4);
    ASSERT_TRUE(m.TopCardMask >= 0 && m.TopCardMask <= 15);
    const PlayStep& card = gPlayHistory[step];
    const int relation = GetCardRelation(card.suit, step % 5 == 0 ? kNone : gPlayHistory[step - step % 5].suit);
    if (m.CheaperWinnerSlot != kNone) {
        ASSERT_TRUE(relation == 1 || relation == 3);
        ASSERT_TRUE(m.PlayOutlook == 1 || m.PlayOutlook == 2);
        ASSERT_TRUE(m.CheaperWinnerSlot >= 0 && m.CheaperWinnerSlot <= card.slot - 2);
    }
    if (relation != 0) {
        ASSERT_EQ(m.LeadSuitMask, 0);
        ASSERT_EQ(m.DrawSignal, 0);
        ASSERT_EQ(m.NineLeadJackOpen, 0);
    }
    if (relation == 2 || relation == 3) {
        ASSERT_EQ(m.RuffRisk, 13);
    }
    if (m.DrawSignal) {
        ASSERT_FALSE(gTrump < 4 && card.suit == gTrump);
    }
    if (m.AntiSqueezeSignal != 0) {
        ASSERT_TRUE(gRuleAntiSqueezeSignal.current);
        ASSERT_EQ(relation, 2);
        ASSERT_EQ(m.PlayOutlook, 4);
        ASSERT_NE(card.player & 1, gTakerTeam);
    }
    if (m.PlayOutlook == 0 || m.PlayOutlook >= 3) {
        ASSERT_EQ(m.NonForcingPlay, 0);
    }
}

TEST(PlayInterpretation, EveryCardOfRandomDealsHasARecordInItsDomainsAndClosingStepsNone)
{
    std::mt19937 rng(20261219);
    int signals = 0, drawSignals = 0, cheaper = 0;
    for (int deal = 0; deal < 120; ++deal) {
        CardOptions o = RandomOptions(rng);
        DealRandomCardPlay(rng, o);
        gRuleAntiSqueezeSignal.current = deal % 2;
        gRuleDiscardSignalConvention.current = static_cast<int>(rng() % 5);
        if (o.variant == kCoinchee) gContractValue = 10 + static_cast<int>(rng() % 12);
        ClearPlayMeanings();
        for (int card = 0; card < 32; ++card) ASSERT_NO_FATAL_FAILURE(PlayRandomCardAndRead(rng));
        ASSERT_EQ(gPlayPosition, kPlayStepCount);
        for (int step = 0; step < kPlayStepCount; ++step) {
            if (step % 5 == 4) {
                for (int v : RecordOf(step)) ASSERT_EQ(v, kNone) << "closing step " << step;
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectRecordInDomains(step)) << "deal " << deal << " step " << step;
            signals += gPlayStepMeaning.AntiSqueezeSignal != 0;
            drawSignals += gPlayStepMeaning.DrawSignal;
            cheaper += gPlayStepMeaning.CheaperWinnerSlot != kNone;
        }
    }
    // The rarer readings do occur in random play.
    EXPECT_GT(signals, 0);
    EXPECT_GT(drawSignals, 0);
    EXPECT_GT(cheaper, 0);
}

// Moves the unplayed cards between the four hands, each keeping its size: the
// common view knows none of them.
void ShuffleUnplayedCards(std::mt19937& rng)
{
    std::vector<std::array<int, 2>> cells;
    std::vector<int> owners;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) {
            const int v = gTrueDeal[s][k];
            if (v >= 0 && v <= 3) {
                cells.push_back({s, k});
                owners.push_back(v);
            }
        }
    std::shuffle(owners.begin(), owners.end(), rng);
    for (int p = 0; p < 4; ++p) {
        gHandSize[p] = 0;
        gHandSuitsHeld[p] = 0;
        for (int s = 0; s < 4; ++s) gHandSuitCount[p][s] = 0;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const int s = cells[i][0], k = cells[i][1], p = owners[i];
        gTrueDeal[s][k] = p;
        ++gHandSize[p];
        if (gHandSuitCount[p][s]++ == 0) ++gHandSuitsHeld[p];
    }
}

// The record of the card just played depends on the play alone: rebuilding
// again, or after the hidden cards changed hands, writes the same record.
TEST(PlayInterpretation, RecordIsReproducibleAndBlindToTheHiddenHands)
{
    std::mt19937 rng(4711);
    int checked = 0;
    for (int deal = 0; deal < 60; ++deal) {
        CardOptions o = RandomOptions(rng);
        DealRandomCardPlay(rng, o);
        gRuleAntiSqueezeSignal.current = 1;
        ClearPlayMeanings();
        const int cards = 1 + static_cast<int>(rng() % 30);
        for (int card = 0; card < cards; ++card) ASSERT_NO_FATAL_FAILURE(PlayRandomCardAndRead(rng));
        if (gPlayPosition % 5 == 0) continue;
        const int step = gPlayPosition - 1;
        const Record first = RecordOf(step);
        RecomputeVision();
        EXPECT_EQ(RecordOf(step), first) << "deal " << deal << ": rebuilt again";
        ShuffleUnplayedCards(rng);
        RecomputeVision();
        EXPECT_EQ(RecordOf(step), first) << "deal " << deal << ": the hidden cards moved";
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
