// Windows-style paths on the Linux file system.
//
// The program builds its paths with backslashes, sometimes a drive letter, and
// names whose letter case need not match the disk. A path is resolved by:
// turning '\' into '/', dropping a drive letter ("C:\x" is "/x"), making a
// relative path absolute against the current directory, removing "." and ".."
// textually (as the system does), then matching each component against the
// folder's entries: the exact name first, else the one entry equal to it
// without regard to case (the first in sorted order when several are). A
// component that matches nothing is kept as given, so new names are created
// exactly as the program spelt them. Linux names holding a '\' can't be reached.
//
// Paths handed back to the program (current directory, program path, the
// documents folder) use backslashes: "/home/ana/Documents" is
// "\home\ana\Documents".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Linux path for a program path; none (last error set) for an empty path,
// an embedded NUL or a path too long for the system.
std::optional<std::string> ResolveWindowsPath(std::wstring_view path);

// A Linux path in the program's form.
std::wstring NativeToWindowsPath(std::string_view nativePath);

// Whether a name matches a pattern of '*' (any run) and '?' (one character),
// without regard to case. "*.*" matches every name, as "*" does.
bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name);

// Case-insensitive equality of two names (Unicode case folding and
// canonical composition, so "É" matches "é" however either is encoded).
bool NamesEqualIgnoringCase(std::string_view a, std::string_view b);
