// What a card deck file says of itself (author, web site, notes), with a
// sample of the faces or of the back being previewed by the card page.
#pragma once

#include <string>

#include "platform/platform.h"

struct DeckAboutRequest {
    std::wstring path;            // the deck file
    int backNumber = 0;           // 0: the faces; else the back of that number
    bool noCrop = false;          // the back is shown whole
    bool reversed = false;        // cards shown right to left
    const int* correction = nullptr;
};
// Set by the page that opens the dialog.
extern DeckAboutRequest gDeckAboutRequest;

void ShowDeckAboutDialog(HWND owner);
// The author line of the deck for the page's sample (empty without a file
// or an author, or under a back the deck keeps its author off): what makes
// the page offer the dialog.
std::wstring DeckAuthorName(const std::wstring& path, bool forBack);
// Line feeds that do not follow a carriage return become CR LF (edit controls).
std::wstring WithCrLf(const std::wstring& text);
