// The ruff lists on hand-built candidate tables: which row decides, with
// which card and which explanations.
#include <gtest/gtest.h>

#include "ai/play/card_features.h"
#include "ai/play/ruff_rules.h"
#include "tests/ai/rule_list_fixture.h"

namespace {

using namespace rule_list_fixture;

constexpr int k70 = 0, k90 = 1, k100 = 2;

class RuffRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuleFacts();
    // West led a club, which South cannot follow; clubs still win the trick.
    gLedSuit = gMasterSuit = kClubs;
    gMasterSlot = kAce;
    gTrickMaster = kWest;
    gTrickPosition = 2;
  }
  // Common fields of every record once the table is complete.
  void Situation() {
    FinishTable();
    SetAll(kCardFieldMasterSuit, gMasterSuit);
    SetAll(kCardFieldContractTrump, gTrump);
    SetAll(kCardFieldTrickPosition, gTrickPosition);
  }
  int Chosen() const { return gChosenCardCandidate; }
};

TEST_F(RuffRulesTest, CannotWinListSkipsTheHighRuffBelowStrategyTwo) {
  // Two trumps, neither wins: the King could force the opponents up; else the
  // cheapest ruff.
  const int seven = AddCard(kHearts, kSeven);
  const int king = AddCard(kHearts, kKing);
  Situation();
  Set(king, kCardFieldIsTopOfSuit, 1);
  Set(king, kCardFieldTeamRun, 1);
  Set(king, kCardFieldPartnerTouching, 1);
  SetAll(kCardFieldNextHoldsOneAboveTop, 1);
  SetAll(kCardFieldTrickPosition, 3);
  SetAll(kCardFieldOutlook, 3);

  struct Case { int strategy; int card; std::vector<int> ids; };
  const Case cases[] = {{3, king, {20707}}, {2, king, {20707}}, {1, seven, {20704}}, {0, seven, {20704}}};
  for (const Case& c : cases) {
    gRuleCardPlayLevel.current = c.strategy;
    ClearExplanations();
    RunForcedTrumpRules();
    EXPECT_EQ(Chosen(), c.card) << "strategy " << c.strategy;
    EXPECT_EQ(Explanations(), c.ids) << "strategy " << c.strategy;
  }
}

// The player can win with a trump; a diamond he holds is not legal.
class CanWinTrumpTest : public RuffRulesTest {
 protected:
  void SetUp() override {
    RuffRulesTest::SetUp();
    AddCard(kDiamonds, kKing, false);
    seven = AddCard(kHearts, kSeven);
    ace = AddCard(kHearts, kAce);
    Situation();
    gLegalWon = 1;
    for (int i = 1; i < gCandidateCount; ++i) {
      Set(i, kCardFieldOutlook, 1);
      Set(i, kCardFieldIsSureWinner, 1);
      Set(i, kCardFieldSureTricks, 1);
      Set(i, kCardFieldOutlookTeamWins, 1);
    }
  }
  int seven = -1, ace = -1;
};

TEST_F(CanWinTrumpTest, LastRowRunsItsScriptsUnlessThePartnerWinsEarlyBesideAMasterTrump) {
  // Every script of the last row but the last passes over this table; the last
  // takes the cheapest trump.
  Set(ace, kCardFieldHigherOppPossible, 1);
  RunForcedTrumpRules();
  EXPECT_EQ(Chosen(), seven);
  EXPECT_EQ(Explanations(), std::vector<int>{20714});

  // The partner surely wins with some legal card, second to play, and the top
  // trump is master: the partner row runs instead, and here selects nothing.
  gLegalSurelyWonByPartner = 1;
  Set(ace, kCardFieldHigherOppPossible, 0);
  ClearExplanations();
  RunForcedTrumpRules();
  EXPECT_EQ(Explanations(), std::vector<int>{kExplainCardError});
  EXPECT_EQ(Chosen(), seven) << "the first legal card";

  // Third to play, the partner row gives way to the last row again.
  gTrickPosition = 3;
  ClearExplanations();
  RunForcedTrumpRules();
  EXPECT_EQ(Explanations(), std::vector<int>{20714});
}

TEST_F(CanWinTrumpTest, MasterTrumpUnderTheUndertrumpRuleNeedsTheOption) {
  gSelfHoldsTopTrump = 1;
  gOppTeamMaxTrumps[k100] = 1;
  gLegalUndecidedTrumpWin = 1;
  Set(ace, kCardFieldOutlookSelfWins, 1);
  SetAll(kCardFieldOutlookTeamWins, 1);
  // Nothing but the master-trump row selects over this table.
  SetAll(kCardFieldSureTricks, 0);
  SetAll(kCardFieldIsSureWinner, 1);
  for (int on : {1, 0}) {
    gRuleMustUndertrump.current = on;
    ClearExplanations();
    RunForcedTrumpRules();
    if (on) {
      EXPECT_EQ(Chosen(), ace);
      EXPECT_EQ(Explanations(), std::vector<int>{20714});
    } else {
      EXPECT_EQ(Explanations(), std::vector<int>{kExplainCardError});
    }
  }
}

