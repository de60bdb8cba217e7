// Toolbars: eight windows (first and second toolbar in four sizes) filled
// from the button lists; the command-state store mirrors its states on them.
#include "display/toolbars.h"

#include "display/bitmap_helpers.h"
#include "display/big_buttons.h"
#include "display/main_window_placement.h"
#include "display/table_tooltips.h"
#include "files/deal_number_boxes.h"
#include "files/settings_keys.h"
#include "platform/controls/controls.h"
#include "shell/command_state.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"

#include <algorithm>
#include <vector>

// Indexed by size, then by toolbar: 0 for the first, 1 for the second. An entry is null when its
// window could not be created.
HWND gToolbarWindows[kToolbarSizeCount][2];
HWND gCurrentTopToolbar, gCurrentBottomToolbar;
HWND gToolbarTooltip;
int gToolbarButtonCount = 27;
// The procedure the toolbars had before ToolbarWndProc was put in front of it. One variable serves
// them all, because they share one window class.
WNDPROC gToolbarPrevProc;

const int kToolbarBitmapWidths[4] = {16, 31, 38, 48};
const int kToolbarBitmapHeights[4] = {15, 30, 37, 45};

namespace {

// An id of 0 marks a separator, and CommandAt returns the same 0 for "no command".
constexpr int kSeparator = 0;

struct ButtonEntry {
    int id;
    BYTE style;
};

// Ends a group of buttons. Flat toolbars get a single separator; the others widen the gap by
// repeating it as many times as the factor for their size.
void AddGroup(std::vector<ButtonEntry>& list, int size) {
    const int separators = gFlatToolbarButtons ? 1 : kToolbarSeparatorFactors[size];
    for (int i = 0; i < separators; ++i) list.push_back({kSeparator, TBSTYLE_SEP});
}

void Add(std::vector<ButtonEntry>& list, std::initializer_list<int> ids, BYTE style = TBSTYLE_BUTTON) {
    for (int id : ids) list.push_back({id, style});
}

// The order of the calls is the order on screen before any mirroring. Options read here take
// effect only when the toolbars are built again, which is what RecreateToolbars does.
std::vector<ButtonEntry> FirstToolbar(int size) {
    std::vector<ButtonEntry> l;
    Add(l, {1000, 1001, 1002, 1003});
    AddGroup(l, size);
    Add(l, {1004, 1005, 1006, 1007});
    AddGroup(l, size);
    Add(l, {1008, 1009});
    AddGroup(l, size);
    Add(l, {1010, 1011, 1012});
    AddGroup(l, size);
    // Buttons of a check group release each other when one is pressed, so these four behave as one
    // choice.
    Add(l, {1013, 1014, 1015, 1016}, TBSTYLE_CHECKGROUP);
    AddGroup(l, size);
    if (gShowStatisticsButton) Add(l, {1020, 1021, 1019, 1017, 1018});
    else Add(l, {1020, 1017, 1018, 1019, 1022});
    Add(l, {1023});
    AddGroup(l, size);
    if (!gReducedToolbars) Add(l, {1022, 1025, 1026});
    Add(l, {1027});
    return l;
}

std::vector<ButtonEntry> SecondToolbar(int size) {
    std::vector<ButtonEntry> l;
    Add(l, {1028, 1029, 1030, 1030});   // the two 1030 hold the place of the deal-number box
    AddGroup(l, size);
    // A plain check button toggles by itself; the three that follow form a group in which one
    // choice replaces another.
    Add(l, {1031}, TBSTYLE_CHECK);
    Add(l, {1032, 1033, 1034}, TBSTYLE_CHECKGROUP);
    AddGroup(l, size);
    Add(l, {1035});
    Add(l, {1036}, TBSTYLE_CHECK);
    AddGroup(l, size);
    Add(l, {1037, 1038, 1039}, TBSTYLE_CHECKGROUP);
    AddGroup(l, size);
    Add(l, {1040, 1041, 1042, 1043});
    AddGroup(l, size);
    Add(l, {1044, 1045, 1046, 1047, 1048, 1049});
    AddGroup(l, size);
    if (!gReducedToolbars) Add(l, {1050, 1051, 1052});
    Add(l, {1053});
    return l;
}

// The one source of button order, used both to build the windows and to report their ids, so the
// two cannot drift apart.
std::vector<ButtonEntry> ButtonsOf(int toolbar, int size) {
    std::vector<ButtonEntry> l = toolbar == 0 ? FirstToolbar(size) : SecondToolbar(size);
    if (!gFlatToolbarButtons) l.insert(l.begin(), ButtonEntry{kSeparator, TBSTYLE_SEP});
    // Reversed after the leading separator is inserted, so in mirrored order that separator ends
    // up last.
    if (IsToolbarOrderMirrored()) std::reverse(l.begin(), l.end());
    return l;
}

// Null for an id outside the image table, separators included. In right-to-left layout the
// mirrored picture is preferred, with the normal one used where no mirrored one exists.
HBITMAP ImageOf(int size, int id) {
    const int index = id - 1000;
    if (index < 0 || index >= kToolbarImageCount) return nullptr;
    return gRightToLeft && gToolbarImagesMirrored[size][index] ? gToolbarImagesMirrored[size][index]
                                                               : gToolbarImages[size][index];
}

// Builds one toolbar with its buttons and routes its messages through ToolbarWndProc. The window
// is created without WS_VISIBLE, so it stays hidden until it is shown elsewhere. Returns null when
// creation fails.
HWND CreateToolbar(int size, int toolbar) {
    DWORD style = static_cast<DWORD>(WS_CHILD) | TBSTYLE_TOOLTIPS | CCS_NOMOVEY;
    if (!gFlatToolbarButtons) style |= CCS_NODIVIDER;
    // Gives each window its own control id: size 3, second toolbar is 2900 + 6 + 1 = 2907.
    const int id = 2900 + 2 * size + toolbar;
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0, gMainWindow,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gInstance, nullptr);
    if (!bar) return nullptr;
    if (gFlatToolbarButtons) SetWindowLongPtrW(bar, GWL_STYLE, GetWindowLongPtrW(bar, GWL_STYLE) | TBSTYLE_FLAT);
    // The control has to know the structure size before any button is added, and the bitmap size
    // before any image is.
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(kToolbarBitmapWidths[size], kToolbarBitmapHeights[size]));
    SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(kToolbarButtonWidths[size], kToolbarButtonHeights[size]));
    for (const ButtonEntry& e : ButtonsOf(toolbar, size)) {
        TBBUTTON button{};
        button.idCommand = e.id;
        button.fsStyle = e.style;
        button.fsState = 0;   // added disabled: the command-state store enables them
        if (e.id != kSeparator) {
            // With a null instance, nID is read as a bitmap handle instead of a resource number.
            // The message returns the index of the added image, which the button then uses.
            TBADDBITMAP image{nullptr, reinterpret_cast<UINT_PTR>(ImageOf(size, e.id))};
            button.iBitmap = image.nID ? static_cast<int>(SendMessageW(bar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&image))) : -1;
        }
        SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    SendMessageW(bar, TB_AUTOSIZE, 0, 0);
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolbarWndProc)));
    // Stored once and kept through later rebuilds, so new toolbars reuse the same procedure.
    if (!gToolbarPrevProc) gToolbarPrevProc = previous;
    return bar;
}

