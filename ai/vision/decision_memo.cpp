#include "ai/vision/decision_memo.h"

// Generation 0 is never opened, so zero-initialised entries are stale.
std::uint32_t gDecisionMemoGeneration;
bool gDecisionMemoOpen;
bool gDecisionMemoAllowed = true;

DecisionMemoScope::DecisionMemoScope() : opened_(!gDecisionMemoOpen && gDecisionMemoAllowed)
{
    if (!opened_) return;
    if (++gDecisionMemoGeneration == 0) ++gDecisionMemoGeneration;
    gDecisionMemoOpen = true;
}

DecisionMemoScope::~DecisionMemoScope()
{
    if (!opened_) return;
    gDecisionMemoOpen = false;
    // A value kept now must not look current to the next scope.
    if (++gDecisionMemoGeneration == 0) ++gDecisionMemoGeneration;
}
