// With the supplied English language file chosen, every dialog the program
// opens and every item of its menu bar is walked, control by control (and
// each page of the dialogs that show pages, the items of trees, lists and
// combo boxes): no text that the English file translates may show in French.
#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/every_dialog.h"
#include "tests/display/table_scene_support.h"
#include "tests/files/program_folders_fixture.h"

#include "files/settings_storage.h"
#include "platform/dialogs/file_dialogs.h"
#include "platform/dialogs/system_texts.h"
#include "engine/game_lifecycle.h"
#include "platform/system/path_resolver.h"
#include "resources/menu_texts.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

namespace {

namespace fs = std::filesystem;

// A text as a person reads it: no access-key marks, no menu hint, no
// trailing ellipsis or colon, no surrounding blanks.
std::wstring Plain(std::wstring s)
{
    // Traced for "&Ouvrir...\tCtrl+O": the cut at the tab leaves "&Ouvrir...", the loop drops the
    // mark, and the tail "..." goes last, giving "Ouvrir".
    const std::size_t tab = s.find(L'\t');
    if (tab != std::wstring::npos) s.resize(tab);
    std::wstring out;
    for (wchar_t c : s)
        if (c != L'&') out += c;
    auto trim = [&out] {
        while (!out.empty() && (out.back() == L' ' || out.back() == L'\n' || out.back() == L'\r')) out.pop_back();
        std::size_t first = out.find_first_not_of(L" \r\n");
        out.erase(0, first == std::wstring::npos ? out.size() : first);
    };
    trim();
    // Each tail is tried once, in this order, with blanks trimmed after a cut: "Nom :" becomes
    // "Nom " and then "Nom". A text that is nothing but a tail, such as ":", is kept, because it
    // must be longer than the tail.
    for (const std::wstring tail : {L"...", L"\u2026", L":"})
        if (out.size() > tail.size() && out.compare(out.size() - tail.size(), tail.size(), tail) == 0) {
            out.resize(out.size() - tail.size());
            trim();
        }
    return out;
}

// The built-in French texts that the loaded language file words otherwise,
// by what they read; texts that read the same in both languages are left out.
std::map<std::wstring, int> FrenchOnlyTexts()
{
    // The value tells where a text comes from: its id, -1 for a system word, -2 for a dialog
    // template. emplace keeps the first entry, so a wording shared by several ids is reported
    // under the lowest.
    std::map<std::wstring, int> french;
    std::set<std::wstring> english;
    for (int id = 20000; id < 52000; ++id) {
        std::wstring builtIn;
        if (!LoadBuiltInText(id, builtIn)) continue;
        // TextOf answers in the language in use, so the English file has to be loaded before this
        // function runs.
        const std::wstring translated = Plain(TextOf(id));
        english.insert(translated);
        const std::wstring plain = Plain(builtIn);
        if (plain.size() >= 2 && plain != translated) french.emplace(plain, id);
    }
    // The words of the system's own dialogs (file dialogs, message boxes).
    const SystemLanguage language = PlatformSystemLanguage();
    // Blue has to stay the last value of SystemText: one added after it would not be compared.
    for (int t = 0; t <= static_cast<int>(SystemText::Blue); ++t) {
        PlatformSetSystemLanguage(SystemLanguage::French);
        const std::wstring inFrench = Plain(SystemTextOf(static_cast<SystemText>(t)));
        PlatformSetSystemLanguage(SystemLanguage::English);
        const std::wstring inEnglish = Plain(SystemTextOf(static_cast<SystemText>(t)));
        english.insert(inEnglish);
        if (inFrench != inEnglish) french.emplace(inFrench, -1);
    }
    // Each round above leaves English set, so the language found at the start is put back.
    PlatformSetSystemLanguage(language);
    // The texts written in the dialog templates: shown as they stand, they
    // were never replaced by the language's.
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVIN_DATA_DIR) / "dialogs")) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(line.substr(start, tab - start));
            fields.push_back(line.substr(start));
            std::string text;
            // The text is the ninth field of a CONTROL line and the second of a CAPTION line.
            // Other lines leave it empty and drop out at the letter count.
            if (fields[0] == "CONTROL" && fields.size() > 8) text = fields[8];
            else if (fields[0] == "CAPTION" && fields.size() > 1) text = fields[1];
            // Icon names and the program's name are no words of a language.
            if (text.rfind("IDI_", 0) == 0 || text == "Quorvin" || text == "QUORVIN") continue;
            // The files write a line break as the four characters \r\n, while a window holds the
            // two real ones. Plain strips breaks only at the ends, so inner ones must match.
            for (std::size_t at; (at = text.find("\\r\\n")) != std::string::npos;) text.replace(at, 4, "\r\n");
            const std::wstring plain = Plain(DecodeUtf8(text));
            const auto letters = std::count_if(plain.begin(), plain.end(), [](wchar_t c) { return std::iswalpha(c); });
            // Four letters are needed, so that "OK" or a number is not taken for French.
            if (letters >= 4) french.emplace(plain, -2);
        }
    }
    // A French wording that is also the English of some other text cannot be told apart on screen,
    // so it is dropped. This has to come last, when both collections are complete.
    for (const std::wstring& text : english) french.erase(text);
    return french;
}

