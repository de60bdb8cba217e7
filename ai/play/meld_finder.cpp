// Meld finder of the computer players.
#include "ai/play/meld_finder.h"

#include "ai/bidding/suit_statistics.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "files/rule_options.h"

FoundMeld gFoundMelds[3];
int gFoundMeldCount = 0;
int gFoundMeldTypes[3] = {kMeldNone, kMeldNone, kMeldNone};

namespace {

bool gUseBiddingHolders = false;
// The carré rank FindSequencesInSuit must not use again, or -1. One value is enough: a second
// carré overwrites it, but FindMelds then skips the sequences.
int gExcludedCarreRank = -1;

bool Holds(int suit, int rank)
{
    if (rank < 0) return false;
    const int holder = gUseBiddingHolders ? GetBiddingCardHolder(suit, rank) : GetCardHolder(suit, rank);
    return holder == gCurrentPlayer;
}

void FindCarres(int trump)
{
    // Walks from the highest index down and stops at two carrés, so the better ones fill the first
    // entries.
    for (int index = 7; index >= 2 && gFoundMeldCount < 2; --index) {
        const int rank = GetMeldCardRank(kMeldCarre, index, trump);
        if (rank < 0) continue;
        bool all = true;
        for (int suit = 0; suit < 4 && all; ++suit) all = Holds(suit, rank);
        if (!all) continue;
        gFoundMelds[gFoundMeldCount++] = {kMeldCarre, index, 0};
        if (!gRuleSequenceCarreCombination.current) gExcludedCarreRank = rank;
    }
}

void InsertSequence(const FoundMeld& meld)
{
    // Slot 2 is the default because the caller inserts only while fewer than three melds are
    // found, so the shift below drops no real entry.
    int at = 2;
    for (int e = 0; e < 2; ++e) {
        const FoundMeld& entry = gFoundMelds[e];
        if (entry.type == kMeldNone || IsMeldLower(meld.type, meld.top, meld.suit, entry.type, entry.top)) {
            at = e;
            break;
        }
    }
    for (int e = 2; e > at; --e) gFoundMelds[e] = gFoundMelds[e - 1];
    gFoundMelds[at] = meld;
    if (gFoundMeldCount < 3) ++gFoundMeldCount;
}

void FindSequencesInSuit(int suit)
{
    int start = 7;
    // A start below 2 leaves fewer than three cards for a sequence.
    while (gFoundMeldCount < 3 && start >= 2) {
        int run = 0;
        int index = start;
        while (index >= 0 && run < 5) {
            const int rank = kSequenceOrder[index];
            if (rank == gExcludedCarreRank || !Holds(suit, rank)) break;
            ++run;
            --index;
        }
        if (run >= 3) InsertSequence({GetMeldTypeOfLength(run), start, suit});
        // After a full run of five the walk stopped on a card it did not examine.
        start = run == 5 ? index : index - 1;
    }
}

void MarkDoubles()
{
    if (gFoundMeldCount == 2 && gFoundMelds[0].type == gFoundMelds[1].type) ++gFoundMelds[0].type;
    if (gFoundMeldCount == 3 && gFoundMelds[1].type == gFoundMelds[2].type) ++gFoundMelds[1].type;
}

}  // namespace

void FindMelds(std::uint8_t useBiddingHolders, int trump)
{
    gUseBiddingHolders = useBiddingHolders != 0;
    for (FoundMeld& m : gFoundMelds) m = {kMeldNone, 0, 0};
    gFoundMeldCount = 0;
    gExcludedCarreRank = -1;
    FindCarres(trump);
    if (gFoundMeldCount < 2)
        for (int suit = 0; suit < 4 && gFoundMeldCount < 3; ++suit) FindSequencesInSuit(suit);
    // Must follow all insertions, since InsertSequence compares types and this raises one of them.
    // The copy below then takes the raised types.
    MarkDoubles();
    for (int i = 0; i < 3; ++i) gFoundMeldTypes[i] = gFoundMelds[i].type;
}
