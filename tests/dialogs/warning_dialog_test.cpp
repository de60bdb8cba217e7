// The warning on the user's coinchée bid or lead as the engine meets it right
// after recording the move: the dialog's gauge in the colour of the gravity
// (pixels and a PNG), its texts, Modifier / Enter / Escape taking the move
// back and Confirmer keeping it, the bid position the check and the dialog
// move given back on every path, one warning per turn, gravities switched
// off, the record of a move made despite a warning, and the announcement of
// the comparison that follows.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_steps.h"
#include "tests/ai/coinche_auction_fixture.h"
#include "tests/display/table_scene_support.h"

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/bidding/user_move_warnings.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/lead_rules.h"
#include "ai/play/situation_features.h"
#include "ai/vision/play_replay.h"
#include "dialogs/warning_dialog.h"
#include "display/hand_layout.h"
#include "display/table_painters.h"
#include "engine/bid_history.h"
#include "engine/bidding_box.h"
#include "platform/dialogs/dialog_driver.h"
#include "engine/command_ids.h"
#include "engine/game_lifecycle.h"
#include "files/deal_file_state.h"
#include "files/prepared_games.h"
#include "platform/dialogs/dialog_snapshot.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"

namespace {

using dialog_steps::Press;
using dialog_steps::WhileOpen;

constexpr int kArea = 7500, kConfirm = 7502, kModify = 7503, kPartnerToggle = 7504;

std::vector<int> gSentCommands;

std::wstring Caption(HWND dialog)
{
    wchar_t buf[256] = {};
    GetWindowTextW(dialog, buf, 256);
    return buf;
}
WNDPROC gTableProc = nullptr;

LRESULT RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND) {
        gSentCommands.push_back(LOWORD(wp));
        return 0;
    }
    return CallWindowProcW(gTableProc, w, m, wp, lp);
}

