#include "ai/vision/decision_memo.h"

#include <cstring>

#include "ai/vision/vision_table.h"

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

namespace {

bool AreLevelsAlike(int view, int a, int b)
{
    return std::memcmp(gVisionTable[view][a], gVisionTable[view][b], sizeof gVisionTable[view][a]) == 0 &&
           std::memcmp(gVisionMinCount[view][a], gVisionMinCount[view][b], sizeof gVisionMinCount[view][a]) == 0 &&
           std::memcmp(gVisionMaxCount[view][a], gVisionMaxCount[view][b], sizeof gVisionMaxCount[view][a]) == 0 &&
           std::memcmp(gVisionExactCount[view][a], gVisionExactCount[view][b], sizeof gVisionExactCount[view][a]) == 0;
}

DecisionMemoEntry<bool> gLevels70And90Alike[kViewCount];

}  // namespace

int GetKeptLevel(int view, int level)
{
    if (level != kLevel70 || !IsDecisionMemoOpen() || view < 0 || view >= kViewCount) return level;
    DecisionMemoEntry<bool>& alike = gLevels70And90Alike[view];
    if (!alike.IsCurrent()) alike.Keep(AreLevelsAlike(view, kLevel70, kLevel90));
    return alike.value ? kLevel90 : kLevel70;
}
