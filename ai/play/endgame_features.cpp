/*
 * Derives endgame facts from the card counts that the vision tables give for each seat: hands of
 * trumps only, seats that can take the remaining tricks, and endgames that count as locked.
 * BuildEndgameFeatures clears the shared arrays, fills them level by level and copies part of them
 * into the candidate rows. The trump flags have to be ready before the lock test reads them, and
 * the copy comes last. Several tests also read the candidate records and the winner lists, so
 * those must be filled before the build starts.
 */
#include "ai/play/endgame_features.h"

#include <algorithm>
#include <cstring>

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/card_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

std::uint8_t gEndgameLocked[3];
std::uint8_t gOthersHoldOnlyTrumps[3];
std::uint8_t gTrumpEndgame[3];
std::uint8_t gPartnerTrumpsOnly[3];
std::uint8_t gSelfIsOnlyWinner[3];
std::uint8_t gSomeWinnerStuck[3];
std::uint8_t gSingleWinnerIsPartner[3];
std::uint8_t gSingleWinnerIsNext[3];
// After a build the list belongs to the 70% level, the last one processed. Entries at or beyond
// the count may be left over from another level, so check the count before reading one.
int gStuckWinnerCount;
int gStuckWinners[4];
std::uint8_t gWinnersHoldOneSuit;
// One entry per 70% winner, in the order of the winner list, so a suit can appear twice. The count
// is 0 as soon as one winner fails the test.
int gWinnerSuitCount;
int gWinnerSuitList[4];
std::uint8_t gNextNoOtherLivePlain[3][4];

std::uint8_t gPartnerCanRunAll;

