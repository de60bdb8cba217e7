// The deal clipboard, deletion, insertion and rotation of the deals of the
// open file. Deals travel on the clipboard as Unicode text in the deal-file
// section format.
#pragma once

#include <string>

extern bool gClipboardHoldsCutDeal;

void CmdDeleteDeal(bool cut, bool ctrlVariant);
// The deal shown to the clipboard, replacing it or appended to the program's
// own deals there; false when nothing was copied.
bool CopyDealToClipboard(bool ctrlVariant);
void CmdPasteDeals();
void CmdInsertNewDeal();
void CopyDealFileToClipboard();
void CmdRotateDeal(bool forward);

// An empty deal section before deal `position` (appended beyond the count).
void InsertEmptyDealSection(int position);
// False, after message 30515, when a file of count deals takes no more.
bool CheckDealCountLimit(int count);

// The deals of a clipboard text inserted into the text of a deal file that
// holds dealCount deals, from deal position on, while it holds fewer than
// 999; deals of a newer format are skipped. Returns the number pasted and
// sets found to the number of deal sections of the clipboard text.
int PasteDealsIntoText(const std::wstring& clipboard, std::wstring& fileText, int position, int& dealCount,
                       int& found);
