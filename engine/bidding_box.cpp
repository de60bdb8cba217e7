/*
 * Keeps the list of bids that may be made now and turns pointer, touch, wheel, key and scan input
 * into a choice among them. Hovering or moving the cursor marks buttons and fills gChosenBid; a
 * click then posts ID_BID_CHOSEN instead of making the bid here. The kept marks and
 * gSelectedSuitButton record what to return to when the pointer leaves. Selection and cursors are
 * indexes into gBidButtons, so they mean something only for the list BuildBidButtons made last.
 * Coinchée has its own handlers, because there a suit stays selected until a value completes it.
 */
#include "engine/bidding_box.h"

#include <algorithm>
#include <cwchar>

#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/auction.h"
#include "engine/bidding_rules.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/hand_selection.h"
#include "engine/rule_predicates.h"
#include "files/settings_keys.h"
#include "resources/short_texts.h"
#include "shell/command_dispatcher.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

BidButton gBidButtons[kBidButtonCapacity] = {};
int gBidButtonCount = 0;
// Suit or special bid and value are filled separately, so in coinchée the choice can be half made:
// a code with the value still kNone.
BidChoice gChosenBid = {kNone, kNone};
BidChoice gProposedBid = {kNone, kNone};
std::uint8_t gSelectionPreset = 0;
int gSelectedSuitButton = -2;
int gBidCursor = -1;
int gPreviousBidCursor = -1;
int gGameWinningBidValue = kNone;

// Position of a coinchée button in a 4-column grid: column x 4 + row.
const int kBidGridKeys[22] = {0, -1, 4, 4, 8, 8, -1, -1, 12, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};

