// The score panel, the result boxes after a complete deal and the awards.
#include <gtest/gtest.h>

#include "display/side_panel_layout.h"
#include "engine/deal_model.h"
#include "engine/score_panel.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/rule_options.h"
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

}  // namespace
