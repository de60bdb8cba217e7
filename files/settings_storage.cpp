/*
 * Walks the rows of the settings tables to fill the program's variables from the settings files
 * and to write them back in the same order. The low-level functions work on a file already opened
 * or being created, in the section selected last. gUserIniFound and gUserIniVersion steer the
 * reading of a user file: they choose the defaults for missing keys and the sections to look in.
 * Start-up reads the global file first, because it gives the user number that names the user file;
 * ApplyUserMigrations then mends what was read.
 */
#include "files/settings_storage.h"

#include "resources/help_topics.h"

#include <algorithm>
#include <cwctype>

#include "engine/deck.h"
#include "files/card_letters.h"
#include "files/profile_file.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/file_access.h"
#include "resources/host_kind.h"
#include "resources/language_defaults.h"
#include "resources/number_helpers.h"
#include "resources/string_helpers.h"
#include "resources/window_helpers.h"
#include "shell/delay_slots.h"

int gWorkAreaHeightAtLoad = 768;

namespace {

constexpr int kSettingsTextMax = 1023;   // characters of a text value written or read
// The pack kept between deals, as the settings hold it.
constexpr wchar_t kDefaultPackLetters[] = L"ABCIJKQRSYZaDELMTUbcFGHNOPVWXdef";

int* IntTarget(const SettingRow& row, int i = 0) { return static_cast<int*>(row.target) + i; }
bool* BoolTarget(const SettingRow& row, int i = 0) { return static_cast<bool*>(row.target) + i; }
std::wstring* TextTarget(const SettingRow& row, int i = 0) { return static_cast<std::wstring*>(row.target) + i; }

// A computed default wins over both fixed ones and is called when the row is read, so it can use
// rows read earlier. Otherwise a found user file gets the upgrade default: "Boutons plats" is 1 on
// a first run but 0 when an existing file lacks the key.
int RowDefault(const SettingRow& row) {
    if (row.dynamicDefault) return row.dynamicDefault();
    int value = gUserIniFound ? row.upgradeDefault : row.defaultValue;
    // Zero is a valid fallback colour (black), so a negative number marks a row without one.
    if (row.fallbackColour >= 0)
        value = static_cast<int>(ExactColourOr(static_cast<COLORREF>(value), static_cast<COLORREF>(row.fallbackColour)));
    return value;
}

int Clamp(const SettingRow& row, int value) {
    if (row.minValue > row.maxValue) return value;
    return value < row.minValue ? row.minValue : value > row.maxValue ? row.maxValue : value;
}

std::wstring KeyText(const wchar_t* key, int index) {
    return index < 0 ? std::wstring(key) : std::wstring(key) + L" " + std::to_wstring(index);
}

void ReadRow(const SettingRow& row) {
    if (row.writeOnly) return;
    switch (row.kind) {
    case kSettingInt:
        if (row.target) {
            ReadSettingsInt(IntTarget(row), row.key, RowDefault(row));
            *IntTarget(row) = Clamp(row, *IntTarget(row));
        }
        break;
    case kSettingBool:
        ReadSettingsBool(BoolTarget(row), row.key, RowDefault(row));
        break;
    case kSettingText:
    case kSettingPath: {
        bool expand = row.kind == kSettingPath;
        std::wstring defaultText = row.dynamicTextDefault ? row.dynamicTextDefault()
                                                          : std::wstring(row.defaultText ? row.defaultText : L"");
        if (row.seriesCount == 0) {
            ReadSettingsText(TextTarget(row), row.textChars, row.key, -1, defaultText.c_str(), expand);
        } else {
            // The key number starts at firstIndex while the target starts at element 0: "Nom
            // utilisateur 1" fills gUserNames[0]. The whole series shares one default text.
            for (int i = 0; i < row.seriesCount; ++i)
                ReadSettingsText(TextTarget(row, i), row.textChars, row.key, row.firstIndex + i, defaultText.c_str(),
                                 expand);
        }
        break;
    }
    case kSettingDelay:
        SetSettingsDelayTenths(row.slot, ReadSettingsIntValue(row.key, RowDefault(row)));
        break;
    case kSettingCustom:
        if (row.customRead) row.customRead(row);
        break;
    default:
        break;
    }
}

void WriteRow(const SettingRow& row) {
    if (row.readOnly) return;
    switch (row.kind) {
    case kSettingInt:
        // A constant comes first, then a separate source, then the target. "Version" uses the
        // constant, so the file gets the new number while the variable still holds the one read.
        if (row.writeConstant >= 0) WriteSettingsInt(row.writeConstant, row.key);
        else WriteSettingsInt(row.writeSource ? *static_cast<const int*>(row.writeSource) : *IntTarget(row), row.key);
        break;
    case kSettingBool:
        WriteSettingsBool(row.writeSource ? *static_cast<const bool*>(row.writeSource) : *BoolTarget(row), row.key);
        break;
    case kSettingText:
    case kSettingPath:
        if (row.seriesCount == 0) {
            WriteSettingsText(*TextTarget(row), row.key, -1, row.kind == kSettingPath);
        } else {
            for (int i = 0; i < row.seriesCount; ++i)
                WriteSettingsText(*TextTarget(row, i), row.key, row.firstIndex + i, row.kind == kSettingPath);
        }
        break;
    case kSettingDelay:
        WriteSettingsInt(GetSettingsDelayTenths(row.slot), row.key);
        break;
    case kSettingCustom:
        if (row.customWrite) row.customWrite(row);
        break;
    default:
        break;
    }
}

// ---- Rule options: the preference copies under their settings keys ----

bool InRuleSection(const RuleOptionInfo& info, const wchar_t* section) {
    return info.section && section && std::wstring(info.section) == section;
}

int RawPreference(const RuleOptionInfo& info) {
    return info.intOption ? info.intOption->preference : info.boolOption->preference;
}

void SetRawPreference(const RuleOptionInfo& info, int value) {
    if (info.intOption) info.intOption->preference = value;
    else info.boolOption->preference = value != 0 ? 1 : 0;
}

void ReadRuleSection(const wchar_t* section) {
    for (const RuleOptionInfo& info : kRuleOptionTable) {
        if (!InRuleSection(info, section)) continue;
        int defaultValue = gUserIniFound ? info.settingsUpgradeDefault : info.settingsDefault;
        if (info.boolOption == &gRuleWeakSuitForAllTrump && gRuleRiskStyle.preference == 2) defaultValue = 1;
        SetRawPreference(info, ReadSettingsIntValue(info.settingsKey, defaultValue));
    }
    std::wstring name = section;
    // Version 100 also stands for a missing file, so a first run gets 2000 whatever default was
    // read.
    if (name == L"MARQUE" && gUserIniVersion < 104) gRuleTargetCoinche.preference = 2000;
    if (name == L"ENCHERES") {
        int& risk = gRuleRiskStyle.preference;
        // Versions below 113 swap 0 and 1 and bring 2 down to 1 (2 ^ 1 is 3, cut to 1). Version
        // 100 is left out: it is also the number held when no version was read, and a default must
        // not be swapped.
        if (gUserIniVersion != 100 && gUserIniVersion < 113) risk = std::min(risk ^ 1, 1);
        risk = std::max(0, std::min(risk, 2));
        gRuleOpening80Type.preference = std::max(0, std::min(gRuleOpening80Type.preference, 1));
        // Without a single bidding round the no-turned-card option is cleared, and the four-suit
        // first round overrides the classic one, whatever pair the file held.
        if (!gRuleSingleBiddingRound.preference) gRuleNoTurnedCard.preference = 0;
        if (gRuleFourSuitsFirstRound.preference) gRuleClassicFirstRound.preference = 0;
    }
}

void WriteRuleSection(const wchar_t* section) {
    for (const RuleOptionInfo& info : kRuleOptionTable)
        if (InRuleSection(info, section)) WriteSettingsInt(RawPreference(info), info.settingsKey);
}

// ---- The walk over a table ----

void ReadRows(const SettingRow* rows, int count) {
    // Rows are read strictly in table order: section rows move the lookup, and values read early
    // decide the defaults and sections of later ones.
    for (int i = 0; i < count; ++i) {
        const SettingRow& row = rows[i];
        if (row.kind == kSettingSection) {
            SelectSettingsSection(SettingsSectionIndex(row.key));
        } else if (row.kind == kSettingRuleSection) {
            // Old user files kept the strategy keys in the card-play section.
            bool strategyInCardPlay = std::wstring(row.key) == L"STRATEGIE" && gUserIniFound && gUserIniVersion < 112;
            // With a version 110 file the selection stays on "JEU DE LA CARTE", the section just
            // before this one in kUserSettingRows.
            if (!strategyInCardPlay) SelectSettingsSection(SettingsSectionIndex(row.key));
            ReadRuleSection(row.key);
        } else {
            ReadRow(row);
            // A width of 0, the default of "xDim", means that no usable user file was there. The
            // rows above this one are read with gUserIniFound still false.
            if (row.target == &gWindowWidth) gUserIniFound = gWindowWidth != 0;
        }
    }
}

void WriteRows(const SettingRow* rows, int count) {
    // Later headers begin with a blank line; the first must not, or the file would start with one.
    bool first = true;
    for (int i = 0; i < count; ++i) {
        const SettingRow& row = rows[i];
        if (row.kind == kSettingSection || row.kind == kSettingRuleSection) {
            int index = SettingsSectionIndex(row.key);
            if (first) WriteFirstSectionHeader(index);
            else WriteSectionHeader(index);
            first = false;
            if (row.kind == kSettingRuleSection) WriteRuleSection(row.key);
        } else {
            WriteRow(row);
        }
    }
}

// Applies fn to the rows of one section of the user table.
template <typename Fn>
void ForSectionRows(const wchar_t* section, Fn fn) {
    bool inside = false;
    for (int i = 0; i < kUserSettingRowCount; ++i) {
        const SettingRow& row = kUserSettingRows[i];
        if (row.kind == kSettingSection || row.kind == kSettingRuleSection) {
            // The whole name is compared, so "COULEURS" does not let in the rows of "COULEURS
            // TABLETTE". The section row itself is not passed to fn.
            inside = std::wstring(row.key) == section;
            continue;
        }
        if (inside) fn(row);
    }
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    // An empty prefix must not match, or an unset folder would turn every path into a macro.
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(static_cast<wint_t>(text[i])) != std::towlower(static_cast<wint_t>(prefix[i]))) return false;
    return true;
}