namespace {

bool IsValidButton(int index) { return index >= 0 && index < gBidButtonCount; }
int IsValueButton(int index) { return IsValidButton(index) && IsValueBid(gBidButtons[index].code) ? 1 : 0; }
int IsSuitButton(int index) { return IsValidButton(index) && IsSuitBid(gBidButtons[index].code) ? 1 : 0; }
// The second remainder brings negative indexes into range: with 6 buttons, -1 becomes 5 and 6
// becomes 0. The list must not be empty, or this divides by zero.
int WrapIndex(int index) { return ((index % gBidButtonCount) + gBidButtonCount) % gBidButtonCount; }

// The client origin of the box's buttons.
POINT BoxOrigin() { return {gBiddingBox.x + gBiddingBox.shiftX, gBiddingBox.y}; }

void ClearSelectedMarks()
{
    for (int k = 0; k < gBidButtonCount; ++k) gBidButtons[k].selected = 0;
}

// Changes only one half of the choice, so a suit and a value applied one after the other add up to
// one bid.
void ApplyButtonToChoice(int index)
{
    const int code = gBidButtons[index].code;
    if (IsValueBid(code)) gChosenBid.value = code;
    else gChosenBid.code = code;
}

// Rebuilds the chosen bid from the selected marks.
void ChoiceFromSelection()
{
    gChosenBid = {kNone, kNone};
    for (int k = 0; k < gBidButtonCount; ++k)
        if (gBidButtons[k].selected) ApplyButtonToChoice(k);
}

void SelectOnlyBidButton(int index)
{
    ClearSelectedMarks();
    gChosenBid = {kNone, kNone};
    if (!IsValidButton(index)) return;
    gBidButtons[index].selected = 1;
    ApplyButtonToChoice(index);
}

// Back to the selected coinchée suit alone (nothing outside coinchée).
void ReselectSuitButton()
{
    ClearSelectedMarks();
    gChosenBid = {kNone, kNone};
    if (IsCoinchee() && IsSuitButton(gSelectedSuitButton)) {
        gBidButtons[gSelectedSuitButton].selected = 1;
        ApplyButtonToChoice(gSelectedSuitButton);
    }
}

void RestoreKeptBidSelection()
{
    // Hides the keyboard cursor, then copies the kept marks back. If nothing was kept, the
    // coinchée suit alone returns, or nothing at all in the other variants.
    gBidCursor = -1;
    bool anyKept = false;
    for (int k = 0; k < gBidButtonCount; ++k) {
        gBidButtons[k].selected = gBidButtons[k].kept;
        anyKept = anyKept || gBidButtons[k].kept;
    }
    if (anyKept) ChoiceFromSelection();
    else ReselectSuitButton();
}

void KeepSelection()
{
    for (int k = 0; k < gBidButtonCount; ++k) gBidButtons[k].kept = gBidButtons[k].selected;
}

int IsSuitValuePair(int a, int b) { return (IsSuitButton(a) && IsValueButton(b)) || (IsValueButton(a) && IsSuitButton(b)); }

void OnPointerOutsideBox()
{
    // A finger that slides off the box drops the value or pass under it and leaves the suit; a
    // mouse, or anything in review, gets the kept selection back.
    if (gTouchPress && !gReviewMode) {
        ReselectSuitButton();
        UpdateCommandStates();
    } else {
        RestoreKeptBidSelection();
    }
}

// ---- Coinchée ----

// The selected suit stays selected; the button joins it when the two make a
// bid (a suit and a value).
void SelectSuitAndValue(int index)
{
    ReselectSuitButton();
    if (IsSuitValuePair(gSelectedSuitButton, index)) {
        gBidButtons[index].selected = 1;
        ApplyButtonToChoice(index);
    }
}

void HoverCoincheButton(int index)
{
    if (!IsValidButton(index)) return;
    const int code = gBidButtons[index].code;
    if (IsPassOrDouble(code)) {
        // gSelectedSuitButton is left alone here, so the suit comes back as soon as the pointer or
        // cursor moves off pass or double.
        SelectOnlyBidButton(index);
        return;
    }
    // With no suit selected this selects nothing.
    SelectSuitAndValue(index);
}

void ToggleSuitSelection(int index)
{
    if (!IsValidButton(index)) return;
    // Choosing the selected suit again clears it, and a button that is no suit also ends as -1.
    // The result is kept at once, so that the pointer leaving the box does not undo it.
    gSelectedSuitButton = gSelectedSuitButton == index ? -1 : index;
    if (!IsSuitButton(gSelectedSuitButton)) gSelectedSuitButton = -1;
    ReselectSuitButton();
    KeepSelection();
    RedrawBidBoxEx(false);
}

void HoverCoincheBidBox(POINT point)
{
    const int hit = HitTestBidButton(point);
    if (hit >= 0) {
        gBidCursor = -1;
        HoverCoincheButton(hit);
    } else if (HitTestBiddingBox(point)) {
        gBidCursor = -1;
        ReselectSuitButton();
    } else {
        OnPointerOutsideBox();
    }
    RedrawBidBox();
}

bool CoincheBidBoxClick(POINT point, bool fromKey)
{
    // With a key, or while pointer selection is blocked, the cursor's button counts and the point
    // is ignored.
    const bool onCursor = fromKey || IsPointerSelectionBlocked();
    const int target = onCursor ? gBidCursor : HitTestBidButton(point);
    if (!onCursor && target < 0) return false;
    // A complete bid is sent before any toggling. The hover over a value has already joined it to
    // the suit, so the click only has to confirm.
    if (IsBidChosen()) {
        PostMainCommand(ID_BID_CHOSEN);
        return true;
    }
    // A touch press toggles on release instead, so that one tap toggles once.
    if (target >= 0 && IsSuitButton(target) && !(gTouchPress && !fromKey)) ToggleSuitSelection(target);
    return target >= 0;
}

// The button whose grid key is the largest below (up) or the smallest above
// (down) the current one in another row; ties go to the lowest index.
int GridNeighbour(int index, bool up)
{
    // Keys grow down a column and then on to the next, so the nearest key in another row is
    // normally the cell above or below. From key 9, up finds 8 and down 10 if both are present;
    // from 8 at the top of its column, up goes on to 7, the bottom of the previous one.
    const int key = kBidGridKeys[gBidButtons[index].code];
    int best = -1;
    for (int k = 0; k < gBidButtonCount; ++k) {
        const int other = kBidGridKeys[gBidButtons[k].code];
        if (other < 0 || other % 4 == key % 4) continue;
        if (up ? other >= key : other <= key) continue;
        if (best < 0) { best = k; continue; }
        const int bestKey = kBidGridKeys[gBidButtons[best].code];
        if (up ? other > bestKey : other < bestKey) best = k;
    }
    if (best >= 0) return best;
    // No such button: up wraps to the largest key, down to the smallest.
    for (int k = 0; k < gBidButtonCount; ++k) {
        const int other = kBidGridKeys[gBidButtons[k].code];
        if (other < 0) continue;
        if (best < 0) { best = k; continue; }
        const int bestKey = kBidGridKeys[gBidButtons[best].code];
        if (up ? other > bestKey : other < bestKey) best = k;
    }
    return best >= 0 ? best : index;
}

int CoincheCursorStep(int start, int keyId)
{
    const bool right = keyId == kKeyBidRight, left = keyId == kKeyBidLeft;
    // The accessibility scan steps over values that could not be used yet; the plain arrows visit
    // every button.
    if (IsAccessibilitySelectionOn() && (right || left)) return ScanBidButtons(start, right ? 1 : -1);
    if (right) return WrapIndex(start + 1);
    if (left) return WrapIndex(start - 1);
    return GridNeighbour(start, keyId == kKeyBidUp);
}

void MoveCoincheBidCursor(int keyId)
{
    // Resumes at the cursor, else at the place remembered from before it was hidden, else at the
    // first button.
    int start = gBidCursor >= 0 ? gBidCursor : (gPreviousBidCursor >= 0 ? gPreviousBidCursor : 0);
    if (!IsValidButton(start)) start = 0;
    // With the cursor hidden and that button not selected, the first arrow only shows the cursor:
    // remembered at 7, one press to the right shows it at 7 and the next moves to 8.
    if (gBidCursor < 0 && !gBidButtons[start].selected) {
        gBidCursor = start;
    } else {
        gBidCursor = CoincheCursorStep(start, keyId);
        HoverCoincheButton(gBidCursor);
    }
    gPreviousBidCursor = gBidCursor;
    RedrawBidBoxEx(false);
}

// ---- Outside coinchée ----

void HoverBidBox(POINT point)
{
    const int hit = HitTestBidButton(point);
    if (hit >= 0) SelectOnlyBidButton(hit);
    else if (HitTestBiddingBox(point)) {
        if (gChosenBid.code != kNone) ReselectSuitButton();
    } else {
        OnPointerOutsideBox();
    }
    RedrawBidBox();
}

bool CanPassNow() { return gBiddingPhase && CanUserBidForPlayer(gCurrentPlayer) && IsBidValid(kBidPass); }

int NextBidButtonIndex(int index, int keyId)
{
    if (keyId == kKeyBidLeft) return index - 1;
    if (keyId == kKeyBidRight) return index + 1;
    const bool down = keyId == kKeyBidDown;
    const int code = gBidButtons[index].code;
    // Up and down treat the suits as one line of the box. Coming up from the button below, the
    // step lands on spades and 3 less is the first suit: from index 5 to 4, then to 1.
    if (!IsSuitBid(code)) {
        const int next = index + (down ? 1 : -1);
        if (IsValidButton(next) && gBidButtons[next].code == kBidSpades) return next - 3;
        return next;
    }
    // Leaves the whole suit group, taking codes 2 to 5 as neighbouring buttons. For code 3 at
    // index 2, down gives 2 + 2 + 1 = 5 and up gives 2 - 1 - 1 = 0.
    return down ? index + (5 - code) + 1 : index - (code - 2) - 1;
}

void MoveBidSelectionSimple(int keyId)
{
    const bool forward = keyId == kKeyBidRight || keyId == kKeyBidDown;
    int selected = -1;
    for (int k = 0; k < gBidButtonCount && selected < 0; ++k)
        if (gBidButtons[k].selected) selected = k;
    int target;
    if (gChosenBid.code != kNone && selected >= 0) {
        target = NextBidButtonIndex(selected, keyId);
        if (target >= gBidButtonCount) target = 0;
        else if (target < 0) target = gBidButtonCount - 1;
    } else {
        // With nothing selected, right and down start at the first button, left and up at the
        // last.
        target = forward ? 0 : gBidButtonCount - 1;
    }
    SelectOnlyBidButton(target);
    KeepSelection();
    RedrawBidBox();
}

}  // namespace

