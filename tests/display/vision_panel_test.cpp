// The vision panel on the table: the cards a player is known to hold (bold),
// known not to hold (struck through) and his suit counts at each certainty
// level, the turned card on cyan, the toggles and their clicks, the partners'
// toggles exchanged in a right-to-left language, and the side panel's choice
// among the score, vision and explanation panels. Pictures of each level go
// to the test output.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "ai/rules/explanation_list.h"
#include "ai/rules/explanation_panel.h"
#include "ai/vision/vision_panel.h"
#include "ai/vision/vision_table.h"
#include "display/side_panel_layout.h"
#include "engine/command_states.h"
#include "resources/text_lookup.h"
#include "table_scene_support.h"
#include "tests/ai/bid_deal_fixture.h"

namespace {

using namespace table_scene;

std::string OutputPath(const std::string& name)
{
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// Where the card and count lines stand, by size class, in panel pixels.
struct Lines {
    int rowHeight, countLeft, countTopClubs, cardLeft, cardTopClubs;
};
constexpr Lines kLines[5] = {{32, 96, 115, 96, 129}, {40, 111, 146, 111, 162}, {52, 152, 190, 152, 210},
                             {59, 176, 215, 176, 243}, {78, 226, 286, 226, 320}};

const Lines& L() { return kLines[gTableSizeClass]; }
int PanelX(int x) { return gScorePanelArea.x + gScorePanelOffsets[0] + x; }
int PanelY(int y) { return gScorePanelArea.y + y; }

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH b{};
    GetObjectW(brush, sizeof b, &b);
    return b.lbColor;
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kCyan = RGB(0, 255, 255);

class VisionPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = OpenTable(800, 600);
        std::memcpy(savedToggles, gVisionPanelToggles, sizeof savedToggles);
        savedMode = gInfoPanelMode;
        SetMoment(kTrick, kClassique);
        gCurrentPlayer = kEast;
        gInfoPanelMode = kInfoPanelVision;
        ClearVision();
    }
    void TearDown() override
    {
        std::memcpy(gVisionPanelToggles, savedToggles, sizeof savedToggles);
        gInfoPanelMode = savedMode;
        gRightToLeft = 0;
        CloseTable(window);
        ResetDeal();
    }
    static void ClearVision()
    {
        for (auto& view : gVisionTable)
            for (auto& level : view)
                for (auto& suit : level)
                    for (int& cell : suit) cell = kCellNoCard;
        std::memset(gVisionExactCount, 0xFF, sizeof gVisionExactCount);
        std::memset(gVisionMinCount, 0, sizeof gVisionMinCount);
        std::memset(gVisionMaxCount, 0, sizeof gVisionMaxCount);
    }
    void Paint()
    {
        HDC dc = GetDC(window.hwnd);
        DrawSidePanel(dc);
        ReleaseDC(window.hwnd, dc);
    }
    POINT ToggleCentre(int toggle) const
    {
        const RECT r = GetVisionToggleRect(toggle);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Dark pixels of the card line of a suit, and the rightmost of them.
    int CardInk(int suit, int* right = nullptr) const { return Ink(L().cardLeft, L().cardTopClubs, suit, right); }
    int CountInkRight(int suit) const
    {
        int right = 0;
        Ink(L().countLeft, L().countTopClubs, suit, &right);
        return right;
    }
    int Ink(int left, int topClubs, int suit, int* right) const
    {
        const int top = PanelY(topClubs - suit * L().rowHeight);
        int ink = 0, last = 0;
        for (int y = top; y < top + kTextLineHeightBySize[gTableSizeClass]; ++y)
            for (int x = PanelX(left); x < gScorePanelArea.x + gScorePanelArea.width - 4; ++x) {
                const COLORREF c = HeadlessPixel(window.hwnd, x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++ink, last = std::max(last, x);
            }
        if (right) *right = last;
        return ink;
    }
    int CyanInRow(int suit) const
    {
        const int top = PanelY(L().cardTopClubs - suit * L().rowHeight);
        int cyan = 0;
        for (int y = top; y < top + kTextLineHeightBySize[gTableSizeClass]; ++y)
            for (int x = PanelX(L().cardLeft); x < gScorePanelArea.x + gScorePanelArea.width; ++x)
                if (HeadlessPixel(window.hwnd, x, y) == kCyan) ++cyan;
        return cyan;
    }
    // Dark pixels in the top-left corner of the first name of a suit's card
    // line, above the letters: the strike of an excluded card starts there,
    // a plain name leaves it white.
    int StrikeMarks(int suit) const
    {
        const int x = PanelX(L().cardLeft), y = PanelY(L().cardTopClubs - suit * L().rowHeight);
        int marks = 0;
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const COLORREF c = HeadlessPixel(window.hwnd, x + dx, y + dy);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++marks;
            }
        return marks;
    }
    Window window;
    std::uint8_t savedToggles[kVisionToggleCount];
    int savedMode = 0;
};

// The common knowledge about East, level by level: at 100% only the Ace of
// spades is his and the King cannot be; at 90% the Ten is his as well; at 70%
// all his spades are placed and his count is exact, so the King is no longer
// shown struck. His diamonds hold the turned card.
TEST_F(VisionPanelTest, CellsOfEachLevelInPixels)
{
    const int turnedSuit = GetTurnedCardSuit();
    for (int level : {kLevel100, kLevel90, kLevel70}) {
        int* spades = gVisionTable[kViewCommon][level][kSpades];
        for (int slot = 0; slot < 8; ++slot) spades[slot] = kCellUnknown;
        spades[kAce] = kEast;
        spades[kKing] = kCellUnknown + (1 << kEast);
        if (level != kLevel100) spades[kTen] = kEast;
        gVisionMinCount[kViewCommon][level][kEast][kSpades] = 1;
        gVisionMaxCount[kViewCommon][level][kEast][kSpades] = 5;
        if (level == kLevel70) gVisionExactCount[kViewCommon][level][kEast][kSpades] = 2;
    }
    const bool turned = turnedSuit >= 0 && turnedSuit < 4 && turnedSuit != kSpades;
    if (turned) {
        for (int level : {kLevel100, kLevel90, kLevel70})
            gVisionTable[kViewCommon][level][turnedSuit][GetTurnedCardSlot()] = kEast;
    }
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(1)), 1);   // everyone's knowledge
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(6)), 1);   // East
    int inkRight[3] = {}, countRight[3] = {};
    const char* names[3] = {"vision_panel_70.png", "vision_panel_90.png", "vision_panel_100.png"};
    for (int level : {kLevel100, kLevel90, kLevel70}) {
        EXPECT_EQ(ClickVisionPanel(ToggleCentre(4 - level)), 1);
        EXPECT_EQ(gVisionPanelView, kViewCommon);
        EXPECT_EQ(gVisionPanelPlayer, kEast);
        EXPECT_EQ(gVisionPanelLevel, level);
        CardInk(kSpades, &inkRight[level]);
        countRight[level] = CountInkRight(kSpades);
        // The Ace comes first, in bold, never struck.
        EXPECT_EQ(StrikeMarks(kSpades), 0) << "level " << level;
        EXPECT_EQ(CardInk(kHearts), 0) << "nothing known of his hearts";
        if (turned) EXPECT_GT(CyanInRow(turnedSuit), 10) << "the turned card on cyan";
        EXPECT_TRUE(HeadlessWritePng(window.hwnd, OutputPath(names[level])));
    }
    // 100%: A and the struck K; 90%: A, 10 and the struck K; 70%: A and 10.
    EXPECT_GT(inkRight[kLevel90], inkRight[kLevel100]);
    EXPECT_GT(inkRight[kLevel90], inkRight[kLevel70]);
    // "de 1 à 5" is wider than an exact "2".
    EXPECT_GT(countRight[kLevel100], countRight[kLevel70] + 20);
    EXPECT_EQ(countRight[kLevel100], countRight[kLevel90]);
}