std::wstring WindowText(HWND window)
{
    wchar_t buf[4096] = {};
    GetWindowTextW(window, buf, 4096);
    return buf;
}

std::wstring ClassOf(HWND window)
{
    wchar_t buf[64] = {};
    GetClassNameW(window, buf, 64);
    return buf;
}

void TreeTexts(HWND tree, HTREEITEM item, std::vector<std::wstring>& texts)
{
    // The loop follows the siblings and the recursion goes into the children; a null item ends
    // both, so a leaf or an empty tree adds nothing.
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        wchar_t buf[512] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buf;
        tv.cchTextMax = 512;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        texts.push_back(buf);
        TreeTexts(tree,
                  reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
                  texts);
    }
}

// Every text a window and its visible descendants show, list items included.
void CollectTexts(HWND window, std::vector<std::wstring>& texts)
{
    // A hidden window hides its whole branch. The pages of a dialog are thus read only while they
    // show, which is why Scan selects them one by one.
    if (!IsWindowVisible(window)) return;
    texts.push_back(WindowText(window));
    const std::wstring kind = ClassOf(window);
    wchar_t buf[1024];
    if (kind == L"ComboBox") {
        const int n = static_cast<int>(SendMessageW(window, CB_GETCOUNT, 0, 0));
        // Every entry is considered, not just the chosen one. CB_GETLBTEXT takes no buffer size,
        // so the limit of 1000 characters keeps the copy within the 1024 of buf.
        for (int i = 0; i < n; ++i)
            if (SendMessageW(window, CB_GETLBTEXTLEN, i, 0) < 1000) {
                SendMessageW(window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
                texts.push_back(buf);
            }
    } else if (kind == L"ListBox") {
        const int n = static_cast<int>(SendMessageW(window, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            if (SendMessageW(window, LB_GETTEXTLEN, i, 0) < 1000) {
                SendMessageW(window, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
                texts.push_back(buf);
            }
    } else if (kind == L"SysTreeView32") {
        TreeTexts(window, reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_ROOT, 0)), texts);
    }
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        CollectTexts(child, texts);
}

void CollectMenuTexts(HMENU menu, std::vector<std::wstring>& texts)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        wchar_t buf[1024] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), buf, 1024, MF_BYPOSITION);
        texts.push_back(buf);
        if (HMENU sub = GetSubMenu(menu, position)) CollectMenuTexts(sub, texts);
    }
}

class EnglishDialogs : public ::testing::Test {
protected:
    table_scene::Window table;
    std::map<std::wstring, int> french;
    std::vector<std::string> findings;

