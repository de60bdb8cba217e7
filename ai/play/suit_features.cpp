/*
 * Fills the fields of the candidate records that describe a whole suit of the player's hand rather
 * than a single card. For each suit held, the results are first worked out on the record of its
 * top card: the fields without a level once, then the levelled ones at each certainty level. They
 * are then copied down to the lower cards of the suit. Much of the input is read back from the
 * same records, so the per-card fields (points, slots, runs, higher cards out, trick outlook) must
 * already be filled in. The vision tables, trick counts and trump values held in globals must be
 * current too.
 */
#include "ai/play/suit_features.h"

#include <algorithm>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/play_facts.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"

namespace {

// The order matters for a field without a level that is written in the level passes: the last
// pass, at 70%, leaves its value there.
constexpr int kLevels[3] = {kLevel100, kLevel90, kLevel70};

int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }

// The records of one held suit: T the top card, B the lowest, S the second
// highest (T itself for a singleton).
struct SuitRecords {
    int suit;
    int count;
    int top;
    // Valid for 0 to count - 1, since a suit's records are adjacent and rise in strength with the
    // index. With top 7 and count 3 the cards are records 7, 6 and 5; a larger argument would
    // reach another suit's record or fall below zero.
    int CardIndex(int placesBelowTop) const { return top - placesBelowTop; }
};

// Fields that the rule lists of one situation alone read are made only in a
// decision of that situation (see gUnreadFieldsSkipped).
bool IsReadOnlyIn(int situation) { return !gUnreadFieldsSkipped || gPlaySituation == situation; }

// A levelled field takes three consecutive places, so its base number plus the level (0 to 2)
// gives the place. A field without a level must go through Single, because adding a level to it
// would hit its neighbour.
int& At(int index, int field, int level) { return gCandidateCards[index].field[field + level]; }
int& Single(int index, int field) { return gCandidateCards[index].field[field]; }
int Get(int index, int field, int level) { return gCandidateCards[index].field[field + level]; }

