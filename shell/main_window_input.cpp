/*
 * Turns the main window's mouse, touch, wheel, key, tooltip, drawing and help messages into
 * actions on the table. RouteMainWindowInput receives them; button messages go on to
 * OnMouseButton, which picks help mode, the route that acts on the press or the one that acts on
 * the release. Both routes end in OnLeftPress or OnRightPress, where the first taker in a fixed
 * order wins. Touch and mouse share state: OnTouch sets gTouchPress and its companion flags, and
 * the button messages read them. The flags must therefore last until the release has been handled,
 * and be cleared after it.
 */
#include "shell/main_window_input.h"

#include "resources/help_topics.h"

#include "ai/vision/vision_panel.h"
#include "ai/vision/vision_table.h"

#include "display/table_tooltips.h"

#include <vector>

#include "display/action_panel.h"
#include "display/big_buttons.h"
#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "display/table_widget_hits.h"
#include "display/tablet_bar.h"
#include "display/tablet_drop_downs.h"
#include "engine/accessibility.h"
#include "engine/belote.h"
#include "engine/bidding_box.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/hand_selection.h"
#include "engine/meld_buttons.h"
#include "engine/play_modes.h"
#include "engine/rule_predicates.h"
#include "engine/sound_player.h"
#include "engine/sound_queue.h"
#include "engine/widget_clicks.h"
#include "files/deal_file_state.h"
#include "files/deal_navigation_commands.h"
#include "resources/menu_texts.h"
#include "shell/command_dispatcher.h"
#include "shell/delay_slots.h"
#include "shell/full_screen.h"
#include "shell/main_window.h"

std::uint32_t gPrevTouchContactCount = 0;
std::uint32_t gTouchPressTime = 0;

namespace {

// A finger held this long on the table takes South's last move back.
constexpr DWORD kLongPressMs = 1000;

bool IsPress(UINT message) { return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN; }

POINT UnpackPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void FocusMainWindow()
{
    if (gMainWindow != nullptr) SetFocus(gMainWindow);
}

// Ends a press: the three flags fall together, so that neither a consumed touch nor a swallowed
// click spoils the next press.
void ClearTouchPress()
{
    gTouchPress = 0;
    gTouchPressConsumed = 0;
    gSwallowClick = 0;
}

// A step back, disarming the computer's pending moves first.
void PostStepBack(bool byTrick)
{
    DisarmAllPlayDelays();
    // Posted, not sent: the step back runs from the message loop, after the present input handler
    // has finished with the press flags.
    PostMessageW(gMainWindow, WM_COMMAND, byTrick ? ID_BACK_BY_TRICK : ID_BACK, 0);
}

bool CanTakeBackByTouch() { return !IsPausedOrStepping() && !IsVeryFastPlay(); }

// The rules indicator, the tablet bar and the message bar come first.
bool WidgetTakesClick(UINT message, WPARAM keyFlags, POINT point)
{
    // Both the down and the up message count as right, because the immediate route passes the
    // press on and the release route passes the release.
    const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    return HandleWidgetClick(point.x, point.y, right, (keyFlags & MK_SHIFT) != 0);
}

}  // namespace

int IsPointInDealScrollBar(POINT point)
{
    if (gDealScrollBar == nullptr || !IsWindowVisible(gDealScrollBar)) return 0;
    const int* r = gDealScrollBarRect;   // width, height, x, y
    // The right and bottom edges are outside. With width 16, height 200, x 780 and y 40, the bar
    // takes x 780 to 795 and y 40 to 239.
    return point.x >= r[2] && point.x < r[2] + r[0] && point.y >= r[3] && point.y < r[3] + r[1] ? 1 : 0;
}

int IsPointInReleaseZone(POINT point)
{
    // The comparison is strict: for a table area with y 40 and height 500, 540 still belongs to
    // the table and 541 is in the zone. IsTouchWithinTable draws its lower limit at the same
    // place.
    if (point.y > gTableArea.y + gTableArea.height) return 1;
    return IsTabletMode() && (IsYInTabletBar(point.y) || IsPointInDropDown(point.x, point.y)) ? 1 : 0;
}

