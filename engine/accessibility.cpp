/*
 * Decides from the shared settings and turn state when the accessibility selection applies and
 * when the validating key may act, and counts the two clicks that close an information box.
 */
#include "engine/accessibility.h"

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "shell/delay_slots.h"

int IsAccessibilitySelectionOn() { return gAccessibilitySelection && !gDealFileMode ? 1 : 0; }

int IsAccessibilitySelectionType(int type)
{
    return IsAccessibilitySelectionOn() && gAccessibilityType == type ? 1 : 0;
}

int AreAutoMeldSelectionsProtected() { return gProtectAutoMeldSelection && IsAccessibilitySelectionOn() ? 1 : 0; }

int CanValidateWithKey()
{
    if (gReviewMode) return 0;
    // This call comes before the turn tests because it acts: a delay it skips settles the answer,
    // whoever's turn it is.
    if (SkipCurrentDelay()) return 1;
    if (gCurrentPlayer != kSouth) return 0;
    if (gBiddingPhase) return CanUserBidForPlayer(kSouth);
    if (gCardPlayPhase) return CanUserPlayForPlayer(kSouth);
    return 0;
}

std::uint8_t gInfoBoxActivated = 0;
std::uint8_t gInfoBoxMouseDown = 0;

int CloseDialogOnAccessibilityClick(HWND dialog)
{
    if (!IsAccessibilitySelectionOn() || dialog == nullptr) return 0;
    if (!gInfoBoxActivated) {
        gInfoBoxActivated = 1;
        return 0;
    }
    gInfoBoxActivated = 0;
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return 1;
}
