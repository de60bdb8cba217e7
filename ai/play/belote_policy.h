// Whether the Belote or Rebelote that goes with the chosen card is announced.
#pragma once

#include <cstdint>

extern int gBeloteWithholdReason;

// Decides the announcement of the chosen card; may exchange a chosen Queen and
// King of the pair.
void DecideBeloteAndSignal();
