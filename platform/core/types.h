// Basic types of the platform layer: the handle and integer types the program's
// code is written against. Values and layouts are this layer's own.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR
using WCHAR = wchar_t;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LANGID = std::uint16_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handles. Each is a distinct pointer type so that they cannot be mixed up.
#define QUORVIN_DECLARE_HANDLE(name) \
    struct name##__;                 \
    using name = name##__*
// The structs behind these handles are declared but left undefined, so a handle can be passed and
// compared but not dereferenced. The window code stores plain numbers in them, which is why it
// goes through reinterpret_cast in both directions.
QUORVIN_DECLARE_HANDLE(HWND);
QUORVIN_DECLARE_HANDLE(HINSTANCE);
QUORVIN_DECLARE_HANDLE(HMENU);
QUORVIN_DECLARE_HANDLE(HACCEL);
QUORVIN_DECLARE_HANDLE(HDC);
QUORVIN_DECLARE_HANDLE(HBITMAP);
QUORVIN_DECLARE_HANDLE(HBRUSH);
QUORVIN_DECLARE_HANDLE(HPEN);
QUORVIN_DECLARE_HANDLE(HFONT);
QUORVIN_DECLARE_HANDLE(HRGN);
QUORVIN_DECLARE_HANDLE(HPALETTE);
QUORVIN_DECLARE_HANDLE(HICON);
QUORVIN_DECLARE_HANDLE(HCURSOR);
QUORVIN_DECLARE_HANDLE(HRSRC);
QUORVIN_DECLARE_HANDLE(HGLOBAL);
QUORVIN_DECLARE_HANDLE(HMONITOR);
QUORVIN_DECLARE_HANDLE(HHOOK);
QUORVIN_DECLARE_HANDLE(HIMAGELIST);
QUORVIN_DECLARE_HANDLE(HTREEITEM);
QUORVIN_DECLARE_HANDLE(HTOUCHINPUT);
#undef QUORVIN_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;   // any GDI object handle converts to it
using HANDLE = void*;    // files, find handles
// All bits set, so a null check does not catch it; compare against this value itself.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

struct POINT { LONG x; LONG y; };
struct SIZE { LONG cx; LONG cy; };
// right and bottom lie just past the last pixel: a width is right - left, and a rectangle with
// right == left is empty.
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };

// LOWORD and HIWORD split the low 32 bits and ignore anything above: 0x00140005 gives 5 and 20.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// hi is widened to DWORD before the shift, since a WORD would promote to signed int and 0x8000 <<
// 16 would not fit. With a 64-bit LPARAM the upper half stays zero, so two words of 0xFFFF give
// 0xFFFFFFFF, not -1.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
// The cast to short restores the sign, so 0xFFF6 reads as -10. Plain LOWORD would give 65526 for a
// point left of the origin.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lp))); }
// Each channel is masked, not clamped: 300 becomes 44. RGB(255, 128, 0) is 0x000080FF, with red in
// the lowest byte.
constexpr COLORREF RGB(int r, int g, int b) { return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource names: a small number or a text, as the program's calls pass them.
inline LPCWSTR MAKEINTRESOURCEW(int id) { return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id))); }
// Null also passes this test, so callers that treat null differently must check for it first.
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
