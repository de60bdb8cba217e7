// The file dialogs of the deal files: open, create, save the current deal
// into a file (placed among the target's deals, with its title) and create a
// prepared game. Each checks the chosen file before it closes, so that the
// caller receives a file it can use.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// Shared by the four dialogs; filled once the main window exists.
extern OPENFILENAMEW gDealFileDialog;
extern std::wstring gLastSaveAsPath;
extern std::uint8_t gOpenDialogCreatedFile;  // the open dialog created the file it returns
extern int gFileDialogFontClass;            // the size class measured in the save dialog

void InitDealFileDialogStruct();

// 1 when the user accepted a file: the path is then pending (open, create,
// prepared game) or in gDialogFilePath with gSaveAsPosition and gSaveAsTitle
// (save as); 0 otherwise.
int ShowOpenDealFileDialog();
int ShowCreateDealFileDialog();
int ShowSaveDealAsDialog();
int ShowCreatePreparedGameDialog();

// The number of deals of a deal file, at most 999; 0 for any other file.
int CountDealsOfFile(const std::wstring& path);
// "%d --- title", or the start and end markers around a file of count deals.
std::wstring NeighbourDealText(const std::wstring& path, int number, int count);
