// The deal editor's entry.
#pragma once

extern bool gDealEditorOpen;

// insertMode 1: a new deal composed for insertion at gEditorInsertPosition;
// 0: the deal shown is edited. True when the editor ended with OK.
bool OpenDealEditor(int insertMode);
