// The program's own check box (CaseCocher) and radio button (BoutonRadio):
// their state lives in GWL_USERDATA, they paint themselves in the dialog font
// of the size class (in the table's colours in a skinned dialog), and they
// notify their parent with a posted WM_COMMAND. Also the owner-drawn list items.
#include "files/settings_keys.h"
#include "resources/path_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"

#include <algorithm>
#include <string>

// Set by the button going down and cleared by the release that acts on it, so a release without a
// press does nothing. One flag serves all check boxes.
BYTE gCheckBoxPressed = 0;
BYTE gRadioPressed = 0;

namespace {

// Only the value 1 is drawn as checked. BM_SETCHECK stores its wParam as given, and BM_GETCHECK
// returns it unchanged.
LONG_PTR State(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWL_USERDATA); }
void SetState(HWND hwnd, LONG_PTR s) { SetWindowLongPtrW(hwnd, GWL_USERDATA, s); }

void PostCommandToParent(HWND hwnd) {
    // Posted, so the parent reacts after the control has finished its own handling. The
    // notification code 0 is BN_CLICKED, which lets the parent treat it like a standard button.
    PostMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), 0), reinterpret_cast<LPARAM>(hwnd));
}

void ToggleCheckBox(HWND hwnd) {
    // Changed before the command is posted, so the parent already reads the new state. Any state
    // other than 1 toggles to 1.
    SetState(hwnd, State(hwnd) == 1 ? 0 : 1);
    if (GetFocus() != hwnd) SetFocus(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    PostCommandToParent(hwnd);
}

void SelectRadioButton(HWND hwnd) {
    // Posted even when already checked: a selection posted earlier (the focus
    // a dialog gives its first control while it opens) must not win over it.
    PostMessageW(hwnd, BM_SETCHECK, 1, 0);
    // Walks the group, which wraps round, until it is back at this button. These posts stand
    // before the WM_COMMAND in the queue, so the group is settled when the parent handles it.
    HWND parent = GetParent(hwnd);
    for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other != nullptr && other != hwnd;
         other = GetNextDlgGroupItem(parent, other, FALSE))
        PostMessageW(other, BM_SETCHECK, 0, 0);
    // Taking the focus sends WM_SETFOCUS, which enters this function again; the test ends the
    // recursion there. The parent can therefore receive the command twice for one click and must
    // bear the repeat.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    PostCommandToParent(hwnd);
}

// The check mark: a closed polygon of seven points, mirrored in a
// right-to-left language.
void DrawCheckMark(HDC hdc, const RECT& box) {
    int w = box.right - box.left;
    // The stroke unit is a fifth of the box, rounded up only at a remainder of 4: 18 gives 3, 19
    // gives 4. The next line keeps it at 3 or more.
    int u = w / 5 + (w % 5 == 4 ? 1 : 0);
    u = std::max(u, 3);
    int span = 3 * u - 2;
    int o = (w - span) / 2;
    int x0 = box.left + o, y0 = box.top + o;
    // From here u is a distance between points, not a pixel count. A 13-pixel box has u = 3, span
    // = 7 and offset 3, then u = 2: the mark runs from x = 3 to 9 and from y = 3 to 9 within the
    // box.
    u = u - 1;
    int s = gRightToLeft ? 1 : -1;   // the direction of the strokes from a
    int a = gRightToLeft ? x0 + 1 : x0 + span - 1;
    POINT p[7] = {{a, y0}, {a, y0 + u}, {a + s * 2 * u, y0 + 3 * u}, {a + s * 3 * u, y0 + 2 * u},
                  {a + s * 3 * u, y0 + u}, {a + s * 2 * u, y0 + 2 * u}, {a, y0}};
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    Polygon(hdc, p, 7);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
}

// The brush made here is created once and kept, and the shared one belongs to others, so callers
// must not delete the result.
HBRUSH SilverBrush() {
    static HBRUSH own = nullptr;   // before the shared brushes exist
    if (gSilverBrush != nullptr) return gSilverBrush;
    if (own == nullptr) own = CreateSolidBrush(RGB(192, 192, 192));
    return own;
}

void DrawCheckBoxBox(HDC hdc, HWND hwnd, const RECT& r, int h) {
    // The box grows with the text height but is never below 13 pixels. With a multi-line label it
    // stays at the top, beside the first line; otherwise it is centred, so 13 in a height of 21
    // starts at 4.
    int s = std::max(13, h);
    bool multi = (GetWindowLongW(hwnd, GWL_STYLE) & BS_MULTILINE) != 0;
    int top = multi ? 0 : ((r.bottom - r.top) - s) / 2;
    RECT box{0, top, s, top + s};
    DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONCHECK);
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_DISABLED) {
        // The white inside of the box turns silver.
        RECT inside{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
        FillRect(hdc, &inside, SilverBrush());
    }
    // Drawn after the silver fill, so a disabled box still shows its mark.
    if (State(hwnd) == 1) DrawCheckMark(hdc, box);
}

