// The menu model and the menu bar of top-level windows.
#include "platform/core/menus.h"

#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/resource_formats.h"
#include "platform/core/resources.h"
#include "platform/core/unicode.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <unordered_map>

namespace qplat {
namespace {

// One entry of a menu. A non-null popup marks the entry as a submenu, and the code tests that
// field rather than a type bit; MF_POPUP appears only in the flags passed in and in the result of
// GetMenuState.
struct MenuItem {
    UINT type = MF_STRING;   // MF_STRING, MF_SEPARATOR, MF_OWNERDRAW; MFT_RADIOCHECK
    UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id = 0;
    HMENU popup = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

// The registry that turns handles into menus. The static is built on first use, so start-up code
// in other files can create menus in any order. Holding each Menu through a unique_ptr keeps its
// address fixed when the map grows, so a Menu pointer stays good until that menu is erased.
std::unordered_map<std::uintptr_t, std::unique_ptr<Menu>>& Menus() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<Menu>> menus;
    return menus;
}
// Handles are plain numbers used as map keys, not addresses. They run 0x2000, 0x2010, 0x2020 and
// are not reused after DestroyMenu, so a stale handle finds nothing instead of a newer menu.
std::uintptr_t gNextMenu = 0x2000;
// Null until the controls install a painter; DrawMenuBar then fills the bar with a plain brush.
MenuBarPainter gPainter = nullptr;

Menu* FindMenu(HMENU h) {
    auto it = Menus().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool bar) {
    HMENU h = reinterpret_cast<HMENU>(gNextMenu);
    gNextMenu += 0x10;
    auto m = std::make_unique<Menu>();
    m->bar = bar;
    Menus().emplace(reinterpret_cast<std::uintptr_t>(h), std::move(m));
    return h;
}

// The item at a position, or with a command id (searching popups); also its menu.
MenuItem* Locate(HMENU h, UINT item, UINT flags, Menu** owner = nullptr, std::size_t* index = nullptr) {
    Menu* m = FindMenu(h);
    if (m == nullptr) return nullptr;
    // MF_BYCOMMAND is 0, so a lookup is by command whenever the MF_BYPOSITION bit is missing.
    // Positions count from 0 in this menu alone and do not reach into popups. The returned pointer
    // goes stale as soon as items are inserted into or erased from that menu.
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (owner) *owner = m;
        if (index) *index = item;
        return &m->items[item];
    }
    // Depth first, in item order: with the same id twice, the earlier one wins, including one
    // inside an earlier popup. Popup entries and separators do not match by id, since MakeItem
    // leaves a popup's id at 0 and separators usually carry 0 as well. The owner returned may
    // therefore be a nested popup, not the menu passed in.
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.popup == nullptr && it.id == item && !(it.type & MF_SEPARATOR)) {
            if (owner) *owner = m;
            if (index) *index = i;
            return &it;
        }
        if (it.popup != nullptr)
            if (MenuItem* found = Locate(it.popup, item, flags, owner, index)) return found;
    }
    return nullptr;
}

// Splits one flags word into type and state. MF_GRAYED | MF_CHECKED (0x0009) gives type 0, a plain
// string, and state 9. Bits outside the two masks, such as MF_BYPOSITION, are dropped, so callers
// can pass their flags unchanged.
MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    MenuItem item;
    item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MFT_RADIOCHECK);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (flags & MF_POPUP) item.popup = reinterpret_cast<HMENU>(idOrPopup);
    else item.id = static_cast<UINT>(idOrPopup);
    if (text != nullptr && !(flags & (MF_SEPARATOR | MF_OWNERDRAW))) item.text = text;
    // For an owner-drawn item the text argument is a caller's value, not a string, so it is stored
    // as a number and must not be read as characters.
    if (flags & MF_OWNERDRAW) item.data = reinterpret_cast<ULONG_PTR>(text);
    return item;
}

// Turns parsed resource entries into items, recursing for submenus. Each popup is filled before it
// is appended to its parent, and the parent then refers to it by handle.
void Build(HMENU menu, const std::vector<qres::MenuEntry>& entries) {
    for (const qres::MenuEntry& s : entries) {
        if (s.kind == qres::MenuEntry::Kind::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (s.kind == qres::MenuEntry::Kind::Popup) {
            HMENU popup = CreatePopupMenu();
            Build(popup, s.children);
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), s.text.c_str());
        } else {
            UINT flags = MF_STRING;
            if (s.grayed) flags |= MF_GRAYED;
            if (s.disabled) flags |= MF_DISABLED;
            if (s.checked) flags |= MF_CHECKED;
            if (s.radio) flags |= MFT_RADIOCHECK;
            AppendMenuW(menu, flags, s.id, s.text.c_str());
        }
    }
}

// Compares only the handle passed in with each window's bar. Changing a nested item through the
// bar's handle redraws the bar; changing it through the popup's own handle does not, as the popup
// is not what the window holds.
void MenuChanged(HMENU menu) {
    // A change to an attached bar shows at once.
    for (HWND top : TopLevels()) {
        Window* w = Find(top);
        if (w != nullptr && w->menu == menu) DrawMenuBar(top);
    }
}

}  // namespace

