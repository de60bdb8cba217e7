// Reading one deal into the engine, and the header of the open deal file.
#pragma once

#include <string>

// Loads deal dealNumber of the open file (fromFile) or of gCurrentTextSource.
// Every value is checked against its domain: a damaged record cuts the
// auction or the play where it stands, a damaged pack gives the default deal.
void ReadDeal(int dealNumber, bool fromFile);
// "Signification": 12 codes per recorded play step.
void ReadDealPlayMeanings(int dealNumber, bool fromFile);

// True when the file is a deal file this program may open; sets gDealFileTooNew.
bool CheckDealFileHeader(const std::wstring& path);
// The open file's deal count (knownCount, or counted when -1), the deal to
// show and the presentation keys.
void ReadDealFileHeader(bool useStoredCurrent, int knownCount);
// The same from the text of a deal file in memory.
void ReadDealFileHeaderFromText(const std::wstring& text, bool useStoredCurrent, int knownCount);
// The file's presentation imposed on the deal-file view options (the user's
// own are kept in gStudyViewBackup first by ReadDealFileHeader).
void ApplyFilePresentation();
// The user's own value back for each view option the file imposes.
void RestoreUserStudyViewOptions();
