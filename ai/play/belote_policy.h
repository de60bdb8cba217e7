// Whether the Belote or Rebelote that goes with the chosen card is announced,
// and which honour of the pair opens it.
#pragma once

#include <cstdint>

// Why an announcement is withheld: 0 announce, 1 Rebelote with the team going
// capot, 2 Rebelote with the contract surely down, 3 Rebelote with a strong
// risk of it, 4 Belote hidden to deceive the opponents.
enum BeloteWithholdReason : int {
    kBeloteAnnounce = 0,
    kRebeloteCapot = 1,
    kRebeloteSurelyDown = 2,
    kRebeloteRiskDown = 3,
    kBeloteDeception = 4,
};
extern int gBeloteWithholdReason;

// Decides the announcement of the chosen card; may exchange a chosen Queen and
// King of the pair.
void DecideBeloteAndSignal();
// The points the team can count on at the end of the deal; asked for the
// other team of the player to move.
int EstimateTeamPointsAtEnd(int team);
