// The feature groups of the candidate cards, run by BuildCandidateFeatures in
// a fixed order: a later group reads what the earlier ones computed.
#pragma once

#include "ai/play/card_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/suit_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/play/trump_ruff_features.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_out_features.h"
#include "ai/play/trump_keeping_features.h"
#include "ai/play/anti_squeeze_features.h"
#include "ai/play/discard_signal_features.h"

