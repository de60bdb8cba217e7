// Global memory blocks: the movable blocks that file texts and the clipboard
// are handed over in. A block lives until GlobalFree (or until the clipboard
// that took it lets it go).
#pragma once

#include <cstddef>

#include "platform/core/types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = GMEM_DDESHARE;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Blocks are always zero-filled here, whatever the flags.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// Null when it could not grow; the old block then stays valid.
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Null on success, the block itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// The same for a block held as a plain HANDLE, as code written for the
// clipboard often keeps it.
inline void* GlobalLock(HANDLE block) { return GlobalLock(static_cast<HGLOBAL>(block)); }
inline BOOL GlobalUnlock(HANDLE block) { return GlobalUnlock(static_cast<HGLOBAL>(block)); }
inline std::size_t GlobalSize(HANDLE block) { return GlobalSize(static_cast<HGLOBAL>(block)); }
inline HANDLE GlobalFree(HANDLE block) { return GlobalFree(static_cast<HGLOBAL>(block)); }
