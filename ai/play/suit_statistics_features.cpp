#include "ai/play/suit_statistics_features.h"

int gOppTeamMaxInSuit[3][4];
int gSureTricksPlain[3][4];
int gLongTricksPlain[3][4];
int gSureTricksBound[3][4];
int gLongTricksBound[3][4];
