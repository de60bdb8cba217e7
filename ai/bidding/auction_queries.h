// Searches over the recorded auction that the coinchée conventions and the
// displays share. Each looks at the bids before index bidCount only and
// answers a bid index, -1 for none.
#pragma once

// The last suit bid (codes 2-5) of the player or his partner.
int FindLastSuitBidOfTeam(int bidCount, int player);
