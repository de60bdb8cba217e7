// The settings globals: one global per key of the settings files, holding
// the value in force. The keys, defaults and clamps live in one table
// (settings_table.cpp) read and written by settings_storage.cpp; the
// initial values here are the plain defaults, so that code running before
// the settings are loaded (and tests) sees sensible values.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr int kSoundSlotCount = 20;     // one per SoundSlot
constexpr int kRecentFileCount = 10;    // "Fichier 0".."Fichier 9"
constexpr int kRecentFolderCount = 10;  // "Dossier 0".."Dossier 9"
constexpr int kLanguageRecentFolderCount = 4;
constexpr int kUserCount = 6;
constexpr int kPathChars = 520;         // capacity of a path, terminator included
constexpr int kPlayerNameChars = 21;    // capacity of a player name
constexpr int kUserNameChars = 70;      // capacity of a user name

// ---- Global file "quorvin.ini" ----
extern int gGlobalIniVersion;
extern int gIniProgramVersion;
extern int gCurrentUser;                 // 0-5 in memory, written as 1-6
extern int gAskUserAtStart;
extern std::wstring gUserNames[kUserCount];
extern bool gUserFromCommandLine;
extern bool gOsBugYPosition;
extern bool gOsBugMaximise;
extern bool gOsBugTooltipClick;
extern bool gOsBugTooltipBar;
extern int gOsBugTooltipMaxLine;
extern bool gOsBugHelpHlp;
extern bool gOsBugHelpChm;

// ---- User file: state of the reader ----
extern int gUserIniVersion;
extern bool gUserIniFound;
extern bool gUserIniFoundAtLoad;
extern int gScreenSizeClassAtLoad;

// "PREFERENCES"
extern bool gPersonalFolderLastSession;
extern bool gHelpPaneOpen;
extern int gWindowWidthPercent;
extern int gWindowHeightPercent;
extern int gWindowWidth;
extern int gWindowHeight;
extern int gWindowX;
extern int gWindowY;
extern int gHelpAuxWidth;
extern int gHelpAuxHeight;
extern bool gWindowMaximised;

// "LANGAGE"
extern bool gLanguageFileInUse;
extern std::wstring gLanguageFilePath;
extern bool gShowLanguageFilePath;
extern std::wstring gLanguageRecentFolders[kLanguageRecentFolderCount];
extern std::wstring gLanguageFolder;

// "FICHIERS DE DONNES"
extern bool gReopenDealFileAtStart;
extern std::wstring gRecentFiles[kRecentFileCount];
extern std::wstring gRecentFolders[kRecentFolderCount];
extern int gOpenDialogX;
extern int gOpenDialogY;
extern int gOpenDialogWidth;
extern int gOpenDialogHeight;
extern int gSaveDialogX;
extern int gSaveDialogY;
extern int gSaveDialogWidth;
extern int gSaveDialogHeight;

// "MODE ETUDE"
extern bool gStudySouthComputer;
extern bool gStudyAllHandsVisible;
extern int gStudyInfoPanelMode;
extern int gComparisonMode;              // 0 none, 1 card play, 2 bidding and card play
extern int gGamePlaySpeed;               // 0 step, 1 normal, 2 very fast
extern int gGameInfoPanelMode;
extern bool gUsePreparedGameRules;
extern bool gHideHtmlHelpNotice;
extern int gStartLevel;
extern bool gSkipQuickPlayConfirm;

// "AFFICHAGE"
extern bool gShowMainToolbar;
extern bool gShowSecondToolbar;
extern bool gReducedToolbars;
extern bool gFlatToolbarButtons;
extern bool gShowTipAtStart;
extern int gTipIndex;
extern bool gAllowFullScreen;
extern bool gFullScreen;
extern bool gTabletMode;
extern bool gShowNavigationRow;
extern bool gScorePanelOnLeft;
extern bool gToolbarsRightToLeft;
extern bool gBidBoxRightToLeft;
extern bool gDialogButtonsRightToLeft;
extern bool gSideHandsHorizontal;
extern bool gEnlargeSouthHand;
extern bool gEnlargeButtonWidth;
extern bool gEnlargeBidBox;
extern bool gEnlargeTableBids;
extern bool gButtonTooltips;
extern bool gScreenTooltips;
extern bool gCoincheBidTooltips;
extern int gTouchTooltipMode;
extern int gTableSizeSetting;
extern int gDialogSizeSetting;
extern int gToolbarSizeSetting;
extern int gHelpFormat;

// "COULEURS" (element 0, desktop) and "COULEURS TABLETTE" (element 1, tablet)
extern COLORREF gTableColourByMode[2];
extern COLORREF gTableTextColourByMode[2];
extern COLORREF gBorderColourByMode[2];
extern COLORREF gBorderTextColourByMode[2];
extern COLORREF gBarColourByMode[2];
extern COLORREF gBarTextColourByMode[2];
extern COLORREF gEditorColourByMode[2];
extern COLORREF gEditorTextColourByMode[2];
extern COLORREF gSelectionColourByMode[2];
extern COLORREF gSelectionTextColourByMode[2];
extern COLORREF gTouchTooltipColourByMode[2];
extern COLORREF gScorePanelColourByMode[2];
extern COLORREF gGameWonColourByMode[2];
extern bool gUseTableBackgroundByMode[2];
extern std::wstring gTableBackgroundFileByMode[2];
extern bool gUseBorderBackgroundByMode[2];
extern std::wstring gBorderBackgroundFileByMode[2];
extern bool gUseBarBackgroundByMode[2];
extern std::wstring gBarBackgroundFileByMode[2];
extern bool gShowBackgroundFilePath;
extern std::wstring gBackgroundFolder;
extern bool gBarBackgroundOnTableEdge;
extern bool gBarBackgroundOnMessageBar;
extern bool gInvertDialogButtons;

