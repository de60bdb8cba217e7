// The rule runs over the candidate cards and the choice of a card from the
// selection they leave.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"
#include "ai/vision/play_queries.h"
#include "engine/deal_model.h"

namespace {

// Runs small token scripts over the global candidate table and checks the selection, the chosen
// card and the explanations they leave. The fixture lays out four legal cards; each test changes a
// field or two, runs a script, then reads the selection or lets a choice function turn it into a
// card. All results sit in globals that the next run overwrites, so a choice has to follow its own
// run directly.
constexpr int kLevelField = 217;  // a level triple: 217 (70%), 218 (90%), 219 (100%)

class CardRuleRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the bidding phase on, level triples are read at their own index, and the levels tested
    // here would have no effect.
    gBiddingPhase = 0;
    std::memset(gCandidateCards, 0, sizeof gCandidateCards);
    gCandidateCount = 4;
    for (int row = 0; row < gCandidateCount; ++row) {
      gCandidateCards[row].field[kCardFieldLegal] = 1;
      // The rows get suits 0, 0, 1, 1 and slots 2 to 5, so a test can work back from slot 5 to row
      // 3.
      gCandidateCards[row].field[kCardFieldCardSuit] = row / 2;
      gCandidateCards[row].field[kCardFieldCardSlot] = 2 + row;
    }
    gFirstLegalCandidate = 0;
    ClearExplanations();
  }
  std::vector<int> Explanations() const {
    return std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount);
  }
};

TEST_F(CardRuleRunsTest, AllLevelsReadsFromCertainDownToSeventyPercent) {
  gCandidateCards[2].field[kLevelField] = 1;  // holds only at 70%
  const int script[] = {kLevelField, kTokEqualConst, 1, kTokEndClauses, kTokId, 20650, kTokEndRule, kTokEndScript};
  RunCardRuleScriptAllLevels(script);
  ASSERT_EQ(gRuleSelCount, 1);
  EXPECT_EQ(gRuleSelRows[0], 2);
  EXPECT_EQ(gRuleRun.defaultLevel, 0);
  // Stopping at 90% leaves the 70% value unread, so nothing is selected.
  RunCardRuleScriptFromLevel(script, 2, 1);
  EXPECT_EQ(gRuleSelCount, 0);
  RunCardRuleScript(script, 0);
  EXPECT_EQ(gRuleSelCount, 1);
  // The test form returns whether a row was selected and empties the selection again.
  EXPECT_EQ(TestCardRuleScript(script, 0), 1);
  EXPECT_EQ(gRuleSelCount, 0);
  EXPECT_EQ(TestCardRuleScript(script, 1), 0);
}

TEST_F(CardRuleRunsTest, TiedCardsAreChosenByTheDealAndExplained) {
  // Rows 1-3 tie on the key; row 0 fails the clause.
  gCandidateCards[0].field[kCardFieldCardSlot] = 0;
  const int script[] = {kCardFieldCardSlot, kTokGreaterConst, 1, kTokEndClauses, kTokId, 20540,
                        kCardFieldLegal, kTokKeyMax, kTokEndRule, kTokEndScript};
  RunCardRuleScript(script, 1);
  ASSERT_EQ(gRuleSelCount, 3);
  // Taken before the choice, from the same deal-dependent function, so the expected row follows
  // the current deal.
  int expectedRow = gRuleSelRows[PickDealDependentIndex(3)];
  ChooseCardFromSelection();
  EXPECT_EQ(gChosenCardCandidate, expectedRow);
  EXPECT_EQ(gChosenCardSuit, expectedRow / 2);
  EXPECT_EQ(gChosenCardSlot, 2 + expectedRow);
  EXPECT_EQ(Explanations(), (std::vector<int>{20540, kExplainRandomCard}));

  // The same deal gives the same card; picking leaves the explanations alone.
  ClearExplanations();
  RunCardRuleScript(script, 1);
  PickCardFromSelection();
  EXPECT_EQ(gChosenCardCandidate, expectedRow);
  EXPECT_EQ(gExplanationCount, 0);
}

TEST_F(CardRuleRunsTest, SingleRowAndEmptySelection) {
  const int pickRow3[] = {kCardFieldCardSlot, kTokEqualConst, 5, kTokEndClauses, kTokId, 20541,
                          kTokId, 20542, kTokEndRule, kTokEndScript};
  RunCardRuleScript(pickRow3, 1);
  ChooseCardFromSelection();
  EXPECT_EQ(gChosenCardCandidate, 3);
  // A single row needs no random pick, so kExplainRandomCard is absent.
  EXPECT_EQ(Explanations(), (std::vector<int>{20541, 20542}));

  const int pickNone[] = {kCardFieldCardSlot, kTokEqualConst, 9, kTokEndClauses, kTokEndRule, kTokEndScript};
  // Row 1 rather than 0, so that the fallback cannot be mistaken for a default.
  gFirstLegalCandidate = 1;
  RunCardRuleScript(pickNone, 1);
  ChooseCardFromSelection();
  EXPECT_EQ(gChosenCardCandidate, 1);
  // The list was not cleared in between: the error id replaces 20541 and 20542.
  EXPECT_EQ(Explanations(), std::vector<int>{kExplainCardError});
}

}  // namespace