// found and version are separate tests. A file with a version but a window width of 0 counts as
// not found, and a missing file has version 100, so the tests on version alone also hold on a
// first run.
void ApplyUserMigrations() {
    bool found = gUserIniFound;
    int version = gUserIniVersion;
    if (!found) {
        gWindowWidth = 347;
        gWindowHeight = 343;
    }
    // The old folder must be copied before gLanguageFolder is overwritten below.
    if (found && version < 121) gLanguageRecentFolders[0] = gLanguageFolder;
    gLanguageFolder = gProgramFolder + L"Langages";
    if (gRecentFolders[0].empty()) gRecentFolders[0] = gMyDealsFolder;
    if (version < 119) gTouchTooltipMode = 0;
    if (!gAllowFullScreen) gFullScreen = false;
    if (!gKeepFileOpen) gReopenDealFileAtStart = false;
    if (found && version < 116 && gCardFaceSource == 1) gCardFaceSource = 2;
    if (found && version < 124 && GetSettingsDelayTenths(0) == 0) gInstantDeal = true;

    gRuleBeloteType.preference = std::max(0, std::min(gRuleBeloteType.preference, 3));
    gRuleGameType.preference = std::max(0, std::min(gRuleGameType.preference, 1));
    gRuleCardPlayLevel.preference = std::max(0, std::min(gRuleCardPlayLevel.preference, 3));

    // A factor outside 10 to 400 is replaced, not cut to the nearest limit: 500 becomes 150 on
    // screen class 3 and 200 on class 4.
    if (gZoomFactor < 10 || gZoomFactor > 400) gZoomFactor = gScreenSizeClassAtLoad < 4 ? 150 : 200;
    ChooseHelpEngine();
    ApplyLanguageDefaults();
    if (!found || version < 111) SetFigureStyleFromLanguage();
    if (!found || version < 116) ChooseDeckByScreen(gWorkAreaHeightAtLoad);
    if (!found && (gLanguageIndex == 11 || gLanguageIndex == 14)) gRuleMustTrumpPartner.preference = 1;
}

}  // namespace

