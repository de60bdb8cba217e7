// Writing the edited deal into the open deal file.
#pragma once

#include "platform/platform.h"

constexpr int kTextIncompleteDeal = 30530;

// Completes, checks and writes the deal; false (with a message, nothing
// written) when the deal is not a whole deal, so that the editor stays open.
bool SaveDealEditor(HWND dialog);
void ResetDealForEditor();
void DealFirstPacketsFromEditor();
bool SaveInsertedDeal();
bool SaveEditorChanges();