// Offers the click to each possible taker in turn and returns true only when it got as far as
// OnGameAreaClick. False covers a swallowed click as well as one taken by a widget or panel;
// RouteReleasePress relies on this to move the pointer only after a real table click.
bool OnLeftPress(UINT message, WPARAM keyFlags, POINT point)
{
    ClearSoundQueue();
    // A long press that took a move back, or a click that merely activated the window or closed a
    // drop-down, must not also play a card. The sound queue has been emptied by then even so.
    if (gTouchPressConsumed || gSwallowClick) return false;
    if (WidgetTakesClick(message, keyFlags, point)) return false;
    if (ActivateActionPanelItem()) return false;
    if (!gDealInProgress) return false;
    if (IsVisionPanelShown() && IsPointInVisionPanel(point)) {
        ClickVisionPanel(point);
        return false;
    }
    // The panels above the bidding box take no move.
    if (IsPointInVisionPanel(point) && !IsAccessibilitySelectionOn()) return false;
    if (IsPointInDealScrollBar(point)) return false;
    // A pending computer delay: the click only cuts the wait short.
    if (SkipCurrentDelay()) return false;
    if (OnMeldButtonClick(point) || IsClickInMeldBox(point)) return false;
    if (ToggleBeloteAnnouncement(point.x, point.y, 0)) return false;
    OnGameAreaClick(static_cast<UINT>(keyFlags), point);
    return true;
}

// A right press means going back. During a touch it first tries to undo South's last move, and
// falls through to the ordinary step back only if nothing was taken back and the accessibility
// selection is off.
void OnRightPress(UINT message, WPARAM keyFlags, POINT point)
{
    ClearSoundQueue();
    if (gTouchPressConsumed || gSwallowClick) return;
    if (WidgetTakesClick(message, keyFlags, point)) return;
    if (gTouchPress && CanTakeBackByTouch() && TakeBackLastSouthMove()) return;
    if (gTouchPress && IsAccessibilitySelectionOn()) return;
    if (IsPointInDealScrollBar(point) || IsClickInMeldBox(point)) return;
    // When no back move is enabled at this moment, PauseThenGoBack handles the request instead of
    // a posted command.
    if (IsAnyBackMoveEnabled()) {
        PostStepBack((keyFlags & MK_CONTROL) != 0);
        return;
    }
    PauseThenGoBack();
}

// Lets the release of a touch confirm a choice while the accessibility selection is on. Returns 1
// when the release was used, and RouteReleasePress then skips the step back of OnRightPress.
int ValidateOnTouchRelease()
{
    if (!gTouchPress || gSwallowClick || !IsAccessibilitySelectionOn()) return 0;
    // Tried before the consumed test, so an action panel item still answers a touch whose long
    // press has already taken a move back.
    if (ActivateActionPanelItem()) return 1;
    if (gTouchPressConsumed) return 0;
    if (CanValidateWithKey()) {
        PostMessageW(gMainWindow, WM_COMMAND, ID_VALIDATE, 0);
        return 1;
    }
    return 0;
}

void OnHelpModeMouseButton(UINT message, POINT point)
{
    // Help mode acts on releases alone. It bypasses both press routes, so it has to clear
    // gTouchPress itself; otherwise the next WM_TOUCH would be taken for a continuation of this
    // press.
    if (IsPress(message)) return;
    // The bar's help button leaves help mode.
    if (OnHelpModeBarClick(point, message == WM_RBUTTONUP)) {
        gTouchPress = 0;
        return;
    }
    if (message == WM_LBUTTONUP) OnBidBoxButtonUp(point);
    gTouchPress = 0;
}

void RouteImmediatePress(UINT message, WPARAM keyFlags, POINT point)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        FocusMainWindow();
        OnLeftPress(message, keyFlags, point);
        break;
    case WM_RBUTTONDOWN:
        FocusMainWindow();
        OnRightPress(message, keyFlags, point);
        break;
    default:
        // Either button coming up ends the swallowing; the action itself was already done, or
        // refused, on the press.
        gSwallowClick = 0;
        break;
    }
}

