// Helpers shared by the controls. Internal to platform/controls and platform/dialogs.
#pragma once

#include "platform/controls/controls.h"
#include "platform/platform.h"

#include <string>

namespace qctl {

// Private messages between a dropped combo list and its pop-up.
constexpr UINT WM_PARENTNOTIFY_RELEASE = 0x03F0;
constexpr UINT WM_DROP_CANCEL = 0x03F1;
void OnDropListRelease(HWND list);
void OnDropListFocusLost(HWND list);

// Every control keeps its state behind window word 0 (cbWndExtra = one pointer).
constexpr int kStateWord = 0;
template <class T>
T* StateOf(HWND hwnd) { return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, kStateWord)); }
template <class T>
T* CreateState(HWND hwnd) {
    T* s = new T();
    SetWindowLongPtrW(hwnd, kStateWord, reinterpret_cast<LONG_PTR>(s));
    return s;
}
template <class T>
void DeleteState(HWND hwnd) {
    delete StateOf<T>(hwnd);
    SetWindowLongPtrW(hwnd, kStateWord, 0);
}

// Registers a control class with one state word and the arrow cursor.
void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background);

// The font set with WM_SETFONT (kept per window by the controls), else the GUI font.
HFONT ControlFont(HWND hwnd);
// The height of a line of the control's font.
int ControlFontHeight(HWND hwnd);
void SetControlFont(HWND hwnd, HFONT font);
void ForgetControlFont(HWND hwnd);

// Asks the parent for the colours (WM_CTLCOLOR*); selects them into hdc and
// returns the brush to paint the background with.
HBRUSH ParentColours(HWND hwnd, HDC hdc, UINT message);

// WM_COMMAND(id, code) to the parent, sent at once.
void NotifyParent(HWND hwnd, WORD code);
// WM_NOTIFY to the parent with the header filled in.
LRESULT NotifyParentHeader(HWND hwnd, NMHDR* header, UINT code);

std::wstring WindowText(HWND hwnd);
DWORD Style(HWND hwnd);
bool HasFocus(HWND hwnd);
bool IsEnabled(HWND hwnd);
// The character after the first single '&' of a label, upper-cased (0: none).
wchar_t MnemonicOf(const std::wstring& text);
// Reads a mouse message's point.
POINT PointOf(LPARAM lParam);

// Mouse input on a window that lets it through (labels, group boxes): to the
// sibling beneath it at that point, else to the parent.
LRESULT ForwardMouseThrough(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline bool IsMouseButtonMessage(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN ||
           m == WM_RBUTTONUP || m == WM_RBUTTONDBLCLK || m == WM_MOUSEMOVE;
}

// A scroll-bar arrow button: a raised face with a black (grey when inactive)
// triangle; direction is DFCS_SCROLLUP, DOWN, LEFT or RIGHT.
void DrawScrollArrow(HDC hdc, RECT r, UINT direction, bool pushed, bool inactive);
// A filled triangle pointing in direction, centred in r, of the given size.
void DrawArrowGlyph(HDC hdc, const RECT& r, UINT direction, int size, COLORREF colour);

// Tooltips come up only over a window the user can work in: none while a
// pop-up menu is open or while a modal dialog holds the window's top level.
// PopAllTooltips hides every tooltip shown and stops those about to show.
bool IsMenuOpen();
void PopAllTooltips();

// Draws a sunken field frame (edit, list box, combo box) and returns the inside.
RECT DrawFieldFrame(HDC hdc, RECT r);

}  // namespace qctl
