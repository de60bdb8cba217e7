#include "ai/play/trump_control_features.h"

int gTrumpControlSelf;

int gTrumpControlOpponent;
