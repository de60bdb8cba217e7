// Dialogs from templates: creation with dialog units from the template font,
// WM_INITDIALOG and the first focus, the default window procedure of dialogs,
// and the modal loop. The loop dispatches every message of the thread, so the
// main window's timers and posted commands keep running under a modal dialog.
#include "platform/dialogs/dialogs.h"

#include "platform/controls/controls_internal.h"
#include "platform/core/backend.h"
#include "platform/core/resource_formats.h"
#include "platform/dialogs/dialog_internal.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace qctl;
using namespace qdlg;


namespace {

DialogIdleHook gIdleHook;
// Holds the dialogs of the running modal loops, innermost last. RunModal pushes after creation, so
// during WM_INITDIALOG the new dialog is not on it yet.
std::vector<HWND> gModalStack;

LPCWSTR ClassOfAtom(WORD atom) {
    switch (atom) {
    case 0x80: return WC_BUTTONW;
    case 0x81: return WC_EDITW;
    case 0x82: return WC_STATICW;
    case 0x83: return WC_LISTBOXW;
    case 0x84: return WC_SCROLLBARW;
    case 0x85: return WC_COMBOBOXW;
    default: return nullptr;
    }
}

// Turns the procedure's answer into a window result. For ordinary messages a nonzero return means
// handled and the real result is read from DWLP_MSGRESULT; a zero return leaves handled false, and
// DialogWndProc goes on to DefDlgProcW.
LRESULT CallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    *handled = false;
    // Messages sent while CreateWindowExW is still running arrive before the procedure is stored
    // and fall through to the default handling.
    if (proc == nullptr) return 0;
    INT_PTR r = proc(dialog, message, wParam, lParam);
    switch (message) {
    // These answer with the procedure's own return value.
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_INITDIALOG:
        *handled = r != 0;
        return r;
    default:
        *handled = r != 0;
        return r != 0 ? GetWindowLongPtrW(dialog, DWLP_MSGRESULT) : 0;
    }
}

// Records the focus only while it lies inside the dialog; otherwise the control remembered earlier
// is kept.
void SaveFocus(HWND dialog) {
    DialogData* d = DialogDataOf(dialog);
    HWND focus = GetFocus();
    if (d != nullptr && focus != nullptr && IsChild(dialog, focus)) d->savedFocus = focus;
}

// The remembered control may since have been destroyed, disabled or hidden; then the first tab
// stop takes the focus instead.
void RestoreFocus(HWND dialog) {
    DialogData* d = DialogDataOf(dialog);
    if (d == nullptr) return;
    HWND target = d->savedFocus;
    if (target == nullptr || !IsWindow(target) || !IsWindowEnabled(target) || !(GetWindowLongW(target, GWL_STYLE) & WS_VISIBLE))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr) SetFocus(target);
}

LRESULT DialogWndProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT r = CallDialogProc(dialog, message, wParam, lParam, &handled);
    if (handled) return r;
    return DefDlgProcW(dialog, message, wParam, lParam);
}

// Measures the font on the screen DC. The fallbacks of 6 and 13 keep the unit conversion from
// collapsing to zero when measuring fails.
void ComputeBaseUnits(HFONT font, int& baseX, int& baseY) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    SIZE size{};
    const wchar_t* alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(hdc, alphabet, 52, &size);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    // This is the average width of the 52 letters, rounded to nearest: an extent of 338 gives 338
    // / 26 = 13, then (13 + 1) / 2 = 7 for an average of 6.5.
    baseX = (size.cx / 26 + 1) / 2;
    baseY = tm.tmHeight;
    if (baseX <= 0) baseX = 6;
    if (baseY <= 0) baseY = 13;
}

// Converts edges, not sizes, so neighbours in the template still meet after rounding. With baseX
// 6, an item at x 1 with cx 1 spans pixels 2 to 3, and one at x 2 starts at 3.
RECT ToPixels(const DialogData& d, int x, int y, int cx, int cy) {
    return RECT{MulDiv(x, d.baseX, 4), MulDiv(y, d.baseY, 8), MulDiv(x + cx, d.baseX, 4), MulDiv(y + cy, d.baseY, 8)};
}

