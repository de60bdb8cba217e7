// Entries of the two preference dialogs.
#pragma once

extern int gGeneralPrefsPage;
extern int gRulePreferencesPage;

void ShowGeneralPreferencesDialog();
void ShowRulePreferencesDialog();
