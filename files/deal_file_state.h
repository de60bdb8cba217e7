// State of deal-file mode shared with the settings, the engine and the
// display: the open file, its deals and header, and the values of the deal
// read last.
#pragma once

#include <cstdint>
#include <string>

extern bool gDealFileMode;   // a deal file is open and its deals are studied

extern int gDealCount;               // deals of the open file, at most 999
extern int gCurrentDealNumber;       // the deal shown, from 1
extern bool gFileHasNoDeal;          // deal 1 of the open file has no "Version"
extern std::wstring gPendingOpenPath;
extern std::uint32_t gFileSessionCount;

// The header of the open file (-1: keep the user's own view option).
extern int gHeaderSouthComputer;
extern int gHeaderAllHandsVisible;
extern int gHeaderDisplayType;
extern bool gHeaderApplyPresentation;
extern bool gHeaderPreparedGame;
extern bool gDealFileTooNew;         // the file checked last is of a newer format

// Values of the deal read or written last.
extern std::wstring gDealTitle;      // at most 999 characters, as shown
extern int gDealFormatVersion;
extern int gDealProgramVersion;
extern bool gDealCounterClockwise;
extern bool gDealSimplified;
extern bool gDealHasNoVersion;
extern int gDealType;                // DealType
extern int gDealEditState;           // 0-4; 4 changed in the deal editor
extern bool gDealEdited;

// The user's own deal-file view options while a file imposes its presentation.
struct StudyViewOptions {
    bool southComputer;
    bool allHandsVisible;
    int infoPanelMode;
};
extern StudyViewOptions gStudyViewBackup;
