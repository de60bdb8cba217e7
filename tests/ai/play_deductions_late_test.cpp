// The later deductions from the play, each applied to one step of a hand-made
// deal whose record is written by hand: what a trump under the partner's
// master, a discard on the partner's trick, a follow under his master card or
// the order of the belote cards tells, under each discard convention, and the
// cases where the same cards tell nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions_late.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_signal_deductions.h"
#include "ai/play/play_step_context.h"
#include "ai/play/trump_control_features.h"
#include "ai/bidding/auction_deductions.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// "AS KD 7H": rank then suit, ranks 7 8 9 J Q K T A, suits C D H S.
std::vector<DealtCard> Hand(int player, const char* cards)
{
    static const std::string kRanks = "789JQKTA", kSuits = "CDHS";
    std::vector<DealtCard> hand;
    for (const char* c = cards; *c; ++c) {
        if (std::isspace(static_cast<unsigned char>(*c))) continue;
        hand.push_back({player, static_cast<int>(kSuits.find(c[1])), static_cast<int>(kRanks.find(c[0]))});
        ++c;
    }
    return hand;
}

std::vector<DealtCard> Deal(const char* south, const char* east, const char* north, const char* west)
{
    std::vector<DealtCard> deal;
    for (auto hand : {Hand(kSouth, south), Hand(kEast, east), Hand(kNorth, north), Hand(kWest, west)})
        deal.insert(deal.end(), hand.begin(), hand.end());
    return deal;
}

struct Card {
    int suit, rank;
    std::uint32_t flags = 0;
};

// A record that says nothing in particular: the trick undecided, no class, no
// cheaper winner, the trumps under control.
PlayStepMeaning NeutralMeaning()
{
    PlayStepMeaning m{};
    m.PlayOutlook = kOutlookOpen;
    m.TrumpControlThen = 1;
    m.CheaperWinnerSlot = kNone;
    m.RuffRisk = 13;
    return m;
}

class LateDeductions : public ::testing::Test {
protected:
    void SetUp() override
    {
        gRuleDiscardSignalConvention.current = 0;
        gRuleSignalByBelote.current = 0;
        gRuleGiveTrumpCount.current = 0;
        gRuleAntiSqueezeSignal.current = 0;
        std::memset(gRelayCapotTrumpCount, 0, sizeof gRelayCapotTrumpCount);
    }
    void TearDown() override { SetUp(); }

    void Start(const std::vector<DealtCard>& deal, CardOptions o, std::initializer_list<Card> play)
    {
        DealFixedCardPlay(deal, o);
        ClearPlayMeanings();
        for (const Card& c : play) {
            ASSERT_TRUE(PlayCardByRank(c.suit, c.rank, c.flags)) << c.suit << "/" << c.rank;
            gPlayStepMeaning = NeutralMeaning();
            StorePlayStepMeaning(gPlayPosition % 5 == 0 ? gPlayPosition - 2 : gPlayPosition - 1);
        }
    }
    // The vision of the position: its certain level, the uncertain levels
    // copied from it, no signal read yet; then the step's context and record.
    // Both views are built, as the program always rebuilds both: the
    // deductions of one view also read the other.
    PlayStepContext& At(int step, int view, int level, const PlayStepMeaning& m)
    {
        gVisionLastStep = gDeductionLastStep = gPlayPosition - 1;
        for (int v : {kViewCommon, kViewOwn}) {
            BuildCertainLevel(v);
            CopyVisionLevel(v, kLevel100, kLevel90);
            CopyVisionLevel(v, kLevel100, kLevel70);
        }
        ClearRuleCounters();
        ClearSignalRecords();
        gPlayStepMeaning = m;
        StorePlayStepMeaning(step);
        EXPECT_TRUE(SetPlayStepContext(step, view, level));
        LoadPlayStepMeaning(step);
        return gPlayStepContext;
    }
    static int& CellOf(int view, int level, int suit, int rank)
    {
        return gVisionTable[view][level][suit][GetCardSlot(suit, rank)];
    }
    static bool Excludes(int view, int level, int suit, int rank, int p)
    {
        const int cell = CellOf(view, level, suit, rank);
        return IsUnknownCell(cell) && ExcludesPlayer(cell, p);
    }
};

