// The resource formats, the embedder's refusals, the string table, menus and
// accelerator translation with the grayed-item rule.
#include "platform/backend/headless/headless.h"
#include "platform/core/resource_formats.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(TextLines, ParsesAndRefuses) {
    // Rows that must fail carry a zero id and a null text, which are compared only when ok is
    // true. The good rows fix the rules: escapes for line break, tab and backslash are decoded, an
    // empty text is allowed and a trailing carriage return is dropped.
    struct Case {
        const char* line;
        bool ok;
        std::uint32_t id;
        const wchar_t* text;
    } cases[] = {
        {"30101\tPour continuer, cliquez.", true, 30101, L"Pour continuer, cliquez."},
        {"20502\t\\n\\nLa carte\\tici \\\\ là", true, 20502, L"\n\nLa carte\tici \\ là"},
        {"21109\t", true, 21109, L""},
        {"30500\tfin\r", true, 30500, L"fin"},
        {"30500 sans tabulation", false, 0, nullptr},
        {"abc\ttexte", false, 0, nullptr},
        {"\ttexte", false, 0, nullptr},
        {"12\tmauvais \\q", false, 0, nullptr},
        {"12\tfin \\", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::uint32_t id = 0;
        std::wstring text;
        std::string error;
        EXPECT_EQ(qres::ParseTextLine(c.line, id, text, error), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_TRUE(qres::IsTextSkipLine("# comment"));
    EXPECT_TRUE(qres::IsTextSkipLine("   "));
    EXPECT_FALSE(qres::IsTextSkipLine("1\tx"));
}

// Every built-in text in data/texts answers LoadStringW exactly as written.
TEST(StringTable, HoldsEveryTextOfTheDataFolder) {
    // Counts the compared texts, so that an empty folder cannot let the test pass.
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVIN_DATA_DIR) / "texts")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (qres::IsTextSkipLine(line)) continue;
            std::uint32_t id;
            std::wstring text;
            std::string error;
            ASSERT_TRUE(qres::ParseTextLine(line, id, text, error)) << entry.path() << ": " << error;
            std::vector<wchar_t> buf(text.size() + 1);
            EXPECT_EQ(LoadStringW(nullptr, id, buf.data(), static_cast<int>(buf.size())), static_cast<int>(text.size()));
            EXPECT_EQ(std::wstring(buf.data()), text) << id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(StringTable, CutsToTheBufferAndAnswersMissingIds) {
    // Filled with x, so that the zero found afterwards must have been written by the call for the
    // missing id.
    wchar_t buf[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(LoadStringW(nullptr, 0xFFFFFFF0u, buf, 4), 0);
    EXPECT_EQ(buf[0], L'\0');
    // Find any id with a text longer than three characters.
    for (UINT id = 20000; id < 60000; ++id) {
        const wchar_t* text = nullptr;
        // With a buffer size of 0, LoadStringW stores a pointer to its own text in the buffer
        // argument and returns the length. That text need not end in a zero, so the comparison
        // below builds its string from exactly three characters.
        int length = LoadStringW(nullptr, id, reinterpret_cast<LPWSTR>(&text), 0);
        if (length <= 3) continue;
        EXPECT_EQ(LoadStringW(nullptr, id, buf, 4), 3);
        EXPECT_EQ(std::wstring(buf), std::wstring(text, 3));
        return;
    }
}

TEST(MenuFormat, NestsPopupsAndReadsFlags) {
    std::vector<qres::MenuEntry> menu;
    std::string error;
    // The doubled backslash puts a backslash and a t into the source, which the parser turns into
    // the tab before the shortcut. The real tabs separate fields and indent lines.
    ASSERT_TRUE(qres::ParseMenu("POPUP\t&Partie\n\tITEM\t2000\t&Nouvelle\\tF2\n\tSEPARATOR\n\tPOPUP\tSous\n"
                                "\t\tITEM\t7\tUn\tCHECKED|RADIO\n\tEND\n\tITEM\t2003\tSuite\tGRAYED\nEND\n",
                                menu, error)) << error;
    ASSERT_EQ(menu.size(), 1u);
    // The separator and the nested popup count as children too: Nouvelle is 0, the separator 1,
    // Sous 2 and Suite 3.
    ASSERT_EQ(menu[0].children.size(), 4u);
    EXPECT_EQ(menu[0].children[0].text, L"&Nouvelle\tF2");
    EXPECT_TRUE(menu[0].children[2].children[0].radio);
    EXPECT_TRUE(menu[0].children[3].grayed);
    // In turn: a popup left open, an END without a popup, an id that is not a number, an unknown
    // flag and an unknown keyword.
    for (const char* bad : {"POPUP\tx\n", "END\n", "ITEM\tx\ty\n", "ITEM\t1\tx\tBLUE\n", "MENU\n"})
        EXPECT_FALSE(qres::ParseMenu(bad, menu, error)) << bad;
}

TEST(AcceleratorFormat, ReadsKeysModifiersAndCharacters) {
    std::vector<qres::AccelEntry> table;
    std::string error;
    // A plus sign joins modifiers but is also part of key names: Num+ is the plus of the number
    // pad, and '+' in quotes is a character. The quoted form has no flags, so it matches a typed
    // character and not a virtual key.
    ASSERT_TRUE(qres::ParseAccelerators("F2\t3005\nCtrl+X\t1005\nShift+Num+\t3101\n'+'\t3102\n", table, error)) << error;
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].key, VK_F2);
    EXPECT_EQ(table[1].flags, FVIRTKEY | FCONTROL);
    EXPECT_EQ(table[1].key, 'X');
    EXPECT_EQ(table[2].key, VK_ADD);
    EXPECT_EQ(table[3].flags, 0);
    EXPECT_EQ(table[3].key, L'+');
    // In turn: a key name that is not accepted, a modifier without a key, a missing id, an id that
    // is not a number, and two characters in quotes.
    for (const char* bad : {"F13\t1\n", "Ctrl+\t1\n", "F2\n", "F2\tx\n", "'ab'\t1\n"})
        EXPECT_FALSE(qres::ParseAccelerators(bad, table, error)) << bad;
}