// A card East cannot hold, first of his row, is struck from its corner.
TEST_F(VisionPanelTest, ExcludedCardIsStruckThrough)
{
    int* hearts = gVisionTable[kViewOwn][kLevel100][kHearts];
    hearts[kAce] = kCellUnknown + (1 << kEast) + (1 << kNorth);
    hearts[kSeven] = kEast;
    gVisionExactCount[kViewOwn][kLevel100][kEast][kHearts] = -1;
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(6)), 1);
    Paint();
    EXPECT_TRUE(HeadlessWritePng(window.hwnd, OutputPath("vision_panel_struck.png")));
    EXPECT_GE(StrikeMarks(kHearts), 2);
    EXPECT_GT(CardInk(kHearts), 0);
    // Once his count is known and placed, the struck Ace goes.
    gVisionExactCount[kViewOwn][kLevel100][kEast][kHearts] = 1;
    Paint();
    EXPECT_EQ(StrikeMarks(kHearts), 0);
}

// South to bid in a real auction: at 100% in his own view every card of his
// is known, so all are bold, none is struck, and each count is exact.
TEST_F(VisionPanelTest, OwnViewOfThePlayerToMoveShowsHisWholeHand)
{
    bid_fixture::Auction a;
    a.hand = {{kHearts, kJack}, {kHearts, kNine}, {kClubs, kAce}, {kSpades, kSeven}, {kDiamonds, kTen}};
    a.turned = {kHearts, kKing};
    for (a.position = 0; a.position < 4 && bid_fixture::PlayerAt(a, a.position) != kSouth; ++a.position) {}
    ASSERT_EQ(bid_fixture::Setup(a), kSouth);
    gVisionPanelToggles[0] = 1, gVisionPanelToggles[1] = 0;
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(5)), 1);
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(2)), 1);
    Paint();
    for (int suit = kClubs; suit <= kSpades; ++suit) {
        EXPECT_EQ(gVisionExactCount[kViewOwn][kLevel100][kSouth][suit], suit == kHearts ? 2 : 1);
        EXPECT_EQ(StrikeMarks(suit), 0) << "suit " << suit;
        EXPECT_GT(CardInk(suit), 0) << "suit " << suit;
    }
    EXPECT_TRUE(HeadlessWritePng(window.hwnd, OutputPath("vision_panel_south_own.png")));
}