PlayStepMeaning WonMeaning(int outlook = kOutlookSurelyWon)
{
    PlayStepMeaning m = NeutralMeaning();
    m.PlayOutlook = outlook;
    return m;
}

// ---- A trump under the partner's master trump ----

// North follows the 8 of trumps under South's Jack: he holds no lower trump,
// unless the trick was not his side's or the Jack not surely master.
TEST_F(LateDeductions, TrumpUnderThePartnersMasterIsTheLowest)
{
    struct Case {
        int outlook, masterClass;
        bool excluded;
    };
    const Case cases[] = {
        {kOutlookSurelyWon, 20, true},
        {kOutlookProbablyWon, 21, true},
        {kOutlookSurelyLost, 20, false},
        {kOutlookSurelyWon, 10, false},
    };
    for (const Case& k : cases) {
        Start(Deal("JH 9H AS KS AD KD AC KC", "7H AH 7S 8S 7D 8D 7C 8C", "8H TH QS JS QD JD QC 9C",
                   "KH QH 9S TS 9D TD TC JC"),
              CardOptions{}, {{kHearts, kJack}, {kHearts, kAce}, {kHearts, kEight}});
        PlayStepMeaning m = WonMeaning(k.outlook);
        m.MasterClass = k.masterClass;
        ApplyDeductionRule16(At(2, kViewCommon, kLevel90, m));
        EXPECT_EQ(Excludes(kViewCommon, kLevel90, kHearts, kSeven, kNorth), k.excluded) << k.outlook << " " << k.masterClass;
        EXPECT_FALSE(Excludes(kViewCommon, kLevel100, kHearts, kSeven, kNorth));
    }
}

// ---- The third hand that does not ruff ----

// North throws a diamond on South's Ace of spades that West ruffs: at 70%
// North has no trump; the 90% level does not guess it, nor does a trick his
// side took.
TEST_F(LateDeductions, ThirdHandNotRuffingTheLosingMasterHasNoTrump)
{
    CardOptions o;
    o.taker = kWest;
    const auto deal = Deal("AS 7D 8D 9D 7C 8C 9C JC", "7S 8S 9S JS QS KS TS QH", "JD QD KD TD AD QC KC TC",
                           "9H JH AH TH KH 7H 8H AC");
    for (int level : {kLevel70, kLevel90}) {
        Start(deal, o, {{kSpades, kAce}, {kSpades, kSeven}, {kDiamonds, kJack}, {kHearts, kSeven}});
        ApplyDeductionRule17(At(2, kViewCommon, level, WonMeaning(kOutlookSurelyLost)));
        for (int rank : {kEight, kQueen, kKing, kTen, kAce, kNine, kJack})
            EXPECT_EQ(Excludes(kViewCommon, level, kHearts, rank, kNorth), level == kLevel70) << level << " " << rank;
    }
}

// ---- Discard signals under each convention ----

