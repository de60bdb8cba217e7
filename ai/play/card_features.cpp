#include "ai/play/card_features.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/situation_features.h"
#include "ai/play/slot_bit_count.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_row_masks.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"

std::uint8_t gOwnSequenceCardShown[4][10];
int gWinnerCount[3];
int gWinnerPlayers[3][4];
int gWinnerSuits[3][4];
std::uint8_t gWinnerIsPlayer[3][4];
std::uint8_t gWinnerIsTeam[3][2];
std::uint8_t gOnlyTeamCanWin[3][2];
std::uint8_t gOnlyTeamWinner[3][4];

namespace {

constexpr int kLevels[3] = {kLevel100, kLevel90, kLevel70};

int Player() { return gCurrentPlayer; }

void WriteCardCountsFromMasks(CandidateCard& card, int p, int s, int k);

void WriteCardFields(CandidateCard& card)
{
    const int p = Player(), s = card.field[kCardFieldCardSuit], k = card.field[kCardFieldCardSlot];
    const int belote = GetBeloteStatusOfCard(p, s, k);
    int* f = card.field;
    f[kCardFieldPoints] = kCardPoints[k];
    f[kCardFieldIsTopOfSuit] = 0;
    f[kCardFieldIsBottomOfSuit] = 0;
    f[kCardFieldIsTrump] = s == gTrump;
    f[kCardFieldIsBeloteFirst] = belote == kBeloteFirst;
    f[kCardFieldIsBeloteSecond] = belote == kBeloteSecond;
    f[kCardFieldIsBeloteSecondAndNeedMore] = f[kCardFieldIsBeloteSecond] && gTeamNeed > 3;
    f[kCardFieldIsRedSuit] = s == kDiamonds || s == kHearts;
    if (IsDecisionMemoOpen()) WriteCardCountsFromMasks(card, p, s, k);
    else {
        f[kCardFieldOwnHigherCount] = CountKnownAboveIfHolding(kViewOwn, kLevel100, s, k, p);
        f[kCardFieldHigherOutCount] = CountOthersInPlayAbove(kViewOwn, kLevel100, p, s, k);
        f[kCardFieldLowerOutCount] = CountOthersInPlayAtOrBelow(kViewOwn, kLevel100, p, s, k);
    }
    f[kCardFieldIsTrumpNineTwoSuited] = s == gTrump && k == kTrumpNineSlot && gHandSuitsHeld[p] == 2;
}

// Within a decision, the own view's rows as masks kept for it (see
// suit_row_masks.h): the counts of cards above and below each candidate are
// then a bit count each instead of a scan of the row.
const SuitRowMasks& RowMasksOf(int l, int s) { return GetKeptSuitRowMasks(kViewOwn, l, s); }

unsigned SlotsAbove(int k) { return (0x3ffu >> (k + 1)) << (k + 1); }
unsigned SlotsBelow(int k) { return (1u << k) - 1; }
unsigned SlotsThrough(int k) { return k < 0 ? 0 : (2u << k) - 1; }
unsigned SlotsBetween(int lo, int hi) { return lo > hi ? 0 : SlotsThrough(hi) & ~SlotsThrough(lo - 1); }
int HighestSlot(unsigned mask) { return 31 - __builtin_clz(mask); }
// The cells of the range met going up (down) from below (above) it, before
// the first blocking cell of the range.
unsigned RunUp(unsigned range, unsigned blocking)
{
    const unsigned b = blocking & range;
    return b ? range & ((b & -b) - 1) : range;
}
unsigned RunDown(unsigned range, unsigned blocking)
{
    const unsigned b = blocking & range;
    return b ? range & ~SlotsThrough(HighestSlot(b)) : range;
}

// As CountKnownAboveIfHolding, CountOthersInPlayAbove and
// CountOthersInPlayAtOrBelow at the certain level: bit counts over the masks
// of the suit's row, made once per suit and level of a decision.
void WriteCardCountsFromMasks(CandidateCard& card, int p, int s, int k)
{
    const SuitRowMasks& m = RowMasksOf(kLevel100, s);
    const unsigned others = m.inPlay & ~m.known[p];
    int* f = card.field;
    f[kCardFieldOwnHigherCount] =
        gVisionMinCount[kViewOwn][kLevel100][p][s] == 0 ? 0 : CountSlotBits(m.known[p] & SlotsAbove(k));
    f[kCardFieldHigherOutCount] = CountSlotBits(others & SlotsAbove(k));
    f[kCardFieldLowerOutCount] = CountSlotBits(others & SlotsThrough(k));
}

// As CountGapToNextOwnCardBelow: past the own cards just below the slot, the
// in-play cells down to the next own card, 0 when there is none.
int GapToNextOwnBelow(const SuitRowMasks& m, int p, unsigned below)
{
    const unsigned others = m.inPlay & ~m.known[p] & below;
    if (!others) return 0;
    const int first = HighestSlot(others);
    const unsigned own = m.known[p] & SlotsThrough(first);
    if (!own) return 0;
    return CountSlotBits(m.inPlay & SlotsBetween(HighestSlot(own) + 1, first));
}

// As CountPartnerCardsSurelyAbove and Below: the partner's known cards on
// one side, or what his minimum leaves there beyond the cards he may hold on
// the other.
int PartnerCardsSurelyOnSide(const SuitRowMasks& m, int q, int min, unsigned side, unsigned otherSide)
{
    const int known = CountSlotBits(m.known[q] & side);
    if (known == min) return known;
    const int rest = min - CountSlotBits(m.canBe[q] & otherSide);
    return known > rest ? known : rest;
}

// As IsPartnerAboveSureTrickBound and IsPartnerAboveLongTrickBound: from the
// top down, the first in-play cell above the slot that is not the player's,
// and whether it is the partner's, certainly or, past the recorded bound of
// the partner's cards, probably.
int PartnerAboveSureBound(const SuitRowMasks& m, int l, int s, int k, int p)
{
    if (k < gSureTricksBound[l][s]) return 1;
    if (k >= 9) return 0;
    const unsigned others = m.inPlay & ~m.known[p] & SlotsAbove(k);
    return others && (m.known[gCurrentPartner] >> HighestSlot(others) & 1) ? 1 : 0;
}

int PartnerAboveLongBound(const SuitRowMasks& m, int l, int s, int k, int p)
{
    if (k < gLongTricksBound[l][s]) return 1;
    if (k >= 9) return 0;
    const unsigned others = m.inPlay & ~m.known[p] & SlotsAbove(k);
    if (!others) return 0;
    const int first = HighestSlot(others), q = gCurrentPartner;
    if (m.known[q] >> first & 1) return 1;
    if (!(m.canBe[q] >> first & 1)) return 0;
    const int ownPassed = CountSlotBits(m.known[p] & SlotsAbove(first));
    return HoldsAtMost(kViewOwn, l, q, s, ownPassed, 1) ? 0 : 1;
}

// As CanTeamHoldAboveOrFirstBelow: the team may hold a card above the slot,
// or the first card below it that either side may hold.
int TeamCardNearby(const SuitRowMasks& m, int p, unsigned above, unsigned below)
{
    const unsigned team = m.canBe[p] | m.canBe[p ^ 2], opponents = m.canBe[p ^ 1] | m.canBe[p ^ 3];
    if (team & above) return 1;
    const unsigned either = (team | opponents) & below;
    return either && (team >> HighestSlot(either) & 1) ? 1 : 0;
}

// As IsMasterOverOpenCard: no card in play above the slot, and the first one
// below it not sure with the team.
int MasterOverOpenCard(const SuitRowMasks& m, unsigned notSureWithTeam, unsigned above, unsigned below)
{
    if (m.inPlay & above) return 0;
    const unsigned lower = m.inPlay & below;
    return lower && (notSureWithTeam >> HighestSlot(lower) & 1) ? 1 : 0;
}

// The counts and runs among WriteCardLevel's fields, as the row scans of the
// vision and card-standing queries find them, from the suit's masks.
void WriteCardLevelCounts(CandidateCard& card, int l)
{
    const int p = Player(), q = p ^ 2, s = card.field[kCardFieldCardSuit], k = card.field[kCardFieldCardSlot];
    const int next = gNextPlayer, np = gNextPartner, other = gOtherTeam;
    const SuitRowMasks& m = RowMasksOf(l, s);
    const unsigned above = SlotsAbove(k), below = SlotsBelow(k);
    const unsigned openWithinTeam = m.unknown & ~m.canBe[p ^ 1] & ~m.canBe[p ^ 3];
    const unsigned notSureWithTeam = m.inPlay & ~(m.known[p] | m.known[q] | openWithinTeam);
    const unsigned notOwn = m.inPlay & ~m.known[p];
    const auto& max = gVisionMaxCount[kViewOwn][l];
    const auto& min = gVisionMinCount[kViewOwn][l];
    int* f = card.field;
    f[kCardFieldMasterNextLowerOut + l] = MasterOverOpenCard(m, notSureWithTeam, above, below);
    f[kCardFieldPartnerCanBeAbove + l] = PartnerAboveLongBound(m, l, s, k, p);
    f[kCardFieldPartnerSurelyAbove + l] = PartnerAboveSureBound(m, l, s, k, p);
    f[kCardFieldTeamCardNearby + l] = TeamCardNearby(m, p, above, below);
    f[kCardFieldNoLowerOut + l] = (notOwn & below) == 0;
    f[kCardFieldTeamRun + l] =
        1 + CountSlotBits(m.known[p] & (RunUp(above, notSureWithTeam) | RunDown(below, notSureWithTeam)));
    // The run within the trick stops short of the trick's master card.
    int top = 9, bottom = 0;
    if (s == gMasterSuit && gMasterSlot >= 0 && gMasterSlot <= 9) {
        if (gMasterSlot > k) top = gMasterSlot - 1;
        if (gMasterSlot < k) bottom = gMasterSlot + 1;
    }
    f[kCardFieldOwnRun + l] = 1 + CountSlotBits(m.known[p] & (RunUp(SlotsBetween(k + 1, top), notOwn) |
                                                          RunDown(SlotsBetween(bottom, k - 1), notOwn)));
    f[kCardFieldOwnRunDown + l] = 1 + CountSlotBits(m.known[p] & RunDown(below, notOwn));
    f[kCardFieldGapBelow + l] = GapToNextOwnBelow(m, p, below);
    const unsigned neitherOfTeam = m.inPlay & ~m.known[p] & ~m.known[q];
    f[kCardFieldPartnerTouching + l] =
        CountSlotBits(m.known[q] & (RunUp(above, neitherOfTeam) | RunDown(below, neitherOfTeam)));
    f[kCardFieldPartnerAboveMin + l] = PartnerCardsSurelyOnSide(m, q, min[q][s], above, below);
    f[kCardFieldPartnerBelowMin + l] = PartnerCardsSurelyOnSide(m, q, min[q][s], below, above);
    f[kCardFieldHigherOppPossible + l] = CountSlotBits(notSureWithTeam & above);
    f[kCardFieldLowerOppPossible + l] = CountSlotBits(notSureWithTeam & below);
    f[kCardFieldHigherNextCanHold + l] = CountSlotBits(m.canBe[next] & above);
    f[kCardFieldHigherNextPartnerCanHold + l] = CountSlotBits(m.canBe[np] & above);
    f[kCardFieldLowerNextCanHold + l] = CountSlotBits(m.canBe[next] & below);
    f[kCardFieldLowerNextPartnerCanHold + l] = CountSlotBits(m.canBe[np] & below);
    f[kCardFieldHigherOppCanHold + l] =
        max[other][s] + max[other ^ 2][s] == 0 ? 0 : CountSlotBits((m.canBe[other] | m.canBe[other ^ 2]) & above);
    f[kCardFieldHigherKnownNext + l] = min[next][s] == 0 ? 0 : CountSlotBits(m.known[next] & above);
    f[kCardFieldHigherKnownNextPartner + l] = min[np][s] == 0 ? 0 : CountSlotBits(m.known[np] & above);
}

// The same fields by the queries themselves, outside a decision.
void QueryCardLevelCounts(CandidateCard& card, int l)
{
    const int p = Player(), s = card.field[kCardFieldCardSuit], k = card.field[kCardFieldCardSlot];
    const int next = gNextPlayer, np = gNextPartner, v = kViewOwn;
    int* f = card.field;
    f[kCardFieldMasterNextLowerOut + l] = IsMasterOverOpenCard(v, l, p, s, k);
    f[kCardFieldPartnerCanBeAbove + l] = IsPartnerAboveLongTrickBound(l, s, k);
    f[kCardFieldPartnerSurelyAbove + l] = IsPartnerAboveSureTrickBound(l, s, k);
    f[kCardFieldTeamCardNearby + l] = CanTeamHoldAboveOrFirstBelow(v, l, p, s, k);
    f[kCardFieldNoLowerOut + l] = HoldsAllCardsBelow(v, l, p, s, k);
    f[kCardFieldTeamRun + l] = CountOwnCardsInTeamRun(v, l, p, s, k);
    f[kCardFieldOwnRun + l] = CountOwnRunWithinTrick(v, l, p, s, k);
    f[kCardFieldOwnRunDown + l] = CountOwnRunBelow(v, l, p, s, k);
    f[kCardFieldGapBelow + l] = CountGapToNextOwnCardBelow(v, l, p, s, k);
    f[kCardFieldPartnerTouching + l] = CountPartnerCardsInRun(v, l, p, s, k);
    f[kCardFieldPartnerAboveMin + l] = CountPartnerCardsSurelyAbove(v, l, p, s, k);
    f[kCardFieldPartnerBelowMin + l] = CountPartnerCardsSurelyBelow(v, l, p, s, k);
    f[kCardFieldHigherOppPossible + l] = CountNotSureWithTeamAbove(v, l, p, s, k);
    f[kCardFieldLowerOppPossible + l] = CountNotSureWithTeamBelow(v, l, p, s, k);
    f[kCardFieldHigherNextCanHold + l] = CountCardsPlayerCanHold(v, l, next, s, k + 1, 9);
    f[kCardFieldHigherNextPartnerCanHold + l] = CountCardsPlayerCanHold(v, l, np, s, k + 1, 9);
    f[kCardFieldLowerNextCanHold + l] = CountCardsPlayerCanHold(v, l, next, s, 0, k - 1);
    f[kCardFieldLowerNextPartnerCanHold + l] = CountCardsPlayerCanHold(v, l, np, s, 0, k - 1);
    f[kCardFieldHigherOppCanHold + l] = CountTeamPossibleAboveIfHolding(v, l, s, k, gOtherTeam);
    f[kCardFieldHigherKnownNext + l] = CountKnownAboveIfHolding(v, l, s, k, next);
    f[kCardFieldHigherKnownNextPartner + l] = CountKnownAboveIfHolding(v, l, s, k, np);
}

// The card's place among the cards still in play at one level, in the order
// the fields are written (the last reads two written before it).
// shownByMeld: the card is about to be shown by one of the player's melds,
// the same at every level (IsCardInMeldToBeShown).
void WriteCardLevel(CandidateCard& card, int l, bool shownByMeld)
{
    const int p = Player(), s = card.field[kCardFieldCardSuit], k = card.field[kCardFieldCardSlot];
    const int v = kViewOwn;
    int* f = card.field;
    f[kCardFieldIsSureWinner + l] = IsSureTeamWinner(v, l, p, s, k);
    f[kCardFieldCashNotClean + l] = 0;
    // Only the follow list reads whether the third hand's card holds.
    f[kCardFieldThirdHandHolds + l] =
        !gUnreadFieldsSkipped || gPlaySituation == kSituationFollowSuit ? IsThirdHandCardSafe(v, l, p, s, k) : 0;
    // As IsKnownOrToBeShown and IsSureWithTeamOrToBeShown, the meld asked once per card.
    const int* commonRow = GetVisionRow(kViewCommon, l, s);
    f[kCardFieldKnownToOthers + l] = IsKnownAt(commonRow, k, p) || shownByMeld ? 1 : 0;
    f[kCardFieldKnownTeamToOthers + l] = IsSureWithTeam(commonRow, k, p) || shownByMeld ? 1 : 0;
    if (IsDecisionMemoOpen()) WriteCardLevelCounts(card, l);
    else QueryCardLevelCounts(card, l);
    f[kCardFieldNoOpponentAbove + l] =
        f[kCardFieldHigherNextCanHold + l] == 0 && f[kCardFieldHigherNextPartnerCanHold + l] == 0;
}

// The fields WriteCardLevel writes, each at its first level.
constexpr int kCardLevelFields[] = {
    kCardFieldIsSureWinner,         kCardFieldMasterNextLowerOut,       kCardFieldCashNotClean,
    kCardFieldPartnerCanBeAbove,    kCardFieldPartnerSurelyAbove,       kCardFieldNoLowerOut,
    kCardFieldTeamCardNearby,       kCardFieldThirdHandHolds,           kCardFieldKnownToOthers,
    kCardFieldKnownTeamToOthers,    kCardFieldTeamRun,                  kCardFieldOwnRun,
    kCardFieldOwnRunDown,           kCardFieldGapBelow,                 kCardFieldPartnerTouching,
    kCardFieldPartnerAboveMin,      kCardFieldPartnerBelowMin,          kCardFieldHigherOppPossible,
    kCardFieldLowerOppPossible,     kCardFieldHigherNextCanHold,        kCardFieldHigherNextPartnerCanHold,
    kCardFieldLowerNextCanHold,     kCardFieldLowerNextPartnerCanHold,  kCardFieldHigherOppCanHold,
    kCardFieldHigherKnownNext,      kCardFieldHigherKnownNextPartner,   kCardFieldNoOpponentAbove,
};

// What WriteCardLevel reads of a level: the own and the common view's cells
// and counts of the card's suit and the suit's trick bounds, nothing else
// that differs by level. Within a decision, a higher level, already written,
// where all of these are the same gives the same fields; l itself when none.
int LevelWithSameCardFields(int s, int l)
{
    const int own = GetSuitsKeptLevel(kViewOwn, l, s), common = GetSuitsKeptLevel(kViewCommon, l, s);
    const int same = own < common ? own : common;
    if (same == l || gSureTricksBound[l][s] != gSureTricksBound[same][s] ||
        gLongTricksBound[l][s] != gLongTricksBound[same][s])
        return l;
    return same;
}

// Copies the listed fields from one level to another, one statement per
// field: the list is known when compiling, so no copy walks the list itself.
template <const auto& kFields, std::size_t... I>
void CopyFieldsAtLevel(int* f, int from, int to, std::index_sequence<I...>)
{
    int* const target = f + to;
    const int* const source = f + from;
    ((target[kFields[I]] = source[kFields[I]]), ...);
}

template <const auto& kFields>
void CopyLevel(CandidateCard& card, int from, int to)
{
    CopyFieldsAtLevel<kFields>(card.field, from, to, std::make_index_sequence<std::size(kFields)>{});
}

void CopyCardLevel(CandidateCard& card, int from, int to) { CopyLevel<kCardLevelFields>(card, from, to); }

void MarkTopAndBottomCards()
{
    bool seen[4] = {};
    for (int i = gCandidateCount - 1; i >= 0; --i) {
        const int s = gCandidateCards[i].field[kCardFieldCardSuit];
        if (seen[s]) continue;
        seen[s] = true;
        gCandidateCards[i].field[kCardFieldIsTopOfSuit] = 1;
        // The suit's cards stand together, its top last: its bottom is a count
        // below. A count that does not match the records marks nothing.
        const int bottom = i + 1 - gHandSuitCount[Player()][s];
        if (bottom >= 0 && bottom <= i) gCandidateCards[bottom].field[kCardFieldIsBottomOfSuit] = 1;
    }
}

void MarkOwnSequenceCards()
{
    std::memset(gOwnSequenceCardShown, 0, sizeof gOwnSequenceCardShown);
    if (!AreMeldsAllowed() || gPlayPosition != 5) return;
    const int position = GetPositionAfterDealer(Player());
    for (int i = 0; i < 3; ++i) {
        const MeldRecord& meld = gMeldRecords[position][i];
        if (GetSingleMeldType(meld.type) == kMeldNone || !gMeldStatus[position][i].toReveal) continue;
        if (!IsSequenceMeld(meld.type) || meld.suit < 0 || meld.suit > 3) continue;
        for (int j = 0; j < GetSequenceLength(meld.type); ++j) {
            const int rank = GetMeldCardRankForContract(meld.type, meld.topIndex - j);
            if (rank < 0) continue;
            const int slot = GetCardSlot(meld.suit, rank);
            if (slot >= 0 && slot <= 9) gOwnSequenceCardShown[meld.suit][slot] = 1;
        }
    }
}

void ClearPossibleWinners()
{
    std::memset(gWinnerCount, 0, sizeof gWinnerCount);
    for (auto& level : gWinnerPlayers)
        for (int& w : level) w = kNoPlayer;
    for (auto& level : gWinnerSuits)
        for (int& s : level) s = kNone;
    std::memset(gWinnerIsPlayer, 0, sizeof gWinnerIsPlayer);
    std::memset(gWinnerIsTeam, 0, sizeof gWinnerIsTeam);
    std::memset(gOnlyTeamCanWin, 0, sizeof gOnlyTeamCanWin);
    std::memset(gOnlyTeamWinner, 0, sizeof gOnlyTeamWinner);
}

// The suit led once the card is down.
int LedSuitOnceDown(int s) { return gLedSuit >= 0 && gLedSuit <= 3 ? gLedSuit : s; }

// A prediction reads its ruff setting only where a suit contract's plain
// suit is led: elsewhere the predictions with and without ruffs are one, down
// to the winner they name, so within a decision the one made serves both.
bool RuffsChangePredictions(int s)
{
    return !IsDecisionMemoOpen() || (gTrump < 4 && LedSuitOnceDown(s) != gTrump);
}

int PredictOutlook(const CandidateCard& card, int view, int l, int partnerIgnored, int ruffs)
{
    return PredictTrickWinner(view, l, gTrickPosition, Player(), card.field[kCardFieldCardSuit],
                              card.field[kCardFieldCardSlot], gLedSuit, gMasterSuit, gMasterSlot, gTrickMaster,
                              partnerIgnored, ruffs);
}

// The outlook with the partner's play left out is read by the lead and ruff
// lists and, through the legal cards' counts, the lead lists: never when
// following.
bool IsNoPartnerOutlookRead() { return !gUnreadFieldsSkipped || gPlaySituation != kSituationFollowSuit; }

// The outlooks of the trick in the player's own view.
void WriteOwnOutlooks(CandidateCard& card, int l)
{
    const int p = Player(), q = gCurrentPartner;
    int* f = card.field;
    const int outlook = PredictOutlook(card, kViewOwn, l, 0, 1);
    const int winner = gPredictionWinner;
    f[kCardFieldOutlook + l] = outlook;
    f[kCardFieldOutlookWinner + l] = winner;
    f[kCardFieldOutlookWinSuit + l] = gPredictionWinnerSuit;
    f[kCardFieldOutlookSelfWins + l] = winner == p;
    f[kCardFieldOutlookPartnerWins + l] = winner == q;
    f[kCardFieldOutlookTeamWins + l] = winner == p || winner == q;
    f[kCardFieldOutlookNoPartner + l] =
        gTrickPosition <= 2 && IsNoPartnerOutlookRead() ? PredictOutlook(card, kViewOwn, l, 1, 1) : 0;
    int plain = outlook, plainWinner = winner;
    if (RuffsChangePredictions(card.field[kCardFieldCardSuit])) {
        plain = PredictOutlook(card, kViewOwn, l, 0, 0);
        plainWinner = gPredictionWinner;
    }
    f[kCardFieldOutlookPlain + l] = plain;
    f[kCardFieldOutlookPlainWinner + l] = plainWinner;
    f[kCardFieldOutlookPlainTeamWins + l] = plainWinner == p || plainWinner == q;
}

// The public outlooks the rule lists of this decision's situation read (no
// feature reads them): all at the lead, the one with ruffs when following.
enum class PublicOutlooks { kNone, kWithRuffs, kAll };

PublicOutlooks PublicOutlooksRead()
{
    if (!gUnreadFieldsSkipped || gPlaySituation == kSituationLead) return PublicOutlooks::kAll;
    return gPlaySituation == kSituationFollowSuit ? PublicOutlooks::kWithRuffs : PublicOutlooks::kNone;
}

// The outlooks of the trick in the view the other players share.
void WritePublicOutlooks(CandidateCard& card, int l, PublicOutlooks read)
{
    int* f = card.field;
    if (read == PublicOutlooks::kAll) {
        const int plain = PredictOutlook(card, kViewCommon, l, 0, 0);
        f[kCardFieldOutlookPublicPlain + l] = plain;
        f[kCardFieldOutlookPublicPlainWinner + l] = gPredictionWinner;
        f[kCardFieldOutlookPublic + l] =
            RuffsChangePredictions(card.field[kCardFieldCardSuit]) ? PredictOutlook(card, kViewCommon, l, 0, 1) : plain;
    } else {
        f[kCardFieldOutlookPublic + l] = PredictOutlook(card, kViewCommon, l, 0, 1);
    }
    f[kCardFieldOutlookPublicPartnerWins + l] = gPredictionWinner == gCurrentPartner;
}

// The fields each view's outlooks write, each at its first level.
constexpr int kOwnOutlookFields[] = {
    kCardFieldOutlook,           kCardFieldOutlookWinner,      kCardFieldOutlookWinSuit,
    kCardFieldOutlookSelfWins,   kCardFieldOutlookPartnerWins, kCardFieldOutlookTeamWins,
    kCardFieldOutlookNoPartner,  kCardFieldOutlookPlain,       kCardFieldOutlookPlainWinner,
    kCardFieldOutlookPlainTeamWins,
};
constexpr int kPublicOutlookFields[] = {
    kCardFieldOutlookPublicPlain, kCardFieldOutlookPublicPlainWinner, kCardFieldOutlookPublic,
    kCardFieldOutlookPublicPartnerWins,
};

// A prediction reads the cells and counts of the suit led once the card is
// down and of the trump suit, and whether its level is 100%. Within a
// decision, a view's outlooks at 70% are those at 90% when the view holds the
// same cells and counts of these suits at the two levels.
bool OutlooksRepeatLevel90(int view, int s)
{
    const int trump = gTrump < 4 ? gTrump : kNone;
    return GetSuitsKeptLevel(view, kLevel70, LedSuitOnceDown(s), trump) >= kLevel90;
}

void WriteOutlooksAtLevel(CandidateCard& card, int l)
{
    const int s = card.field[kCardFieldCardSuit];
    if (l == kLevel70 && OutlooksRepeatLevel90(kViewOwn, s)) CopyLevel<kOwnOutlookFields>(card, kLevel90, kLevel70);
    else WriteOwnOutlooks(card, l);
    const PublicOutlooks read = PublicOutlooksRead();
    if (read == PublicOutlooks::kNone) return;
    if (l == kLevel70 && OutlooksRepeatLevel90(kViewCommon, s))
        CopyLevel<kPublicOutlookFields>(card, kLevel90, kLevel70);
    else WritePublicOutlooks(card, l, read);
}

// ---- Outlooks shared by the cards that leave the trick alike ----
//
// A prediction reads the trick as the player's card leaves it, never the card
// itself (the rows it reads are those of the other seats' cards, the same
// whichever of his own he plays), and what the outlooks ask of it depends on
// the decision and on the led suit once the card is down, which that trick
// names: two cards that leave the trick alike (two discards, two cards under
// the trick's master) have the same outlooks. Within a decision a card takes
// those of the first legal card that left the trick as it does.
struct TrickAfterCard {
    int led, masterSuit, masterSlot, master;
    bool operator==(const TrickAfterCard&) const = default;
};

TrickAfterCard TrickAfter(const CandidateCard& card)
{
    TrickAfterCard t{gLedSuit, gMasterSuit, gMasterSlot, gTrickMaster};
    const int s = card.field[kCardFieldCardSuit], k = card.field[kCardFieldCardSlot];
    if (s >= 0 && s <= 3 && k >= 0 && k <= 9)
        UpdateTrickMaster(Player(), s, k, t.led, t.masterSuit, t.masterSlot, t.master);
    return t;
}

// The candidate whose outlooks the card takes, -1 when it makes its own.
// tricks[j] is the trick candidate j left, for the legal ones before i.
int CandidateWithSameTrick(int i, const TrickAfterCard (&tricks)[kMaxCandidates])
{
    if (!IsDecisionMemoOpen()) return -1;
    for (int j = 0; j < i; ++j)
        if (gCandidateCards[j].field[kCardFieldLegal] && tricks[j] == tricks[i]) return j;
    return -1;
}

template <const auto& kFields, std::size_t... I>
void CopyFieldsFromCard(int* to, const int* from, int l, std::index_sequence<I...>)
{
    ((to[kFields[I] + l] = from[kFields[I] + l]), ...);
}

template <const auto& kFields>
void CopyOutlooksFrom(CandidateCard& card, const CandidateCard& from, int l)
{
    CopyFieldsFromCard<kFields>(card.field, from.field, l, std::make_index_sequence<std::size(kFields)>{});
}

void CopyOutlooksAtLevel(CandidateCard& card, const CandidateCard& from, int l)
{
    CopyOutlooksFrom<kOwnOutlookFields>(card, from, l);
    if (PublicOutlooksRead() != PublicOutlooks::kNone) CopyOutlooksFrom<kPublicOutlookFields>(card, from, l);
}

void AddPossibleWinner(int l, int w, int suit)
{
    for (int i = 0; i < gWinnerCount[l]; ++i)
        if (gWinnerPlayers[l][i] == w) return;
    if (gWinnerCount[l] >= 4 || !IsValidPlayer(w)) return;
    gWinnerPlayers[l][gWinnerCount[l]] = w;
    gWinnerSuits[l][gWinnerCount[l]] = suit;
    gWinnerIsPlayer[l][w] = 1;
    gWinnerIsTeam[l][w & 1] = 1;
    ++gWinnerCount[l];
}

void AddCardList(int l, bool onlyWhenPartnerAlone)
{
    if (onlyWhenPartnerAlone && !(gPossibleWinnerCount == 1 && gPossibleWinners[0] == gCurrentPartner)) return;
    for (int i = 0; i < gPossibleWinnerCount; ++i) AddPossibleWinner(l, gPossibleWinners[i], gPossibleWinnerSuits[i]);
}

// A card in the led or forced suit: its top card speaks for every seat listed,
// its lowest only when the partner alone can win over it.
void MergeAsFollowing(const CandidateCard& card, int l)
{
    if (card.field[kCardFieldIsTopOfSuit]) AddCardList(l, false);
    else if (card.field[kCardFieldIsBottomOfSuit]) AddCardList(l, true);
}

// At the lead the winner lists add no seat (see MergePossibleWinners) and
// the fields made from them are unread; whoever reads a list afterwards makes
// it again first.
bool AreWinnerListsRead() { return !gUnreadFieldsSkipped || gPlaySituation != kSituationLead; }
// The fields over the other possible winners are read by the follow and
// discard lists alone, never when trumping is forced.
bool AreWinnerFieldsRead()
{
    return AreWinnerListsRead() && (!gUnreadFieldsSkipped || gPlaySituation != kSituationForcedTrump);
}

void MergePossibleWinners(const CandidateCard& card, int l)
{
    switch (gPlaySituation) {
    case kSituationFollowSuit:
    case kSituationForcedTrump: MergeAsFollowing(card, l); break;
    case kSituationFreeChoice:
        if (gOwnTrumpCount == 0) AddCardList(l, false);
        else if (card.field[kCardFieldCardSuit] == gTrump) MergeAsFollowing(card, l);
        else AddCardList(l, true);
        break;
    default: break;
    }
}

}  // namespace


