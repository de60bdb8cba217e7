// The deal editor's drawing area: the pool of cards not yet placed in the
// middle, the seat bands around it and the four hands beyond them; cards
// are placed by clicks and drags.
#pragma once

#include "platform/platform.h"

constexpr int kEditorHitPool = 9, kEditorHitNothing = 4;
constexpr int kEditorTooltipHost = 6005;

struct EditorCardPlace {
    int suit, slot, x, y;   // canvas coordinates of the card's top-left corner
};

extern EditorCardPlace gEditorPool[32];
extern int gEditorPoolListCount;
extern EditorCardPlace gEditorHandView[4][8];
extern int gEditorHandViewCount[4];

void LayoutDealEditor(HWND dialog);
void RebuildEditorViews();
int HitTestEditor(POINT point);
void PaintDealEditor(HWND dialog);
void RepaintDealEditor(HWND dialog);
void OnEditorMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool IsEditorDragging();
// Ends a drag in progress; the card goes back where it came from when cancelled.
void EndEditorDrag(HWND dialog, bool cancelled);
void ResetEditorPoolEmptyStep();
void CreateEditorTooltip(HWND dialog);
void DestroyEditorTooltip();
void HideEditorTooltip();
// The card tooltip of the open editor, null when closed.
HWND EditorTooltip();
// The place of a card of the pool or of a hand, for tests and the tooltip; false when not shown.
bool FindEditorCardPlace(int suit, int slot, POINT* centre);
