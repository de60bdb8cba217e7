// Help: the help engine, local pages and the pages of the "Internet" menu.
#pragma once

#include <string>

#include "platform/platform.h"

// Commands of the help engine.
constexpr int kHelpCommandTopic = 1;
constexpr int kHelpCommandQuit = 2;
constexpr int kHelpCommandContents = 11;

void ShowHelp(HWND window, const wchar_t* helpFile, int command, int topic);
void OpenLocalPage(const wchar_t* page);
void OpenInternetPage(const wchar_t* page);
// The local page of the "Internet" menu in the language in use.
std::wstring InternetPagePath(const wchar_t* page);
void ShowSituationHelp();
void LoadHtmlHelpLibrary();
void FreeHtmlHelpLibrary();
