// Which trump King or Queen carries Belote or Rebelote, the preset and the
// switch of the player to move, the refusal of a Belote by the Queen, and the
// 20 points of a completed pair.
#include <gtest/gtest.h>

#include <string>

#include "ai/play/card_choice.h"
#include "display/table_tooltips.h"
#include "engine/belote.h"
#include "engine/belote_zones.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/rule_predicates.h"
#include "tests/display/table_scene_support.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine_fixture::Card;

// South is the user with a Hearts contract of his own and the move in the card play. The engine
// state is global, so SetUp writes each setting the tests depend on and a test may change them
// freely.
class BeloteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_fixture::ResetEngine(kClassique);
        gRuleBeloteAllowed.current = 1;
        gRuleBeloteByKing.current = 0;
        gAutoBelote = gAutoRebelote = true;
        gSouthByComputer = 0;
        gPlaySpeed = 1;
        gPaused = 0;
        gTrump = kHearts;
        gTaker = kSouth;
        gCardPlayPhase = 1;
        gCurrentPlayer = kSouth;
    }
    // ResetEngine is not called again here, so the seat is handed back to the computer for
    // whichever test runs next.
    void TearDown() override { gSouthByComputer = 1; }
    // South leads the trick (nothing played yet).
    void SouthToLead()
    {
        // An empty trick has no suit to follow, so South may open with a King or Queen. The
        // proposed card is set to -1 throughout so that no earlier proposal takes part in the
        // preset.
        engine_fixture::PlayTrickSoFar(kSouth, {});
        gCurrentPlayer = kSouth;
        gProposedCard = {-1, -1, -1};
    }
};

TEST_F(BeloteTest, PairAnnouncedWithTheSwitchGivesTwentyPoints)
{
    // The Ace of clubs is the control: it lies in the same hand as the pair but must not carry an
    // announcement.
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kClubs, kAce}});
    SouthToLead();
    PresetBeloteAnnouncement();
    EXPECT_EQ(gAnnounceBelote, 1);
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kQueen), kBeloteFirst);
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kClubs, kAce), kBeloteNone);

    // The Queen played with Belote, then the King can carry Rebelote.
    gPlayHistory[0] = {kSouth, kHearts, kQueen, kFlagBelote};
    // A played card keeps its owner in the table as the seat plus 10. History and table are
    // written together because the test bypasses the play itself.
    gTrueDeal[kHearts][kQueen] = kSouth + 10;
    // The first trick fills entries 0 to 3, so at position 5 the Queen in entry 0 belongs to an
    // earlier trick.
    gPlayPosition = 5;
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kKing), kBeloteSecond);
    // The honour passed here is the one already played, the Queen, not the King about to follow.
    EXPECT_EQ(WasOtherHonourAnnounced(kHearts, kQueen), 1);
    gAnnounceBelote = 1;
    gChosenCard.suit = kHearts;
    gChosenCard.slot = kKing;
    // The flag needs both the card's status and the switch: the King is second of the pair, so it
    // gets Rebelote with the switch at 1 and no flag with it at 0.
    SetChosenCardBeloteFlags();
    EXPECT_EQ(gChosenCard.flags, kFlagRebelote);
    gAnnounceBelote = 0;
    SetChosenCardBeloteFlags();
    EXPECT_EQ(gChosenCard.flags, 0u);

    // Without the Belote bit on the first honour, the pair is lost.
    gPlayHistory[0].flags = 0;
    // The Queen still stands as played by South; the cleared bit alone turns the answer from
    // second to none.
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kKing), kBeloteNone);
}

TEST_F(BeloteTest, StatusByContract)
{
    struct Row {
        int trump;
        int suit;
        int status;
    };
    const Row rows[] = {
        {kHearts, kHearts, kBeloteFirst}, {kHearts, kSpades, kBeloteNone}, {kAllTrump, kSpades, kBeloteFirst},
        {kAllTrump, kClubs, kBeloteFirst}, {kNoTrump, kHearts, kBeloteNone},
    };
    for (const Row& row : rows) {
        // Suits run from 0 to 3, so the last digit of the trace is the suit and the rest is the
        // trump.
        SCOPED_TRACE(row.trump * 10 + row.suit);
        // GiveCards only adds cards, so the table is emptied before each row.
        ClearTrueDeal();
        gTrump = row.trump;
        // South holds all four pairs, which leaves the contract as the only reason for a row's
        // answer to differ.
        for (int suit = 0; suit < 4; ++suit) engine_fixture::GiveCards(kSouth, {{suit, kKing}, {suit, kQueen}});
        EXPECT_EQ(GetBeloteStatusOfCard(kSouth, row.suit, kKing), row.status);
    }
    // A King of trumps whose Queen is in another hand.
    ClearTrueDeal();
    // The last row of the table left no-trump behind, which would give no Belote for the wrong
    // reason.
    gTrump = kHearts;
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}});
    engine_fixture::GiveCards(kEast, {{kHearts, kQueen}});
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kKing), kBeloteNone);
    // Belote not allowed.
    gRuleBeloteAllowed.current = 0;
    // The table has one owner per card, so this takes the Queen from East and completes South's
    // pair. The answer can then be none only because the rule is off.
    engine_fixture::GiveCards(kSouth, {{kHearts, kQueen}});
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kKing), kBeloteNone);
}