void RouteReleasePress(UINT message, WPARAM keyFlags, POINT point)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        gPressPending = 1;
        FocusMainWindow();
        break;
    case WM_RBUTTONDOWN:
        FocusMainWindow();
        break;
    case WM_LBUTTONUP:
        // A left release counts only if its press was recorded by this route. One whose press was
        // not noted here just clears the flags.
        if (gPressPending) {
            gPressPending = 0;
            // After a touch the pointer leaves the finger's place, so that
            // no hover stays there.
            if (OnLeftPress(message, keyFlags, point) && gTouchPress) MoveCursorToSouthLabel();
        }
        // Cleared last: OnLeftPress and the pointer test above still read gTouchPress,
        // gTouchPressConsumed and gSwallowClick.
        ClearTouchPress();
        break;
    default:
        if (!ValidateOnTouchRelease()) OnRightPress(message, keyFlags, point);
        ClearTouchPress();
        break;
    }
}

void OnMouseButton(UINT message, WPARAM keyFlags, LPARAM lParam)
{
    const POINT point = UnpackPoint(lParam);
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) OnTooltipClickActivation();
    // A press beside an open drop-down only closes it.
    if (IsPress(message) && CloseDropDownOnOutsidePress(point)) gSwallowClick = 1;
    if (OnCaptionBarButton(message, keyFlags, point)) return;
    if (gHelpMode) {
        OnHelpModeMouseButton(message, point);
        return;
    }
    // A press that began in the release zone ends there, wherever the button comes up.
    const bool releaseRoute = gTouchPress || IsPointInReleaseZone(point) || (message == WM_LBUTTONUP && gPressPending);
    // A press at y 560 below the table, released at y 300 on it, still comes here through
    // gPressPending. Without that the release would take the immediate route, and the pending flag
    // would stay set for a later one.
    if (releaseRoute) RouteReleasePress(message, keyFlags, point);
    else RouteImmediatePress(message, keyFlags, point);
}

int IsTouchWithinTable(int screenX, int screenY)
{
    // Touch positions are screen coordinates while gTableArea is in client coordinates. Only the
    // height is checked, not x.
    POINT p{screenX, screenY};
    ScreenToClient(gMainWindow, &p);
    return p.y >= gTableArea.y && p.y <= gTableArea.y + gTableArea.height ? 1 : 0;
}

void CheckTouchLongPress(const TOUCHINPUT* records)
{
    if (!gTouchLongPressArmed || !CanTakeBackByTouch()) return;
    // The unsigned subtraction survives a wrap of the time stamp: from 0xFFFFFF00 to 0x00000300
    // gives 0x400, that is 1024 ms, which is over the limit. Exactly 1000 ms is not enough.
    if (records[0].dwTime - gTouchPressTime <= kLongPressMs) return;
    // Disarmed before the attempt, so one press tries at most once, even if there is no move to
    // take back.
    gTouchLongPressArmed = 0;
    if (TakeBackLastSouthMove()) gTouchPressConsumed = 1;
}

void CheckTouchStepBack(std::uint32_t contactCount)
{
    if (!IsAnyBackMoveEnabled() || IsActionPanelShown()) return;
    // A finger lifted while another stays on the table.
    if (contactCount < gPrevTouchContactCount) {
        // Marks the touch as used, so that lifting the remaining finger does not click the table.
        // With two fingers down the previous count is 2; a message with one contact then gives 1 <
        // 2 and steps back.
        gTouchPressConsumed = 1;
        PostStepBack(GetKeyState(VK_CONTROL) < 0);
    }
    gPrevTouchContactCount = contactCount;
}

void OnTouch(WPARAM wParam, LPARAM lParam)
{
    ClearSoundQueue();
    const UINT count = LOWORD(wParam);
    if (count == 0) return;
    std::vector<TOUCHINPUT> records(count);
    // If the contacts can't be read, the state of the running press stays as it was.
    if (!GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(lParam), count, records.data(), sizeof(TOUCHINPUT))) return;
    // TOUCHINPUT gives hundredths of a pixel: 64050 becomes pixel 640. Only the first contact is
    // used for the position.
    const int x = records[0].x / 100;
    const int y = records[0].y / 100;
    // The old count must be saved before it is overwritten, since CheckTouchStepBack compares the
    // two to notice a lifted finger.
    gPrevTouchContactCount = static_cast<std::uint32_t>(gTouchContactCount);
    gTouchContactCount = static_cast<int>(count);
    // The first contact starts the press and sets all its flags; later messages of the same press
    // only look for a gesture. In review mode that is lifting one of several fingers, otherwise
    // the long press.
    if (!gTouchPress) {
        gTouchPress = 1;
        gTouchPressTime = records[0].dwTime;
        gTouchLongPressArmed = 1;
        gTouchPressConsumed = 0;
        if (CloseDropDownOnOutsideTouch(x, y)) gSwallowClick = 1;
        EndTabletBarTouchHover(x, y);
        SetCursorPos(x, y);
    } else if (IsTouchWithinTable(x, y)) {
        if (gReviewMode) CheckTouchStepBack(count);
        else CheckTouchLongPress(records.data());
    }
    // The last finger has left, so the next press counts up from 0. gTouchPress stays set for the
    // button release that follows.
    if (count == 1 && (records[0].dwFlags & TOUCHEVENTF_UP) != 0) gTouchContactCount = 0;
}

