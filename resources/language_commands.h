// Choosing the language and applying it.
#pragma once

void ShowLanguageDialog();
void ApplyLanguageAndSave();
void ApplyLegacyLanguageUpgrade();