TEST_F(BeloteTest, PresetFollowsTheSuitToPlayAndTheSettings)
{
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kClubs, kSeven}});
    const int before = GetPreviousPlayer(kSouth);
    engine_fixture::GiveCards(before, {{kClubs, kAce}, {kHearts, kSeven}});
    // The player before South leads clubs: South must follow and cannot start the pair.
    engine_fixture::PlayTrickSoFar(before, {{kClubs, kAce}});
    // PlayTrickSoFar has to pass the move on to South. With the Seven of clubs in hand he must
    // follow, so neither heart honour can be played.
    ASSERT_EQ(gCurrentPlayer, kSouth);
    gProposedCard = {-1, -1, -1};
    PresetBeloteAnnouncement();
    EXPECT_EQ(gAnnounceBelote, 0);

    SouthToLead();
    // South leads again and could start the pair, so the automatic setting alone holds the switch
    // at 0.
    gAutoBelote = false;
    PresetBeloteAnnouncement();
    EXPECT_EQ(gAnnounceBelote, 0);
    gAutoBelote = true;
    gSouthByComputer = 1;  // the computer decides for itself
    PresetBeloteAnnouncement();
    EXPECT_EQ(gAnnounceBelote, 0);
}

TEST_F(BeloteTest, SwitchToggledByTheKeyOnlyWhenTheUserPlays)
{
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}, {kHearts, kQueen}});
    SouthToLead();
    gAnnounceBelote = 0;
    // With the last argument at 1 the call comes from the key and the point is ignored, which is
    // why 0, 0 will do. The result says whether the switch was turned.
    EXPECT_EQ(ToggleBeloteAnnouncement(0, 0, 1), 1);
    EXPECT_EQ(gAnnounceBelote, 1);
    // A click outside the seat's zone is not taken.
    gBeloteZones[kSouth] = {10, 10, 30, 30};
    // The zone spans 10 to 30 both ways: 50, 50 misses it and leaves the switch at 1, while 15, 15
    // hits it and turns it to 0.
    EXPECT_EQ(ToggleBeloteAnnouncement(50, 50, 0), 0);
    EXPECT_EQ(ToggleBeloteAnnouncement(15, 15, 0), 1);
    EXPECT_EQ(gAnnounceBelote, 0);
    gTrump = kNoTrump;
    EXPECT_EQ(ToggleBeloteAnnouncement(0, 0, 1), 0);
    gTrump = kHearts;
    gSouthByComputer = 1;
    EXPECT_EQ(ToggleBeloteAnnouncement(0, 0, 1), 0);
}

TEST_F(BeloteTest, BeloteByTheKingRefusesTheQueen)
{
    gRuleBeloteByKing.current = 1;
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}, {kHearts, kQueen}});
    SouthToLead();
    gAnnounceBelote = 1;
    gChosenCard.suit = kHearts;
    gChosenCard.slot = kQueen;
    SetChosenCardBeloteFlags();
    // The refusal concerns a Queen that carries Belote, so the flag must be in place before
    // legality is checked.
    ASSERT_EQ(gChosenCard.flags, kFlagBelote);
    int text = kTextNone;
    CheckCardLegality(text);
    EXPECT_EQ(text, 30129);
    gChosenCard.slot = kKing;
    SetChosenCardBeloteFlags();
    // The text is cleared again so that the Queen's refusal cannot be read as the King's result.
    text = kTextNone;
    CheckCardLegality(text);
    EXPECT_EQ(text, kTextNone);
}

TEST_F(BeloteTest, ZoneTooltipNamesThePair)
{
    wchar_t text[256];
    GetBeloteZoneTooltipText(text, 256, kBeloteTooltipSuit);
    const std::wstring suitText(text);
    EXPECT_NE(suitText.find(L"Pour annoncer Belote ou Rebelote\n"), std::wstring::npos);
    EXPECT_NE(suitText.find(L"(blanc = ne pas annoncer)"), std::wstring::npos);
    GetBeloteZoneTooltipText(text, 256, kBeloteTooltipAllTrump);
    EXPECT_NE(std::wstring(text).find(L"de la même couleur"), std::wstring::npos);
    // Eight characters leave room for seven and the terminator: a long text is cut, not written
    // past the buffer.
    wchar_t small[8];
    GetBeloteZoneTooltipText(small, 8, kBeloteTooltipSuit);
    EXPECT_EQ(std::wstring(small).size(), 7u);
}

