// The lead lists on hand-built candidate tables: the trump leads and the
// refused trump draw, the high-contract Ace lead, and the plain-suit lists'
// order of rows and levels.
#include <gtest/gtest.h>

#include "ai/play/lead_rules.h"
#include "ai/play/plain_lead_rules.h"
#include "tests/ai/rule_list_fixture.h"

namespace {

using namespace rule_list_fixture;

constexpr int k70 = 0, k90 = 1, k100 = 2;

std::vector<int> SelectionIds() { return std::vector<int>(gRuleSelIds, gRuleSelIds + gRuleSelIdCount); }

class LeadRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuleFacts();
    gTrickPosition = 1;
    gPlainSuitTotal = 3;
  }
  void Situation() {
    FinishTable();
    SetAll(kCardFieldContractTrump, gTrump);
    SetAll(kCardFieldTrickPosition, 1);
    SetAll(kCardFieldLegalPlainSuits, gLegalPlainSuitCount);
  }
};

// South took in hearts and leads with two trumps and two diamonds; the
// opponents may still hold a trump.
class TrumpLeadTest : public LeadRulesTest {
 protected:
  void SetUp() override {
    LeadRulesTest::SetUp();
    gTaker = kSouth;
    gTakerPartner = kNorth;
    seven = AddCard(kDiamonds, kSeven);
    queen = AddCard(kDiamonds, kQueen);
    trumpSeven = AddCard(kHearts, kSeven);
    trumpKing = AddCard(kHearts, kKing);
    Situation();
    gTrumpsInHands = 5;
    gTrumpsNotLedYet = 1;
    gOppTeamMaxTrumps[k100] = 1;
    gOppTeamMaxTrumpsRaw[k70] = 1;
    gLoserCountPlain90 = 1;
    gPartnerHoldsTopTrump = 1;
    gTeamHoldsTopTrump = 1;
    SetAll(kCardFieldOppTeamMaxTrumpsRaw, 1);
    SetAll(kCardFieldSuitOutAfterTrick, 3);
    gNoTrumpDrawReason = 3;
  }
  int seven = -1, queen = -1, trumpSeven = -1, trumpKing = -1;
};

TEST_F(TrumpLeadTest, RefusedDrawIsExplainedOnlyWhenTheTeamHoldsTheMasterTrump) {
  // The taker's first draw is refused by the reason to keep the trumps; a
  // plain lead decides.
  RunLeadRules();
  const std::vector<int> withMaster = Explanations();
  ASSERT_GE(withMaster.size(), 2u);
  EXPECT_EQ(withMaster.front(), 20506);
  EXPECT_EQ(gChosenCardSuit, kDiamonds);

  gPartnerHoldsTopTrump = gTeamHoldsTopTrump = 0;
  ClearExplanations();
  RunLeadRules();
  EXPECT_EQ(Explanations(), std::vector<int>(withMaster.begin() + 1, withMaster.end()));

  // Without a reason the same row leads the trump.
  gNoTrumpDrawReason = 0;
  Set(trumpKing, kCardFieldOutlookTeamWins, 1);
  Set(trumpKing, kCardFieldSureTricks, 1);
  ClearExplanations();
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, trumpKing);
  EXPECT_EQ(Explanations(), std::vector<int>{20633});
}

TEST_F(TrumpLeadTest, TrumpToThePartnerForRuffsStandsAlone) {
  // The taker's draw is refused first (20506), then the lead towards the
  // partner's ruffs clears the list before its own reason.
  gOppTeamMaxTrumpsRaw[k90] = 1;
  gPartnerMaxTrumps[k90] = 2;
  gPlainLongTricks[k90] = 1;
  gHighContract = 1;
  Set(trumpSeven, kCardFieldOutlookPartnerWins, 1);
  Set(trumpKing, kCardFieldOutlookPartnerWins, 1);
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, trumpSeven);
  EXPECT_EQ(Explanations(), std::vector<int>{20656});

  // When that lead is not wanted, the refusal note stays first.
  gPartnerMaxTrumps[k90] = 0;
  ClearExplanations();
  RunLeadRules();
  ASSERT_FALSE(Explanations().empty());
  EXPECT_EQ(Explanations().front(), 20506);
}

