// The paragraph the explanation panel shows: the texts of the explanation
// list joined by single spaces.
#pragma once

constexpr int kExplanationTextChars = 400;
// The composed paragraph, always terminated; longer text is cut.
extern wchar_t gExplanationText[kExplanationTextChars];

// Composes gExplanationText from the list. From the second id on, a space
// comes first; an id without a text (20500, an unknown id) adds only that
// space. In the bidding phase ids above 21109 add only their space, and 21109
// stands for the chosen bid's meaning, which the bid-meaning text supplies.
void ComposeExplanationText(bool biddingPhase);
