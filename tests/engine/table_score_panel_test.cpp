// The score panel, the result boxes after a complete deal and the awards.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "engine/deal_model.h"
#include "engine/score_panel.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/rule_options.h"
#include "shell/gdi_resources.h"
#include "tests/display/table_scene_support.h"

namespace {

TEST(ScorePanel, RowsFollowTheSmallestAndLargestClasses)
{
    const int class0[9] = {18, 32, 46, 61, 76, 98, 112, 126, 141};
    const int class4[9] = {54, 82, 110, 149, 187, 256, 284, 312, 350};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(GetScoreRowY(0, row), class0[row]);
        EXPECT_EQ(GetScoreRowY(4, row), class4[row]);
        EXPECT_GT(GetScoreRowY(2, row), GetScoreRowY(1, row));
    }
}

void SetFinishedDeal(int takerTeam, int result)
{
    ResetRuleOptionsToDefaults();
    gRuleGameType.current = 0;
    gTaker = takerTeam == kTeamNorthSouth ? kSouth : kEast;
    gTakerTeam = takerTeam;
    gDealResult = result;
    gGameTotals[0] = gGameTotals[1] = 0;
    gGameTotalsBefore[0] = gGameTotalsBefore[1] = 0;
    gDealIsReplay = 0;
    gGameInProgress = 1;
    gTricksWon[0] = gTricksWon[1] = 4;
}

TEST(ScorePanel, AwardsGoToTheDealsOrTheGamesWinner)
{
    struct Case {
        int takerTeam, result, team;
    } const cases[] = {
        {kTeamNorthSouth, kDealMade, kTeamNorthSouth},
        {kTeamNorthSouth, kDealDown, kTeamEastWest},
        {kTeamEastWest, kDealMade, kTeamEastWest},
        {kTeamEastWest, kDealLitige, -1},
    };
    for (const Case& c : cases) {
        SetFinishedDeal(c.takerTeam, c.result);
        bool cup = true;
        EXPECT_EQ(GetAwardedTeam(&cup), c.team) << c.takerTeam << " " << c.result;
        EXPECT_FALSE(cup);
    }
    // East-West passes the target: the game is over and its winner gets cups,
    // even after a deal North-South made.
    SetFinishedDeal(kTeamNorthSouth, kDealMade);
    gGameTotals[1] = GetGameTargetPoints() + 10;
    bool cup = false;
    EXPECT_EQ(GetAwardedTeam(&cup), kTeamEastWest);
    EXPECT_TRUE(cup);
    // All passed and the game goes on: no award.
    SetFinishedDeal(kTeamNorthSouth, kDealNotScored);
    gTaker = kAllPassed;
    EXPECT_EQ(GetAwardedTeam(&cup), -1);
    gGameTotals[1] = 0;
    gGameInProgress = 0;
}

class ScorePanelPaintingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        table_scene::CloseTable(window);
        gPlayPosition = 0;
        gGameInProgress = 0;
        gTaker = kNoPlayer;
        gDealResult = kDealNotScored;
    }
    COLORREF PixelAfterPaint(int x, int y)
    {
        HDC dc = GetDC(window.hwnd);
        DrawScorePanel(dc);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window.hwnd, dc);
        return c;
    }
    table_scene::Window window;
};

// The deal box: the result word's line lies in the middle of a centred box;
// its frame is black and its inside white.
TEST_F(ScorePanelPaintingTest, DealBoxAfterACompleteDealOnly)
{
    window = table_scene::OpenTable(800, 600);
    table_scene::SetMoment(table_scene::kEndOfDeal, kClassique);
    SetFinishedDeal(kTeamNorthSouth, kDealMade);
    const ResultBoxSize& r = gResultBoxSize;
    const int frameX = r.x, frameY = r.y + r.height / 2;
    gPlayPosition = 0;   // not complete: no box
    EXPECT_NE(PixelAfterPaint(frameX, frameY), RGB(0, 0, 0));
    gPlayPosition = kPlayStepCount;
    EXPECT_EQ(PixelAfterPaint(frameX, frameY), RGB(0, 0, 0));
    EXPECT_EQ(PixelAfterPaint(r.x + 1, r.y + 1), RGB(255, 255, 255));
    // Outside a game and a deal file the table shows no box.
    table_scene::PaintDirect(window.hwnd);
    gGameInProgress = 0;
    gDealFileMode = false;
    HDC dc = GetDC(window.hwnd);
    const COLORREF before = GetPixel(dc, frameX, frameY);
    ReleaseDC(window.hwnd, dc);
    EXPECT_EQ(PixelAfterPaint(frameX, frameY), before);
}

