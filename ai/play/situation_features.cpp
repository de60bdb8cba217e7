#include "ai/play/situation_features.h"

int gHandCount;
int gTrickPosition;
int gOwnTrumpCount;
int gOppTeamMaxTrumps[3];
int gNextMaxTrumps[3];
int gNextPartnerMaxTrumps[3];