std::string OutputPath(const std::string& name)
{
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// The bars at both ends of the gauge, read inside the drawing area.
struct Gauge {
    COLORREF left = 0, right = 0, middle = 0;
};
Gauge ReadGauge(HWND dialog)
{
    HWND area = GetDlgItem(dialog, kArea);
    RECT r{};
    GetClientRect(area, &r);
    HDC dc = GetDC(area);
    Gauge g{GetPixel(dc, 3, 6), GetPixel(dc, r.right - 4, 6), GetPixel(dc, r.right / 2, 3)};
    ReleaseDC(area, dc);
    return g;
}

class WarningDialog : public ::testing::Test {
protected:
    table_scene::Window window;
    void SetUp() override
    {
        window = table_scene::OpenTable(1000, 740);
        RegisterCustomControls(nullptr);
        gTableProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));
        gSentCommands.clear();
        gRuleBeloteType.current = kCoinchee;
        gShowWeakWarnings = gShowStrongWarnings = gShowCriticalWarnings = true;
        gPreparedGame = 0;
        gHeaderAllowWarnings = 0;
        gDealFileMode = false;
        gReviewMode = 0;
        gPlaySpeed = 1;
        gSouthByComputer = 0;
        gWarnedBidIndex = gWarnedCardStep = -1;
        ResetDealWarnings();
    }
    void TearDown() override
    {
        PlatformSetDialogIdleHook(nullptr);
        SetWindowLongPtrW(window.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gTableProc));
        gBiddingPhase = gCardPlayPhase = 0;
        table_scene::CloseTable(window);
    }

    // South opened the auction at 270 in hearts without the King and Queen
    // (a critical warning), or at 120 one step above what his hand is worth
    // (a weak one); the computer would have passed.
    void SouthBid(int value)
    {
        for (BidRecord& r : gBidRecords) r = {kNoPlayer, kBidPass, kNone};
        ClearBidMeanings();
        gDealer = kWest;
        gCounterClockwise = true;
        gBidRecords[0] = {kSouth, kBidHearts, value};
        gBidsRecorded = gBidPosition = 1;
        gBiddingPhase = 1;
        gCardPlayPhase = 0;
        SetPlayerToAct(kSouth);
        gChosenBid = {kBidHearts, value};
        const int codes[] = {kBidPass, kBidClubs, kBidDiamonds, kBidHearts, kBidSpades};
        gBidCandidateCount = gPossibleBidCount = 5;
        for (int r = 0; r < 5; ++r) {
            int* f = gBidCandidates[r].field;
            for (int i = 0; i < kBidFieldCount; ++i) f[i] = 0;
            f[kBidFieldValid] = 1, f[kBidFieldCode] = codes[r], f[kBidFieldValue] = kNone;
            f[kBidFieldTeamJackNine] = 2, f[kBidFieldTrumpLength] = 5, f[kBidFieldJackNineCount] = 2;
            f[kBidFieldRiskNormal] = 1, f[kBidFieldEstimateRoundedCode] = value == 21 ? 17 : 13;
            f[kBidFieldEstimateCeilingCode] = value == 21 ? 17 : 13;
        }
        for (SuitStats& s : gBidSuitStats) s.value[kStatHasBelote] = 0;
        gCoincheSituation = 1;
        gCoincheLastBidder = kNoPlayer, gCoincheLastValue = -1, gCoincheLastTeam = kNoTeam;
        gCoinchePartnerLastBid = CoincheSuitBid{};
        gChosenBidCode = kBidPass, gChosenBidValue = kNone, gChosenBidSuit = kNone;
        gChosenBidMeaning = BidMeaning{0, kNone, kNone, kNone, kNone};
        gCoinchePreemptiveChosen = 0;
        gCoincheFirstPrudentValue = kNone;
        ResetDealWarnings();
        LayoutBidHistory();
        BuildBidHistory();
    }

    // South leads the King of clubs where the computer, obeying the partner's
    // request for aces (the partner's bid 4), led the master Jack of trumps.
    void SouthLeads(int slot)
    {
        gBiddingPhase = 0;
        gCardPlayPhase = 1;
        gTrump = kHearts;
        for (int i = 0; i < 6; ++i) gBidRecords[i] = {i % 4 == 0 ? kSouth : (i % 4), kBidPass, kNone};
        gBidRecords[4] = {kNorth, kBidHearts, 18};
        gBidPosition = gBidsRecorded = 8;
        gPlayHistory[0] = {kSouth, kClubs, slot, 0};
        gPlayPosition = 1;
        SetPlayerToAct(kSouth);
        gCandidateCount = 2;
        for (int& first : gSuitFirstCandidate) first = -1;
        gSuitFirstCandidate[kClubs] = 0;
        gSuitFirstCandidate[kHearts] = 1;
        for (CandidateCard& c : gCandidateCards)
            for (int& f : c.field) f = 0;
        gCandidateCards[0].field[kCardFieldCardSuit] = kClubs;
        gCandidateCards[0].field[kCardFieldCardSlot] = slot;
        gCandidateCards[0].field[kCardFieldHigherOutCount] = 1;
        gCandidateCards[1].field[kCardFieldCardSuit] = kHearts;
        gCandidateCards[1].field[kCardFieldCardSlot] = kTrumpJackSlot;
        gCandidateCards[1].field[kCardFieldIsTrump] = 1;
        gChosenCardSuit = kHearts, gChosenCardSlot = kTrumpJackSlot;
        gTrickPosition = 1;
        gFollowedLeadRequest = 2;
        gFollowedLeadRequestBid = 4;
        gAcesLed[kSouth] = 0;
        gOwnAcesPromised = 1;
    }
};