// ---- Paths ----

std::wstring GlobalSettingsPath() { return gDataFolder + L"quorvin.ini"; }
std::wstring UserSettingsPath() { return gDataFolder + L"quorvin" + std::to_wstring(gCurrentUser + 1) + L".ini"; }

// Tells whether a stored deals folder must now be looked for in the data folder: personal folders
// are in use but were not in the last session, when the macro led to the program folder. Comparing
// just the 10 characters of the name lets subfolders match too.
int IsMovedMyDealsPath(const std::wstring& path) {
    const std::wstring macro = L"<quorvin>";
    return gPersonalFolderInUse && !gPersonalFolderLastSession && path.rfind(macro, 0) == 0 &&
                   path.compare(macro.size(), 10, L"Mes donnes") == 0
               ? 1
               : 0;
}

void ExpandPathMacros(std::wstring& path) {
    const std::wstring program = L"<quorvin>", personal = L"<personnel>";
    if (path.rfind(program, 0) == 0) {
        path = (IsMovedMyDealsPath(path) ? gDataFolder : gProgramFolder) + path.substr(program.size());
    } else if (path.rfind(personal, 0) == 0) {
        path = gDataFolder + path.substr(personal.size());
    } else {
        return;
    }
    if (static_cast<int>(path.size()) >= kPathChars) path.clear();  // refused, never cut
}

