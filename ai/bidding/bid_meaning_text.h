// The meaning of a coinchée bid told in words: in tooltips (one line per
// part) and in the explanation panel (sentences).
#pragma once

#include <cstdint>
#include <string>

// The bid being described.
struct DescribedBid {
    std::int32_t bidIndex;     // its place in the auction
    std::int32_t bidder;
    std::int32_t partner;
    std::int32_t code;
    std::int32_t trump;        // the suit of a suit bid, else 25
    std::int32_t value;        // value code
    std::int32_t lastSuitBid;  // the last suit bid before it, -1 none
};
extern DescribedBid gDescribedBid;
extern std::uint8_t gDescribingHistoryBid;   // 1 for a recorded bid, 0 for a bid being chosen
extern std::uint8_t gMeaningForTooltip;
extern int gMeaningLastGroup;

// gDescribedBid for a bid of the given player at bidIndex.
void SetDescribedBid(int bidIndex, int bidder, int code, int value, bool recorded);

// Appends the description of gBidMeaning for gDescribedBid to text: line
// breaks between its parts in a tooltip, sentences ending with "." in a panel.
void DescribeBidMeaning(std::wstring& text, std::uint8_t forTooltip);

// The tooltip of the bid bubble of tooltip control controlId (6200 + entry of
// the bid history), and of the bid chosen in the bidding box (with no bid
// chosen the text is left as it was). Capacity in characters, terminator included.
void DescribeHistoryBid(wchar_t* text, int capacity, int controlId);
void DescribeProposedBid(wchar_t* text, int capacity);
