// The General preferences dialog: its tree of pages, the page changes, the
// shared buttons and the save of the visited pages.
#pragma once

#include "platform/platform.h"

#include <cstdint>

extern int gGeneralPrefsPage;                  // 1..21, kept for the program's run
extern std::uint8_t gGeneralPrefsVisited[22];  // by page, cleared at each opening
extern HWND gGeneralPrefsDialog;

constexpr int kGeneralTreeId = 3000;
constexpr int kGeneralApplyId = 3001;

void ShowGeneralPreferencesDialog();
INT_PTR GeneralPreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SaveVisitedGeneralPages(HWND dialog);
void StopPreferenceSound();
// The help topic of a control of the page (the page's own topic for any other).
int GeneralPageHelpTopic(int page, int controlId);
int GeneralPageButtonTopic(int page);
// The language-file section of a page's texts.
const wchar_t* GeneralPageSection(int page);
