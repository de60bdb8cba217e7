/*
 * Fills the main menu, the big buttons and the toolbar tooltips with texts of the current
 * language. LocaliseMainMenu takes the menu bar section by section: it selects the text section,
 * sets the popup's title, then walks the items and looks up each text id in the command table and
 * each accelerator in kMenuHints. The selected section is shared state, so LoadSectionText belongs
 * between SelectTextSection and ClearTextSection. Tooltips go through LoadText instead and join a
 * main text, an optional hint line and a suffix.
 */
#include "resources/menu_texts.h"

#include <cwchar>
#include <string>

#include "engine/game_lifecycle.h"
#include "files/settings_keys.h"
#include "platform/controls/controls.h"
#include "resources/host_kind.h"
#include "resources/text_lookup.h"
#include "shell/command_state.h"
#include "shell/command_table.h"
#include "shell/main_window.h"

namespace {

// One accelerator: up to three key words given as text ids, 0 where unused, and a literal key name
// that is not translated. The name is null where the words say everything.
struct MenuHint {
    int commandId;
    int key1, key2, key3;
    const wchar_t* keyName;
};

constexpr int C = kHintCtrl, A = kHintAlt, S = kHintShift, F = kHintF1, O = kHintOr;

// The accelerator written after each item's text.
const MenuHint kMenuHints[] = {
    // File
    {1000, C, 0, 0, L"N"}, {1001, C, 0, 0, L"O"}, {1002, C, 0, 0, L"S"}, {1003, C, 0, 0, L"F"},
    {114, C, 0, 0, L"H"}, {115, C, 0, 0, L"P"}, {118, C, 0, 0, L"D"}, {112, C, 0, 0, L"U"},
    {123, C, 0, 0, L"B"}, {119, kHintEsc, 0, 0, nullptr}, {110, A, F, 0, L"4"},
    // Edit
    {1004, C, 0, 0, L"X"}, {1005, C, 0, 0, L"C"}, {1006, C, 0, 0, L"V"}, {1007, kHintInsert, 0, 0, nullptr},
    {113, kHintDelete, 0, 0, nullptr}, {3204, C, 0, 0, L"A"}, {1010, C, 0, 0, L"E"}, {1011, C, 0, 0, L"T"},
    {1012, C, 0, 0, L"M"}, {3205, kHintPlus, 0, 0, nullptr}, {3206, kHintMinus, 0, 0, nullptr},
    {3200, kHintPageUp, 0, 0, nullptr}, {3201, kHintPageDown, 0, 0, nullptr}, {1028, C, kHintHome, 0, nullptr},
    {1029, C, kHintEnd, 0, nullptr},
    // Display
    {1035, 0, 0, 0, L"O"}, {1036, 0, 0, 0, L"T"}, {1037, 0, 0, 0, L"M"}, {1038, 0, 0, 0, L"V"},
    {1039, 0, 0, 0, L"E"}, {1008, 0, 0, 0, L"R"}, {1009, 0, 0, 0, L"F"}, {691, F, 0, 0, L"10"},
    {690, F, 0, 0, L"11"},
    // Play
    {2000, F, 0, 0, L"2"}, {2003, F, 0, 0, L"2"}, {2004, F, 0, 0, L"2"}, {2006, F, 0, 0, L"2"},
    {1022, F, 0, 0, L"3"}, {1023, F, 0, 0, L"4"}, {1020, F, 0, 0, L"5"}, {1021, C, F, 0, L"5"},
    {1017, F, 0, 0, L"6"}, {1018, F, 0, 0, L"6"}, {1027, F, 0, 0, L"7"}, {1025, F, 0, 0, L"8"},
    {3207, F, 0, 0, L"8"}, {2001, C, F, 0, L"2"}, {2002, C, F, 0, L"2"}, {1050, C, F, 0, L"8"},
    // Progress
    {1031, F, O, kHintRightClick, L"9"}, {1034, F, 0, 0, L"12"}, {2005, F, 0, 0, L"12"},
    {1041, kHintBack, O, kHintRightClick, nullptr}, {1046, kHintBack, O, kHintRightClick, nullptr},
    {1042, kHintEnter, O, kHintLeftClick, nullptr}, {1047, kHintEnter, O, kHintLeftClick, nullptr},
    {1040, S, kHintHome, 0, nullptr}, {1043, S, kHintEnd, 0, nullptr}, {1045, C, kHintBack, 0, nullptr},
    {1048, C, kHintEnter, 0, nullptr}, {1044, kHintHome, 0, 0, nullptr}, {1049, kHintEnd, 0, 0, nullptr},
    {3018, kHintZero, O, 0, L"P"},
    // Preferences
    {452, S, F, 0, L"5"}, {453, S, F, 0, L"6"}, {454, S, F, 0, L"7"}, {1013, S, F, 0, L"9"},
    {1014, S, F, 0, L"10"}, {1015, S, F, 0, L"11"}, {1016, S, F, 0, L"12"}, {116, C, F, 0, L"11"},
    {117, C, F, 0, L"12"}, {1026, C, 0, 0, L"G"}, {1052, C, 0, 0, L"R"}, {1051, S, 0, 0, L"A"},
    {121, C, 0, 0, L"L"},
    // Help, short texts
    {403, F, 0, 0, nullptr}, {3341, C, F, 0, L"3"}, {3340, C, F, 0, L"4"},
};

// A popup of the menu bar, found by its position there. subPositions and subTextIds run in
// parallel and name the submenus inside it; the first text id of 0 ends them, so five is the
// limit.
struct MenuSection {
    const wchar_t* header;
    int popup;
    int textId;
    int subPositions[5];
    int subTextIds[5];
};

const MenuSection kMenuSections[] = {
    {L"[File]", 0, 40000, {}, {}},
    {L"[Edit]", 1, 40020, {}, {}},
    {L"[Display]", 2, 40050, {}, {}},
    {L"[Play]", 3, 40070, {}, {}},
    {L"[Progress]", 4, 40100, {}, {}},
    {L"[Examples]", 5, 40400, {3, 5, 6, 7, 9}, {40403, 40410, 40460, 40470, 40480}},
    {L"[Preferences]", 6, 40160, {}, {}},
    {L"[Help]", 7, 40250, {9}, {40255}},
    {L"[Internet]", 8, 40900, {}, {}},
};

// Items whose texts come from "[Short texts]" or from the game-length code.
bool IsShortTextItem(int id) { return id == 3340 || id == 3341; }
bool IsGameLengthItem(int id) { return id == 450 || id == 451; }

// Null means that the item has no accelerator, which callers turn into zero keys and a null name.
const MenuHint* FindHint(int id)
{
    for (const MenuHint& hint : kMenuHints) {
        if (hint.commandId == id) return &hint;
    }
    return nullptr;
}

void Append(wchar_t* text, int textChars, const wchar_t* more)
{
    const std::size_t used = std::wcslen(text);
    if (textChars <= 0 || used + 1 >= static_cast<std::size_t>(textChars)) return;
    // One character is kept for the terminator, which wcsncat writes beyond the count it is given.
    // With a capacity of 40 and 38 characters used, room is 1; longer additions are cut.
    const std::size_t room = static_cast<std::size_t>(textChars) - 1 - used;
    std::wcsncat(text, more, room);
}

void LoadMenuText(wchar_t* buf, int bufChars, int textId) { LoadSectionText(buf, bufChars, textId); }

void LocaliseItemsOf(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        HMENU sub = GetSubMenu(menu, position);
        if (sub) {
            // A submenu has its items translated here but not its own title. LocaliseMainMenu sets
            // that afterwards by position, from subTextIds.
            LocaliseItemsOf(sub);
            continue;
        }
        const int id = static_cast<int>(GetMenuItemID(menu, position));
        const CommandEntry* entry = FindCommandEntry(id);
        // Items skipped here keep the text they have. The two short-text items must wait, because
        // their texts are in another section than the one selected during this walk.
        if (!entry || entry->menuTextId == 0 || IsShortTextItem(id) || IsGameLengthItem(id)) continue;
        const MenuHint* hint = FindHint(id);
        LocaliseMenuItem(menu, id, entry->menuTextId, entry->ellipsis, hint ? hint->key1 : 0, hint ? hint->key2 : 0,
                         hint ? hint->key3 : 0, hint ? hint->keyName : nullptr);
    }
}