// The zones painted beside the hands during the card play: South to play in
// a Hearts contract, a trick under way.
class BeloteZonePaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = table_scene::OpenTable(800, 600);
        table_scene::SetMoment(table_scene::kTrick, kClassique);
        CreateTableTooltips();
        gRuleBeloteAllowed.current = 1;
        gSouthByComputer = 0;
        gPaused = 0;
        gPlaySpeed = 1;
        gReviewMode = 0;
        gAutoPlaySingleChoice = false;
        gLegalCardCount = 5;
        // No recorded step lies beyond the current position, so South's move is still to be made.
        gPlayStepsRecorded = gPlayPosition;
        gCurrentPlayer = kSouth;
        gAnnounceBelote = 0;
        gHelpMode = false;
        gScreenTooltips = false;
    }
    void TearDown() override
    {
        // The tooltips go before the window, the reverse of the order in SetUp.
        DestroyTableTooltips();
        table_scene::CloseTable(window);
        gHelpMode = false;
        gScreenTooltips = false;
        gSouthByComputer = 1;
        gCardPlayPhase = 0;
        gAnnounceBelote = 0;
    }
    // A point of the zone clear of its letter: near the end away from the label.
    POINT Inside(int seat) const
    {
        const SeatRects& m = gSeatMarkers;
        return {m.x[seat] + 2, m.y[seat] + 2};
    }
    // Draws first and reads afterwards on the same device context, so the colour belongs to the
    // current state of the globals. Some tests call it for the drawing alone.
    COLORREF PixelAfterDraw(int seat)
    {
        HDC dc = GetDC(window.hwnd);
        DrawBeloteZones(dc);
        const POINT p = Inside(seat);
        const COLORREF c = GetPixel(dc, p.x, p.y);
        ReleaseDC(window.hwnd, dc);
        return c;
    }
    // What a brush paints at the seat's point, on the same device context.
    COLORREF BrushPixel(int seat, HBRUSH brush)
    {
        // The expected colour is read back from the device rather than taken from the brush, so
        // any rounding of colours by the device affects both sides of a comparison alike.
        HDC dc = GetDC(window.hwnd);
        const POINT p = Inside(seat);
        RECT r{p.x, p.y, p.x + 1, p.y + 1};
        FillRect(dc, &r, brush);
        const COLORREF c = GetPixel(dc, p.x, p.y);
        r = {gSeatMarkers.x[seat], gSeatMarkers.y[seat], gSeatMarkers.x[seat] + gSeatMarkers.widths[seat],
             gSeatMarkers.y[seat] + gSeatMarkers.heights[seat]};
        // The whole marker is blackened once the colour is read. Otherwise the sample itself would
        // still be there and a draw that painted nothing would pass.
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(window.hwnd, dc);
        return c;
    }
    static int ToolCount(HWND tip) { return static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)); }
    static int FirstToolId(HWND tip)
    {
        TOOLINFOW t{};
        t.cbSize = sizeof t;
        // Tool 0 is the first one; the message returns zero when there is none, which gives -1.
        // The structure's size must be set before the call.
        if (!SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&t))) return -1;
        return static_cast<int>(t.uId);
    }
    table_scene::Window window;
};

TEST_F(BeloteZonePaintingTest, ZoneOfThePlayerToMoveShowsTheSwitch)
{
    ASSERT_EQ(IsBeloteZoneShown(), 1);
    struct Case {
        int announce;
        bool help;
        HBRUSH face;
    } const cases[] = {
        {1, false, gSelectionBrush},
        {0, false, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))},
        {0, true, gTouchTooltipBrush},
    };
    for (const Case& c : cases) {
        gAnnounceBelote = static_cast<std::uint8_t>(c.announce);
        gHelpMode = c.help;
        // The sample is taken before the draw because BrushPixel leaves the marker black.
        const COLORREF expected = BrushPixel(kSouth, c.face);
        EXPECT_EQ(PixelAfterDraw(kSouth), expected) << c.announce << " " << c.help;
    }
    // The click test sees the painted rectangle.
    const POINT p = Inside(kSouth);
    // Drawing also stores the zone's rectangle, taken from the seat marker, and the click test
    // relies on it.
    EXPECT_EQ(gBeloteZones[kSouth].left, gSeatMarkers.x[kSouth]);
    EXPECT_EQ(gBeloteZones[kSouth].bottom, gSeatMarkers.y[kSouth] + gSeatMarkers.heights[kSouth]);
    gAnnounceBelote = 0;
    EXPECT_EQ(ToggleBeloteAnnouncement(p.x, p.y, 0), 1);
    EXPECT_EQ(gAnnounceBelote, 1);
}