void CollapsePathMacros(std::wstring& path) {
    // The program folder is tried first, so a data folder inside it yields "<quorvin>". Case is
    // ignored in the match, but the rest of the path keeps its own.
    if (StartsWithNoCase(path, gProgramFolder)) path = L"<quorvin>" + path.substr(gProgramFolder.size());
    else if (StartsWithNoCase(path, gDataFolder)) path = L"<personnel>" + path.substr(gDataFolder.size());
}

// ---- Low-level reading ----

void SelectSettingsSection(int sectionIndex) {
    if (sectionIndex < 0 || sectionIndex >= kSettingsSectionCount) return;
    // Files older than version 108 keep every key in "[PREFERENCES]".
    if (sectionIndex >= 4 && gUserIniVersion < 108) return;
    SelectProfileSection(L"[" + std::wstring(kSettingsSectionNames[sectionIndex]) + L"]");
}

int ReadSettingsIntValue(const wchar_t* key, int defaultValue) {
    if (!FindProfileKey(std::wstring(key) + L"=")) return defaultValue;
    std::wstring value = ProfileValue(9);
    // A value that does not start with a digit or a minus sign, an empty one included, counts as
    // absent and gives the default.
    if (value.empty() || !(value[0] == L'-' || (value[0] >= L'0' && value[0] <= L'9'))) return defaultValue;
    return ParseInt(value.c_str());
}

void ReadSettingsInt(int* target, const wchar_t* key, int defaultValue) {
    *target = ReadSettingsIntValue(key, defaultValue);
}

void ReadSettingsBool(bool* target, const wchar_t* key, int defaultValue) {
    *target = ReadSettingsIntValue(key, defaultValue) != 0;
}

void ReadSettingsText(std::wstring* target, int capacity, const wchar_t* key, int index, const wchar_t* defaultText,
                      bool expand) {
    int maxChars = (capacity > 0 ? capacity : kSettingsTextMax + 1) - 1;
    // Twice the length is asked for because the value is still escaped; the cut to maxChars comes
    // after unescaping, so that it counts real characters.
    if (FindProfileKey(KeyText(key, index) + L"=")) *target = UnescapeProfileValue(ProfileValue(2 * maxChars)).substr(0, static_cast<std::size_t>(maxChars));
    else *target = std::wstring(defaultText ? defaultText : L"").substr(0, static_cast<std::size_t>(maxChars));
    if (expand) ExpandPathMacros(*target);
}

// ---- Low-level writing ----