// Finds the command under a point given in the toolbar's own client coordinates; a separator or
// empty space gives 0.
int CommandAt(HWND bar, LPARAM lParam) {
    // The casts keep the sign: with the mouse captured, a point left of or above the toolbar has
    // negative coordinates.
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (!SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) continue;
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        TBBUTTON b{};
        SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        return b.fsStyle == TBSTYLE_SEP ? 0 : b.idCommand;
    }
    return 0;
}

// The alternate command of a right click, 0 for none.
int AlternateCommand(int id) {
    switch (id) {
    case 1022: return IsCommandEnabled(1022) ? 3341 : 0;
    case 1023: return IsCommandEnabled(1023) ? 3340 : 0;
    case 1012: return 1026;
    case 1013: case 1014: case 1015: case 1016: return 412;
    case 1020: return 1021;
    case 1027:
        // GetKeyState is negative while the key is down. Ctrl with a right click on 1027 gives
        // 1050, a right click alone 1025, and either gives nothing when its command is disabled.
        if (GetKeyState(VK_CONTROL) < 0) return IsCommandEnabled(1050) ? 1050 : 0;
        return IsCommandEnabled(1025) ? 1025 : 0;
    default: return 0;
    }
}

}  // namespace

// Writes the ids in screen order, separators as 0, and returns how many were written. Entries
// beyond the capacity are dropped.
int ToolbarButtonList(int toolbar, int size, int* ids, int capacity) {
    int n = 0;
    for (const ButtonEntry& e : ButtonsOf(toolbar, size))
        if (n < capacity) ids[n++] = e.id;
    return n;
}

// Sees each toolbar message before the control does. A branch that returns keeps the message from
// the control; the rest falls through to the earlier procedure at the end.
LRESULT ToolbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The buttons' tooltip asks its toolbar for the texts.
    if (message == WM_NOTIFY && OnTooltipGetDispInfo(reinterpret_cast<NMHDR*>(lParam))) return 0;
    if (message == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW))
        return OnToolbarCustomDraw(reinterpret_cast<NMHDR*>(lParam));
    if (message == WM_MOUSEMOVE) {
        const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (OnToolbarMouseMoveForCaption(hwnd, p)) return 0;
        if (gMainWindow && GetForegroundWindow() == gMainWindow) ArmClickTooltipRelay();
    }
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_LBUTTONUP) && gMainWindow) {
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // The press and release handlers get the point in main-window coordinates, while CommandAt
        // below works from the untouched lParam in toolbar coordinates.
        MapWindowPoints(hwnd, gMainWindow, &p, 1);
        const int command = CommandAt(hwnd, lParam);
        const bool swallowed = message == WM_LBUTTONUP ? OnToolbarLeftRelease(command, wParam, p)
                                                       : OnToolbarLeftPress(command, wParam, p);
        // A swallowed press or release never reaches the control, so the button neither goes down
        // nor sends its command.
        if (swallowed) return 0;
    }
    // The alternate command is posted, not sent, so it runs after this message is done; the
    // release still goes on to the control.
    if (message == WM_RBUTTONUP && gMainWindow)
        if (const int command = AlternateCommand(CommandAt(hwnd, lParam)))
            PostMessageW(gMainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    if (!gToolbarPrevProc) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallWindowProcW(gToolbarPrevProc, hwnd, message, wParam, lParam);
}