// All writes go to the top card's record, while the points and slots of the lowest and second
// cards are read from their own records. The order of the writes counts: the test for all
// outstanding cards being above the top reads the outstanding count stored a few steps earlier.
// That test also gives 1 when both counts are 0.
void BuildScalarFields(const SuitRecords& r)
{
    const int s = r.suit, p = gCurrentPlayer, q = gCurrentPartner, T = r.top;
    const int B = r.CardIndex(r.count - 1), S = r.count >= 2 ? r.CardIndex(1) : T;
    const int pos = gPlayPosition, bids = gBidsRecorded;
    // Outside coinchée the bid fields take fixed values without a search of the auction: the "not
    // bid" fields are 1 and the "bid by" fields are 0.
    const bool coinche = gIsCoincheDeal != 0;
    const auto set = [T](int field, int value) { Single(T, field) = value; };
    set(kCardFieldSuitCount, r.count);
    set(kCardFieldSuitDealtCount, r.count + gPlayedCountBySuit[p][s]);
    set(kCardFieldSuitOutAfterTrick, CountOutstandingAfterTrick(kViewOwn, kLevel90, p, s));
    set(kCardFieldSuitInHands, gSuitCardsInHands[s]);
    set(kCardFieldOtherSuitsInHands, CountCardsInOtherSuits(s));
    set(kCardFieldOtherSuitsLive, CountOtherLiveSuits(s));
    set(kCardFieldSuitTricksLed, gTricksByLedSuit[s]);
    set(kCardFieldSuitTricksWonSelf, gTricksByPlayerAndSuit[p][s]);
    set(kCardFieldSuitTricksWonNextPartner, gTricksByPlayerAndSuit[gNextPartner][s]);
    set(kCardFieldSuitTricksWonNext, gTricksByPlayerAndSuit[gNextPlayer][s]);
    set(kCardFieldAllOutAboveTop,
        Single(T, kCardFieldSuitOutAfterTrick) == Single(T, kCardFieldHigherOutCount) ? 1 : 0);
    set(kCardFieldTopPoints, Single(T, kCardFieldPoints));
    set(kCardFieldBottomPoints, Single(B, kCardFieldPoints));
    set(kCardFieldSecondPoints, Single(S, kCardFieldPoints));
    set(kCardFieldTopSlot, Single(T, kCardFieldCardSlot));
    set(kCardFieldBottomSlot, Single(B, kCardFieldCardSlot));
    set(kCardFieldTopHigherOut, Single(T, kCardFieldHigherOutCount));
    set(kCardFieldSuitMasterPlayed, IsSuitTopCardPlayed(s));
    set(kCardFieldSuitOwnPoints, GetOwnSuitPoints(s));
    set(kCardFieldOtherSuitsOwnPoints, GetOwnOtherSuitsPoints(s));
    set(kCardFieldSuitPointsOut, GetOutstandingSuitPoints(s, p));
    set(kCardFieldSuitBestOutPoints, GetTopOutstandingPoints(s, p, 1));
    set(kCardFieldSuitLedByOpponents, HasTeamLedSuit(pos, p ^ 1, s));
    set(kCardFieldSuitLedBySelf, HasLedSuit(pos, p, s));
    set(kCardFieldSuitLedByPartner, HasLedSuit(pos, q, s));
    set(kCardFieldSuitNeverLed, CountLeadsInSuit(pos, s) == 0 ? 1 : 0);
    set(kCardFieldSuitNotBid, !coinche || FindFirstBidInSuit(bids, s) == -1 ? 1 : 0);
    set(kCardFieldSuitNotBidByTeam, !coinche || FindTeamFirstBidInSuit(bids, p, s) == -1 ? 1 : 0);
    set(kCardFieldSuitBidByNext, coinche && FindPlayerFirstBidInSuit(bids, gNextPlayer, s) != -1 ? 1 : 0);
    set(kCardFieldSuitBidByNextPartner, coinche && FindPlayerFirstBidInSuit(bids, gNextPartner, s) != -1 ? 1 : 0);
    set(kCardFieldPartnerDiscardsInSuit, gOffSuitPlayCount[q][s]);
    set(kCardFieldHoldsBeloteInSuit, HasBeloteInSuit(kViewOwn, kLevel100, s));
    set(kCardFieldNotModerneBidSuit, !gIsModerneDeal || s != gFirstSuitBidSuit ? 1 : 0);
    set(kCardFieldOwnCardsUpToSlot, CountOwnCardsAtOrBelow(s, 2));
}

// These values must be stored before BuildHoldingShapes, which reads the sure tricks and the
// opponents' long tricks back from the top record.
void BuildTrickCounts(const SuitRecords& r, int l)
{
    const int s = r.suit, T = r.top;
    At(T, kCardFieldSureTricks, l) = gSureTricks[l][s];
    At(T, kCardFieldSureTricksPlusLed, l) = gSureTricks[l][s] + gTricksByLedSuit[s];
    At(T, kCardFieldSureTricksPlain, l) = gSureTricksPlain[l][s];
    At(T, kCardFieldOppSureTricks, l) = gOppSureTricks[l][s];
    At(T, kCardFieldLongTricks, l) = gLongTricks[l][s];
    At(T, kCardFieldLongTricksPlain, l) = gLongTricksPlain[l][s];
    At(T, kCardFieldOppLongTricks, l) = gOppLongTricks[l][s];
    At(T, kCardFieldOppLongTricksPlain, l) = gOppLongTricksPlain[l][s];
    At(T, kCardFieldOtherSuitsLongTricks, l) = gOtherSuitsLongTricks[l][s];
}