// A deal passed out shows "Donne nulle" in the badge and, in a game, no deal box.
TEST_F(ScorePanelPaintingTest, PassedOutDealHasNoDealBox)
{
    window = table_scene::OpenTable(800, 600);
    table_scene::SetMoment(table_scene::kEndOfDeal, kClassique);
    SetFinishedDeal(kTeamNorthSouth, kDealNotScored);
    gTaker = kAllPassed;
    gPlayPosition = kPlayStepCount;
    const ResultBoxSize& r = gResultBoxSize;
    EXPECT_NE(PixelAfterPaint(r.x, r.y + r.height / 2), RGB(0, 0, 0));
}

int ToolCount(HWND tip) { return static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)); }

TOOLINFOW ToolAt(HWND tip, int index)
{
    TOOLINFOW t{};
    t.cbSize = sizeof t;
    SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&t));
    return t;
}

// The contract box (and the double box) carry the contract tooltip only with
// the screen tooltips on; the deal box after the deal carries it too.
TEST_F(ScorePanelPaintingTest, ContractToolsFollowTheSetting)
{
    window = table_scene::OpenTable(800, 600);
    table_scene::SetMoment(table_scene::kTrick, kClassique);
    CreateTableTooltips();
    const bool screenTips = gScreenTooltips;
    gScreenTooltips = false;
    PixelAfterPaint(0, 0);
    EXPECT_EQ(ToolCount(gScorePanelTooltip), 0);
    EXPECT_FALSE(gTooltipActive[TooltipIndex(gScorePanelTooltip)]);

    gScreenTooltips = true;
    PixelAfterPaint(0, 0);
    ASSERT_EQ(ToolCount(gScorePanelTooltip), 1);
    const TOOLINFOW box = ToolAt(gScorePanelTooltip, 0);
    EXPECT_EQ(box.uId, 6061u);
    EXPECT_GE(box.rect.left, gScorePanelArea.x);
    EXPECT_LE(box.rect.right, gScorePanelArea.x + gScorePanelArea.width);
    EXPECT_TRUE(gTooltipActive[TooltipIndex(gScorePanelTooltip)]);
    gDoubleState = kBidDouble;
    PixelAfterPaint(0, 0);   // repainting replaces the tools, it does not pile them up
    EXPECT_EQ(ToolCount(gScorePanelTooltip), 2);
    gDoubleState = 0;


    // After the deal the result box is a tool as well.
    SetFinishedDeal(kTeamNorthSouth, kDealMade);
    gCardPlayPhase = 0;
    gPlayPosition = kPlayStepCount;
    PixelAfterPaint(0, 0);
    ASSERT_EQ(ToolCount(gScorePanelTooltip), 2);
    const TOOLINFOW deal = ToolAt(gScorePanelTooltip, 1);
    EXPECT_EQ(deal.uId, 6061u);
    EXPECT_EQ(deal.rect.left, gResultBoxSize.x);
    EXPECT_EQ(deal.rect.top, gResultBoxSize.y);
    gScreenTooltips = screenTips;
    DestroyTableTooltips();
}