// Escape and Enter mean "Modifier" as the button does: the game pauses and
// goes back to South's turn; "Confirmer" keeps the bid and records it as
// made despite the warning. The bid position is the user's bid while the
// dialog is open and comes back whatever the answer.
TEST_F(WarningDialog, EachAnswerTakesTheBidBackOrKeepsIt)
{
    struct Case {
        const char* what;
        dialog_steps::Step answer;
        bool takenBack;
    } cases[] = {
        {"Modifier", [](HWND d) { Press(d, kModify); }, true},
        {"Enter", [](HWND d) { Press(d, IDOK); }, true},
        {"Escape", [](HWND d) { Press(d, IDCANCEL); }, true},
        {"Confirmer", [](HWND d) { Press(d, kConfirm); }, false},
    };
    for (const Case& c : cases) {
        SouthBid(21);
        ResetDealWarnings();
        gWarnedBidIndex = -1;
        gSentCommands.clear();
        int positionWhileOpen = -1;
        bool opened = false;
        WhileOpen({[&](HWND) { opened = true, positionWhileOpen = gBidPosition; }, c.answer});
        CheckUserMoveWarning();
        EXPECT_TRUE(opened) << c.what;
        EXPECT_EQ(positionWhileOpen, 0) << c.what;
        EXPECT_EQ(gBidPosition, 1) << c.what;
        EXPECT_EQ(gWarningCode, 2) << c.what;
        EXPECT_EQ(gWarnedBidCode, kBidHearts) << c.what;
        EXPECT_EQ(gWarnedBidLevel, 21) << c.what;
        EXPECT_EQ(gWarnedBidGravity, kWarningCritical) << c.what;
        if (c.takenBack) {
            EXPECT_EQ(gSentCommands, (std::vector<int>{kCommandTogglePause, ID_BACK})) << c.what;
            EXPECT_EQ(gReturnedFromWarning, 1) << c.what;
            EXPECT_EQ(gWarnedBidIndex, -1) << c.what;
        } else {
            EXPECT_TRUE(gSentCommands.empty()) << c.what;
            EXPECT_EQ(gWarnedBidIndex, 0) << c.what;
        }
    }
}

// After the partner's opening the user may look at that bid instead: the
// gauge gives way to a heading, the partner's bid and its meaning.
TEST_F(WarningDialog, ThePartnersBidOnRequest)
{
    SouthBid(21);
    coinche_fixture::Options o;
    o.dealer = kEast;   // North speaks first, South third
    coinche_fixture::Record(o, {{kBidHearts, 10}, {kBidPass}});
    gBidRecords[2] = {kSouth, kBidHearts, 21};
    gBidsRecorded = gBidPosition = 3;
    SetPlayerToAct(kSouth);
    LayoutBidHistory();
    BuildBidHistory();
    bool toggleShown = false;
    Gauge before, after;
    std::uint8_t partnerShown = 0;
    WhileOpen({[&](HWND d) {
                   toggleShown = DriverVisible(d, kPartnerToggle);
                   before = ReadGauge(d);
               },
               [](HWND d) { Press(d, kPartnerToggle); },
               [&](HWND d) {
                   after = ReadGauge(d);
                   partnerShown = gShowPartnerBid;
                   PlatformWriteFramedPng(d, OutputPath("warning_dialog_partner.png"));
               },
               [](HWND d) { Press(d, kConfirm); }});
    CheckUserMoveWarning();
    EXPECT_TRUE(toggleShown);
    EXPECT_EQ(before.left, RGB(255, 0, 0));
    EXPECT_EQ(partnerShown, 1);
    EXPECT_NE(after.left, RGB(255, 0, 0)) << "no gauge over the partner's bid";
    EXPECT_EQ(gBidPosition, 3);
}

