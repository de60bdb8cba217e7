// The deductions from the play on hand-built tricks: each rule read on a card
// whose recorded meaning the test writes, at the level it belongs to, and the
// cases in which it must keep silent; then over random deals, which rules
// come to say something and what no rule may touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions.h"
#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "files/rule_options.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

struct Card {
    int suit, rank;
};

// Seats counted from the first player of the deal.
int Seat(const CardOptions& o, int offset)
{
    ApplyOptions(o);
    int p = GetNextPlayer(o.dealer);
    for (int i = 0; i < offset; ++i) p = GetNextPlayer(p);
    return p;
}

// Deals the cards named for each seat (counted from the first player), the
// others in suit and rank order to the hands that lack cards.
void Deal(const CardOptions& o, const std::vector<std::vector<Card>>& hands)
{
    std::vector<DealtCard> cards;
    for (int offset = 0; offset < static_cast<int>(hands.size()); ++offset)
        for (const Card& c : hands[offset]) cards.push_back({Seat(o, offset), c.suit, c.rank});
    DealFixedCardPlay(cards, o);
    ClearPlayMeanings();
}

void Play(const std::vector<Card>& cards)
{
    for (const Card& c : cards) ASSERT_TRUE(PlayCardByRank(c.suit, c.rank)) << c.suit << "/" << c.rank;
}

// The record of a card as the reading of played cards would leave it, with
// the values the test names and none elsewhere.
struct Meaning {
    int outlook = kNone;
    int masterClass = kNone;
    int nineLeadJackOpen = kNone;
    int nonForcing = kNone;
    int trumpControl = kNone;
    int antiSqueeze = kNone;
};

void Record(int step, const Meaning& m)
{
    int* r = gPlayMeanings[step];
    r[kMeaningPlayOutlook] = m.outlook;
    r[kMeaningMasterClass] = m.masterClass;
    r[kMeaningNineLeadJackOpen] = m.nineLeadJackOpen;
    r[kMeaningTrumpControlThen] = m.trumpControl;
    r[kMeaningRuffRisk] = 13;
    r[kMeaningWinState] = m.nonForcing == kNone ? kNone : 10 + m.nonForcing;
    r[kMeaningAntiSqueezeSignal] = m.antiSqueeze;
    NotePlayMeaningsWritten(step, step);
}

// The common view's certain level, copied to the level asked, with one rule
// applied to every card played so far.
void ApplyRuleAt(int rule, int level)
{
    BuildCertainLevel(kViewCommon);
    CopyVisionLevel(kViewCommon, kLevel100, level);
    ApplyDeductionRule(rule, kViewCommon, level, gPlayPosition - 1);
}

int Cell(int level, int suit, int rank) { return gVisionTable[kViewCommon][level][suit][GetCardSlot(suit, rank)]; }
bool Excludes(int level, int suit, int rank, int p) { return ExcludesPlayer(Cell(level, suit, rank), p) != 0; }
bool SameLevel(int a, int b)
{
    return std::memcmp(gVisionTable[kViewCommon][a], gVisionTable[kViewCommon][b], sizeof gVisionTable[0][0]) == 0 &&
           std::memcmp(gVisionMinCount[kViewCommon][a], gVisionMinCount[kViewCommon][b], sizeof gVisionMinCount[0][0]) == 0 &&
           std::memcmp(gVisionMaxCount[kViewCommon][a], gVisionMaxCount[kViewCommon][b], sizeof gVisionMaxCount[0][0]) == 0;
}

// ---- The Nine of trumps led while its Jack's holder is open ----

CardOptions HeartsTakenBySecondHand()
{
    CardOptions o;
    o.trump = kHearts;
    o.taker = Seat(o, 1);
    return o;
}

// The leader holds the Nine, the Seven and the King of trumps; the second
// hand the Jack and the Eight, the third the Queen alone, the fourth the Ten
// and the Ace.
void DealNineLead(const CardOptions& o)
{
    Deal(o, {{{kHearts, kNine}, {kHearts, kSeven}, {kHearts, kKing}, {kClubs, kSeven}, {kClubs, kEight},
              {kClubs, kNine}, {kClubs, kJack}, {kClubs, kQueen}},
             {{kHearts, kJack}, {kHearts, kEight}, {kDiamonds, kSeven}, {kDiamonds, kEight}, {kDiamonds, kNine},
              {kDiamonds, kJack}, {kDiamonds, kQueen}, {kDiamonds, kKing}},
             {{kHearts, kQueen}, {kSpades, kSeven}, {kSpades, kEight}, {kSpades, kNine}, {kSpades, kJack},
              {kSpades, kQueen}, {kSpades, kKing}, {kClubs, kKing}}});
}

