// Meld types and meld card orders.
#include "engine/meld_types.h"

#include "engine/deal_model.h"
#include "files/rule_options.h"

// Gives the card orders of the melds and compares two melds by type, then top, then trump.
// GetMeldCardRank picks the table from the meld type, the trump and the nines rule. Nothing here
// changes shared state, but results follow gTrump, gDealer and that rule.
const int kSequenceOrder[8] = {kSeven, kEight, kNine, kTen, kJack, kQueen, kKing, kAce};
const int kCarreOrderTrump[8] = {-1, -1, kQueen, kKing, kTen, kAce, kNine, kJack};
const int kCarreOrderNoTrump[8] = {-1, -1, kNine, kJack, kQueen, kKing, kTen, kAce};
const int kCarreOrderNoTrumpNoNines[8] = {-1, -1, -1, kJack, kQueen, kKing, kTen, kAce};
const int kMeldVoiceWords[8] = {0, 0, 1, 1, 2, 3, 3, 0};

int IsDoubleMeld(int type) { return type == kMeldTierceDouble || type == kMeldCinquanteDouble || type == kMeldCarreDouble ? 1 : 0; }

int GetSingleMeldType(int type) { return IsDoubleMeld(type) ? type - 1 : type; }

int HasDoubleMeldButton(int type) { return type == kMeldTierce || type == kMeldCinquante || type == kMeldCarre ? 1 : 0; }

int GetSequenceLength(int type)
{
    if (type == kMeldTierce || type == kMeldTierceDouble) return 3;
    if (type == kMeldCent) return 5;
    // Types other than tierces and the cent end here, carrés included.
    return 4;
}

int GetMeldTypeOfLength(int length)
{
    if (length == 3) return kMeldTierce;
    if (length == 4) return kMeldCinquante;
    return kMeldCent;
}

int GetMeldCardRank(int type, int orderIndex, int trump)
{
    if (orderIndex < 0 || orderIndex > 7) return -1;
    if (type >= 0 && type < kMeldCarre) return kSequenceOrder[orderIndex];
    if (trump == kNoTrump)
        return gRuleNoNineCarreAtNoTrump.current ? kCarreOrderNoTrumpNoNines[orderIndex] : kCarreOrderNoTrump[orderIndex];
    return kCarreOrderTrump[orderIndex];
}

int GetMeldCardRankForContract(int type, int orderIndex) { return GetMeldCardRank(type, orderIndex, gTrump); }

int IsMeldLower(int type, int top, int suit, int type2, int top2)
{
    if (type2 != type) return type2 < type ? 1 : 0;
    if (top2 != top) return top2 < top ? 1 : 0;
    // Only the first suit is looked at, so two equal melds outside trump give 0 whichever comes
    // first.
    return suit == gTrump ? 1 : 0;
}

int GetPositionAfterDealer(int player)
{
    if (!IsValidPlayer(player) || !IsValidPlayer(gDealer)) return 0;
    int position = 0;
    // The player after the dealer gets 0 and the dealer himself 3. The limit of 4 ends the walk in
    // any case.
    for (int p = GetNextPlayer(gDealer); p != player && position < 4; p = GetNextPlayer(p)) ++position;
    return position;
}