// The gauge's bars take the colour of the gravity; the title bar names the
// gravity; no card is drawn during the auction.
TEST_F(WarningDialog, TheGaugeShowsTheGravity)
{
    struct Case {
        int value;
        COLORREF bar;
        const wchar_t* gravity;
        const char* png;
    } cases[] = {
        {21, RGB(255, 0, 0), L"Avertissement critique", "warning_dialog_critical.png"},
        {14, RGB(0, 255, 255), L"Avertissement faible", "warning_dialog_weak.png"},
    };
    for (const Case& c : cases) {
        SouthBid(c.value);
        Gauge gauge;
        std::wstring title, modify, footer;
        bool toggleShown = true;
        WhileOpen({[&](HWND d) {
                       gauge = ReadGauge(d);
                       title = Caption(d);
                       modify = DriverText(d, kModify);
                       toggleShown = DriverVisible(d, kPartnerToggle);
                       PlatformWriteFramedPng(d, OutputPath(c.png));
                   },
                   [](HWND d) { Press(d, kConfirm); }});
        CheckUserMoveWarning();
        EXPECT_EQ(gauge.left, c.bar) << c.png;
        EXPECT_EQ(gauge.right, c.bar) << c.png;
        EXPECT_EQ(gauge.middle, RGB(255, 255, 255)) << c.png;
        EXPECT_EQ(title, std::wstring(L"Conventions de la coinche - ") + c.gravity);
        EXPECT_EQ(modify, L"Modifier\nvotre enchère");
        EXPECT_FALSE(toggleShown) << "the partner has not bid";
        EXPECT_EQ(gBidPosition, 1);
    }
}

// In tablet mode the buttons are drawn by the program in the bar's colours;
// with the buttons' order mirrored, Modifier and help, Confirmer and the
// partner toggle exchange places.
TEST_F(WarningDialog, TabletAndMirroredButtons)
{
    struct Case {
        bool tablet, mirrored;
        const char* png;
    } cases[] = {{true, false, "warning_dialog_tablet.png"}, {false, true, "warning_dialog_mirrored.png"}};
    for (const Case& c : cases) {
        SouthBid(21);
        gTabletMode = c.tablet;
        gDialogButtonsRightToLeft = c.mirrored;
        LONG_PTR modifyStyle = 0;
        RECT modify{}, help{};
        WhileOpen({[&](HWND d) {
                       modifyStyle = GetWindowLongPtrW(GetDlgItem(d, kModify), GWL_STYLE);
                       GetWindowRect(GetDlgItem(d, kModify), &modify);
                       GetWindowRect(GetDlgItem(d, 9), &help);
                       PlatformWriteFramedPng(d, OutputPath(c.png));
                   },
                   [](HWND d) { Press(d, kConfirm); }});
        CheckUserMoveWarning();
        gTabletMode = false;
        gDialogButtonsRightToLeft = false;
        EXPECT_EQ((modifyStyle & 0xF) == BS_OWNERDRAW, c.tablet) << c.png;
        EXPECT_EQ(modify.left < help.left, c.mirrored) << c.png;
        EXPECT_EQ(gBidPosition, 1) << c.png;
    }
}

TEST_F(WarningDialog, TheWarningLevelPensMatchTheBrushes)
{
    EXPECT_EQ(GetWarningLevelPen(kWarningCritical), gRedPen);
    EXPECT_EQ(GetWarningLevelPen(kWarningStrong), gYellowPen);
    EXPECT_EQ(GetWarningLevelPen(kWarningWeak), gCyanPen);
    EXPECT_EQ(GetWarningLevelPen(kWarningNone), gCyanPen);
    EXPECT_EQ(GetWarningLevelBrush(kWarningStrong), gYellowBrush);
}