// The comparisons: the match totals above the result badges in the contract
// column, badge 0 for the game, badge 1 (yellow, ruled) for the match.
class ResultBadgesTest : public ScorePanelPaintingTest {
protected:
    void SetUp() override
    {
        window = table_scene::OpenTable(800, 600);
        table_scene::SetMoment(table_scene::kEndOfDeal, kClassique);
        SetFinishedDeal(kTeamNorthSouth, kDealMade);
        gComparisonMode = 1;
        // No comparison made yet: a finished one frames the leader's match total.
        gComparisonDone = gComparisonRunning = 0;
        gDealFileMode = false;
        gShowComputerResults = true;
        gMatchTotals[0] = 120, gMatchTotals[1] = 80;
        gMatchTotalsBefore[0] = 100, gMatchTotalsBefore[1] = 80;
    }
    void TearDown() override
    {
        gComparisonMode = 0;
        gGameOutcome = gMatchOutcome = kGameGoesOn;
        gMatchTotals[0] = gMatchTotals[1] = gMatchTotalsBefore[0] = gMatchTotalsBefore[1] = 0;
        ScorePanelPaintingTest::TearDown();
    }
    // A badge's corner inside its frame, or a point just outside it, on the window.
    POINT BadgePoint(int badge, int dx, int dy) const
    {
        const RECT r = kResultBadgeRects[gTableSizeClass][badge];
        return {gScorePanelArea.x + r.left + dx, gScorePanelArea.y + gScorePanelOffsets[2] + r.top + dy};
    }
    COLORREF At(POINT p) { return PixelAfterPaint(p.x, p.y); }
    COLORREF SelectionPenColour()
    {
        HDC dc = GetDC(window.hwnd);
        HGDIOBJ old = SelectObject(dc, gSelectionPen);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 4, 0);
        SelectObject(dc, old);
        const COLORREF c = GetPixel(dc, 1, 0);
        ReleaseDC(window.hwnd, dc);
        return c;
    }
};

TEST_F(ResultBadgesTest, DecidedOutcomesOnly)
{
    struct Case {
        int game, match;
        COLORREF badge0, badge1;
        bool blue0, blue1;
    } const cases[] = {
        {0, 1, RGB(255, 255, 255), RGB(255, 255, 0), true, false},
        {1, 0, RGB(255, 255, 255), RGB(255, 255, 0), false, true},
        {0, 0, RGB(255, 255, 255), RGB(255, 255, 0), false, false},
    };
    const COLORREF blue = RGB(0, 0, 255);
    for (const Case& c : cases) {
        gGameOutcome = c.game;
        gMatchOutcome = c.match;
        EXPECT_EQ(At(BadgePoint(0, 2, 2)), c.badge0) << c.game << c.match;
        EXPECT_EQ(At(BadgePoint(1, 2, 2)), c.badge1) << c.game << c.match;
        EXPECT_EQ(At(BadgePoint(0, 0, 0)), RGB(0, 0, 0));
        EXPECT_EQ(At(BadgePoint(0, 3, -1)) == blue, c.blue0) << c.game << c.match;
        EXPECT_EQ(At(BadgePoint(1, 3, -1)) == blue, c.blue1) << c.game << c.match;
    }
    // The line through the middle of the match badge, in the selection pen.
    const RECT r1 = kResultBadgeRects[gTableSizeClass][1];
    EXPECT_EQ(At(BadgePoint(1, 2, (r1.bottom - r1.top) / 2)), SelectionPenColour());
    // Undecided, or the setting off: no badge.
    gMatchOutcome = kGameGoesOn;
    EXPECT_NE(At(BadgePoint(1, 2, 2)), RGB(255, 255, 0));
    gMatchOutcome = 0;
    gShowComputerResults = false;
    EXPECT_NE(At(BadgePoint(1, 2, 2)), RGB(255, 255, 0));
    EXPECT_NE(At(BadgePoint(0, 0, 0)), RGB(0, 0, 0));
}

