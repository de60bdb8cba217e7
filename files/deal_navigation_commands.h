// Moving among the deals of the open deal file, and the states of the file
// and navigation commands.
#pragma once

void GoToPreviousDeal();
void GoToNextDeal();
void GoToFirstDeal();
void GoToLastDeal();
void GoBackTenDeals();
void GoForwardTenDeals();
// A given number (scroll thumb, deal-number box): taken within 1..count,
// loaded without applying the file's presentation.
void GoToDealNumber(int number);
// The text typed in a deal-number box: empty keeps the deal, above the count
// the last, 0 the first.
void GoToTypedDealNumber(const wchar_t* typed);
// Scroll codes of the deal scroll bar (position for the thumb codes).
void OnDealScrollBar(int code, int position);
// A wheel turn of at least one notch moves one deal.
void OnDealMouseWheel(int wheelDelta);
void ApplyPresentationOnDealChange();
void UpdateDealNavigationCommands();
void UpdateDealFileCommands();
// The deal scroll bar: its range and thumb from the open file, shown only in
// deal-file mode, enabled with more than one deal.
void UpdateDealScrollBar();
