/*
 * Turns the vision tables into card points, from exact sums over a suit down to guesses at one
 * card per player. The set totals walk a vision row slot by slot, while the single-card helpers
 * ask the vision queries for a slot and price it through Points. The three trick estimates combine
 * these: they visit the players still to act and add one guessed card for each. They differ in
 * which card the partner and the opponents are assumed to play. No global is assigned here, so the
 * vision tables, the current player and the trick points must be up to date before a call.
 */
#include "ai/vision/point_estimates.h"

#include "ai/play/card_choice.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"

namespace {

int Points(int slot) { return slot >= 0 && slot <= 9 ? kCardPoints[slot] : 0; }
bool IsSuit(int suit) { return suit >= 0 && suit <= 3; }
int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }

// In-play cards of the suit outside p's hand, as the player to move sees them
// at 100%: his own cards are known to him, nobody else's are read.
bool IsOutsideCard(const int* row, int k, int p) { return IsCardInPlay(row, k) && row[k] != p; }

// A leader starts from 0, whatever gTrickInProgressPoints holds at that moment.
int TrickSoFar(int position) { return position <= 1 ? 0 : gTrickInProgressPoints; }

// The players after the player to move, up to the fourth place of the trick.
template <typename Visit>
void ForEachFollower(int position, Visit visit)
{
    // Position 1 visits three players, position 3 only one and position 4 none, so the fourth
    // player's estimate adds nothing.
    int x = gCurrentPlayer;
    for (int place = position + 1; place <= 4; ++place) {
        x = GetNextPlayer(x);
        visit(x, x == gCurrentPartner);
    }
}

}  // namespace

int GetOutstandingSuitPoints(int suit, int p)
{
    if (!IsSuit(suit) || gSuitCardsInHands[suit] <= 0) return 0;
    const int* row = GetVisionRow(kViewOwn, kLevel100, suit);
    int points = 0;
    for (int k = 3; k <= 9; ++k)
        if (IsOutsideCard(row, k, p)) points += kCardPoints[k];
    return points;
}

int GetTopOutstandingPoints(int suit, int p, int n)
{
    if (!IsSuit(suit) || gSuitCardsInHands[suit] <= 0) return 0;
    const int* row = GetVisionRow(kViewOwn, kLevel100, suit);
    int points = 0;
    // Only cards that pass the test use up n; if fewer than n are out in slots 3 to 9, the sum
    // covers those.
    for (int k = 9; k >= 3 && n > 0; --k)
        if (IsOutsideCard(row, k, p)) {
            points += kCardPoints[k];
            --n;
        }
    return points;
}

int GetOwnSuitPoints(int suit)
{
    if (!IsSuit(suit)) return 0;
    const int* row = GetVisionRow(kViewOwn, kLevel90, suit);
    int points = 0;
    for (int k = 3; k <= 9; ++k)
        if (row[k] == gCurrentPlayer) points += kCardPoints[k];
    return points;
}

// A suit outside 0-3 excludes nothing and gives the points of the whole hand.
int GetOwnOtherSuitsPoints(int suit)
{
    int points = 0;
    for (int s = 0; s < 4; ++s)
        if (s != suit) points += GetOwnSuitPoints(s);
    return points;
}

// Relies on gOutstandingCardPoints being sorted from low to high; an n beyond the card count sums
// the whole list.
int SumLowestOutstandingPoints(int n)
{
    int sum = 0;
    for (int i = 0; i < n && i < gOutstandingCardCount; ++i) sum += gOutstandingCardPoints[i];
    return sum;
}

int SumHighestOutstandingPoints(int n)
{
    int sum = 0;
    for (int i = gOutstandingCardCount - 1; i >= 0 && i >= gOutstandingCardCount - n; --i)
        sum += gOutstandingCardPoints[i];
    return sum;
}

int GetLowestSlotWithPoints(int points)
{
    // Slots 0 and 1 are never returned, and a request above every card's points falls back to 9.
    for (int k = 2; k <= 9; ++k)
        if (kCardPoints[k] >= points) return k;
    return 9;
}

int GetLowCardPoints(int view, int level, int x, int suit)
{
    // Only a sure card of the suit forces x to follow; with a minimum of 0 he may be void, so his
    // lowest card of any suit is priced.
    if (IsSuit(suit) && MinCount(view, level, x, suit) >= 1)
        return Points(GetLowestPossibleSlot(GetVisionRow(view, level, suit), x, 0));
    return Points(GetLowestPossibleSlotAnySuit(view, level, x));
}

