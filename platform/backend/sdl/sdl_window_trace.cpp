/*
 * Writes a plain text picture of the visible windows, one line per window or toolbar button, to a
 * file named by the environment. Each call walks the top-level windows in the order given, appends
 * their visible children through an enumeration callback, and adds the buttons after each toolbar.
 * The finished text is compared with that of the last call, kept in a static, and the file is
 * touched only when they differ.
 */
#include "platform/backend/sdl/sdl_window_trace.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/controls/controls.h"
#include "platform/core/unicode.h"

namespace {

std::string RectText(const RECT& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "%ld %ld %ld %ld", static_cast<long>(r.left), static_cast<long>(r.top),
                  static_cast<long>(r.right), static_cast<long>(r.bottom));
    return text;
}

std::string ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return WideToUtf8(name);
}

// "item <toolbar id> <command> <rectangle>" for each button of a toolbar.
void DescribeToolbarItems(HWND bar, std::string& out)
{
    const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        RECT r{};
        // Separators and buttons whose data or rectangle can't be had are skipped; no line is
        // written for them.
        if (!SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)) ||
            (button.fsStyle & TBSTYLE_SEP) ||
            !SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)))
            continue;
        // The rectangle is passed as two points, and a null target means the screen, so both
        // corners become screen coordinates.
        MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&r), 2);
        out += "item " + std::to_string(GetDlgCtrlID(bar)) + " " + std::to_string(button.idCommand) + " " + RectText(r) + "\n";
    }
}

BOOL DescribeChild(HWND child, LPARAM data)
{
    // The enumeration's data is the caller's string; returning TRUE keeps the enumeration going
    // even after a hidden child.
    auto& out = *reinterpret_cast<std::string*>(data);
    if (!IsWindowVisible(child)) return TRUE;
    RECT r{};
    GetWindowRect(child, &r);
    HWND parent = GetParent(child);
    out += "child " + std::to_string(parent ? GetDlgCtrlID(parent) : 0) + " " + ClassOf(child) + " " +
           std::to_string(GetDlgCtrlID(child)) + " " + RectText(r) + "\n";
    if (ClassOf(child) == "ToolbarWindow32") DescribeToolbarItems(child, out);
    return TRUE;
}

}  // namespace

void TraceShownWindows(const std::vector<HWND>& topLevels)
{
    // Read once, at the first call; setting the variable later has no effect.
    static const char* path = SDL_getenv("QUORVIN_TRACE_WINDOWS");
    static std::string last;
    if (path == nullptr || *path == 0) return;
    std::string out;
    for (HWND top : topLevels) {
        if (!IsWindowVisible(top)) continue;
        RECT r{};
        GetWindowRect(top, &r);
        wchar_t title[128] = {};
        GetWindowTextW(top, title, 128);
        out += "top " + ClassOf(top) + " " + RectText(r) + " " + WideToUtf8(title) + "\n";
        EnumChildWindows(top, DescribeChild, reinterpret_cast<LPARAM>(&out));
    }
    if (out == last) return;
    last = out;
    // Written aside and renamed, so that a reader never sees half of it.
    const std::string aside = std::string(path) + ".new";
    if (FILE* f = std::fopen(aside.c_str(), "w")) {
        std::fputs(out.c_str(), f);
        std::fclose(f);
        std::rename(aside.c_str(), path);
    }
}