// Centres on the owner when it is visible, else on the work area, and then pushes the result back
// inside the work area.
void PlaceOnOwner(HWND dialog, HWND owner, int width, int height) {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT base = area;
    if (owner != nullptr && IsWindowVisible(owner)) GetWindowRect(owner, &base);
    int x = base.left + ((base.right - base.left) - width) / 2;
    int y = base.top + ((base.bottom - base.top) - height) / 2;
    if (x + width > area.right) x = area.right - width;
    if (y + height > area.bottom) y = area.bottom - height;
    // The left and top limits come last, so a dialog larger than the work area keeps its top-left
    // corner in view: width 900 in an area of 0 to 800 gives x = -50, then -100, then 0.
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    MoveWindow(dialog, x, y, width, height, FALSE);
}

}  // namespace

namespace qdlg {

// The class check comes before the read because kDialogDataWord means nothing in another class's
// window. Null is also the answer before the data is attached and after WM_NCDESTROY has cleared
// it, so callers must test for it.
DialogData* DialogDataOf(HWND dialog) {
    WCHAR name[16] = {};
    if (dialog == nullptr || GetClassNameW(dialog, name, 16) == 0 || !EqualsNoCase(name, WC_DIALOG)) return nullptr;
    return reinterpret_cast<DialogData*>(GetWindowLongPtrW(dialog, kDialogDataWord));
}

// May be called repeatedly: an existing class is left alone. There is no background brush because
// DefDlgProcW erases the dialog itself.
void RegisterDialogClass() {
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, WC_DIALOG, &wc)) return;
    wc.lpfnWndProc = DialogWndProc;
    wc.cbWndExtra = kDialogDataWord + static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = WC_DIALOG;
    RegisterClassW(&wc);
}

