// Minimal bodies until these dialogs are built.
#include "engine/scoring_explanation.h"
#include "dialogs/dialog_entries.h"

void ShowScoringDetailDialog() { OpenScoringExplanationDialog(); }