// The rounds before the top card is master, less one when following and the
// trick is predicted to be won in this suit by a seat that leaves the player's
// top card a round ahead.
void BuildRoundsToEstablishTop(const SuitRecords& r, int l)
{
    const int s = r.suit, T = r.top;
    int rounds = CountRoundsToEstablishOwnTop(kViewOwn, l, gCurrentPlayer, s, gHighContract ? 0 : 1);
    // A count of 0 is left alone, so the reduction below can't make it negative. The predicted
    // winning suit must be this one, as a trick won by a ruff says nothing of this kind about the
    // suit.
    if (Single(T, kCardFieldLegal) && gPlaySituation == kSituationFollowSuit && rounds != 0 &&
        Get(T, kCardFieldOutlookWinSuit, l) == s) {
        const int winner = Get(T, kCardFieldOutlookWinner, l), before = gNextPartner;
        // The seat before the player is his next opponent's partner, and flipping bit 1 of a seat
        // gives its partner. In second place any winner but the seat that has already played
        // counts; in third place only the opponent who plays last does.
        if ((gTrickPosition == 2 && winner != before) || (gTrickPosition == 3 && winner == (before ^ 2))) {
            --rounds;
            // A remainder of 1 is also dropped, so 3 rounds become 2, but both 2 and 1 become 0.
            if (rounds == 1) rounds = 0;
        }
    }
    At(T, kCardFieldRoundsToEstablishTop, l) = rounds;
}

// Ruffs against the suit at the lead, or against the led suit when following.
void BuildRuffThreats(const SuitRecords& r, int l)
{
    const int T = r.top;
    // Cleared first because the early return and the skipped threat test below would otherwise
    // leave values from an earlier decision in the records.
    for (int field : {kCardFieldNextRuffThreat, kCardFieldNextMayRuff, kCardFieldNextPartnerMayRuff,
                      kCardFieldOppMayRuff, kCardFieldNextWillRuff, kCardFieldNextPartnerWillRuff})
        At(T, field, l) = 0;
    const bool leading = gTrickPosition == 1;
    // When following, every suit held gets the same answers, since they all concern the led suit
    // and not the suit of the record.
    const int u = leading ? r.suit : gLedSuit;
    // No ruff is possible without a trump suit or against trumps themselves. The range test keeps
    // an unset led suit from being used as an index.
    if (!IsSuitContract() || u < 0 || u > 3 || u == gTrump) return;
    const int nx = gNextPlayer, nxp = gNextPlayer ^ 2;
    At(T, kCardFieldNextWillRuff, l) = CanSurelyRuff(kViewOwn, l, nx, u);
    At(T, kCardFieldNextPartnerWillRuff, l) = CanSurelyRuff(kViewOwn, l, nxp, u);
    At(T, kCardFieldNextMayRuff, l) = MayRuff(kViewOwn, l, nx, u);
    At(T, kCardFieldNextPartnerMayRuff, l) = MayRuff(kViewOwn, l, nxp, u);
    At(T, kCardFieldOppMayRuff, l) = Get(T, kCardFieldNextMayRuff, l) || Get(T, kCardFieldNextPartnerMayRuff, l) ? 1 : 0;
    // The ruff threat is read by the lead list alone.
    if (gOppTeamMaxTrumps[l] > 1 && IsReadOnlyIn(kSituationLead))
        At(T, kCardFieldNextRuffThreat, l) = IsRuffProbableForTeam(kViewOwn, l, nx, u, leading ? 0 : 1);
}