void BuildBidButtons()
{
    // Codes are tried in ascending order, which the arrow keys rely on for neighbouring suits.
    // Each button starts cleared, so marks, images and places from the previous list are gone
    // until they are set again.
    gBidButtonCount = 0;
    for (int code = 0; code < 22 && gBidButtonCount < kBidButtonCapacity; ++code) {
        if (!IsBidValid(code)) continue;
        BidButton& b = gBidButtons[gBidButtonCount++];
        b = BidButton{};
        b.code = code;
    }
}

void SelectProposalInBidBox()
{
    if (gProposedBid.code == kNone) return;
    int suitButton = -1, valueButton = -1;
    gChosenBid = {kNone, kNone};
    for (int k = gBidButtonCount - 1; k >= 0; --k) {
        BidButton& b = gBidButtons[k];
        if (b.code == gProposedBid.code) {
            b.selected = b.kept = 1;
            gChosenBid.code = b.code;
            suitButton = k;
        } else if (gProposedBid.value != kNone && b.code == gProposedBid.value) {
            b.selected = b.kept = 1;
            gChosenBid.value = b.code;
            valueButton = k;
        }
    }
    // When both halves are found, the suit becomes the lasting coinchée selection and the arrows
    // resume from the value.
    if (suitButton >= 0 && valueButton >= 0) {
        gSelectedSuitButton = suitButton;
        gPreviousBidCursor = valueButton;
    }
    // Without the box (no buttons built) the proposal still stands as the choice.
    if (gBidButtonCount == 0) gChosenBid = gProposedBid;
}

