/*
 * Judges whether a suit can be ruffed, and what the possible winners of the trick could still
 * hold, from the least and greatest card counts that a view keeps for each player at a given
 * level. The ruff tests build on each other: one player alone, then the pair jointly, then both
 * combined into a verdict or a graded risk code. The winner tests run over gPossibleWinners and
 * allow for a card still owed to the trick. All of them only read shared tables, so the vision
 * counts, trick tables and winner list must be up to date before a call.
 */
#include "ai/vision/play_situation.h"

#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"

namespace {

int Partner(int p) { return p ^ 2; }
bool IsSuitContract() { return gTrump < 4; }
int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }

// The card x still owes to the trick when s is the led suit.
int OwedWithLed(int x, int s, int ledSuit) { return !HasPlayedToCurrentTrick(x) && s == ledSuit ? 1 : 0; }

// A player yet to follow may hold one card of the led suit and still pass, because the trick will
// take it. In any other suit the allowance is 0.
bool IsSurelyVoid(int x, int s, int level, int ledSuit)
{
    return HoldsAtMost(kViewOwn, level, x, s, OwedWithLed(x, s, ledSuit), 0) != 0;
}

// The listed players other than the player to move, each passing the test.
template <typename Test>
bool AllOtherWinners(Test test)
{
    // An empty list, or one naming only the player to move, passes the test.
    for (int i = 0; i < gPossibleWinnerCount; ++i) {
        const int x = gPossibleWinners[i];
        if (x != gCurrentPlayer && !test(x)) return false;
    }
    return true;
}

// Passes when every suit with a zero in the trick table is one x surely lacks, which leaves him
// only suits where the table shows a trick.
bool IsVoidWhereNoTrick(int x, int level, int ledSuit, const int (*tricks)[4])
{
    for (int s = 0; s < 4; ++s)
        if (tricks[level][s] == 0 && !IsSurelyVoid(x, s, level, ledSuit)) return false;
    return true;
}

}  // namespace

// ---- Ruffs ----

int CanSurelyRuff(int view, int level, int p, int suit)
{
    // Certainty takes the pessimistic end of each range: at least one trump for sure and no
    // possible card of the suit.
    return IsSuitContract() && MinCount(view, level, p, gTrump) >= 1 && MaxCount(view, level, p, suit) == 0 ? 1 : 0;
}

int MayRuff(int view, int level, int p, int suit)
{
    // The bounds are swapped compared with the sure ruff: a trump is possible and a void is not
    // excluded.
    return IsSuitContract() && MaxCount(view, level, p, gTrump) >= 1 && MinCount(view, level, p, suit) == 0 ? 1 : 0;
}

int HasNoSpareTrump(int view, int level, int p)
{
    if (!IsSuitContract()) return 1;
    // When trumps are led and p has yet to play, one trump goes to this trick and is not spare.
    const int owed = gLedSuit == gTrump && !HasPlayedToCurrentTrick(p) ? 1 : 0;
    return MaxCount(view, level, p, gTrump) <= owed ? 1 : 0;
}

int FollowsOrCannotRuff(int view, int level, int x, int suit, int n, int trickFlag, int probability)
{
    if (!IsSuitContract() || MaxCount(view, level, x, gTrump) == 0) return 1;
    // The current trick costs one more card when x has still to play. With n = 1 and the flag set,
    // he must then hold more than 2.
    const int allowance = trickFlag && !HasPlayedToCurrentTrick(x) ? n + 1 : n;
    return HoldsMoreThan(view, level, x, suit, allowance, probability);
}

int IsTeamNotBothVoidWithTrumps(int view, int level, int p, int suit, int n, int trickFlag, int probability)
{
    if (!IsSuitContract()) return 1;
    // One partner who surely has more than n cards, or who can have no trump, settles the matter
    // without a joint test.
    if (MinCount(view, level, p, suit) > n || MaxCount(view, level, p, gTrump) == 0) return 1;
    const int q = Partner(p);
    if (!(MinCount(view, level, q, suit) <= n && MaxCount(view, level, q, gTrump) != 0)) return 1;
    // Reached only when each of the two may be short of the suit and may hold a trump, so they
    // have to be weighed together.
    return BothHoldMoreThan(view, level, p, suit, n, probability, trickFlag);
}

