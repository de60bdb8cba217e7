#include "engine/accessibility.h"

#include "files/deal_file_state.h"
#include "files/settings_keys.h"

int IsAccessibilitySelectionOn() { return gAccessibilitySelection && !gDealFileMode ? 1 : 0; }

int IsAccessibilitySelectionType(int type)
{
    return IsAccessibilitySelectionOn() && gAccessibilityType == type ? 1 : 0;
}

int AreAutoMeldSelectionsProtected() { return gProtectAutoMeldSelection && IsAccessibilitySelectionOn() ? 1 : 0; }
