// Melds declared with the first card.
#include "engine/meld_declaration.h"

#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "files/rule_options.h"

namespace {

// Turns the pressed button types into meld records by searching the player's hand, strongest type
// first. CollectMeldsOfPosition clears the three records of the position, then asks LocateCarre or
// LocateSequence for the best meld of each pressed type. LocateState carries what earlier buttons
// took, so a later one finds other cards. SettleDoubles then corrects doubles left without their
// single.
struct LocateState {
    int player = kNoPlayer;
    int found = 0;
    int carreRank = -1;
    int sequenceSuit = -1, sequenceTop = -1, sequenceBottom = -1;
    int sequencesLocated = 0;
    // A carré carries no suit of its own; it keeps a valid one.
    int suit = 0;
};

bool Holds(const LocateState& st, int suit, int rank)
{
    // The sign test comes first because the carré orders hold -1 where no meld is formed.
    return rank >= 0 && GetCardHolder(suit, rank) == st.player;
}

bool LocateCarre(LocateState& st, int& top)
{
    for (int index = 7; index >= 2; --index) {
        const int rank = GetMeldCardRankForContract(kMeldCarre, index);
        if (rank < 0 || rank == st.carreRank) continue;
        bool all = true;
        for (int suit = 0; suit < 4 && all; ++suit) all = Holds(st, suit, rank);
        if (!all) continue;
        top = index;
        st.carreRank = rank;
        return true;
    }
    return false;
}

// Cards counted from the start index downwards, at most length.
int CountRun(const LocateState& st, int suit, int start, int length, int& nextStart)
{
    int count = 0;
    int index = start;
    while (count < length && index >= 0) {
        const int rank = kSequenceOrder[index];
        // Carré cards can only be kept out of runs here because the carré buttons are handled
        // before the sequence buttons.
        const bool carreCard = rank == st.carreRank && !gRuleSequenceCarreCombination.current;
        const bool taken = suit == st.sequenceSuit && index >= st.sequenceBottom && index <= st.sequenceTop;
        if (!Holds(st, suit, rank) || carreCard || taken) break;
        ++count;
        --index;
    }
    // After a full run the index already stands below it; after a break it stands on the card that
    // failed, which is skipped too. Starting at 7 and failing at 5 gives 4.
    nextStart = count == length ? index : index - 1;
    return count;
}

bool LocateSequence(LocateState& st, int type, int& top, int& suitFound)
{
    if (st.sequencesLocated >= 2) return false;
    const int length = GetSequenceLength(type);
    top = -1;
    suitFound = -1;
    for (int suit = 0; suit < 4; ++suit) {
        int start = 7;
        // Starts below the best top cannot win, but an equal top is still tried since a trump run
        // replaces it.
        while (start >= (top > 2 ? top : 2)) {
            int next = start - 1;
            if (CountRun(st, suit, start, length, next) == length &&
                (top < 0 || IsMeldLower(type, start, suit, type, top))) {
                top = start;
                suitFound = suit;
            }
            start = next;
        }
    }
    if (top < 0) return false;
    st.sequenceSuit = suitFound;
    st.sequenceTop = top;
    st.sequenceBottom = top - length + 1;
    ++st.sequencesLocated;
    return true;
}

// A double stands as two records, the double then its single.
void SettleDoubles(MeldRecord* records)
{
    for (int k = 0; k < 3; ++k) {
        const int type = records[k].type;
        if (!IsDoubleMeld(type)) continue;
        // Types 1 then 0 stay as they are; a 1 followed by anything else becomes 0. The k < 2 test
        // keeps the look ahead inside the three records.
        if (k < 2 && records[k + 1].type == GetSingleMeldType(type)) continue;
        records[k].type = GetSingleMeldType(type);
    }
}

}  // namespace

int CollectMeldsOfPosition(int position, int player, const std::uint8_t pressed[7])
{
    if (position < 0 || position > 3) return 0;
    MeldRecord* records = gMeldRecords[position];
    int oldTypes[3];
    for (int k = 0; k < 3; ++k) {
        oldTypes[k] = records[k].type;
        records[k] = {player, kMeldNone, 0, 0};
    }
    LocateState st;
    st.player = player;
    // Going down puts a double directly before its single, the order SettleDoubles relies on.
    for (int button = kMeldButtonCount - 1; button >= 0 && st.found < 3; --button) {
        if (!pressed[button]) continue;
        int top = -1, suit = st.suit;
        const bool located = IsSequenceMeld(button) ? LocateSequence(st, button, top, suit) : LocateCarre(st, top);
        if (!located) continue;
        records[st.found++] = {player, button, top, suit};
    }
    SettleDoubles(records);
    for (int k = 0; k < 3; ++k)
        if (records[k].type != oldTypes[k]) return 1;
    return 0;
}
