// The bidding box: one button per bid the player to bid may make now. Outside
// coinchée a button is a bid; in coinchée a selected suit plus a value make
// the bid, and pass, double and redouble stand alone. The box follows the
// pointer, the keys, the wheel and the accessibility scan.
#pragma once

#include <cstdint>

#include "engine/command_ids.h"
#include "platform/platform.h"

struct BidChoice {
    std::int32_t code;
    std::int32_t value;
};

struct BidButton {
    std::int32_t code;
    std::uint8_t selected;
    std::uint8_t kept;   // the selection to come back to when the pointer leaves
    std::uint8_t hint;   // the computer's bid in review
    std::int32_t x, y;   // relative to the box
    HBITMAP image, mask;
    std::int32_t width, height, imageWidth, imageHeight;
};

// The arrow commands.
constexpr int kKeyBidLeft = ID_KEY_LEFT, kKeyBidRight = ID_KEY_RIGHT, kKeyBidUp = ID_KEY_UP, kKeyBidDown = ID_KEY_DOWN;

constexpr int kBidButtonCapacity = 22;
// The tooltip tool of every coinchée button: the meaning of the bid.
constexpr int kBidButtonTooltipTool = 6050;
extern BidButton gBidButtons[kBidButtonCapacity];
extern int gBidButtonCount;

extern BidChoice gChosenBid;
extern BidChoice gProposedBid;
extern std::uint8_t gSelectionPreset;
// Coinchée: -2 at the start of a turn (a suit may be preselected), -1 none.
extern int gSelectedSuitButton;
extern int gBidCursor;          // keyboard cursor, -1 hidden
extern int gPreviousBidCursor;  // the cursor the pointer hid, -1 none
extern int gGameWinningBidValue;
inline int& gBidBoxSelectedSuit = gSelectedSuitButton;
inline int& gBidBoxCursor = gBidCursor;
inline int& gBidBoxPreviousCursor = gPreviousBidCursor;

extern const int kBidGridKeys[22];

// Builds the buttons of the codes the player to bid may use.
void BuildBidButtons();
// Selects the proposal in the box, which makes it the chosen bid.
void SelectProposalInBidBox();
// In review, the hint mark on the buttons of the computer's bid (its code and
// its value).
void MarkComputerBidInReview(int code, int value);

bool OnBidBoxClick(POINT point, bool fromKey);
void OnBidBoxHover(POINT point);
void OnBidBoxButtonUp(POINT point);
// Arrow commands 3104-3107.
void MoveBidSelection(int keyId);
void CmdPass();
void OnBidBoxWheel(WPARAM wheelParam);
void StartBidAutoScan();
void OnBidAutoScanTick();
int ScanBidButtons(int index, int step);

// The button under the client point, -1 none.
int HitTestBidButton(POINT point);
// The client rectangle of a button.
RECT GetBidButtonRect(int index);
void LayoutBidButtons(HDC dc);
// The buttons into the box's own bitmap (box coordinates), which the display
// composes with its frame and header.
void DrawBidButtons(HDC dc);
// A button with a text: white, or in the selection colour framed black when
// selected. The meld buttons look the same.
void FillTextButton(HDC dc, const RECT& r, bool selected);
void DrawBidBox(HDC dc, bool withTooltips);
void DrawBidBoxWithTooltips(HDC dc);
void RedrawBidBox();
void RedrawBidBoxEx(bool withTooltips);
