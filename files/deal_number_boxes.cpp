/*
 * Puts one edit control in each second toolbar and keeps its text equal to the current deal
 * number. The controls share a window procedure that filters typing, turns Enter, page keys and
 * arrows into deal changes, and passes the remaining messages to the standard edit procedure.
 * Giving the focus back to the main window is part of each such action, and losing the focus
 * restores the number, so typed text has to be read before the focus moves.
 */
#include "files/deal_number_boxes.h"

#include <algorithm>
#include <string>

#include "display/main_window_placement.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_navigation_commands.h"
#include "files/settings_keys.h"
#include "platform/controls/controls.h"
#include "shell/command_state.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

HWND gDealNumberEdits[4];
HWND gFocusedDealNumberEdit;

namespace {

// One value serves all four boxes, since they are of the same window class; null until the first
// box is subclassed.
WNDPROC gEditPrevProc;
constexpr int kBoldSizes = 2;  // the two largest sizes use the bold font
constexpr WPARAM kPlaceHolderCommand = 1030;

std::wstring TextOfBox(HWND hwnd)
{
    wchar_t text[16] = L"";
    GetWindowTextW(hwnd, text, 16);
    return text;
}

// PgUp, PgDn and the box's arrows: the focus goes back to the table and the
// neighbouring deal is loaded, without the file's presentation.
void StepFromBox(bool next)
{
    // Moving the focus first makes WM_KILLFOCUS discard a half-typed number before the step.
    SetFocus(gMainWindow);
    if (!gDealFileMode || !CheckCurrentFileValid(true)) return;
    const int number = gCurrentDealNumber + (next ? 1 : -1);
    // At either end the step is dropped: PgUp on deal 1 gives 0.
    if (number < 1 || number > gDealCount) return;
    GoToDealNumber(number);
}

LRESULT CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return gEditPrevProc ? CallWindowProcW(gEditPrevProc, hwnd, message, wParam, lParam)
                         : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// The box covers the two buttons that hold its place, one pixel inside
// them, at the width the toolbar gives its buttons now.
void PlaceDealNumberEdit(HWND edit, HWND toolbar, int size)
{
    if (!edit || !toolbar) return;
    // The index is -1 when the toolbar lacks the button; the box is then left where it is.
    const LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, kPlaceHolderCommand, 0);
    RECT first{}, second{};
    if (index < 0 || !SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&first)))
        return;
    if (!SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index + 1), reinterpret_cast<LPARAM>(&second)))
        second = first;
    RECT bar{};
    GetClientRect(toolbar, &bar);
    const int left = std::min(first.left, second.left), right = std::max(first.right, second.right);
    const int height = kToolbarButtonHeights[size];
    // Buttons from 100 to 160 give a box starting at 101 and 57 wide; vertically it is centred in
    // the bar.
    MoveWindow(edit, left + 1, (bar.bottom - height) / 2, right - left - 3, height, TRUE);
    // Sizes 2 and 3 take font column 2, the smaller sizes column 0.
    HFONT font = gDialogFonts[size][size >= 4 - kBoldSizes ? 2 : 0];
    if (font) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void CreateDealNumberEdits()
{
    for (int size = 0; size < 4; ++size) {
        HWND toolbar = gToolbarWindows[size][1];
        // Cleared first, so a size without toolbar or box stays null and is skipped later.
        gDealNumberEdits[size] = nullptr;
        if (!toolbar) continue;
        // Created disabled and one pixel large: PlaceDealNumberEdit gives the real place, and
        // ShowDealNumberInBoxes at the end enables it in deal-file mode. The vertical scroll style
        // supplies the arrows.
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                    static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_DISABLED), 0, 0, 1, 1,
                                    gMainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDealNumberEditFirstId + size)),
                                    gInstance, nullptr);
        if (!edit) continue;
        SetParent(edit, toolbar);
        WNDPROC previous =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DealNumberEditProc)));
        // Only the first result is kept.
        if (!gEditPrevProc) gEditPrevProc = previous;
        gDealNumberEdits[size] = edit;
        PlaceDealNumberEdit(edit, toolbar, size);
    }
    ShowDealNumberInBoxes();
}

void ShowDealNumberInBoxes()
{
    const std::wstring text = gDealFileMode ? std::to_wstring(gCurrentDealNumber) : std::wstring();
    for (HWND edit : gDealNumberEdits) {
        if (!edit) continue;
        SetWindowTextW(edit, text.c_str());
        EnableWindow(edit, gDealFileMode);
    }
}

LRESULT DealNumberEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        if (wParam == VK_RETURN || wParam == L'\r') {
            // The text is read before SetFocus, whose WM_KILLFOCUS puts the current number back.
            // With deal 5 shown and 17 typed, the box returns to 5 while typed still holds 17.
            const std::wstring typed = TextOfBox(hwnd);
            SetFocus(gMainWindow);
            GoToTypedDealNumber(typed.c_str());
            // Shows the number really reached, which differs from the typed one when that was
            // clamped or refused.
            ShowDealNumberInBoxes();
            return 0;
        }
        // Control characters other than backspace are swallowed too, so Ctrl+V does not paste.
        if (wParam != VK_BACK && (wParam < L'0' || wParam > L'9')) return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_PRIOR || wParam == VK_NEXT) {
            StepFromBox(wParam == VK_NEXT);
            return 0;
        }
        break;
    case WM_VSCROLL:
        if (LOWORD(wParam) == SB_LINEUP || LOWORD(wParam) == SB_LINEDOWN) StepFromBox(LOWORD(wParam) == SB_LINEDOWN);
        // Other scroll codes end here, so the edit control does not scroll its text.
        return 0;
    case WM_SETFOCUS: gFocusedDealNumberEdit = hwnd; break;
    case WM_KILLFOCUS:
        // Leaving without Enter cancels the typing. The text is replaced only if it differs.
        if (gDealFileMode && TextOfBox(hwnd) != std::to_wstring(gCurrentDealNumber))
            SetWindowTextW(hwnd, std::to_wstring(gCurrentDealNumber).c_str());
        if (gFocusedDealNumberEdit == hwnd) gFocusedDealNumberEdit = nullptr;
        // Focus messages still go on to the edit control, which needs them for its caret.
        break;
    default: break;
    }
    return CallPrevious(hwnd, message, wParam, lParam);
}