// A gravity switched off opens nothing and leaves the turn's warned bid as it
// was; after a warning in this turn only the same bid warns again; a bid
// made despite a weak warning is not recorded as such.
TEST_F(WarningDialog, WhenTheWarningIsShownAndWhatIsRecorded)
{
    struct Case {
        const char* what;
        int value;
        bool criticalShown;
        int warnedCode, warnedLevel;   // a bid warned before in this turn
        bool opens;
        int warnedIndexAfter;
    } cases[] = {
        {"critical warnings off", 21, false, kNone, kNone, false, 0},
        {"another bid warned in this turn", 21, true, kBidSpades, 20, false, 0},
        {"the same bid warned again", 21, true, kBidHearts, 21, true, 0},
        {"a weak warning confirmed", 14, true, kNone, kNone, true, -1},
    };
    for (const Case& c : cases) {
        SouthBid(c.value);
        gShowCriticalWarnings = c.criticalShown;
        gWarnedBidCode = c.warnedCode;
        gWarnedBidLevel = c.warnedLevel;
        gWarnedBidGravity = kWarningNone;
        gWarnedBidIndex = -1;
        bool opened = false;
        WhileOpen({[&](HWND) { opened = true; }, [](HWND d) { Press(d, kConfirm); }});
        CheckUserMoveWarning();
        EXPECT_EQ(opened, c.opens) << c.what;
        EXPECT_EQ(gBidPosition, 1) << c.what;
        if (!c.opens) EXPECT_EQ(gWarnedBidCode, c.warnedCode) << c.what;
        EXPECT_EQ(gWarnedBidIndex, c.warnedIndexAfter) << c.what;
        gShowCriticalWarnings = true;
    }
}

// The computer's own bid, a move of another seat, very fast play and a
// replay of South by the computer are never checked.
TEST_F(WarningDialog, MovesThatAreNotChecked)
{
    struct Case {
        const char* what;
        void (*change)();
    } cases[] = {
        {"the computer's own bid", [] { gChosenBidCode = kBidHearts, gChosenBidValue = 21; }},
        {"very fast play", [] { gPlaySpeed = 2; }},
        {"South played by the computer in review", [] { gReviewMode = 1, gSouthByComputer = 1; }},
        {"a bid of West", [] { SetPlayerToAct(kWest); }},
    };
    for (const Case& c : cases) {
        SouthBid(21);
        c.change();
        gReturnedFromWarning = 1;
        bool opened = false;
        WhileOpen({[&](HWND) { opened = true; }});
        CheckUserMoveWarning();
        EXPECT_FALSE(opened) << c.what;
        EXPECT_EQ(gBidPosition, 1) << c.what;
        EXPECT_EQ(gWarnedBidIndex, -1) << c.what;
        EXPECT_EQ(gReturnedFromWarning, gCurrentPlayer == kSouth ? 1 : 0) << c.what;
        gPlaySpeed = 1, gReviewMode = 0, gSouthByComputer = 0;
    }
}

// A lead against the partner's request for aces: the dialog shows the
// partner's bid that asked for it (the bid position is that bid + 2 while it
// is open), with the card on both sides of the gauge and no partner toggle;
// a plain Ace obeys the request.
TEST_F(WarningDialog, ALeadAgainstThePartnersRequest)
{
    SouthLeads(kKing);
    int positionWhileOpen = -1;
    bool toggleShown = true;
    std::wstring modify;
    WhileOpen({[&](HWND d) {
                   positionWhileOpen = gBidPosition;
                   toggleShown = DriverVisible(d, kPartnerToggle);
                   modify = DriverText(d, kModify);
                   PlatformWriteFramedPng(d, OutputPath("warning_dialog_lead.png"));
               },
               [](HWND d) { Press(d, kConfirm); }});
    CheckUserMoveWarning();
    EXPECT_EQ(gWarningCode, 3);
    EXPECT_EQ(gWarningRequestBid, 4);
    EXPECT_EQ(positionWhileOpen, 6);
    EXPECT_EQ(gBidPosition, 8);
    EXPECT_EQ(gPlayPosition, 1);
    EXPECT_FALSE(toggleShown);
    EXPECT_EQ(modify, L"Modifier\nvotre carte");
    EXPECT_EQ(gWarnedCardSuit, kClubs);
    EXPECT_EQ(gWarnedCardSlot, kKing);
    EXPECT_EQ(gWarnedCardStep, 0);

    SouthLeads(kAce);
    ResetDealWarnings();
    bool opened = false;
    WhileOpen({[&](HWND) { opened = true; }});
    CheckUserMoveWarning();
    EXPECT_FALSE(opened);
    EXPECT_EQ(gWarningCode, 0);
}

