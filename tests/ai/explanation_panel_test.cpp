// The explanation panel after a card decision and after a bid decision: the
// paragraph shown word for word, the framed box on the table, an empty box
// once the auction has ended, and a picture of each in the test output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/bidding/bid_choice.h"
#include "ai/play/follow_rules.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/explanation_panel.h"
#include "ai/rules/explanation_text.h"
#include "display/side_panel_layout.h"
#include "display/table_painters.h"
#include "engine/rule_predicates.h"
#include "tests/ai/bid_deal_fixture.h"
#include "tests/ai/card_rule_fixture.h"
#include "tests/display/table_scene_support.h"

namespace {

std::string OutputPath(const std::string& name)
{
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// The text box on the window.
RECT BoxOnWindow()
{
    RECT box = GetExplanationBoxRect(gTableSizeClass);
    OffsetRect(&box, gScorePanelArea.x + gScorePanelOffsets[0], gScorePanelArea.y);
    return box;
}

// Pixels that are not white inside the paragraph's area.
int InkInBox(HWND hwnd)
{
    const RECT box = BoxOnWindow();
    int ink = 0;
    for (int y = box.top + 7; y < box.bottom - 7; ++y)
        for (int x = box.left + 7; x < box.right - 7; ++x)
            if (HeadlessPixel(hwnd, x, y) != RGB(255, 255, 255)) ++ink;
    return ink;
}

void PaintPanel(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    DrawExplanationPanel(dc);
    ReleaseDC(hwnd, dc);
}

COLORREF SelectionColour()
{
    LOGBRUSH brush{};
    GetObjectW(gSelectionBrush, sizeof brush, &brush);
    return brush.lbColor;
}

// The framed box: white inside, the selection colour two and three pixels in.
void ExpectFramedBox(HWND hwnd)
{
    const RECT box = BoxOnWindow();
    const COLORREF gSelectionColour = SelectionColour();
    const int middle = (box.top + box.bottom) / 2;
    EXPECT_EQ(HeadlessPixel(hwnd, box.left + 2, middle), gSelectionColour);
    EXPECT_EQ(HeadlessPixel(hwnd, box.left + 3, middle), gSelectionColour);
    EXPECT_EQ(HeadlessPixel(hwnd, box.right - 4, middle), gSelectionColour);
    EXPECT_EQ(HeadlessPixel(hwnd, box.right - 6, box.bottom - 6), RGB(255, 255, 255));
}

class ExplanationPanelCard : public card_rule_fixture::CardRuleTest {
protected:
    void TearDown() override
    {
        table_scene::CloseTable(window);
        gCardPlayPhase = 0;
        ClearExplanations();
    }
    table_scene::Window window;
};

// East follows in clubs with three small cards that cannot win: the follow
// list's last rule takes them all and the deal picks one.
TEST_F(ExplanationPanelCard, ShowsTheRuleAndTheRandomPickOfACardDecision)
{
    window = table_scene::OpenTable(800, 600);
    gTrickMaster = kWest;
    gPartnerAskedSupport = 1;
    gTrumpsInHands = 5;
    for (int slot : {kSeven, kEight, kNine}) Set(AddCard(kClubs, slot), kCardFieldOutlook, 4);
    RunFollowSuitRules();
    ASSERT_EQ(Explanations(), (std::vector<int>{20560, kExplainRandomCard}));
    gCardPlayPhase = 1;
    PaintPanel(window.hwnd);
    EXPECT_EQ(std::wstring(gExplanationText),
              L"Fournir en donnant le minimum de points \u00e0 l'adversaire. "
              L"Choix al\u00e9atoire d'une des cartes possibles.");
    ExpectFramedBox(window.hwnd);
    EXPECT_GT(InkInBox(window.hwnd), 100);
    EXPECT_TRUE(HeadlessWritePng(window.hwnd, OutputPath("explanation_panel_card.png")));
}

class ExplanationPanelBid : public ::testing::Test {
protected:
    void TearDown() override
    {
        table_scene::CloseTable(window);
        gBiddingPhase = 0;
        ClearExplanations();
    }
    table_scene::Window window;
};

// The partner opened 90 in hearts and the opponents overcall 110 in spades:
// holding the belote in hearts and one ace, South shows the ace raised by
// the belote, and the panel tells the meaning of that bid.
TEST_F(ExplanationPanelBid, ShowsTheMeaningOfTheChosenBid)
{
    window = table_scene::OpenTable(800, 600);
    bid_fixture::Auction a;
    a.variant = kCoinchee;
    a.hand = {{kHearts, kNine}, {kHearts, kKing}, {kHearts, kQueen}, {kClubs, kAce}, {kDiamonds, kEight}};
    a.position = 2;
    a.bids = {kBidHearts, kBidSpades};
    a.values = {11, 13};
    bid_fixture::Setup(a);
    ChooseComputerBid();
    ASSERT_GE(gExplanationCount, 1);
    PaintPanel(window.hwnd);
    ASSERT_EQ(gChosenBidCode, kBidHearts);
    ASSERT_EQ(gChosenBidValue, 14);
    ASSERT_EQ(std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount),
              (std::vector<int>{kExplainBidMeaning, 21016}));
    EXPECT_EQ(std::wstring(gExplanationText),
              L"Ench\u00e8re de r\u00e9ponse. Promet 1 as. "
              L"Ench\u00e8re codifi\u00e9e augment\u00e9e de 20 gr\u00e2ce \u00e0 la belote.");
    ExpectFramedBox(window.hwnd);
    EXPECT_GT(InkInBox(window.hwnd), 100);
    EXPECT_TRUE(HeadlessWritePng(window.hwnd, OutputPath("explanation_panel_bid.png")));
}

// Once the auction's end is recorded, and outside the auction and the play,
// the box keeps its frame and shows no reasons.
TEST_F(ExplanationPanelBid, EmptyBoxAfterTheAuctionAndBetweenDeals)
{
    window = table_scene::OpenTable(800, 600);
    bid_fixture::Auction a;
    a.variant = kCoinchee;
    a.hand = {{kHearts, kNine}, {kHearts, kKing}, {kHearts, kQueen}, {kClubs, kAce}, {kDiamonds, kEight}};
    a.position = 4;
    a.bids = {kBidHearts, kBidPass, kBidPass, kBidPass};
    a.values = {11};
    bid_fixture::Setup(a);
    gBidRecords[4] = {kNone, kBidEndMarker, kNone};
    ASSERT_EQ(IsBiddingEndReached(), 1);
    SetExplanation(21016);
    PaintPanel(window.hwnd);
    ExpectFramedBox(window.hwnd);
    EXPECT_EQ(InkInBox(window.hwnd), 0);
    EXPECT_TRUE(HeadlessWritePng(window.hwnd, OutputPath("explanation_panel_after_auction.png")));
    gBiddingPhase = 0;
    PaintPanel(window.hwnd);
    ExpectFramedBox(window.hwnd);
    EXPECT_EQ(InkInBox(window.hwnd), 0);
}

}  // namespace
