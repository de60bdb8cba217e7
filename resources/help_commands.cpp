// Minimal bodies until help is built.
#include "resources/help_commands.h"

void ShowHelp(HWND, const wchar_t*, int, int) {}
void OpenLocalPage(const wchar_t*) {}
void OpenInternetPage(const wchar_t*) {}
void ShowSituationHelp() {}
void LoadHtmlHelpLibrary() {}
void FreeHtmlHelpLibrary() {}
