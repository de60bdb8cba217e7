/*
 * Works out which suits the player could call for by a discard or a followed card, and writes the
 * result into each candidate record. It first asks a script which plain suits are worth a call,
 * then compares the player's own view with the common one to sort the suits into direct and
 * indirect calls, and last gives each card its signal under the convention in force. The steps
 * must keep this order, because each reads the globals filled by the one before. The comparison
 * matters since a call is useful where the others cannot yet place the top card.
 */
#include "ai/play/discard_signal_features.h"

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/play_facts.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_out_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

std::uint8_t gCallWanted;
std::uint8_t gCallPossible;
int gCallCandidateCount;
// The first gCallCandidateCount entries are valid; the others hold kNone.
int gCallCandidateSuits[4];
// Counts suits whose top card the player might hold in the common view, while his own view places
// it neither with him nor with his partner.
int gCallTopUnknownCount;
std::uint8_t gCallDirect[4];
std::uint8_t gCallIndirect[4];
int gCallDirectCount;
int gCallIndirectCount;
// Counts the direct suits that the script also found worth a call, so it never exceeds
// gCallDirectCount.
int gCallDirectWorthCount;
std::uint8_t gSuitWorthCall[4];

namespace {

constexpr int k70 = kLevel70, k90 = kLevel90;

int Player() { return gCurrentPlayer; }
int Partner() { return gCurrentPartner; }
// The own view is read at 90 and the common view at 70, so tests that pair the two rows set the
// player's knowledge against what the table can infer.
const int* OwnRow(int s) { return gVisionTable[kViewOwn][k90][s]; }
const int* CommonRow(int s) { return gVisionTable[kViewCommon][k70][s]; }
bool PartnerMayHold(int s) { return gVisionMaxCount[kViewOwn][k70][Partner()][s] > 0; }
// Slots 0 to 2 can carry a signal in any contract, higher ones only in a high contract.
bool SignalSlotOk(int k) { return k < 3 || gHighContract; }

void BuildWorthCallSuits()
{
    // All conditions must hold together; if one fails, the loop below marks no suit and the script
    // is not run.
    gCallWanted = gHandCount > 2 && gPlayOutNow && !(Player() == gTaker && gOppTeamMaxTrumps[k90] >= 1) &&
                          IsCardStrategyAtLeast(2) && !gHighContract && !gOpponentsCanReachTarget && gOpponentNeed > 30 &&
                          gPartnerAskedSupport == 0 && gTwoSuiterPlayer != Partner() && gSureOverPartnerSum[k90] < 1 &&
                          gMasterRunSum != 0 && gMasterRunSum <= gSuitsTopWithSelf[k90] && gLoserSuitsOppShort != 0
                      ? 1
                      : 0;
    for (int s = 0; s < 4; ++s) {
        gSuitWorthCall[s] = 0;
        if (!IsPlainSuit(s) || !gCallWanted) continue;
        // The suit under test is written into the candidates before each run, so one script can
        // answer for each plain suit in turn.
        SetFieldInAllCandidates(kCardFieldParam200, s);
        gSuitWorthCall[s] = TestCardRuleScript(kWorthCallScript, k70) ? 1 : 0;
    }
}

void MarkCallDirection(int s)
{
    if (!IsPlainSuit(s) || !PartnerMayHold(s)) return;
    // No direction is marked in any suit when the partner made the lead request and the player has
    // promised three Tens.
    if (gLeadRequestPlayer == Partner() && gSelfTensPromised == 3) return;
    const int k = gTrump == kAllTrump ? kTrumpJackSlot : kAce, p = Player();
    const int *r = OwnRow(s), *c = CommonRow(s);
    // The top card is open when the common view allows it to the player and one of two things
    // holds: that view places it with him though his own does not, or it is sure of it neither for
    // the team of p nor for that of p ^ 1.
    const bool uncertain = CanBeAt(c, k, p) && ((IsKnownAt(c, k, p) && !IsKnownAt(r, k, p)) ||
                                                (!IsSureWithTeam(c, k, p) && !IsSureWithTeam(c, k, p ^ 1)));
    if (!uncertain) return;
    // An indirect mark means the player lacks the top card, the suit is not worth a call and the
    // table does not place the card with the partner. Holding it, or a worthy suit, gives a direct
    // mark. If the table places it with the partner, an unworthy suit without the card gets
    // neither, so no suit carries both.
    if (!IsKnownAt(r, k, p) && !gSuitWorthCall[s] && !IsKnownAt(c, k, Partner())) {
        gCallIndirect[s] = 1;
        ++gCallIndirectCount;
    } else if (IsKnownAt(r, k, p) || gSuitWorthCall[s]) {
        gCallDirect[s] = 1;
        ++gCallDirectCount;
        gCallDirectWorthCount += gSuitWorthCall[s];
    }
}

void AddCallCandidate(int s)
{
    if (!IsPlainSuit(s) || !PartnerMayHold(s)) return;
    // Outside FollowSuit the led suit cannot be followed, so no card of it can be thrown as a
    // call.
    if (s == gLedSuit && gPlaySituation != kSituationFollowSuit) return;
    // Unlike MarkCallDirection, this looks at the highest card still in play, which need not be
    // the Ace or the Jack.
    const int k = GetNthHighestInPlaySlot(kViewOwn, k90, s, 1), p = Player();
    if (k < 0) return;
    const int *r = OwnRow(s), *c = CommonRow(s);
    if (!CanBeAt(c, k, p)) return;
    // A top card placed with neither partner counts as unknown. To become a candidate the suit
    // needs that card with the player, or a worthy mark, and a table not yet sure that his team
    // has it.
    if (!IsKnownAt(r, k, Partner()) && !IsKnownAt(r, k, p) && !gSuitWorthCall[s]) {
        ++gCallTopUnknownCount;
    } else if (!IsSureWithTeam(c, k, p) && (IsKnownAt(r, k, p) || gSuitWorthCall[s]) && gCallCandidateCount < 4) {
        gCallCandidateSuits[gCallCandidateCount++] = s;
    }
}

void BuildCallCandidates()
{
    // The counters are raised one by one below, so each build must start them from zero.
    gCallCandidateCount = gCallTopUnknownCount = gCallDirectCount = gCallIndirectCount = gCallDirectWorthCount = 0;
    gCallPossible = 0;
    for (int s = 0; s < 4; ++s) {
        gCallCandidateSuits[s] = kNone;
        gCallDirect[s] = gCallIndirect[s] = 0;
    }
    if (gPlaySituation == kSituationFollowSuit) {
        // When following, the led suit is the only one that can be called, and only while the
        // partner can win the trick and the player himself cannot.
        if (gHandCount >= 3 && gLegalWonByPartner >= 1 && gLegalWonBySelf == 0) AddCallCandidate(gLedSuit);
        gCallPossible = gCallCandidateCount >= 1 || gCallTopUnknownCount >= 1 ? 1 : 0;
    } else if (gPlaySituation == kSituationFreeChoice) {
        for (int s = 0; s < 4; ++s) {
            MarkCallDirection(s);
            AddCallCandidate(s);
        }
        // A free discard needs four cards, since a call is of use only with tricks left to play.
        // Two signal discards already made, or a suit the partner covers short, rule out another.
        gCallPossible = gHandCount >= 4 && gLegalWonByPartner >= 1 && gCallCandidateCount >= 1 &&
                                (gCallTopUnknownCount >= 1 || gCallDirectWorthCount >= 1) &&
                                CountSignalDiscards(gPlayPosition, Player()) < 2 &&
                                CountSuitsPartnerCoversShort(kViewOwn, k70, Partner()) == 0
                            ? 1
                            : 0;
    }
}

bool CallDiscouraged(const int* f)
{
    // Fields kept per level lie side by side, so the base index plus the level picks the value.
    return gHighContract && Player() != gTaker && gLeadRequestPlayer == Player() &&
           f[kCardFieldSureTricks + k90] >= f[kCardFieldSuitCount] &&
           f[kCardFieldMasterRunSum] <= f[kCardFieldTrumpTempo + k90] &&
           f[kCardFieldMasterSureTricksSum] < f[kCardFieldTrumpTempo + k90];
}

bool DirectCallByCard(const int* f, int s, int k)
{
    if (!gCallDirect[s] || CountHighSignalDiscards(gPlayPosition, Player()) != 0 || CallDiscouraged(f)) return false;
    // A low card, slot 0 to 2, calls directly only as the bottom of its suit. A higher one calls
    // only if the table can exclude a lower card at that time: for slot 5, none of slots 0 to 4.
    if (k < 3) return f[kCardFieldIsBottomOfSuit] != 0;
    return !MayHaveHeldRangeCardAtTime(kViewCommon, k70, gPlayPosition, Player(), s, 0, k - 1);
}

bool EarlierDiscardBelow(int s, int k, bool highOk)
{
    const int d = GetLastDiscardSlotOnWonTrick(gPlayPosition, Player(), s);
    // True for a card thrown below an earlier discard of the same suit: slot 2 and then slot 0
    // passes, 0 and then 2 does not. The value -1 means there was no earlier discard to compare.
    return d != -1 && (highOk ? SignalSlotOk(d) : d <= 2) && k < d;
}

bool IndirectCallByCard(int s, int k)
{
    if (!gCallIndirect[s]) return false;
    const int pos = gPlayPosition;
    // For a high card a possible lower card is enough; for a low one the lower card must be placed
    // with the player.
    if (k > 2 && MayHaveHeldRangeCardAtTime(kViewCommon, k70, pos, Player(), s, 0, k - 1)) return true;
    if (k <= 2 && IsCardInRangeWithPlayerAtTime(kViewCommon, k70, pos, Player(), s, 0, k - 1)) return true;
    return EarlierDiscardBelow(s, k, false);
}

bool IndirectSimpleByCard(int s, int k, bool isLowest)
{
    if (!gCallIndirect[s] || !SignalSlotOk(k)) return false;
    if (IsCardInRangeWithPlayerAtTime(kViewCommon, k70, gPlayPosition, Player(), s, 0, k - 1)) return true;
    return isLowest && EarlierDiscardBelow(s, k, true);
}

bool IndirectByOtherColour(int s, int k, int o)
{
    // The mark is read from suit o, the one being signalled, but the cards compared are those of
    // suit s, the one being thrown.
    if (!gCallIndirect[o] || !SignalSlotOk(k)) return false;
    if (IsCardInRangeWithPlayerAtTime(kViewCommon, k70, gPlayPosition, Player(), s, 0, k - 1)) return true;
    return EarlierDiscardBelow(s, k, true);
}

void SetCall(int* f, int kind, int suit)
{
    // Kinds 1 and 2 are a direct and an indirect call in the suit thrown; 3 and 4 are the same two
    // in its paired suit.
    f[kCardFieldSignalKind] = kind;
    f[kCardFieldSignalSuit] = suit;
}

void SimpleConvention(int* f, int s, int k)
{
    if (IndirectSimpleByCard(s, k, f[kCardFieldIsBottomOfSuit] != 0)) SetCall(f, 2, s);
    else if (gCallDirect[s] && !CallDiscouraged(f)) SetCall(f, 1, s);
}

void FreeChoiceCall(int* f)
{
    const int s = f[kCardFieldCardSuit], k = f[kCardFieldCardSlot];
    switch (gDiscardSignalConvention) {
    case 1:
        if (DirectCallByCard(f, s, k)) SetCall(f, 1, s);
        else if (IndirectCallByCard(s, k)) SetCall(f, 2, s);
        break;
    case 2:
        if (gCallIndirect[s]) SetCall(f, 2, s);
        break;
    case 4: SimpleConvention(f, s, k); break;
    case 3: {
        // The pairing by ^ 3 joins suits 0 and 3, and 1 and 2.
        const int o = s ^ 3;
        // When the paired suit is the one led, it cannot be the subject of the call, so the card
        // speaks for its own suit.
        if (gLedSuit >= 0 && gLedSuit <= 3 && s == (gLedSuit ^ 3)) {
            SimpleConvention(f, s, k);
        } else if (!gCallDirect[o] && !gCallIndirect[o]) {
            // With nothing to say about the paired suit, the card falls back on its own.
            if (gCallDirect[s] || gCallIndirect[s]) SimpleConvention(f, s, k);
        } else if (IndirectByOtherColour(s, k, o)) {
            SetCall(f, 4, o);
        } else if (gCallDirect[o] && !CallDiscouraged(f)) {
            SetCall(f, 3, o);
        }
        break;
    }
    default: break;
    }
}

void FollowSuitCall(int* f)
{
    if (f[kCardFieldCardSuit] != gLedSuit) return;
    if (gCallCandidateCount < 1) {
        // Without a candidate suit, a top card worth no points gives kind 2. In both branches only
        // the kind is written and the signal suit stays at kNone.
        if (Player() != gTaker && gCallTopUnknownCount >= 1 && f[kCardFieldTopPoints] == 0 && f[kCardFieldIsTopOfSuit])
            f[kCardFieldSignalKind] = 2;
    } else if (f[kCardFieldIsBottomOfSuit]) {
        f[kCardFieldSignalKind] = 1;
    }
}

int CallsWorthSuit(const int* f)
{
    const int suit = f[kCardFieldSignalSuit];
    if (suit < 0 || suit > 3 || !gSuitWorthCall[suit]) return 0;
    const int n = f[kCardFieldSuitCount];
    // A call made in the suit itself needs length: under 3 cards it fails, and 3 or 4 cards fail
    // too when a long trick is there and the master run is below 2. Five cards pass.
    if (suit == f[kCardFieldCardSuit] && (n < 3 || (n < 5 && gLongTricks[k70][suit] >= 1 && gMasterRunSum < 2)))
        return 0;
    return f[kCardFieldSignalKind] == 1 || f[kCardFieldSignalKind] == 3 ? 1 : 0;
}

int BeloteSignal(const int* f)
{
    if (!gRuleBeloteAllowed.current || !gRuleSignalByBelote.current || gHandCount < 3 || !f[kCardFieldIsBeloteFirst])
        return 0;
    const int s = f[kCardFieldCardSuit];
    // If the table already counts three cards with the player, the signal would tell nothing about
    // his length.
    if (gVisionMinCount[kViewCommon][k90][Player()][s] >= 3) return 0;
    bool v;
    // All trumps asks for a partner win at 70. With a trump suit the defenders never signal, and
    // the taker's side needs a partner win at 90, or a team win if the player is the taker's
    // partner.
    if (gTrump == kAllTrump) v = f[kCardFieldOutlookPartnerWins + k70] != 0;
    else if (AreOpponents(Player(), gTaker)) v = false;
    else if (f[kCardFieldOutlookPartnerWins + k90]) v = true;
    else v = f[kCardFieldOutlookTeamWins + k90] && Player() == gTakerPartner;
    if (!v) return 0;
    const int k = f[kCardFieldCardSlot], n = f[kCardFieldSuitCount];
    // The order of the two cards shows the length: the Queen first from three or more gives 5, the
    // King first from exactly two gives 6, and other cases give 0.
    if (k == kQueen && n > 2) return 5;
    if (k == kKing && n == 2) return 6;
    return 0;
}

void BuildRecordSignals(int* f)
{
    // The fields are reset for each record, because trumps and sure winners skip the call branch
    // and would otherwise keep values from an earlier build.
    f[kCardFieldSignalKind] = 0;
    f[kCardFieldSignalSuit] = kNone;
    f[kCardFieldSignalConvention] = gDiscardSignalConvention;
    f[kCardFieldBeloteSignal] = 0;
    f[kCardFieldSuitWorthCall] = gSuitWorthCall[f[kCardFieldCardSuit]];
    f[kCardFieldCallsPartner] = f[kCardFieldCallsWithTop] = 0;
    const bool trump = f[kCardFieldIsTrump] != 0;
    if (!f[kCardFieldIsSureWinner + k70] && !trump) {
        if (gPlaySituation == kSituationFollowSuit) FollowSuitCall(f);
        else if (gPlaySituation == kSituationFreeChoice) FreeChoiceCall(f);
        f[kCardFieldCallsPartner] = CallsWorthSuit(f);
        f[kCardFieldCallsWithTop] = f[kCardFieldCallsPartner] && f[kCardFieldSignalSuit] == f[kCardFieldCardSuit] &&
                                            f[kCardFieldIsTopOfSuit]
                                        ? 1
                                        : 0;
    }
    if (trump || gTrump == kAllTrump) f[kCardFieldBeloteSignal] = BeloteSignal(f);
}

}  // namespace

void BuildDiscardSignals()
{
    BuildWorthCallSuits();
    BuildCallCandidates();
    for (int i = 0; i < gCandidateCount; ++i) BuildRecordSignals(gCandidateCards[i].field);
}
