// Resource-only modules (card-deck files, ".card" or ".dll") read as data.
//
// A module is a PE image; only its resource directory is read, and nothing
// in it is ever mapped or run. Every offset, size, count and depth is checked
// against the file: a module whose resource tree does not fit is refused as
// a whole when it is opened, so that lookups afterwards only walk a checked
// index.
#pragma once

#include "platform/core/types.h"

#include <cstdint>
#include <vector>

// Results of opening a module; the numbers are those the deck checks report.
enum PeModuleStatus : int {
    kPeModuleOk = 0,
    kPeModuleNoFile = 2,       // no such file, or the path names a folder
    kPeModuleUnreadable = 3,   // cannot be read, not a PE image, or its resource tree is damaged
};

// Resource types the program looks up: numbered types are passed as
// MAKEINTRESOURCEW(n), named ones as text ("TEXT", "ANYTYPE").
constexpr int kPeResourceBitmap = 2;

struct PeModule;

// Opens a module from a file (a Windows-style path, as the program builds
// them) or from bytes. Null with *status set when it cannot be used.
PeModule* OpenPeModuleFile(LPCWSTR path, int* status);
PeModule* OpenPeModuleBytes(std::vector<std::uint8_t> bytes, int* status);
void ClosePeModule(PeModule* module);

struct PeResource {
    const std::uint8_t* data = nullptr;   // valid until the module is closed
    std::uint32_t size = 0;
};
// Finds a resource by type and name (texts match without regard to case, as
// resource names are stored in capitals); the first language present.
bool FindPeResource(const PeModule* module, LPCWSTR type, LPCWSTR name, PeResource* out);
int CountPeResources(const PeModule* module);

// The built-in deck's texts and integers ("TEXT" and "ANYTYPE" resources),
// built into the program as a module of the same format; the program's
// pictures are in its resource table. Opened on first use, never closed;
// null only if the built-in bytes were damaged, which a test guards against.
const PeModule* ProgramArtModule();

// Module handles for the program's calls. Handles of data modules are
// recognised by PeModuleFromHandle; any other handle (the program's own
// instance) gives null.
HMODULE PeModuleHandle(PeModule* module);
PeModule* PeModuleFromHandle(HMODULE handle);

// The data-file loader: only LOAD_LIBRARY_AS_DATAFILE is accepted, any other
// way of loading fails, since nothing from a file is ever run. The status of
// the last open is kept for callers that report it.
enum : DWORD { LOAD_LIBRARY_AS_DATAFILE = 0x00000002 };
HMODULE LoadLibraryExW(LPCWSTR path, HANDLE reserved, DWORD flags);
int GetLastPeModuleStatus();
// Releases a data module; false for a handle that is not one.
BOOL FreeLibrary(HMODULE module);
