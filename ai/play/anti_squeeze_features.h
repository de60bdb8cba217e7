// The anti-squeeze signal: against a contract the defence cannot beat on
// tricks, the cards a discard shows the partner so that he knows which suit
// to keep.
#pragma once

extern int gAntiSqueezeMode;            // 0 none, 1 or 2
extern int gAntiSqueezeKeep[4];         // cards the partner must keep in the suit
extern int gAntiSqueezeSuitCount;
extern int gAntiSqueezeMinKeep;
extern int gAntiSqueezeSignalCode[4];   // 0, 1 or 2
extern int gAntiSqueezeSignalCount;
extern int gAntiSqueezeEarlier[4];      // earlier signal cards of the player in the suit

void BuildAntiSqueezeSignal();
int AntiSqueezeApplies();
// How many cards of the suit the partner must keep to guard it (view 0, 100%).
int PartnerGuardCount(int suit);
