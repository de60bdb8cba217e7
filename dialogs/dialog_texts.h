// Texts of the dialogs, read from their language-file sections.
#pragma once

#include <string>

#include "platform/platform.h"

// Text id of section (for example L"[Dialog]"), cut to maxChars - 1 characters.
std::wstring SectionText(const wchar_t* section, int id, int maxChars = 1024);
// The same text without its first '&' (captions).
std::wstring SectionCaption(const wchar_t* section, int id);
void SetItemSectionText(HWND dialog, int item, const wchar_t* section, int id, int maxChars = 1024);
// OK, Cancel and Help from "[Dialog]" on controls 1, 2 and 9 (15 characters at most).
void SetStandardButtonTexts(HWND dialog);
