#include "engine/bidding_box.h"

#include "engine/deal_model.h"

BidChoice gChosenBid = {kNone, kNone};
BidChoice gProposedBid = {kNone, kNone};
std::uint8_t gSelectionPreset = 0;
int gBidBoxSelectedSuit = -2;
int gBidBoxCursor = -1;
int gBidBoxPreviousCursor = -1;

void BuildBidButtons() {}

void SelectProposalInBidBox()
{
    if (gProposedBid.code == kNone) return;
    gChosenBid = gProposedBid;
}

void RedrawBidBox() {}
void OnBidAutoScanTick() {}
