// Functions looked up by name, answered from this layer.
#include "platform/core/system_functions.h"

#include "platform/core/system_metrics.h"
#include "platform/core/touch.h"
#include "platform/core/unicode.h"
#include "platform/gdi/gdi.h"
#include "platform/system/folders.h"

#include <cstring>

namespace {

// Answers library and function lookups from two fixed tables, loading nothing. LoadLibraryW turns
// a name into a made-up handle, and GetProcAddress matches that handle and a function name against
// the export table, so the library numbers in both tables must agree.
struct Library {
    const wchar_t* name;
    std::uintptr_t handle;
};
constexpr Library kLibraries[] = {{L"User32.dll", 0x7100}, {L"Gdi32.dll", 0x7200}, {L"SHFOLDER.DLL", 0x7300}};

struct Export {
    std::uintptr_t library;
    const char* name;
    FARPROC function;
};
// Functions are stored under one generic pointer type; a caller must cast the result back to the
// real signature before calling it.
const Export kExports[] = {
    {0x7100, "MonitorFromWindow", reinterpret_cast<FARPROC>(&MonitorFromWindow)},
    {0x7100, "GetMonitorInfoW", reinterpret_cast<FARPROC>(&GetMonitorInfoW)},
    {0x7100, "RegisterTouchWindow", reinterpret_cast<FARPROC>(&RegisterTouchWindow)},
    {0x7100, "GetTouchInputInfo", reinterpret_cast<FARPROC>(&GetTouchInputInfo)},
    {0x7100, "CloseTouchInputHandle", reinterpret_cast<FARPROC>(&CloseTouchInputHandle)},
    {0x7100, "GetCursorInfo", reinterpret_cast<FARPROC>(&GetCursorInfo)},
    {0x7200, "SetLayout", reinterpret_cast<FARPROC>(&SetLayout)},
    {0x7200, "GetLayout", reinterpret_cast<FARPROC>(&GetLayout)},
    {0x7300, "SHGetFolderPathW", reinterpret_cast<FARPROC>(&SHGetFolderPathW)},
};

std::wstring BaseName(LPCWSTR name) {
    std::wstring s(name);
    // Drops any directory part, with either slash: "C:\Windows\User32.dll" becomes "User32.dll",
    // and a name without a slash is kept whole.
    std::size_t slash = s.find_last_of(L"\\/");
    return slash == std::wstring::npos ? s : s.substr(slash + 1);
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name) {
    if (name == nullptr) return nullptr;
    std::wstring base = BaseName(name);
    for (const Library& l : kLibraries)
        if (EqualsNoCase(base, l.name)) return reinterpret_cast<HMODULE>(l.handle);
    return nullptr;
}

HMODULE GetModuleHandleW(LPCWSTR name) { return name == nullptr ? PlatformProgramInstance() : LoadLibraryW(name); }

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // A pointer value this small is an ordinal, not a readable string, so it is refused before
    // strcmp could touch it.
    if (name == nullptr || IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(name))) return nullptr;
    for (const Export& e : kExports)
        if (e.library == reinterpret_cast<std::uintptr_t>(module) && std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

// This value is not among the library handles, so GetProcAddress finds nothing for the program
// itself.
HINSTANCE PlatformProgramInstance() { return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000)); }
