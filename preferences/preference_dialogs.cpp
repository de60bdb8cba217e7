/*
 * Defines the one shared page number, which starts at 1.
 */
#include "preferences/preference_dialogs.h"

int gRulePreferencesPage = 1;
