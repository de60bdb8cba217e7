// Who controls the trumps, as the player to move sees it.
#pragma once

extern int gTrumpControlSelf;   // 0 none; higher values, firmer control by the player's team

extern int gTrumpControlOpponent;
