// The conventional meaning of each coinchée bid.
#pragma once

// The meaning of each recorded bid: 5 small codes per bid, 25 for none.
constexpr int kBidMeaningFields = 5;
extern int gBidMeanings[128][kBidMeaningFields];

// Interprets the last bid made and stores its meaning.
void RecordLastBidMeaning();

// The meaning of the bid chosen in the bidding box, for its tooltip (capacity
// in characters, terminator included). With no bid chosen the text is left
// as it was.
void DescribeProposedBid(wchar_t* text, int capacity);
