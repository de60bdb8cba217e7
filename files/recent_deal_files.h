// The ten deal files used last, most recent first, and their entries in the
// File menu.
#pragma once

#include <string>

// Moves the path to the head of the list, except the automatic files and a
// prepared game named on the command line while it is being opened.
void AddToRecentFiles(const std::wstring& path);
bool IsInRecentFiles(const std::wstring& path);
// The entries between the item that opens the game-deals file and the
// six items that end the File menu: "&1  name" ... "1&0 name".
void RebuildRecentFilesMenu();
// The label of entry index (0-9) with the name, or the whole path when asked.
std::wstring RecentFileMenuLabel(int index, const std::wstring& path, bool fullPath);
