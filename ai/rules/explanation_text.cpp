#include "ai/rules/explanation_text.h"

#include <string>

#include "ai/bidding/bid_meaning_text.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/rules/explanation_list.h"
#include "engine/deal_model.h"
#include "resources/text_lookup.h"

wchar_t gExplanationText[kExplanationTextChars] = {};

namespace {

int gTextLength = 0;

void Append(const std::wstring& text) {
  for (wchar_t c : text) {
    if (gTextLength >= kExplanationTextChars - 1) break;
    gExplanationText[gTextLength++] = c;
  }
  gExplanationText[gTextLength] = L'\0';
}

// The conventional meaning of the bid the computer chose for the player to
// bid, at the auction's current position.
void AppendChosenBidMeaning() {
  gBidMeaning = gChosenBidMeaning;
  SetDescribedBid(gBidPosition, gCurrentPlayer, gChosenBidCode, gChosenBidValue, false);
  std::wstring meaning;
  DescribeBidMeaning(meaning, 0);
  Append(meaning);
}

}  // namespace

void ComposeExplanationText(bool biddingPhase) {
  gTextLength = 0;
  gExplanationText[0] = L'\0';
  for (int i = 0; i < gExplanationCount; ++i) {
    if (i > 0) Append(L" ");
    int id = gExplanationIds[i];
    // The meaning of the chosen bid is composed by the bidding's own text; the
    // ids past it name no text.
    if (biddingPhase && id == kExplainBidMeaning) {
      AppendChosenBidMeaning();
      continue;
    }
    if (biddingPhase && id > kExplainBidMeaning) continue;
    std::wstring text;
    if (LoadBuiltInText(id, text)) Append(text.substr(0, kExplanationTextChars));
  }
}
