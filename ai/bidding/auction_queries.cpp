/*
 * Answers questions about the auction by scanning the first n entries of gBidRecords together with
 * the meaning stored under each bid index. FindFirst, FindLast and Any carry out many of the
 * walks, given a small test on the record and its index. The named queries build on one another
 * from there: seat searches turn an index into a player through SeatOf, and the counts turn
 * meaning classes into cards through the class tables. The records are only read here, but
 * GetExtraStrengthPromised also depends on what gExtraStrengthExplained holds when it is called.
 */
#include "ai/bidding/auction_queries.h"

#include <algorithm>

#include "ai/bidding/bid_meanings.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

// Starts at zero, so until an entry is filled the raise of that index counts in full.
int gExtraStrengthExplained[kBidRecordCount];

namespace {

// Every scan bounds its count here: a negative n reads no record and one too large stops at the
// end of the array.
int Limit(int n) { return std::clamp(n, 0, kBidRecordCount); }

// The result can lie outside the four card suits when the bid code does, so compare it through
// IsOfSuit.
int SuitOf(const BidRecord& r) { return IsSuitBid(r.code) ? r.code - kBidClubs : kNone; }
// The value code of a valued bid, 25 for any other (a pass, or any bid outside coinchée).
int ValueOf(const BidRecord& r) { return IsValueBid(r.value) ? r.value : kNone; }
bool IsValidSuit(int suit) { return suit >= kClubs && suit <= kSpades; }
// The requested suit is checked first because a pass has SuitOf equal to kNone: without the check,
// asking for kNone would match every pass.
bool IsOfSuit(const BidRecord& r, int suit) { return IsValidSuit(suit) && SuitOf(r) == suit; }
// Covers the player's own bids as well as his partner's. Both this and ByOpponent are false when
// either seat is invalid, so one is not simply the negation of the other.
bool ByTeam(const BidRecord& r, int player)
{
    return IsValidPlayer(r.player) && IsValidPlayer(player) && !AreOpponents(r.player, player);
}
bool ByOpponent(const BidRecord& r, int player)
{
    return IsValidPlayer(r.player) && IsValidPlayer(player) && AreOpponents(r.player, player);
}
// An invalid player yields kNoPlayer, which the player tests below reject, so a query about the
// partner then finds nothing.
int PartnerOf(int player) { return IsValidPlayer(player) ? GetPartner(player) : kNoPlayer; }

// Scans from to to-1 and also hands the index to the test, since the meanings are looked up by
// index. A negative from is raised to 0, and an empty range gives -1.
template <class Test>
int FindFirst(int from, int to, Test test)
{
    for (int i = std::max(from, 0); i < Limit(to); ++i)
        if (test(gBidRecords[i], i)) return i;
    return -1;
}

template <class Test>
int FindFirst(int n, Test test) { return FindFirst(0, n, test); }

template <class Test>
int FindLast(int n, Test test)
{
    for (int i = Limit(n) - 1; i >= 0; --i)
        if (test(gBidRecords[i], i)) return i;
    return -1;
}

template <class Test>
int Any(int from, int to, Test test) { return FindFirst(from, to, test) >= 0 ? 1 : 0; }

// Turns a failed search into kNoPlayer before the array is read. The index is not checked against
// the upper end, so it must come from a search.
int SeatOf(int bidIndex) { return bidIndex >= 0 ? gBidRecords[bidIndex].player : kNoPlayer; }

// The last suit bid of an opponent of the player before record i.
int LastOpponentSuitBidBefore(int i, int player)
{
    // Passing i as the count keeps record i itself out of the search.
    return FindLast(i, [&](const BidRecord& r, int) { return IsSuitBid(r.code) && ByOpponent(r, player); });
}

// Bid i came exactly one value step above the opponents' last suit bid before it.
bool IsOneStepOverLastOpponentSuitBid(int i, int player)
{
    const int o = LastOpponentSuitBidBefore(i, player);
    if (o < 0) return false;
    const int value = ValueOf(gBidRecords[i]), over = ValueOf(gBidRecords[o]);
    // A bid of value code 13 over the opponents' 12 qualifies, 14 over 12 does not. Both must be
    // valued, because kNone is an ordinary number that the comparison would otherwise accept.
    return value != kNone && over != kNone && value == over + 1;
}

bool IsPlayersBidOfSuit(const BidRecord& r, int player, int suit)
{
    return IsValidPlayer(player) && r.player == player && IsOfSuit(r, suit);
}

bool IsPlayersSuitBid(const BidRecord& r, int player)
{
    return IsValidPlayer(player) && r.player == player && IsSuitBid(r.code);
}

bool IsOneOf(int value, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A bid of the player in the suit whose stored trumps class is one of the list.
int HasPlayerBidWithTrumps(int n, int player, int suit, std::initializer_list<int> classes)
{
    return Any(0, n, [&](const BidRecord& r, int i) {
        return IsPlayersBidOfSuit(r, player, suit) && IsOneOf(GetBidMeaningTrumps(i), classes);
    });
}

// With adjust set, 3 becomes 2 and 2 becomes 1, but a single one stays 1 and zero stays 0.
int LessOneWhenTwoOrMore(int count, bool adjust) { return adjust && count >= 2 ? count - 1 : count; }

}  // namespace

// ---- Searches ----

int FindLastSuitBid(int n)
{
    return FindLast(n, [](const BidRecord& r, int) { return IsSuitBid(r.code) != 0; });
}

int FindFirstSuitBidOfAuction(int n)
{
    return FindFirst(n, [](const BidRecord& r, int) { return IsSuitBid(r.code) != 0; });
}

int FindLastSuitBidOfPlayer(int n, int player)
{
    return FindLast(n, [&](const BidRecord& r, int) { return IsPlayersSuitBid(r, player); });
}

int FindLastSuitBidOfTeam(int n, int player)
{
    return FindLast(n, [&](const BidRecord& r, int) { return IsSuitBid(r.code) && ByTeam(r, player); });
}

int FindPlayerFirstSuitBid(int n, int player)
{
    return FindFirst(n, [&](const BidRecord& r, int) { return IsPlayersSuitBid(r, player); });
}

int FindTeamFirstSuitBid(int n, int player)
{
    return FindFirst(n, [&](const BidRecord& r, int) { return IsSuitBid(r.code) && ByTeam(r, player); });
}

int FindFirstBidInSuit(int n, int suit)
{
    return FindFirst(n, [&](const BidRecord& r, int) { return IsOfSuit(r, suit); });
}

int FindPlayerFirstBidInSuit(int n, int player, int suit)
{
    return FindFirst(n, [&](const BidRecord& r, int) { return IsPlayersBidOfSuit(r, player, suit); });
}

int FindTeamFirstBidInSuit(int n, int player, int suit)
{
    return FindTeamBidInSuitBetween(0, n, player, suit);
}

int FindTeamLastBidInSuit(int n, int player, int suit)
{
    return FindLast(n, [&](const BidRecord& r, int) { return IsOfSuit(r, suit) && ByTeam(r, player); });
}

int FindTeamBidInSuitBetween(int from, int to, int player, int suit)
{
    return FindFirst(from, to, [&](const BidRecord& r, int) { return IsOfSuit(r, suit) && ByTeam(r, player); });
}

int FindAnsweredPartnerBid(int n, int player)
{
    if (!IsValidPlayer(player)) return -1;
    const int partner = PartnerOf(player);
    // Take the partner's suit bid at record 0, an opponent's pass at 1 and the player's pass at 2:
    // n = 2 gives 0, while n = 3 gives -1 because the player has already spoken. Opponents'
    // records and the partner's passes do not stop the walk.
    for (int i = Limit(n) - 1; i >= 0; --i) {
        const BidRecord& r = gBidRecords[i];
        if (r.player == player) return -1;
        if (r.player == partner && IsSuitBid(r.code)) return i;
    }
    return -1;
}

// ---- Searches for a seat ----

int FindFirstBidderOfSuit(int n, int suit) { return SeatOf(FindFirstBidInSuit(n, suit)); }

int FindTwoSuitedPromiser(int n)
{
    return SeatOf(FindFirst(n, [](const BidRecord& r, int i) { return IsSuitBid(r.code) && GetBidMeaningTrumps(i) == 8; }));
}

int FindCapotBidderInSuit(int n, int suit)
{
    // Only a real value code counts: outside coinchée a bid carries 25, which is no capot.
    return SeatOf(FindFirst(n, [&](const BidRecord& r, int) { return IsOfSuit(r, suit) && ValueOf(r) != kNone && ValueOf(r) >= 20; }));
}

int FindTeamSuitOwner(int n, int player, int suit)
{
    const int first = FindTeamFirstBidInSuit(n, player, suit);
    return first >= 0 ? SeatOf(first) : player;
}

// ---- Predicates over the auction ----

int HasNoSuitBid(int n, int player) { return FindPlayerFirstSuitBid(n, player) < 0 ? 1 : 0; }
int HasTeamMadeNoSuitBid(int n, int player) { return FindTeamFirstSuitBid(n, player) < 0 ? 1 : 0; }
int HasTeamBidSuit(int n, int player, int suit) { return FindTeamFirstBidInSuit(n, player, suit) >= 0 ? 1 : 0; }

int HaveBothPartnersBidSuit(int n, int player, int suit)
{
    return FindPlayerFirstBidInSuit(n, player, suit) >= 0 && FindPlayerFirstBidInSuit(n, PartnerOf(player), suit) >= 0
               ? 1 : 0;
}

int IsLastSuitBidOfTeam(int n, int player)
{
    const int last = FindLastSuitBid(n);
    return last >= 0 && ByTeam(gBidRecords[last], player) ? 1 : 0;
}

int LeadsSuitForTeam(int n, int player, int suit)
{
    // Invalid input must be refused here: the search would return -1 for it, which the last line
    // reads as a suit new to the team.
    if (!IsValidSuit(suit) || !IsValidPlayer(player)) return 0;
    const int first = FindTeamFirstBidInSuit(n, player, suit);
    return first < 0 || SeatOf(first) == player ? 1 : 0;
}

int HasPlayerDoubled(int n, int player)
{
    return Any(0, n, [&](const BidRecord& r, int) { return IsValidPlayer(player) && r.player == player && r.code == kBidDouble; });
}

int HasPlayerPassed(int n, int player)
{
    return Any(0, n, [&](const BidRecord& r, int) { return IsValidPlayer(player) && r.player == player && r.code == kBidPass; });
}

namespace {
// Walking back from n-1: 1 at a record of the code looked for, 0 at a suit bid
// or at the other of double and redouble.
int IsLastDoubleStateBid(int n, int code, int other)
{
    // Passes are stepped over. After a suit bid, a double and a redouble, the redouble is met
    // first, so the contract counts as redoubled and no longer as doubled; a newer suit bid
    // cancels both.
    for (int i = Limit(n) - 1; i >= 0; --i) {
        const int c = gBidRecords[i].code;
        if (c == code) return 1;
        if (c == other || IsSuitBid(c)) return 0;
    }
    return 0;
}
}  // namespace

int IsContractDoubled(int n) { return IsLastDoubleStateBid(n, kBidDouble, kBidRedouble); }
int IsContractRedoubled(int n) { return IsLastDoubleStateBid(n, kBidRedouble, kBidDouble); }

int IsOneStepOverOpponents(int n, int player, int valueCode)
{
    const int last = FindLast(n, [](const BidRecord& r, int) { return ValueOf(r) != kNone; });
    // Only the latest valued bid counts: if it came from the player's own side the answer is 0,
    // even when an opponent bid one step lower earlier on.
    if (last < 0 || !ByOpponent(gBidRecords[last], player)) return 0;
    return ValueOf(gBidRecords[last]) == valueCode - 1 ? 1 : 0;
}

// Any bid of the suit may qualify, not just the player's first, and each is compared with the
// opponents' suit bid standing before it.
int HasOvercalledSuitOneStep(int n, int player, int suit)
{
    return Any(0, n, [&](const BidRecord& r, int i) {
        return IsPlayersBidOfSuit(r, player, suit) && IsOneStepOverLastOpponentSuitBid(i, player);
    });
}

int WasSuitOpenedOneStepOver(int n, int player, int suit)
{
    if (!gRuleBeloteAllowed.current || !IsValidPlayer(player)) return 0;
    const int partner = PartnerOf(player);
    // The player's first bid of the suit at 100 or more that came before any
    // bid of the suit by his partner decides.
    for (int i = 0; i < Limit(n); ++i) {
        const BidRecord& r = gBidRecords[i];
        if (!IsOfSuit(r, suit)) continue;
        if (r.player == partner) return 0;
        // Lower bids of the suit by the player are passed over. If he bids it at code 11 and later
        // at 13 over an opponent's 12, the 13 decides and gives 1, provided his partner has not
        // bid the suit in between.
        if (r.player == player && ValueOf(r) != kNone && ValueOf(r) >= 12)
            return IsOneStepOverLastOpponentSuitBid(i, player) ? 1 : 0;
    }
    return 0;
}

int OpenedInValueRange(int n, int player, int minValue, int maxValue)
{
    const int first = FindPlayerFirstSuitBid(n, player);
    // Searching only the records before the player's first suit bid makes sure that he, not his
    // partner, spoke first for the team.
    if (first < 0 || FindTeamFirstSuitBid(first, player) >= 0) return 0;
    const BidRecord& r = gBidRecords[first];
    const int value = ValueOf(r);
    if (value == kNone || value < minValue || value > maxValue) return 0;
    // The count first + 1 takes in the opening bid itself, the only suit bid of the player in that
    // range. For the range 16 to 16, an opening at 16 over an opponent's 15 gives 0, while over 14
    // it gives 1.
    return HasOvercalledSuitOneStep(first + 1, player, SuitOf(r)) ? 0 : 1;
}

int HasOpenedAt140(int n, int player) { return OpenedInValueRange(n, player, 16, 16); }

// There are two ways to 1: the opening value alone, subject to the conditions of
// OpenedInValueRange, or a stored request class on any suit bid of the player.
int HasAskedForThreeTens(int n, int player)
{
    if (OpenedInValueRange(n, player, 15, 17)) return 1;
    return Any(0, n, [&](const BidRecord& r, int i) {
        return IsPlayersSuitBid(r, player) && IsOneOf(GetBidMeaningRequest(i), {8, 9, 13, 14});
    });
}

int HasBidSuitAt80(int n, int player, int suit)
{
    return Any(0, n, [&](const BidRecord& r, int) { return IsPlayersBidOfSuit(r, player, suit) && ValueOf(r) == 10; });
}

// Gives 0 in games not played in points, and also when the opponents have overcalled, since the
// last suit bid of the whole auction must belong to the team.
int DoesTeamLastSuitBidWinGame(int n, int player)
{
    if (!IsGameInPoints()) return 0;
    const int last = FindLastSuitBid(n);
    return last >= 0 && ByTeam(gBidRecords[last], player) && WouldBidWinGame(last) ? 1 : 0;
}

int IsCapotKind(int kind) { return kind >= 12 && kind <= 16 ? 1 : 0; }

// ---- Predicates over the meanings ----

int IsHonourResponse(int bidIndex) { return GetBidMeaningKind(bidIndex) == 2 ? 1 : 0; }
int IsAceResponse(int bidIndex) { return GetBidMeaningKind(bidIndex) == 3 ? 1 : 0; }

int HasPromisedTopFourTrumps(int n, int player, int suit)
{
    // Only the first class 6 bid of the suit is judged. It holds if no opponent bid a suit before
    // it, or if it went at least two steps higher: 14 over 12 gives 1, 13 over 12 gives 0. A later
    // class 6 bid is not consulted.
    const int first = FindFirst(n, [&](const BidRecord& r, int i) {
        return IsPlayersBidOfSuit(r, player, suit) && GetBidMeaningTrumps(i) == 6;
    });
    if (first < 0) return 0;
    const int o = LastOpponentSuitBidBefore(first, player);
    if (o < 0) return 1;
    const int value = ValueOf(gBidRecords[first]), over = ValueOf(gBidRecords[o]);
    return value != kNone && over != kNone && value > over + 1 ? 1 : 0;
}

// In the class tables, 7 and 18 stand for one top trump with a length of 4 and 3, while classes 1
// and 3, used by the next query, stand for that one card alone.
int HasPromisedJackOrNineWithLength(int n, int player, int suit) { return HasPlayerBidWithTrumps(n, player, suit, {7, 18}); }
int HasPromisedJackOrNine(int n, int player, int suit) { return HasPlayerBidWithTrumps(n, player, suit, {1, 3}); }
int HasPromisedLongTrumps(int n, int player, int suit) { return HasPlayerBidWithTrumps(n, player, suit, {8, 11, 14}); }

int HasTeamPromisedLongTrumps(int n, int player, int suit)
{
    return HasPromisedLongTrumps(n, player, suit) || HasPromisedLongTrumps(n, PartnerOf(player), suit) ? 1 : 0;
}

// Mind the negative sense: 1 also covers a player who never bid the suit. A bid is strong by its
// value, from code 13 up, or by its trumps class whatever its value.
int HasNoStrongBidInSuit(int n, int player, int suit)
{
    return Any(0, n, [&](const BidRecord& r, int i) {
               if (!IsPlayersBidOfSuit(r, player, suit)) return false;
               const int value = ValueOf(r);
               return (value != kNone && value >= 13) ||
                      IsOneOf(GetBidMeaningTrumps(i), {5, 6, 7, 8, 9, 11, 13, 14, 18, 19});
           })
               ? 0 : 1;
}

int CanPromisedAcesIncludeSuitAce(int n, int player, int suit)
{
    const int partner = PartnerOf(player);
    return Any(0, n, [&](const BidRecord& r, int i) {
        if (!IsPlayersSuitBid(r, player) || GetAcesOfBid(i) <= 0) return false;
        // The count i limits the check to what the partner had said before this ace bid; a strong
        // bid he makes afterwards does not change how it is read.
        return GetBidMeaningKind(i) == 1 || SuitOf(r) != suit || HasNoStrongBidInSuit(i, partner, suit);
    });
}

int HasPromisedTensInOtherSuit(int n, int player, int suit)
{
    return Any(0, n, [&](const BidRecord& r, int i) {
        return IsPlayersSuitBid(r, player) && SuitOf(r) != suit && GetTensOfBid(i) > 0;
    });
}

int HasPromisedNoTens(int n, int player)
{
    return Any(0, n, [&](const BidRecord& r, int i) {
        // Tests the stored class for 0 rather than TensOfClass, which also gives 0 for classes
        // that are no denial. Any record of the player counts, not only his suit bids.
        return IsValidPlayer(player) && r.player == player && GetBidMeaningTens(i) == 0;
    });
}

int HasOpponentShownAces(int n, int player)
{
    if (!IsValidPlayer(player)) return 0;
    // Flipping the lowest bit, or the two lowest, reaches the two opponents: from seat 0 these are
    // 1 and 3, from seat 1 they are 0 and 2. Each is counted alone, so one ace promised by each is
    // not enough.
    return CountAcesPromised(n, player ^ 1) > 1 || CountAcesPromised(n, player ^ 3) > 1 ? 1 : 0;
}

int HasDeniedExtraAcesSince(int i, int n, int player)
{
    // The scan starts after record i, so an i of -1, as a failed search returns, covers the
    // auction from its start.
    return Any(i + 1, n, [&](const BidRecord& r, int k) {
        return IsValidPlayer(player) && r.player == player && GetBidMeaningAces(k) == 5;
    });
}

int HasShownExtraAcesSince(int i, int n, int player)
{
    return Any(i + 1, n, [&](const BidRecord& r, int k) {
        // Classes 6 to 8 carry the same counts as 1 to 3 in AcesOfClass, but only they mark the
        // aces as extra.
        return IsPlayersSuitBid(r, player) && IsOneOf(GetBidMeaningAces(k), {6, 7, 8});
    });
}

int HasRebidSuitSince(int i, int n, int player, int suit)
{
    return Any(i + 1, n, [&](const BidRecord& r, int k) {
        return IsPlayersBidOfSuit(r, player, suit) && GetBidMeaningKind(k) == 5;
    });
}

// ---- Class tables ----

int TrumpLengthOfClass(int trumps)
{
    // Classes not listed give 0, which need not mean weakness: class 13 has no length here, yet
    // HasNoStrongBidInSuit treats it as strong.
    if (IsOneOf(trumps, {1, 2, 3, 12, 15})) return 1;
    if (trumps == 4) return 2;
    if (IsOneOf(trumps, {5, 9, 10, 16, 17, 18, 19})) return 3;
    if (IsOneOf(trumps, {6, 7, 8})) return 4;
    if (IsOneOf(trumps, {11, 14})) return 7;
    return 0;
}

int TopTrumpsOfClass(int trumps)
{
    // The count must not exceed the length given by TrumpLengthOfClass for the same class: class 5
    // has three of three, class 6 four of four, class 8 two of four.
    if (IsOneOf(trumps, {1, 2, 3, 7, 11, 14, 18})) return 1;
    if (IsOneOf(trumps, {4, 8, 9, 19})) return 2;
    if (trumps == 5) return 3;
    if (trumps == 6) return 4;
    return 0;
}

int AcesOfClass(int aces)
{
    if (aces == 1 || aces == 6) return 1;
    if (aces == 2 || aces == 7) return 2;
    if (aces == 3 || aces == 8) return 3;
    if (aces == 4) return 4;
    return 0;
}

int TensOfClass(int tens)
{
    // Class 4 gives 0 here although CountTensPromised counts it as three, so use that function for
    // a player's total.
    if (tens == 1) return 1;
    if (tens == 2) return 2;
    if (tens == 3 || tens == 5) return 3;
    return 0;
}

// ---- Counts ----

int GetTrumpLengthOfBid(int bidIndex) { return TrumpLengthOfClass(GetBidMeaningTrumps(bidIndex)); }
int GetTopTrumpsOfBid(int bidIndex) { return TopTrumpsOfClass(GetBidMeaningTrumps(bidIndex)); }
int GetAcesOfBid(int bidIndex) { return AcesOfClass(GetBidMeaningAces(bidIndex)); }
int GetTensOfBid(int bidIndex) { return TensOfClass(GetBidMeaningTens(bidIndex)); }

// Only the player's first suit bid speaks; later bids neither add to the length nor correct it,
// and the caller is not told which suit it was.
int GetPromisedTrumpLength(int n, int player)
{
    const int first = FindPlayerFirstSuitBid(n, player);
    return first >= 0 ? GetTrumpLengthOfBid(first) : 0;
}

int CountTopTrumpsPromised(int n, int player)
{
    const int first = FindPlayerFirstSuitBid(n, player);
    return first >= 0 ? GetTopTrumpsOfBid(first) : 0;
}

// Adds up all the player's suit bids, so class 1 followed by class 6 makes 2. The sum is not
// capped at the four aces of the pack.
int CountAcesPromised(int n, int player)
{
    int count = 0;
    for (int i = 0; i < Limit(n); ++i)
        if (IsPlayersSuitBid(gBidRecords[i], player)) count += GetAcesOfBid(i);
    return count;
}

int CountAcesPromisedAdjusted(int n, int player, int suit)
{
    const bool partnerStrong = !HasNoStrongBidInSuit(n, PartnerOf(player), suit);
    return LessOneWhenTwoOrMore(CountAcesPromised(n, player), partnerStrong);
}

// With a strong bid by the partner, the total drops from 4 to 3 and each side's count of two or
// more loses one: partner 2 and own 1 give 3 - 1 - 1 = 1. Without it, partner 1 and own 0 give 4 -
// 1 - 0 = 3. The result never falls below 1, even when all four are promised.
int CountAcesStillToShow(int n, int player, int suit)
{
    const bool weak = HasNoStrongBidInSuit(n, PartnerOf(player), suit) != 0;
    const int partnerAces = LessOneWhenTwoOrMore(CountAcesPromised(n, PartnerOf(player)), !weak);
    const int ownAces = LessOneWhenTwoOrMore(CountAcesPromised(n, player), !weak);
    return std::max(1, (weak ? 4 : 3) - partnerAces - ownAces);
}

int CountTensPromised(int n, int player)
{
    // The player's first suit bid that promised tens decides; "3 tens or 1 ace"
    // counts as three.
    for (int i = 0; i < Limit(n); ++i) {
        // Suit bids that promised no tens are passed over, unlike in GetPromisedTrumpLength, where
        // the first suit bid settles the answer.
        if (!IsPlayersSuitBid(gBidRecords[i], player)) continue;
        const int tens = GetBidMeaningTens(i);
        if (IsOneOf(tens, {3, 4, 5})) return 3;
        if (TensOfClass(tens) > 0) return TensOfClass(tens);
    }
    return 0;
}

int GetExtraStrengthPromised(int n, int player, int suit)
{
    if (!IsValidPlayer(player) || !IsValidSuit(suit)) return 0;
    int points = 0;
    int latestOfTeam = -1;
    for (int i = 0; i < Limit(n); ++i) {
        const BidRecord& r = gBidRecords[i];
        if (!IsOfSuit(r, suit)) continue;
        // A raise is measured from the team's latest bid of the suit, not from the opponents' bid.
        // From 12 to 14 makes 20 points, and with 15 already explained 5 remain.
        if (r.player == player && GetBidMeaningKind(i) == 6 && latestOfTeam >= 0) {
            const int value = ValueOf(r), before = ValueOf(gBidRecords[latestOfTeam]);
            if (value != kNone && before != kNone) points += (value - before) * 10;
            points -= gExtraStrengthExplained[i];
        }
        // Updated after the raise is measured, so that a bid is not compared with itself.
        if (ByTeam(r, player)) latestOfTeam = i;
    }
    // The floor applies to the sum, not to each raise, so points explained beyond one raise reduce
    // what another adds.
    return std::max(0, points);
}

// ---- Lead requests ----

int FindLeadRequest(int n, int player, int* bidIndex)
{
    // Set at the start so that every return without a request leaves -1 behind; a null pointer is
    // accepted.
    if (bidIndex) *bidIndex = -1;
    const int first = GetFirstRelayValue(), second = GetSecondRelayValue();
    for (int i = Limit(n) - 1; i >= 0; --i) {
        const BidRecord& r = gBidRecords[i];
        if (!IsPlayersSuitBid(r, player)) continue;
        const int value = ValueOf(r), kind = GetBidMeaningKind(i);
        int request = kLeadRequestNone;
        // The kNone test keeps an unvalued bid from matching a relay value that is itself kNone.
        if (value != kNone && value == first) {
            if (kind == 14 || kind == 16) request = kLeadRequestTrump;
        } else if (value != kNone && value == second) {
            if (kind == 15) request = kLeadRequestAces;
        } else if (IsOneOf(GetBidMeaningRequest(i), {8, 9, 11, 14})) {
            request = kLeadRequestAce;
        } else {
            continue;
        }
        // A bid at a relay value ends the search even when its kind asks for nothing, and the
        // answer is then none. Other bids without a listed request class are skipped and the walk
        // goes on to earlier ones.
        if (request != kLeadRequestNone && bidIndex) *bidIndex = i;
        return request;
    }
    return kLeadRequestNone;
}

int GetLeadRequest(int n, int player) { return FindLeadRequest(n, player, nullptr); }
