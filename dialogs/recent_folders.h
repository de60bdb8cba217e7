// The recent folders of the program's file dialogs: the "Dossier" button that
// drops down the folders used last, the check box that shows their full
// paths, and the most-recently-used list operations they share with the
// recent deal files.
#pragma once

#include <string>

#include "platform/platform.h"

// Menu ids of the popup, one per entry.
constexpr int kRecentFolderMenuFirst = 652;
constexpr int kRecentFoldersButton = 650, kFullFolderPathsCheck = 651;

extern HMENU gRecentFoldersMenu;

// Binds a list to the file dialog about to open; a current path missing from
// the list is written into its first empty entry (or its last).
void BindRecentFolders(std::wstring* list, int count, UINT reopenCommand, wchar_t* fileBuffer,
                       const std::wstring* currentPath);
void InitRecentFolderControls(HWND child);
void ShowRecentFoldersMenu(HWND child);
void OnRecentFolderChosen(HWND fileDialog, HWND child, int menuId);
void OnRecentFoldersMenuClosed(HWND child);
void AddDialogFolderToRecentFolders(HWND fileDialog);
// The opener's part once its dialog has closed.
void DestroyRecentFoldersMenu();

void MoveToFrontOfRecentList(std::wstring* list, int count, const std::wstring& path);
int FindInRecentList(const std::wstring* list, int count, const std::wstring& path);
