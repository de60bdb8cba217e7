// The life of a game (a "partie" of several deals) and of one deal: the main
// action, new game, continue, interrupt, redeal, the end of a deal with or
// without card play, what is offered next, the snapshot of the deal that
// counted, the replays, and the variant, length and comparison commands.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

extern std::uint8_t gRedealing;
extern int gDealNumber;
extern std::uint8_t gPreparedGame;
extern int gDealFileKind;
extern std::uint8_t gOpenInNewInstance;
extern std::uint8_t gOpenAsPreparedInNewInstance;
extern std::uint8_t gGameResumed;
// The last deal of a resumed game, already finished, is being shown again:
// it is in the score sheet and in the automatic files already.
extern std::uint8_t gResumingFinishedDeal;
extern int gDealsSinceRedeal;
extern int gRedealCount;

void RunMainGameAction(int commandId);
bool StartNewGame(int commandId);
void ContinueGame();
void InitDeal();
void StartDeal();
void InterruptGame();
bool ConfirmInterruptGame();
void CmdInterruptGame();
void CmdInterruptOrClearScores();
int IsGameUnfinished();
int CanRedeal();
void CmdRedeal();
void CountStartedGame();
void CountStartedDeal();
void CountRedeal();
void CountInterruptedGame();
void UncountInterruptedGame();
bool RefuseIfOtherInstancePlays(HWND owner);

void FinishDeal(HDC dc, bool playedToEnd);
void FinishDealNow(bool playedToEnd);
void FinishDealWithoutPlay(HDC dc);
void FinishDealWithoutPlayNow();
int ShouldRecordUnplayedDeal();
void EnableReviewNavigation();
void UpdateGameMenuStates(bool afterDeal);
void ShowNextAction();
int GetNextMainAction();
void ShowNextActionStatus();

int IsComparisonOffered();
void CompareDealWithComputer();
// The computer's replay starts from the auction (else from the card play).
int IsComparisonWithBids();
// The text of the box that tells why a deal is compared when no comparison
// was asked for, and the box itself.
std::wstring FormatCompareAnnouncement();
void CompareAnnouncement();
int GetComparisonCode();

void SaveCountingDealSnapshot();
void SaveComparisonDealSnapshot();
void RestoreCountingDealSnapshot();
void RestoreComparisonDealSnapshot();
void CmdRestoreCountingDeal();
void CmdRestoreComparisonDeal();
void CmdRestoreSavedDeal();

void MarkDealReplayed();
void CmdReplayDealNormally();
void CmdReplayCardPlay();
void ReplayDealByComputer(int startCommand);
void ResumeCurrentStep();

// The arguments of a second instance on a deal file: the path (quoted, as
// the receiving command line expects when it holds blanks), "F" and "#" with
// the deal number. Empty when the path cannot be passed (it holds a quote).
std::wstring FormatNewInstanceArguments(const std::wstring& path, int dealNumber);
bool DecideDealFileOpening();
bool OpenDealFileInNewInstance();
// The game-deals file in a second instance, at its last saved deal.
bool OpenCurrentDealInNewInstance();
// F7: the studied deal ends where it stands.
void CmdStopStudyingDeal();

// The question before a change of variant (isType) or game length abandons the game.
bool ConfirmTypeOrLengthChange(bool isType);
void CmdSetBeloteType(int type);
void SetBeloteType(int type, bool redrawPanel);
void CmdSetGameLength(int kind);
void SetGameLength(int kind);
void UpdateGameTypeMenus();
void SetGameLengthMenuTexts();
void CmdSetCompareMode(int mode);