// Handles two items outside the section scheme: item 400 is put together from a text, the product
// name and an ellipsis, and item 415 loses its mnemonic mark.
void LocaliseSpecialItems()
{
    wchar_t text[kMenuTextChars];
    LoadText(text, kMenuTextChars, 41009);
    Append(text, kMenuTextChars, L" ");
    Append(text, kMenuTextChars, gProductName.empty() ? L"Quorvin" : gProductName.c_str());
    Append(text, kMenuTextChars, L"...");
    SetMenuItemText(gMainMenu, 400, text);
    LoadText(text, kMenuTextChars, 41603);
    RemoveFirstAmpersand(text);
    SetMenuItemText(gMainMenu, 415, text);
}

}  // namespace

void RemoveFirstAmpersand(wchar_t* text)
{
    wchar_t* amp = std::wcschr(text, L'&');
    // The extra 1 moves the terminator as well: for "&Open" five characters shift left by one. A
    // second '&' stays in place.
    if (amp) std::wmemmove(amp, amp + 1, std::wcslen(amp + 1) + 1);
}

// Builds the hint from left to right. For {kHintF1, kHintOr, kHintRightClick, "9"} the F1 word
// becomes F9, the "or" word gets a space on each side and the right-click word follows; nameUsed
// then keeps the 9 from being written again at the end. Without an F1 word the name comes last, as
// in Ctrl with "N".
void AppendAcceleratorText(wchar_t* text, int textChars, int key1, int key2, int key3, const wchar_t* keyName)
{
    // A key name alone is enough, as with the Display items that have no key words. With neither,
    // no tab is written.
    if (key1 == 0 && (keyName == nullptr || *keyName == L'\0')) return;
    Append(text, textChars, L"\t");
    bool nameUsed = false;
    for (int key : {key1, key2, key3}) {
        if (key == 0) continue;
        wchar_t word[20];
        LoadText(word, 20, key);
        std::wstring piece = word;
        if (key == kHintOr) piece = L" " + piece + L" ";
        if (key == kHintF1 && keyName && !nameUsed && !piece.empty()) {
            // "F1" with the key name "10" reads "F10"; a final '*' of a translation stays last.
            const bool starred = piece.size() > 1 && piece.back() == L'*';
            if (starred) piece.pop_back();
            piece.pop_back();
            piece += keyName;
            if (starred) piece += L'*';
            nameUsed = true;
        }
        Append(text, textChars, piece.c_str());
    }
    if (keyName && !nameUsed) Append(text, textChars, keyName);
}

