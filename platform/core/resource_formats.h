// The readable formats of the program's resources, shared by the build-time
// embedder (tools/resources) and the loaders. Each parser reports the first
// fault with its line number; the embedder turns that into a build error.
#pragma once

#include "platform/core/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qres {

// One line of a text file: "<id><TAB><text>", with \n, \t and \\ escapes.
// Returns false with error set for a malformed line. Comment and blank lines
// must be skipped by the caller (IsTextSkipLine).
bool IsTextSkipLine(std::string_view line);
bool ParseTextLine(std::string_view line, std::uint32_t& id, std::wstring& text, std::string& error);

// Menus: one entry a line, fields separated by tabs, nesting by POPUP ... END.
//   POPUP <text>            opens a popup
//   ITEM <id> <text> [flags] flags: GRAYED, DISABLED, CHECKED, RADIO separated by '|'
//   SEPARATOR
//   END                      closes the innermost popup
struct MenuEntry {
    enum class Kind { Item, Separator, Popup };
    Kind kind = Kind::Item;
    UINT id = 0;
    std::wstring text;
    bool grayed = false;
    bool disabled = false;
    bool checked = false;
    bool radio = false;
    std::vector<MenuEntry> children;
};
bool ParseMenu(std::string_view source, std::vector<MenuEntry>& out, std::string& error);

// Accelerator tables: "<key><TAB><command id>" a line. Keys: modifiers
// "Ctrl+", "Shift+", "Alt+" before a key name (A-Z, 0-9, F1-F12, Ins, Del, Home,
// End, PgUp, PgDn, Left, Right, Up, Down, Enter, Esc, Space, Tab, Back, Pause,
// Num0-Num9, Num+, Num-, Num*, Num/, Num.), or a typed character in single
// quotes ('+'), matched as a character rather than a key.
struct AccelEntry {
    BYTE flags = 0;   // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key = 0;     // virtual key, or the character
    WORD command = 0;
};
bool ParseAccelerators(std::string_view source, std::vector<AccelEntry>& out, std::string& error);

// Dialog templates:
//   DIALOG <x> <y> <cx> <cy>        in dialog units
//   STYLE <flags>                   names or numbers joined by '|'
//   EXSTYLE <flags>
//   CAPTION <text>
//   FONT <points> <face>
//   CONTROL <id> <class> <x> <y> <cx> <cy> <style flags> [<text>] [EXSTYLE <flags>]
// Classes: Button, Edit, Static, ListBox, ScrollBar, ComboBox (stored as the
// atoms 0x80-0x85) or any registered class name.
struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    WORD classAtom = 0;          // 0: className holds the class
    std::wstring className;
    std::wstring text;
};
struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring face;
    std::vector<DialogItemTemplate> items;
};
bool ParseDialog(std::string_view source, DialogTemplate& out, std::string& error);
// Style names the templates may use, and their values; controls add theirs here.
bool LookupStyleName(std::string_view name, DWORD& value);

// The in-memory template layout: a header of 16-bit words (style and extended
// style as two words each, item count, x, y, cx, cy, then menu, class and
// title as zero-terminated words, then the point size and face when
// DS_SETFONT), then each item aligned to 4 bytes (style, extended style, x,
// y, cx, cy, id, class as 0xFFFF + atom or a text, text, a zero word for no
// creation data). Callers rely on the title starting at word 11.
std::vector<std::uint8_t> SerializeDialog(const DialogTemplate& tmpl);
// Reads that layout back; false when the bytes are short or damaged.
bool DeserializeDialog(const void* bytes, std::size_t size, DialogTemplate& out);

// Earlier names of the two template types, still used by the dialog code.

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_3DLOOK = 0x0004;

}  // namespace qres
