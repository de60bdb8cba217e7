/*
 * Copies the current view options to the globals kept for the active mode, and moves the play from
 * step speed 0 to speed 1 when a taker exists and South alone is visible and user-played.
 */
#include "files/view_options.h"

#include "engine/deal_model.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"

void StoreViewOptionsForMode()
{
    if (gDealFileMode) {
        gStudySouthComputer = gSouthByComputer != 0;
        gStudyAllHandsVisible = gAllHandsVisible != 0;
        gStudyInfoPanelMode = gInfoPanelMode;
        return;
    }
    gGameInfoPanelMode = gInfoPanelMode;
}

void LeaveStepSpeed(bool run)
{
    if (gPlaySpeed != 0 || gTaker == kAllPassed || gAllHandsVisible || gSouthByComputer) return;
    gPlaySpeed = 1;
    gPaused = run ? 0 : 1;
}

void MarkDealRecordExtended()
{
    gDealEditState = 2;
    if (gDealFileMode) LeaveStepSpeed(true);
}
