#include "ai/play/endgame_features.h"

#include <algorithm>

#include "ai/play/candidate_card.h"
#include "ai/play/card_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

std::uint8_t gEndgameLocked[3];
std::uint8_t gOthersHoldOnlyTrumps[3];
std::uint8_t gTrumpEndgame[3];
std::uint8_t gPartnerTrumpsOnly[3];
std::uint8_t gSelfIsOnlyWinner[3];
std::uint8_t gSomeWinnerStuck[3];
std::uint8_t gSingleWinnerIsPartner[3];
std::uint8_t gSingleWinnerIsNext[3];
int gStuckWinnerCount;
int gStuckWinners[4];
std::uint8_t gWinnersHoldOneSuit;

std::uint8_t gPartnerCanRunAll;

namespace {

int MaxIn(int level, int seat, int suit) { return gVisionMaxCount[kViewOwn][level][seat][suit]; }
int MinIn(int level, int seat, int suit) { return gVisionMinCount[kViewOwn][level][seat][suit]; }

// The TopRun of the player's lowest trump at the level; 0 without a trump.
int LowestTrumpTopRun(int level)
{
    for (int i = 0; i < gCandidateCount; ++i)
        if (gCandidateCards[i].field[kCardFieldCardSuit] == gTrump) return GetCandidateFeature(i, kCardFieldTopRun, level);
    return 0;
}

}  // namespace

int OpponentsCanRuffWinner(int level, int w)
{
    if (gTrump > 3 || w < 0 || w > 3) return 0;
    const int n = GetNextPlayer(w), nPartner = GetPartner(n);
    const bool led = gLedSuit >= 0 && gLedSuit <= 3;
    int v = level;
    if (w == gCurrentPlayer && level == kLevel70 && led && MaxIn(kLevel90, n, gLedSuit) > 0) v = kLevel90;
    const int m = MaxIn(v, w, gTrump);
    int a = MaxIn(v, n, gTrump);
    const int b = MaxIn(v, nPartner, gTrump);
    const int c = led ? MaxIn(v, n, gLedSuit) : 0;
    if (a + b == 0) return 0;
    if (!(m > 0 && gOnlyTeamWinner[v][w])) return 1;
    int k = w == gCurrentPlayer ? LowestTrumpTopRun(v) : CountSureTopCards(kViewOwn, v, w, gTrump);
    if (k >= 3 && MinIn(v, w, gTrump) >= 4 && std::max(MinIn(v, n, gTrump), MinIn(v, nPartner, gTrump)) < k) return 0;
    if (gWinnerSuits[v][0] == gTrump) {
        if (!HasPlayedToCurrentTrick(w)) k -= 1;
        if (!HasPlayedToCurrentTrick(n)) {
            if (gLedSuit != gTrump && (c > 0 || !gRuleMustUndertrump.current)) return std::max(a, b) > k ? 1 : 0;
            a -= 1;
        }
    }
    return std::max(a, b) > k ? 1 : 0;
}