namespace {

constexpr int kLevels[3] = {kLevel100, kLevel90, kLevel70};
constexpr int k70 = kLevel70, k90 = kLevel90;

int MinCount(int level, int p, int suit) { return gVisionMinCount[kViewOwn][level][p][suit]; }
int MaxCount(int level, int p, int suit) { return gVisionMaxCount[kViewOwn][level][p][suit]; }
int ExactCount(int p, int suit) { return gVisionExactCount[kViewOwn][k70][p][suit]; }
int Held(int suit) { return gHandSuitCount[gCurrentPlayer][suit]; }
bool CardLed() { return gLedSuit >= 0 && gLedSuit <= 3; }
bool Played(int seat) { return HasPlayedToCurrentTrick(seat) != 0; }
// The card the seat still owes to this trick in the suit.
int Owed(int seat, int suit) { return CardLed() && suit == gLedSuit && !Played(seat) ? 1 : 0; }

// Needed on each build because several steps below return early or skip a level and rely on
// finding zero in the flags they leave alone.
void ResetEndgame()
{
    for (std::uint8_t* v : {gEndgameLocked, gOthersHoldOnlyTrumps, gTrumpEndgame, gPartnerTrumpsOnly, gSelfIsOnlyWinner,
                            gSomeWinnerStuck, gSingleWinnerIsPartner, gSingleWinnerIsNext})
        std::fill(v, v + 3, 0);
    std::memset(gNextNoOtherLivePlain, 0, sizeof gNextNoOtherLivePlain);
    gStuckWinnerCount = gWinnerSuitCount = 0;
    std::fill(gStuckWinners, gStuckWinners + 4, kNoPlayer);
    std::fill(gWinnerSuitList, gWinnerSuitList + 4, kNone);
    gWinnersHoldOneSuit = gPartnerCanRunAll = 0;
}

// Works by exclusion: no plain suit may have room for a card beyond the one still owed to this
// trick. A seat that has yet to follow may therefore hold one card of the led suit and still pass.
bool HoldsNothingButTrumps(int level, int seat)
{
    for (int s = 0; s < 4; ++s)
        if (s != gTrump && MaxCount(level, seat, s) > Owed(seat, s)) return false;
    return true;
}

// One other seat that passes HoldsNothingButTrumps is enough. Failing that, the outside trumps are
// spread over the seats that may hold some, and each of those seats must have a hand of exactly
// that share.
void ComputeOthersOnlyTrumps(int l)
{
    const int p = gCurrentPlayer;
    const int t = gSuitCardsInHands[gTrump] - gOwnTrumpCount;
    if (t <= 0) return;
    bool only = false;
    for (int seat = 0; seat < 4 && !only; ++seat) only = seat != p && HoldsNothingButTrumps(l, seat);
    if (!only) {
        int k = 0;
        for (int seat = 0; seat < 4; ++seat) k += seat != p && MaxCount(l, seat, gTrump) >= 1;
        k = std::max(k, 1);
        // Rounded-up share. With 4 trumps outside and 2 possible holders it is 2, so each must
        // have 2 cards left, or 3 when one of them is a plain led card he still owes. The floor of
        // 1 on k prevents a division by zero.
        const int q = (t + k - 1) / k;
        only = true;
        for (int seat = 0; seat < 4; ++seat) {
            if (seat == p || MaxCount(l, seat, gTrump) < 1) continue;
            const bool exact = gHandSize[seat] == q;
            const bool owesLed = !Played(seat) && IsLedSuitPlain() && MinCount(l, seat, gLedSuit) == 1 &&
                                 gHandSize[seat] == q + 1;
            if (!exact && !owesLed) only = false;
        }
    }
    gOthersHoldOnlyTrumps[l] = only ? 1 : 0;
    // A legal trump together with a single suit in hand means that the player's own hand is all
    // trumps too.
    gTrumpEndgame[l] = only && gTrumpIsLegal && gSuitsHeldCount == 1 ? 1 : 0;
}

// Uses the minimum trump count, so the trumps must be proven at the level. With 4 cards left and a
// plain led card still owed, 3 trumps suffice; once he has played, all 4 must be trumps.
std::uint8_t PartnerTrumpsOnly(int l)
{
    const int q = gCurrentPartner, h = gHandSize[q], m = MinCount(l, q, gTrump);
    if (IsLedSuitPlain() && !Played(q)) return m >= h - 1 ? 1 : 0;
    return m == h ? 1 : 0;
}

// A negative exact count means the length is not known and fails the comparison. With solidAllowed
// the solid test replaces the allowance for a led card still owed; without it, a hand of s plus
// exactly one led card passes.
int HoldsOnlySuit(int seat, int s, bool solidAllowed)
{
    const int exact = ExactCount(seat, s), hand = gHandSize[seat];
    if (exact >= 0 && exact == hand) return 1;
    if (solidAllowed) return IsSuitSolidForPlayer(kViewOwn, k70, seat, s);
    return CardLed() && !Played(seat) && s != gLedSuit && exact >= 0 && exact == hand - 1 &&
                   ExactCount(seat, gLedSuit) == 1
               ? 1
               : 0;
}

// Each possible winner must hold one suit, and the two other seats besides the player must hold
// only that suit or be solid in it. A single failure empties the list, and an empty list never
// sets the flag.
void BuildWinnersHoldOneSuit()
{
    if (IsSuitContract() && gSuitCardsInHands[gTrump] > 0) return;
    int count = 0;
    for (int i = 0; i < gWinnerCount[k70]; ++i) {
        const int w = gWinnerPlayers[k70][i];
        int suit = kNone;
        for (int s = 0; s < 4 && suit == kNone; ++s)
            if (HoldsOnlySuit(w, s, false)) suit = s;
        for (int seat = 0; seat < 4 && suit != kNone; ++seat)
            if (seat != w && seat != gCurrentPlayer && !HoldsOnlySuit(seat, suit, true)) suit = kNone;
        if (suit == kNone) {
            count = 0;
            break;
        }
        gWinnerSuitList[count++] = suit;
    }
    gWinnerSuitCount = count;
    bool solid = count > 0;
    for (int i = 0; i < count; ++i) solid = solid && IsSuitSolidForPlayer(kViewOwn, k70, gCurrentPlayer, gWinnerSuitList[i]);
    gWinnersHoldOneSuit = solid ? 1 : 0;
}

// The player's count comes from the record of his top card, that of another seat from the vision
// tables. OnlyWinnersInHand skips suits with a maximum of 0, so no record is requested for a suit
// the seat cannot hold.
int SureTopCards(int l, int w, int s)
{
    if (w != gCurrentPlayer) return CountSureTopCards(kViewOwn, l, w, s);
    const CandidateCard& top = GetTopCardRecord(s);
    if (top.field[kCardFieldNoPartnerAboveTop + l] == 0 && gOwnTrumpCount == 0 && gSuitsSureTopPartnerBelow == 0)
        return 1;
    if (IsPlainSuit(s) && CardLed() && gTricksByLedSuit[gLedSuit] < 2) return top.field[kCardFieldSureTricksPlain + l];
    return top.field[kCardFieldSureTricks + l];
}

// Compares the longest possible holding with the sure top cards. With at most 3 cards and 2 sure
// ones, the spare card is accepted only if it can be dropped on the present trick.
bool OnlyWinnersInHand(int l, int w)
{
    for (int s = 0; s < 4; ++s) {
        const int most = MaxCount(l, w, s);
        if (most <= 0) continue;
        const int d = most - SureTopCards(l, w, s);
        if (d > 1) return false;
        if (d == 1 && (s != gLedSuit || Played(w))) return false;
    }
    return true;
}

// The TopRun of the player's lowest trump at the level; 0 without a trump.
int LowestTrumpTopRun(int level)
{
    for (int i = 0; i < gCandidateCount; ++i)
        if (gCandidateCards[i].field[kCardFieldCardSuit] == gTrump) return GetCandidateFeature(i, kCardFieldTopRun, level);
    return 0;
}

bool IsStuckWinner(int l, int w)
{
    if (!OnlyWinnersInHand(l, w)) return false;
    return !IsSuitContract() || !OpponentsCanRuffWinner(l, w);
}

// Partners sit two seats apart, so flipping bit 1 gives the partner: 0 and 2, 1 and 3. When these
// two are the only winners and w has played, the escape test is not needed.
bool IsWinnerPair(int l, int w)
{
    if (!Played(w) || gWinnerCount[l] != 2) return false;
    const int a = gWinnerPlayers[l][0], b = gWinnerPlayers[l][1];
    return (a == w && b == (w ^ 2)) || (b == w && a == (w ^ 2));
}

// Compares w with each other possible winner as the hands will stand after this trick. If the
// other may keep a card in a suit where w has none, w needs a trump to stay in control.
bool NoWinnerCanEscape(int l, int w)
{
    // Stays 0 without a trump suit, so there any such void is fatal. A trump owed to a trump lead
    // is deducted because it cannot stop anything later.
    int m = IsSuitContract() ? MaxCount(l, w, gTrump) : 0;
    if (WereTrumpsLed() && !Played(w)) --m;
    for (int i = 0; i < gWinnerCount[l]; ++i) {
        const int x = gWinnerPlayers[l][i];
        if (x == w) continue;
        for (int s = 0; s < 4; ++s) {
            int a = MaxCount(l, x, s), b = MaxCount(l, w, s);
            if (s == gLedSuit && !Played(x) && a >= 1) --a;
            if (s == gLedSuit && !Played(w) && b >= 1) --b;
            // With no trump left the seat cannot stop the other's suit.
            if (a > 0 && b == 0 && m <= 0) return false;
        }
    }
    return true;
}

void BuildStuckWinners()
{
    // The levels run from 100% down to 70% and share one list, so the flags of a level must be
    // taken from it before the next pass resets the count.
    for (int l : kLevels) {
        gStuckWinnerCount = 0;
        if (gWinnerCount[l] == 0) continue;
        for (int w = 0; w < 4; ++w) {
            if (!IsStuckWinner(l, w) || !(IsWinnerPair(l, w) || NoWinnerCanEscape(l, w))) continue;
            if (w == gCurrentPlayer) gSelfIsOnlyWinner[l] = 1;
            else gStuckWinners[gStuckWinnerCount++] = w;
        }
        gSomeWinnerStuck[l] = gStuckWinnerCount > 0 ? 1 : 0;
        gSingleWinnerIsPartner[l] = gStuckWinnerCount == 1 && gStuckWinners[0] == gCurrentPartner ? 1 : 0;
        gSingleWinnerIsNext[l] = gStuckWinnerCount == 1 && gStuckWinners[0] == gNextPlayer ? 1 : 0;
    }
}

bool TeamCannotWin(int l)
{
    if (!CardLed()) return gPlainLongTricks[l] == 0;
    return !gWinnerIsTeam[l][gCurrentTeam];
}

// Takes the predicted winner from the top card of the first legal suit, and returns him only if
// one card remains to him after this trick: 2 cards with his play still due, or 1 once he has
// played.
int LastWinnerToPlay(int l)
{
    if (!CardLed() || gLegalSuitCount == 0) return kNoPlayer;
    const int w = GetTopCardRecord(gLegalSuits[0]).field[kCardFieldOutlookWinner + l];
    if (!IsValidPlayer(w)) return kNoPlayer;
    return gHandSize[w] - (Played(w) ? 0 : 1) == 1 ? w : kNoPlayer;
}

// Without long tricks in the suit nothing is given up. Otherwise it may be conceded only when no
// sure trick is lost, fewer than 3 cards stay out, and the winner, his partner and the player's
// partner are each limited to a single card there.
bool CanConcedeSuit(int l, int s, int w)
{
    if (s == gLedSuit) return false;
    if (gLongTricks[l][s] == 0) return true;
    if (gSureTricks[l][s] > 0 || CountOutstandingAfterTrick(kViewOwn, k90, gCurrentPlayer, s) >= 3 ||
        MinCount(l, w ^ 2, s) != 1 || MaxCount(l, w, s) != 1)
        return false;
    return MaxCount(l, gCurrentPartner, s) == 1;
}

// The player ruffs with the last trump in play and keeps one plain card, in a suit where the
// opponents have a sure trick.
bool LastTwoTrumpEnd(int l)
{
    if (gHandCount != 2 || !IsSuitContract() || gSuitCardsInHands[gTrump] != 1 || gOwnTrumpCount != 1) return false;
    if (gPlaySituation != kSituationForcedTrump || gLegalWonBySelf <= 0) return false;
    for (int s = 0; s < 4; ++s)
        if (s != gTrump && Held(s) > 0 && gOppSureTricks[l][s] > 0) return true;
    return false;
}

// Tries a trump ending, then an ending without team trumps, then the last two cards. In the
// second, one suit that is neither solid nor concedable gives 0 at once, and the third is not
// tried.
std::uint8_t EndgameLocked(int l)
{
    const int a = gTeamMinTrumpsAfterTrick[l], b = gTeamMaxTrumpsAfterTrick[l], c = gOppTeamMinTrumps[l];
    const bool x = gOthersHoldOnlyTrumps[l] && !gPartnerTrumpsOnly[l] && a <= gOppTeamMaxTrumps[l];
    if (x && (b == 0 || (c > 0 && IsSuitSolidForTeam(kViewOwn, l, gCurrentPlayer, gTrump)))) return 1;
    if (b == 0 && TeamCannotWin(l)) {
        const int w = LastWinnerToPlay(l);
        for (int s = 0; s < 4; ++s)
            if (!IsSuitSolidForTeam(kViewOwn, l, gCurrentPlayer, s) && !(w != kNoPlayer && CanConcedeSuit(l, s, w)))
                return 0;
        return 1;
    }
    return LastTwoTrumpEnd(l) ? 1 : 0;
}

// Applies only when the player is on lead. In a plain suit 3 sure top cards make the partner's
// other cards good as well: 5 cards with 3 sure pass, 3 cards with 2 sure do not.
std::uint8_t PartnerCanRunAll()
{
    if (CardLed()) return 0;
    const int q = gCurrentPartner;
    for (int s = 0; s < 4; ++s) {
        const int k = CountSureTopCards(kViewOwn, k90, q, s), d = MaxCount(k90, q, s) - k;
        if (IsPlainSuit(s) && d > 0 && k < 3) return 0;
        if (!IsPlainSuit(s) && k < gOppTeamMaxTrumpsRefined[k90]) return 0;
    }
    return 1;
}

void BuildNextNoOtherLivePlain()
{
    for (int l = 0; l < 3; ++l)
        for (int s = 0; s < 4; ++s) {
            bool other = false;
            // A suit with a single card left in all hands does not count as live.
            for (int o = 0; o < 4 && !other; ++o)
                other = o != s && IsPlainSuit(o) && MaxCount(l, gNextPlayer, o) > 0 && gSuitCardsInHands[o] > 1;
            gNextNoOtherLivePlain[l][s] = other ? 0 : 1;
        }
}

void CopyEndgame()
{
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        f[kCardFieldEndgameLocked] = gEndgameLocked[k90];
        for (int l = 0; l < 3; ++l) {
            f[kCardFieldSingleWinnerIsPartner + l] = gSingleWinnerIsPartner[l];
            f[kCardFieldSingleWinnerIsNext + l] = gSingleWinnerIsNext[l];
            f[kCardFieldSomeWinnerStuck + l] = gSomeWinnerStuck[l];
            f[kCardFieldNextNoOtherLivePlain + l] = gNextNoOtherLivePlain[l][f[kCardFieldCardSuit]];
        }
    }
}

}  // namespace

