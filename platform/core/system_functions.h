// System functions that the program looks up by name at start-up, through
// LoadLibraryW and GetProcAddress. The libraries are names only: each answers
// the functions of this layer it is known to hold, and nothing else is ever
// loaded (files of deck modules are opened as data by LoadLibraryExW).
#pragma once

#include "platform/core/types.h"

using FARPROC = void (*)();

// "User32.dll", "Gdi32.dll" and "SHFOLDER.DLL" (any letter case); null for any other name.
HMODULE LoadLibraryW(LPCWSTR name);
// Null: the program's own instance; a known library: its handle.
HMODULE GetModuleHandleW(LPCWSTR name);
// The function of that name in a library given by LoadLibraryW; null when it has none.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The program's own instance handle (what the entry point receives).
HINSTANCE PlatformProgramInstance();
