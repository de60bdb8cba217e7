// The conventional meaning of each coinchée bid.
#pragma once

// Interprets the last bid made and stores its meaning.
void RecordLastBidMeaning();