// Chooses the suffix by text and language. The built-in language and code 0 never get one. The
// internet texts are also exempt for code 1, so 40901 gives 0 there but 30002 for code 3. The
// author pages get it from code 10 up, except for 11: 40903 gives 30002 for code 12 and 0 for code
// 3.
int GetFrenchOnlySuffixId(int textId)
{
    const bool languageFile = IsLanguageFileLoaded() != 0;
    const int code = gLanguageCode;
    const bool internet = textId == 40901 || textId == 40902 || textId == 40906 || textId == 40907;
    if (internet && (!languageFile || code == 0 || code == 1)) return 0;
    const bool authorPages = textId == 40903 || textId == 40904 || textId == 40905;
    // Has to be decided here, since these three ids are not in the frenchOnly list below and would
    // end as 0.
    if (authorPages && languageFile && code >= 10 && code != 11) return 30002;
    if (!languageFile || code == 0) return 0;
    const bool frenchOnly = textId == 40271 || textId == 40272 || textId == 40401 || internet || textId == 40055 ||
                            textId == 40171 || (textId >= 40251 && textId <= 40260);
    return frenchOnly ? 30002 : 0;
}

void AppendSuffixText(wchar_t* text, int textChars, int textId)
{
    const int suffix = GetFrenchOnlySuffixId(textId);
    // An empty text stays empty, so a missing translation never shows as a lone suffix.
    if (suffix == 0 || text[0] == L'\0') return;
    wchar_t word[64];
    LoadText(word, 64, suffix);
    if (word[0] == L'\0') return;
    Append(text, textChars, L" ");
    Append(text, textChars, word);
}

// Addresses the entry by position, since a popup has no command id of its own. The text comes from
// the section selected at the time, so the caller must select it first.
void LocalisePopupText(HMENU menu, int position, int textId)
{
    wchar_t text[kMenuTextChars];
    LoadMenuText(text, kMenuTextChars, textId);
    AppendSuffixText(text, kMenuTextChars, textId);
    SetMenuItemTextByPosition(menu, position, text);
}

