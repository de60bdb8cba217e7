// The user's level at Belote, asked before the first games: it sets the
// computer players' strategy, the North-South advantage and the comparison.
#pragma once

// Easy levels give North-South an advantage (and skip the tip that explains
// it, when it would come first); the strong level plays without one.
void PresetAdvantageForLevel(bool easy);