// Back at his turn after a warned lead, South sees the card framed in the
// colour of the warning's gravity, while that gravity is shown.
TEST_F(WarningDialog, TheWarnedCardIsFramedInSouthsHand)
{
    table_scene::SetMoment(table_scene::kTrick, kCoinchee);
    SetPlayerToAct(kSouth);
    LayoutHandCards(kSouth);
    const HandCardView card = gHandDisplay[kSouth][0];
    const auto redPixels = [] {
        HDC dc = GetDC(gMainWindow);
        int n = 0;
        const int x0 = gHandAreas.x[kSouth], y0 = gHandAreas.y[kSouth];
        for (int y = y0; y < y0 + gHandAreas.heights[kSouth]; ++y)
            for (int x = x0; x < x0 + gHandAreas.widths[kSouth]; ++x)
                if (GetPixel(dc, x, y) == RGB(255, 0, 0)) ++n;
        ReleaseDC(gMainWindow, dc);
        return n;
    };
    const auto paint = [&](int suit, int gravity) {
        gWarnedCardSuit = suit, gWarnedCardSlot = card.slot, gWarnedCardGravity = gravity;
        HDC dc = GetDC(gMainWindow);
        DrawHand(dc, kSouth);
        ReleaseDC(gMainWindow, dc);
        return redPixels();
    };
    const int plain = paint(kNone, kWarningNone);
    EXPECT_GT(paint(card.suit, kWarningCritical), plain);
    gShowCriticalWarnings = false;
    EXPECT_EQ(paint(card.suit, kWarningCritical), plain) << "critical warnings are not shown";
    gShowCriticalWarnings = true;
    ResetDealWarnings();
}

// What follows a deal played despite a warning: the comparison starts from
// the auction when a bid was warned, and the box says why.
TEST_F(WarningDialog, TheComparisonAfterAWarning)
{
    const int savedMode = gComparisonMode;
    gComparisonMode = 0;
    gWarnedBidIndex = 2;
    EXPECT_EQ(IsComparisonWithBids(), 1);
    EXPECT_EQ(FormatCompareAnnouncement(),
              L"A la suite d'une enchère non conforme en Sud,\nla donne va être comparée.\n\n"
              L"Préférences générales / Jeu / Comparaison\n\nF6 = Rétablir la donne comptant pour la partie\n");
    gWarnedBidIndex = -1;
    gWarnedCardStep = 12;
    EXPECT_EQ(FormatCompareAnnouncement().rfind(L"A la suite du non respect d'une consigne de jeu en Sud,\n", 0), 0u);
    gComparisonMode = 1;
    EXPECT_EQ(IsComparisonWithBids(), 0) << "a warned card: the card play is compared";
    // With no comparison asked for, a move made despite a warning imposes one
    // when the settings say so.
    const bool savedImposed = gCompareEvenIfSystemBroken;
    const std::uint8_t savedDone = gComparisonDone;
    gComparisonMode = 0;
    gComparisonDone = 0;
    gCompareEvenIfSystemBroken = true;
    EXPECT_EQ(IsComparisonOffered(), 1);
    gCompareEvenIfSystemBroken = false;
    EXPECT_EQ(IsComparisonOffered(), 0);
    gCompareEvenIfSystemBroken = savedImposed;
    gComparisonDone = savedDone;
    // The box opens only when no comparison was asked for.
    for (int mode : {0, 1}) {
        gComparisonMode = mode;
        std::wstring shown;
        WhileOpen({[&](HWND box) { shown = DriverText(box, 563); }, [](HWND box) { Press(box, 560); }});
        CompareAnnouncement();
        if (mode == 0) EXPECT_EQ(shown.rfind(L"A la suite", 0), 0u) << shown;
        else EXPECT_EQ(shown, L"");
    }
    gComparisonMode = savedMode;
    gWarnedCardStep = -1;
}

}  // namespace