    void SetUp() override
    {
        UseFreshProgramFolders("english-dialogs");
        table = table_scene::OpenTable(800, 600);
        HeadlessSetWorkArea(RECT{0, 0, 1920, 1080});
        RegisterCustomControls(nullptr);
        ReadUserSettings();
        const fs::path file = fs::path(QUORVIN_TEST_OUTPUT_DIR).parent_path() / "data" / "Langages" / "Pavonel_Anglais.txt";
        ASSERT_TRUE(fs::exists(file)) << file;
        // The language is chosen after the settings are read, so that the choice made here is the
        // one in force.
        gLanguageFilePath = NativeToWindowsPath(file.string());
        gLanguageFileInUse = true;
        // As the program changes language: names that were the seats' own
        // follow it, and the team and seat labels are made again.
        ForgetDefaultPlayerNames();
        LoadChosenLanguageFile();
        ASSERT_TRUE(IsLanguageFileLoaded());
        ReadLanguageDirection();
        LoadShortTexts();
        BuildPlayerNameLabels();
        french = FrenchOnlyTexts();
        // A nearly empty map would match nothing and let every dialog pass, so the test stops here
        // unless there are at least 501 entries.
        ASSERT_GT(french.size(), 500u);
    }
    void TearDown() override
    {
        // GoogleTest runs this even when an assertion in SetUp failed. The language state is
        // global, so the steps of SetUp are repeated without the file, for the tests that follow.
        PlatformSetDialogIdleHook(nullptr);
        ForgetDefaultPlayerNames();
        FreeLanguageFile();
        gLanguageFileInUse = false;
        ReadLanguageDirection();
        LoadShortTexts();
        BuildPlayerNameLabels();
        table_scene::CloseTable(table);
    }

    void Check(const std::string& where, const std::vector<std::wstring>& texts)
    {
        // One finding per wording and place, however many lists or pages repeat it.
        std::set<std::wstring> seen;
        for (const std::wstring& text : texts) {
            const std::wstring plain = Plain(text);
            // Only a whole text matches; a French word inside a longer text is not found.
            auto it = french.find(plain);
            if (it == french.end() || !seen.insert(plain).second) continue;
            findings.push_back(where + ": " + (it->second == -1 ? std::string("system word") : it->second == -2 ? std::string("template text") : "text " + std::to_string(it->second)) + " \"" + EncodeUtf8(plain) + "\"");
        }
    }

    // Opens a dialog, walks it (each page of its tree in turn) and closes it.
    void Scan(const std::string& name, const std::function<void()>& open)
    {
        bool scanned = false;
        PlatformSetDialogIdleHook([&](HWND dialog) {
            if (!scanned) {
                scanned = true;
                std::vector<std::wstring> texts;
                // The dialog is read as it opens and then after each page is selected. Controls
                // outside the pages are collected again each time, and Check drops the repeats.
                CollectTexts(dialog, texts);
                if (HWND tree = FindTree(dialog))
                    for (HTREEITEM item : PageItems(tree)) {
                        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
                        CollectTexts(dialog, texts);
                    }
                Check(name, texts);
            }
            // Runs on each idle call, so a box that follows the first dialog is cancelled too and
            // open() can return.
            EndDialog(dialog, IDCANCEL);
        });
        open();
        PlatformSetDialogIdleHook(nullptr);
        EXPECT_TRUE(scanned) << name << " did not open";
    }
};

TEST_F(EnglishDialogs, NoTextTheEnglishFileTranslatesShowsInFrench)
{
    // The two calls that prepare the menu take no argument, so a fresh menu bar stands in
    // gMainMenu for the check and the earlier one is put back afterwards.
    HMENU savedMenu = gMainMenu;
    gMainMenu = LoadMenuW(nullptr, L"MenuApplication");
    ASSERT_NE(gMainMenu, nullptr);
    LocaliseMainMenu();
    UpdateGameTypeMenus();
    std::vector<std::wstring> menuTexts;
    CollectMenuTexts(gMainMenu, menuTexts);
    Check("menu bar", menuTexts);
    DestroyMenu(gMainMenu);
    gMainMenu = savedMenu;

    for (const OpenedDialog& dialog : EveryDialog(table.hwnd)) Scan(dialog.name, dialog.open);


    std::string all;
    for (const std::string& f : findings) all += "\n  " + f;
    EXPECT_TRUE(findings.empty()) << findings.size() << " French texts with English chosen:" << all;
}

}  // namespace
