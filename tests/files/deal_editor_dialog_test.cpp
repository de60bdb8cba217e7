// The deal editor as a user meets it: cards clicked and dragged into the
// hands, the deal completed at random and written into the deal file, the
// edit of a deal's scores or cards, rotation, and the refusal of a deal that
// is not whole; a PNG of the editor.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/dialogs/dialog_test_desktop.h"
#include "deal_test_support.h"
#include "engine/deal_model.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_keys.h"
#include "engine/rule_predicates.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "files/editor/deal_editor_canvas.h"
#include "files/editor/deal_editor_commands.h"
#include "files/editor/deal_editor_dialog.h"
#include "files/editor/deal_editor_model.h"
#include "files/sectioned_text.h"
#include "display/card_painting.h"
#include "display/table_layout.h"
#include "display/hand_layout_variants.h"
#include "display/table_tooltips.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"
#include "platform/backend/headless/headless.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "resources/short_texts.h"
#include "shell/gdi_resources.h"
#include "platform/dialogs/dialog_driver.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "platform/platform.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

using namespace deal_test;

namespace {

namespace fs = std::filesystem;
using Step = std::function<void(HWND)>;

// Opening the editor blocks the test, so the steps are run from the idle hook, one per idle
// moment, on whichever dialog is then idle. That may be a message box opened by an earlier step.
// Once the queue is empty the dialog is cancelled, so a test cannot hang. The queue is shared with
// the hook and outlives this call, but anything a step captures by reference must live until the
// dialog closes.
void WhileOpen(std::vector<Step> steps)
{
    auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
    PlatformSetDialogIdleHook([queue](HWND dialog) {
        if (queue->empty()) {
            EndDialog(dialog, IDCANCEL);
            return;
        }
        // The step is copied and removed before it runs, because it may open a nested box whose
        // idle moments call this hook again; the box then gets the next step, not the same one.
        Step step = queue->front();
        queue->pop_front();
        step(dialog);
        // The empty message wakes the loop so that another idle moment follows. It is skipped when
        // the step has closed the dialog.
        if (IsWindow(dialog)) PostMessageW(dialog, WM_NULL, 0, 0);
    });
}

// SendMessage returns only after the handler has finished, so a press that opens a modal box
// returns once that box is closed.
void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A card number is suit * 8 + slot: card 12 is suit 1, slot 4. The place is looked up afresh each
// time, as a card moves when the hands change.
POINT PlaceOf(int card)
{
    POINT p{};
    EXPECT_TRUE(FindEditorCardPlace(card / 8, card % 8, &p)) << "card " << card;
    return p;
}

void Click(HWND dialog, POINT p, WPARAM keys = 0)
{
    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(p));
    // A movement of up to 10 pixels is still a click.
    SendMessageW(dialog, WM_MOUSEMOVE, MK_LBUTTON | keys, At({p.x + 10, p.y - 10}));
    SendMessageW(dialog, WM_LBUTTONUP, keys, At(p));
}

void Drag(HWND dialog, POINT from, POINT to)
{
    // The first move is 12 pixels, just over the 10 that still count as a click, so it starts the
    // drag; the second carries the card to its target.
    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
    SendMessageW(dialog, WM_MOUSEMOVE, MK_LBUTTON, At({from.x + 12, from.y}));
    SendMessageW(dialog, WM_MOUSEMOVE, MK_LBUTTON, At(to));
    SendMessageW(dialog, WM_LBUTTONUP, 0, At(to));
}

// A point of the seat's region beyond its band, away from any card.
POINT SeatPoint(HWND dialog, int seat)
{
    RECT client{};
    GetClientRect(dialog, &client);
    // The scan goes row by row from the top left in steps of 3 pixels and returns the first hit.
    // `seat` is compared with a hit-test result, so kEditorHitPool works here too.
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3)
            if (HitTestEditor({x, y}) == seat) return {x, y};
    ADD_FAILURE() << "no region for seat " << seat;
    return {0, 0};
}

// The text is read before the button is pressed, since the press may close the box. `text` must
// outlive the step, which runs long after Answer has returned.
Step Answer(std::wstring* text)
{
    return [text](HWND box) {
        *text = DriverText(box, 563);
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(560, BN_CLICKED), 0);
    };
}

// The name is captured by value because the step runs after the caller's string is gone. The
// picture is for looking at; nothing is compared with it.
Step Shot(const std::string& name)
{
    return [name](HWND d) {
        fs::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        PlatformWriteFramedPng(d, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name + ".png");
    };
}

std::wstring ReadAll(const fs::path& path)
{
    std::wstring text;
    LoadTextFile(path.wstring(), text);
    return text;
}

