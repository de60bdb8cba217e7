// The three computer-level presets offered at start-up ("Débutant", "Moyen",
// "Fort"): each writes one copy (in force or preference) of the strategy
// options and changes nothing else.
#pragma once

#include "files/rule_options.h"

enum ComputerLevel { kLevelBeginner = 0, kLevelIntermediate = 1, kLevelStrong = 2 };

void ApplyLevelPreset(ComputerLevel level, RuleOptionCopy copy);
void ApplyBeginnerPreset(RuleOptionCopy copy);
void ApplyIntermediatePreset(RuleOptionCopy copy);
void ApplyStrongPreset(RuleOptionCopy copy);