TEST_F(LeadRulesTest, EndOfDealTrumpLeads) {
  // Three cards, two trumps: the master trump for the last trick while the
  // player before holds the last two trumps.
  gTaker = kSouth;
  gTakerPartner = kNorth;
  const int seven = AddCard(kDiamonds, kSeven);
  const int trumpSeven = AddCard(kHearts, kSeven);
  const int trumpKing = AddCard(kHearts, kKing);
  Situation();
  gTrumpsInHands = 4;
  gTrumpsNotLedYet = 1;
  gOppTeamMaxTrumps[k100] = 2;
  gVisionMinCount[kViewOwn][k90][kWest][kHearts] = 2;
  gLongTricks[k90][kDiamonds] = 1;
  for (int trump : {trumpSeven, trumpKing}) {
    Set(trump, kCardFieldOppTeamMaxTrumpsRaw, 2);
    Set(trump, kCardFieldSureTricks, 1);
    Set(trump, kCardFieldLongTricks, 1);
  }
  Set(trumpSeven, kCardFieldHigherOutCount, 2);
  Set(seven, kCardFieldHigherOutCount, 1);
  RunLeadRules();
  EXPECT_NE(Explanations(), std::vector<int>{20652}) << "a long trick in the plain suit";
  gLongTricks[k90][kDiamonds] = 0;
  ClearExplanations();
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, trumpKing);
  EXPECT_EQ(Explanations(), std::vector<int>{20652});

  // Only trumps left and no trump lead fits: the lowest trump, towards the opponent.
  ResetRuleFacts();
  gTaker = kSouth;
  const int low = AddCard(kHearts, kEight);
  AddCard(kHearts, kQueen);
  Situation();
  gTrumpsInHands = 5;
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, low);
  EXPECT_EQ(Explanations(), std::vector<int>{20691});
}

TEST_F(LeadRulesTest, LastOpposingTrumpIsDrawnUnlessAPlainCardIsExposed) {
  gTaker = kSouth;
  gTakerPartner = kNorth;
  const int seven = AddCard(kDiamonds, kSeven);
  AddCard(kDiamonds, kAce);
  const int trump = AddCard(kHearts, kKing);
  Situation();
  gTrumpsInHands = 2;
  gTrumpsNotLedYet = 1;
  gOppTeamMaxTrumps[k90] = gOppTeamMaxTrumps[k100] = 1;
  gOppTeamMaxTrumpsRaw[k90] = 1;
  gAllPlainSure[k90] = 1;
  SetAll(kCardFieldSuitsPartnerSurelyAbove90, 1);
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, trump);
  EXPECT_EQ(Explanations(), std::vector<int>{20636});

  // The next player may ruff the low diamond: the veto drops the trump lead.
  Set(seven, kCardFieldIsBottomOfSuit, 1);
  Set(seven, kCardFieldNextWillRuff, 1);
  ClearExplanations();
  RunLeadRules();
  EXPECT_NE(Explanations(), std::vector<int>{20636});
}

TEST_F(LeadRulesTest, AcesFirstRequestLeadsAnAceUnlessTheOpponentsMayRuffIt) {
  // North took with a relay capot at the second level asking for the aces
  // before trumps; South holds no trump.
  gRuleBeloteType.current = kCoinchee;
  gRuleRelayCapots.current = 1;
  gContractValue = 18;
  gBidRecords[0] = {kNorth, kBidHearts, GetSecondRelayValue()};
  gBidsRecorded = gBidPosition = 1;
  gBidMeanings[0][kMeaningKind] = 15;
  const int ace = AddCard(kDiamonds, kAce);
  const int low = AddCard(kSpades, kEight);
  Situation();
  gTrumpsInHands = 4;
  const int aceFields[][2] = {{kCardFieldOutlookSelfWins, 1}, {kCardFieldSureTricks, 1}, {kCardFieldIsTopOfSuit, 1},
                              {kCardFieldPartnerMin, 1},      {kCardFieldNoPartnerAboveTop, 1}};
  for (const auto& fv : aceFields) Set(ace, fv[0], fv[1]);
  const int lowFields[][2] = {{kCardFieldIsBottomOfSuit, 1}, {kCardFieldSureTricks, 1}, {kCardFieldPartnerMin, 1},
                              {kCardFieldOutlook, 1}};
  for (const auto& fv : lowFields) Set(low, fv[0], fv[1]);
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, ace);
  EXPECT_EQ(Explanations(), std::vector<int>{20665});
  EXPECT_EQ(gFollowedLeadRequest, 2);
  EXPECT_EQ(gFollowedLeadRequestBid, 0);

  // The opponents may still ruff, and both tests find the Ace exposed: the
  // request is not followed, and the list goes on (its master-suit lead
  // takes the Ace for its own reason).
  gOppTeamMaxTrumps[k90] = 1;
  ClearExplanations();
  RunLeadRules();
  EXPECT_EQ(gFollowedLeadRequest, 0);
  EXPECT_EQ(gFollowedLeadRequestBid, -1);
  // Without the second test the request stands.
  Set(low, kCardFieldOutlook, 0);
  ClearExplanations();
  RunLeadRules();
  EXPECT_EQ(gFollowedLeadRequest, 2);
}

