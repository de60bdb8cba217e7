// Kept apart from the runs: the choice writes the card choice's result.
#include "ai/play/card_choice.h"
#include "ai/play/candidate_card.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"

namespace {

// Takes one of the selected rows; returns whether several tied.
bool TakeSelectedRow() {
  int pick = 0;
  if (gRuleSelCount > 1) pick = PickDealDependentIndex(gRuleSelCount);
  if (pick < 0 || pick >= gRuleSelCount) pick = 0;
  int row = gRuleSelRows[pick];
  gChosenCardCandidate = row;
  gChosenCardSuit = gCandidateCards[row].field[kCardFieldCardSuit];
  gChosenCardSlot = gCandidateCards[row].field[kCardFieldCardSlot];
  return gRuleSelCount > 1;
}

}  // namespace

void ChooseCardFromSelection() {
  if (gRuleSelCount == 0) {
    ChooseFirstLegalCardFallback();
    return;
  }
  AddSelectionIds();
  if (TakeSelectedRow()) AddExplanation(kExplainRandomCard);
}

void PickCardFromSelection() {
  if (gRuleSelCount == 0) {
    ChooseFirstLegalCardFallback();
    return;
  }
  TakeSelectedRow();
}