// Lets callers test for a command by passing a null state. When the command is absent, *state is
// left as it was.
bool FindMenuItemState(HMENU menu, UINT command, UINT* state) {
    MenuItem* item = Locate(menu, command, MF_BYCOMMAND);
    if (item == nullptr) return false;
    if (state != nullptr) *state = item->state;
    return true;
}

}  // namespace qplat

using namespace qplat;

HMENU CreateMenu() { return NewMenu(true); }
HMENU CreatePopupMenu() { return NewMenu(false); }
BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU menu) {
    Menu* m = FindMenu(menu);
    if (m == nullptr) return FALSE;
    // Popup handles are collected first because the erase frees the item list. Erasing before
    // recursing also means a menu reached a second time is no longer found, so the recursion ends.
    std::vector<HMENU> popups;
    for (MenuItem& it : m->items)
        if (it.popup != nullptr) popups.push_back(it.popup);
    Menus().erase(reinterpret_cast<std::uintptr_t>(menu));
    for (HMENU p : popups) DestroyMenu(p);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Menu* m = FindMenu(menu);
    if (m == nullptr) return FALSE;
    m->items.push_back(MakeItem(flags, idOrPopup, text));
    MenuChanged(menu);
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Menu* owner = nullptr;
    std::size_t index = 0;
    if (flags & MF_BYPOSITION) {
        owner = FindMenu(menu);
        if (owner == nullptr) return FALSE;
        // A position past the end appends: 10 in a menu of three items becomes index 3, and so
        // does 0xFFFFFFFF.
        index = std::min<std::size_t>(position, owner->items.size());
    } else if (Locate(menu, position, flags, &owner, &index) == nullptr) {
        return FALSE;
    }
    // By command, the new item goes in front of the one found, in whichever popup holds it.
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, idOrPopup, text));
    MenuChanged(menu);
    return TRUE;
}

