// Help by topic number: the program's local pages opened in the desktop's
// browser (the compiled help engines of other systems do not exist here),
// the topic of a menu command or of the coinchée bidding situation, the
// pages of the "Internet" menu, and the links of the help pages that open
// an example deal file.
#include "resources/help_commands.h"

#include <cstring>
#include "resources/help_topics.h"

#include <cwchar>
#include <string>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "dialogs/dialog_entries.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/editor/deal_editor_commands.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/host_kind.h"
#include "resources/text_lookup.h"
#include "resources/window_helpers.h"
#include "shell/command_line.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

bool gUseHtmlHelp = false;

namespace {

constexpr int kShowNormal = 1, kHide = 0;

// Example deal files reachable from the links of the help pages, by link number.
constexpr int kHelpExampleCommands[] = {5650, 5651, 5652, 5653, 5654, 5655, 5656, 5657, 5658, 5659, 5660,
                                        5661, 5662, 5665, 5672, 5669, 5668, 5667, 5666, 5670, 5671};
constexpr int kHelpExampleCount = static_cast<int>(sizeof kHelpExampleCommands / sizeof kHelpExampleCommands[0]);

std::wstring ForwardSlashes(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return path;
}

// The address another host's browser takes: forward slashes, and "file://"
// in front on the host that needs it.
std::wstring HostAddress(const std::wstring& path)
{
    if (!UsesForwardSlashPaths()) return path;
    std::wstring address = ForwardSlashes(path);
    return gHostKind == 1 ? L"file://" + address : address;
}

// The page is there but no browser took it: its address is worth pasting. A
// page that is missing is not, and the user is not sent looking for it.
bool BrowserCouldNotOpen(std::intptr_t result)
{
    return result <= 32 && result != SE_ERR_FNF && result != SE_ERR_PNF;
}

void CopyPageAddress(HWND window, const std::wstring& path)
{
    CopyTextToClipboard(HostAddress(path).c_str());
    ShowExternalHelpNotice(window);
}

void OpenHelpPageInBrowser(HWND window, int topic)
{
    const std::wstring path = BuildHelpPagePath(topic);
    const auto result = reinterpret_cast<std::intptr_t>(ShellExecuteW(window, L"open", path.c_str(), nullptr, nullptr, kShowNormal));
    if (BrowserCouldNotOpen(result)) CopyPageAddress(window, path);
}

}  // namespace

bool ChooseHelpEngine()
{
    const bool prefersHtml = PrefersHtmlHelp() != 0;
    if (gHelpFormat > 2) gHelpFormat = 2;
    if (gHelpFormat < 0) gHelpFormat = 0;
    if (prefersHtml && gHelpFormat == 1) gHelpFormat = 0;
    gUseHtmlHelp = gHelpFormat == 2 || (gHelpFormat == 0 && prefersHtml);
    return prefersHtml;
}

std::wstring BuildHelpPagePath(int topic)
{
    std::wstring path = gHtmlHelpFolder + GetHelpPageName(topic);
    return gHostKind == 1 ? L"file://" + path : path;
}

void ShowHelp(HWND window, const wchar_t*, int command, int topic)
{
    // Closing help closes nothing here: the pages belong to the browser.
    if (command == kHelpCommandQuit) return;
    if (command == kHelpCommandContents) topic = 1;
    if (!gUseHtmlHelp && gOsBugHelpHlp) {
        CopyPageAddress(window, BuildHelpPagePath(topic));
        return;
    }
    OpenHelpPageInBrowser(window, topic);
}

void OnHelpRequest(const HELPINFO* info)
{
    int topic = 0;
    if (info != nullptr && info->iContextType == HELPINFO_MENUITEM) topic = GetCommandHelpTopic(info->iCtrlId);
    else topic = GetSituationHelpTopic(false);
    if (topic != 0) ShowHelp(gMainWindow, gHelpFilePath.c_str(), kHelpCommandTopic, topic);
    else ShowHelp(gMainWindow, gHelpFilePath.c_str(), kHelpCommandContents, 0);
}

void ShowSituationHelp()
{
    const int topic = GetSituationHelpTopic(true);
    ShowHelp(gMainWindow, gHelpFilePath.c_str(), kHelpCommandTopic, topic != 0 ? topic : 1);
}

void OpenLocalPage(const wchar_t* page)
{
    if (page == nullptr || page[0] == 0) return;
    const std::wstring path = page;
    const auto result = reinterpret_cast<std::intptr_t>(ShellExecuteW(gMainWindow, L"open", path.c_str(), nullptr, nullptr, kHide));
    // Whatever kept the page from opening, the user hears of it and gets its address.
    if (result <= 32) CopyPageAddress(gMainWindow, path);
}

std::wstring InternetPagePath(const wchar_t* pageName)
{
    const wchar_t* language = L"fr\\fr_";
    switch (gLanguageCode) {
    case 1: language = L"en\\en_"; break;
    case 2: language = L"es\\es_"; break;
    case 3: language = L"de\\de_"; break;
    case 4: language = L"it\\it_"; break;
    case 11: language = L"el\\el_"; break;
    default: break;
    }
    return gInternetPagesFolder + language + pageName;
}

void OpenInternetPage(const wchar_t* pageName) { OpenLocalPage(InternetPagePath(pageName).c_str()); }

int ParseHelpExampleLink(const char* address, int* dealNumber)
{
    if (address == nullptr) return -1;
    const char* at = std::strstr(address, "#d_");
    if (at == nullptr) return -1;
    // Both numbers are read digit by digit, never past their range.
    auto readNumber = [](const char*& p, int limit) {
        if (*p < '0' || *p > '9') return -1;
        long value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            if (value > limit) return -1;
            ++p;
        }
        return static_cast<int>(value);
    };
    const char* p = at + 3;
    const int link = readNumber(p, kHelpExampleCount - 1);
    if (link < 0) return -1;
    int deal = 0;
    if (*p == '_') {
        ++p;
        deal = readNumber(p, 999);
        if (deal < 0) deal = 0;
    }
    if (dealNumber != nullptr) *dealNumber = deal;
    return link;
}

void OnHtmlHelpNavigate(const char* address)
{
    if (gDealEditorOpen) return;
    int deal = 0;
    const int link = ParseHelpExampleLink(address, &deal);
    if (link < 0) return;
    gCommandLineDealNumber = deal;
    SendMessageW(gMainWindow, WM_COMMAND, static_cast<WPARAM>(kHelpExampleCommands[link]), 0);
    SetForegroundWindow(gMainWindow);
    if (IsIconic(gMainWindow)) ShowWindow(gMainWindow, gWindowMaximised ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

int GetHelpExampleCommand(int link)
{
    return link >= 0 && link < kHelpExampleCount ? kHelpExampleCommands[link] : 0;
}

// The program's help is a set of local pages: there is no help library to
// load or free.
void LoadHtmlHelpLibrary() {}
void FreeHtmlHelpLibrary() {}