// Weighs the longest trump holding of either opponent against the run of top trumps at w. No
// possible opposing trump gives 0; a seat w without a possible trump, or not of the only winning
// team, gives 1.
int OpponentsCanRuffWinner(int level, int w)
{
    if (gTrump > 3 || w < 0 || w > 3) return 0;
    const int n = GetNextPlayer(w), nPartner = GetPartner(n);
    const bool led = gLedSuit >= 0 && gLedSuit <= 3;
    int v = level;
    if (w == gCurrentPlayer && level == kLevel70 && led && MaxCount(kLevel90, n, gLedSuit) > 0) v = kLevel90;
    const int m = MaxCount(v, w, gTrump);
    int a = MaxCount(v, n, gTrump);
    const int b = MaxCount(v, nPartner, gTrump);
    const int c = led ? MaxCount(v, n, gLedSuit) : 0;
    if (a + b == 0) return 0;
    if (!(m > 0 && gOnlyTeamWinner[v][w])) return 1;
    int k = w == gCurrentPlayer ? LowestTrumpTopRun(v) : CountSureTopCards(kViewOwn, v, w, gTrump);
    if (k >= 3 && MinCount(v, w, gTrump) >= 4 && std::max(MinCount(v, n, gTrump), MinCount(v, nPartner, gTrump)) < k) return 0;
    // When trump wins this trick, the trumps it costs must come off both sides. If w and the next
    // seat each still owe one, 2 top trumps against 2 becomes 1 against 1 and gives 0; lowering
    // only k would give 1. The next seat keeps his trumps if a plain suit was led and he may
    // follow or need not undertrump.
    if (gWinnerSuits[v][0] == gTrump) {
        if (!HasPlayedToCurrentTrick(w)) k -= 1;
        if (!HasPlayedToCurrentTrick(n)) {
            if (gLedSuit != gTrump && (c > 0 || !gRuleMustUndertrump.current)) return std::max(a, b) > k ? 1 : 0;
            a -= 1;
        }
    }
    return std::max(a, b) > k ? 1 : 0;
}

std::uint8_t HoldsOnlyWinners(int level, int seat) { return OnlyWinnersInHand(level, seat) ? 1 : 0; }

void BuildEndgameFeatures()
{
    ResetEndgame();
    // Without a trump suit both arrays stay zero, which rules out the trump ending in
    // EndgameLocked.
    if (IsSuitContract())
        for (int l : kLevels) {
            ComputeOthersOnlyTrumps(l);
            gPartnerTrumpsOnly[l] = PartnerTrumpsOnly(l);
        }
    BuildWinnersHoldOneSuit();
    BuildStuckWinners();
    for (int l : kLevels) gEndgameLocked[l] = EndgameLocked(l);
    gPartnerCanRunAll = PartnerCanRunAll();
    BuildNextNoOtherLivePlain();
    CopyEndgame();
}
