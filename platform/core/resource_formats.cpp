// Parsers of the readable resource formats, and the dialog template layout.
#include "platform/core/resource_formats.h"

#include "platform/core/accelerators.h"
#include "platform/core/input.h"
#include "platform/core/unicode.h"
#include "platform/core/window.h"

#include <charconv>
#include <cstring>

namespace qres {
namespace {

// Turns tab-separated, line-based resource text into menu, accelerator and dialog structures, and
// converts dialogs to and from a binary template. The menu, accelerator and dialog parsers share
// ForEachLine, which finds the lines and puts the line number in front of a handler's message.
// Fields are views into the source text, so it must outlive the parse. SerializeDialog and
// DeserializeDialog follow the same field order, and a change to one needs the same change in the
// other. After a failure the output may hold what was read so far.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Strips a trailing carriage return too, but leaves line feeds alone, as lines are already split
// at them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Calls handle with the line and its trimmed form, and stops at the first one it rejects. A
// handler that splits the trimmed form does not see empty fields at the end of a line, because
// their tabs are gone.
template <typename F>
bool ForEachLine(std::string_view source, std::string& error, F handle) {
    std::size_t number = 0, start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        std::string_view line = source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skipped lines are counted too, so that the number in an error matches the source.
        ++number;
        std::string_view trimmed = Trim(line);
        if (!trimmed.empty() && trimmed.front() != '#') {
            std::string why;
            if (!handle(line, trimmed, why)) {
                error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// Resolves the escapes on the UTF-8 bytes and converts the result in one go. An unknown escape is
// an error, so a literal backslash has to be written twice.
bool Unescape(std::string_view in, std::wstring& out, std::string& error) {
    std::string utf8;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            utf8 += in[i];
            continue;
        }
        if (i + 1 >= in.size()) { error = "a backslash ends the text"; return false; }
        char c = in[++i];
        if (c == 'n') utf8 += '\n';
        else if (c == 't') utf8 += '\t';
        else if (c == 'r') utf8 += '\r';
        else if (c == '\\') utf8 += '\\';
        else { error = std::string("unknown escape \\") + c; return false; }
    }
    out = Utf8ToWide(utf8);
    // A replacement character in the result means bad input, unless the source itself contains
    // that character as the bytes EF BF BD.
    if (out.find(L'\xFFFD') != std::wstring::npos && utf8.find("\xEF\xBF\xBD") == std::string::npos) {
        error = "the text is not valid UTF-8";
        return false;
    }
    return true;
}

// Reads a whole field as decimal or, after 0x, as hexadecimal; anything left over after the digits
// makes it fail. On a syntax error value is untouched, but on a range error it has already been
// written.
template <typename T>
bool Number(std::string_view s, T& value) {
    s = Trim(s);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) { s.remove_prefix(2); base = 16; }
    bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return false;
    if (negative) v = -v;
    value = static_cast<T>(v);
    // A decimal number must survive the cast: 70000 read into a WORD becomes 4464 and is refused.
    // Hexadecimal up to 0xFFFFFFFF passes as a bit pattern even if the cast changes its value, so
    // 0xFFFF read into a short gives -1.
    return static_cast<long long>(value) == v || (base == 16 && static_cast<unsigned long long>(v) <= 0xFFFFFFFFull);
}

// Combines names and numbers joined by |, as in WS_CHILD|0x10. An empty field means 0, but an
// empty part between or after bars is an error. The previous value is replaced, not added to.
bool Flags(std::string_view s, DWORD& value, std::string& error) {
    value = 0;
    s = Trim(s);
    if (s.empty()) return true;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = s.find('|', start);
        std::string_view name = Trim(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        DWORD v = 0;
        if (!Number(name, v) && !LookupStyleName(name, v)) {
            error = "unknown style " + std::string(name);
            return false;
        }
        value |= v;
        if (bar == std::string_view::npos) return true;
        start = bar + 1;
    }
}

struct StyleName {
    const char* name;
    DWORD value;
};
// Names match exactly, including case. Plain and extended styles share the table, so nothing here
// stops an extended name from being used in a STYLE line.
constexpr StyleName kStyleNames[] = {
    {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS}, {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER}, {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL}, {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP}, {"WS_MINIMIZEBOX", WS_MINIMIZEBOX}, {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME}, {"WS_EX_TOPMOST", WS_EX_TOPMOST}, {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
    {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW}, {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE}, {"WS_EX_CONTEXTHELP", WS_EX_CONTEXTHELP},
    {"WS_EX_STATICEDGE", WS_EX_STATICEDGE}, {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT}, {"WS_EX_LAYOUTRTL", WS_EX_LAYOUTRTL},
    {"WS_EX_RTLREADING", WS_EX_RTLREADING}, {"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY},
    {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_CENTER", DS_CENTER}, {"DS_CONTROL", DS_CONTROL},
    {"DS_3DLOOK", DS_3DLOOK},
};

struct ClassAtom {
    const char* name;
    WORD atom;
};
// Control classes that a template stores as a number instead of a name. A class not listed here,
// or spelled with other capitals, is stored by name.
constexpr ClassAtom kClassAtoms[] = {{"Button", 0x80}, {"Edit", 0x81}, {"Static", 0x82},
                                     {"ListBox", 0x83}, {"ScrollBar", 0x84}, {"ComboBox", 0x85}};

struct KeyName {
    const char* name;
    WORD key;
};
constexpr KeyName kKeyNames[] = {
    {"Ins", VK_INSERT}, {"Del", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END}, {"PgUp", VK_PRIOR},
    {"PgDn", VK_NEXT}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN},
    {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Space", VK_SPACE}, {"Tab", VK_TAB}, {"Back", VK_BACK},
    {"Pause", VK_PAUSE}, {"Num+", VK_ADD}, {"Num-", VK_SUBTRACT}, {"Num*", VK_MULTIPLY}, {"Num/", VK_DIVIDE},
    {"Num.", VK_DECIMAL},
};

bool KeyFromName(std::string_view name, WORD& key) {
    // For capital letters and digits the virtual key code equals the character code. Lower case is
    // not accepted.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        key = static_cast<WORD>(name[0]);
        return true;
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        // F1 to F12 follow each other, so F5 is VK_F1 + 4. Other numbers fall through and are
        // refused at the end.
        if (Number(name.substr(1), n) && n >= 1 && n <= 12) { key = static_cast<WORD>(VK_F1 + n - 1); return true; }
    }
    // Num7 becomes VK_NUMPAD0 + 7. Names such as Num+ have the same length but no digit, and are
    // found in the table below.
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9') {
        key = static_cast<WORD>(VK_NUMPAD0 + (name[3] - '0'));
        return true;
    }
    for (const KeyName& k : kKeyNames)
        if (name == k.name) { key = k.key; return true; }
    return false;
}

// Little-endian words.
void PutWord(std::vector<std::uint8_t>& out, WORD w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}
// The low word goes first, so 0x12345678 is written as 78 56 34 12.
void PutDword(std::vector<std::uint8_t>& out, DWORD d) {
    PutWord(out, static_cast<WORD>(d & 0xFFFF));
    PutWord(out, static_cast<WORD>(d >> 16));
}
// Writes UTF-16 units and a terminating zero word, which Reader::Text uses to find the end.
void PutText(std::vector<std::uint8_t>& out, const std::wstring& text) {
    for (char16_t u : WideToUtf16(text)) PutWord(out, static_cast<WORD>(u));
    PutWord(out, 0);
}
// Pads relative to the start of the buffer, as Reader::Align does, so writer and reader agree on
// where an item begins.
void AlignTo4(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

// Reads the template with bounds checks. Once a read has gone past the end, ok stays false and
// such reads give 0, so the caller can read several fields and check ok afterwards.
struct Reader {
    const std::uint8_t* p;
    std::size_t size;
    std::size_t at = 0;
    bool ok = true;
    WORD Word() {
        // A failed read does not advance the position.
        if (at + 2 > size) { ok = false; return 0; }
        WORD w = static_cast<WORD>(p[at] | (p[at + 1] << 8));
        at += 2;
        return w;
    }
    // Two statements fix the order of the reads; within one expression the compiler could evaluate
    // the high word first.
    DWORD Dword() { WORD lo = Word(); WORD hi = Word(); return lo | (static_cast<DWORD>(hi) << 16); }
    std::wstring Text() {
        std::u16string units;
        for (;;) {
            WORD w = Word();
            // Running out of data ends the text as well, which keeps an unterminated string from
            // looping forever.
            if (!ok || w == 0) break;
            units += static_cast<char16_t>(w);
        }
        return Utf16ToWide(units);
    }
    // Rounds up to a multiple of 4: 30 becomes 32, and 32 stays. The result may lie past the end,
    // which the next Word call detects.
    void Align() { at = (at + 3) & ~std::size_t{3}; }
};

}  // namespace

// Applies the same rule as ForEachLine to a single line, for callers that walk the lines
// themselves.
bool IsTextSkipLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view t = Trim(line);
    return t.empty() || t.front() == '#';
}

bool ParseTextLine(std::string_view line, std::uint32_t& id, std::wstring& text, std::string& error) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The first tab ends the id; later tabs belong to the text. The line is not trimmed, so spaces
    // around the text are kept.
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) { error = "no tab between the id and the text"; return false; }
    std::string_view idPart = line.substr(0, tab);
    unsigned long long v = 0;
    auto [p, ec] = std::from_chars(idPart.data(), idPart.data() + idPart.size(), v);
    // The id must be plain decimal digits without spaces or a sign, at most 4294967295.
    if (idPart.empty() || ec != std::errc() || p != idPart.data() + idPart.size() || v > 0xFFFFFFFFull) {
        error = "the id is not a number";
        return false;
    }
    id = static_cast<std::uint32_t>(v);
    return Unescape(line.substr(tab + 1), text, error);
}

