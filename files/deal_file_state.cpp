/*
 * Defines the shared deal-file globals with their start values: no deals, deal 1 current, and view
 * options that impose nothing.
 */
#include "files/deal_file_state.h"

bool gDealFileMode = false;

int gDealCount = 0;
int gCurrentDealNumber = 1;
bool gFileHasNoDeal = false;
std::wstring gPendingOpenPath;
std::uint32_t gFileSessionCount = 0;

int gHeaderSouthComputer = -1;
int gHeaderAllHandsVisible = -1;
int gHeaderDisplayType = -1;
bool gHeaderApplyPresentation = true;
bool gHeaderPreparedGame = false;
bool gDealFileTooNew = false;

std::wstring gDealTitle;
// Equals kDealNoVersion, in step with gDealHasNoVersion starting true.
int gDealFormatVersion = 99;
int gDealProgramVersion = 110;
bool gDealCounterClockwise = true;
bool gDealSimplified = false;
bool gDealHasNoVersion = true;
int gDealType = 0;
int gDealEditState = 0;
bool gDealEdited = false;

StudyViewOptions gStudyViewBackup{};
