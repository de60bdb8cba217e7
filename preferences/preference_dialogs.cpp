// Minimal bodies until the preference dialogs are built.
#include "preferences/preference_dialogs.h"

int gGeneralPrefsPage = 1;
int gRulePreferencesPage = 1;

void ShowGeneralPreferencesDialog() {}
void ShowRulePreferencesDialog() {}
