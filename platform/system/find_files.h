// Listing a folder with a pattern ("Parties\*.*", "*.ini"): '*' and '?' match
// without regard to case, "*.*" matches every name. The entries "." and ".."
// are listed as the program expects; a symbolic link carries
// FILE_ATTRIBUTE_REPARSE_POINT so that a recursive walk can skip it. Names too
// long for cFileName are left out rather than cut.
#pragma once

#include "platform/core/types.h"
#include "platform/system/files.h"

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE find);
