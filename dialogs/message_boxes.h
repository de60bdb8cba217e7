// Message, confirmation and warning boxes. Answers: 1 OK, 6 yes, 7 no, 0 cancel.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int kBoxStyleYesNo = 0x24;
constexpr int kBoxStyleExclamation = 0x30;
constexpr int kBoxStyleInformation = 0x40;

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, int style, bool adapted);
int ShowMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style, bool adapted);
// The system's own box, for the failures before the program's windows exist.
void ShowPlainMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style);
void ShowWarningBox(int textId, int helpTopic);
// Yes (6) or no (7); the check box's state is written to check.
int ShowConfirmationBox(int textId, int checkTextId, std::uint8_t* check);

// The text id of the last box shown (0 none), for the status of a headless run.
extern int gLastMessageBoxTextId;
