// What the warnings about the user's own bids leave behind for the displays:
// the bid the user was warned about in this turn and the bid he made despite
// a warning, the gravity of each warning code, whether a gravity is shown,
// and the colour that stands for each gravity.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// WarningLevel
constexpr int kWarningNone = 0, kWarningWeak = 1, kWarningStrong = 2, kWarningCritical = 3;

extern int gWarnedBidCode;       // the bid a warning was shown for in this turn, 25 none
extern int gWarnedBidLevel;      // that bid's value code, 25 none
extern int gWarnedBidGravity;    // its WarningLevel
extern int gWarnedBidIndex;      // auction index of a bid made despite a warning, -1 none
// The card played despite a warning: its play step (-1 none), suit and slot (25 none), gravity.
extern int gWarnedCardStep;
extern int gWarnedCardSuit;
extern int gWarnedCardSlot;
extern int gWarnedCardGravity;
extern std::uint8_t gReturnedFromWarning;   // the user went back after a warning
// The header of the open deal file or prepared game allows warnings.
extern std::uint8_t gHeaderAllowWarnings;

int GetWarningLevelOfCode(int code);
// Whether warnings of that gravity are shown: never for none; always in a
// prepared game whose file allows them; else the user's setting.
bool IsWarningLevelEnabled(int level);
// The shared brush of a gravity: red for critical, yellow for strong, cyan otherwise.
HBRUSH GetWarningLevelBrush(int level);