void DrawRadioCircle(HDC hdc, HWND hwnd, const RECT& r, int h) {
    // Forced to an even size, so that the even dot can be centred exactly: a text height of 17
    // gives a circle of 16, a dot of 4 and a margin of 6 on each side.
    int s = std::max(12, h & ~1);
    int top = ((r.bottom - r.top) - s) / 2;
    RECT box{0, top, s, top + s};
    DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONRADIO);
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_DISABLED) {
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(hdc, SilverBrush());
        Ellipse(hdc, box.left + 2, box.top + 2, box.right - 1, box.bottom - 1);
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
    }
    if (State(hwnd) == 1) {
        int d = std::max(4, s / 3) & ~1;
        int o = (s - d) / 2;
        int shift = gRightToLeft ? 1 : 0;
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        Ellipse(hdc, o + shift, top + o, o + d + shift, top + o + d);
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
    }
}

void PaintCustomButton(HDC hdc, HWND hwnd, bool isCheckBox) {
    RECT r{};
    GetClientRect(hwnd, &r);
    wchar_t text[2048] = {};
    // A label longer than 2047 characters is cut.
    GetWindowTextW(hwnd, text, 2048);
    // The dialog's own font follows the size class of the dialog.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0));
    // Selected before measuring, because the blank's width and the text height below place the
    // label and size the box.
    HGDIOBJ oldFont = SelectObject(hdc, font != nullptr ? font : DialogSkinFont());
    SIZE blank{};
    GetTextExtentPoint32W(hdc, L" ", 1, &blank);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    int w = blank.cx, h = tm.tmHeight;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    if (gDialogSkinActive && IsTabletMode()) {
        SetTextColor(hdc, gBarTextColour);
        RECT pr{};
        // The control's position within the parent is used as the brush origin, so that the
        // pattern lines up with the dialog's background instead of restarting at each control.
        GetWindowRect(hwnd, &pr);
        POINT p{pr.left, pr.top};
        ScreenToClient(GetParent(hwnd), &p);
        HBRUSH bar = SetSkinnedCtlColors(hdc);
        SetPatternBrushOriginAt(hdc, bar, p.x, p.y);
        FillRect(hdc, &r, bar);
    }
    // Leaves the text height for the box and one blank as the gap: with 16 and 4 the label starts
    // at 20.
    RECT textRect{r.left + w + h, r.top, r.right, r.bottom};
    bool multi = (GetWindowLongW(hwnd, GWL_STYLE) & BS_MULTILINE) != 0;
    if (multi) {
        DrawTextW(hdc, text, -1, &textRect, DT_WORDBREAK);
    } else {
        // Wrapped and centred vertically; '&' marks the mnemonic as on every control label.
        RECT m = textRect;
        // DT_CALCRECT only measures, on a copy, because it changes the rectangle. A label taller
        // than the control starts at the top instead of above it.
        int th = DrawTextW(hdc, text, -1, &m, DT_CALCRECT | DT_WORDBREAK);
        RECT place = textRect;
        place.top += std::max(0, ((textRect.bottom - textRect.top) - th) / 2);
        DrawTextW(hdc, text, -1, &place, DT_WORDBREAK);
    }
    if (GetFocus() == hwnd && text[0] != 0) {
        RECT m = textRect;
        // Measured again so the frame fits the wrapped text and not the whole control; an empty
        // label gets no frame.
        int th = DrawTextW(hdc, text, -1, &m, DT_CALCRECT | DT_WORDBREAK);
        if (!multi) OffsetRect(&m, 0, ((textRect.bottom - textRect.top) - th) / 2);
        InflateRect(&m, 2, 0);
        DrawFocusRect(hdc, &m);
    }
    // Has to follow the skinned fill, which covers the whole client area, box included.
    if (isCheckBox) DrawCheckBoxBox(hdc, hwnd, r, h);
    else DrawRadioCircle(hdc, hwnd, r, h);
    // The font belongs to the dialog or the skin, so it is only deselected, not deleted.
    SelectObject(hdc, oldFont);
}

