#include "ai/play/card_outlook_features.h"

std::uint8_t gWinnerIsTeam[3][2];
