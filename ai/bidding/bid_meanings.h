// The conventional meaning of each coinchée bid.
#pragma once

// Interprets the last bid made and stores its meaning.
void RecordLastBidMeaning();

// The meaning of the bid chosen in the bidding box, for its tooltip (capacity
// in characters, terminator included). With no bid chosen the text is left
// as it was.
void DescribeProposedBid(wchar_t* text, int capacity);
