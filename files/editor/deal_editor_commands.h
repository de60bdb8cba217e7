// The deal editor's entry.
#pragma once

extern bool gDealEditorOpen;

void OpenDealEditor(int newDeal);
