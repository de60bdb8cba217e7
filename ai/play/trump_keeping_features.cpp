#include "ai/play/trump_keeping_features.h"

int gNoTrumpDrawReason;