bool ParseMenu(std::string_view source, std::vector<MenuEntry>& out, std::string& error) {
    out.clear();
    // The top of the stack is the list that receives the next entry; the bottom is the menu
    // itself.
    std::vector<std::vector<MenuEntry>*> stack{&out};
    bool ok = ForEachLine(source, error, [&](std::string_view, std::string_view trimmed, std::string& why) {
        auto f = SplitTabs(trimmed);
        std::string_view keyword = Trim(f[0]);
        MenuEntry item;
        if (keyword == "END") {
            // The bottom list must stay on the stack, because stack.back() is used for the lines
            // that follow.
            if (stack.size() == 1) { why = "END without POPUP"; return false; }
            stack.pop_back();
            return true;
        }
        if (keyword == "SEPARATOR") {
            item.kind = MenuEntry::Kind::Separator;
            stack.back()->push_back(item);
            return true;
        }
        if (keyword == "POPUP") {
            if (f.size() < 2) { why = "POPUP needs a text"; return false; }
            item.kind = MenuEntry::Kind::Popup;
            if (!Unescape(f[1], item.text, why)) return false;
            stack.back()->push_back(item);
            // Points into the entry just stored, not into the local item. The pointer stays good
            // because the parent list does not grow until END has popped this one; adding to a
            // parent while its popup is open could move the entry.
            stack.push_back(&stack.back()->back().children);
            return true;
        }
        if (keyword == "ITEM") {
            if (f.size() < 3 || !Number(f[1], item.id)) { why = "ITEM needs an id and a text"; return false; }
            if (!Unescape(f[2], item.text, why)) return false;
            if (f.size() > 3) {
                std::string_view flags = f[3];
                std::size_t start = 0;
                for (;;) {
                    std::size_t bar = flags.find('|', start);
                    std::string_view name = Trim(flags.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
                    if (name == "GRAYED") item.grayed = true;
                    else if (name == "DISABLED") item.disabled = true;
                    else if (name == "CHECKED") item.checked = true;
                    else if (name == "RADIO") item.radio = true;
                    else if (!name.empty()) { why = "unknown flag " + std::string(name); return false; }
                    if (bar == std::string_view::npos) break;
                    start = bar + 1;
                }
            }
            stack.back()->push_back(item);
            return true;
        }
        why = "unknown keyword " + std::string(keyword);
        return false;
    });
    // Anything above the bottom list means that a POPUP is still open at the end of the source.
    if (ok && stack.size() != 1) {
        error = "a POPUP is not closed by END";
        return false;
    }
    return ok;
}

bool ParseAccelerators(std::string_view source, std::vector<AccelEntry>& out, std::string& error) {
    out.clear();
    return ForEachLine(source, error, [&](std::string_view, std::string_view trimmed, std::string& why) {
        auto f = SplitTabs(trimmed);
        if (f.size() != 2) { why = "expected <key><TAB><command>"; return false; }
        AccelEntry a;
        if (!Number(f[1], a.command)) { why = "the command is not a number"; return false; }
        std::string_view key = Trim(f[0]);
        // A quoted entry stands for a character instead of a virtual key, so FVIRTKEY is not set.
        // The length is checked after decoding, because one character can take several UTF-8
        // bytes.
        if (key.size() >= 3 && key.front() == '\'' && key.back() == '\'') {
            std::wstring ch = Utf8ToWide(key.substr(1, key.size() - 2));
            if (ch.size() != 1) { why = "a character entry holds one character"; return false; }
            a.key = static_cast<WORD>(ch[0]);
            out.push_back(a);
            return true;
        }
        a.flags = FVIRTKEY;
        // Modifiers may come in any order. Ctrl+Shift+F5 sets FCONTROL and FSHIFT and leaves F5
        // for KeyFromName.
        for (;;) {
            if (key.substr(0, 5) == "Ctrl+") { a.flags |= FCONTROL; key.remove_prefix(5); }
            else if (key.substr(0, 6) == "Shift+") { a.flags |= FSHIFT; key.remove_prefix(6); }
            else if (key.substr(0, 4) == "Alt+") { a.flags |= FALT; key.remove_prefix(4); }
            else break;
        }
        if (!KeyFromName(key, a.key)) { why = "unknown key " + std::string(key); return false; }
        out.push_back(a);
        return true;
    });
}

bool LookupStyleName(std::string_view name, DWORD& value) {
    for (const StyleName& s : kStyleNames)
        if (name == s.name) { value = s.value; return true; }
    return false;
}

bool ParseDialog(std::string_view source, DialogTemplate& out, std::string& error) {
    // Starts from a fresh template, so nothing from an earlier parse remains in out.
    out = DialogTemplate{};
    bool sawDialog = false;
    bool ok = ForEachLine(source, error, [&](std::string_view, std::string_view trimmed, std::string& why) {
        auto f = SplitTabs(trimmed);
        std::string_view keyword = Trim(f[0]);
        if (keyword == "DIALOG") {
            if (f.size() != 5 || !Number(f[1], out.x) || !Number(f[2], out.y) || !Number(f[3], out.cx) || !Number(f[4], out.cy)) {
                why = "DIALOG needs x, y, cx and cy";
                return false;
            }
            sawDialog = true;
            return true;
        }
        // The comma expression stores the message and yields false. Since Flags overwrites
        // out.style, a STYLE line has to come before FONT for the DS_SETFONT bit to stay set.
        if (keyword == "STYLE") return f.size() == 2 ? Flags(f[1], out.style, why) : (why = "STYLE needs flags", false);
        if (keyword == "EXSTYLE") return f.size() == 2 ? Flags(f[1], out.exStyle, why) : (why = "EXSTYLE needs flags", false);
        if (keyword == "CAPTION") return f.size() == 2 ? Unescape(f[1], out.caption, why) : (why = "CAPTION needs a text", false);
        if (keyword == "FONT") {
            if (f.size() != 3 || !Number(f[1], out.pointSize)) { why = "FONT needs a size and a face"; return false; }
            out.face = Utf8ToWide(Trim(f[2]));
            // Without this bit SerializeDialog would leave out the size and face.
            out.style |= DS_SETFONT;
            return true;
        }
        if (keyword == "CONTROL") {
            DialogItemTemplate item;
            if (f.size() < 8 || !Number(f[1], item.id) || !Number(f[3], item.x) || !Number(f[4], item.y) ||
                !Number(f[5], item.cx) || !Number(f[6], item.cy)) {
                why = "CONTROL needs id, class, x, y, cx, cy and style";
                return false;
            }
            std::string_view cls = Trim(f[2]);
            for (const ClassAtom& c : kClassAtoms)
                if (cls == c.name) item.classAtom = c.atom;
            // An atom of 0 means that the class is stored by name.
            if (item.classAtom == 0) item.className = Utf8ToWide(cls);
            if (!Flags(f[7], item.style, why)) return false;
            // Fields 0 to 7 are fixed; next moves over the optional ones. With a text and an
            // EXSTYLE pair it goes from 8 to 9 to 11, which must equal the field count.
            std::size_t next = 8;
            // A field reading EXSTYLE is taken as the keyword, so a control cannot have exactly
            // that word as its text.
            if (f.size() > next && Trim(f[next]) != "EXSTYLE") {
                if (!Unescape(f[next], item.text, why)) return false;
                ++next;
            }
            // EXSTYLE without a flags field is not consumed here and ends in the error below.
            if (f.size() > next + 1 && Trim(f[next]) == "EXSTYLE") {
                if (!Flags(f[next + 1], item.exStyle, why)) return false;
                next += 2;
            }
            if (f.size() != next) { why = "unexpected fields after the control"; return false; }
            out.items.push_back(item);
            return true;
        }
        why = "unknown keyword " + std::string(keyword);
        return false;
    });
    // The DIALOG line may stand anywhere in the source, but it must be there.
    if (ok && !sawDialog) {
        error = "no DIALOG line";
        return false;
    }
    return ok;
}

std::vector<std::uint8_t> SerializeDialog(const DialogTemplate& tmpl) {
    std::vector<std::uint8_t> out;
    PutDword(out, tmpl.style);
    PutDword(out, tmpl.exStyle);
    PutWord(out, static_cast<WORD>(tmpl.items.size()));
    // Negative coordinates keep their bits: -5 is stored as 0xFFFB, and the reader's cast to short
    // gives -5 again.
    PutWord(out, static_cast<WORD>(tmpl.x));
    PutWord(out, static_cast<WORD>(tmpl.y));
    PutWord(out, static_cast<WORD>(tmpl.cx));
    PutWord(out, static_cast<WORD>(tmpl.cy));
    PutWord(out, 0);  // no menu
    PutWord(out, 0);  // the standard dialog class
    PutText(out, tmpl.caption);
    // The reader tests the same bit to know whether a font follows. If the two disagreed, the
    // items after it would be read from the wrong place.
    if (tmpl.style & DS_SETFONT) {
        PutWord(out, tmpl.pointSize);
        PutText(out, tmpl.face);
    }
    for (const DialogItemTemplate& item : tmpl.items) {
        // The header takes 22 bytes before the caption. Without a font, the caption "Hey" adds 8
        // with its terminator, making 30, so the first item starts at 32.
        AlignTo4(out);
        PutDword(out, item.style);
        PutDword(out, item.exStyle);
        PutWord(out, static_cast<WORD>(item.x));
        PutWord(out, static_cast<WORD>(item.y));
        PutWord(out, static_cast<WORD>(item.cx));
        PutWord(out, static_cast<WORD>(item.cy));
        PutWord(out, item.id);
        if (item.classAtom != 0) {
            // The word 0xFFFF announces a class number instead of a name.
            PutWord(out, 0xFFFF);
            PutWord(out, item.classAtom);
        } else {
            PutText(out, item.className);
        }
        PutText(out, item.text);
        PutWord(out, 0);  // no creation data
    }
    return out;
}

bool DeserializeDialog(const void* bytes, std::size_t size, DialogTemplate& out) {
    if (bytes == nullptr) return false;
    Reader r{static_cast<const std::uint8_t*>(bytes), size};
    out = DialogTemplate{};
    out.style = r.Dword();
    out.exStyle = r.Dword();
    WORD count = r.Word();
    out.x = static_cast<short>(r.Word());
    out.y = static_cast<short>(r.Word());
    out.cx = static_cast<short>(r.Word());
    out.cy = static_cast<short>(r.Word());
    // Steps over a menu or class field without keeping it. A first word of 0 means none, 0xFFFF is
    // followed by one number, and anything else is the start of a string, so the position goes
    // back 2 bytes to read it whole.
    auto skipNameOrOrdinal = [&]() {
        WORD first = r.Word();
        if (first == 0xFFFF) r.Word();
        else if (first != 0) { r.at -= 2; r.Text(); }
    };
    skipNameOrOrdinal();  // menu
    skipNameOrOrdinal();  // class
    out.caption = r.Text();
    if (out.style & DS_SETFONT) {
        out.pointSize = r.Word();
        out.face = r.Text();
    }
    // The count comes from the data, so the loop also stops at the first item that fails to read.
    for (WORD i = 0; i < count && r.ok; ++i) {
        r.Align();
        DialogItemTemplate item;
        item.style = r.Dword();
        item.exStyle = r.Dword();
        item.x = static_cast<short>(r.Word());
        item.y = static_cast<short>(r.Word());
        item.cx = static_cast<short>(r.Word());
        item.cy = static_cast<short>(r.Word());
        item.id = r.Word();
        WORD first = r.Word();
        if (first == 0xFFFF) item.classAtom = r.Word();
        else { r.at -= 2; item.className = r.Text(); }
        // A numeric text reference is skipped, and the item's text stays empty.
        WORD textFirst = r.Word();
        if (textFirst == 0xFFFF) r.Word();
        else { r.at -= 2; item.text = r.Text(); }
        WORD extra = r.Word();
        if (r.ok && extra > 0) {
            // The skip is checked against the buffer first, so the position is not moved past the
            // end.
            if (r.at + extra > size) r.ok = false;
            else r.at += extra;
        }
        out.items.push_back(item);
    }
    // False means the data ended too early; out can then contain a partly filled item.
    return r.ok;
}

}  // namespace qres
