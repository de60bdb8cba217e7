// Item helpers of dialogs, dialog units, the plain message box and beeps.
#include "platform/controls/controls_internal.h"
#include "platform/dialogs/dialog_internal.h"
#include "platform/dialogs/system_texts.h"

#include <cstdio>
#include <cwchar>
#include <string>

using namespace qdlg;

// A result of 0 can mean a missing item as well as the message's own answer.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buf, int bufChars) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // Leaves the caller with a valid empty string even when the control does not exist.
        if (buf != nullptr && bufChars > 0) buf[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buf, bufChars));
}

// The value 0xFFFFFFFF is written as -1 when signed and as 4294967295 when not.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::wstring text = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

// Accepts spaces, an optional sign when signed, digits and more spaces. Failure returns 0, so only
// translated tells it from a real zero; it is cleared first and set at the very end.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated != nullptr) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return 0;
    std::wstring text = qctl::WindowText(item);
    std::size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return 0;
    unsigned long long v = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        v = v * 10 + static_cast<unsigned>(text[i] - L'0');
        // Checking at each digit keeps v small enough that the next multiplication by ten cannot
        // overflow 64 bits. The signed limit is 0x80000000 so that -2147483648 passes.
        if (v > (isSigned ? 0x80000000ull : 0xFFFFFFFFull)) return 0;   // out of range: not translated
    }
    while (i < text.size() && text[i] == L' ') ++i;
    // Anything left after the trailing spaces, as in "12 a", rejects the whole text.
    if (i != text.size()) return 0;
    // The loop let 2147483648 through for the negative case; without a minus sign it does not fit.
    if (isSigned && !negative && v > 0x7FFFFFFFull) return 0;
    if (translated != nullptr) *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

// Ids in the range that have no control are passed over. A checkId outside the range leaves all
// the buttons cleared.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// With a base of 6 by 13, a width of 50 becomes 75 pixels and a y of 64 becomes 104.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    DialogData* d = DialogDataOf(dialog);
    if (d == nullptr || rect == nullptr) return FALSE;
    rect->left = MulDiv(rect->left, d->baseX, 4);
    rect->right = MulDiv(rect->right, d->baseX, 4);
    rect->top = MulDiv(rect->top, d->baseY, 8);
    rect->bottom = MulDiv(rect->bottom, d->baseY, 8);
    return TRUE;
}

// Fixed base of 6 wide (low word) by 13 high (high word). A dialog's own font may differ, which
// MapDialogRect takes into account.
LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELPARAM(6, 13)); }

namespace {
int gBeeps = 0;
UINT gLastBeep = 0;

// Built once and shared, which works because it holds no words that depend on the language. The
// buttons are missing because their number depends on the box type.
const qres::DialogTemplate& PlainBoxTemplate() {
    static qres::DialogTemplate spec = [] {
        qres::DialogTemplate s;
        s.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        s.cx = 200;
        s.cy = 70;
        s.pointSize = 8;
        s.face = L"MS Sans Serif";
        qres::DialogItemTemplate text;
        text.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
        text.x = 10; text.y = 10; text.cx = 180; text.cy = 32;
        text.id = 100;
        text.classAtom = 0x82;
        s.items.push_back(text);
        return s;
    }();
    return spec;
}

// Carries the message into WM_INITDIALOG; it stays in MessageBoxW's frame while the box runs.
struct PlainBox {
    LPCWSTR text;
    UINT type;
};

INT_PTR PlainBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* box = reinterpret_cast<PlainBox*>(lParam);
        SetDlgItemTextW(dialog, 100, box->text);
        bool yesNo = (box->type & MB_TYPEMASK) == MB_YESNO || (box->type & MB_TYPEMASK) == MB_YESNOCANCEL;
        // Only the size and the vertical place of a button come from this rectangle. At base 6 by
        // 13 it gives 75 by 23 pixels with the top at 81.
        RECT b{0, 50, 50, 64};
        MapDialogRect(dialog, &b);
        int w = b.right - b.left, h = b.bottom - b.top;
        RECT client;
        GetClientRect(dialog, &client);
        int count = yesNo ? ((box->type & MB_TYPEMASK) == MB_YESNOCANCEL ? 3 : 2) : 1;
        int ids[3] = {yesNo ? IDYES : IDOK, IDNO, IDCANCEL};
        const wchar_t* texts[3] = {SystemTextOf(yesNo ? SystemText::Yes : SystemText::Ok), SystemTextOf(SystemText::No),
                                  SystemTextOf(SystemText::Cancel)};
        // Centres the row with gaps of 6 pixels. Two buttons of 75 take 156, so in a client width
        // of 300 the first starts at 72 and the second at 153.
        int x = (client.right - (count * w + (count - 1) * 6)) / 2;
        for (int i = 0; i < count; ++i, x += w + 6) {
            HWND button = CreateWindowExW(0, WC_BUTTONW, texts[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : 0),
                                          x, b.top, w, h, dialog, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(ids[i])), nullptr, nullptr);
            // These buttons are not in the template, so they are given the dialog's font here.
            SendMessageW(button, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), 0);
        }
        SetFocus(GetDlgItem(dialog, ids[0]));
        // FALSE tells the dialog manager to keep the focus just set.
        return FALSE;
    }
    if (message == WM_COMMAND) {
        int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) EndDialog(dialog, id);
        return TRUE;
    }
    return FALSE;
}
}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    std::fprintf(stderr, "%ls: %ls\n", caption != nullptr ? caption : L"", text != nullptr ? text : L"");
    MessageBeep(type & MB_ICONMASK);
    // A copy, so that the caption does not end up in the shared template.
    qres::DialogTemplate spec = PlainBoxTemplate();
    spec.caption = caption != nullptr ? caption : L"";
    PlainBox box{text != nullptr ? text : L"", type};
    INT_PTR r = RunModal(nullptr, spec, owner, PlainBoxProc, reinterpret_cast<LPARAM>(&box));
    // No button has the id 0, so it can stand for a box that failed to run.
    return r == kDialogFailed ? 0 : static_cast<int>(r);
}

// Records the call for the two query functions below and makes no sound itself.
BOOL MessageBeep(UINT type) {
    ++gBeeps;
    gLastBeep = type;
    return TRUE;
}

int PlatformBeepCount() { return gBeeps; }
UINT PlatformLastBeep() { return gLastBeep; }
