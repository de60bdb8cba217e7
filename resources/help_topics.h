// Help topics: the page of a topic, the topic of a menu command and the
// topic of the coinchée bidding situation.
#pragma once

#include <string>

#include "platform/platform.h"

extern bool gUseHtmlHelp;

// The page of a topic below the help folder; the contents for a topic that
// no page names.
std::wstring GetHelpPageName(int topic);
std::wstring BuildHelpPagePath(int topic);
// 0 when the command has no topic of its own.
int GetCommandHelpTopic(int command);
// The conventions of the current coinchée bidding situation; 0 outside
// coinchée, and outside the auction unless evenOutsideBidding.
int GetSituationHelpTopic(bool evenOutsideBidding);

// Called by the settings reader: limits "Format fichier aide" and chooses
// the help engine; true when the host prefers HTML help.
bool ChooseHelpEngine();
void OnHelpRequest(const HELPINFO* info);
// A help page's link "#d_<n>_<deal>" opens example file n at the deal; the
// link number (0-20) or -1 when the address holds none that is valid.
int ParseHelpExampleLink(const char* address, int* dealNumber);
void OnHtmlHelpNavigate(const char* address);
int GetHelpExampleCommand(int link);
