// The current directory, the program's own path and the user's documents
// folder, in the program's path form (backslashes, see path_resolver.h).
#pragma once

#include <optional>
#include <string>

#include "platform/core/types.h"
#include "platform/system/files.h"

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// Length without the terminator; when the buffer is too small, the size needed
// including the terminator (nothing is copied).
DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);

// The path of the running program (module null). A path that does not fit is
// cut to size - 1 characters with ERROR_INSUFFICIENT_BUFFER, and size returned.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// CSIDL_PERSONAL: the XDG documents folder (XDG_DOCUMENTS_DIR in
// user-dirs.dirs), else ~/Documents when it exists, else the home folder.
// path holds MAX_PATH characters; a longer folder is refused (E_FAIL).
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

// The documents folder as a Linux path; none without a home folder.
std::optional<std::string> FindDocumentsFolder();
