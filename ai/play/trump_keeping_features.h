// Why the player should not draw the trumps now.
#pragma once

#include <cstdint>

extern int gNoTrumpDrawReason;      // 0 none, 1-8 the first reason found

void BuildNoTrumpDrawReason();