// The East-West match total sits inside the panel, framed in the selection colour.
TEST_F(ResultBadgesTest, MatchTotalsShownInsideThePanel)
{
    gGameOutcome = kGameGoesOn;
    const POINT frame = BadgePoint(1, 0, -2 - (kTextLineHeightBySize[gTableSizeClass] + 2) / 2);
    EXPECT_LT(frame.y, gScorePanelArea.y + gScorePanelArea.height);
    EXPECT_GT(frame.y, gScorePanelArea.y + GetScoreRowY(gTableSizeClass, 4));
    EXPECT_EQ(At(frame), gSelectionColour);
    gComparisonMode = 0;
    EXPECT_NE(At(frame), gSelectionColour);
}

}  // namespace

namespace {

// A replay of the deal in a game after the counting deal was changed: the
// panel takes the score colour and the outcome shown is the replay's own.
TEST_F(ScorePanelPaintingTest, ChangedReplayTintsThePanelAndShowsItsOwnOutcome)
{
    window = table_scene::OpenTable(800, 600);
    table_scene::SetMoment(table_scene::kEndOfDeal, kClassique);
    SetFinishedDeal(kTeamNorthSouth, kDealMade);
    // The deal that counted gave East-West the game; the replay does not.
    gGameTotals[1] = GetGameTargetPoints() + 10;
    gDealScores[0] = 110, gDealScores[1] = 52;
    LOGBRUSH scoreBrush{};
    ASSERT_TRUE(GetObjectW(gScoreBackBrush, sizeof scoreBrush, &scoreBrush));
    const int x = gScorePanelArea.x + gScorePanelArea.width - 4;
    const int y = gScorePanelArea.y + GetScoreRowY(gTableSizeClass, 1) + 2;
    struct Case {
        bool replay, changed;
        int flag;
        COLORREF background;
        int awardedTeam;
        bool cup;
    } const cases[] = {
        {true, true, 1, scoreBrush.lbColor, kTeamNorthSouth, false},
        {true, false, 0, RGB(255, 255, 255), kTeamEastWest, true},
        {false, true, 0, RGB(255, 255, 255), kTeamEastWest, true},
    };
    for (const Case& c : cases) {
        gDealIsReplay = c.replay;
        gCountingDealSaved = c.changed;
        EXPECT_EQ(PixelAfterPaint(x, y), c.background) << c.replay << c.changed;
        EXPECT_EQ(gScorePanelShowsReplay, c.flag);
        bool cup = !c.cup;
        EXPECT_EQ(GetAwardedTeam(&cup), c.awardedTeam);
        EXPECT_EQ(cup, c.cup);
    }
    gDealIsReplay = gCountingDealSaved = 0;
    UpdateScorePanelReplayFlag();
    gGameTotals[1] = 0;
    gDealScores[0] = gDealScores[1] = 0;
}

// Pixels of one colour in the score columns between the top of row `first`
// and the bottom of row `last`.
int CountInRows(HWND hwnd, int first, int last, COLORREF colour)
{
    const int c = gTableSizeClass;
    const int left = gScorePanelArea.x + std::min(kScoreColumnWidthBySize[c], gScorePanelArea.width / 2) + 4;
    const int right = gScorePanelArea.x + gScorePanelArea.width - 4;
    const int top = gScorePanelArea.y + GetScoreRowY(c, first) - 4;
    const int bottom = gScorePanelArea.y + GetScoreRowY(c, last) + kTextLineHeightBySize[c] + 4;
    HDC dc = GetDC(hwnd);
    DrawScorePanel(dc);
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (GetPixel(dc, x, y) == colour) ++n;
    ReleaseDC(hwnd, dc);
    return n;
}

// Rows 5 to 8 only when the game totals count; the points in dispute in
// parentheses in row 7; the game winner's block framed in blue.
TEST_F(ScorePanelPaintingTest, GameTotalRows)
{
    window = table_scene::OpenTable(800, 600);
    table_scene::SetMoment(table_scene::kEndOfDeal, kClassique);
    SetFinishedDeal(kTeamNorthSouth, kDealLitige);
    gGameOutcome = kGameGoesOn;
    gPendingLitige = 0;
    const int black = CountInRows(window.hwnd, 5, 8, RGB(0, 0, 0));
    EXPECT_GT(black, 0);
    EXPECT_EQ(CountInRows(window.hwnd, 7, 7, RGB(255, 0, 0)), 0);
    gPendingLitige = 81;
    EXPECT_GT(CountInRows(window.hwnd, 7, 7, RGB(255, 0, 0)), 0);
    EXPECT_EQ(CountInRows(window.hwnd, 5, 8, RGB(0, 0, 255)), 0);
    gGameOutcome = 0;
    EXPECT_GT(CountInRows(window.hwnd, 5, 8, RGB(0, 0, 255)), 0);

    // A game in deals won on the deals, not on the points: no game totals.
    gRuleGameType.current = 1;
    gRuleWinOnPointsTotal.current = false;
    EXPECT_EQ(CountInRows(window.hwnd, 5, 8, RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountInRows(window.hwnd, 5, 8, RGB(255, 0, 0)), 0);
    EXPECT_EQ(CountInRows(window.hwnd, 5, 8, RGB(0, 0, 255)), 0);
    gRuleGameType.current = 0;
    gPendingLitige = 0;
    gGameOutcome = kGameGoesOn;
}

}  // namespace

namespace {

bool Meets(RECT a, RECT b)
{
    RECT both{};
    return IntersectRect(&both, &a, &b) != 0;
}

// At every size class the points of the trick in progress keep a box of
// their own, clear of the deal rows and of the game totals below them, and
// the row labels keep clear of the score columns' frames.
TEST_F(ScorePanelPaintingTest, TrickPointsAndRowLabelsKeepClearOfTheColumns)
{
    const POINT sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 900}, {1600, 1000}, {1920, 1080}, {2560, 1440}};
    bool seen[5] = {};
    for (POINT size : sizes) {
        window = table_scene::OpenTable(size.x, size.y);
        table_scene::SetMoment(table_scene::kTrick, kClassique);
        gShowPointsWon = true;
        gGameInProgress = 1;
        const int c = gTableSizeClass;
        seen[c] = true;
        ASSERT_TRUE(AreGameTotalsCounted());
        // The frames of the deal rows and of the game totals, as painted.
        const RECT top = GetScoreCellRect(1, 0), four = GetScoreCellRect(1, 4);
        const RECT five = GetScoreCellRect(1, 5), eight = GetScoreCellRect(1, 8);
        const RECT deal{top.left - 2, top.top - 1, top.right + 2, four.bottom + 1};
        const RECT game{five.left - 2, five.top - 1, five.right + 2, eight.bottom + 1};
        RECT box = GetTrickPointsBoxRect();
        InflateRect(&box, 2, 1);
        EXPECT_FALSE(Meets(box, deal)) << size.x << "x" << size.y;
        EXPECT_FALSE(Meets(box, game)) << size.x << "x" << size.y;
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, gScorePanelArea.width);
        EXPECT_LE(box.bottom, gScorePanelArea.height);
        // No dark pixel of a label within three pixels left of North-South's frame.
        HDC dc = GetDC(window.hwnd);
        DrawScorePanel(dc);
        const int frame = gScorePanelArea.x + GetScoreCellRect(0, 0).left - 2;
        int touching = 0;
        for (int row = 0; row < 9; ++row)
            for (int y = GetScoreRowY(c, row); y < GetScoreRowY(c, row) + kTextLineHeightBySize[c]; ++y)
                for (int x = frame - 3; x < frame; ++x) {
                    const COLORREF p = GetPixel(dc, x, gScorePanelArea.y + y);
                    if (GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100) ++touching;
                }
        ReleaseDC(window.hwnd, dc);
        EXPECT_EQ(touching, 0) << size.x << "x" << size.y;
        table_scene::CloseTable(window);
        window = {};
    }
    EXPECT_TRUE(seen[0] && seen[4]);
    gShowPointsWon = false;
    gCardPlayPhase = 0;
}

}  // namespace
