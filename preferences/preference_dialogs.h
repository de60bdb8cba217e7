// Entries of the two preference dialogs.
#pragma once

#include "preferences/general_preferences.h"

extern int gRulePreferencesPage;

void ShowRulePreferencesDialog();