TEST_F(CanWinTrumpTest, OnlyTrumpsInHandPlayTheSmallTrumpForTheLastTrick) {
  // Without the diamond: two trumps, the master among them, and the next
  // player cannot overtrump.
  ResetRuleFacts();
  RuffRulesTest::SetUp();
  seven = AddCard(kHearts, kSeven);
  ace = AddCard(kHearts, kAce);
  Situation();
  gLegalWon = 1;
  gSelfHoldsTopTrump = 1;
  SetAll(kCardFieldHigherOppPossible, 2);
  RunForcedTrumpRules();
  EXPECT_EQ(Chosen(), seven);
  EXPECT_EQ(Explanations(), std::vector<int>{20728});

  // Below strategy 2 that row is skipped: the last script of the last row
  // takes the cheapest trump for another reason.
  gRuleCardPlayLevel.current = 1;
  SetAll(kCardFieldSureTricks, 1);
  ClearExplanations();
  RunForcedTrumpRules();
  EXPECT_EQ(Chosen(), seven);
  EXPECT_EQ(Explanations(), std::vector<int>{20729});
}

TEST_F(RuffRulesTest, OpponentsCanRuffTheWinnerUnlessTheirTrumpsAreShort) {
  AddCard(kHearts, kSeven);
  AddCard(kHearts, kEight);
  Situation();
  auto& most = gVisionMaxCount[kViewOwn][k70];
  auto& least = gVisionMinCount[kViewOwn][k70];
  most[kSouth][kHearts] = least[kSouth][kHearts] = 4;
  struct Case { int eastTrumps; bool onlyTeamWins; int ownRun; int expected; };
  const Case cases[] = {
      {0, true, 1, 0},   // no trump after the player
      {1, false, 1, 1},  // the other team too may win: a ruff is assumed
      {1, true, 3, 0},   // three master trumps and four trumps cover one opposing trump
      {1, true, 1, 0},   // one trump, no higher than the player's run
      {2, true, 1, 1},   // two trumps beat a run of one
  };
  for (const Case& c : cases) {
    most[kEast][kHearts] = c.eastTrumps;
    least[kEast][kHearts] = c.eastTrumps > 0 ? 1 : 0;
    gOnlyTeamWinner[k70][kSouth] = c.onlyTeamWins ? 1 : 0;
    Set(0, kCardFieldTopRun, c.ownRun);
    gWinnerSuits[k70][0] = kClubs;
    EXPECT_EQ(OpponentsCanRuffWinner(k70, kSouth), c.expected)
        << c.eastTrumps << " " << c.onlyTeamWins << " " << c.ownRun;
  }
}

// A free choice where trumps are legal: South may ruff his partner's trick.
class RuffOrDiscardTest : public RuffRulesTest {
 protected:
  void SetUp() override {
    RuffRulesTest::SetUp();
    gTrickMaster = kNorth;
    seven = AddCard(kDiamonds, kSeven);
    ten = AddCard(kDiamonds, kTen);
    jack = AddCard(kHearts, kTrumpJackSlot);
    Situation();
    gLegalWon = 1;
    gLegalPlainPartnerWinsPlain = 1;
    gPartnerMinTrumps[k90] = 1;
    gOppTeamMaxTrumps[k100] = 1;
    Set(jack, kCardFieldOutlookSelfWins, 1);
    Set(jack, kCardFieldOutlook, 2);
    Set(jack, kCardFieldTopPartnerTouching, 1);
  }
  int seven = -1, ten = -1, jack = -1;
};

TEST_F(RuffOrDiscardTest, DoubleRuffPlayNeedsTheUndertrumpOption) {
  RunRuffOrDiscardRules();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], jack);
  EXPECT_EQ(std::vector<int>(gRuleSelIds, gRuleSelIds + gRuleSelIdCount), std::vector<int>{20735});

  gRuleMustUndertrump.current = 0;
  gRuleSelCount = 0;
  RunRuffOrDiscardRules();
  EXPECT_EQ(gRuleSelCount, 0) << "the discard lists decide";
}

TEST_F(RuffOrDiscardTest, LockedEndgameThrowsTheBiggestCard) {
  gEndgameLocked[k70] = 1;
  gLegalWonByPartner = 1;
  SetAll(kCardFieldEndgameLocked, 1);
  RunRuffOrDiscardRules();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], jack);
  EXPECT_EQ(std::vector<int>(gRuleSelIds, gRuleSelIds + gRuleSelIdCount), std::vector<int>{20726});

  // The Jack surely lost at 100% is passed over: the Ten goes, as a discard.
  Set(jack, kCardFieldOutlook, 4);
  gRuleSelCount = 0;
  RunRuffOrDiscardRules();
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], ten);
  EXPECT_EQ(std::vector<int>(gRuleSelIds, gRuleSelIds + gRuleSelIdCount), std::vector<int>{20608});
}

}  // namespace