TEST(PlayDeductions, NineLedWithTheJackOpenShowsTheJackAtNinetyOnly)
{
    const CardOptions o = HeartsTakenBySecondHand();
    const int leader = Seat(o, 0);
    DealNineLead(o);
    Play({{kHearts, kNine}});
    Record(0, {.nineLeadJackOpen = 1});
    ApplyRuleAt(1, kLevel70);
    EXPECT_TRUE(IsUnknownCell(Cell(kLevel70, kHearts, kJack))) << "the bold reading belongs to the 90% level";
    ApplyRuleAt(1, kLevel90);
    EXPECT_EQ(Cell(kLevel90, kHearts, kJack), leader);
    EXPECT_TRUE(IsUnknownCell(Cell(kLevel100, kHearts, kJack)));
}

TEST(PlayDeductions, NineLedAndOvertakenByTheOtherSideWasALoneTrumpUnlessALowerOneFollows)
{
    const CardOptions o = HeartsTakenBySecondHand();
    const int leader = Seat(o, 0);
    DealNineLead(o);
    Play({{kHearts, kNine}, {kHearts, kJack}, {kHearts, kQueen}, {kHearts, kAce}});
    Record(0, {.nineLeadJackOpen = 1});
    ApplyRuleAt(1, kLevel90);
    for (int rank : {kSeven, kEight, kKing, kTen}) EXPECT_TRUE(Excludes(kLevel90, kHearts, rank, leader)) << rank;
    // The Seven he plays to the next trump lead shows he was not alone.
    Play({{kHearts, kEight}, {kSpades, kSeven}, {kHearts, kTen}, {kHearts, kSeven}});
    ApplyRuleAt(1, kLevel90);
    EXPECT_FALSE(Excludes(kLevel90, kHearts, kKing, leader));
}

// ---- Trump leads ----

