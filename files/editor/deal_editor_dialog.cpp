// The deal editor's dialog: controls, views, random dealing, gathering,
// rotation and the score fields.
#include "files/editor/deal_editor_dialog.h"

#include <cstdlib>
#include <string>

#include "dialogs/dialog_texts.h"
#include "display/table_tooltips.h"
#include "engine/deal_model.h"
#include "engine/deck.h"
#include "engine/game_lifecycle.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/editor/deal_editor_canvas.h"
#include "files/editor/deal_editor_commands.h"
#include "files/editor/deal_editor_model.h"
#include "files/editor/deal_editor_saving.h"
#include "files/rule_options.h"
#include "resources/format_sanitise.h"
#include "resources/help_commands.h"
#include "files/program_paths.h"
#include "resources/short_texts.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"

// Runs the dialog in which a deal is composed or changed, ending with 1 after a successful save
// and 0 on cancel. WM_INITDIALOG first fills the global editor state, from the file's deal or for
// an empty one, and then sets the controls from that state. Commands change the state through the
// handlers below, which refresh the controls and the canvas as needed. When the view or the taker
// changes, gEditorDeck carries the cards across the clearing and fresh dealing of the hands. Typed
// scores stay in the edit fields until ReadEditorScoreFields copies them to gEditorScores.
HWND gDealEditorDialog = nullptr;
std::uint8_t gEditorInsertMode = 0;
int gEditorInsertPosition = 1;
EditorView gEditorView = kEditorViewEdition;
// Dealer proposed for the next new deal; ReadEditorScoreFields updates it unless a deal of the
// file is being edited.
int gEditorLastDealer = kSouth;
// By index: 0 the North-South total, 1 the East-West total, 2 the litige, 3 the deal number.
int gEditorScores[4];
// Cards placed by the latest random dealing, coded as suit * 8 + slot, so 19 is suit 2, slot 3.
// They hold no seat, so they stay valid when a card changes hands or the deal is rotated.
int gEditorDealtCards[32];
int gEditorDealtCardCount = 0;