// Two views are used: the player's own, and the common one for the fields named public. The
// opponents' combined fields here take the larger of the two seats, not the sum: minimums of 2 and
// 1 give 2.
void BuildSeatCounts(const SuitRecords& r, int l)
{
    const int s = r.suit, T = r.top, p = gCurrentPlayer, q = gCurrentPartner;
    const int nx = gNextPlayer, nxp = gNextPartner;
    const auto set = [T, l](int field, int value) { At(T, field, l) = value; };
    set(kCardFieldPublicSelfMin, MinCount(kViewCommon, l, p, s));
    set(kCardFieldPartnerMin, MinCount(kViewOwn, l, q, s));
    set(kCardFieldPartnerMax, MaxCount(kViewOwn, l, q, s));
    set(kCardFieldPublicPartnerMax, MaxCount(kViewCommon, l, q, s));
    set(kCardFieldNextMax, MaxCount(kViewOwn, l, nx, s));
    set(kCardFieldNextPartnerMax, MaxCount(kViewOwn, l, nxp, s));
    set(kCardFieldNextMin, MinCount(kViewOwn, l, nx, s));
    set(kCardFieldNextPartnerMin, MinCount(kViewOwn, l, nxp, s));
    set(kCardFieldPublicNextPartnerMax, MaxCount(kViewCommon, l, nxp, s));
    set(kCardFieldPublicNextMax, MaxCount(kViewCommon, l, nx, s));
    set(kCardFieldOppMaxOfMins, std::max(MinCount(kViewOwn, l, nx, s), MinCount(kViewOwn, l, nxp, s)));
    set(kCardFieldOppMaxOfMaxes, std::max(MaxCount(kViewOwn, l, nx, s), MaxCount(kViewOwn, l, nxp, s)));
    set(kCardFieldOppSureFromBottom, gOppSureFromBottom[l][s]);
    set(kCardFieldOppTeamMax, gOppTeamMaxInSuit[l][s]);
    // Of the most due beyond the trick the follow list alone reads the
    // opponents' larger, no rule either seat's own.
    if (IsReadOnlyIn(kSituationFollowSuit)) {
        // Both seats are computed even when their own fields are skipped, because the larger of
        // the two is still needed. In the skipped cases the fields are not written here at all, so
        // a rule that starts to read one of them must also change these conditions.
        const int nextDue = GetMaxSuitCountBeyondTrick(kViewOwn, l, nx, s);
        const int partnerDue = GetMaxSuitCountBeyondTrick(kViewOwn, l, nxp, s);
        if (!gUnreadFieldsSkipped) {
            set(kCardFieldNextMaxDue, nextDue);
            set(kCardFieldNextPartnerMaxDue, partnerDue);
        }
        set(kCardFieldOppMaxDue, std::max(nextDue, partnerDue));
    }
    // Of the counts with the trick's cards no rule reads but the next
    // player's partner's most.
    if (!gUnreadFieldsSkipped) {
        set(kCardFieldNextMinPlus, GetMinSuitCountWithTrickCard(kViewOwn, l, nx, s));
        set(kCardFieldNextMaxPlus, GetMaxSuitCountWithTrickCard(kViewOwn, l, nx, s));
        set(kCardFieldNextPartnerMinPlus, GetMinSuitCountWithTrickCard(kViewOwn, l, nxp, s));
    }
    set(kCardFieldNextPartnerMaxPlus, GetMaxSuitCountWithTrickCard(kViewOwn, l, nxp, s));
}

// Features of the top card and of the lowest card, kept with the suit.
void BuildTopAndBottomCopies(const SuitRecords& r, int l)
{
    const int T = r.top, B = r.CardIndex(r.count - 1);
    struct Copy { int to, from; bool fromTop; };
    static constexpr Copy kCopies[] = {
        {kCardFieldTopHigherOppPossible, kCardFieldHigherOppPossible, true},
        {kCardFieldTopRun, kCardFieldTeamRun, true},
        {kCardFieldTopOwnRun, kCardFieldOwnRun, true},
        {kCardFieldTopPartnerTouching, kCardFieldPartnerTouching, true},
        {kCardFieldTopKnownToOthers, kCardFieldKnownToOthers, true},
        {kCardFieldTopHigherKnownNextPartner, kCardFieldHigherKnownNextPartner, true},
        {kCardFieldTopHigherKnownNext, kCardFieldHigherKnownNext, true},
        {kCardFieldBottomHigherOppPossible, kCardFieldHigherOppPossible, false},
        {kCardFieldBottomHigherOppCanHold, kCardFieldHigherOppCanHold, false},
        {kCardFieldBottomHigherKnownNextPartner, kCardFieldHigherKnownNextPartner, false},
        {kCardFieldBottomHigherKnownNext, kCardFieldHigherKnownNext, false},
        {kCardFieldBottomHigherNextCanHold, kCardFieldHigherNextCanHold, false},
    };
    // For a singleton the top and the lowest card are the same record, so both kinds of copy read
    // the same source.
    for (const Copy& c : kCopies) At(T, c.to, l) = Get(c.fromTop ? T : B, c.from, l);
    At(T, kCardFieldTeamTopRun, l) = gTeamTopRun[l][r.suit];
    At(T, kCardFieldNoPartnerAboveTop, l) = Get(T, kCardFieldPartnerAboveMin, l) == 0 ? 1 : 0;
}