void MarkComputerBidInReview(int code, int value)
{
    for (int k = 0; k < gBidButtonCount; ++k) {
        BidButton& b = gBidButtons[k];
        b.hint = b.code == code || (value != kNone && b.code == value) ? 1 : 0;
    }
}

int HitTestBidButton(POINT point)
{
    for (int k = 0; k < gBidButtonCount; ++k) {
        const RECT r = GetBidButtonRect(k);
        // Right and bottom edges are excluded, so a point on the border of two touching buttons
        // belongs to only one.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return k;
    }
    return -1;
}

RECT GetBidButtonRect(int index)
{
    if (!IsValidButton(index)) return RECT{0, 0, 0, 0};
    const POINT o = BoxOrigin();
    const BidButton& b = gBidButtons[index];
    return RECT{o.x + b.x, o.y + b.y, o.x + b.x + b.width, o.y + b.y + b.height};
}

bool OnBidBoxClick(POINT point, bool fromKey)
{
    if (!CanUserBidForPlayer(gCurrentPlayer)) return false;
    if (IsCoinchee()) return CoincheBidBoxClick(point, fromKey);
    if (gChosenBid.code == kNone) return false;
    // Outside coinchée the click sends the bid that hovering or the arrows chose before; the point
    // only has to lie on some button.
    if (!fromKey && HitTestBidButton(point) < 0) return false;
    PostMainCommand(ID_BID_CHOSEN);
    return true;
}

