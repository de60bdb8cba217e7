// Composing one deal from the engine's state and writing it, and the header
// of the open deal file.
#pragma once

#include <string>

// Every key of the current deal into section `occurrence` of the open file
// (toFile) or of gCurrentTextSource. fromStart: the deal is stored positioned
// before its first bid.
void WriteDealKeys(int occurrence, bool toFile, bool fromStart);
// "Signification": 12 letters per recorded play step.
void WriteDealPlayMeanings(int occurrence, bool toFile);
// Composes the current deal in gDealSectionBuffer and replaces deal
// dealNumber of the target with it; a number above the count appends.
bool WriteDeal(int dealNumber, bool toFile, bool fromStart);
// The value written for "Donne_editée".
int GetDealEditStateToWrite();

// The open file's header, each key rewritten only when it differs, in one
// rewrite; never into an example file.
bool WriteDealFileHeader(bool withCurrentDeal);
// The same on the text of a deal file in memory.
void WriteDealFileHeaderInto(std::wstring& text, bool withCurrentDeal);
// The deal shown counts as the first deal of a file that has none.
void CountFirstDealOfEmptyFile();