void LocaliseMenuItem(HMENU menu, int commandId, int textId, bool ellipsis, int key1, int key2, int key3,
                      const wchar_t* keyName)
{
    wchar_t text[kMenuTextChars];
    LoadMenuText(text, kMenuTextChars, textId);
    AppendSuffixText(text, kMenuTextChars, textId);
    // The order matters: the suffix and the ellipsis belong to the label, and what follows the tab
    // is shown in the accelerator column.
    if (ellipsis) Append(text, kMenuTextChars, L"...");
    AppendAcceleratorText(text, kMenuTextChars, key1, key2, key3, keyName);
    SetMenuItemText(menu, commandId, text);
}

void LocaliseMainMenu()
{
    if (!gMainMenu) return;
    for (const MenuSection& section : kMenuSections) {
        SelectTextSection(section.header);
        HMENU popup = GetSubMenu(gMainMenu, section.popup);
        // The title is set even when the entry has no popup; only the work on its items is
        // skipped.
        LocalisePopupText(gMainMenu, section.popup, section.textId);
        if (!popup) continue;
        LocaliseItemsOf(popup);
        for (int i = 0; i < 5 && section.subTextIds[i] != 0; ++i) {
            LocalisePopupText(popup, section.subPositions[i], section.subTextIds[i]);
        }
    }
    SelectTextSection(L"[Short texts]");
    // Both ids must stay in kMenuHints and in the command table, because the two lookups are used
    // here without a null test.
    for (int id : {3341, 3340}) {
        const MenuHint* hint = FindHint(id);
        LocaliseMenuItem(gMainMenu, id, FindCommandEntry(id)->menuTextId, false, hint->key1, hint->key2, hint->key3,
                         hint->keyName);
    }
    LocaliseSpecialItems();
    ClearTextSection();
    // Windows does not repaint the bar by itself when its titles change.
    if (gMainWindow) DrawMenuBar(gMainWindow);
}

void LocaliseBigButtons()
{
    // Indexed like gBigButtonWindows, with text ids that do not follow the button order; a new
    // button needs its entry at the same index.
    static const int kBigButtonTexts[kBigButtonCount] = {30050, 30057, 30058, 30051, 30052, 30054, 30053};
    SelectTextSection(L"[Big buttons]");
    for (int i = 0; i < kBigButtonCount; ++i) {
        // Buttons that have not been created are passed over, so this can run with part of them
        // present.
        if (!gBigButtonWindows[i]) continue;
        wchar_t text[kBigButtonTextChars];
        LoadSectionText(text, kBigButtonTextChars, kBigButtonTexts[i]);
        SetWindowTextW(gBigButtonWindows[i], text);
    }
    ClearTextSection();
}

void LocaliseToolbarTooltips()
{
    // Hosts whose tooltips cannot ask for their texts get them once here.
    if (!gOsBugTooltipBar) return;
    for (auto& pair : gToolbarWindows)
        for (HWND bar : pair) {
            HWND tooltip = bar ? reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0)) : nullptr;
            if (!tooltip) continue;
            const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                TOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool))) continue;
                const int command = static_cast<int>(tool.uId);
                // The tool's id is taken as the command number; tools outside this range keep
                // their text.
                if (command < 1000 || command > 1060) continue;
                static wchar_t text[kTooltipChars];
                GetCommandTooltip(text, command);
                RemoveFirstAmpersand(text);
                tool.lpszText = text;
                // The structure that was enumerated goes back with just its text replaced, so its
                // window and id still identify the same tool.
                SendMessageW(tooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
            }
        }
}

// Gives 0 for a command that is no big button and for a button not yet created, so callers can
// pass any command id.
int IsBigButtonVisible(int commandId)
{
    const int index = commandId - kFirstBigButtonCommand;
    if (index < 0 || index >= kBigButtonCount || !gBigButtonWindows[index]) return 0;
    return IsWindowVisible(gBigButtonWindows[index]) ? 1 : 0;
}

