/*
 * Answers library and function lookups from tables compiled into the program. The handle
 * LoadLibraryW gives out is the address of a kLibraries entry; GetProcAddress finds that entry
 * again through LibraryOf and searches its functions. The tables are constant and no load is
 * counted, so loading the same name twice gives the same handle.
 */
#include "platform/system/system_libraries.h"

#include <cstring>
#include <cwctype>
#include <string>

#include "platform/core/system_metrics.h"
#include "platform/core/touch.h"
#include "platform/gdi/gdi.h"
#include "platform/system/folders.h"
#include "platform/system/last_error.h"

namespace {

struct BuiltInFunction {
    const char* name;
    FARPROC address;
};

struct BuiltInLibrary {
    const wchar_t* name; // lower case, with its extension
    const BuiltInFunction* functions;
    std::size_t count;
};

// Erases the signature so that functions of different types fit one table. A caller has to cast
// the result back to the function's exact type before calling it.
template <typename F>
FARPROC Address(F* function)
{
    return reinterpret_cast<FARPROC>(function);
}

const BuiltInFunction kShellFolder[] = {{"SHGetFolderPathW", Address(SHGetFolderPathW)}};
const BuiltInFunction kUser[] = {{"MonitorFromWindow", Address(MonitorFromWindow)},
                                 {"GetMonitorInfoW", Address(GetMonitorInfoW)},
                                 {"RegisterTouchWindow", Address(RegisterTouchWindow)},
                                 {"GetTouchInputInfo", Address(GetTouchInputInfo)},
                                 {"CloseTouchInputHandle", Address(CloseTouchInputHandle)},
                                 {"GetCursorInfo", Address(GetCursorInfo)}};
const BuiltInFunction kGdi[] = {{"SetLayout", Address(SetLayout)}};

const BuiltInLibrary kLibraries[] = {
    {L"shfolder.dll", kShellFolder, std::size(kShellFolder)},
    {L"user32.dll", kUser, std::size(kUser)},
    {L"gdi32.dll", kGdi, std::size(kGdi)},
};

// Reduces a name to the form kLibraries uses: "C:\Windows\User32" becomes "user32.dll". The folder
// is cut off before the dot is looked for, so a dot in a folder name does not count as an
// extension.
std::wstring BareLowerName(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
    if (name.find(L'.') == std::wstring::npos) name += L".dll";
    return name;
}

// Compares addresses without reading through the handle, so a null or foreign module simply gives
// null.
const BuiltInLibrary* LibraryOf(HMODULE module)
{
    for (const BuiltInLibrary& library : kLibraries)
        if (reinterpret_cast<HMODULE>(const_cast<BuiltInLibrary*>(&library)) == module) return &library;
    return nullptr;
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR name)
{
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::wstring wanted = BareLowerName(name);
    for (const BuiltInLibrary& library : kLibraries)
        if (wanted == library.name) return reinterpret_cast<HMODULE>(const_cast<BuiltInLibrary*>(&library));
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    const BuiltInLibrary* library = LibraryOf(module);
    // Windows also lets callers pass an ordinal, a small integer in place of the name pointer. It
    // must be sorted out here, before strcmp would read it as an address. Function names, unlike
    // library names, are matched with their letter case.
    if (library != nullptr && name != nullptr && !IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(name))) {
        for (std::size_t i = 0; i < library->count; ++i)
            if (std::strcmp(library->functions[i].name, name) == 0) return library->functions[i].address;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}
