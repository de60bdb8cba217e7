// Libraries loaded by name. The few system functions the program looks up at
// run time are built in: "SHFOLDER.DLL" (SHGetFolderPathW), "User32.dll"
// (MonitorFromWindow, GetMonitorInfoW, the touch functions, GetCursorInfo)
// and "Gdi32.dll" (SetLayout). Every other library is absent, as on a machine
// without it: the help engines ("HHCTRL.OCX" and the like) fail to load and
// the program's own fallbacks run. Nothing is ever loaded as code from a file. (Deck files are opened as
// data with LoadLibraryExW, see pe_module.h.)
#pragma once

#include "platform/core/types.h"

// The generic function pointer type: callers cast it to the function's own type.
using FARPROC = void (*)();

// The name may carry a folder and may omit ".dll"; letter case is ignored.
HMODULE LoadLibraryW(LPCWSTR name);
// Null (ERROR_PROC_NOT_FOUND) when the library does not have the function.
FARPROC GetProcAddress(HMODULE module, const char* name);