int GetSureHighCardPoints(int view, int level, int x, int suit)
{
    if (IsSuit(suit) && MinCount(view, level, x, suit) >= 1)
        return Points(GetSureHighCardBound(GetVisionRow(view, level, suit), x, MinCount(view, level, x, suit)));
    return Points(GetDiscardSlotEstimate(view, level, x, suit));
}

int GetLowestCardPointsAnySuit(int view, int level, int x) { return Points(GetLowestPossibleSlotAnySuit(view, level, x)); }

namespace {

int PointsAboveOpponents(int view, int level, int suit, int p, bool ownOnly)
{
    if (!IsSuit(suit)) return 0;
    const int* row = GetVisionRow(view, level, suit);
    int points = 0;
    for (int k = 9; k >= 0; --k) {
        if (!IsCardInPlay(row, k)) continue;
        // p ^ 1 is a seat of the other team, since partners differ by 2. The first card an
        // opponent may hold ends the scan: if that is slot 7, only slots 9 and 8 can count, even
        // when p surely holds slot 6.
        if (CanBeWithTeam(row, k, p ^ 1)) break;
        if (!ownOnly || row[k] == p) points += kCardPoints[k];
    }
    return points;
}

}  // namespace

int GetPointsAboveOpponents(int view, int level, int suit, int p) { return PointsAboveOpponents(view, level, suit, p, false); }
int GetOwnPointsAboveOpponents(int view, int level, int suit, int p) { return PointsAboveOpponents(view, level, suit, p, true); }

int GetTrumpPointsAboveOpponents(int view, int level, int p)
{
    return gTrump < 4 ? GetPointsAboveOpponents(view, level, gTrump, p) : 0;
}

int EstimateTrickPointsHigh(int suit, int position)
{
    const int so = TrickSoFar(position);
    if (!IsSuit(suit) || gSuitCardsInHands[suit] <= 0) return so;
    const int* row = GetVisionRow(kViewOwn, kLevel70, suit);
    int sum = 0;
    ForEachFollower(position, [&](int x, bool partner) {
        sum += Points(partner ? GetLowestPossibleSlot(row, x, 0) : GetHighestPossibleSlot(row, x));
    });
    // Both opponents may be credited with the same top card, so the guesses are capped by what is
    // really out in the suit. Points already in the trick stay outside the cap.
    const int out = GetOutstandingSuitPoints(suit, gCurrentPlayer);
    return so + (sum < out ? sum : out);
}

int EstimateTrickPointsLow(int suit, int position)
{
    if (!IsSuit(suit)) return TrickSoFar(position);
    int sum = 0;
    ForEachFollower(position, [&](int x, bool partner) {
        sum += partner ? GetSureHighCardPoints(kViewOwn, kLevel70, x, suit) : GetLowCardPoints(kViewOwn, kLevel70, x, suit);
    });
    // Once the trick has begun the guesses may include discards from other suits and are not
    // capped by this suit's points.
    if (position > 1) return sum + gTrickInProgressPoints;
    // A lead expected to bring nothing is priced at the lowest card still out, then capped like
    // any other.
    if (sum == 0) sum = Points(GetLowestOutstandingSlot(GetVisionRow(kViewOwn, kLevel70, suit), gCurrentPlayer));
    const int out = GetOutstandingSuitPoints(suit, gCurrentPlayer);
    return sum < out ? sum : out;
}

int EstimateTrickPointsFollowing(int suit, int position)
{
    const int so = TrickSoFar(position);
    if (!IsSuit(suit)) return so;
    const int* row = GetVisionRow(kViewOwn, kLevel70, suit);
    // Each player who may hold the suit uses up one of its remaining cards. With one card left,
    // the first such player is taken to follow and those after him to discard.
    int counter = gSuitCardsInHands[suit];
    int sum = 0;
    ForEachFollower(position, [&](int x, bool partner) {
        if (counter != 0 && MaxCount(kViewOwn, kLevel70, x, suit) > 0) {
            sum += Points(partner ? GetHighestPossibleSlot(row, x) : GetLowestPossibleSlot(row, x, 0));
            --counter;
        } else {
            sum += Points(partner ? GetDiscardSlotEstimate(kViewOwn, kLevel70, x, suit)
                                  : GetLowestPossibleSlotAnySuit(kViewOwn, kLevel70, x));
        }
    });
    return so + sum;
}
