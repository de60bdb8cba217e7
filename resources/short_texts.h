// Short words drawn again and again (seat, bid, result and meld words,
// labels), loaded into fixed buffers once after each language change; the
// substitution of card and suit names into texts written for the jack of
// spades; and the player and team labels built from the seat names and the
// user's own names. Capacities are in characters, terminator included.
#pragma once

#include <string>

extern wchar_t gBuiltinSeatNames[4][10];
extern wchar_t gTextReadOnlySuffix[30];
extern wchar_t gTextGameInProgressSuffix[30];
extern wchar_t gTextContract[15];
extern wchar_t gTextTaker[15];
extern wchar_t gTextDeclarer[15];
extern wchar_t gSeatNames[4][10];
extern wchar_t gComparisonSideNames[2][20];
extern wchar_t gTextNumberSign[7];
extern wchar_t gTextDoubled[12];
extern wchar_t gTextRedoubled[12];
extern wchar_t gTextVoidDeal[12];
extern wchar_t gTextTrickNumber[15];        // safe as a format for one integer
extern wchar_t gTextJackOfSpades[40];
extern wchar_t gScoreBoxLabels[9][15];
extern wchar_t gTextAll[7];
extern wchar_t gTextVisionCount[16];
extern wchar_t gTextVisionCountRange[20];   // safe as a format for two integers
extern wchar_t gBidNames[10][15];           // by bid code
extern wchar_t gTextNoTrumpShort[3];
extern wchar_t gTextAllTrumpShort[3];
extern wchar_t gLongTrumpNames[6][15];      // by trump: [4] no trump, [5] all trumps
extern wchar_t gTextTrump[10];
extern wchar_t gMeldTypeNames[7][18];
extern wchar_t gTextBelote[18];
extern wchar_t gTextRebelote[18];
extern wchar_t gTextOfTrump[25];
extern wchar_t gTextTrumpFormat[18];        // safe as a format for one text
extern wchar_t gTextWinsGame[24];
extern wchar_t gResultWords[4][24];         // by deal result
extern wchar_t gTextMadeCapotShort[10];
extern wchar_t gTextMadeCapot[24];
extern wchar_t gTextCapotMark[2];
extern wchar_t gTextChooseFaceDeckTitle[100];
extern wchar_t gTextChooseBackTitle[100];
extern wchar_t gTextChooseBackgroundTitle[100];
extern wchar_t gTextChooseLanguageTitle[100];
extern wchar_t gTextEmpty[18];
constexpr int kDealFileFilterChars = 1024;
extern wchar_t gDealFileFilter[kDealFileFilterChars];   // pairs of zero-terminated texts, ending with two zeros

// French typography puts a blank before the colon.
extern wchar_t gLabelColon[3];
extern wchar_t gLabelColonSpace[4];

// The words the program's texts use for their example card, the jack of spades.
extern wchar_t gCardMarkerJack[16];
extern wchar_t gSuitMarkerSingular[24];
extern wchar_t gSuitMarkerPlural[24];
extern wchar_t gSuitMarkerPluralBare[24];

// Player and team labels; team 0 is North-South, team 1 East-West.
extern wchar_t gTeamSeatLabels[2][21];
extern wchar_t gTeamNames[2][21];
extern wchar_t gTeamSeatInitials[2][3];
extern wchar_t gTeamInitials[2][3];
extern wchar_t gTeamInitialLabels[2][21];
extern wchar_t gSeatShortLabels[4][10];
extern wchar_t gBothTeamsInitialsSuffix[11];
extern wchar_t gTeamInitialsSuffix[2][6];

void LoadShortTexts();
void LoadCardAndSuitTexts();
// Replaces the first suit marker found (plural without article, plural,
// singular, the program's own plural and singular of spades) by the name of
// the suit; one replacement at most. True when one was made.
bool SubstituteSuitName(std::wstring& text, int suit);
bool SubstituteSuitName(wchar_t* text, int textChars, int suit);
// The template with the jack's name replaced by the rank's and the suit
// marker by the suit's, cut to dstChars.
void FormatCardText(wchar_t* dst, int dstChars, int rank, int suit, const wchar_t* templateText);
void LoadTextWithSuit(wchar_t* buf, int bufChars, int suit, int textId);
void BuildPlayerNameLabels();
void ForgetDefaultPlayerNames();