void WriteFirstSectionHeader(int sectionIndex) {
    WriteProfileText(L"[" + std::wstring(kSettingsSectionNames[sectionIndex]) + L"]\r\n");
}

void WriteSectionHeader(int sectionIndex) {
    WriteProfileText(L"\r\n[" + std::wstring(kSettingsSectionNames[sectionIndex]) + L"]\r\n");
}

void WriteSettingsInt(int value, const wchar_t* key) {
    WriteProfileText(std::wstring(key) + L"=" + std::to_wstring(value) + L";\r\n");
}

void WriteSettingsBool(bool value, const wchar_t* key) { WriteSettingsInt(value ? 1 : 0, key); }

void WriteSettingsText(const std::wstring& text, const wchar_t* key, int index, bool collapse) {
    std::wstring value = text.substr(0, kSettingsTextMax);
    // A macro can be longer than the folder it replaces: a 3-character folder becomes the 9
    // characters of "<quorvin>". Hence the second cut below, made before escaping.
    if (collapse) CollapsePathMacros(value);
    WriteProfileText(KeyText(key, index) + L"=" + EscapeProfileValue(value.substr(0, kSettingsTextMax)) + L";\r\n");
}

// ---- Rows with their own rules ----

void ReadCurrentUserSetting(const SettingRow& row) {
    int user = ReadSettingsIntValue(row.key, 1);
    if (user < 1 || user > kUserCount) user = 1;  // a damaged number falls back on the first user
    gCurrentUser = user - 1;
}

void WriteCurrentUserSetting(const SettingRow& row) { WriteSettingsInt(gCurrentUser + 1, row.key); }

void ReadUserPackSetting(const SettingRow& row) {
    std::wstring letters;
    ReadSettingsText(&letters, 1024, row.key, -1, kDefaultPackLetters, false);
    // gLetterBuffer is the channel to the card letter functions: the letters go in before decoding
    // and are found there after encoding.
    gLetterBuffer = letters.substr(0, 32);
    DecodeLettersToCards(gLastDeck, 32);
    // A damaged pack (a card twice, a letter that is no card) would deal
    // impossible hands: the pack of a first run is taken instead.
    bool seen[32] = {};
    for (int card : gLastDeck) {
        // Thirty-two cards from 0 to 31 without a repeat make a full pack, so these tests are
        // enough to accept it.
        if (card >= 0 && card < 32 && !seen[card]) {
            seen[card] = true;
            continue;
        }
        gLetterBuffer = kDefaultPackLetters;
        DecodeLettersToCards(gLastDeck, 32);
        break;
    }
}

void WriteUserPackSetting(const SettingRow& row) {
    EncodeCardsToLetters(gLastDeck, 32);
    WriteSettingsText(gLetterBuffer, row.key, -1, false);
}

void ReadAccessibilityModeSetting(const SettingRow& row) {
    int counter = Clamp(row, ReadSettingsIntValue(row.key, 0));
    // The raise comes before the selection is taken, so a 1 from such a file loads as on.
    if (counter == 1 && gUserIniVersion < 126) counter = 2;
    gAccessibilityCounter = std::max(0, std::min(counter, 2));
    gAccessibilitySelection = gAccessibilityCounter >= 2;
}

void WriteAccessibilityModeSetting(const SettingRow& row) { WriteSettingsInt(gAccessibilityCounter, row.key); }

// The counter moves one step towards the present choice. With the mode switched on from 0, one
// step gives 1, which still loads as off, and a second gives 2, which loads as on. Switched off at
// 2, a single step is enough.
void StepAccessibilityHistory() {
    if (gAccessibilitySelection) gAccessibilityCounter = std::min(gAccessibilityCounter + 1, 2);
    else gAccessibilityCounter = std::max(gAccessibilityCounter - 1, 0);
}

int GetSettingsDelayTenths(int slot) { return GetDelayTenths(slot); }
void SetSettingsDelayTenths(int slot, int tenths) { SetDelayTenths(slot, tenths); }

// ---- Whole files ----

