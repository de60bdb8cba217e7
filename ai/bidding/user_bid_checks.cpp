// The checks of the user's coinchée bid. They run right after his bid is
// recorded, while the rows, the coinchée context and the choice the computer
// made for him at the start of his turn are still in place; the user's bid is
// written into every row (its code, value, meaning kind) so that the check
// tables look at the row of that bid.
#include "ai/bidding/user_move_warnings.h"

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/rules/bid_rule_runs.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "rules/rule_scripts.h"

namespace {

// Value codes rise by one for each ten points, so 80 is 10 and 120 is 14, and comparing two codes
// ranks two bids. Both capots rank above k150.
constexpr int k80 = 10, k90 = 11, k100 = 12, k110 = 13, k120 = 14, k130 = 15, k140 = 16, k150 = 17;
constexpr int kCapot = 20, kCapotBelote = 21;

// The bid being checked.
struct CheckedBid {
    int index = -1;
    int code = kBidPass;
    int value = kNone;
    int suit = kNone;
    BidMeaning meaning;
    // Null when the lookup finds no row for the bid's code, so it is tested before a field is read
    // through it.
    const CandidateBid* row = nullptr;
};
// Shared by all the checks below. PrepareUserBidCheck must fill it first, since each check reads
// the bid from here and takes no argument.
CheckedBid gChecked;

bool Test(RuleScript script) { return TestBidRuleScript(script) != 0; }
bool Valued(int value) { return IsValueBid(value) != 0; }
bool ChoseSameCode() { return gChosenBidCode == gChecked.code; }
// The computer's value, when it chose a bid with one.
bool ChoseValueAbove(int value) { return Valued(gChosenBidValue) && gChosenBidValue > value; }
// The Valued test comes before the comparison because a choice without a value holds a marker
// there, not a rank.
bool ChoseSameCodeAtLeast(int value) { return ChoseSameCode() && Valued(gChosenBidValue) && gChosenBidValue >= value; }
bool OneStepOverOpponents() { return IsOneStepOverOpponents(gChecked.index, kSouth, gChecked.value) != 0; }
// The low bit of a player's number is his team, so the player after South gives the opponents'
// team.
bool IsOpponentsTeam(int team) { return team == (GetNextPlayer(kSouth) & 1); }
bool InSet(int v, std::initializer_list<int> set)
{
    for (int x : set)
        if (v == x) return true;
    return false;
}

// Leaves the gravity alone: CheckHumanBid derives it from the code at the end. A check that names
// a suit or points at the partner sets that global itself, after this call.
void Warn(int code, int title, int detail)
{
    gWarningCode = code;
    gWarningTitle = title;
    gWarningDetail = detail;
}

// A take has no suit in its code and borrows that of the turned card. The other codes count from
// clubs, so kBidClubs gives 0. A code past the four suits gives a number above 3, which must not
// index a table of suits.
int CheckedSuitOf(int code)
{
    if (code == kBidPass || code == kBidDouble || code == kBidRedouble) return kNone;
    if (code == kBidTake) return GetTurnedCardSuit();
    return code - kBidClubs;
}

// Must run before ShouldCheckUserBid, which already reads gChecked. InterpretBid leaves its answer
// in the global gBidMeaning, and the copy taken here keeps it for the later checks.
void PrepareUserBidCheck()
{
    const BidRecord& bid = gBidRecords[gBidPosition];
    gChecked.index = gBidPosition;
    gChecked.code = bid.code;
    gChecked.value = bid.value;
    gChecked.suit = CheckedSuitOf(bid.code);
    InterpretBid(gBidPosition, bid.code, bid.value);
    gChecked.meaning = gBidMeaning;
    SetFieldInAllBidCandidates(kBidFieldCheckedBidCode, bid.code);
    SetFieldInAllBidCandidates(kBidFieldCheckedBidValue, bid.value);
    SetFieldInAllBidCandidates(kBidFieldCheckedBidKind, gChecked.meaning.kind);
    gChecked.row = FindBidCandidateRecord(bid.code);
}

bool ShouldCheckUserBid()
{
    if (!IsCoinchee()) return false;
    // Both code and value must agree: the computer's suit at another value is still checked.
    if (gChecked.code == gChosenBidCode && gChecked.value == gChosenBidValue) return false;
    // Below a preemptive choice of the same suit the user only bids less of the same.
    if (gCoinchePreemptiveChosen && ChoseSameCode() && Valued(gChecked.value) && gChecked.value < gChosenBidValue)
        return false;
    return true;
}

// ---- The checks, in their order; each answers whether it set a warning ----

bool CheckPassForbidden()
{
    // Only a pass straight over a bid of the partner counts. If an opponent spoke last, the
    // partner's request is no longer left hanging by South alone.
    if (gChecked.code != kBidPass || gCoincheLastBidder != GetPartner(kSouth)) return false;
    // A redouble among the candidates lifts the ban on passing.
    if (HasBidCandidate(kBidRedouble)) return false;
    const int v = gCoinchePartnerLastBid.value;
    // The partner's value is tested first because a relay level can itself be none, and a
    // partner's bid without a value would then match it.
    if (!Valued(v) || (v != GetFirstRelayValue() && v != GetSecondRelayValue())) return false;
    Warn(1, 1, 1);
    gWarningAboutPartner = 1;
    return true;
}

// The strong table has a veto: the warning needs it to fail and the weak table to match, so a hand
// matching both is not warned.
bool CheckTeamWeak()
{
    if (!Valued(gChecked.value)) return false;
    if (Test(kWarnTeamStrongRules) || !Test(kWarnTeamWeakRules)) return false;
    Warn(2, 2, 3);
    gWarningSuit = gChecked.suit;
    return true;
}

// The range test on the suit guards the index into gBidSuitStats. A capot belote without a suit
// from 0 to 3 is passed over.
bool CheckCapotWithBelote()
{
    if (gChecked.value != kCapotBelote || gChecked.suit < 0 || gChecked.suit > 3) return false;
    if (gBidSuitStats[gChecked.suit].value[kStatHasBelote]) return false;
    Warn(2, 2, 2);
    gWarningSuit = gChecked.suit;
    return true;
}

// The lowest bid over the last one is one code higher, so only a jump counts. Over 90 (11), 100
// (12) is the minimum and gives false, while 110 (13) gives true. A negative last value makes
// every bid a free one.
bool IsAboveMinimum() { return gCoincheLastValue < 0 || gChecked.value > gCoincheLastValue + 1; }

// Decides whether the value was a free statement of strength. In situation 2 a minimum bid is let
// through, and in the remaining situations a minimum bid over the opponents is too, since it may
// only outbid them. There, 90 is not checked at all.
bool StrengthCheckApplies()
{
    if (gCoincheSituation == 1) return true;
    if (gCoincheSituation == 2) return IsAboveMinimum();
    const int kind = gChecked.meaning.kind;
    if ((kind != 7 && kind != 8 && kind != 9) || gChecked.value == k90) return false;
    return IsAboveMinimum() || !IsOpponentsTeam(gCoincheLastTeam);
}

// The detail of a value the hand does not match, 0 when it matches.
int StrengthDetail()
{
    switch (gChecked.value) {
    case k80:
        // 80 is the one value that can fail both ways. Being too strong is tested first, so detail
        // 4 wins over detail 5.
        if (Test(kWarnOpening80TooStrongRules)) return 4;
        return Test(kWarnOpening80MissingRules) ? 5 : 0;
    case k90: return Test(kNeeds90Rules) ? 0 : 5;
    case k100: return Test(kNeeds100Rules) ? 0 : 5;
    case k110: return Test(kNeeds110Rules) ? 0 : 5;
    case k120: return Test(kNeeds120Rules) ? 0 : 5;
    case k130: return Test(kNeeds130Rules) ? 0 : 5;
    case k140:
        // The table for 140 is used only when South speaks first, right after the dealer. In any
        // other seat the value counts as matching.
        if (GetNextPlayer(gDealer) != kSouth) return 0;
        return Test(kNeeds140Rules) ? 0 : 5;
    case k150: return Test(kNeeds150Rules) ? 0 : 5;
    default: return 0;
    }
}

bool CheckValueStrength()
{
    if (!Valued(gChecked.value) || !StrengthCheckApplies()) return false;
    const int detail = StrengthDetail();
    if (detail == 0) return false;
    Warn(4, 3, detail);
    return true;
}

// The range test comes before the lookup, so the null entry at 0 is never run. A class outside 1
// to 4 has no table here and counts as held.
bool HoldsPromisedTrumps()
{
    static constexpr RuleScript kByClass[5] = {nullptr, kAnswerTrumps1Rules, kAnswerTrumps2Rules, kAnswerTrumps3Rules,
                                               kAnswerTrumps4Rules};
    const int trumps = gChecked.meaning.trumps;
    return trumps < 1 || trumps > 4 || Test(kByClass[trumps]);
}

bool HoldsPromisedAces()
{
    const int aces = gChecked.meaning.aces;
    if (aces == kNone) return true;
    int n = AcesOfClass(aces);
    // Extra aces come on top of those he promised before.
    if (aces >= 5 && aces <= 9 && gChecked.row) n += gChecked.row->field[kBidFieldAcesPromisedByPlayer];
    // Nothing promised means nothing to verify, and the table is not run with a count of zero.
    if (n <= 0) return true;
    // HoldsPromisedTens writes its own count into this same field, so the write must stay directly
    // before the test that depends on it.
    SetFieldInAllBidCandidates(kBidFieldCheckedBidExtra, n);
    return Test(kAnswerAcesRules);
}

bool HoldsPromisedTens()
{
    const int n = TensOfClass(gChecked.meaning.tens);
    if (n <= 0) return true;
    SetFieldInAllBidCandidates(kBidFieldCheckedBidExtra, n);
    return Test(kAnswerTensRules);
}

// Answers true unless South bid the partner's suit at the second relay level after a request of 12
// or 9. Only then does the relay table decide.
bool HoldsRelayAnswer()
{
    const CoincheSuitBid& partner = gCoinchePartnerLastBid;
    if (gChecked.suit != partner.suit || gChecked.value != GetSecondRelayValue()) return true;
    if (partner.request != 12 && partner.request != 9) return true;
    return Test(kRelayAnswerRules);
}

bool CheckAnswerPromises()
{
    if (gCoincheSituation != 4 || OneStepOverOpponents()) return false;
    // A capot is not blamed when the computer went higher in the same suit, as with a capot (20)
    // under a capot belote (21).
    if (ChoseSameCode() && ChoseValueAbove(gChecked.value) && gChecked.value == kCapot) return false;
    // The tests run left to right and stop at the first broken promise. All of them end in the
    // same warning, so which one failed is not kept.
    if (HoldsPromisedTrumps() && HoldsPromisedAces() && HoldsPromisedTens() && HoldsRelayAnswer()) return false;
    Warn(5, 3, 5);
    return true;
}

bool TooHighApplies()
{
    if (!Valued(gChecked.value) || gChecked.value < k120 || OneStepOverOpponents()) return false;
    // A user who stayed below the computer's own value cannot be told he went too high.
    if (ChoseValueAbove(gChecked.value)) return false;
    // From 150 up the two values count as equal: a capot (20) against a computer's 150 (17) is let
    // through, but against its 140 (16) it is still checked.
    return !(Valued(gChosenBidValue) && gChosenBidValue >= k150 && gChecked.value >= k150);
}

// Shares its precondition and detail 7 with CheckTooHighWeak. The codes 6 and 9 give the two their
// different gravity, and this one runs earlier so that the stronger verdict wins.
bool CheckTooHighStrong()
{
    if (!TooHighApplies() || !Test(kTooHighStrongRules)) return false;
    Warn(6, 3, 7);
    return true;
}

// An identical bid was turned away by ShouldCheckUserBid, so the computer chose the same suit here
// at a value other than 100.
bool CheckRequestUnanswered()
{
    if (gCoincheSituation != 1 || gChecked.value != k100 || !ChoseSameCode()) return false;
    if (InSet(gChosenBidMeaning.request, {0, 1, 4, 6})) return false;
    // The sense is the reverse of the weak-team table: here a match clears the bid, and only a
    // failure warns.
    if (Test(kWarnRequestUnansweredRules)) return false;
    Warn(8, 3, 8);
    return true;
}

// Warns when the user stays at 120 or below while the computer bid the same code at 130 or more
// with one of the listed trump meanings. A user's 110 against a computer's 130 qualifies; against
// its 120 it does not.
bool CheckStrongConventionalPossible()
{
    if (!ChoseSameCodeAtLeast(gChecked.value) || !Valued(gChecked.value)) return false;
    if (gChecked.value >= k130 || gChosenBidValue <= k120) return false;
    if (!InSet(gChosenBidMeaning.trumps, {9, 11, 13, 14})) return false;
    Warn(8, 3, 9);
    return true;
}

// Such a meaning promises no trumps, aces or tens, so CheckUnderbid has nothing to compare and
// gives up.
bool SaysNothingOfHolding(const BidMeaning& m) { return m.trumps == kNone && m.aces == kNone && m.tens == kNone; }

bool CheckUnderbid()
{
    if (gCoincheSituation != 4 || gChosenBidMeaning.kind >= 12) return false;
    if (gChosenBidValue == kCapotBelote && gChecked.value == kCapot) return false;
    // With relay capots off the second level is none, which a pass matches.
    if (Valued(gChosenBidValue) && gChosenBidValue >= kCapot && gChecked.value == GetSecondRelayValue()) return false;
    if (gChecked.code == kBidPass) {
        // A pass is an underbid only if the computer would have bid the partner's suit. The kNone
        // test keeps a choice without a suit from matching a partner's bid without one.
        if (gChosenBidSuit == kNone || gChosenBidSuit != gCoinchePartnerLastBid.suit) return false;
    } else if (!ChoseSameCodeAtLeast(gChecked.value)) {
        return false;
    }
    if (SaysNothingOfHolding(gChosenBidMeaning) || SaysNothingOfHolding(gChecked.meaning)) return false;
    // When the first prudent value lies above the computer's own choice, the user's lower bid is
    // not blamed.
    if (gCoincheFirstPrudentValue != kNone && gCoincheFirstPrudentValue > gChosenBidValue) return false;
    Warn(7, 3, 6);
    return true;
}

bool CheckTooHighWeak()
{
    if (!TooHighApplies() || !Test(kTooHighWeakRules)) return false;
    Warn(9, 3, 7);
    return true;
}

}  // namespace

// Works on the bid at gBidPosition and expects the warning globals to be cleared already, since it
// writes none of them when every check passes. The chain stops at the first warning, so its order
// is a priority: codes 1 and 2 are critical, then 4 to 6 strong, then 7 to 9 weak. A new check
// belongs among those of its own gravity.
void CheckHumanBid()
{
    if (gBidPosition < 0 || gBidPosition >= kBidRecordCount) return;
    PrepareUserBidCheck();
    if (!ShouldCheckUserBid()) return;
    const bool warned = CheckPassForbidden() || CheckTeamWeak() || CheckCapotWithBelote() || CheckValueStrength() ||
                        CheckAnswerPromises() || CheckTooHighStrong() || CheckRequestUnanswered() ||
                        CheckStrongConventionalPossible() || CheckUnderbid() || CheckTooHighWeak();
    if (warned) gWarningLevel = GetWarningLevelOfCode(gWarningCode);
}
