/*
 * Marks the span of one decision with a generation number and finds which certainty levels hold
 * identical data for a suit. The outermost scope opens a new generation and fills gSuitKeptLevels,
 * which the inline lookups in the header then read; a nested scope touches nothing. The table
 * describes the vision as it stood at opening, so a later write to the vision would leave it wrong
 * until another scope opens.
 */
#include "ai/vision/decision_memo.h"

#include <cstring>

#include "ai/vision/vision_table.h"

// Generation 0 is never opened, so zero-initialised entries are stale.
std::uint32_t gDecisionMemoGeneration;
bool gDecisionMemoOpen;
bool gDecisionMemoAllowed = true;
std::uint8_t gSuitKeptLevels[2][3][4];

namespace {

bool AreSuitLevelsAlike(int view, int a, int b, int suit)
{
    if (std::memcmp(gVisionTable[view][a][suit], gVisionTable[view][b][suit], sizeof gVisionTable[view][a][suit]) != 0)
        return false;
    for (int p = 0; p < 4; ++p)
        if (gVisionMinCount[view][a][p][suit] != gVisionMinCount[view][b][p][suit] ||
            gVisionMaxCount[view][a][p][suit] != gVisionMaxCount[view][b][p][suit])
            return false;
    return true;
}

void CompareLevelsBySuit()
{
    static_assert(kViewCount == 2 && kLevel100 == 2, "the kept levels are sized for two views and three levels");
    for (int view = 0; view < kViewCount; ++view)
        for (int suit = 0; suit < 4; ++suit) {
            std::uint8_t(&kept)[3][4] = gSuitKeptLevels[view];
            kept[kLevel100][suit] = kLevel100;
            kept[kLevel90][suit] = AreSuitLevelsAlike(view, kLevel90, kLevel100, suit) ? kLevel100 : kLevel90;
            // Reusing the 90 answer set just above carries a match upward: if all three levels
            // agree, 70 is kept under 2.
            kept[kLevel70][suit] = AreSuitLevelsAlike(view, kLevel70, kLevel90, suit) ? kept[kLevel90][suit] : kLevel70;
        }
}

}  // namespace

DecisionMemoScope::DecisionMemoScope() : opened_(!gDecisionMemoOpen && gDecisionMemoAllowed)
{
    if (!opened_) return;
    if (++gDecisionMemoGeneration == 0) ++gDecisionMemoGeneration;
    gDecisionMemoOpen = true;
    CompareLevelsBySuit();
}

DecisionMemoScope::~DecisionMemoScope()
{
    if (!opened_) return;
    gDecisionMemoOpen = false;
    // A value kept now must not look current to the next scope.
    if (++gDecisionMemoGeneration == 0) ++gDecisionMemoGeneration;
}