namespace {

constexpr const wchar_t* kSection = L"[Edit a deal]";
constexpr int kDealerLabel = 5050, kOrderLabel = 5051, kLitigeLabel = 5054, kTakerLabel = 5055;
constexpr int kNorthSouthLabel = 5056, kEastWestLabel = 5057, kDealsPerGameLabel = 5058;
// The deal number field and its labels are left out, so they stay visible when the scores are
// hidden.
constexpr int kScoreItems[] = {kEditorScoreGroup, kNorthSouthLabel, kEastWestLabel, kLitigeLabel,
                               kEditorNorthSouthField, kEditorEastWestField, kEditorLitigeField};

// With no deal in the file there is nothing to load, so the editor starts empty even outside
// insert mode.
bool EditsFileDeal() { return !gEditorInsertMode && gDealCount > 0; }

// The player of the last take bid of the deal's auction, or -1.
int LastTakeBidPlayer()
{
    // Searched from the end, so a later take bid wins over an earlier one; bids outside the take
    // range and invalid players are passed over.
    for (int i = gBidsRecorded - 1; i >= 0; --i)
        if (gBidRecords[i].code >= kBidTake && gBidRecords[i].code <= kBidAllTrump && IsValidPlayer(gBidRecords[i].player))
            return gBidRecords[i].player;
    return -1;
}

std::wstring Labelled(int id) { return SectionText(kSection, id) + gLabelColon; }

// Names go in by seat number, so a list index is the seat itself; the change handlers rely on
// this. The lists are emptied first because a rotation calls this again.
void FillEditorSeatCombos(HWND dialog)
{
    for (int id : {kEditorDealerList, kEditorTakerList}) {
        SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
        for (const wchar_t* name : gSeatNames) SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessageW(dialog, kEditorDealerList, CB_SETCURSEL, static_cast<WPARAM>(gEditorDealer), 0);
    SendDlgItemMessageW(dialog, kEditorTakerList, CB_SETCURSEL, static_cast<WPARAM>(gEditorTaker), 0);
}

void HideEditorScoreFields(HWND dialog)
{
    if (AreGameTotalsCounted()) return;
    for (int id : kScoreItems) ShowItem(dialog, id, false);
}

void SetEditorTexts(HWND dialog)
{
    SetItemSectionText(dialog, IDOK, L"[Dialog]", 41000, 16);
    SetItemSectionText(dialog, IDCANCEL, L"[Dialog]", 41001, 16);
    SetItemSectionText(dialog, IDHELP, L"[Dialog]", 41002, 16);
    SetItemSectionText(dialog, kEditorGatherButton, kSection, 41310);
    SetItemSectionText(dialog, kEditorDealButton, kSection, 41311);
    SetDlgItemTextW(dialog, kDealerLabel, Labelled(41312).c_str());
    SetDlgItemTextW(dialog, kOrderLabel, Labelled(41313).c_str());
    SetItemSectionText(dialog, kEditorScoreGroup, kSection, 41320);
    SetItemSectionText(dialog, kEditorPreviewGroup, kSection, 41330);
    SetItemSectionText(dialog, kEditorViewEdition, kSection, 41331);
    SetItemSectionText(dialog, kEditorViewBidding, kSection, 41332);
    SetItemSectionText(dialog, kEditorViewPlay, kSection, 41333);
    SetDlgItemTextW(dialog, kTakerLabel, (std::wstring(gTextTaker) + gLabelColon).c_str());
    for (int team = 0; team < 2; ++team)
        SetDlgItemTextW(dialog, team == 0 ? kNorthSouthLabel : kEastWestLabel, gTeamSeatInitials[team]);
    SetDlgItemTextW(dialog, kLitigeLabel, (std::wstring(gScoreBoxLabels[7]) + gLabelColon).c_str());
    // A new deal is captioned with its insertion position, an existing one with its current number
    // in the file.
    const std::wstring caption = gEditorInsertMode ? FormatWithInt(SectionText(kSection, 41301), gEditorInsertPosition)
                                                   : FormatWithInt(SectionText(kSection, 41300), gCurrentDealNumber);
    SetWindowTextW(dialog, caption.c_str());
}

void RecordDealtCard(int card)
{
    if (gEditorDealtCardCount < 32) gEditorDealtCards[gEditorDealtCardCount++] = card;
}

}  // namespace

// Must run before InitDealEditorControls, which selects the seats and fills the score fields from
// the values set here.
void InitDealEditorState()
{
    gEditorView = kEditorViewEdition;
    gEditorDealtCardCount = 0;
    ClearEditorHands();
    if (EditsFileDeal()) {
        gEditorDealer = IsValidPlayer(gDealer) ? gDealer : kSouth;
        // Default taker is the seat after the dealer. Where a card is turned, the player of the
        // last take bid replaces it, before the deck is dealt into the hands.
        gEditorTaker = GetNextPlayer(gEditorDealer);
        const int bidder = LastTakeBidPlayer();
        if (HasTurnedCard() && bidder >= 0) gEditorTaker = bidder;
        gEditorScores[0] = gGameTotalsBefore[0];
        gEditorScores[1] = gGameTotalsBefore[1];
        gEditorScores[2] = gPendingLitigeBefore;
        for (int i = 0; i < 32; ++i) gEditorDeck[i] = gDealtDeck[i];
        DealEditorDeck();
    } else {
        gEditorDealer = IsValidPlayer(gEditorLastDealer) ? gEditorLastDealer : kSouth;
        gEditorTaker = GetNextPlayer(gEditorDealer);
        gEditorScores[0] = gEditorScores[1] = gEditorScores[2] = 0;
    }
    gEditorScores[3] = gDealNumber;
    gEditorCurrentSeat = GetNextPlayer(gEditorDealer);
    ResetEditorPoolEmptyStep();
}

void InitDealEditorControls(HWND dialog)
{
    SetEditorTexts(dialog);
    FillEditorSeatCombos(dialog);
    // These limits apply to typing, not to text set by the program; the range of the deal number
    // is enforced later, in ReadEditorScoreFields.
    SendDlgItemMessageW(dialog, kEditorDealNumberField, EM_LIMITTEXT, 3, 0);
    SendDlgItemMessageW(dialog, kEditorNorthSouthField, EM_LIMITTEXT, 6, 0);
    SendDlgItemMessageW(dialog, kEditorEastWestField, EM_LIMITTEXT, 6, 0);
    SendDlgItemMessageW(dialog, kEditorLitigeField, EM_LIMITTEXT, 3, 0);
    SetDlgItemTextW(dialog, kDealsPerGameLabel, FormatWithInt(L"/%d", gRuleDealsPerGame.current).c_str());
    ShowItem(dialog, kEditorTakerList, HasTurnedCard() != 0);
    ShowItem(dialog, kTakerLabel, HasTurnedCard() != 0);
    HideEditorScoreFields(dialog);
    SetEditorScoreFields(dialog);
    if (IsTabletMode())
        for (int id : {int(IDOK), int(IDCANCEL), int(IDHELP), kEditorGatherButton, kEditorDealButton, kEditorForwardButton, kEditorBackButton})
            MakeItemOwnerDrawn(dialog, id);
    UpdateDealEditorControls(dialog);
}

// Derives the enabled state of the controls from the pool, the view and the rules, so it has to be
// called after a change to any of them. A card being dragged counts as not yet placed: views and
// taker stay locked until it is dropped.
void UpdateDealEditorControls(HWND dialog)
{
    const bool poolEmpty = gEditorPoolCount == 0 && !IsEditorDragging();
    const bool edition = gEditorView == kEditorViewEdition;
    // Off in the bidding view, where the hands come from DealEditorFirstPackets: OnTakerChange
    // would rebuild the deck from that state.
    EnableItem(dialog, kEditorTakerList, poolEmpty && HasTurnedCard() && gEditorView != kEditorViewBidding);
    for (int id : {kEditorViewEdition, kEditorViewBidding, kEditorViewPlay}) {
        EnableItem(dialog, id, poolEmpty && !IsCoinchee());
        SetCheck(dialog, id, id == gEditorView);
    }
    EnableItem(dialog, kEditorDealerList, edition);
    EnableItem(dialog, kEditorDealButton, gEditorPoolCount > 0 && edition);
    const bool placed = gEditorPoolCount < 32;
    EnableItem(dialog, kEditorForwardButton, placed && edition);
    EnableItem(dialog, kEditorBackButton, placed && edition);
    EnableItem(dialog, kEditorGatherButton, placed && edition);
    EnableItem(dialog, kEditorLitigeField, IsLitigeAllowed() != 0);
    EnableItem(dialog, kEditorDealNumberField, !IsGameInPoints());
    // With all 32 cards back in the pool, the record of the last random dealing no longer refers
    // to any placed card.
    if (gEditorPoolCount == 32) gEditorDealtCardCount = 0;
    // Disabling the control that has the focus would leave the keyboard without a target, so the
    // focus moves to OK, which is not disabled here.
    SetFocus(GetDlgItem(dialog, IDOK));
}

// Edition and play share the same hands, so switching between them only changes the view. Entering
// bidding builds the deck before the hands are cleared, then deals the first packets; leaving it
// clears them and deals again from the deck built on entry.
void SelectEditorView(HWND dialog, EditorView view)
{
    if (view == gEditorView) return;
    if (gEditorView == kEditorViewBidding || view == kEditorViewBidding) {
        if (view == kEditorViewBidding) BuildEditorDeck();
        ClearEditorHands();
        if (view == kEditorViewBidding) DealEditorFirstPackets();
        else DealEditorDeck();
    }
    gEditorView = view;
    UpdateDealEditorControls(dialog);
    RepaintDealEditor(dialog);
}

// Shuffles a whole pack and walks through it, skipping cards already in a hand, so hand-placed
// cards stay where they are. Starting from a random seat, cards go round one at a time and full
// hands are passed over. With hands of 8, 3, 8 and 1, the 12 pool cards end up as 5 for the second
// and 7 for the fourth.
void DealPoolAtRandom()
{
    int pack[32];
    ShuffleDeck(pack, false);
    int seat = std::rand() % 4;
    // Only the latest dealing is remembered; cards from an earlier one then count as placed by
    // hand for GatherEditorCards.
    gEditorDealtCardCount = 0;
    for (int card : pack) {
        if (gEditorCardHolder[card / 8][card % 8] != kEditorPool) continue;
        int receiver = seat, tries = 0;
        while (gEditorHandCount[receiver] >= 8 && tries++ < 4) receiver = GetNextPlayer(receiver);
        // Four steps have come back to the starting seat, so a full hand here means that all four
        // are full.
        if (gEditorHandCount[receiver] >= 8) break;
        AddCardToSeat(receiver, card / 8, card % 8);
        RecordDealtCard(card);
        seat = GetNextPlayer(receiver);
    }
}

// Works in two stages. If 5 cards were placed by hand and 27 dealt at random, the first call
// returns the 27 to the pool; the record is then empty, so the second call clears the remaining 5.
void GatherEditorCards()
{
    bool any = false;
    for (int i = 0; i < gEditorDealtCardCount; ++i) {
        const int card = gEditorDealtCards[i];
        // The holder is looked up now, not remembered from the dealing: a card moved to another
        // seat is still taken back, and one already in the pool is skipped.
        const int holder = gEditorCardHolder[card / 8][card % 8];
        if (holder < 0 || holder > 3) continue;
        RemoveCardFromSeat(holder, card / 8, card % 8);
        any = true;
    }
    gEditorDealtCardCount = 0;
    if (!any) ClearEditorHands();
    ResetEditorPoolEmptyStep();
}

// Turns hands, dealer, taker and current seat by one place. The deal order is copied first because
// clearing the hands would lose it. AddCardToSeat then puts the cards in their new hands, and the
// saved entries are written over the order it produced, which restores empty places and flags.
void RotateEditorDeal(HWND dialog, bool forward)
{
    EditorDealtCard orders[4][8];
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 8; ++i) orders[s][i] = gEditorDealOrder[s][i];
    ClearEditorHands();
    for (int s = 0; s < 4; ++s) {
        const int to = GetAdjacentPlayer(s, forward);
        for (int i = 0; i < 8; ++i) {
            const EditorDealtCard e = orders[s][i];
            if (e.suit == kEditorFree) continue;
            AddCardToSeat(to, e.suit, e.slot);
        }
    }
    // The flags and the entries' places move with the cards.
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 8; ++i) gEditorDealOrder[GetAdjacentPlayer(s, forward)][i] = orders[s][i];
    gEditorDealer = GetAdjacentPlayer(gEditorDealer, forward);
    gEditorTaker = GetAdjacentPlayer(gEditorTaker, forward);
    gEditorCurrentSeat = GetAdjacentPlayer(gEditorCurrentSeat, forward);
    // Read before the swap so that typed but unsaved scores turn too. The dealer has already
    // moved, so for a new deal the rotated dealer is the one remembered.
    ReadEditorScoreFields(dialog);
    // After a quarter turn the North-South players sit East-West, so the two totals change sides.
    std::swap(gEditorScores[0], gEditorScores[1]);
    SetEditorScoreFields(dialog);
    FillEditorSeatCombos(dialog);
    UpdateDealEditorControls(dialog);
    RepaintDealEditor(dialog);
}

