// The file choosers of the card and picture dialogs preview the file pointed
// at beside the system file list. Their own controls live in a band that is
// made wide enough for that column and then spread behind the whole chooser,
// every control keeping its place.
#pragma once

#include "platform/dialogs/file_dialogs.h"
#include "platform/platform.h"

#include <string>

// A window's rectangle in another window's client coordinates.
RECT RectInWindow(HWND window, HWND target);
// On WM_INITDIALOG, before the chooser takes the band's size: as wide as the
// system controls and a column of columnWidth beside them.
void WidenChooserBand(HWND chooser, HWND band, int columnWidth);
// On CDN_INITDONE: the chooser centred over the bottom of its owner and the
// band behind the system controls. Returns the left of the column, right of
// the file list and of the Cancel button.
int SpreadChooserBand(HWND chooser, HWND band);
// The file the chooser points at: its folder and the name typed or picked
// (empty while no name is given).
std::wstring ChooserPath(HWND chooser);
// The filter of a chooser: its own files under label (patterns shown after
// it), then all files.
std::wstring ChooserFilter(const std::wstring& label, const std::wstring& patterns);
// The open-file structure of a previewing chooser: its hook and child
// template, a file buffer of 1,040 characters, the folder it opens in.
OPENFILENAMEW PreviewChooser(HWND owner, wchar_t* file, const std::wstring& filter, const std::wstring& folder,
                             const wchar_t* title, LPOFNHOOKPROC hook, const wchar_t* childTemplate);
// True once when the name box differs (case aside) from lastSeen, which follows it.
bool ChooserNameChanged(HWND chooser, std::wstring& lastSeen);