// Maps command ranges to text ids. Inside a range the ids run in step: 1014 lies in 1013-1016,
// which starts at 40180, so it gives 40181. Commands 2940-2943 are the exception and share 30070.
// A command in no range gives 0, which means no tooltip text.
int GetCommandTooltipTextId(int id)
{
    struct Range { int first, last, text; };
    static const Range kRanges[] = {
        {502, 502, 30071}, {1000, 1003, 40001}, {1004, 1007, 40021}, {1008, 1008, 40056}, {1009, 1009, 40057},
        {1010, 1012, 40027}, {1013, 1016, 40180}, {1017, 1017, 40078}, {1018, 1018, 40083}, {1019, 1019, 40079},
        {1020, 1020, 40077}, {1021, 1021, 40084}, {1022, 1022, 40075}, {1023, 1023, 40076}, {1025, 1025, 40081},
        {1026, 1026, 40172}, {1027, 1027, 40080}, {1028, 1028, 40034}, {1029, 1029, 40035}, {1031, 1034, 40101},
        {1035, 1039, 40051}, {1040, 1040, 40107}, {1041, 1041, 40105}, {1042, 1042, 40106}, {1043, 1043, 40108},
        {1044, 1044, 40113}, {1045, 1045, 40111}, {1046, 1046, 40109}, {1047, 1047, 40110}, {1048, 1048, 40112},
        {1049, 1049, 40114}, {1050, 1050, 40086}, {1051, 1051, 40175}, {1052, 1052, 40173}, {1053, 1053, 41002},
        {2000, 2000, 30060}, {2001, 2001, 30068}, {2002, 2002, 30069}, {2003, 2003, 30061}, {2004, 2004, 30062},
        {2006, 2006, 30063}, {2940, 2943, 30070}, {3200, 3200, 40032}, {3201, 3201, 40033}, {6010, 6016, 31605},
        {6030, 6030, 31200}, {6031, 6031, 31208}, {6036, 6036, 31205}, {6037, 6037, 31207}, {6038, 6038, 31202},
        {6039, 6039, 31203},
    };
    // Kept out of the table because its text changes with the full-screen state.
    if (id == 6063) return gFullScreen ? 30604 : 30603;
    for (const Range& r : kRanges) {
        if (id >= r.first && id <= r.last) return r.first == r.last || r.text == 30070 ? r.text : r.text + (id - r.first);
    }
    return 0;
}

// Gives the second line of a tooltip, 0 for none. Several hints reuse the main text of another
// command: 1012 shows that of 1026, 1013-1016 that of 1052, and 1020 that of 1021. The answer can
// change with tablet mode and the state of the game, so it must be asked for anew each time.
int GetCommandTooltipHintId(int id)
{
    switch (id) {
    case 1022: return 31020;
    case 1023: return 31016;
    case 1027: return gTabletMode ? 0 : (IsGameUnfinished() ? 40081 : 30600);
    case 6063: return gTabletMode ? 30606 : 30605;
    case 1012: return 40172;
    case 1013: case 1014: case 1015: case 1016: return 40173;
    case 1020: return gTabletMode || !IsCommandEnabled(1021) ? 40084 : 0;
    default: return 0;
    }
}

void GetCommandTooltip(wchar_t* buf, int commandId)
{
    buf[0] = L'\0';
    const int textId = GetCommandTooltipTextId(commandId);
    if (textId != 0) LoadText(buf, kTooltipChars, textId);
    const int hintId = GetCommandTooltipHintId(commandId);
    if (hintId != 0) {
        wchar_t hint[kTooltipChars];
        LoadText(hint, kTooltipChars, hintId);
        const int hintLength = static_cast<int>(std::wcslen(hint));
        // Both limits count what is still to be added. Here the text and hint reach at most 1014
        // characters, 1015 with the line break. The gesture test below leaves 3 for " (" and ")",
        // so a tooltip with both ends at 1021 or less before the suffix. A hint that does not fit
        // is dropped whole, not cut.
        if (static_cast<int>(std::wcslen(buf)) <= 1014 - hintLength) {
            Append(buf, kTooltipChars, L"\n");
            Append(buf, kTooltipChars, hint);
            wchar_t gesture[64];
            LoadText(gesture, 64, 30039);
            if (static_cast<int>(std::wcslen(buf)) <= 1018 - static_cast<int>(std::wcslen(gesture))) {
                Append(buf, kTooltipChars, L" (");
                Append(buf, kTooltipChars, gesture);
                Append(buf, kTooltipChars, L")");
            }
        }
    }
    // The suffix depends on the main text's id but is written after the hint, at the very end.
    AppendSuffixText(buf, kTooltipChars, textId);
}
