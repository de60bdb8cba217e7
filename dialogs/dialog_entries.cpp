// Minimal bodies until these dialogs are built.
#include "engine/scoring_explanation.h"
#include "dialogs/dialog_entries.h"

void ShowBeloteLevelDialog() {}
void ShowStatisticsDialog() {}
void ShowScoringDetailDialog() { OpenScoringExplanationDialog(); }
void ResetSessionStatistics() {}