void SetEditorScoreFields(HWND dialog)
{
    SetDlgItemInt(dialog, kEditorNorthSouthField, static_cast<UINT>(gEditorScores[0]), FALSE);
    SetDlgItemInt(dialog, kEditorEastWestField, static_cast<UINT>(gEditorScores[1]), FALSE);
    SetDlgItemInt(dialog, kEditorLitigeField, static_cast<UINT>(gEditorScores[2]), FALSE);
    SetDlgItemInt(dialog, kEditorDealNumberField, static_cast<UINT>(gEditorScores[3]), FALSE);
}

// Fields ruled out by the current rules are not read, and their stored values are kept.
void ReadEditorScoreFields(HWND dialog)
{
    gEditorScores[0] = static_cast<int>(GetDlgItemInt(dialog, kEditorNorthSouthField, nullptr, FALSE));
    gEditorScores[1] = static_cast<int>(GetDlgItemInt(dialog, kEditorEastWestField, nullptr, FALSE));
    if (IsLitigeAllowed()) gEditorScores[2] = static_cast<int>(GetDlgItemInt(dialog, kEditorLitigeField, nullptr, FALSE));
    if (!IsGameInPoints()) {
        int number = static_cast<int>(GetDlgItemInt(dialog, kEditorDealNumberField, nullptr, FALSE));
        const int most = gRuleDealsPerGame.current > 0 ? gRuleDealsPerGame.current : 1;
        // An empty or unreadable field reads as 0 and becomes 1. With 12 deals per game, 15
        // becomes 12.
        if (number < 1) number = 1;
        if (number > most) number = most;
        gEditorScores[3] = number;
    }
    if (!EditsFileDeal()) gEditorLastDealer = gEditorDealer;
}

