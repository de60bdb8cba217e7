/*
 * Keeps one global list of text ids in call order; starting or clearing it only resets the count.
 */
#include "ai/rules/explanation_list.h"

#include "engine/deal_model.h"

int gExplanationCount = 0;
int gExplanationIds[kExplanationCapacity] = {};

void SetExplanation(int id) {
  gExplanationCount = 0;
  AddExplanation(id);
}

void AddExplanation(int id) {
  // The count is a writable global, so a negative value is refused too; it would index before the
  // array.
  if (gExplanationCount < 0 || gExplanationCount >= kExplanationCapacity) return;
  gExplanationIds[gExplanationCount++] = id;
}

void ClearExplanations() { gExplanationCount = 0; }

void AddCardHighlightNote() { AddExplanation(kExplainCardHighlight); }

void AddBidHighlightNote() { AddExplanation(kExplainBidHighlight); }

int IsExplanationPanelShown() { return gInfoPanelMode == 2 && (gBiddingPhase || gCardPlayPhase); }