void OnMouseWheel(WPARAM wParam)
{
    if (gDealFileMode && gDealCount > 1) {
        // The cast to short keeps the sign of the wheel step: 0xFF88 is -120, not 65416.
        OnDealMouseWheel(static_cast<short>(HIWORD(wParam)));
        return;
    }
    if (!IsAccessibilitySelectionType(0)) return;
    if (IsActionPanelShown()) {
        OnActionPanelWheel(wParam);
        return;
    }
    // The wheel moves through the hand or the bidding box only when the user may act for the
    // player whose turn it is.
    if (gCardPlayPhase && CanUserPlayForPlayer(gCurrentPlayer)) OnHandWheel(wParam);
    else if (gBiddingPhase && CanUserBidForPlayer(gCurrentPlayer)) OnBidBoxWheel(wParam);
}

void OnNotify(WPARAM, NMHDR* header)
{
    if (header == nullptr) return;
    if (header->code == TTN_GETDISPINFOW) {
        // The text outlives the notification: the tooltip reads it afterwards.
        static wchar_t text[kTooltipChars];
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // A tool named by its window (a big button) carries its command as control id.
        const int id = (info->uFlags & TTF_IDISHWND) != 0 ? GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                          : static_cast<int>(header->idFrom);
        // One static buffer serves all tools, so each request overwrites the text of the one
        // before.
        GetCommandTooltip(text, id);
        info->lpszText = text;
    }
}

// True makes MainWndProc return *result at once; false sends the message to the default procedure.
// A case that returns true therefore has to call DefWindowProcW itself if the system's own
// handling is still needed.
bool RouteMainWindowInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: OnMouseButton(message, wParam, lParam); return true;
    case WM_MOUSEMOVE:
        gReselectMarkedCard = 1;
        if (OnFullScreenMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) return true;
        OnGameAreaMouseMove(static_cast<UINT>(wParam), UnpackPoint(lParam));
        return true;
    case WM_NCMOUSEMOVE:
        if (gMainWindow && GetForegroundWindow() == gMainWindow) ArmClickTooltipRelay();
        RestoreMarkedCardSelection();
        ClearTabletBarHover(true);
        return true;
    // The default procedure must still run here, or the caption could no longer be dragged and the
    // frame's buttons would stop working.
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        CloseDropDown();
        ClearTabletBarHover(true);
        *result = DefWindowProcW(window, message, wParam, lParam);
        return true;
    case WM_MOUSEWHEEL: OnMouseWheel(wParam); return true;
    case WM_KEYDOWN:
        OnSpaceKeyDown(static_cast<int>(wParam));
        OnShiftKeyDown(static_cast<int>(wParam), lParam);
        return true;
    case WM_KEYUP:
        OnSpaceKeyUp(static_cast<int>(wParam));
        OnShiftKeyUp(gCardTooltip, static_cast<int>(wParam));
        return true;
    case WM_TOUCH:
        OnTouch(wParam, lParam);
        // The default procedure closes the touch input handle.
        *result = DefWindowProcW(window, message, wParam, lParam);
        return true;
    case WM_NOTIFY:
        // The table's tooltips answer first; the command tooltips are the fallback.
        if (!OnTooltipNotify(reinterpret_cast<NMHDR*>(lParam), result)) OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam));
        return true;
    case WM_DRAWITEM:
        OnDrawBigButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return true;
    case WM_HELP:
        StopSoundFile();
        OnHelpRequest(reinterpret_cast<const HELPINFO*>(lParam));
        *result = 1;
        return true;
    default: return false;
    }
}
