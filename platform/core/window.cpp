// Window classes, creation and destruction, procedures, window words and text.
#include "platform/core/window_internal.h"

#include "platform/core/backend_internal.h"
#include "platform/core/menus.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/unicode.h"

#include <algorithm>
#include <cwctype>
#include <unordered_map>

namespace qplat {
namespace {

// A class's atom is its position in this list plus one. Slots are therefore emptied but never
// removed, and code that walks the list must expect null entries.
std::vector<std::shared_ptr<WindowClass>>& Classes() {
    static std::vector<std::shared_ptr<WindowClass>> classes;
    return classes;
}

// Owns the window records, keyed by handle value. Since each record is a separate allocation, a
// Window* stays good while the map grows and ends only when its entry is erased.
std::unordered_map<std::uintptr_t, std::unique_ptr<Window>>& Windows() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    return windows;
}

// Windows created without WS_CHILD, in order of creation.
std::vector<HWND>& TopLevelList() {
    static std::vector<HWND> list;
    return list;
}

// Handles only count upwards and are not reused, so one kept after its window is gone finds
// nothing instead of some newer window.
std::uintptr_t gNextHandle = 0x1000;

// Accepts an atom or a name. Atoms run from 1 to the list size, and that of an unregistered class
// gives null, as its slot is empty.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name) {
    if (name == nullptr) return nullptr;
    auto& classes = Classes();
    if (IS_INTRESOURCE(name)) {
        std::size_t atom = reinterpret_cast<std::uintptr_t>(name);
        if (atom == 0 || atom > classes.size()) return nullptr;
        return classes[atom - 1];
    }
    for (auto& c : classes)
        if (c && EqualsNoCase(c->name, name)) return c;
    return nullptr;
}

int DefaultTopLevelCoordinate(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

// Takes down a window with everything it owns or contains. The destroying flag makes a nested call
// for the same window return at once, for example when a handler of WM_DESTROY calls DestroyWindow
// again. The record is erased only in the last step, so handlers can still use the handle during
// both messages.
void DestroyRecursive(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->destroying) return;
    w->destroying = true;
    // Owned pop-ups go first, as their owner goes.
    for (HWND top : std::vector<HWND>(TopLevels())) {
        // The loop walks a copy because each nested call removes entries from the real list. A
        // handle in the copy may thus already be gone, hence the null check.
        Window* t = Find(top);
        if (t != nullptr && t->owner == hwnd) DestroyRecursive(top);
    }
    if (Find(hwnd) == nullptr) return;
    // Sent while the children still exist, so a handler can read their state one last time.
    // WM_NCDESTROY follows once they are gone.
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    w = Find(hwnd);
    if (w == nullptr) return;
    // Copied because every destroyed child erases itself from this very list.
    for (HWND child : std::vector<HWND>(w->children)) DestroyRecursive(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // These come after the last message, so whatever a handler still started while handling
    // WM_NCDESTROY comes before them.
    ForgetWindowTimers(hwnd);
    ForgetWindowInput(hwnd);
    ForgetWindowMessages(hwnd);
    w = Find(hwnd);
    if (w == nullptr) return;
    if (w->parent != nullptr) {
        if (Window* p = Find(w->parent)) {
            auto& siblings = p->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
            // A child's rect is in its parent's coordinates, so it names directly the area of the
            // parent that is uncovered and needs repainting.
            if (IsReallyVisible(w->parent)) {
                RECT r = w->rect;
                InvalidateRect(w->parent, &r, TRUE);
            }
        }
    } else {
        auto& tops = TopLevelList();
        tops.erase(std::remove(tops.begin(), tops.end(), hwnd), tops.end());
        // Counterpart of BackendWindowCreated, for top-level windows only. The record is still in
        // the map at this point.
        BackendWindowDestroyed(hwnd);
    }
    // Frees the record through ~Window; w must not be used after this.
    Windows().erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

}  // namespace

// The window holds one reference to each of these cairo objects and gives it back here, so code
// that replaces either field has to release the old one itself.
Window::~Window() {
    if (update != nullptr) cairo_region_destroy(update);
    if (surface != nullptr) cairo_surface_destroy(surface);
}

// Gives null for a null or outdated handle. The pointer is borrowed: look it up again after
// anything that sends messages, since a handler may have destroyed the window.
Window* Find(HWND hwnd) {
    auto& windows = Windows();
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

// A reference to the live list: copy it before a loop that may create or destroy windows.
const std::vector<HWND>& TopLevels() { return TopLevelList(); }

bool IsTopLevel(const Window* w) { return w->parent == nullptr; }

// Climbs the parent links, not the owner links, so an owned pop-up is its own root. An unknown
// handle gives null.
HWND RootOf(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w != nullptr && w->parent != nullptr) {
        hwnd = w->parent;
        w = Find(hwnd);
    }
    return w == nullptr ? nullptr : hwnd;
}

}  // namespace qplat

