// Choosing the language and applying it.
#pragma once

void ShowLanguageDialog();
// Applies the language and its direction to every text, repaints, saves.
void ApplyLanguageAndSave();
// Re-applies everything that depends on the language (after a change of
// language or of user).
void ApplyLanguage();
// The direction of the language file in force, applied to the main window.
void ApplyTextDirection();
void ApplyLegacyLanguageUpgrade();
