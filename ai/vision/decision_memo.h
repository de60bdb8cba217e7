// While one card decision is made, nothing writes to the vision, the deal or
// the trick: what the decision asks of them many times over (split weighings,
// probable counts, trick predictions, lists of possible trick winners) can be
// kept for its length. A scope opens a new generation; a kept value stamped
// with another generation is stale, so opening a scope forgets everything at
// once. Outside a scope every query is computed afresh.
#pragma once

#include <cstdint>

extern std::uint32_t gDecisionMemoGeneration;
extern bool gDecisionMemoOpen;
// Tests turn the keeping off to compare it with the plain computation.
extern bool gDecisionMemoAllowed;

inline bool IsDecisionMemoOpen() { return gDecisionMemoOpen; }

// Open for one card decision, after its vision is complete. A scope opened
// inside another leaves the outer one as it is.
class DecisionMemoScope {
public:
    DecisionMemoScope();
    ~DecisionMemoScope();
    DecisionMemoScope(const DecisionMemoScope&) = delete;
    DecisionMemoScope& operator=(const DecisionMemoScope&) = delete;

private:
    bool opened_;
};

// The level under which a query of the view at this level is kept when it
// reads only the cells and suit counts of one or two suits (a suit outside
// 0-3 is no suit) and never which level it is asked at: the highest level
// from this one up at which those suits' cells and counts all stay the same,
// so that the one computation serves every such level. Outside a decision
// every level is its own.
// Per view, level and suit, the highest level at or above it with the same
// cells and counts of the suit, set when a scope opens.
extern std::uint8_t gSuitKeptLevels[2][3][4];
inline int GetSuitsKeptLevel(int view, int level, int suitA, int suitB = -1)
{
    if (!IsDecisionMemoOpen() || view < 0 || view > 1 || level < 0 || level > 2) return level;
    int kept = 2;
    if (suitA >= 0 && suitA <= 3 && gSuitKeptLevels[view][level][suitA] < kept) kept = gSuitKeptLevels[view][level][suitA];
    if (suitB >= 0 && suitB <= 3 && gSuitKeptLevels[view][level][suitB] < kept) kept = gSuitKeptLevels[view][level][suitB];
    return kept;
}

// The same for one suit, read straight from the table: for callers that have
// made sure a decision is open and the view, level and suit lie in range.
inline int GetSuitKeptLevelInDecision(int view, int level, int suit) { return gSuitKeptLevels[view][level][suit]; }

// A value kept under the generation that computed it.
template <typename T>
struct DecisionMemoEntry {
    std::uint32_t generation;
    T value;
    bool IsCurrent() const { return generation == gDecisionMemoGeneration; }
    void Keep(T v)
    {
        value = v;
        generation = gDecisionMemoGeneration;
    }
};