using namespace qplat;

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) return 0;
    // Names must be text and unique regardless of case; registering "Edit" after "EDIT" returns 0.
    if (IS_INTRESOURCE(wc->lpszClassName) || FindClass(wc->lpszClassName)) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->wc = *wc;
    cls->name = wc->lpszClassName;
    if (wc->lpszMenuName != nullptr) {
        if (IS_INTRESOURCE(wc->lpszMenuName)) cls->menuId = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(wc->lpszMenuName));
        else cls->menuName = wc->lpszMenuName;
    }
    cls->wc.lpszClassName = nullptr;  // the caller's text may not outlive the call
    cls->wc.lpszMenuName = nullptr;
    // These three are kept apart from wc because SetClassLongPtrW can change them later.
    cls->background = wc->hbrBackground;
    cls->cursor = wc->hCursor;
    cls->icon = wc->hIcon;
    Classes().push_back(cls);
    // The size after the push is the new class's position plus one, the form FindClass expects:
    // the third class registered gets atom 3.
    return static_cast<ATOM>(Classes().size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto cls = FindClass(className);
    if (!cls) return FALSE;
    // Emptying the slot keeps the atoms of later classes valid. Existing windows share ownership
    // of the class and go on working, while the name becomes free for a new registration.
    for (auto& c : Classes())
        if (c == cls) c.reset();
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* out) {
    auto cls = FindClass(className);
    if (!cls || out == nullptr) return FALSE;
    *out = cls->wc;
    out->hbrBackground = cls->background;
    // Points into the class record, so it is good only as long as the class exists.
    out->lpszClassName = cls->name.c_str();
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buf, int bufChars) {
    Window* w = Find(hwnd);
    if (w == nullptr || buf == nullptr || bufChars <= 0) return 0;
    return CopyToBuffer(w->cls->name, buf, bufChars);
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(w->cls->icon);
    case GCL_STYLE: return w->cls->wc.style;
    default: return 0;
    }
}

// The class record is shared, so a change reaches every window of the class, not just hwnd. An
// unknown index changes nothing and returns 0.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    ULONG_PTR old = GetClassLongPtrW(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: w->cls->background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: w->cls->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: w->cls->icon = reinterpret_cast<HICON>(value); break;
    case GCL_STYLE: w->cls->wc.style = static_cast<UINT>(value); break;
    default: return 0;
    }
    return old;
}