// Each test gets its own two-deal file, opened in deal-file mode, on a desktop with the table's
// drawing resources loaded. Most of the state lies in program globals, so SetUp assigns what the
// tests start from instead of relying on what the previous test left.
class DealEditorDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogTestDesktop(1000, 760);
        // The table's card faces, card size and seat names, as the program has them.
        LoadShortTexts();
        CreateGdiResources();
        ReadDeckMetrics(gInstance);
        BuildCardFaces(gInstance);
        gClientSize[0] = 1000;
        gClientSize[1] = 760;
        ComputeLayoutForClass(GetLayoutSizeClass(0, false));
        BuildCardWorkBitmaps();
        fs::create_directories(QUORVIN_TEST_OUTPUT_DIR "/deal_editor");
        // The file is named after the running test, so one test's edits cannot reach another's
        // file.
        path = fs::path(QUORVIN_TEST_OUTPUT_DIR "/deal_editor") / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".qvn");
        std::wstring text = L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\n";
        SetUpPlayedDeal();
        gRuleBeloteType.current = kClassique;
        std::wstring* previous = gCurrentTextSource;
        gCurrentTextSource = &text;
        gDealCount = 0;
        for (int i = 1; i <= 2; ++i) {
            gDealTitle = L"Donne " + std::to_wstring(i);
            gDealer = i % 4;
            WriteDeal(i, false, false);
            ++gDealCount;
        }
        // `text` is a local of SetUp, so the global must stop pointing at it before SetUp ends.
        gCurrentTextSource = previous;
        SaveTextFile(path.wstring(), text);
        gDealFileMode = false;
        ASSERT_TRUE(OpenDealFileByPath(path.wstring(), true));
        // Set again after the opening, so the tests run under the classic rules whatever the
        // opening did to the option.
        gRuleBeloteType.current = kClassique;
    }
    void TearDown() override
    {
        // The hook goes first: steps left in the queue hold references to locals of the finished
        // test and must not run on a later dialog.
        PlatformSetDialogIdleHook(nullptr);
        CloseDealFile();
    }
    // Deal n of the file, read back: its pack, dealer and the seat of each card.
    void ReadBack(int n, int holders[32])
    {
        ReadDeal(n, true);
        ASSERT_TRUE(DealPackAsGame(gDealtDeck, gDealer, gEditorTaker, IsCoinchee() != 0, holders));
    }
    fs::path path;
};

TEST_F(DealEditorDialog, NewDealPlacedByClicksAndDragsIsCompletedAndInserted)
{
    gEditorLastDealer = kNorth;
    // The file holds two deals, so position 3 puts the new one at the end.
    gEditorInsertPosition = 3;
    int northCard = -1, eastCards[2] = {-1, -1}, backToPool = -1;
    int southCount = -1;
    bool takerEnabledEarly = true, dealEnabled = false;
    WhileOpen({
        [&](HWND d) {
            takerEnabledEarly = IsItemEnabled(d, kEditorTakerList) != 0;
            dealEnabled = IsItemEnabled(d, kEditorDealButton) != 0;
            // The seat after the dealer (North) receives the clicked cards.
            EXPECT_EQ(gEditorCurrentSeat, GetNextPlayer(kNorth));
            eastCards[0] = 31, eastCards[1] = 0;
            Click(d, PlaceOf(31));
            Click(d, PlaceOf(0));
            // Card 0 is suit 0, slot 0 and card 31 is suit 3, slot 7, hence the two pairs of
            // indices.
            EXPECT_EQ(GetNextPlayer(kNorth), gEditorCardHolder[0][0]);
            EXPECT_EQ(GetNextPlayer(kNorth), gEditorCardHolder[3][7]);
        },
        [&](HWND d) {
            northCard = 12;
            Drag(d, PlaceOf(12), SeatPoint(d, kNorth));
            // A hand card clicked goes back to the pool.
            backToPool = 5;
            Drag(d, PlaceOf(5), SeatPoint(d, kSouth));
            // Read between the drag and the click: South holds one card at this moment, and the
            // click then sends it back to the pool.
            southCount = gEditorHandCount[kSouth];
            Click(d, PlaceOf(5));
        },
        Shot("deal_editor_new_deal"),
        [](HWND d) { Press(d, IDOK); },
    });
    const int seatAfterNorth = GetNextPlayer(kNorth);
    // An argument of 1 makes a new deal; the other tests pass 0 to edit the current one.
    EXPECT_TRUE(OpenDealEditor(1));
    EXPECT_FALSE(takerEnabledEarly) << "the taker waits for all 32 cards";
    EXPECT_TRUE(dealEnabled);
    EXPECT_EQ(1, southCount);
    EXPECT_EQ(3, gDealCount);
    EXPECT_EQ(3, CountSections(kDealSectionName, FileSource(path.wstring())));
    int holders[32];
    ReadBack(3, holders);
    EXPECT_EQ(kNorth, gDealer) << "the dealer of the previous new deal";
    EXPECT_EQ(L"", gDealTitle);
    EXPECT_EQ(0, gBidsRecorded);
    EXPECT_EQ(seatAfterNorth, holders[eastCards[0]]);
    EXPECT_EQ(seatAfterNorth, holders[eastCards[1]]);
    EXPECT_EQ(kNorth, holders[northCard]);
    // Only cards 31, 0 and 12 were left in hands when OK was pressed. The other 29 fall at random,
    // so the test checks the hand sizes and not where those cards went.
    int counts[4] = {};
    for (int card = 0; card < 32; ++card) ++counts[holders[card]];
    for (int n : counts) EXPECT_EQ(8, n);
}