// Each flag is tested on counts already in the records, so the per-card fields of the second card
// are needed as well as those of the top.
void BuildHoldingShapes(const SuitRecords& r, int l)
{
    const int n = r.count, T = r.top, S = n >= 2 ? r.CardIndex(1) : T;
    const int teamRunTop = Get(T, kCardFieldTeamRun, l);
    int losers = 0;
    if (IsPlainSuit(r.suit)) {
        const int c = Get(T, kCardFieldSureTricks, l), o = Get(T, kCardFieldOppLongTricks, l);
        // With no sure trick, three cards against two long tricks of the opponents give 1, but two
        // against two give 0. With one sure trick a doubleton gives 0 and three cards give 1;
        // three sure tricks in three cards give 0.
        losers = (c == 0 && n >= 2 && n > o) || (c > 0 && n >= 3 && n > c) ? 1 : 0;
    }
    At(T, kCardFieldSuitHasLosers, l) = losers;
    // The count in hands includes the player's own cards, so this needs exactly four left in the
    // suit: his two and two elsewhere.
    At(T, kCardFieldDoubletonTwoOut, l) = n == 2 && gSuitCardsInHands[r.suit] - n == 2 && teamRunTop == 1 ? 1 : 0;
    // One higher card above the top but two or more above the second means that the next player
    // has at least one card between them.
    At(T, kCardFieldNextHoldsOneAboveTop, l) =
        n >= 2 && teamRunTop == 1 && Get(T, kCardFieldHigherKnownNext, l) == 1 && Get(S, kCardFieldHigherKnownNext, l) >= 2
            ? 1
            : 0;
    // The top can't be beaten by an opponent, and exactly one card they may hold lies between it
    // and the second: in a plain suit, ace and king with the ten against him.
    const int masterSecondUnderOne = n >= 2 && teamRunTop == 1 && Get(T, kCardFieldHigherOppPossible, l) == 0 &&
                                     Get(S, kCardFieldHigherOppPossible, l) == 1;
    At(T, kCardFieldTopMasterSecondUnderOne, l) = masterSecondUnderOne;
    At(T, kCardFieldTopMasterSecondRun, l) = masterSecondUnderOne && Get(S, kCardFieldOwnRun, l) >= 2 ? 1 : 0;
    At(T, kCardFieldDoubletonUnderOne, l) =
        n == 2 && Get(T, kCardFieldHigherOppPossible, l) == 1 && teamRunTop == 1 ? 1 : 0;
}

// An unknown top slot is passed on as unknown instead of being used as a slot in the count of team
// cards above it.
void BuildNextPartnerTop(const SuitRecords& r, int l)
{
    const int T = r.top;
    const int top = GetHighestPossibleSlotOrUnknown(kViewOwn, l, r.suit, gNextPartner);
    At(T, kCardFieldNextPartnerTopSlot, l) = top;
    At(T, kCardFieldTeamAboveNextPartnerTop, l) =
        top == kFeatureUnknown ? kFeatureUnknown
                               : CountTeamPossibleAboveIfHolding(kViewOwn, l, r.suit, top, gCurrentPlayer);
}

// The player's card just below the top run of the team (the top card when the
// run covers the whole holding).
void BuildCardBelowRun(const SuitRecords& r, int l)
{
    const int T = r.top, run = Get(T, kCardFieldTopRun, l);
    // With four cards and a run of 2 this is the third highest. The comparison also keeps the
    // index inside the suit when the run is as long as the holding or longer.
    const int R = r.CardIndex(r.count > run ? run : 0);
    At(T, kCardFieldBelowRunTeamRun, l) = Get(R, kCardFieldTeamRun, l);
    At(T, kCardFieldBelowRunGap, l) = Get(R, kCardFieldGapBelow, l);
    At(T, kCardFieldBelowRunOppCanHold, l) = Get(R, kCardFieldHigherOppCanHold, l);
    // This slot has no level, so each pass overwrites it, while the three fields above keep one
    // value per level.
    Single(T, kCardFieldCardBelowRunSlot) = Single(R, kCardFieldCardSlot);
}