// Builds the record, enters it in the map and lists, then lets the procedure accept or refuse it
// through WM_NCCREATE and WM_CREATE. WM_SIZE follows, and the window is shown last. Null means
// failure or that a handler destroyed the window on the way.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    auto cls = FindClass(className);
    if (!cls) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && Find(parent) == nullptr) return nullptr;
    if (!child && parent != nullptr && Find(parent) == nullptr) return nullptr;

    auto record = std::make_unique<Window>();
    Window* w = record.get();
    HWND hwnd = reinterpret_cast<HWND>(gNextHandle);
    gNextHandle += 0x10;
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is held back until ShowWindow at the end, so handlers see a window that is not
    // yet visible while it is being created.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    if (windowName != nullptr && !IS_INTRESOURCE(windowName)) w->text = windowName;
    if (child) {
        w->parent = parent;
        // The same argument is the control's id for a child and its menu for a top-level window.
        w->id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menuOrId));
        // Mirroring is inherited by children, as their coordinates are their parent's.
        Window* p = Find(parent);
        if (p->exStyle & WS_EX_LAYOUTRTL) w->exStyle |= WS_EX_LAYOUTRTL;
        x = x == CW_USEDEFAULT ? 0 : x;
        y = y == CW_USEDEFAULT ? 0 : y;
        width = width == CW_USEDEFAULT ? 0 : width;
        height = height == CW_USEDEFAULT ? 0 : height;
    } else {
        // The owner is always a top-level window: a dialog opened with a button as its parent
        // belongs to the button's root, and is destroyed along with that.
        w->owner = parent == nullptr ? nullptr : RootOf(parent);
        w->menu = menuOrId;
        // A menu passed by the caller wins; otherwise the class's menu is loaded, by name if it
        // has one and else by number.
        if (w->menu == nullptr) {
            if (!cls->menuName.empty()) w->menu = LoadMenuW(instance, cls->menuName.c_str());
            else if (cls->menuId != 0) w->menu = LoadMenuW(instance, MAKEINTRESOURCEW(cls->menuId));
        }
        RECT work = BackendWorkArea();
        x = DefaultTopLevelCoordinate(x, work.left + 32);
        y = DefaultTopLevelCoordinate(y, work.top + 32);
        // A default width also replaces the height, whatever was passed for it. A work area of
        // 1600 by 1000 gives a window of 1200 by 750.
        if (width == CW_USEDEFAULT) {
            width = (work.right - work.left) * 3 / 4;
            height = (work.bottom - work.top) * 3 / 4;
        }
    }
    // Negative sizes become zero, so right is never less than left, nor bottom less than top.
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->normalRect = w->rect;
    // Must come before the backend call and the first message, as both work from the handle.
    // Moving the pointer leaves the object in place, so w remains valid.
    Windows().emplace(reinterpret_cast<std::uintptr_t>(hwnd), std::move(record));
    if (child)
        Find(parent)->children.push_back(hwnd);
    else {
        TopLevelList().push_back(hwnd);
        BackendWindowCreated(hwnd);
    }

    // Height precedes width and y precedes x in this struct. Coordinates are the resolved ones,
    // while style and parent are as the caller gave them. It lives on the stack, so a handler may
    // not keep the pointer.
    CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    // Zero from WM_NCCREATE or -1 from WM_CREATE cancels the window; after a refused WM_NCCREATE,
    // WM_CREATE is not sent. Either way DestroyWindow runs, so the procedure still gets WM_DESTROY
    // and WM_NCDESTROY.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // A handler may have destroyed the window and still reported success.
    if (!IsWindow(hwnd)) return nullptr;
    RECT client{};
    GetClientRect(hwnd, &client);
    // Gives the procedure its first client size even if the window is never shown, so layout code
    // can rely on one WM_SIZE after WM_CREATE.
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (!IsWindow(hwnd)) return nullptr;
    if (style & WS_VISIBLE) {
        int show = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
        ShowWindow(hwnd, show);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    if (Find(hwnd) == nullptr) return FALSE;
    if (GetActiveWindow() == hwnd) {
        // Hand activation back to the owner, as a closing dialog does.
        Window* w = Find(hwnd);
        // Read before ShowWindow, which may run program code and leave w dangling.
        HWND owner = w->owner;
        ShowWindow(hwnd, SW_HIDE);
        if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
    }
    DestroyRecursive(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr ? TRUE : FALSE; }

// Calls proc directly instead of the window's current procedure. A replacement procedure can thus
// pass messages on to the one SetWindowLongPtrW returned without calling itself.
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc == nullptr ? 0 : proc(hwnd, message, wParam, lParam);
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent != nullptr ? w->parent : w->owner);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    case GWL_ID: return w->id;
    default: {
        // Extra window words are kept per starting index, not as raw bytes: each index holds a
        // full LONG_PTR, neighbours do not overlap, and one never set reads as 0. Only indexes
        // below cbWndExtra are accepted.
        if (index < 0 || index >= w->cls->wc.cbWndExtra) return 0;
        auto it = w->extra.find(index);
        return it == w->extra.end() ? 0 : it->second;
    }
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    // Changes the owner of a top-level window. For a child the value is ignored, though the
    // current parent is still returned.
    case GWLP_HWNDPARENT: if (w->parent == nullptr) w->owner = reinterpret_cast<HWND>(value); break;
    case GWL_STYLE: {
        // Visibility and enablement change through their own calls.
        DWORD keep = w->style & (WS_VISIBLE | WS_CHILD);
        // The two kept bits come from the window and all others from value, so passing a style
        // without WS_VISIBLE does not hide anything.
        w->style = (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_CHILD)) | keep;
        break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_ID: w->id = value; break;
    default:
        if (index < 0 || index >= w->cls->wc.cbWndExtra) return 0;
        w->extra[index] = value;
    }
    return old;
}

// The LONG forms cut values to 32 bits; pointers such as a window procedure need the Ptr forms.
LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value)); }

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (Find(hwnd) == nullptr) return FALSE;
    // Goes through the window's procedure, so a control can keep its text in its own way. The
    // pointer is handed over as it is, null included.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buf, int bufChars) {
    if (buf == nullptr || bufChars <= 0) return 0;
    // Cleared first, so the caller gets an empty string even when the window is gone or its
    // procedure writes nothing.
    buf[0] = L'\0';
    if (Find(hwnd) == nullptr) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufChars), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (Find(hwnd) == nullptr) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    // No message is sent in this loop, so the live list cannot change under it and needs no copy.
    for (HWND top : TopLevels()) {
        Window* w = Find(top);
        if (w == nullptr) continue;
        if (className != nullptr && !IS_INTRESOURCE(className) && !EqualsNoCase(w->cls->name, className)) continue;
        // Compares the stored text exactly, case included, without asking the procedure. A null
        // name or class matches any window, and the oldest match wins.
        if (windowName != nullptr && w->text != windowName) continue;
        return top;
    }
    return nullptr;
}