// Selected toggles are filled with the table colour, the others white; a
// click on the selected one changes nothing and paints nothing, a click off
// the toggles is not taken.
TEST_F(VisionPanelTest, TogglesAndTheirClicks)
{
    gVisionPanelToggles[0] = 1, gVisionPanelToggles[1] = 0;
    Paint();
    const RECT view = GetVisionToggleRect(0), all = GetVisionToggleRect(1);
    EXPECT_EQ(HeadlessPixel(window.hwnd, view.left + 1, view.top + 1), BrushColour(gTableSolidBrush));
    EXPECT_EQ(HeadlessPixel(window.hwnd, view.left, view.top), RGB(0, 0, 0));
    EXPECT_EQ(HeadlessPixel(window.hwnd, all.left + 1, all.top + 1), kWhite);
    HDC dc = GetDC(window.hwnd);
    SetPixel(dc, view.left + 1, view.top + 1, RGB(255, 0, 0));
    ReleaseDC(window.hwnd, dc);
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(0)), 1);
    EXPECT_EQ(HeadlessPixel(window.hwnd, view.left + 1, view.top + 1), RGB(255, 0, 0)) << "repainted";
    EXPECT_EQ(ClickVisionPanel(POINT{gScorePanelArea.x + 2, gScorePanelArea.y + gScorePanelArea.height - 2}), 0);
    EXPECT_EQ(ClickVisionPanel(ToggleCentre(1)), 1);
    EXPECT_EQ(gVisionPanelToggles[0], 0);
    EXPECT_EQ(HeadlessPixel(window.hwnd, view.left + 1, view.top + 1), kWhite);
    EXPECT_EQ(HeadlessPixel(window.hwnd, all.left + 1, all.top + 1), BrushColour(gTableSolidBrush));
    EXPECT_EQ(IsPointInVisionPanel(ToggleCentre(7)), 1);
    EXPECT_EQ(IsPointInVisionPanel(POINT{gSidePanelArea.x + 2, gScorePanelArea.y + gScorePanelArea.height + 2}), 0);
    EXPECT_EQ(IsPointInVisionPanel(POINT{gSidePanelArea.x - 2, gScorePanelArea.y + 2}), 0);
}

// In a right-to-left language South's toggle stands where North's does, and
// East's where West's does, for the painting and for the clicks.
TEST_F(VisionPanelTest, PartnersExchangeTogglesRightToLeft)
{
    RECT ltr[4];
    for (int p = 0; p < 4; ++p) ltr[p] = GetVisionToggleRect(5 + p);
    gRightToLeft = 1;
    for (int p = 0; p < 4; ++p) {
        const RECT r = GetVisionToggleRect(5 + p);
        EXPECT_TRUE(EqualRect(&r, &ltr[p ^ 2])) << "player " << p;
    }
    const POINT northPlace{(ltr[kNorth].left + ltr[kNorth].right) / 2, (ltr[kNorth].top + ltr[kNorth].bottom) / 2};
    gVisionPanelToggles[5] = 0, gVisionPanelToggles[7] = 1;
    EXPECT_EQ(ClickVisionPanel(northPlace), 1);
    EXPECT_EQ(gVisionPanelPlayer, kSouth);
}

// The side panel: the vision panel in vision mode, the explanation panel in
// explanation mode, each only while an auction or a card play is going on;
// the score panel otherwise.
TEST_F(VisionPanelTest, SidePanelChoosesByModeAndMoment)
{
    const RECT box = GetExplanationBoxRect(gTableSizeClass);
    const int boxX = gScorePanelArea.x + gScorePanelOffsets[0] + box.left + 2, boxY = gScorePanelArea.y + 40;
    const RECT view = GetVisionToggleRect(0);
    gVisionPanelToggles[0] = 1, gVisionPanelToggles[1] = 0;
    struct Case {
        int mode;
        bool playing;
        const char* shown;
    } cases[] = {{kInfoPanelVision, true, "vision"}, {kInfoPanelExplanation, true, "explanation"},
                 {kInfoPanelScore, true, "score"}, {kInfoPanelVision, false, "score"},
                 {kInfoPanelExplanation, false, "score"}};
    for (const Case& c : cases) {
        gInfoPanelMode = c.mode;
        gCardPlayPhase = c.playing;
        Paint();
        const bool vision = HeadlessPixel(window.hwnd, view.left + 1, view.top + 1) == BrushColour(gTableSolidBrush);
        const bool explanation = HeadlessPixel(window.hwnd, boxX, boxY) == BrushColour(gSelectionBrush);
        const std::string shown = vision ? "vision" : explanation ? "explanation" : "score";
        EXPECT_EQ(shown, c.shown) << "mode " << c.mode << " playing " << c.playing;
    }
    gCardPlayPhase = 1;
}

}  // namespace
