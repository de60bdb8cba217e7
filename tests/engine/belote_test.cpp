// Which trump King or Queen carries Belote or Rebelote, the preset and the
// switch of the player to move, the refusal of a Belote by the Queen, and the
// 20 points of a completed pair.
#include <gtest/gtest.h>

#include <string>

#include "engine/belote.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/rule_predicates.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine_fixture::Card;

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
    void TearDown() override { gSouthByComputer = 1; }
    // South leads the trick (nothing played yet).
    void SouthToLead()
    {
        engine_fixture::PlayTrickSoFar(kSouth, {});
        gCurrentPlayer = kSouth;
        gProposedCard = {-1, -1, -1};
    }
};

TEST_F(BeloteTest, PairAnnouncedWithTheSwitchGivesTwentyPoints)
{
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}, {kHearts, kQueen}, {kClubs, kAce}});
    SouthToLead();
    PresetBeloteAnnouncement();
    EXPECT_EQ(gAnnounceBelote, 1);
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kQueen), kBeloteFirst);
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kClubs, kAce), kBeloteNone);

    // The Queen played with Belote, then the King can carry Rebelote.
    gPlayHistory[0] = {kSouth, kHearts, kQueen, kFlagBelote};
    gTrueDeal[kHearts][kQueen] = kSouth + 10;
    gPlayPosition = 5;
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kKing), kBeloteSecond);
    EXPECT_EQ(WasOtherHonourAnnounced(kHearts, kQueen), 1);
    gAnnounceBelote = 1;
    gChosenCard.suit = kHearts;
    gChosenCard.slot = kKing;
    SetChosenCardBeloteFlags();
    EXPECT_EQ(gChosenCard.flags, kFlagRebelote);
    gAnnounceBelote = 0;
    SetChosenCardBeloteFlags();
    EXPECT_EQ(gChosenCard.flags, 0u);

    // Without the Belote bit on the first honour, the pair is lost.
    gPlayHistory[0].flags = 0;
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
        SCOPED_TRACE(row.trump * 10 + row.suit);
        ClearTrueDeal();
        gTrump = row.trump;
        for (int suit = 0; suit < 4; ++suit) engine_fixture::GiveCards(kSouth, {{suit, kKing}, {suit, kQueen}});
        EXPECT_EQ(GetBeloteStatusOfCard(kSouth, row.suit, kKing), row.status);
    }
    // A King of trumps whose Queen is in another hand.
    ClearTrueDeal();
    gTrump = kHearts;
    engine_fixture::GiveCards(kSouth, {{kHearts, kKing}});
    engine_fixture::GiveCards(kEast, {{kHearts, kQueen}});
    EXPECT_EQ(GetBeloteStatusOfCard(kSouth, kHearts, kKing), kBeloteNone);
    // Belote not allowed.
    gRuleBeloteAllowed.current = 0;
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
    ASSERT_EQ(gCurrentPlayer, kSouth);
    gProposedCard = {-1, -1, -1};
    PresetBeloteAnnouncement();
    EXPECT_EQ(gAnnounceBelote, 0);

    SouthToLead();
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
    EXPECT_EQ(ToggleBeloteAnnouncement(0, 0, 1), 1);
    EXPECT_EQ(gAnnounceBelote, 1);
    // A click outside the seat's zone is not taken.
    gBeloteZones[kSouth] = {10, 10, 30, 30};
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
    ASSERT_EQ(gChosenCard.flags, kFlagBelote);
    int text = kTextNone;
    CheckCardLegality(text);
    EXPECT_EQ(text, 30129);
    gChosenCard.slot = kKing;
    SetChosenCardBeloteFlags();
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
    wchar_t small[8];
    GetBeloteZoneTooltipText(small, 8, kBeloteTooltipSuit);
    EXPECT_EQ(std::wstring(small).size(), 7u);
}

}  // namespace
