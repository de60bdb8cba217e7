// The card rules of a player who must, or may, play a trump on a plain suit.
#pragma once

// In the ForcedTrump situation: clears the selection, runs a trump list, chooses.
void RunForcedTrumpRules();
// The ruff-or-discard list, tried first in a free choice where trumps are legal.
void RunRuffOrDiscardRules();