TEST(DialogFormat, RoundTripsAndPutsTheTitleAtWordEleven) {
    qres::DialogTemplate tmpl;
    std::string error;
    // The second control mixes a style name with a plain number, and its empty text field keeps
    // EXSTYLE from being read as the text.
    ASSERT_TRUE(qres::ParseDialog("DIALOG\t0\t0\t220\t120\nSTYLE\tWS_POPUP|WS_CAPTION|DS_MODALFRAME\nCAPTION\tRègles\n"
                                  "FONT\t8\tMS Sans Serif\nCONTROL\t1\tButton\t160\t100\t50\t14\tWS_CHILD|WS_VISIBLE\tOK\n"
                                  "CONTROL\t1001\tMyList\t10\t10\t100\t12\tWS_CHILD|0x10\t\tEXSTYLE\tWS_EX_CLIENTEDGE\n",
                                  tmpl, error)) << error;
    std::vector<std::uint8_t> bytes = qres::SerializeDialog(tmpl);
    // The fixed header takes 18 bytes, words 0 to 8. Menu and class are a single zero word each,
    // at 9 and 10, so the title starts at word 11, bytes 22 and 23.
    EXPECT_EQ(bytes[22] | (bytes[23] << 8), L'R');
    qres::DialogTemplate back;
    ASSERT_TRUE(qres::DeserializeDialog(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.caption, L"Règles");
    EXPECT_EQ(back.pointSize, 8);
    EXPECT_EQ(back.face, L"MS Sans Serif");
    ASSERT_EQ(back.items.size(), 2u);
    // 0x80 is the predefined class number for buttons; MyList has no such number and is stored by
    // name.
    EXPECT_EQ(back.items[0].classAtom, 0x80);
    EXPECT_EQ(back.items[0].text, L"OK");
    EXPECT_EQ(back.items[1].className, L"MyList");
    EXPECT_EQ(back.items[1].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    // Cut short anywhere, the template is refused rather than read past its end.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3)
        EXPECT_FALSE(qres::DeserializeDialog(bytes.data(), cut, back)) << cut;
    EXPECT_FALSE(qres::ParseDialog("STYLE\tWS_POPUP\n", tmpl, error));
    EXPECT_FALSE(qres::ParseDialog("DIALOG\t0\t0\t1\t1\nSTYLE\tWS_PURPLE\n", tmpl, error));
}

#ifdef QUORVIN_RC_PATH
// The embedder fails the build on a duplicated id or a malformed line, and names the place.
TEST(ResourceEmbedder, RefusesDuplicatedIdsAndMalformedLines) {
    fs::path dir = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "resource_embedder";
    fs::create_directories(dir);
    struct Case {
        const char* a;
        const char* b;
        bool ok;
        const char* message;
    } cases[] = {
        {"1\tun\n", "2\tdeux\n", true, ""},
        {"# note\n1\tun\n", "1\tencore\n", false, "already defined"},
        {"1\tun\nsans tabulation\n", "", false, "a.txt:2"},
    };
    for (const Case& c : cases) {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the command runs. Opening also discards the previous case's text.
        std::ofstream(dir / "a.txt") << c.a;
        std::ofstream(dir / "b.txt") << c.b;
        std::string command = std::string("\"") + QUORVIN_RC_PATH + "\" --output \"" + (dir / "out.cpp").string() +
                              "\" --texts \"" + (dir / "a.txt").string() + "\" \"" + (dir / "b.txt").string() + "\" 2> \"" +
                              (dir / "err.txt").string() + "\"";
        int status = std::system(command.c_str());
        EXPECT_EQ(status == 0, c.ok) << c.a;
        std::ifstream err(dir / "err.txt");
        std::stringstream text;
        text << err.rdbuf();
        EXPECT_NE(text.str().find(c.message), std::string::npos) << text.str();
    }
}
#endif

LRESULT gCommands[8];
int gCommandCount = 0;
int gCharCount = 0;
LRESULT AccelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The bound keeps further commands from writing past the array.
    if (message == WM_COMMAND && gCommandCount < 8) gCommands[gCommandCount++] = static_cast<LRESULT>(wParam);
    if (message == WM_CHAR) ++gCharCount;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void PumpWithAccelerators(HWND hwnd, HACCEL table) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A translated message is used up here. Passing it on to TranslateMessage would produce a
        // WM_CHAR as well, which the character count would show.
        if (TranslateAcceleratorW(hwnd, table, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

TEST(Accelerators, SendCommandsButNotForGrayedItemsAndMakeNoCharacters) {
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = AccelProc;
    wc.lpszClassName = L"AccelTestWindow";
    RegisterClassW(&wc);
    HMENU bar = CreateMenu();
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, 1005, L"Co&uper\tCtrl+X");
    AppendMenuW(edit, MF_STRING | MF_GRAYED, 1006, L"Co&pier\tCtrl+C");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edition");
    HWND hwnd = CreateWindowExW(0, L"AccelTestWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar, nullptr, nullptr);
    ASSERT_EQ(GetMenu(hwnd), bar);
    // Ctrl+C points to the grayed item, F2 is listed twice to show which entry is taken, and the
    // last entry matches a character instead of a virtual key.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'X', 1005}, {FVIRTKEY | FCONTROL, 'C', 1006}, {FVIRTKEY, VK_F2, 3005},
                       {FVIRTKEY, VK_F2, 9999}, {0, L'+', 3101}};
    HACCEL table = CreateAcceleratorTableW(entries, 5);
    SetFocus(hwnd);
    // Empties the queue of messages from creating and focusing the window, so that counting starts
    // with the keys below.
    PumpWithAccelerators(hwnd, table);
    gCommandCount = gCharCount = 0;

    // Control stays down for both X and C. Ctrl+C meets the grayed item and must be swallowed: it
    // adds neither a command nor a character to the counts.
    HeadlessKey(VK_CONTROL, true);
    HeadlessPressKey('X', L'\x18');
    HeadlessPressKey('C', L'\x03');
    HeadlessKey(VK_CONTROL, false);
    HeadlessPressKey(VK_F2);
    HeadlessPressKey(VK_ADD, L'+');
    HeadlessPressKey('A', L'a');
    PumpWithAccelerators(hwnd, table);

    ASSERT_EQ(gCommandCount, 3);
    // The high word 1 marks an accelerator and the low word is the id, so the value is 65536 +
    // 1005 = 66541.
    EXPECT_EQ(gCommands[0], static_cast<LRESULT>(MAKEWPARAM(1005, 1)));
    EXPECT_EQ(gCommands[1], static_cast<LRESULT>(MAKEWPARAM(3005, 1)));  // the first entry of a key wins
    EXPECT_EQ(gCommands[2], static_cast<LRESULT>(MAKEWPARAM(3101, 1)));  // a character entry
    EXPECT_EQ(gCharCount, 1);  // only the plain 'a'; translated keys make no WM_CHAR

    // Enabling by command through the bar reaches item 1006 inside the submenu. The counters are
    // not reset, so the next command lands at index 3.
    EnableMenuItem(bar, 1006, MF_BYCOMMAND | MF_ENABLED);
    HeadlessKey(VK_CONTROL, true);
    HeadlessPressKey('C', L'\x03');
    HeadlessKey(VK_CONTROL, false);
    PumpWithAccelerators(hwnd, table);
    EXPECT_EQ(gCommands[3], static_cast<LRESULT>(MAKEWPARAM(1006, 1)));
    DestroyAcceleratorTable(table);
    DestroyWindow(hwnd);
    DestroyMenu(bar);
}

TEST(Menus, ChecksRadioRangesAndEditsTexts) {
    HMENU m = CreatePopupMenu();
    for (UINT id = 10; id < 14; ++id) AppendMenuW(m, MF_STRING, id, L"x");
    // Checking one item clears the rest of the range 10 to 13, which the second call shows: 11
    // becomes checked and 12 loses its mark.
    EXPECT_TRUE(CheckMenuRadioItem(m, 10, 13, 12, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(m, 12, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_TRUE(CheckMenuRadioItem(m, 10, 13, 11, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(m, 12, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(m, 11, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // The return value is the state before the call, here still checked.
    EXPECT_EQ(CheckMenuItem(m, 11, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(m, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    ModifyMenuW(m, 1, MF_BYPOSITION | MF_STRING, 11, L"&Nouveau texte");
    wchar_t buf[8];
    // Eight elements hold seven characters and the terminator, so the text is cut.
    EXPECT_EQ(GetMenuStringW(m, 11, buf, 8, MF_BYCOMMAND), 7);
    EXPECT_EQ(std::wstring(buf), L"&Nouvea");
    EXPECT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(m), 3);
    EXPECT_EQ(GetMenuItemID(m, 0), 11u);
    DestroyMenu(m);
    EXPECT_FALSE(IsMenu(m));
}

TEST(Menus, AttachingTheBarShrinksTheClientArea) {
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"MenuBarTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"MenuBarTestWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HMENU bar = CreateMenu();
    RECT r;
    GetClientRect(hwnd, &r);
    EXPECT_EQ(r.bottom, 200);
    SetMenu(hwnd, bar);
    GetClientRect(hwnd, &r);
    // The bar has no items, yet it takes one menu row from the client height until it is detached.
    EXPECT_EQ(r.bottom, 200 - GetSystemMetrics(SM_CYMENU));
    SetMenu(hwnd, nullptr);
    GetClientRect(hwnd, &r);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_TRUE(IsMenu(bar));  // detaching keeps the menu
    DestroyWindow(hwnd);
    DestroyMenu(bar);
}

}  // namespace
