// Keeps the cells and the suit-count bounds of one view and level in agreement.
#pragma once

#include <cstdint>

// Set by every bound or cell the propagation changes; it loops while set.
extern std::uint8_t gVisionChanged;
// Counts the propagations: every writer of a level propagates it after its
// change, so a reader that saw the same count saw the same level.
extern std::uint32_t gPropagationCount;

// Applies the consistency rules to a fixpoint.
void PropagateVision(int view, int level);

// The two bound writers: a value that would cross the other bound is ignored.
void RaiseMinBound(int& min, int& max, int n);
void LowerMaxBound(int& min, int& max, int n);
