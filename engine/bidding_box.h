// The bidding box's model: the bid chosen for the player to bid and the
// proposal it preselects. Its buttons, hover and drawing come with the box.
#pragma once

#include <cstdint>

struct BidChoice {
    std::int32_t code;
    std::int32_t value;
};

extern BidChoice gChosenBid;
extern BidChoice gProposedBid;
extern std::uint8_t gSelectionPreset;
extern int gBidBoxSelectedSuit;
extern int gBidBoxCursor;
extern int gBidBoxPreviousCursor;

// Builds the buttons of the codes the player to bid may use.
void BuildBidButtons();
// Selects the proposal in the box, which makes it the chosen bid.
void SelectProposalInBidBox();
void RedrawBidBox();
void OnBidAutoScanTick();
