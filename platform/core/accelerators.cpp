// Accelerator tables and their translation into commands.
#include "platform/core/accelerators.h"

#include "platform/core/input.h"
#include "platform/core/menus.h"
#include "platform/core/resource_formats.h"
#include "platform/core/resources.h"
#include "platform/core/window.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Keeps accelerator tables as vectors in a map keyed by handle value and turns key messages into
// WM_COMMAND. A table comes from a caller's array or from a parsed resource, and both ways end in
// CreateAcceleratorTableW. Translation looks the handle up and tests the entries in order. The
// modifier test reads GetKeyState, so the message's own key state has to be noted before it is
// translated.
std::unordered_map<std::uintptr_t, std::vector<ACCEL>>& Tables() {
    static std::unordered_map<std::uintptr_t, std::vector<ACCEL>> tables;
    return tables;
}
// Handles are plain numbers: the first table gets 0x3000, the next 0x3010. Destroying a table does
// not free its number, so an old handle finds nothing instead of a newer table.
std::uintptr_t gNextTable = 0x3000;

std::vector<ACCEL>* FindTable(HACCEL h) {
    auto it = Tables().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Tables().end() ? nullptr : &it->second;
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const ACCEL& a, const MSG& msg) {
    bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (a.fVirt & FVIRTKEY) {
        if (!keyMessage || msg.wParam != a.key) return false;
        // Each modifier must agree both ways: an entry with FVIRTKEY and FCONTROL (0x09) does not
        // match while Shift is down too.
        return Down(VK_SHIFT) == ((a.fVirt & FSHIFT) != 0) && Down(VK_CONTROL) == ((a.fVirt & FCONTROL) != 0) &&
               Down(VK_MENU) == ((a.fVirt & FALT) != 0);
    }
    if (!charMessage || msg.wParam != a.key) return false;
    // The character already reflects Shift and Control, so only Alt is compared, told by
    // WM_SYSCHAR.
    return ((a.fVirt & FALT) != 0) == (msg.message == WM_SYSCHAR);
}

}  // namespace

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
    if (entries == nullptr || count <= 0) return nullptr;
    HACCEL h = reinterpret_cast<HACCEL>(gNextTable);
    gNextTable += 0x10;
    Tables().emplace(reinterpret_cast<std::uintptr_t>(h), std::vector<ACCEL>(entries, entries + count));
    return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) { return Tables().erase(reinterpret_cast<std::uintptr_t>(table)) ? TRUE : FALSE; }

int CopyAcceleratorTableW(HACCEL table, ACCEL* out, int count) {
    std::vector<ACCEL>* t = FindTable(table);
    if (t == nullptr) return 0;
    // A null buffer asks for the entry count; otherwise at most count entries are copied.
    if (out == nullptr) return static_cast<int>(t->size());
    int n = 0;
    for (; n < count && static_cast<std::size_t>(n) < t->size(); ++n) out[n] = (*t)[static_cast<std::size_t>(n)];
    return n;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
    const void* data = nullptr;
    DWORD size = 0;
    if (!FindProgramResource(instance, RT_ACCELERATOR, name, &data, &size)) return nullptr;
    std::vector<qres::AccelEntry> parsed;
    std::string error;
    if (!qres::ParseAccelerators(std::string_view(static_cast<const char*>(data), size), parsed, error) || parsed.empty())
        return nullptr;
    std::vector<ACCEL> entries;
    for (const qres::AccelEntry& a : parsed) entries.push_back(ACCEL{a.flags, a.key, a.command});
    return CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg) {
    std::vector<ACCEL>* t = FindTable(table);
    if (t == nullptr || msg == nullptr || !IsWindow(hwnd)) return 0;
    for (const ACCEL& a : *t) {
        if (!Matches(a, *msg)) continue;
        // The grayed-item rule: a command whose menu item cannot be chosen is not sent.
        UINT state = 0;
        HMENU menu = GetMenu(hwnd);
        bool blocked = menu != nullptr && qplat::FindMenuItemState(menu, a.cmd, &state) && (state & (MF_GRAYED | MF_DISABLED));
        // A minimised window gets no command, yet the key still counts as taken. The handler may
        // destroy the table, so the loop must return without touching it again.
        if (!blocked && !IsIconic(hwnd)) SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