int IsSuitSafeFromRuffs(int view, int level, int p, int suit, int n, int trickFlag, int probability)
{
    // The first two tests look at each partner alone; the third adds the case where both could be
    // short at once.
    return FollowsOrCannotRuff(view, level, p, suit, n, trickFlag, probability) &&
                   FollowsOrCannotRuff(view, level, Partner(p), suit, n, trickFlag, probability) &&
                   IsTeamNotBothVoidWithTrumps(view, level, p, suit, n, trickFlag, probability)
               ? 1
               : 0;
}

int GetSuitRuffRiskCode(int view, int level, int p, int suit, int trickFlag)
{
    // The strictest test comes first, since the first to pass fixes the code: more than one card
    // needed, then more than none, then the same with probability 1. A suit that fails all three
    // gets 15.
    if (IsSuitSafeFromRuffs(view, level, p, suit, 1, trickFlag, 0)) return 12;
    if (IsSuitSafeFromRuffs(view, level, p, suit, 0, trickFlag, 0)) return 13;
    if (IsSuitSafeFromRuffs(view, level, p, suit, 0, trickFlag, 1)) return 14;
    return 15;
}

int IsRuffProbableForTeam(int view, int level, int p, int suit, int trickFlag)
{
    const int q = Partner(p);
    // With two own trumps and fewer than three sure ones at the taker's partner, a ruff by the
    // taker's side is not counted as probable.
    if (p == gTaker && gOwnTrumpCount >= 2 && MinCount(view, level, q, gTrump) < 3) return 0;
    // Two-card ending: both remaining trumps lie outside the current side, and p surely has one
    // and lacks the suit, so the ruff is certain enough to skip the general tests.
    if (!trickFlag && gHandSize[gCurrentPlayer] == 2 && gSuitCardsInHands[gTrump] == 2 && gOwnTrumpCount == 0 &&
        MaxCount(view, level, gCurrentPartner, gTrump) == 0 && MaxCount(view, level, p, suit) == 0 &&
        MinCount(view, level, p, gTrump) > 0)
        return 1;
    // One partner passing is enough for 0 here, whereas the safety verdict needs both to pass.
    if (FollowsOrCannotRuff(view, level, p, suit, 0, trickFlag, 1) ||
        FollowsOrCannotRuff(view, level, q, suit, 0, trickFlag, 1))
        return 0;
    return IsTeamNotBothVoidWithTrumps(view, level, p, suit, 0, trickFlag, 1) ? 0 : 1;
}

int CapTricksByOpponentRuffs(int level, int suit, int tricks)
{
    if (!IsSuitContract() || suit == gTrump || gOppTeamMaxTrumps[level] <= 0) return tricks;
    const bool nextMay = gNextMaxTrumps[level] > 0, beforeMay = gNextPartnerMaxTrumps[level] > 0;
    // At most one card of the suit between two opponents leaves one of them void, and either may
    // have a trump, so no trick is counted.
    if (gOppTeamMaxInSuit[level][suit] < 2 && nextMay && beforeMay) return 0;
    // Starts above any suit length, so it limits nothing until an opponent who may hold trumps
    // lowers it.
    int cap = 13;
    // An opponent can follow only as often as he has cards, and may ruff after that. With 4 tricks
    // and opponents holding at most 3 and 2, the result is 2.
    if (nextMay) cap = GetMaxSuitCountWithTrickCard(kViewOwn, level, gNextPlayer, suit);
    if (beforeMay) {
        const int before = GetMaxSuitCountWithTrickCard(kViewOwn, level, gNextPartner, suit);
        if (before < cap) cap = before;
    }
    return tricks < cap ? tricks : cap;
}

// ---- Other tests ----

int IsTrumpLeadWorthwhile(int view, int level, int p, int position)
{
    if (position != 1 || !IsSuitContract() || AreOpponents(p, gTaker)) return 0;
    const bool highCoinche = IsCoinchee() && gContractValue != kNone && gContractValue >= 13;
    // A coinched contract of 13 or more waives the need for a sure trump trick.
    if (!highCoinche && CountSureTricksInSuit(view, level, p, gTrump, 0) <= 0) return 0;
    const int a = MinCount(view, level, p, gTrump), b = MaxCount(view, level, p, gTrump);
    const int c = GetTeamMaxSuitCount(view, level, p ^ 1, gTrump);
    if (a == 0 && b == 1 && c < 2) return 0;
    // The trumps p may hold beyond his sure ones equal in number those the opponents may hold: 1
    // sure, 3 possible and 2 opposing give 2 == 2, and the lead is refused.
    if (p == gTakerPartner && c < 3 && c == b - a) return 0;
    if (b < 1) return 0;
    // A trump lead needs at least one trump that the opponents may still hold.
    return c > 0 ? 1 : 0;
}