TEST(PlayDeductions, SmallTrumpLedByTheTakersPartnerDeniesOnlyTheLowerTrumps)
{
    struct Case {
        const char* name;
        int partnerOffset;   // seat of the taker's partner from the leader
        int rank;
        std::vector<int> denied;
    };
    const Case cases[] = {
        {"the Eight denies the Seven", 0, kEight, {kSeven}},
        {"the Seven denies nothing", 0, kSeven, {}},
        {"a defender's Eight says nothing", 1, kEight, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardOptions o;
        o.trump = kHearts;
        o.taker = Seat(o, (c.partnerOffset + 2) % 4);
        const int leader = Seat(o, 0);
        Deal(o, {{{kHearts, c.rank}}});
        Play({{kHearts, c.rank}});
        ApplyRuleAt(11, kLevel90);
        for (int rank = kSeven; rank <= kAce; ++rank) {
            if (rank == c.rank || rank == kNine || rank == kJack) continue;
            const bool denied = std::find(c.denied.begin(), c.denied.end(), rank) != c.denied.end();
            EXPECT_EQ(Excludes(kLevel90, kHearts, rank, leader), denied) << "rank " << rank;
        }
    }
}

// A defender who leads a trump that does not win shows another one, but
// only near the end of the deal.
TEST(PlayDeductions, DefendersTrumpLeadShowsAnotherTrumpOnlyInTheLastTwoTricks)
{
    std::mt19937 rng(2143);
    int raisedLate = 0, readEarly = 0;
    for (int attempt = 0; attempt < 400 && (raisedLate < 3 || readEarly < 3); ++attempt) {
        const int step = attempt % 2 == 0 ? 30 : 20;
        CardOptions o;
        o.trump = kSpades;
        o.taker = static_cast<int>(rng() % 4);
        o.dealer = static_cast<int>(rng() % 4);
        DealRandomCardPlay(rng, o);
        ClearPlayMeanings();
        while (gPlayPosition < step) PlayRandomLegalCard(rng);
        const int leader = gCurrentPlayer;
        if ((leader & 1) == gTakerTeam) continue;
        int trump = -1;
        for (int k = 0; k < 10 && trump < 0; ++k)
            if (gTrueDeal[kSpades][k] == leader) trump = k;
        if (trump < 0 || !PlayCard(kSpades, trump)) continue;
        Record(step, {.outlook = 3});
        BuildCertainLevel(kViewCommon);
        const int min = gVisionMinCount[kViewCommon][kLevel100][leader][kSpades];
        const int max = gVisionMaxCount[kViewCommon][kLevel100][leader][kSpades];
        if (min != 0 || max == 0) continue;
        ApplyRuleAt(10, kLevel90);
        const int after = gVisionMinCount[kViewCommon][kLevel90][leader][kSpades];
        if (step == 20) {
            EXPECT_EQ(after, 0) << "attempt " << attempt;
            ++readEarly;
        } else {
            EXPECT_LE(after, 1) << "attempt " << attempt;
            raisedLate += after == 1;
        }
    }
    EXPECT_GE(readEarly, 3);
    EXPECT_GE(raisedLate, 3);
}

// ---- High cards thrown on a trick not won ----

CardOptions SpadesTakenByTheLeader()
{
    CardOptions o;
    o.trump = kSpades;
    o.taker = Seat(o, 0);
    return o;
}

// The leader's Seven of clubs, the second hand's Ten; the eight clubs dealt
// as named.
void DealClubTrick(const CardOptions& o, const std::vector<std::vector<Card>>& clubs)
{
    Deal(o, clubs);
}

TEST(PlayDeductions, TenThrownOnATrickNotWonDeniesTheCheaperCards)
{
    const CardOptions o = SpadesTakenByTheLeader();
    const int second = Seat(o, 1);
    DealClubTrick(o, {{{kClubs, kSeven}, {kClubs, kJack}, {kClubs, kQueen}},
                      {{kClubs, kTen}},
                      {{kClubs, kAce}, {kClubs, kNine}},
                      {{kClubs, kEight}, {kClubs, kKing}}});
    Play({{kClubs, kSeven}, {kClubs, kTen}, {kClubs, kAce}, {kClubs, kEight}});
    Record(1, {.outlook = 4, .masterClass = 0, .nonForcing = 1, .trumpControl = 0, .antiSqueeze = 0});
    for (int rule : {13, 14}) {
        SCOPED_TRACE(rule);
        ApplyRuleAt(rule, kLevel90);
        for (int rank : {kJack, kQueen, kKing, kNine}) EXPECT_TRUE(Excludes(kLevel90, kClubs, rank, second)) << rank;
    }
    // Its class does not end in 1: the overtaken reading is not for it.
    ApplyRuleAt(12, kLevel90);
    EXPECT_TRUE(SameLevel(kLevel90, kLevel100));
}

TEST(PlayDeductions, HighCardRulesKeepSilentWhenHeWonTheTrickOrHisPartnerTrumpedIt)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Card>> clubs;
        std::vector<Card> trick;
    };
    const Case cases[] = {
        {"his Ten won the trick",
         {{{kClubs, kSeven}, {kClubs, kJack}, {kClubs, kQueen}},
          {{kClubs, kTen}},
          {{kClubs, kEight}, {kClubs, kAce}},
          {{kClubs, kNine}, {kClubs, kKing}}},
         {{kClubs, kSeven}, {kClubs, kTen}, {kClubs, kEight}, {kClubs, kNine}}},
        {"his partner trumped after him",
         {{{kClubs, kSeven}, {kClubs, kJack}, {kClubs, kQueen}, {kClubs, kKing}},
          {{kClubs, kTen}},
          {{kClubs, kAce}, {kClubs, kNine}, {kClubs, kEight}},
          {{kSpades, kSeven}}},
         {{kClubs, kSeven}, {kClubs, kTen}, {kClubs, kEight}, {kSpades, kSeven}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardOptions o = SpadesTakenByTheLeader();
        DealClubTrick(o, c.clubs);
        Play(c.trick);
        Record(1, {.outlook = 4, .masterClass = 0, .nonForcing = 1, .trumpControl = 0, .antiSqueeze = 0});
        for (int rule : {12, 13, 14}) {
            ApplyRuleAt(rule, kLevel90);
            EXPECT_TRUE(SameLevel(kLevel90, kLevel100)) << "rule " << rule;
        }
    }
}

// A King thrown freely: at 90% he is read to have no card worth a Nine or
// less; at 70% no card worth a Queen or less.
TEST(PlayDeductions, CheaperCardsDeniedByPointsWidenAtTheBolderLevel)
{
    const CardOptions o = SpadesTakenByTheLeader();
    const int second = Seat(o, 1);
    DealClubTrick(o, {{{kClubs, kSeven}, {kClubs, kJack}},
                      {{kClubs, kKing}},
                      {{kClubs, kAce}, {kClubs, kTen}},
                      {{kClubs, kEight}, {kClubs, kNine}, {kClubs, kQueen}}});
    Play({{kClubs, kSeven}, {kClubs, kKing}, {kClubs, kAce}, {kClubs, kEight}});
    Record(1, {.outlook = 4, .masterClass = 0, .nonForcing = 1, .trumpControl = 0, .antiSqueeze = 0});
    ApplyRuleAt(14, kLevel90);
    EXPECT_TRUE(Excludes(kLevel90, kClubs, kNine, second));
    EXPECT_FALSE(Excludes(kLevel90, kClubs, kJack, second));
    EXPECT_FALSE(Excludes(kLevel90, kClubs, kQueen, second));
    ApplyRuleAt(14, kLevel70);
    EXPECT_TRUE(Excludes(kLevel70, kClubs, kNine, second));
    EXPECT_TRUE(Excludes(kLevel70, kClubs, kJack, second));
    EXPECT_TRUE(Excludes(kLevel70, kClubs, kQueen, second));
    // An anti-squeeze reading of the card keeps the rule silent.
    Record(1, {.outlook = 4, .masterClass = 0, .nonForcing = 1, .trumpControl = 0, .antiSqueeze = 1});
    ApplyRuleAt(14, kLevel70);
    EXPECT_TRUE(SameLevel(kLevel70, kLevel100));
}

// ---- The anti-squeeze reading of a defender down to two cards ----

// A plain card of slot 3 or more the defender to play may discard at a trick
// position other than third, -1 none.
int FindSqueezedDiscard(int& suit)
{
    if (gPlayPosition % 5 == 0 || gPlayPosition % 5 == 2 || (gCurrentPlayer & 1) == gTakerTeam) return -1;
    const int led = gPlayHistory[gPlayPosition - gPlayPosition % 5].suit;
    for (int s = 0; s < 4; ++s) {
        if (s == led || s == gTrump) continue;
        for (int k = 9; k >= kJack; --k)
            if (gTrueDeal[s][k] == gCurrentPlayer && IsCardAllowed(s, k)) {
                suit = s;
                return k;
            }
    }
    return -1;
}

bool MayHoldAtCertainLevel(int p, int suit) { return gVisionMaxCount[kViewCommon][kLevel100][p][suit] > 0; }

// The conditions of the reading, at the certain level the rule's level copies.
bool IsReadAsKeepingAGuard(int step, int player, int suit, int slot)
{
    if (!MayHoldAtCertainLevel(player, suit) || !MayHoldAtCertainLevel(player ^ 2, suit)) return false;
    if (!MayHoldAtCertainLevel(player ^ 1, suit) && !MayHoldAtCertainLevel(player ^ 3, suit)) return false;
    for (int s = 0; s < 4; ++s)
        if (s != gTrump && MayHaveHeldRangeCardAtTime(kViewCommon, kLevel100, step, player, s, slot + 1, 9)) return false;
    return true;
}

// Down to two cards, a defender who throws a high card while he can hold
// nothing higher in any plain suit is read as keeping a guard, whatever the
// record says: the rules about cheaper cards keep silent then, and the
// record itself is left as it was.
TEST(PlayDeductions, TwoCardDefenderThrowingHighWithNothingAboveIsReadAsSqueezed)
{
    std::mt19937 rng(146);
    int silenced = 0, spokenWithoutTheOption = 0;
    for (int attempt = 0; attempt < 3000 && (silenced < 3 || spokenWithoutTheOption < 1); ++attempt) {
        CardOptions o;
        o.trump = static_cast<int>(rng() % 4);
        o.taker = static_cast<int>(rng() % 4);
        o.dealer = static_cast<int>(rng() % 4);
        DealRandomCardPlay(rng, o);
        ClearPlayMeanings();
        while (gPlayPosition < 30) PlayRandomLegalCard(rng);
        int suit = -1, slot = -1;
        while (gPlayPosition < 34 && (slot = FindSqueezedDiscard(suit)) < 0) PlayRandomLegalCard(rng);
        if (slot < 0) continue;
        const int step = gPlayPosition, player = gCurrentPlayer;
        ASSERT_TRUE(PlayCard(suit, slot));
        Record(step, {.outlook = 4, .masterClass = 0, .nonForcing = 1, .trumpControl = 0, .antiSqueeze = 0});
        BuildCertainLevel(kViewCommon);
        if (!IsReadAsKeepingAGuard(step, player, suit, slot)) continue;
        int records[kPlayStepCount][kPlayMeaningFieldCount];
        std::memcpy(records, gPlayMeanings, sizeof records);
        gRuleAntiSqueezeSignal.current = 0;
        ApplyRuleAt(14, kLevel70);
        spokenWithoutTheOption += !SameLevel(kLevel70, kLevel100);
        gRuleAntiSqueezeSignal.current = 1;
        ApplyRuleAt(14, kLevel70);
        EXPECT_TRUE(SameLevel(kLevel70, kLevel100)) << "attempt " << attempt;
        EXPECT_EQ(std::memcmp(records, gPlayMeanings, sizeof records), 0);
        ++silenced;
    }
    gRuleAntiSqueezeSignal.current = 0;
    EXPECT_GE(silenced, 3);
    EXPECT_GE(spokenWithoutTheOption, 1);
}

// ---- Shared operations ----

TEST(PlayDeductions, PointThresholdIsTheDearestSlotWithinTheMargin)
{
    struct Case {
        int slot, margin, threshold;
    };
    const Case cases[] = {
        {kTen, 3, kKing},   {kTen, 1, kKing},   {kAce, 1, kTen},         {kAce, 3, kKing},
        {kKing, 3, kNine},  {kKing, 1, kQueen},  {kJack, 3, -1},          {kSeven, 0, kNine},
        {kTrumpJackSlot, 1, kTrumpNineSlot},    {kTrumpNineSlot, 3, kAce},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPointThreshold(c.slot, c.margin), c.threshold) << c.slot << "/" << c.margin;
}

// ---- Over random deals, read as the engine reads them ----

// Plays a random legal card and rebuilds the vision as the engine's card-play
// step does: after each card, and after the closing step of a trick.
void PlayAndRebuild(std::mt19937& rng)
{
    int legal[8][2], count = 0;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gCurrentPlayer && IsCardAllowed(s, k) && count < 8) {
                legal[count][0] = s;
                legal[count][1] = k;
                ++count;
            }
    ASSERT_GT(count, 0);
    const int pick = static_cast<int>(rng() % count);
    const int player = gCurrentPlayer, suit = legal[pick][0], slot = legal[pick][1];
    gPlayHistory[gPlayPosition] = PlayStep{player, suit, slot, 0};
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
}

