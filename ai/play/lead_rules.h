// The card rules of the player who leads to a trick.
#pragma once

// In the Lead situation: clears the selection, runs the lead list, chooses.
void RunLeadRules();
