// The explanation list and the paragraph composed from it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ai/rules/explanation_list.h"
#include "ai/rules/explanation_text.h"
#include "engine/deal_model.h"
#include "resources/text_lookup.h"

namespace {

// Checks the list of explanation ids, the condition for showing the panel, and the paragraph
// composed from the list. Ids collect in a global array with a count, and ComposeExplanationText
// looks each one up and writes the joined text to a global buffer. Because list, phase flags and
// texts are shared by the whole program, the tests start a fresh list with SetExplanation and
// clear or restore what they changed.
TEST(ExplanationListTest, SetAddClearAndCapacity) {
  SetExplanation(20501);
  AddCardHighlightNote();
  EXPECT_EQ(gExplanationCount, 2);
  EXPECT_EQ(gExplanationIds[1], kExplainCardHighlight);
  // Setting drops both earlier entries, so the next note lands at index 1 again.
  SetExplanation(21001);
  AddBidHighlightNote();
  EXPECT_EQ(gExplanationCount, 2);
  EXPECT_EQ(gExplanationIds[0], 21001);
  EXPECT_EQ(gExplanationIds[1], kExplainBidHighlight);
  ClearExplanations();
  // The five ids past the capacity are dropped, and the ones already stored stay.
  for (int i = 0; i < kExplanationCapacity + 5; ++i) AddExplanation(20600 + i);
  EXPECT_EQ(gExplanationCount, kExplanationCapacity);
  EXPECT_EQ(gExplanationIds[kExplanationCapacity - 1], 20600 + kExplanationCapacity - 1);
  ClearExplanations();
  EXPECT_EQ(gExplanationCount, 0);
}

TEST(ExplanationListTest, PanelShownOnlyInExplanationModeDuringBiddingOrPlay) {
  struct Case {
    int mode;
    std::uint8_t bidding, playing;
    int shown;
  };
  // Mode 2 shows the panel in either phase but not outside both; modes 1 and 0 hide it even during
  // a phase.
  const Case cases[] = {{2, 1, 0, 1}, {2, 0, 1, 1}, {2, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}};
  const int savedMode = gInfoPanelMode;
  const std::uint8_t savedBidding = gBiddingPhase, savedPlaying = gCardPlayPhase;
  for (const Case& c : cases) {
    gInfoPanelMode = c.mode;
    gBiddingPhase = c.bidding;
    gCardPlayPhase = c.playing;
    // The casts make the flags print as numbers, since a uint8_t streams as a character.
    EXPECT_EQ(IsExplanationPanelShown(), c.shown) << c.mode << int(c.bidding) << int(c.playing);
  }
  gInfoPanelMode = savedMode;
  gBiddingPhase = savedBidding;
  gCardPlayPhase = savedPlaying;
}

class ExplanationTextTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBuiltInTextsForTest(&texts_, nullptr); }
  void TearDown() override {
    // Detaches the map before the fixture that owns it is destroyed.
    SetBuiltInTextsForTest(nullptr, nullptr);
    ClearExplanations();
  }
  std::map<int, std::wstring> texts_ = {
      {20540, L"Fournir la plus grosse carte ma\u00eetresse non connue du partenaire."},
      {20503, L"Choix al\u00e9atoire d'une des cartes possibles."},
      {21017, L"Prendre."},
      {21110, L"never shown"},
      {20700, std::wstring(300, L'x')},
  };
};

TEST_F(ExplanationTextTest, TextsAreJoinedBySingleSpaces) {
  SetExplanation(20540);
  AddExplanation(20503);
  ComposeExplanationText(false);
  EXPECT_EQ(std::wstring(gExplanationText), texts_[20540] + L" " + texts_[20503]);
}

TEST_F(ExplanationTextTest, IdsWithoutTextAddOnlyTheirSeparator) {
  SetExplanation(kExplainNoText);
  AddExplanation(20540);
  AddExplanation(20606);  // no text
  ComposeExplanationText(false);
  // Three ids give two separators, whether or not an id has text.
  EXPECT_EQ(std::wstring(gExplanationText), L" " + texts_[20540] + L" ");
}

TEST_F(ExplanationTextTest, BiddingPhaseSkipsIdsPastTheMeaning) {
  SetExplanation(21017);
  AddExplanation(21110);
  ComposeExplanationText(true);
  // The skipped id still leaves its separator, hence the trailing space.
  EXPECT_EQ(std::wstring(gExplanationText), L"Prendre. ");
  ComposeExplanationText(false);
  EXPECT_EQ(std::wstring(gExplanationText), L"Prendre. never shown");
}

TEST_F(ExplanationTextTest, LongParagraphIsCutAndTerminated) {
  SetExplanation(20700);
  AddExplanation(20700);
  ComposeExplanationText(false);
  // The whole paragraph would be 300 + 1 + 300 = 601 characters; the cut keeps the last place of
  // the buffer for the terminator.
  EXPECT_EQ(std::wstring(gExplanationText).size(), static_cast<size_t>(kExplanationTextChars - 1));
}

}  // namespace