// Labels share the topic of the control they describe; an unknown id, or 0, gets the general
// topic, which the Help button also opens.
int GetDealEditorHelpTopic(int controlId)
{
    switch (controlId) {
    case IDOK:
    case IDCANCEL: return 17;
    case kEditorCanvasId: return 18;
    case kEditorDealerList:
    case kDealerLabel: return 11;
    case kEditorTakerList:
    case kTakerLabel:
    case kEditorViewEdition:
    case kEditorViewBidding:
    case kEditorViewPlay:
    case kEditorPreviewGroup: return 13;
    case kEditorDealButton: return 14;
    case kEditorGatherButton: return 15;
    case kEditorForwardButton:
    case kEditorBackButton: return 16;
    case kEditorNorthSouthField:
    case kEditorEastWestField:
    case kEditorLitigeField:
    case kEditorDealNumberField:
    case kNorthSouthLabel:
    case kEastWestLabel:
    case kLitigeLabel:
    case kOrderLabel:
    case kDealsPerGameLabel:
    case kEditorScoreGroup: return 12;
    default: return 10;
    }
}

namespace {

// The drag is cancelled first, while the dialog still exists, so its card goes back where it came
// from. WM_DESTROY ends the drag and the tooltip again, and OpenDealEditor restores the hand
// layout again, so these calls must tolerate repetition.
void CloseDealEditor(HWND dialog, INT_PTR result)
{
    EndEditorDrag(dialog, true);
    DestroyEditorTooltip();
    LeaveEditorHandLayout();
    gDealEditorOpen = false;
    gDealEditorDialog = nullptr;
    gOpenDialogCancel = nullptr;
    EndDialog(dialog, result);
}

void OnDealerChange(HWND dialog)
{
    const int seat = static_cast<int>(SendDlgItemMessageW(dialog, kEditorDealerList, CB_GETCURSEL, 0, 0));
    if (seat < 0 || seat > 3) return;
    NormaliseEditorDealing();
    gEditorDealer = seat;
    // Without a turned card the taker list is hidden and the taker simply follows the dealer.
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnTakerChange does not run.
    if (!HasTurnedCard()) {
        gEditorTaker = GetNextPlayer(seat);
        SendDlgItemMessageW(dialog, kEditorTakerList, CB_SETCURSEL, static_cast<WPARAM>(gEditorTaker), 0);
    }
    RepaintDealEditor(dialog);
}

void OnTakerChange(HWND dialog)
{
    const int seat = static_cast<int>(SendDlgItemMessageW(dialog, kEditorTakerList, CB_GETCURSEL, 0, 0));
    if (seat < 0 || seat > 3 || seat == gEditorTaker) return;
    NormaliseEditorDealing();
    // The deck is built while the old taker is still set and the hands are full, then dealt again
    // with the new taker. Moving the assignment above this line would mix the two.
    BuildEditorDeck();
    gEditorTaker = seat;
    ClearEditorHands();
    DealEditorDeck();
    RepaintDealEditor(dialog);
}

bool OnEditorCommand(HWND dialog, int id, int code)
{
    HideEditorTooltip();
    switch (id) {
    case kEditorDealerList:
        if (code == CBN_SELCHANGE) OnDealerChange(dialog);
        return true;
    case kEditorTakerList:
        if (code == CBN_SELCHANGE) OnTakerChange(dialog);
        return true;
    case kEditorViewEdition:
    case kEditorViewBidding:
    case kEditorViewPlay:
        NormaliseEditorDealing();
        // The view constants are the ids of their buttons, which is why the cast works and why
        // UpdateDealEditorControls can compare an id with gEditorView.
        SelectEditorView(dialog, static_cast<EditorView>(id));
        return true;
    case kEditorDealButton:
        NormaliseEditorDealing();
        DealPoolAtRandom();
        // The dealing may have filled the current seat's hand, so the seat for further cards moves
        // on.
        if (gEditorHandCount[gEditorCurrentSeat] >= 8) gEditorCurrentSeat = NextSeatWithRoom(gEditorCurrentSeat);
        UpdateDealEditorControls(dialog);
        RepaintDealEditor(dialog);
        return true;
    case kEditorForwardButton:
    case kEditorBackButton: RotateEditorDeal(dialog, id == kEditorForwardButton); return true;
    case kEditorGatherButton:
        GatherEditorCards();
        UpdateDealEditorControls(dialog);
        RepaintDealEditor(dialog);
        return true;
    case IDOK:
        // When saving fails the dialog stays open with its state intact for correction.
        if (SaveDealEditor(dialog)) CloseDealEditor(dialog, 1);
        return true;
    case IDCANCEL: CloseDealEditor(dialog, 0); return true;
    case IDHELP: ShowHelp(dialog, gHelpFilePath.c_str(), 1, 10); return true;
    default: return false;
    }
}

}  // namespace

