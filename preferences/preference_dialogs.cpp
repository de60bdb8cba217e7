// The rule preferences are not built yet: their entry does nothing.
#include "preferences/preference_dialogs.h"

int gRulePreferencesPage = 1;

void ShowRulePreferencesDialog() {}
