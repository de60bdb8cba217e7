// Message, confirmation and warning boxes. Answers: 1 OK, 6 yes, 7 no, 0 cancel
// (Escape or the close box); a box that cannot be opened answers -1, which is
// neither yes nor OK.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/dialogs/dialogs.h"

// MessageBoxStyle words (the values of the system's message-box styles).
constexpr int kBoxStyleYesNo = 0x24;
constexpr int kBoxStyleError = 0x10;
constexpr int kBoxStyleExclamation = 0x30;
constexpr int kBoxStyleInformation = 0x40;
constexpr int kBoxStyleYesNoExclamation = 0x34;

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, int style, bool adapted);
int ShowMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style, bool adapted);
// The system's box, for failures before the program's windows and fonts exist.
void ShowPlainMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style);
void ShowWarningBox(int textId, int helpTopic);
// 6 (yes) or 7 (no, Escape, close); the check box's state is written to check on every exit.
int ShowConfirmationBox(int textId, int checkTextId, std::uint8_t* check);

// The text id of the last box shown (0 none), for the status of a headless run.
extern int gLastMessageBoxTextId;

// Control ids of the templates.
constexpr int kMessageBoxFirstButton = 560, kMessageBoxSecondButton = 561, kMessageBoxThirdButton = 562;
constexpr int kMessageBoxText = 563, kMessageBoxIconFrame = 564;
constexpr int kWarningBoxText = 580, kConfirmationBoxText = 585, kConfirmationBoxCheck = 586;
