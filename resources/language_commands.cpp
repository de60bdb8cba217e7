// Minimal bodies until the language choice is built.
#include "resources/language_commands.h"

void ShowLanguageDialog() {}
void ApplyLanguageAndSave() {}
void ApplyLegacyLanguageUpgrade() {}
