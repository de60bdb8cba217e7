/*
 * Moves the current deal number within the open file and loads the deal it names. Commands go
 * through MoveTo, which applies the file's presentation first; typed numbers and the scroll thumb
 * go through GoToDealNumber, which does not. Both leave the number unchanged when the file check
 * fails. The rest derives the states of commands, boxes and scroll bar from gDealFileMode,
 * gDealCount and gCurrentDealNumber, so it has to run again after these change.
 */
#include "files/deal_navigation_commands.h"

#include <algorithm>
#include <cwctype>

#include "engine/deal_model.h"
#include "display/big_buttons.h"
#include "files/deal_file_commands.h"
#include "files/deal_number_boxes.h"
#include "platform/platform.h"
#include "files/deal_file_state.h"
#include "files/deal_reader.h"
#include "files/settings_keys.h"
#include "shell/full_screen.h"
#include "resources/string_helpers.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"

namespace {

// The values equal the Windows SB_ codes, so the code of a scroll message can be passed on
// unchanged.
constexpr int kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3;
constexpr int kScrollThumbPosition = 4, kScrollThumbTrack = 5, kScrollTop = 6, kScrollBottom = 7;
constexpr int kWheelNotch = 120;

// A move by command: in deal-file mode, only when it changes the deal.
void MoveTo(int number)
{
    // A step off either end stops here: from deal 1 the previous number is 0. The file is checked
    // only once a real move is certain.
    if (!gDealFileMode || number < 1 || number > gDealCount || number == gCurrentDealNumber) return;
    if (!CheckCurrentFileValid(true)) return;
    gCurrentDealNumber = number;
    // Comes before the load, so the deal is loaded with the view options already set.
    ApplyPresentationOnDealChange();
    LoadCurrentFileDeal();
}

}  // namespace

void GoToPreviousDeal() { MoveTo(gCurrentDealNumber - 1); }
void GoToNextDeal() { MoveTo(gCurrentDealNumber + 1); }
void GoToFirstDeal() { MoveTo(1); }
void GoToLastDeal() { MoveTo(gDealCount); }
// Near the ends the jump is shortened: from deal 4 it goes to 1, and from 1 it stays, since the
// number is then unchanged.
void GoBackTenDeals() { MoveTo(std::max(1, gCurrentDealNumber - 10)); }
void GoForwardTenDeals() { MoveTo(std::min(gDealCount, gCurrentDealNumber + 10)); }

void GoToDealNumber(int number)
{
    // The count must be at least 1 here, as std::clamp needs its lower bound not above the upper.
    if (!gDealFileMode || gDealCount < 1) return;
    number = std::clamp(number, 1, gDealCount);
    if (number == gCurrentDealNumber || !CheckCurrentFileValid(true)) return;
    // Reached only for a real change, so asking for the deal already shown disarms nothing.
    DisarmAllDelays();
    gCurrentDealNumber = number;
    LoadCurrentFileDeal();
}

void GoToTypedDealNumber(const wchar_t* typed)
{
    if (!typed || !*typed) return;
    // Any character that is not a digit drops the whole text: "-3" and "12a" leave the deal as it
    // is.
    for (const wchar_t* c = typed; *c; ++c)
        if (!std::iswdigit(*c)) return;
    GoToDealNumber(std::max(1, ParseInt(typed)));
}

void OnDealScrollBar(int code, int position)
{
    switch (code) {
    case kScrollLineUp: GoToPreviousDeal(); break;
    case kScrollLineDown: GoToNextDeal(); break;
    case kScrollPageUp: GoBackTenDeals(); break;
    case kScrollPageDown: GoForwardTenDeals(); break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: GoToDealNumber(position); break;
    case kScrollTop: GoToFirstDeal(); break;
    case kScrollBottom: GoToLastDeal(); break;
    default: break;
    }
    // Done even when no move took place, which puts a dragged thumb back on the current deal.
    UpdateDealScrollBar();
}

void OnDealMouseWheel(int wheelDelta)
{
    if (!gDealFileMode || gDealCount < 2) return;
    // Turns smaller than a notch are ignored and not added up, and a larger one still moves one
    // deal: -360 goes one deal forward.
    if (wheelDelta <= -kWheelNotch) GoToNextDeal();
    else if (wheelDelta >= kWheelNotch) GoToPreviousDeal();
    UpdateDealScrollBar();
}

void ApplyPresentationOnDealChange()
{
    if (!gHeaderApplyPresentation) return;
    ApplyFilePresentation();
    RestoreFileViewOptions();
}

void UpdateDealNavigationCommands()
{
    EnableCommand(3200, gDealFileMode && gCurrentDealNumber > 1);
    EnableCommand(1028, gDealFileMode && gCurrentDealNumber > 1);
    EnableCommand(3201, gDealFileMode && gCurrentDealNumber < gDealCount);
    EnableCommand(1029, gDealFileMode && gCurrentDealNumber < gDealCount);
    EnableCommand(1000, true);
    EnableCommand(1001, true);
    EnableCommand(114, true);
    CheckCommand(114, gShowFullFilePaths);
    EnableCommand(1003, gDealFileMode);
    EnableCommand(115, gDealFileMode);
    // These are the reverse of the others: available only outside deal-file mode.
    for (int id = 452; id <= 454; ++id) EnableCommand(id, !gDealFileMode);
    UpdateDealFileCommands();
    ShowDealNumberInBoxes();
    UpdateDealScrollBar();
}

void UpdateDealScrollBar()
{
    if (!gDealScrollBar) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The page is set each time, so leaving touch mode resets it to the 0 of the empty structure.
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = 1;
    info.nPos = gCurrentDealNumber;
    if (gTouchActive) {
        // A large thumb that still reaches the last deal.
        info.nPage = static_cast<UINT>(gDealCount / 2);
        // Windows stops the thumb at nMax - nPage + 1. With 40 deals the page is 20 and nMax 59,
        // so the last position is 40.
        info.nMax = gDealCount + static_cast<int>(info.nPage) - 1;
    } else {
        info.nMax = gDealCount;
    }
    if (gDealCount <= 1) info.nMin = std::max(gDealCount, 1);
    SetScrollInfo(gDealScrollBar, SB_CTL, &info, TRUE);
    EnableWindow(gDealScrollBar, gDealFileMode && gDealCount > 1);
    ShowWindow(gDealScrollBar, gDealFileMode ? SW_SHOW : SW_HIDE);
}

void UpdateDealFileCommands()
{
    // Two of the commands also serve a deal of the running game, while it is reviewed or replayed.
    const bool gameDealShown = gGameInProgress && (gReviewMode || gDealIsReplay);
    EnableCommand(1002, gDealFileMode || gameDealShown);
    EnableCommand(1005, gDealFileMode || gameDealShown);
    for (int id : {1007, 1010, 1011, 1012, 3205, 3206, 1006, 3204}) EnableCommand(id, gDealFileMode);
    for (int id : {1004, 113, 1008}) EnableCommand(id, gDealFileMode && gDealCount > 0);
}