INT_PTR DealEditorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = 0;
    // In tablet mode the labels take the scheme's colours; the drop-down lists keep their own.
    const bool list = message == WM_CTLCOLORSTATIC && !IsNotComboBox(reinterpret_cast<HWND>(lParam));
    // The skin sees messages first, and one it handles never reaches the switch below.
    if (!list && HandleSkinnedDialogMessage(message, wParam, lParam, IsTabletMode() != 0, &result)) return result;
    switch (message) {
    case WM_INITDIALOG:
        gDealEditorDialog = dialog;
        gOpenDialogCancel = dialog;
        gDealEditorOpen = true;
        gDialogSkinActive = IsTabletMode() ? 1 : 0;
        InitDealEditorState();
        LayoutDealEditor(dialog);
        CenterDialogOnOwner(dialog);
        AddContextHelpStyle(dialog);
        InitDealEditorControls(dialog);
        CreateEditorTooltip(dialog);
        // FALSE keeps the focus that UpdateDealEditorControls gave to OK; TRUE would let Windows
        // choose the control.
        return FALSE;
    // TRUE stops the default handling, so PaintDealEditor must validate the window itself or
    // WM_PAINT would keep coming.
    case WM_PAINT: PaintDealEditor(dialog); return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnEditorMouse(dialog, message, wParam, lParam); return TRUE;
    case WM_ACTIVATE:
        // The button release may go to another window once this one is inactive, so the drag is
        // cancelled rather than left pending.
        if (LOWORD(wParam) == WA_INACTIVE) EndEditorDrag(dialog, true);
        return FALSE;
    case WM_HELP: {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        ShowHelp(dialog, gHelpFilePath.c_str(), 1, GetDealEditorHelpTopic(info != nullptr ? info->iCtrlId : 0));
        return TRUE;
    }
    case WM_DESTROY:
        // However the dialog ends, a drag and the thread's hook end with it.
        EndEditorDrag(dialog, true);
        DestroyEditorTooltip();
        gDealEditorDialog = nullptr;
        return FALSE;
    case WM_NOTIFY: {
        LRESULT answer = 0;
        return OnTooltipNotify(reinterpret_cast<NMHDR*>(lParam), &answer) ? TRUE : FALSE;
    }
    case WM_COMMAND: return OnEditorCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
    }
}