// Cashing the suit may leave the opponents a card of it: its rounds to
// establish against who may still hold it.
int CashNotClean(const SuitRecords& r, int l)
{
    const int s = r.suit, n = r.count, T = r.top, p = gCurrentPlayer;
    // Zero rounds means that the top is already master; otherwise the count is compared with the
    // cards held.
    const int c = Get(T, kCardFieldRoundsToEstablishTop, l);
    const bool trump = IsSuitContract() && s == gTrump;
    if (c == 0)
        return trump || Get(T, kCardFieldPartnerMin, l) > 0 ||
                       (gSuitCardsInHands[s] > 2 && Get(T, kCardFieldNoLowerOut, l) == 0)
                   ? 1
                   : 0;
    // More rounds are needed than the player has cards, so he can't establish the suit himself and
    // the question does not arise.
    if (c > n) return 0;
    if (trump) return 1;
    // With 2 rounds needed, the result is 0 only if neither opponent holds more than one card of
    // the suit and the partner holds at most one. Seat p ^ 1 stands for the opposing team.
    if (!NeitherHoldsMoreThan(kViewOwn, l, p ^ 1, s, c - 1, 1, 0)) return 1;
    return HoldsAtMost(kViewOwn, l, gCurrentPartner, s, c - 1, 1) ? 0 : 1;
}

// The order is part of the contract between the steps. The holding shapes need the trick counts,
// the card below the run needs the copied top run, and the cashing test needs both the rounds to
// establish and the partner's minimum.
void BuildSuitLevel(const SuitRecords& r, int l)
{
    BuildTrickCounts(r, l);
    BuildRoundsToEstablishTop(r, l);
    BuildRuffThreats(r, l);
    BuildSeatCounts(r, l);
    BuildTopAndBottomCopies(r, l);
    BuildHoldingShapes(r, l);
    BuildNextPartnerTop(r, l);
    BuildCardBelowRun(r, l);
    At(r.top, kCardFieldCashNotClean, l) = CashNotClean(r, l);
}

void CopySuitFieldsFromTop(const SuitRecords& r)
{
    const CandidateCard& top = gCandidateCards[r.top];
    // Runs from the lowest card up to just below the top, so a singleton copies nothing.
    for (int i = r.CardIndex(r.count - 1); i < r.top; ++i) {
        CandidateCard& card = gCandidateCards[i];
        // Copies by position in the field list, including the last field named. A field placed
        // between these two is overwritten with the top card's value, and one placed outside the
        // copied ranges stays on the top record alone.
        std::copy(top.field + kCardFieldSuitCount, top.field + kCardFieldOwnCardsUpToSlot + 1,
                  card.field + kCardFieldSuitCount);
        // This second range stops just before its end field, which is not copied.
        std::copy(top.field + kCardFieldSureTricks, top.field + kCardFieldOppTeamMaxTrumps, card.field + kCardFieldSureTricks);
        // Only the top card keeps the cashing flag, so the lower cards of the suit are set to 0
        // after the copies.
        for (int l = 0; l < 3; ++l) card.field[kCardFieldCashNotClean + l] = 0;
    }
}

}  // namespace

void BuildSuitFeatures()
{
    for (int i = gCandidateCount - 1; i >= 0; --i) {
        const int s = gCandidateCards[i].field[kCardFieldCardSuit];
        // Going down from the last record, the first one met in each suit is its top card; the
        // rest of the suit is skipped here and filled by the copy. This relies on the candidates
        // being grouped by suit.
        if (i + 1 < gCandidateCount && gCandidateCards[i + 1].field[kCardFieldCardSuit] == s) continue;
        const SuitRecords r{s, i - gSuitFirstCandidate[s] + 1, i};
        BuildScalarFields(r);
        // The scalar fields come before the levels, and the copy comes last, once all three levels
        // are stored on the top record.
        for (int l : kLevels) BuildSuitLevel(r, l);
        CopySuitFieldsFromTop(r);
    }
}