void BuildCardBasics()
{
    for (int i = 0; i < gCandidateCount; ++i) {
        CandidateCard& card = gCandidateCards[i];
        WriteCardFields(card);
        const int s = card.field[kCardFieldCardSuit];
        const bool shownByMeld = IsCardInMeldToBeShown(Player(), s, card.field[kCardFieldCardSlot]) != 0;
        for (int l : kLevels) {
            const int same = LevelWithSameCardFields(s, l);
            if (same != l) CopyCardLevel(card, same, l);
            else WriteCardLevel(card, l, shownByMeld);
        }
    }
    MarkTopAndBottomCards();
    MarkOwnSequenceCards();
}

void BuildCardOutlooks()
{
    ClearPossibleWinners();
    TrickAfterCard tricks[kMaxCandidates];
    for (int i = 0; i < gCandidateCount; ++i) {
        CandidateCard& card = gCandidateCards[i];
        if (!card.field[kCardFieldLegal]) continue;
        const int s = card.field[kCardFieldCardSuit];
        tricks[i] = TrickAfter(card);
        const int same = CandidateWithSameTrick(i, tricks);
        for (int l : kLevels) {
            if (same >= 0) CopyOutlooksAtLevel(card, gCandidateCards[same], l);
            else WriteOutlooksAtLevel(card, l);
            if (!AreWinnerListsRead()) continue;
            ListPossibleTrickWinners(i, kViewOwn, l, s);
            MergePossibleWinners(card, l);
            if (!AreWinnerFieldsRead()) continue;
            card.field[kCardFieldOtherWinnersVoidInSuit + l] = AreOtherWinnersVoidIn(s, l);
            card.field[kCardFieldOtherWinnersOnlyHoldSuit + l] = DoOtherWinnersHoldOnly(s, l, gLedSuit);
            card.field[kCardFieldOtherHoldersHarmless + l] = AreOthersUnableToWinSuit(s, l);
        }
    }
    for (int l = 0; l < 3; ++l) {
        for (int t = 0; t < 2; ++t) gOnlyTeamCanWin[l][t] = gWinnerIsTeam[l][t] && !gWinnerIsTeam[l][t ^ 1];
        for (int w = 0; w < 4; ++w) gOnlyTeamWinner[l][w] = gOnlyTeamCanWin[l][w & 1] && gWinnerIsPlayer[l][w];
    }
}