TEST_F(BeloteZonePaintingTest, OtherSeatsAndHiddenZonesAreErased)
{
    gAnnounceBelote = 1;
    // Without a label brush the light grey stock brush is the background. West is not to move, so
    // his marker shows it even with the switch on.
    const COLORREF label = BrushPixel(kWest, gLabelBrush ? gLabelBrush : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_EQ(PixelAfterDraw(kWest), label);
    // No-trump, a closing step, or a computer to play: nothing to announce.
    const COLORREF southLabel = BrushPixel(kSouth, gLabelBrush ? gLabelBrush : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    gTrump = kNoTrump;
    EXPECT_EQ(PixelAfterDraw(kSouth), southLabel);
    gTrump = kHearts;
    gSouthByComputer = 1;
    EXPECT_EQ(PixelAfterDraw(kSouth), southLabel);
    gSouthByComputer = 0;
    // South's zone must be visible again here, or the erasing below would have nothing to remove.
    ASSERT_NE(PixelAfterDraw(kSouth), southLabel);
    HDC dc = GetDC(window.hwnd);
    EraseBeloteZones(dc);
    const POINT p = Inside(kSouth);
    EXPECT_EQ(GetPixel(dc, p.x, p.y), southLabel);
    ReleaseDC(window.hwnd, dc);
}

// In review the computer's own call frames the zone when the switch differs.
TEST_F(BeloteZonePaintingTest, ReviewShowsTheComputersCall)
{
    gReviewMode = 1;
    gSouthByComputer = 1;
    gPaused = 1;
    // In review the zone stays shown although the game is paused and the computer plays South.
    ASSERT_EQ(IsBeloteZoneShown(), 1);
    const SeatRects& m = gSeatMarkers;
    auto frameAt = [&] {
        HDC dc = GetDC(window.hwnd);
        DrawBeloteZones(dc);
        // One pixel in from the left edge, at half the height, the point lies on the frame: a
        // marker 20 high is read at row 10.
        const COLORREF c = GetPixel(dc, m.x[kSouth] + 1, m.y[kSouth] + m.heights[kSouth] / 2);
        ReleaseDC(window.hwnd, dc);
        return c;
    };
    gAnnounceBelote = 0;
    gChosenCardBeloteCall = 1;
    // The frame takes the colour of the computer's call, not of the switch: selection colour when
    // it would announce, white when it would not.
    EXPECT_EQ(frameAt(), gSelectionColour);
    gAnnounceBelote = 1;
    gChosenCardBeloteCall = 0;
    EXPECT_EQ(frameAt(), RGB(255, 255, 255));
    gChosenCardBeloteCall = 1;   // the same call: no second frame over the selection
    EXPECT_EQ(frameAt(), BrushPixel(kSouth, gSelectionBrush));
    // TearDown leaves the computer's call and the review mode alone, so they are put back here.
    gChosenCardBeloteCall = 0;
    gReviewMode = 0;
}

TEST_F(BeloteZonePaintingTest, TooltipFollowsTheSettingAndTheContract)
{
    PixelAfterDraw(kSouth);
    EXPECT_EQ(ToolCount(gBeloteZoneTooltip), 0);
    EXPECT_FALSE(gTooltipActive[TooltipIndex(gBeloteZoneTooltip)]);
    gScreenTooltips = true;
    PixelAfterDraw(kSouth);
    EXPECT_EQ(ToolCount(gBeloteZoneTooltip), 1);
    EXPECT_EQ(FirstToolId(gBeloteZoneTooltip), kBeloteTooltipSuit);
    EXPECT_TRUE(gTooltipActive[TooltipIndex(gBeloteZoneTooltip)]);
    gTrump = kAllTrump;
    PixelAfterDraw(kSouth);
    // The all-trump tool replaces the suit tool; a count of 2 would mean the old one had stayed
    // registered.
    EXPECT_EQ(ToolCount(gBeloteZoneTooltip), 1);
    EXPECT_EQ(FirstToolId(gBeloteZoneTooltip), kBeloteTooltipAllTrump);
    HDC dc = GetDC(window.hwnd);
    EraseBeloteZones(dc);
    ReleaseDC(window.hwnd, dc);
    // Erasing the zones also switches their tooltip off, so none appears over an empty marker.
    EXPECT_FALSE(gTooltipActive[TooltipIndex(gBeloteZoneTooltip)]);
    gTrump = kHearts;
}

}  // namespace