void ReadGlobalSettings() {
    OpenProfileFile(GlobalSettingsPath());
    ReadRows(kGlobalSettingRows, kGlobalSettingRowCount);
    if (gHostKind == kHostWindows) gOsBugHelpChm = false;
    CloseProfileFile();
    SetAuthorText();
    SetProductNameTexts();
    SetAuthorWebAddress();
}

void ReadUserSettings() {
    // Both are reset for each read, because another user's file may have been loaded before and
    // the rows use them while they are still coming in.
    gUserIniFound = false;
    gUserIniVersion = 100;
    OpenProfileFile(UserSettingsPath());
    ReadRows(kUserSettingRows, kUserSettingRowCount);
    CloseProfileFile();
    // Kept apart because WriteUserSettings later sets gUserIniFound to true.
    gUserIniFoundAtLoad = gUserIniFound;
    ApplyUserMigrations();
}

// Neither opens nor closes a file, so the caller must have a settings file open.
void ReadColourSettings(int mode) {
    SelectSettingsSection(mode == 0 ? SettingsSectionIndex(L"COULEURS") : SettingsSectionIndex(L"COULEURS TABLETTE"));
    ForSectionRows(mode == 0 ? L"COULEURS" : L"COULEURS TABLETTE", [](const SettingRow& row) { ReadRow(row); });
}

void WriteColourSettings(int mode) {
    ForSectionRows(mode == 0 ? L"COULEURS" : L"COULEURS TABLETTE", [](const SettingRow& row) { WriteRow(row); });
}

bool gSettingsKeptByOtherInstance = false;

bool WriteGlobalSettings() {
    // Reported as success: leaving the file to the other instance is no failed save.
    if (gSettingsKeptByOtherInstance) return true;
    CreateProfileWriter(GlobalSettingsPath());
    WriteRows(kGlobalSettingRows, kGlobalSettingRowCount);
    return CloseProfileWriter();
}

bool WriteUserSettings() {
    if (gSettingsKeptByOtherInstance) return true;
    CreateProfileWriter(UserSettingsPath());
    WriteRows(kUserSettingRows, kUserSettingRowCount);
    gUserIniVersion = kSettingsFileVersion;
    gUserIniFound = true;
    return CloseProfileWriter();
}

bool SaveAllSettings() {
    // Both results are taken before they are joined, so a failed global write does not keep the
    // user file from being written.
    bool globalSaved = WriteGlobalSettings();
    bool userSaved = WriteUserSettings();
    return globalSaved && userSaved;
}

void DeleteObsoleteExampleFile() {
    // gGlobalIniVersion still holds the version read: WriteGlobalSettings puts a constant in the
    // file and leaves the variable alone.
    if (gGlobalIniVersion < 101 || gGlobalIniVersion > 104) return;
    std::wstring path = gExamplesFolder + L"\\Exercices sur l'appel moderne.qvn";
    if (ProgramPathExists(path)) DeleteProgramFile(path);
}

void LoadAllSettings(const wchar_t* commandLine) {
    // The screen is measured first, as computed defaults of the user rows depend on it.
    RECT workArea = GetScreenWorkArea();
    gScreenSizeClassAtLoad = GetScreenSizeClass();
    gWorkAreaHeightAtLoad = workArea.bottom - workArea.top;
    RemoveLeftoverTempFiles(GlobalSettingsPath());
    ReadGlobalSettings();
    // A one-character token "1" to "6" on the command line chooses the user.
    std::wstring line = commandLine ? commandLine : L"";
    std::wstring token;
    // The loop runs one step past the end, so that a last token with no space behind it is judged
    // too.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == L' ' || line[i] == L'\t') {
            // The length test makes "12" or "/1" choose nobody; the first match ends the search.
            if (token.size() == 1 && token[0] >= L'1' && token[0] <= L'6') {
                gCurrentUser = token[0] - L'1';
                gUserFromCommandLine = true;
                WriteGlobalSettings();
                break;
            }
            token.clear();
        } else {
            token.push_back(line[i]);
        }
    }
    // The path depends on gCurrentUser, so this must follow the command line.
    RemoveLeftoverTempFiles(UserSettingsPath());
    ReadUserSettings();
    DeleteObsoleteExampleFile();
}