TEST_F(LeadRulesTest, HighContractAceLeadFollowsNoRequest) {
  gRuleBeloteType.current = kCoinchee;
  gTaker = kSouth;
  gTakerPartner = kNorth;
  gContractValue = 19;
  const int ace = AddCard(kDiamonds, kAce);
  AddCard(kSpades, kSeven);
  AddCard(kHearts, kNine);
  Situation();
  gTrumpsInHands = 4;
  gOppTeamMaxTrumpsRaw[k90] = 2;
  SetAll(kCardFieldTrumpTricksLed, 2);
  SetAll(kCardFieldPartnerTensPromised, 3);
  Set(ace, kCardFieldOutlookSelfWins, 1);
  Set(ace, kCardFieldSureTricks, 1);
  Set(ace, kCardFieldTopOwnRun, 1);
  Set(ace, kCardFieldSuitCount, 2);
  gFollowedLeadRequest = 7;
  RunLeadRules();
  EXPECT_EQ(gChosenCardCandidate, ace);
  EXPECT_EQ(Explanations(), std::vector<int>{20664});
  EXPECT_EQ(gFollowedLeadRequest, 0);
  EXPECT_EQ(gFollowedLeadRequestBid, -1);
}

// No-trump play: a plain Ace and the partner's side suit.
class PlainLeadTest : public LeadRulesTest {
 protected:
  void SetUp() override {
    LeadRulesTest::SetUp();
    gTrump = kNoTrump;
    gPlainSuitTotal = 4;
    seven = AddCard(kClubs, kSeven);
    ace = AddCard(kDiamonds, kAce);
    ten = AddCard(kSpades, kTen);
    Situation();
  }
  int seven = -1, ace = -1, ten = -1;
};

TEST_F(PlainLeadTest, PartnerRuffReasonWithAPartnerWinnerSkipsTheMainList) {
  Set(ace, kCardFieldOutlookSelfWins, 1);
  Set(ace, kCardFieldSureTricks, 2);
  struct Case { int reason; int wonByPartner; bool selects; };
  for (const Case& c : {Case{0, 1, true}, Case{6, 0, true}, Case{6, 1, false}}) {
    gNoTrumpDrawReason = c.reason;
    gLegalWonByPartner = c.wonByPartner;
    gRuleSelCount = 0;
    RunMainPlainLeads();
    EXPECT_EQ(gRuleSelCount > 0, c.selects) << c.reason << " " << c.wonByPartner;
    if (c.selects) EXPECT_EQ(SelectionIds(), std::vector<int>{20665});
  }
}

TEST_F(PlainLeadTest, MasterForTheDealAsksFirstThenChoosesAmongAllMasters) {
  gTeamNeedAfterTrick = 11;
  SetAll(kCardFieldTeamNeedAfterTrick, 11);
  SetAt(ace, kCardFieldOutlookSelfWins, k100, 1);
  SetAt(ten, kCardFieldOutlookSelfWins, k100, 1);
  Set(ace, kCardFieldOutlook, 1);
  Set(ten, kCardFieldOutlook, 2);
  // The Ace alone brings 11 points; then both masters compete and the Ten,
  // surely winning, is led for the suit, not for the deal.
  RunMainPlainLeads();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], ten);
  EXPECT_EQ(SelectionIds(), std::vector<int>{20665});

  // No master brings 15 points: the row selects nothing.
  gTeamNeedAfterTrick = 15;
  SetAll(kCardFieldTeamNeedAfterTrick, 15);
  gRuleSelCount = 0;
  RunMainPlainLeads();
  EXPECT_EQ(gRuleSelCount, 0);
}