TEST_F(DealEditorDialog, EditingScoresKeepsThePlayAndEditingTheDealerRestartsIt)
{
    GoToDealNumber(1);
    const int bids = gBidsRecorded;
    const std::wstring before = ReadAll(path);
    // OK without a change writes nothing.
    WhileOpen({[](HWND d) { Press(d, IDOK); }});
    EXPECT_TRUE(OpenDealEditor(0));
    EXPECT_EQ(before, ReadAll(path));

    // Set before the editor opens, since the deal number typed below belongs to this kind of game.
    gRuleGameType.current = 1;   // a game is a number of deals
    WhileOpen({[](HWND d) {
                   SetDlgItemTextW(d, kEditorNorthSouthField, L"777");
                   SetDlgItemTextW(d, kEditorDealNumberField, L"0");
               },
               [](HWND d) { Press(d, IDOK); }});
    EXPECT_TRUE(OpenDealEditor(0));
    // The deal is read again from the file, so the checks below see what was written and not what
    // the dialog left in memory.
    ReadDeal(1, true);
    EXPECT_EQ(777, gGameTotalsBefore[0]);
    EXPECT_EQ(1, gDealNumber) << "a deal number of 0 is brought to 1";
    EXPECT_EQ(bids, gBidsRecorded) << "the auction is kept";

    const int dealer = gDealer;
    WhileOpen({[&](HWND d) {
                   // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification a user's choice
                   // would cause is sent by hand on the next line.
                   SendDlgItemMessageW(d, kEditorDealerList, CB_SETCURSEL, static_cast<WPARAM>((dealer + 1) % 4), 0);
                   SendMessageW(d, WM_COMMAND, MAKEWPARAM(kEditorDealerList, CBN_SELCHANGE), 0);
               },
               [](HWND d) { Press(d, IDOK); }});
    EXPECT_TRUE(OpenDealEditor(0));
    ReadDeal(1, true);
    EXPECT_EQ((dealer + 1) % 4, gDealer);
    EXPECT_EQ(0, gBidsRecorded) << "the deal restarts at its auction";
    EXPECT_EQ(4, gDealEditState);
}

