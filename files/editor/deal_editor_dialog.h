// The deal editor's dialog: its state beside the hands, the views, random
// dealing, gathering, rotation and the score fields.
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum EditorView { kEditorViewEdition = 5021, kEditorViewBidding = 5022, kEditorViewPlay = 5023 };

constexpr int kEditorCanvasId = 5000;
constexpr int kEditorDealerList = 5010, kEditorTakerList = 5020;
constexpr int kEditorDealButton = 5030, kEditorForwardButton = 5031, kEditorBackButton = 5032,
              kEditorGatherButton = 5033;
constexpr int kEditorNorthSouthField = 5040, kEditorEastWestField = 5041, kEditorLitigeField = 5042,
              kEditorDealNumberField = 5043;
constexpr int kEditorScoreGroup = 5052, kEditorPreviewGroup = 5053;

extern HWND gDealEditorDialog;
extern std::uint8_t gEditorInsertMode;
extern int gEditorInsertPosition;
extern EditorView gEditorView;
extern int gEditorLastDealer;
// Totals of North-South and East-West before the deal, points in dispute, deal number in the game.
extern int gEditorScores[4];
extern int gEditorDealtCards[32];
extern int gEditorDealtCardCount;

void InitDealEditorState();
void InitDealEditorControls(HWND dialog);
void UpdateDealEditorControls(HWND dialog);
void SelectEditorView(HWND dialog, EditorView view);
void DealPoolAtRandom();
void GatherEditorCards();
void RotateEditorDeal(HWND dialog, bool forward);
void SetEditorScoreFields(HWND dialog);
void ReadEditorScoreFields(HWND dialog);
// Moves the current seat on after a card was added to it.
void AdvanceEditorSeat();
void RepaintDealEditor(HWND dialog);
int GetDealEditorHelpTopic(int controlId);

INT_PTR DealEditorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