void OnBidBoxHover(POINT point)
{
    if (!CanUserBidForPlayer(gCurrentPlayer) || gBidButtonCount == 0) return;
    if (IsCoinchee()) {
        HoverCoincheBidBox(point);
        return;
    }
    HoverBidBox(point);
}

void OnBidBoxButtonUp(POINT point)
{
    // Completes the touch case that CoincheBidBoxClick leaves out. If a bid is already chosen, the
    // press has dealt with it and the suit must not toggle.
    if (!gTouchPress || !CanUserBidForPlayer(gCurrentPlayer) || !IsCoinchee() || IsBidChosen()) return;
    const int hit = HitTestBidButton(point);
    if (IsSuitButton(hit)) ToggleSuitSelection(hit);
}

void MoveBidSelection(int keyId)
{
    if (gBidButtonCount == 0) return;
    if (IsCoinchee()) MoveCoincheBidCursor(keyId);
    else MoveBidSelectionSimple(keyId);
}

void CmdPass()
{
    // Once the bidding is over the pass command moves on instead: to the end of bidding if that is
    // enabled, otherwise to the last trick.
    if (IsBiddingEndReached()) {
        if (IsCommandEnabled(kCommandNextBid)) PostMainCommand(ID_END_OF_BIDDING);
        else if (IsCommandEnabled(kCommandLastTrick)) PostMainCommand(kCommandLastTrick);
        return;
    }
    if (!CanPassNow()) return;
    gProposedBid = {kBidPass, kNone};
    // Old marks go first, because selecting the proposal only adds marks. The choice is then set
    // outright, so it is a plain pass whatever the box contained.
    ClearSelectedMarks();
    SelectProposalInBidBox();
    gChosenBid = {kBidPass, kNone};
    PostMainCommand(ID_BID_CHOSEN);
}

void OnBidBoxWheel(WPARAM wheelParam)
{
    if (gBidButtonCount < 2) return;
    // The wheel distance is signed; without the cast to short a turn towards the user, -120, would
    // read as 65416 and go left. Each message moves one button, however large the distance.
    const int delta = static_cast<short>(HIWORD(wheelParam));
    PostMainCommand(delta > 0 ? kKeyBidLeft : kKeyBidRight);
}

int ScanBidButtons(int index, int step)
{
    if (gBidButtonCount == 0 || step == 0) return index;
    const int start = IsValidButton(index) ? index : 0;
    int k = start;
    // Values are skipped until a suit is selected: with pass, a suit and two values, a step
    // forward from the suit lands on pass. One full round without a match returns to the start, so
    // the loop ends even if every button is a value.
    do {
        k = WrapIndex(k + step);
        if (!IsValueButton(k) || IsSuitButton(gSelectedSuitButton)) return k;
    } while (k != start);
    return start;
}

void StartBidAutoScan()
{
    if (!IsAccessibilitySelectionType(1) || gReviewMode || gCurrentPlayer != kSouth || gBidButtonCount < 2 ||
        IsVeryFastPlay())
        return;
    StartDelay(kSlotAutoScan);
    // Negative settings are raised to 0, since the conversion to unsigned would turn them into
    // very long delays.
    ArmDelayMs(kSlotAutoScan, static_cast<std::uint32_t>(std::max(0, gAccessDelayBidFirst)));
}

void OnBidAutoScanTick()
{
    if (!gBiddingPhase || !IsDelayArmed(kSlotAutoScan) || !IsDelayElapsed(kSlotAutoScan)) return;
    // The move goes out as an ordinary right arrow command, so the scan follows the same path as
    // the keyboard. The slot is then armed again with the delay between buttons, which may differ
    // from the first one.
    DisarmDelay(kSlotAutoScan);
    PostMainCommand(kKeyBidRight);
    StartDelay(kSlotAutoScan);
    ArmDelayMs(kSlotAutoScan, static_cast<std::uint32_t>(std::max(0, gAccessDelayBidNext)));
}
