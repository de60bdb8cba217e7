// The card rules of the player who leads to a trick: the choice between the
// no-trump and the suit-contract lead lists, the partner's lead requests and
// the trump leads. The plain-suit leads are in plain_lead_rules.h.
#pragma once

// The partner's lead request that the chosen lead obeys: its kind (1 a relay
// capot asking for a trump lead, 2 one asking for the aces first, 3 a suit bid
// asking for an ace) and its index in gBidRecords; 0 and -1 when none.
extern int gFollowedLeadRequest;
extern int gFollowedLeadRequestBid;

// In the Lead situation: clears the selection, runs the lead list, chooses.
void RunLeadRules();

// Whether the player should cash his master cards while only he holds trumps.
bool LastTrumpsWithPlayer();
