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

// The level under which a query of the view at this level is kept: 90% for
// 70% while the decision's view holds the same cells and suit counts at both,
// so that a query reading only those (and whether its level is 100%) is
// computed once for the two. Any other level is its own.
int GetKeptLevel(int view, int level);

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