// "FICHIERS"
extern bool gSaveGameDeals;
extern int gSavedGameDealsMax;
extern bool gSaveDealsAtGameEnd;
extern bool gSaveWithComparison;
extern bool gShowFullFilePaths;
extern bool gShowFullFolderPaths;
extern bool gKeepFileOpen;
extern bool gFlagDealsWithOtherRules;
extern bool gSaveInterruptedGame;

// "AUTO"
extern bool gAutoPlaySingleChoice;
extern bool gAutoSelectSingleChoice;
extern bool gAutoSelectValidChoice;
extern bool gAutoSelectCoincheSuit;
extern bool gAutoBelote;
extern bool gAutoRebelote;
extern bool gAutoMelds;
extern bool gQuickEndButton;

// "ACCESSIBILITE"
extern int gAccessibilityCounter;        // history counter 0-2
extern bool gAccessibilitySelection;     // on when the counter reached 2
extern int gAccessibilityType;           // 0 wheel, 1 regular movement
extern bool gProtectAutoMeldSelection;
extern int gAccessDelayMenuFirst;
extern int gAccessDelayMenuNext;
extern int gAccessDelayBidFirst;
extern int gAccessDelayBidNext;
extern int gAccessDelayCardFirst;
extern int gAccessDelayCardNext;

// "JEU"
extern bool gCutWithoutShuffle;
extern bool gShowPointsWon;
extern bool gCounterClockwise;           // on: the next player is seat + 1
extern bool gShowBidsOnTable;
extern bool gShowTrickNumber;
extern bool gHighlightPlayerToPlay;
extern bool gShowCardOrderOnTable;
extern bool gFlagGameWinningBids;
extern int gComparisonPointsType;        // 0 categories, 1 scale
extern int gComparisonTolerance;
extern bool gCompareEvenIfSystemBroken;
extern int gAdvantageLevel;              // -10..10
extern int gAdvantageKindClassic;
extern int gAdvantageKindCoinche;
extern bool gAdvantageWindowLarge;
extern bool gAdvantageWindowOpen;
extern int gGamesStartedCount;
extern int gGamesAbandonedCount;
extern bool gShowCriticalWarnings;
extern bool gShowStrongWarnings;
extern bool gShowWeakWarnings;

// "NOMS"
extern std::wstring gPlayerNames[4];                // by seat: South, East, North, West
extern std::wstring gComparisonSideCustomNames[2];  // [0] user's play, [1] computer's replay

// "CARTES"
extern bool gSeparateRedAndBlack;
extern bool gSortCardsRightToLeft;
extern bool gSortCardsNaturalOrder;
extern bool gCardNamesVertical;
extern int gTrumpPosition;
extern bool gApplyZoom;
extern int gZoomFactor;
extern int gCardFaceSource;
extern int gAutoDeckNumber;
extern std::wstring gCardFaceFile;
extern bool gShowCardFilePath;
extern std::wstring gCardFileFolder;
extern int gFigureStyle;
extern COLORREF gSuitColours[4];
extern const COLORREF kDefaultSuitColours[4];
extern bool gUseCustomBack;
extern int gStandardBackNumber;
extern int gBackNumber;
extern bool gCropBack;
extern std::wstring gBackFile;
extern bool gShowBackFilePath;
extern std::wstring gBackFileFolder;
extern int gBackFilterIndex;
extern int gFaceCorrection[3];           // gamma, brightness, contrast
extern int gBackCorrection[3];

// "RYTHME" (the six delays live in the soft delay slots)
extern bool gClickToEndBidding;
extern bool gClickToGatherTrick;
extern bool gClickAfterMeld;
extern bool gInstantDeal;

// "SONS"
extern bool gSoundsOn;
extern bool gShowSoundFilePath;
extern bool gPlaySelectedSound;
extern bool gPlayEnteredSound;
extern int gMciCommandMode;
extern std::wstring gSoundFolder;
extern std::wstring gSoundFiles[kSoundSlotCount];  // empty when not set

// "VOIX"
extern bool gVoicesOn;
extern bool gShowVoiceFilePath;
extern bool gPlaySelectedVoice;
extern bool gPlayEnteredVoice;
extern std::wstring gVoiceFolder;
extern std::wstring gPlayerVoicePrefixes[4];       // by seat

// "STATISTIQUES"
extern bool gKeepStatistics;
extern bool gShowStatisticsButton;
extern bool gShowComputerResults;
extern bool gStatisticsByPoints;
extern int gStatGamesWonUser[2];
extern int gStatGamesWonComputer[2];
extern int gStatComparisonsWon[2];
extern int gStatDraws;
extern int gStatGames;
extern int gStatComparedGames;
extern int gStatPointsUser[2];
extern int gStatPointsComputer[2];
extern int gStatComparisonPoints[2];