// East, void in diamonds, throws the 8 of clubs on the first trick, which his
// partner takes. Direct and direct simple read it as asking for the Ace of
// clubs, indirect as denying it, modern as asking for the Ace of spades, the
// suit of the same colour; without a convention nothing is read.
TEST_F(LateDeductions, DiscardSignalsUnderEachConvention)
{
    struct Case {
        int convention;
        int aceOfClubs;    // 0 open, 1 East's, -1 East excluded
        int aceOfSpades;
        int recordedSuit;  // kNone: no signal recorded
    };
    const Case cases[] = {
        {0, 0, 0, kNone},
        {1, 1, 0, kClubs},
        {2, -1, 0, kNone},
        {3, 0, 1, kSpades},
        {4, 1, 0, kClubs},
    };
    auto state = [](int suit) {
        const int cell = CellOf(kViewCommon, kLevel70, suit, kAce);
        if (cell == kEast) return 1;
        return IsUnknownCell(cell) && ExcludesPlayer(cell, kEast) ? -1 : 0;
    };
    for (const Case& k : cases) {
        Start(Deal("7D 8D 9H JH AH TH KH QH", "7C 8C 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                   "KD TD AD QC KC TC AC QS"),
              CardOptions{}, {{kDiamonds, kSeven}, {kClubs, kEight}, {kDiamonds, kNine}, {kDiamonds, kAce}});
        gRuleDiscardSignalConvention.current = k.convention;
        PlayStepContext& c = At(1, kViewCommon, kLevel70, WonMeaning());
        ApplyDeductionRule25(c);
        EXPECT_EQ(state(kClubs), k.aceOfClubs) << "convention " << k.convention;
        EXPECT_EQ(state(kSpades), k.aceOfSpades) << "convention " << k.convention;
        EXPECT_EQ(gSignalRecords[1].discardSignal, k.recordedSuit != kNone ? 1 : 0) << "convention " << k.convention;
        if (k.recordedSuit != kNone) {
            EXPECT_EQ(gSignalRecords[1].suit, k.recordedSuit);
            EXPECT_EQ(gSignalRecords[1].player, kEast);
        }
        EXPECT_EQ(gRuleSignalCount[kEast], k.convention == 0 ? 0 : 1);
    }
}

// The common view at 90% does not take a first discard for a signal, and a
// discard from a trick the opponents expect to take says nothing.
TEST_F(LateDeductions, DiscardSignalsNeedTheRightLevelAndTrick)
{
    const auto deal = Deal("7D 8D 9H JH AH TH KH QH", "7C 8C 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                           "KD TD AD QC KC TC AC QS");
    const std::initializer_list<Card> play = {{kDiamonds, kSeven}, {kClubs, kEight}, {kDiamonds, kNine}, {kDiamonds, kAce}};
    for (int convention = 1; convention <= 4; ++convention) {
        Start(deal, CardOptions{}, play);
        gRuleDiscardSignalConvention.current = convention;
        ApplyDeductionRule25(At(1, kViewCommon, kLevel90, WonMeaning()));
        EXPECT_EQ(gRuleSignalCount[kEast], 0) << convention;
        EXPECT_EQ(CellOf(kViewCommon, kLevel90, kClubs, kAce), CellOf(kViewCommon, kLevel100, kClubs, kAce)) << convention;
        Start(deal, CardOptions{}, play);
        ApplyDeductionRule25(At(1, kViewCommon, kLevel70, WonMeaning(kOutlookSurelyLost)));
        EXPECT_EQ(gRuleSignalCount[kEast], 0) << convention;
        EXPECT_EQ(CellOf(kViewCommon, kLevel70, kClubs, kAce), CellOf(kViewCommon, kLevel100, kClubs, kAce));
    }
}

// A player whose signal count has reached 2 is read no further.
TEST_F(LateDeductions, NoDiscardIsReadOnceTheSignalCountIsFull)
{
    Start(Deal("7D 8D 9H JH AH TH KH QH", "7C 8C 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
               "KD TD AD QC KC TC AC QS"),
          CardOptions{}, {{kDiamonds, kSeven}, {kClubs, kEight}, {kDiamonds, kNine}, {kDiamonds, kAce}});
    gRuleDiscardSignalConvention.current = 1;
    PlayStepContext& c = At(1, kViewCommon, kLevel70, WonMeaning());
    gRuleSignalCount[kEast] = 2;
    ApplyDeductionRule25(c);
    EXPECT_EQ(gSignalRecords[1].discardSignal, 0);
    EXPECT_TRUE(IsCellUnknown(kViewCommon, kLevel70, kClubs, kAce));
}

// The signalled card is the top of the suit, or the card below it when the
// partner shows the top; in a contract of code 19 or more, always the top. A
// contract without a code (25) is no high contract.
TEST_F(LateDeductions, SignalledCardIsTheTopUnlessThePartnerHoldsIt)
{
    struct Case {
        int variant, contractValue;
        bool partnerHoldsAce;
        int expected;
    };
    const Case cases[] = {
        {kClassique, kNone, false, kAce}, {kClassique, kNone, true, kTen},
        {kCoinchee, 12, true, kTen},      {kCoinchee, 19, true, kAce},
    };
    for (const Case& k : cases) {
        CardOptions o;
        o.variant = k.variant;
        Start(Deal("7D 8D 9H JH AH TH KH QH", "7C 8C 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                   "KD TD AD QC KC TC AC QS"),
              o, {{kDiamonds, kSeven}, {kClubs, kEight}});
        gContractValue = k.contractValue;
        PlayStepContext& c = At(1, kViewCommon, kLevel70, WonMeaning());
        if (k.partnerHoldsAce) CellOf(kViewCommon, kLevel70, kClubs, kAce) = kWest;
        EXPECT_EQ(ChooseSignalledSlot(c, kClubs), GetCardSlot(kClubs, k.expected)) << k.contractValue;
    }
}

// ---- Follow signals ----

// North follows the 8 of diamonds under South's Ace: at 70% he shows the
// Ten, the highest card left; at 90% in the common view, where he is known
// to hold nothing between, it is no signal.
TEST_F(LateDeductions, FollowUnderThePartnersMasterShowsTheHighestCardLeft)
{
    const auto deal = Deal("AD 7D 9H JH AH TH KH QH", "9D JD 7C 8C 9C 7S 8S 9S", "8D TD KD 7H 8H AS TS KS",
                           "QD JC QC KC TC AC JS QS");
    for (int level : {kLevel70, kLevel90}) {
        Start(deal, CardOptions{}, {{kDiamonds, kAce}, {kDiamonds, kNine}, {kDiamonds, kEight}, {kDiamonds, kQueen}});
        ApplyDeductionRule25(At(2, kViewCommon, level, WonMeaning()));
        const bool read = level == kLevel70;
        EXPECT_EQ(CellOf(kViewCommon, level, kDiamonds, kTen) == kNorth, read) << level;
        EXPECT_EQ(gSignalRecords[2].followSignal, read ? 1 : 0) << level;
    }
}

// ---- Belote cards ----

// North, the taker's partner, calls belote with the King first: he has no
// trump beside the Queen. With the Queen first he has one more.
TEST_F(LateDeductions, OrderOfTheBeloteCardsTellsTheTrumpLength)
{
    struct Case {
        bool option;
        int rank;
        int min, max;   // North's hearts still in hand at 70%; -1 as at 100%
    };
    const Case cases[] = {
        {true, kKing, 1, 1},
        {false, kKing, -1, -1},
        {true, kQueen, 2, -1},
    };
    for (const Case& k : cases) {
        Start(Deal("JH 9H AH 7S 8S 9S 7D 8D", "7H 8H JS QS KS 9D JD QD", "KH QH TS AS KD TD AD 7C",
                   "TH 8C 9C JC QC KC TC AC"),
              CardOptions{}, {{kHearts, kJack}, {kHearts, kSeven}, {kHearts, k.rank, kFlagBelote}});
        gRuleSignalByBelote.current = k.option;
        PlayStepContext& c = At(2, kViewCommon, kLevel70, WonMeaning());
        ApplyDeductionRule25(c);
        const int certainMin = gVisionMinCount[kViewCommon][kLevel100][kNorth][kHearts];
        const int certainMax = gVisionMaxCount[kViewCommon][kLevel100][kNorth][kHearts];
        EXPECT_EQ(gVisionMinCount[kViewCommon][kLevel70][kNorth][kHearts], k.min < 0 ? certainMin : k.min)
            << k.option << " " << k.rank;
        EXPECT_EQ(gVisionMaxCount[kViewCommon][kLevel70][kNorth][kHearts], k.max < 0 ? certainMax : k.max)
            << k.option << " " << k.rank;
    }
}

// ---- Small cards ----

// East's strict signal discard of the 8 of clubs keeps his 7 possible while
// he may hold the Ace the discard speaks of; once the Ace is known to be his,
// the 7 is taken from him. The card the test asks about is always the one of
// this discard's suit, whatever a discard of another suit chose before.
TEST_F(LateDeductions, SmallDiscardAsksAboutItsOwnSuitsSignalledCard)
{
    const auto deal = Deal("7D 8D 9H JH AH TH KH QH", "7C 8C 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                           "KD TD AD QC KC TC AC QS");
    for (bool aceKnown : {false, true}) {
        for (bool otherSuitReadFirst : {false, true}) {
            Start(deal, CardOptions{}, {{kDiamonds, kSeven}, {kClubs, kEight}, {kDiamonds, kNine}, {kDiamonds, kAce},
                                        {kDiamonds, kKing}, {kDiamonds, kEight}, {kSpades, kSeven}});
            if (otherSuitReadFirst) {
                // A spade discard by East while West is known to hold the Ace of spades:
                // its signalled card is the Ten.
                gRuleDiscardSignalConvention.current = 1;
                PlayStepContext& other = At(7, kViewCommon, kLevel70, WonMeaning());
                CellOf(kViewCommon, kLevel70, kSpades, kAce) = kWest;
                ASSERT_EQ(ChooseSignalledSlot(other, kSpades), GetCardSlot(kSpades, kTen));
                ApplyDeductionRule25(other);
                gRuleDiscardSignalConvention.current = 0;
            }
            PlayStepContext& c = At(1, kViewCommon, kLevel70, WonMeaning());
            if (aceKnown) CellOf(kViewCommon, kLevel70, kClubs, kAce) = kEast;
            ApplyDeductionRule19(c);
            EXPECT_EQ(Excludes(kViewCommon, kLevel70, kClubs, kSeven, kEast), aceKnown)
                << aceKnown << " " << otherSuitReadFirst;
        }
    }
}

// East ruffs the first lead with the Ace of trumps while North, to move,
// holds the Jack: with the Nine and the Jack the only trumps above it, the
// ruff denies the Nine only when East's own trump control at that card was
// nil, whatever another assessment made since says.
TEST_F(LateDeductions, RuffReadsTheTrumpControlOfItsOwnStep)
{
    for (int control : {0, 1}) {
        Start(Deal("7S 8S 9S 7D 8D 9D 7C 8C", "AH 7H 8H QH JD QD KD TD", "JH TH KH JS QS KS TS AS",
                   "9H JC QC KC TC AC AD 9C"),
              CardOptions{}, {{kSpades, kSeven}, {kHearts, kAce}});
        ASSERT_EQ(gCurrentPlayer, kNorth);
        PlayStepMeaning m = WonMeaning(kOutlookProbablyWon);
        m.TrumpControlThen = control;
        PlayStepContext& c = At(1, kViewOwn, kLevel90, m);
        AssessTrumpControl(kViewOwn, kLevel90, kNorth, 7, 1);
        ApplyDeductionRule19(c);
        EXPECT_EQ(Excludes(kViewOwn, kLevel90, kHearts, kNine, kEast), control == 0) << control;
    }
}

// ---- Discards of high cards ----

// East throws the Ten of clubs under the anti-squeeze reading that he keeps
// the card below: he holds the King, not the Ace. The player to move on the
// taking side does not read the defenders' convention.
TEST_F(LateDeductions, AntiSqueezeDiscardShowsTheCardBelow)
{
    for (int view : {kViewCommon, kViewOwn}) {
        Start(Deal("7D 8D 9H JH AH TH KH QH", "TC KC 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                   "KD TD AD QC AC 7C 8C QS"),
              CardOptions{}, {{kDiamonds, kSeven}, {kClubs, kTen}});
        ASSERT_EQ(gCurrentPlayer, kNorth);
        PlayStepMeaning m = WonMeaning(kOutlookSurelyLost);
        m.AntiSqueezeSignal = 2;
        ApplyDeductionRule15(At(1, view, kLevel90, m));
        const bool read = view == kViewCommon;
        EXPECT_EQ(CellOf(view, kLevel90, kClubs, kKing) == kEast, read) << view;
        EXPECT_EQ(Excludes(view, kLevel90, kClubs, kAce, kEast), read) << view;
    }
}

// A master card thrown on the partner's trick shows the next lower card, at
// 90%; the 70% level leaves that reading to the level above.
TEST_F(LateDeductions, MasterDiscardShowsTheNextLowerCard)
{
    for (int level : {kLevel90, kLevel70}) {
        Start(Deal("7D 8D 9H JH AH TH KH QH", "AC TC 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                   "KD TD AD QC KC 7C 8C QS"),
              CardOptions{}, {{kDiamonds, kSeven}, {kClubs, kAce}});
        PlayStepMeaning m = WonMeaning();
        m.MasterClass = 20;
        ApplyDeductionRule20(At(1, kViewCommon, level, m));
        EXPECT_EQ(CellOf(kViewCommon, level, kClubs, kTen) == kEast, level == kLevel90) << level;
    }
}

// South's King of spades led without trumps comes from King-Ten: the Ten is
// his. With trumps still out the lead may be anything.
TEST_F(LateDeductions, LeadBelowTheTopWithoutTrumpsComesFromASequence)
{
    for (int trump : {kNoTrump, kHearts}) {
        CardOptions o;
        o.trump = trump;
        Start(Deal("KS TS 7D 8D 9D 7C 8C 9C", "AS 7S 8S JD QD KD JC QC", "9S JS QS TD AD KC TC AC",
                   "7H 8H 9H JH QH KH TH AH"),
              o, {{kSpades, kKing}});
        ApplyDeductionRule21(At(0, kViewCommon, kLevel90, WonMeaning(kOutlookProbablyLost)));
        EXPECT_EQ(CellOf(kViewCommon, kLevel90, kSpades, kTen) == kSouth, trump == kNoTrump) << trump;
    }
}

// ---- The first lead and the early discard ----

// East's first lead of the deal is his only club when North, to move, holds
// four; the common view, knowing nobody's length, concludes nothing.
TEST_F(LateDeductions, OpeningLeadFromAnotherPlayersLongSuitIsASingleton)
{
    CardOptions o;
    o.dealer = kSouth;
    for (int view : {kViewOwn, kViewCommon}) {
        Start(Deal("9H JH AH TH KH QH 8H 7D", "7C 8D 9D JD QD 7S 8S 9S", "8C 9C JC QC KD TD AD 7H",
                   "KC TC AC JS QS KS TS AS"),
              o, {{kClubs, kSeven}});
        ASSERT_EQ(gCurrentPlayer, kNorth);
        ApplyDeductionRule22(At(0, view, kLevel70, NeutralMeaning()));
        const int certainMax = gVisionMaxCount[view][kLevel100][kEast][kClubs];
        EXPECT_EQ(gVisionMaxCount[view][kLevel70][kEast][kClubs], view == kViewOwn ? 0 : certainMax) << view;
    }
}

// A small club thrown with eight cards in hand, the Ace still out: the Ten
// is guarded, so a player left one club at most does not hold it.
TEST_F(LateDeductions, EarlyDiscardUnderTheTenDeniesABareTen)
{
    for (int maxClubs : {1, 3}) {
        Start(Deal("7D 8D 9H JH AH TH KH QH", "7C 8C 9C JC 7S 8S 9S JS", "9D JD QD 7H 8H AS TS KS",
                   "KD TD AD QC KC TC AC QS"),
              CardOptions{}, {{kDiamonds, kSeven}, {kClubs, kEight}});
        PlayStepContext& c = At(1, kViewCommon, kLevel70, NeutralMeaning());
        gVisionMaxCount[kViewCommon][kLevel70][kEast][kClubs] = maxClubs;
        ApplyDeductionRule26(c);
        EXPECT_EQ(Excludes(kViewCommon, kLevel70, kClubs, kTen, kEast), maxClubs == 1) << maxClubs;
    }
}

}  // namespace
