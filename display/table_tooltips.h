// The tooltip controls of the table (meld box, belote zones, trick square,
// bid box, card, score panel, status text, clock, tablet bar), their tools by
// rectangle or by window, the texts they ask for on demand, the relaying of
// the loop's mouse messages, and the click tooltip of hosts whose tooltips
// stop showing after a click.
#pragma once

#include "platform/platform.h"
#include "platform/controls/controls.h"

extern HWND gMeldBoxTooltip, gBeloteZoneTooltip, gTrickAreaTooltip, gBidBoxTooltip, gCardTooltip,
    gScorePanelTooltip, gStatusTextTooltip, gClockTooltip, gTabletBarTooltip;
// The last activation asked of each table tooltip, slot by TooltipIndex.
extern bool gTooltipActive[9];
constexpr int kTooltipTextChars = 1024;
extern wchar_t gTooltipText[kTooltipTextChars];
extern HWND gClickTooltip;
extern BYTE gClickTooltipRearm, gClickTooltipRelay;

constexpr int kCardTooltipTool = 6060;
constexpr int kClickTooltipTool = 6064;

// A hidden toolbar's tooltip control, deactivated, with the table's delays.
HWND CreateToolbarTooltip(HWND parent, int id);
// The nine table tooltips, the card tooltip emptied, and the click tooltip.
void CreateTableTooltips();
void DestroyTableTooltips();
// The slot of a table tooltip in gTooltipActive, -1 for other controls.
int TooltipIndex(HWND tooltip);

void ActivateTooltip(HWND tooltip, bool active);
void AddWindowTool(HWND tooltip, HWND window, bool centred);
void AddTooltipRect(HWND owner, HWND tooltip, int toolId, const RECT& rect);
void RemoveAllTooltipTools(HWND tooltip);
// Sets or clears centring on every tool but the big buttons' and the deal boxes'.
void SetToolsCentred(HWND tooltip, bool centred);
// Deactivates the table tooltips and reactivates each as it was, so that
// the one under the cursor shows its current text.
void RefreshAllTooltips();

// Every message of the loop: client mouse messages go to the table tooltips.
void RelayMouseToTooltips(const MSG* message);

// 0 while a press, a touch or a drop-down makes tooltips a nuisance.
int AreTooltipsAllowedNow();
// Fills gTooltipText for the tool; 0 when the text is empty and the tool id
// itself is to be shown as a string resource.
int GetTooltipText(int toolId);

// WM_NOTIFY handlers for the main window (and the toolbars): true when the
// notification was a tooltip's and has been answered.
bool OnTooltipGetDispInfo(NMHDR* header);
void OnTooltipPop(int toolId);
// A tooltip's pre-paint stage: right alignment only for right-to-left text.
LRESULT OnToolbarCustomDraw(NMHDR* header);

// The main window's WM_NOTIFY in one call: the text request, the pop and
// the custom draw of any tooltip. False when the notification is not one.
bool OnTooltipNotify(NMHDR* header, LRESULT* result);

// The click workaround.
int IsTooltipClickWorkaroundOn();
void CreateClickTooltip();
void OnTooltipClickActivation();
void ArmClickTooltipRelay();

// The card tooltip over the hands and the trick square (Shift held, or help mode).
void UpdateCardHoverTooltip(WPARAM keyFlags, POINT point);
void HideCardHoverTooltip(HWND tooltip);
void OnShiftKeyDown(int key, LPARAM keyData);
void OnShiftKeyUp(HWND tooltip, int key);