// Builds the window hidden, attaches its data, makes the controls, and then sends WM_INITDIALOG.
// Null means that nothing is left to clean up; otherwise the window owns its DialogData and font
// until WM_NCDESTROY.
HWND CreateDialogFromTemplate(HINSTANCE instance, const qres::DialogTemplate& spec, HWND owner, DLGPROC proc, LPARAM param,
                          bool modal) {
    InitCommonControls();
    auto* data = new DialogData();
    data->modal = modal;
    int points = spec.pointSize > 0 ? spec.pointSize : 8;
    std::wstring face = spec.face.empty() ? L"MS Sans Serif" : spec.face;
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // give -11.
    data->font = CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
    ComputeBaseUnits(data->font, data->baseX, data->baseY);
    RECT size = ToPixels(*data, 0, 0, spec.cx, spec.cy);
    // Visibility is held back so that the dialog does not appear before its controls exist and
    // WM_INITDIALOG has run; the end of this function looks at spec.style again.
    DWORD style = spec.style & ~WS_VISIBLE;
    if (!(style & WS_CHILD)) style |= WS_POPUP;
    // A popup is owned by the top-level window above the given owner, while a child dialog keeps
    // the given window as its direct parent.
    HWND parentOrOwner = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (style & WS_CHILD) parentOrOwner = owner;
    HWND dialog = CreateWindowExW(spec.exStyle | WS_EX_CONTROLPARENT, WC_DIALOG, spec.caption.c_str(), style, 0, 0,
                                  size.right, size.bottom, parentOrOwner, nullptr, instance, nullptr);
    // The data was not yet attached to a window, so it is freed by hand here. After the next step
    // WM_NCDESTROY does that.
    if (dialog == nullptr) { DeleteObject(data->font); delete data; return nullptr; }
    SetWindowLongPtrW(dialog, kDialogDataWord, reinterpret_cast<LONG_PTR>(data));
    // Stored before the controls are made, so the procedure can receive their messages ahead of
    // WM_INITDIALOG and must cope with that.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (!(style & WS_CHILD)) PlaceOnOwner(dialog, parentOrOwner, size.right, size.bottom);
    else { RECT p = ToPixels(*data, spec.x, spec.y, spec.cx, spec.cy); MoveWindow(dialog, p.left, p.top, p.right - p.left, p.bottom - p.top, FALSE); }
    bool rtl = (spec.exStyle & WS_EX_LAYOUTRTL) != 0;
    for (const qres::DialogItemTemplate& item : spec.items) {
        LPCWSTR cls = item.classAtom != 0 ? ClassOfAtom(item.classAtom) : item.className.c_str();
        RECT r = ToPixels(*data, item.x, item.y, item.cx, item.cy);
        // Mirrors the control within the dialog's width: in a dialog 450 wide, a control from 30
        // to 90 moves to 360 to 420.
        if (rtl) { int w = r.right - r.left; r.left = size.right - r.right; r.right = r.left + w; }
        DWORD itemStyle = item.style | WS_CHILD;
        HWND control = CreateWindowExW(item.exStyle, cls, item.text.c_str(), itemStyle & ~WS_VISIBLE, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)), instance, nullptr);
        if (control == nullptr) {
            std::fprintf(stderr, "dialog: control %u of class %ls cannot be made\n", item.id, cls != nullptr ? cls : L"?");
            // Destroying the window also frees the data and font, through WM_NCDESTROY.
            DestroyWindow(dialog);
            return nullptr;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(data->font), FALSE);
        if (item.style & WS_VISIBLE) ShowWindow(control, SW_SHOWNA);
        // The class is compared too, because the low style bits mean something else outside
        // buttons. The first default button in the template wins.
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && EqualsNoCase(cls, WC_BUTTONW) && data->defaultId == 0)
            data->defaultId = item.id;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusDefault = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed its dialog during WM_INITDIALOG, and then data is already
    // freed.
    if (!IsWindow(dialog)) return nullptr;
    if (focusDefault != 0) {
        // Looked up again because WM_INITDIALOG may have enabled, disabled or hidden controls. A
        // zero answer means that the procedure placed the focus itself.
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (first != nullptr) {
            SetFocus(first);
            if (SendMessageW(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(first, EM_SETSEL, 0, -1);
        }
    }
    // Keeps whichever control now has the focus, so that a later activation returns to it.
    SaveFocus(dialog);
    if (spec.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, qres::DialogTemplate& spec) {
    HRSRC found = FindResourceW(instance, name, RT_DIALOG);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return false;
    return qres::DeserializeDialog(bytes, SizeofResource(instance, found), spec);
}

}  // namespace qdlg



// Default handling for what the dialog procedure did not answer. Several cases run with d null,
// during creation or for a window that is not a dialog, so each use of d is guarded.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogData* d = DialogDataOf(dialog);
    switch (message) {
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself so that its own procedure can choose the brush first.
        auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        if (brush == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
        RECT r;
        GetClientRect(dialog, &r);
        // The controls paint their own backgrounds: the dialog's stays around
        // them (group boxes are transparent), so that what a procedure draws
        // on a control is not covered by a later erase of the dialog.
        int saved = SaveDC(hdc);
        for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!(GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE)) continue;
            WCHAR cls[16] = {};
            GetClassNameW(c, cls, 16);
            if (EqualsNoCase(cls, WC_BUTTONW) && (GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) continue;
            RECT cr{};
            GetWindowRect(c, &cr);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&cr), 2);
            ExcludeClipRect(hdc, cr.left, cr.top, cr.right, cr.bottom);
        }
        FillRect(hdc, &r, brush);
        RestoreDC(hdc, saved);
        return 1;
    }
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel button blocks closing by the caption as well. With no such button the
        // IDCANCEL command is still posted, with a null control handle.
        if (cancel != nullptr && !IsWindowEnabled(cancel)) return 0;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) SaveFocus(dialog);
        else RestoreFocus(dialog);
        return 0;
    case WM_SETFOCUS: RestoreFocus(dialog); return 0;
    case WM_GETFONT: return d != nullptr ? reinterpret_cast<LRESULT>(d->font) : 0;
    case DM_GETDEFID:
        // The id goes in the low word and the marker in the high word: id 1 answers 0x534B0001,
        // which tells a real default from the plain 0 below.
        if (d != nullptr && d->defaultId != 0) return MAKELPARAM(static_cast<WORD>(d->defaultId), DC_HASDEFID);
        return 0;
    case DM_SETDEFID:
        if (d != nullptr) {
            // The old default loses its look before the new one gains it, so setting the same id
            // again ends with the button still marked. The type tests leave check boxes and radio
            // buttons unchanged.
            HWND old = GetDlgItem(dialog, d->defaultId);
            if (old != nullptr && (GetWindowLongW(old, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            d->defaultId = static_cast<int>(wParam);
            HWND now = GetDlgItem(dialog, d->defaultId);
            if (now != nullptr && (GetWindowLongW(now, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON)
                SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        return TRUE;
    case WM_NCDESTROY:
        if (d != nullptr) {
            // The word is cleared before the delete, so a later DialogDataOf on this window gives
            // null and not a dangling pointer.
            SetWindowLongPtrW(dialog, kDialogDataWord, 0);
            if (d->font != nullptr) DeleteObject(d->font);
            delete d;
        }
        return 0;
    case WM_HELP: return 0;   // a dialog's procedure answers help; nothing goes further up
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return DefWindowProcW(dialog, message, wParam, lParam);
    default: return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC proc, LPARAM param) {
    qres::DialogTemplate spec;
    if (dialogTemplate == nullptr || !qres::DeserializeDialog(dialogTemplate, kTemplateSizeUnknown, spec)) return nullptr;
    return CreateDialogFromTemplate(instance, spec, owner, proc, param, false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    qres::DialogTemplate spec;
    if (!LoadDialogTemplate(instance, templateName, spec)) return nullptr;
    return CreateDialogFromTemplate(instance, spec, owner, proc, param, false);
}

// Records the result without destroying anything; RunModal tears the window down once control is
// back in its loop. A second call replaces the first result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogData* d = DialogDataOf(dialog);
    if (d == nullptr) return FALSE;
    d->ended = true;
    d->result = result;
    // A modeless dialog has no loop here to wake, and its window stays until its creator destroys
    // it.
    if (!d->modal) return TRUE;
    PostMessageW(dialog, WM_NULL, 0, 0);   // wakes the modal loop
    return TRUE;
}

namespace {

bool IsUnattendedBackend() {
    const PlatformBackend* backend = PlatformCurrentBackend();
    return backend != nullptr && std::strcmp(backend->name, "headless") == 0;
}

// Nothing can ever happen any more (a headless run without a driver): the
// dialog is answered as Enter would, with its default button.
void AnswerUnattended(HWND dialog) {
    // An answer of 0x534B0006 gives id 6, while 0 lacks the marker and falls back to IDOK.
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def)) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button)) id = IDCANCEL;
    // Sent, not posted, so the caller can test at once whether the command ended the dialog.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

namespace qdlg {

// Disables the owner, creates the dialog, pumps messages until it has ended or is gone, and then
// undoes these steps. DialogData dies with the window, so IsWindow must be tested before d is
// read.
INT_PTR RunModal(HINSTANCE instance, const qres::DialogTemplate& spec, HWND owner, DLGPROC proc, LPARAM param) {
    HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    // Remembered so that an owner already disabled, for instance by an outer modal loop, is not
    // enabled on the way out.
    bool ownerWasEnabled = root != nullptr && IsWindowEnabled(root);
    // Disabling the owner takes the focus from it: an owner dialog keeps the
    // control that had it, to give it back once this one closes.
    if (root != nullptr && DialogDataOf(root) != nullptr) SaveFocus(root);
    if (ownerWasEnabled) EnableWindow(root, FALSE);
    // A tooltip of the window left behind would stay over the dialog.
    qctl::PopAllTooltips();
    HWND dialog = CreateDialogFromTemplate(instance, spec, owner, proc, param, true);
    if (dialog == nullptr) {
        if (ownerWasEnabled) EnableWindow(root, TRUE);
        return kDialogFailed;
    }
    DialogData* d = DialogDataOf(dialog);
    gModalStack.push_back(dialog);
    // WM_INITDIALOG may already have called EndDialog; then the message loop below is skipped and
    // the result is taken directly.
    if (!d->ended) {
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
        RestoreFocus(dialog);
    }
    bool quit = false;
    WPARAM quitCode = 0;
    while (IsWindow(dialog) && !d->ended) {
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (gIdleHook) {
                // A copy is called because the hook may replace gIdleHook while it runs, which
                // would destroy the function being executed.
                DialogIdleHook hook = gIdleHook;
                hook(dialog);
                if (!IsWindow(dialog) || d->ended) break;
                // Work queued by the hook is handled before the loop considers waiting.
                if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) continue;
            } else if (IsUnattendedBackend()) {
                // Nobody can answer a headless run without a driver: at once, so
                // that the main window's timers do not keep playing under the dialog.
                AnswerUnattended(dialog);
                if (IsWindow(dialog) && !d->ended) { d->ended = true; d->result = IDCANCEL; }
                break;
            }
            if (!WaitMessage()) {
                // Nothing can ever arrive (a headless run without a driver).
                AnswerUnattended(dialog);
                if (IsWindow(dialog) && !d->ended) { d->ended = true; d->result = IDCANCEL; }
                break;
            }
            continue;
        }
        // WM_QUIT was meant for an outer loop: this dialog ends as cancelled, and the quit is
        // posted again after cleanup.
        if (msg.message == WM_QUIT) { quit = true; quitCode = msg.wParam; d->ended = true; d->result = IDCANCEL; break; }
        // Keyboard navigation gets the first look; a message it used must not be dispatched a
        // second time.
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // When the procedure destroyed the window itself, d is gone and the answer is IDCANCEL.
    INT_PTR result = IsWindow(dialog) ? d->result : IDCANCEL;
    gModalStack.pop_back();
    // The owner comes back before the dialog goes, so that activation returns to it.
    if (ownerWasEnabled && IsWindow(root)) EnableWindow(root, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    if (root != nullptr && IsWindow(root) && ownerWasEnabled) SetActiveWindow(root);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return result;
}

}  // namespace qdlg

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC proc, LPARAM param) {
    qres::DialogTemplate spec;
    if (dialogTemplate == nullptr || !qres::DeserializeDialog(dialogTemplate, kTemplateSizeUnknown, spec)) return kDialogFailed;
    return RunModal(instance, spec, owner, proc, param);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    qres::DialogTemplate spec;
    if (!LoadDialogTemplate(instance, templateName, spec)) {
        // A numeric resource name is not a pointer to text, so it must not be printed as a string.
        std::fprintf(stderr, "dialog: no template %ls\n", IS_INTRESOURCE(templateName) ? L"(number)" : templateName);
        return kDialogFailed;
    }
    return RunModal(instance, spec, owner, proc, param);
}

// An empty function removes the hook, and idle modal loops go back to waiting or to the unattended
// answer.
void PlatformSetDialogIdleHook(DialogIdleHook hook) { gIdleHook = std::move(hook); }
HWND PlatformCurrentModalDialog() { return gModalStack.empty() ? nullptr : gModalStack.back(); }
int PlatformModalDepth() { return static_cast<int>(gModalStack.size()); }

INT_PTR DialogBoxIndirectParamSized(HINSTANCE instance, const void* dialogTemplate, std::size_t bytes, HWND owner,
                                    DLGPROC proc, LPARAM param) {
    qres::DialogTemplate spec;
    if (dialogTemplate == nullptr || !qres::DeserializeDialog(dialogTemplate, bytes, spec)) return kDialogFailed;
    return RunModal(instance, spec, owner, proc, param);
}