TEST_F(PlainLeadTest, VetoOfTheUnblockingRowLetsTheNextRowRun) {
  gTrumpTempo[k70] = 3;
  gSuitsSureTopPartnerShort = 1;
  gTrumpControlSelf = 1;
  gSuitsPartnerMayBeAbove = 1;
  const int f[][2] = {{kCardFieldIsTopOfSuit, 1}, {kCardFieldSureTricks, 2}, {kCardFieldOutlookSelfWins, 1},
                      {kCardFieldTopOwnRun, 1},  {kCardFieldPartnerTouching, 1}, {kCardFieldPartnerMin, 2},
                      {kCardFieldSuitCount, 2},  {kCardFieldOppMaxOfMaxes, 1}, {kCardFieldTrumpControlSelf, 1},
                      {kCardFieldOutlookPartnerWins, 1}, {kCardFieldOtherSuitsCashNotClean, 1}};
  for (const auto& fv : f) Set(ace, fv[0], fv[1]);
  // The partner may hold one card above: no veto, the unblocking lead.
  Set(ace, kCardFieldPartnerMax, 1);
  RunMainPlainLeads();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(SelectionIds(), std::vector<int>{20659});
  // The partner holds nothing above: vetoed, and the next row leads the Ace.
  Set(ace, kCardFieldPartnerMax, 0);
  gRuleSelCount = 0;
  RunMainPlainLeads();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], ace);
  EXPECT_EQ(SelectionIds(), std::vector<int>{20664});
}

TEST_F(PlainLeadTest, LevelOrdersOfThePartnerLeadsAndTheSafeExits) {
  // The partner leads try 100% first: the Ten, master only at 100%, beats the
  // Ace, master only at 70%.
  const int f[][2] = {{kCardFieldSureTricks, 1}, {kCardFieldIsSureWinner, 1}, {kCardFieldPartnerAboveMin, 1},
                      {kCardFieldIsBottomOfSuit, 1}, {kCardFieldTrumpControlSelf, 1}};
  for (int card : {ace, ten})
    for (const auto& fv : f) Set(card, fv[0], fv[1]);
  SetAll(kCardFieldOpponentFirstLeadSuit, kNone);
  SetAt(ace, kCardFieldOutlookPartnerWins, k70, 1);
  SetAt(ten, kCardFieldOutlookPartnerWins, k100, 1);
  RunPartnerSuitLeads();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], ten);
  EXPECT_EQ(SelectionIds(), std::vector<int>{20672});

  // The safe exits try 70% first: the Seven, safe at 70%, before the Ace, safe at 90%.
  SetAt(seven, kCardFieldTrumpTempo, k70, 1);
  SetAt(ace, kCardFieldTrumpTempo, k90, 1);
  gRuleSelCount = 0;
  RunSafeExitLeads();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], seven);
  EXPECT_EQ(SelectionIds(), std::vector<int>{20685});
}

TEST_F(PlainLeadTest, PlayOutTowardsThePartnerReadsNinetyPercentForTheTakerOnly) {
  gPlayOutNow = 1;
  gPlainLongTricks[k90] = 2;
  gSuitsSureTopPartnerShort = 1;
  gSuitsPartnerSurelyAbove = gSuitsPartnerSurelyAbove90 = 1;
  const int f[][2] = {{kCardFieldSureTricks, 1}, {kCardFieldPartnerAboveMin, 2}, {kCardFieldIsTopOfSuit, 1},
                      {kCardFieldLongTricks, 2}, {kCardFieldSuitCount, 1}};
  for (int card : {ace, ten})
    for (const auto& fv : f) Set(card, fv[0], fv[1]);
  // The partner surely wins the Ace's trick at 90% only, the Ten's at 70% only.
  SetAt(ace, kCardFieldOutlookPartnerWins, k90, 1);
  SetAt(ten, kCardFieldOutlookPartnerWins, k70, 1);
  struct Case { int taker; int card; };
  for (const Case& c : {Case{kSouth, ace}, Case{kNorth, ten}}) {
    gTaker = c.taker;
    gRuleSelCount = 0;
    RunPlayOutLeads();
    ASSERT_EQ(gRuleSelCount, 1) << "taker " << c.taker;
    EXPECT_EQ(gRuleSelRows[0], c.card) << "taker " << c.taker;
    EXPECT_EQ(SelectionIds(), std::vector<int>{20672});
  }
}

TEST_F(LeadRulesTest, LastResortTakesAPlainCardAndNeverATrump) {
  const int eight = AddCard(kDiamonds, kEight);
  AddCard(kDiamonds, kKing);
  AddCard(kHearts, kTrumpJackSlot);
  Situation();
  RunLastResortLead();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], eight) << "the cheapest plain card";
  EXPECT_EQ(SelectionIds(), std::vector<int>{20691});

  ResetRuleFacts();
  AddCard(kHearts, kSeven);
  AddCard(kHearts, kTrumpJackSlot);
  Situation();
  RunLastResortLead();
  EXPECT_EQ(gRuleSelCount, 0);
  ChooseCardFromSelection();
  EXPECT_EQ(Explanations(), std::vector<int>{kExplainCardError});
}

}  // namespace