// Replaces the whole item, so its earlier check mark, graying and text are lost unless the new
// flags and text give them again.
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    MenuItem* item = Locate(menu, position, flags);
    if (item == nullptr) return FALSE;
    *item = MakeItem(flags, idOrPopup, text);
    MenuChanged(menu);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Menu* owner = nullptr;
    std::size_t index = 0;
    if (Locate(menu, position, flags, &owner, &index) == nullptr) return FALSE;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    MenuChanged(menu);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    MenuItem* item = Locate(menu, position, flags);
    if (item == nullptr) return FALSE;
    // Read before RemoveMenu, whose erase leaves the item pointer dangling.
    HMENU popup = item->popup;
    RemoveMenu(menu, position, flags);
    if (popup != nullptr) DestroyMenu(popup);
    return TRUE;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = Locate(menu, item, flags);
    if (it == nullptr) return -1;
    int old = static_cast<int>(it->state & (MF_GRAYED | MF_DISABLED));
    // Only the two enable bits change. State 9 (grayed and checked) with MF_ENABLED returns 1 and
    // leaves 8, so the check mark survives.
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    // Redraws only on a real change, so programs can refresh item states often without repainting
    // the bar.
    if (static_cast<UINT>(old) != (flags & (MF_GRAYED | MF_DISABLED))) MenuChanged(menu);
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = Locate(menu, item, flags);
    if (it == nullptr) return static_cast<DWORD>(-1);
    DWORD old = it->state & MF_CHECKED;
    it->state = (it->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    bool found = false;
    if (flags & MF_BYPOSITION) {
        Menu* m = FindMenu(menu);
        if (m == nullptr || first > last) return FALSE;
        // The size test stops a range that runs past the last item. With first 2, last 4 and check
        // 3, items 2 and 4 are cleared and 3 is set. If check lies outside the range, the range is
        // cleared and the result is FALSE.
        for (UINT i = first; i <= last && i < m->items.size(); ++i) {
            MenuItem& it = m->items[i];
            bool on = i == check;
            it.state = on ? (it.state | MF_CHECKED) : (it.state & ~MF_CHECKED);
            if (on) { it.type |= MFT_RADIOCHECK; found = true; }
        }
        return found ? TRUE : FALSE;
    }
    // By command: the items of the range in the menu that holds check.
    Menu* owner = nullptr;
    if (Locate(menu, check, MF_BYCOMMAND, &owner) == nullptr) return FALSE;
    // Ids may come in either order here, while the branch by position rejects first > last. Items
    // of other menus with ids in the range stay untouched.
    UINT lo = std::min(first, last), hi = std::max(first, last);
    for (MenuItem& it : owner->items) {
        if (it.popup != nullptr || (it.type & MF_SEPARATOR) || it.id < lo || it.id > hi) continue;
        bool on = it.id == check;
        it.state = on ? (it.state | MF_CHECKED) : (it.state & ~MF_CHECKED);
        if (on) { it.type |= MFT_RADIOCHECK; found = true; }
    }
    return found ? TRUE : FALSE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = Locate(menu, item, flags);
    if (it == nullptr) return kMenuStateInvalid;
    UINT state = it->state | (it->type & (MF_SEPARATOR | MF_OWNERDRAW | MFT_RADIOCHECK));
    // A popup reports its item count from bit 8 up: three items and no other bits give 0x0300 |
    // 0x0010 = 0x0310.
    if (it->popup != nullptr) state |= MF_POPUP | (static_cast<UINT>(GetMenuItemCount(it->popup)) << 8);
    return state;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = FindMenu(menu);
    return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

// The failure value is 0xFFFFFFFF, as the result is unsigned. A separator returns the id stored
// with it.
UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    return it.popup != nullptr ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
    return m->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buf, int bufChars, UINT flags) {
    MenuItem* it = Locate(menu, item, flags);
    if (it == nullptr) return 0;
    // Without a usable buffer the result is the text's full length, so a caller can ask for the
    // size first.
    if (buf == nullptr || bufChars <= 0) return static_cast<int>(it->text.size());
    return CopyToBuffer(it->text, buf, bufChars);
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
    MenuItem* it = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (it == nullptr || info == nullptr) return FALSE;
    if (info->fMask & MIIM_STATE) info->fState = it->state;
    if (info->fMask & MIIM_ID) info->wID = it->id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->popup;
    if (info->fMask & MIIM_FTYPE) info->fType = it->type;
    // cch is both input and output: the buffer's capacity going in, the count from CopyToBuffer
    // coming out. With a null buffer or a zero cch it returns the full text length.
    if (info->fMask & MIIM_STRING) {
        if (info->dwTypeData != nullptr && info->cch > 0)
            info->cch = static_cast<UINT>(CopyToBuffer(it->text, info->dwTypeData, static_cast<int>(info->cch)));
        else
            info->cch = static_cast<UINT>(it->text.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    MenuItem* it = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (it == nullptr || info == nullptr) return FALSE;
    // Fields missing from fMask keep their values. The state is cut to the three bits the model
    // stores; MFS_GRAYED (3) sets both MF_GRAYED and MF_DISABLED.
    if (info->fMask & MIIM_STATE) it->state = info->fState & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (info->fMask & MIIM_ID) it->id = info->wID;
    if (info->fMask & MIIM_SUBMENU) it->popup = info->hSubMenu;
    if (info->fMask & MIIM_FTYPE) it->type = info->fType;
    if ((info->fMask & MIIM_STRING) && info->dwTypeData != nullptr) it->text = info->dwTypeData;
    MenuChanged(menu);
    return TRUE;
}

// Accepts only windows without a parent, and a null menu detaches the bar. The previous menu stays
// registered, so the caller still has to destroy it.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->parent != nullptr || (menu != nullptr && FindMenu(menu) == nullptr)) return FALSE;
    if (w->menu == menu) return TRUE;
    bool hadBar = w->menu != nullptr, hasBar = menu != nullptr;
    w->menu = menu;
    // Swapping one bar for another sends no WM_SIZE; only gaining or losing a bar does. The new
    // menu is stored first so that the client size is read with it in place. A 640 by 480 client
    // area is sent as 0x01E00280, height in the high word.
    if (hadBar != hasBar) {
        RECT client{};
        GetClientRect(hwnd, &client);
        InvalidateRect(hwnd, nullptr, TRUE);
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
    // Looks the window up again by handle instead of using w, because the WM_SIZE handler may have
    // destroyed the window.
    DrawMenuBar(hwnd);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = Find(hwnd);
    return (w == nullptr || w->parent != nullptr) ? nullptr : w->menu;
}

BOOL DrawMenuBar(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->menu == nullptr) return FALSE;
    int height = MenuBarHeight(w);
    // Window coordinates with the origin at the window's corner: a rect from x 100 to 740 gives a
    // bar 640 wide.
    RECT bar{0, 0, w->rect.right - w->rect.left, height};
    HDC hdc = GetWindowDC(hwnd);
    if (gPainter != nullptr) {
        gPainter(hwnd, w->menu, hdc, bar);
    } else {
        FillRect(hdc, &bar, GetSysColorBrush(4 /* COLOR_MENU */));
    }
    ReleaseDC(hwnd, hdc);
    return TRUE;
}

void PlatformSetMenuBarPainter(MenuBarPainter painter) { gPainter = painter; }

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    const void* data = nullptr;
    DWORD size = 0;
    if (!FindProgramResource(instance, RT_MENU, name, &data, &size)) return nullptr;
    std::vector<qres::MenuEntry> entries;
    std::string error;
    // Parsing finishes before any menu is created, so a bad resource leaves nothing behind in the
    // registry. The explicit size means the data needs no terminator.
    if (!qres::ParseMenu(std::string_view(static_cast<const char*>(data), size), entries, error)) return nullptr;
    HMENU menu = CreateMenu();
    Build(menu, entries);
    return menu;
}
