// The reasons of the last decision of a computer player: a short list of text
// ids, filled by the choosers and shown by the explanation panel.
#pragma once

// Holds every id one decision can record: up to 20 ids of the deciding rule
// plus the choosers' own notes. Ids beyond it are dropped, never written past.
constexpr int kExplanationCapacity = 32;

// Ids the choosers use themselves.
constexpr int kExplainNoText = 20500;          // placeholder that shows nothing
constexpr int kExplainSingleCard = 20501;
constexpr int kExplainCardHighlight = 20502;
constexpr int kExplainRandomCard = 20503;
constexpr int kExplainCardError = 20504;
constexpr int kExplainSingleBid = 21001;
constexpr int kExplainBidHighlight = 21002;
constexpr int kExplainRandomBid = 21003;
constexpr int kExplainBidError = 21004;
constexpr int kExplainBidMeaning = 21109;      // composed from the chosen bid's meaning

extern int gExplanationCount;
extern int gExplanationIds[kExplanationCapacity];

void SetExplanation(int id);
void AddExplanation(int id);
void ClearExplanations();
void AddCardHighlightNote();
void AddBidHighlightNote();

// True when the side panel shows explanations (info-panel mode 2) and the deal
// is in its bidding or card-play phase.
int IsExplanationPanelShown();