int MayFollowersPlayUnder(int view, int level, int p, int suit, int slot, int position)
{
    if (position <= 1) return 0;
    // Nobody plays after the fourth player, so no follower can beat the card.
    if (position >= 4) return 1;
    const int next = GetNextPlayer(p);
    if (position == 3) {
        if (MinCount(view, level, next, suit) == 0) return 1;
        return GetLowestPossibleSlot(GetVisionRow(view, level, suit), next, 0) < slot ? 1 : 0;
    }
    const int* common = GetVisionRow(kViewCommon, kLevel90, suit);
    // In second position the partner of p plays last. If the common view lets him hold any higher
    // slot of the suit, the answer is 0 before the next player is considered.
    for (int k = slot + 1; k <= 9; ++k)
        if (CanBeAt(common, k, Partner(p))) return 0;
    if (MinCount(view, level, next, suit) == 0) return 1;
    return GetLowestPossibleSlot(common, next, 0) < slot ? 1 : 0;
}

// ---- Over the possible-winner list ----

int IsListedPossibleWinner(int x)
{
    for (int i = 0; i < gPossibleWinnerCount; ++i)
        if (gPossibleWinners[i] == x) return 1;
    return 0;
}

int AreOtherWinnersVoidIn(int suit, int level)
{
    return AllOtherWinners([&](int x) {
               if (!IsSurelyVoid(x, suit, level, gLedSuit)) return false;
               // Being void in the suit is not enough: x must also have some suit he is not surely
               // void in, so a player void everywhere fails.
               for (int s = 0; s < 4; ++s)
                   if (!IsSurelyVoid(x, s, level, gLedSuit)) return true;
               return false;
           })
               ? 1
               : 0;
}

int DoOtherWinnersHoldOnly(int suit, int level, int ledSuit)
{
    return AllOtherWinners([&](int x) {
               // The card owed to the trick does not count, so x must have one of the suit left
               // after following.
               if (!HoldsMoreThan(kViewOwn, level, x, suit, OwedWithLed(x, suit, ledSuit), 0)) return false;
               for (int s = 0; s < 4; ++s)
                   if (s != suit && !IsSurelyVoid(x, s, level, ledSuit)) return false;
               return true;
           })
               ? 1
               : 0;
}

int AreOtherWinnersVoidWithoutSureTrick(int level, int ledSuit)
{
    return AllOtherWinners([&](int x) { return IsVoidWhereNoTrick(x, level, ledSuit, gSureTricksPlain); }) ? 1 : 0;
}

int AreOtherWinnersVoidWithoutPossibleTrick(int level, int ledSuit)
{
    // Differs from the sure-trick test only in reading gLongTricksPlain.
    return AllOtherWinners([&](int x) { return IsVoidWhereNoTrick(x, level, ledSuit, gLongTricksPlain); }) ? 1 : 0;
}

int AreOpponentWinnersVoidWithoutSureTrick(int level, int ledSuit)
{
    bool anyOpponent = false;
    for (int i = 0; i < gPossibleWinnerCount; ++i) {
        const int x = gPossibleWinners[i];
        if (!AreOpponents(x, gCurrentPlayer)) continue;
        anyOpponent = true;
        if (!IsVoidWhereNoTrick(x, level, ledSuit, gSureTricksPlain)) return 0;
    }
    // With no opponent on the list the answer is 0, whereas the tests over all other winners give
    // 1 for an empty list.
    return anyOpponent ? 1 : 0;
}

int AreOthersUnableToWinSuit(int suit, int level)
{
    for (int x = 0; x < 4; ++x) {
        // The partner is checked too. Players who cannot hold the suit are passed over, even if
        // they may have trumps.
        if (x == gCurrentPlayer || MaxCount(kViewOwn, level, x, suit) <= 0) continue;
        // Someone who may hold the suit spoils the result if he may also have a trump, is a listed
        // possible winner, or fails the solid-suits test.
        if (IsSuitContract() && MaxCount(kViewOwn, level, x, gTrump) != 0) return 0;
        if (IsListedPossibleWinner(x)) return 0;
        if (!AreAllSuitsSolidForPlayer(kViewOwn, level, x)) return 0;
    }
    return 1;
}