// Creates the windows for all sizes up front and makes size 0 current. The tooltip handle and the
// deal-number boxes come after, because they depend on the toolbars existing.
void CreateToolbars() {
    for (int size = 0; size < kToolbarSizeCount; ++size)
        for (int toolbar = 0; toolbar < 2; ++toolbar) gToolbarWindows[size][toolbar] = CreateToolbar(size, toolbar);
    gCurrentTopToolbar = gToolbarWindows[0][0];
    gCurrentBottomToolbar = gToolbarWindows[0][1];
    // The control creates this tooltip itself because of TBSTYLE_TOOLTIPS; the global follows the
    // first toolbar of size 0.
    gToolbarTooltip = gCurrentTopToolbar ? reinterpret_cast<HWND>(SendMessageW(gCurrentTopToolbar, TB_GETTOOLTIPS, 0, 0)) : nullptr;
    gToolbarButtonCount = gReducedToolbars ? kReducedToolbarButtonCount : kToolbarButtonCount;
    SetToolbarTooltipsActive(gButtonTooltips);
    CreateDealNumberEdits();
}

// Clears each handle along with its window, so nothing later sends messages to a destroyed one.
void DestroyToolbars() {
    for (auto& pair : gToolbarWindows)
        for (HWND& bar : pair) {
            if (bar) DestroyWindow(bar);
            bar = nullptr;
        }
    gCurrentTopToolbar = gCurrentBottomToolbar = gToolbarTooltip = nullptr;
    for (HWND& edit : gDealNumberEdits) edit = nullptr;   // destroyed with their toolbars
    gFocusedDealNumberEdit = nullptr;
}

namespace {

// A new deal-number box takes the old one's text (up to 20 characters) and
// enabled state.
void CopyDealNumberEdit(HWND from, HWND to) {
    if (!from || !to) return;
    wchar_t text[21] = L"";
    GetWindowTextW(from, text, 21);
    SetWindowTextW(to, text);
    EnableWindow(to, IsWindowEnabled(from));
}

}  // namespace

// Builds a second set of toolbars beside the old one, copies texts and button states across, and
// only then destroys the old windows. This keeps the command states through a change of layout
// options, since new buttons start out disabled.
void RecreateToolbars() {
    HWND old[kToolbarSizeCount][2];
    std::copy(&gToolbarWindows[0][0], &gToolbarWindows[0][0] + 2 * kToolbarSizeCount, &old[0][0]);
    HWND oldBoxes[4];
    std::copy(std::begin(gDealNumberEdits), std::end(gDealNumberEdits), oldBoxes);
    // Only the handles are forgotten here; the windows live on through the copies in old.
    for (auto& pair : gToolbarWindows)
        for (HWND& bar : pair) bar = nullptr;
    // Also resets the current toolbars to size 0, whatever size was in use before.
    CreateToolbars();
    // The old boxes are children of the old toolbars: copied before those go.
    for (int size = 0; size < 4; ++size) CopyDealNumberEdit(oldBoxes[size], gDealNumberEdits[size]);
    // The new buttons take the states of the same commands on the old toolbars.
    for (int size = 0; size < kToolbarSizeCount; ++size)
        for (int toolbar = 0; toolbar < 2; ++toolbar) {
            HWND from = old[size][toolbar], to = gToolbarWindows[size][toolbar];
            if (!from || !to) continue;
            const int count = static_cast<int>(SendMessageW(to, TB_BUTTONCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                TBBUTTON b{};
                SendMessageW(to, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
                if (b.fsStyle == TBSTYLE_SEP) continue;
                // Matched by command id and not by position, so the states land on the right
                // buttons even when the new order is mirrored or the separators differ.
                const WPARAM id = static_cast<WPARAM>(b.idCommand);
                SendMessageW(to, TB_ENABLEBUTTON, id, SendMessageW(from, TB_ISBUTTONENABLED, id, 0) ? 1 : 0);
                SendMessageW(to, TB_CHECKBUTTON, id, SendMessageW(from, TB_ISBUTTONCHECKED, id, 0) ? 1 : 0);
            }
            DestroyWindow(from);
        }
    // The tooltip control belonged to the old toolbar and went with it, so the big buttons have to
    // be registered with the new one.
    AddBigButtonsToToolbarTooltip();
}

// Each toolbar has a tooltip control of its own, so all sizes are switched, not just the pair on
// screen.
void SetToolbarTooltipsActive(bool active) {
    for (auto& pair : gToolbarWindows)
        for (HWND bar : pair) {
            if (!bar) continue;
            HWND tooltip = reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
            if (tooltip) SendMessageW(tooltip, TTM_ACTIVATE, active ? 1 : 0, 0);
        }
}
