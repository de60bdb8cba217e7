// The deal editor's entry.
#pragma once

extern bool gDealEditorOpen;
// The horizontal East-West hand layout was on when the editor opened.
extern bool gEditorSavedSideHandLayout;

// insertMode 1: a new deal composed for insertion at gEditorInsertPosition;
// 0: the deal shown is edited. True when the editor ended with OK.
bool OpenDealEditor(int insertMode);
// The editor draws the hands as the table lays them vertically: the
// horizontal East-West layout is turned off while it is open, and back on
// when it closes.
void EnterEditorHandLayout();
void LeaveEditorHandLayout();