// Which rules say something over random deals played out, and that the
// rebuild never writes into a card's record but for the card just played.
TEST(PlayDeductions, RulesSpeakOverRandomDealsAndLeaveTheRecordsAlone)
{
    std::mt19937 rng(31);
    std::array<int, 27> changes{};
    for (int deal = 0; deal < 60; ++deal) {
        CardOptions o = RandomOptions(rng);
        o.cardPlayLevel = 3;
        o.trump = deal % 3 == 0 ? kNoTrump + deal % 2 : static_cast<int>(rng() % 4);
        DealRandomCardPlay(rng, o);
        ClearPlayMeanings();
        for (int card = 0; card < 32; ++card) {
            ASSERT_NO_FATAL_FAILURE(PlayAndRebuild(rng));
            int records[kPlayStepCount][kPlayMeaningFieldCount];
            std::memcpy(records, gPlayMeanings, sizeof records);
            BuildCertainLevel(kViewCommon);
            for (int rule = 1; rule <= 14; ++rule) {
                for (int level : {kLevel90, kLevel70}) {
                    CopyVisionLevel(kViewCommon, kLevel100, level);
                    ApplyDeductionRule(rule, kViewCommon, level, gPlayPosition - 1);
                    changes[rule] += !SameLevel(level, kLevel100);
                }
            }
            ASSERT_EQ(std::memcmp(records, gPlayMeanings, sizeof records), 0) << "deal " << deal << " card " << card;
        }
    }
    // Rules 3-5 need leads of the taking side or a coinchée auction that
    // random play does not make; the others speak often.
    for (int rule : {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14}) EXPECT_GT(changes[rule], 0) << "rule " << rule;
}

}  // namespace