void Paint(HWND hwnd, bool isCheckBox) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    PaintCustomButton(hdc, hwnd, isCheckBox);
    EndPaint(hwnd, &ps);
}

LRESULT CheckBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: SetState(hwnd, 0); return 0;
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINT: Paint(hwnd, true); return 0;
    case WM_GETDLGCODE: return DLGC_BUTTON;
    case BM_GETCHECK: return State(hwnd);
    // Does not notify the parent, so a dialog can set initial values without triggering its own
    // command handling.
    case BM_SETCHECK: SetState(hwnd, static_cast<LONG_PTR>(wParam)); InvalidateRect(hwnd, nullptr, TRUE); break;
    case BM_CLICK: ToggleCheckBox(hwnd); return 0;
    case WM_KEYDOWN: if (wParam == VK_SPACE) ToggleCheckBox(hwnd); return 0;
    case WM_LBUTTONDOWN: gCheckBoxPressed = 1; return 0;
    case WM_LBUTTONUP: if (gCheckBoxPressed) { ToggleCheckBox(hwnd); gCheckBoxPressed = 0; } return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT RadioProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: SetState(hwnd, 0); return 0;
    // Receiving the focus selects the button, which is how the keyboard works here: there is no
    // key handling, and moving the focus within the group moves the choice.
    case WM_SETFOCUS: case BM_CLICK: SelectRadioButton(hwnd); return 0;
    case WM_KILLFOCUS: case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINT: Paint(hwnd, false); return 0;
    // Tells the dialog manager that this is a radio button.
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BM_GETCHECK: return State(hwnd);
    case BM_SETCHECK: SetState(hwnd, static_cast<LONG_PTR>(wParam)); InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_LBUTTONDOWN: gRadioPressed = 1; return 0;
    case WM_LBUTTONUP: if (gRadioPressed) { SelectRadioButton(hwnd); gRadioPressed = 0; } return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterOne(HINSTANCE instance, LPCWSTR name, WNDPROC proc) {
    WNDCLASSW wc{};
    // A class already registered is left as it is, so registering can be repeated.
    if (GetClassInfoW(instance, name, &wc)) return;
    // A resize repaints the whole control, because the label and the box are centred by its
    // height.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

}  // namespace

// Must run before a dialog using either class name is created, or the creation of its controls
// fails.
void RegisterCustomControls(HINSTANCE instance) {
    InitCommonControls();
    RegisterOne(instance, L"CaseCocher", CheckBoxProc);
    RegisterOne(instance, L"BoutonRadio", RadioProc);
}

// Text before a tab is the label, text after it a path drawn from tabX. Rows from firstTestedIndex
// on have their path grayed when the file does not exist.
void DrawOwnerListItem(const DRAWITEMSTRUCT* item, int tabX, bool fileNameOnly, int firstTestedIndex) {
    // An empty list reports item -1, which the cast makes visible in the unsigned field.
    if (item == nullptr || static_cast<int>(item->itemID) < 0) return;
    HDC hdc = item->hDC;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    HBRUSH brush = CreateSolidBrush(back);
    RECT r = item->rcItem;
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(hdc, &r);
    int length = static_cast<int>(SendMessageW(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0));
    if (length < 0) return;
    // LB_GETTEXT also writes a terminator, so one extra character is reserved and cut off again
    // afterwards.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    // Together 3 pixels off each side and 1 off top and bottom, which keeps the text inside the
    // focus frame.
    InflateRect(&r, -1, -1);
    InflateRect(&r, -2, 0);
    HGDIOBJ oldFont = SelectObject(hdc, DialogSkinFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ink);
    std::size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos) {
        DrawTextW(hdc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else {
        std::wstring head = text.substr(0, tab), path = text.substr(tab + 1);
        DrawTextW(hdc, head.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // Tested while the path is still whole, before it may be cut to the file name. The label
        // is already drawn and keeps its normal colour.
        if (static_cast<int>(item->itemID) >= firstTestedIndex && !FileExists(path.c_str())) SetTextColor(hdc, RGB(192, 192, 192));
        if (fileNameOnly) {
            std::size_t slash = path.find_last_of(L"\\/");
            if (slash != std::wstring::npos) path = path.substr(slash + 1);
        }
        // Measured from the item's own edge, not the inset one, so tabX is the exact column.
        RECT p{item->rcItem.left + tabX, r.top, r.right, r.bottom};
        // DT_NOPREFIX shows an '&' in a file name as it is, and a path too long for the column is
        // shortened with an ellipsis.
        DrawTextW(hdc, path.c_str(), -1, &p, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    }
    SelectObject(hdc, oldFont);
}