TEST_F(DealEditorDialog, ForwardThenBackGivesTheSameDealAndAnnulerWritesNothing)
{
    GoToDealNumber(2);
    const std::wstring before = ReadAll(path);
    int deckBefore[32], deckAfter[32];
    std::wstring northSouth;
    WhileOpen({[&](HWND d) {
                   // gEditorDeck is not kept up to date with every change of the hands; it is
                   // rebuilt before each copy so that the two packs compared reflect the hands at
                   // those moments.
                   BuildEditorDeck();
                   std::memcpy(deckBefore, gEditorDeck, sizeof deckBefore);
                   SetDlgItemTextW(d, kEditorNorthSouthField, L"120");
                   SetDlgItemTextW(d, kEditorEastWestField, L"340");
                   Press(d, kEditorForwardButton);
                   // One turn moves the 340 typed for East-West into the North-South field; the
                   // turn back must bring 120 there again.
                   northSouth = DriverText(d, kEditorNorthSouthField);
                   Press(d, kEditorBackButton);
                   BuildEditorDeck();
                   std::memcpy(deckAfter, gEditorDeck, sizeof deckAfter);
                   EXPECT_EQ(L"120", DriverText(d, kEditorNorthSouthField));
               },
               [](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_FALSE(OpenDealEditor(0));
    EXPECT_EQ(L"340", northSouth) << "the totals change sides with the seats";
    EXPECT_EQ(0, std::memcmp(deckBefore, deckAfter, sizeof deckBefore));
    EXPECT_EQ(before, ReadAll(path));
}

TEST_F(DealEditorDialog, ADealThatIsNotWholeIsRefusedAndTheFileIsUnchanged)
{
    GoToDealNumber(1);
    const std::wstring before = ReadAll(path);
    std::wstring refusal;
    WhileOpen({[](HWND d) {
                   // A hand whose dealing order lost its second dealing.
                   for (auto& e : gEditorDealOrder[kWest]) e.secondDealing = e.turnedCardPlace = 0;
                   // Freeing the first entry leaves West's dealing order one card short of its
                   // hand, and the loop above has removed its second dealing.
                   gEditorDealOrder[kWest][0].suit = kEditorFree;
                   // This press does not return until the refusal box is closed. The next step,
                   // Answer, therefore runs on that box while this one is still in progress.
                   Press(d, IDOK);
               },
               Answer(&refusal), [](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_FALSE(OpenDealEditor(0));
    EXPECT_NE(refusal.find(L"incomplète"), std::wstring::npos);
    EXPECT_EQ(before, ReadAll(path));
}

TEST_F(DealEditorDialog, DropsOnAFullHandOrOutsideGoBackAndRightClickCancels)
{
    GoToDealNumber(1);
    int holderAfterFullDrop = -1, holderAfterCancel = -1, poolAfterGather = -1;
    WhileOpen({[&](HWND d) {
        const int card = gDealtDeck[0];
        const int seat = gEditorCardHolder[card / 8][card % 8];
        // The deal being edited is whole, so the next seat already has eight cards and cannot take
        // a ninth.
        const int other = GetNextPlayer(seat);
        Drag(d, PlaceOf(card), SeatPoint(d, other));
        holderAfterFullDrop = gEditorCardHolder[card / 8][card % 8];
        SendMessageW(d, WM_LBUTTONDOWN, MK_LBUTTON, At(PlaceOf(card)));
        SendMessageW(d, WM_MOUSEMOVE, MK_LBUTTON, At(SeatPoint(d, other)));
        // During the drag the pointer is kept over the canvas.
        RECT clip{};
        GetClipCursor(&clip);
        POINT canvasCorner{0, 0};
        ClientToScreen(d, &canvasCorner);
        EXPECT_EQ(canvasCorner.y, clip.top);
        // A clip to the canvas is narrower than 2000 pixels and the released one is wider, so this
        // width tells the two states apart.
        EXPECT_LT(clip.right - clip.left, 2000);
        SendMessageW(d, WM_RBUTTONUP, 0, At(SeatPoint(d, other)));
        GetClipCursor(&clip);
        EXPECT_GT(clip.right - clip.left, 2000) << "released with the drop";
        // The button comes up after the right click has already ended the drag. The holder is read
        // only after this, so a late drop would show.
        SendMessageW(d, WM_LBUTTONUP, 0, At(SeatPoint(d, other)));
        holderAfterCancel = gEditorCardHolder[card / 8][card % 8];
        Press(d, kEditorGatherButton);
        poolAfterGather = gEditorPoolCount;
        EXPECT_EQ(holderAfterCancel, seat);
    }});
    // A single step was queued, so the empty queue cancels the dialog and nothing is saved.
    OpenDealEditor(0);
    // The range 0 to 3 means that the card ended in a hand and not in the pool. That it is the
    // original hand is checked through `seat` after the cancelled drag.
    EXPECT_GE(holderAfterFullDrop, 0);
    EXPECT_LT(holderAfterFullDrop, 4);
    EXPECT_EQ(32, poolAfterGather);
}

TEST_F(DealEditorDialog, EveryCardLiesInItsSeatsRegionAndEastGoesLeftRightToLeft)
{
    GoToDealNumber(1);
    for (const BYTE rightToLeft : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        // Set before the dialog is created, because the mirrored layout is a style of its window.
        gRightToLeft = rightToLeft;
        int misplaced = 0, shown = 0;
        POINT east{}, centre{};
        WhileOpen({[&](HWND d) {
                       // Two cards back in the pool, the others in the hands.
                       Click(d, PlaceOf(gDealtDeck[0]));
                       Click(d, PlaceOf(gDealtDeck[1]));
                       EXPECT_EQ(2, gEditorPoolCount);
                       for (int card = 0; card < 32; ++card) {
                           POINT p{};
                           if (!FindEditorCardPlace(card / 8, card % 8, &p)) continue;
                           ++shown;
                           const int holder = gEditorCardHolder[card / 8][card % 8];
                           // The holder table and the hit test use separate codes for the pool, so
                           // the holder is translated before the comparison; the seats have the
                           // same numbers in both.
                           const int expected = holder == kEditorPool ? kEditorHitPool : holder;
                           if (HitTestEditor(p) != expected) ++misplaced;
                           // Any card of East will do for the side check; the last one found is
                           // kept.
                           if (holder == kEast) east = p;
                       }
                       centre = SeatPoint(d, kEditorHitPool);
                       // Where the points are seen: a right-to-left dialog mirrors its coordinates.
                       RECT client{};
                       GetClientRect(d, &client);
                       if (GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
                           // Mirroring turns x into width - 1 - x: in a client 600 wide, 10
                           // becomes 589. The hit test above works on unmirrored coordinates, so
                           // only these two points are converted.
                           east.x = client.right - 1 - east.x;
                           centre.x = client.right - 1 - centre.x;
                       }
                   },
                   Shot(rightToLeft ? "deal_editor_right_to_left" : "deal_editor_edited_deal"),
                   [](HWND d) { Press(d, IDCANCEL); }});
        OpenDealEditor(0);
        EXPECT_EQ(32, shown);
        EXPECT_EQ(0, misplaced);
        // Left to right, East lies to the right of the pool point; right to left, it must lie to
        // its left.
        EXPECT_EQ(rightToLeft != 0, east.x < centre.x) << "East's hand side";
    }
    // The direction is a global and would otherwise carry over to the next test.
    gRightToLeft = 0;
}

TEST_F(DealEditorDialog, ShiftNamesTheCardUnderThePointerUntilShiftIsReleased)
{
    GoToDealNumber(1);
    int hovered[2] = {-1, -1}, afterRelease = -1, withoutShift = -1, afterLeave = -1;
    std::wstring text;
    WhileOpen({[&](HWND d) {
                   const int card = gDealtDeck[5];
                   SendMessageW(d, WM_MOUSEMOVE, MK_SHIFT, At(PlaceOf(card)));
                   // Suit and value are joined into a card number so that they compare directly
                   // with an entry of the pack.
                   hovered[0] = gHoverCardSuit * 8 + gHoverCardValue;
                   GetTooltipText(kCardTooltipTool);
                   text = gTooltipText;
                   // The thread's hook hands the Shift key's release to the tooltip.
                   HeadlessKey(VK_SHIFT, false);
               },
               [&](HWND d) {
                   // Read in a step of its own, so the dialog has handled the released key first.
                   // The suit reads 25 here and in the two other cases where no card is named.
                   afterRelease = gHoverCardSuit;
                   SendMessageW(d, WM_MOUSEMOVE, 0, At(PlaceOf(gDealtDeck[6])));
                   withoutShift = gHoverCardSuit;
                   Click(d, PlaceOf(gDealtDeck[7]));
                   // The click has just sent this card to the pool, so PlaceOf is asked again and
                   // gives its new place.
                   SendMessageW(d, WM_MOUSEMOVE, MK_SHIFT, At(PlaceOf(gDealtDeck[7])));
                   hovered[1] = gHoverCardSuit * 8 + gHoverCardValue;
                   SendMessageW(d, WM_MOUSEMOVE, MK_SHIFT, At({1, 1}));
                   afterLeave = gHoverCardSuit;
               },
               [](HWND d) { Press(d, IDCANCEL); }});
    OpenDealEditor(0);
    EXPECT_EQ(gDealtDeck[5], hovered[0]);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(25, afterRelease);
    EXPECT_EQ(25, withoutShift);
    EXPECT_EQ(gDealtDeck[7], hovered[1]) << "a card of the pool";
    EXPECT_EQ(25, afterLeave);
}

TEST_F(DealEditorDialog, TheHorizontalSideHandsAreHeldOffWhileTheEditorIsOpen)
{
    GoToDealNumber(1);
    // Both settings are given values the editor must override, so the checks cannot pass by
    // chance.
    gSideHandsHorizontal = true;
    gAlternateHandLayout = 1;
    bool settingWhileOpen = true;
    int layoutWhileOpen = -1;
    WhileOpen({[&](HWND d) {
                   // Copied while the dialog is open, because the setting is put back when it
                   // closes.
                   settingWhileOpen = gSideHandsHorizontal;
                   layoutWhileOpen = gAlternateHandLayout;
                   Press(d, IDCANCEL);
               }});
    OpenDealEditor(0);
    EXPECT_FALSE(settingWhileOpen);
    EXPECT_EQ(0, layoutWhileOpen);
    EXPECT_TRUE(gSideHandsHorizontal) << "the user's setting comes back";
}

}  // namespace
