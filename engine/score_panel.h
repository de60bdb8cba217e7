// The end-of-deal sounds and the result words of the score panel and of the
// result boxes on the table.
#pragma once

// The sound that greets the end of the deal, -1 none.
int GetEndOfDealSound(bool voidDeal);
void PlayEndOfDealSound(bool voidDeal);
// The sound after a comparison replay, -1 none.
int GetComparisonSound();
void PlayComparisonSound();
int IsComparisonShown();
// The text id of the result word of the deal in the deal box (32001 made,
// 32005 litige, 32004 down, 32007 made capot), 0 before the end.
int GetDealResultWordId();
// The made contract was a capot: the opponents took no trick.
int IsMadeCapot();
