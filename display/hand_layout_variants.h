// Two reworkings of the computed layout: East and West hands lying
// horizontally beside the trick square, and the East-West exchange of a
// right-to-left language.
#pragma once

#include <cstdint>

struct AlternateHandLayout {
    std::int32_t handWidth, step, labelBaseline;
};
extern std::uint8_t gAlternateHandLayout;
extern AlternateHandLayout gAlternateHandMetrics;

int TestAlternateHandLayout();
void ApplyAlternateHandLayout();
void MirrorLayoutRightToLeft();
