// Valid bids, end of the auction and the contract.
#include "engine/bidding_rules.h"

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace {

// The position clamped into the records (bids before it are the auction so far).
int Position()
{
    // Both clamps return a usable record index: a negative position reads as 0, so loops starting
    // at Position() - 1 see no bids, and one past the end reads as the last record.
    if (gBidPosition < 0) return 0;
    return gBidPosition < kBidRecordCount ? gBidPosition : kBidRecordCount - 1;
}

// Relies on the contract codes being contiguous from take to all trump; pass, double, redouble and
// the value codes fall outside.
int IsContractCode(int code) { return code >= kBidTake && code <= kBidAllTrump ? 1 : 0; }

}  // namespace

// ---- Valid bids ----

int IsBidValid(int code)
{
    // ReadValidBids makes the same choice of variant for a whole range of codes, so a change to
    // the cases here has to be made there too. An unknown type is judged by the moderne rules.
    switch (gRuleBeloteType.current) {
    case kClassique:
    case kTournoi: return IsClassicBidValid(code);
    case kModerne:
        if (gRuleClassicFirstRound.current && gBidPosition < 4) return IsClassicFirstRoundBidValid(code);
        return IsModernBidValid(code);
    case kCoinchee: return IsCoincheBidValid(code);
    default: return IsModernBidValid(code);
    }
}

// The forced jack is tested first and refuses a pass whatever the position. The forced last take
// concerns one seat only: positions count from 0, so 3 is the fourth bidder of a single round and
// 7 the eighth of two rounds.
int IsClassicPassValid()
{
    if (IsForcedTakeJack() && GetTurnedCardRank() == kJack) return 0;
    if (!IsForcedTakeLastOn()) return 1;
    const int lastPosition = IsSingleBiddingRound() ? 3 : 7;
    return gBidPosition == lastPosition ? 0 : 1;
}

// With a turned card, positions 0 to 3 may only take it, and later positions name another suit. A
// suit's bid code is the suit plus 2, so with suit 1 turned, code 3 is refused in the second
// round. Without a turned card any suit can be bid at once.
int IsClassicBidValid(int code)
{
    if (code == kBidPass) return IsClassicPassValid();
    if (!HasTurnedCard()) return IsSuitBid(code);
    if (gBidPosition < 4) return code == kBidTake ? 1 : 0;
    return IsSuitBid(code) && code - 2 != GetTurnedCardSuit() ? 1 : 0;
}

int IsClassicFirstRoundBidValid(int code) { return code == kBidPass || code == kBidTake ? 1 : 0; }

namespace {

// The last bid other than a pass and its bidder, read in one pass back over
// the auction: every moderne bid's validity depends on them.
struct LastModernBid {
    // A code of kBidPass means that no bid has been made yet, which lets the rules below compare
    // codes without a separate flag.
    int code = kBidPass, bidder = kNone;
};

LastModernBid ReadLastModernBid()
{
    const int position = Position();
    LastModernBid last;
    // When the auction holds nothing but passes, the first bidder stands in, or the current player
    // if it is empty. GetLastBidder falls back in the same way, so the two must agree.
    last.bidder = position == 0 ? gCurrentPlayer : gBidRecords[0].player;
    for (int i = position - 1; i >= 0; --i) {
        if (gBidRecords[i].code == kBidPass) continue;
        last.code = gBidRecords[i].code;
        last.bidder = gBidRecords[i].player;
        break;
    }
    return last;
}

// Positions 0 to 2 may pass freely, and so may anyone once a bid stands. Otherwise a forced last
// take refuses the pass at position 3 and at later positions as well.
int IsModernPassValidAfter(int lastCode)
{
    if (gBidPosition <= 2 || lastCode != kBidPass) return 1;
    return IsForcedTakeLastOn() ? 0 : 1;
}

// Taking the turned card is a first-round bid, open only while everyone before has passed; the
// four-suits rule replaces it with naming a suit directly.
int IsTakeValidAfter(int lastCode)
{
    if (gRuleFourSuitsFirstRound.current) return 0;
    return lastCode == kBidPass && gBidPosition < 4 ? 1 : 0;
}

// A suit cannot outbid anything here, not even another suit: one earlier bid other than a pass
// closes this choice. Under the four-suits rule the turned suit is allowed and the round does not
// matter.
int IsModernSuitBidValidAfter(int code, int lastCode)
{
    if (lastCode != kBidPass) return 0;
    if (gRuleFourSuitsFirstRound.current) return 1;
    if (gBidPosition < 4) return 0;
    return code - 2 != GetTurnedCardSuit() ? 1 : 0;
}

// Takes the last bid as an argument so that ReadValidBids can test a whole range of codes after a
// single walk back over the auction.
[[gnu::always_inline]] inline int IsModernBidValidAfter(int code, const LastModernBid& lastBid)
{
    if (code >= kBidValueFirst) return 0;
    if (code == kBidPass) return IsModernPassValidAfter(lastBid.code);
    if (code == kBidTake) return IsTakeValidAfter(lastBid.code);
    int last = lastBid.code;
    const int opponent = AreOpponents(lastBid.bidder, gCurrentPlayer);
    if (code == kBidDouble) return IsModernDoubleValid(last, opponent);
    // Only the side that was doubled may redouble, and only while the double is still the last
    // bid.
    if (code == kBidRedouble) return opponent && last == kBidDouble ? 1 : 0;
    if (code < kBidClubs || code > kBidAllTrump) return 0;
    // A double or redouble hides the contract beneath it. Unless doubles block the auction, the
    // comparison goes back to that contract: after no trump and a double, all trump still ranks
    // higher and is valid.
    if (last >= kBidDouble) {
        if (IsBlockingDoubleOn()) return 0;
        last = GetLastContractCode();
    }
    if (code == kBidNoTrump || code == kBidAllTrump) return last < code ? 1 : 0;
    // This passes the original last bid, not the contract put in its place above, so a suit stays
    // refused after a double.
    return IsModernSuitBidValidAfter(code, lastBid.code);
}

}  // namespace

int IsModernPassValid() { return IsModernPassValidAfter(GetLastBidCode()); }

int IsTakeValid() { return IsTakeValidAfter(GetLastBidCode()); }

// The last bid itself must be a contract of the other side, which rules out doubling a partner, a
// pass or an existing double.
int IsModernDoubleValid(int lastCode, int opponent)
{
    return opponent && IsModernDoubleOn() && IsContractCode(lastCode) ? 1 : 0;
}

int IsModernSuitBidValid(int code) { return IsModernSuitBidValidAfter(code, GetLastBidCode()); }

int IsModernBidValid(int code)
{
    // Asked often alone: a pass reads no more of the auction than the last bid, and only late in it.
    if (code == kBidPass) return IsModernPassValid();
    return IsModernBidValidAfter(code, ReadLastModernBid());
}

// A forced last take binds only from position 3 on, and only while no suit has been bid with a
// value.
int IsCoinchePassValid()
{
    if (gBidPosition <= 2 || GetLastValueCode() != -1) return 1;
    return IsForcedTakeLastOn() ? 0 : 1;
}

namespace {

// The last bid other than a pass with its bidder, and the value of the last
// valued suit bid, read in one pass back over the auction: they decide every
// coinchée bid's validity, which the computer asks for many codes at a turn.
struct LastBids {
    // A value of -1 means none yet; it lies below every value code, so the first value bid passes
    // the "higher than the last" test.
    int code = kBidPass, bidder = kNone, value = -1;
};

LastBids ReadLastBids()
{
    LastBids last;
    bool bidFound = false;
    // The walk goes on until both answers are found, since they may lie in different records.
    // After a suit with its value, a double and a pass, the code comes from the double and the
    // value from the older suit bid.
    for (int i = Position() - 1; i >= 0 && !(bidFound && last.value != -1); --i) {
        const BidRecord& r = gBidRecords[i];
        if (!bidFound && r.code != kBidPass) {
            last.code = r.code;
            last.bidder = r.player;
            bidFound = true;
        }
        if (last.value == -1 && IsValueBid(r.value) && IsSuitBid(r.code)) last.value = r.value;
    }
    if (!bidFound) last.bidder = Position() == 0 ? gCurrentPlayer : gBidRecords[0].player;
    return last;
}

}  // namespace

namespace {

// The order of the tests matters: codes that are no bids in this variant go first, then the empty
// auction, and only then the comparisons with earlier bids.
[[gnu::always_inline]] inline int IsCoincheBidValidAfter(int code, const LastBids& lastBids)
{
    if (code == kBidPass) return IsCoinchePassValid();
    if (code == kBidTake || code == kBidNoTrump || code == kBidAllTrump) return 0;
    if (code < 0 || code > kBidValueLast) return 0;
    if (code == kBidValueFirst + 9 && !gRuleAllow170.current) return 0;
    // Nothing has been bid yet, so any suit or value left by the tests above will do, but there is
    // nothing to double.
    if (gBidPosition == 0) return code == kBidDouble || code == kBidRedouble ? 0 : 1;
    const int last = lastBids.code, lastValue = lastBids.value;
    const int opponent = AreOpponents(lastBids.bidder, gCurrentPlayer);
    if (code == kBidRedouble) return last == kBidDouble && opponent ? 1 : 0;
    if (code == kBidDouble) return IsContractCode(last) && opponent ? 1 : 0;
    if (last >= kBidDouble && IsBlockingDoubleOn()) return 0;
    // Nothing can go above the highest value, so suits are refused as well as values.
    if (lastValue == kBidValueLast) return 0;
    // A suit is accepted without regard to its value, which is judged under its own code: if the
    // last value was kBidValueFirst + 2, that code is refused and kBidValueFirst + 3 accepted.
    if (IsSuitBid(code)) return 1;
    return code > lastValue ? 1 : 0;
}

}  // namespace

int IsCoincheBidValid(int code) { return IsCoincheBidValidAfter(code, ReadLastBids()); }

// The array is indexed by bid code, not from zero for the first value; entries below
// kBidValueFirst are left as the caller had them.
void ReadValidCoincheValues(bool valid[kBidValueLast + 1])
{
    const LastBids lastBids = ReadLastBids();
    for (int v = kBidValueFirst; v <= kBidValueLast; ++v) valid[v] = IsCoincheBidValidAfter(v, lastBids) != 0;
}

void ReadValidBids(bool valid[kBidRedouble + 1])
{
    switch (gRuleBeloteType.current) {
    case kClassique:
    case kTournoi:
        for (int code = kBidPass; code <= kBidRedouble; ++code) valid[code] = IsClassicBidValid(code) != 0;
        return;
    case kModerne:
        // Must stay the same condition as in IsBidValid, or the two would disagree on the first
        // four bids.
        if (gRuleClassicFirstRound.current && gBidPosition < 4) {
            for (int code = kBidPass; code <= kBidRedouble; ++code) valid[code] = IsClassicFirstRoundBidValid(code) != 0;
            return;
        }
        break;
    case kCoinchee: {
        const LastBids lastBids = ReadLastBids();
        for (int code = kBidPass; code <= kBidRedouble; ++code) valid[code] = IsCoincheBidValidAfter(code, lastBids) != 0;
        return;
    }
    default: break;
    }
    const LastModernBid lastBid = ReadLastModernBid();
    for (int code = kBidPass; code <= kBidRedouble; ++code) valid[code] = IsModernBidValidAfter(code, lastBid) != 0;
}

// ---- End of the auction ----

int IsAuctionClosedByPasses()
{
    // Counts the passes at the end of the auction, stopping at four. Four close it outright, while
    // three close it only if someone bid before them: a suit and three passes is closed, but three
    // opening passes leave the fourth player a turn.
    const int position = Position();
    int passes = 0;
    int i = position - 1;
    while (i >= 0 && passes < 4 && gBidRecords[i].code == kBidPass) {
        ++passes;
        --i;
    }
    if (passes == 4) return 1;
    if (passes != 3) return 0;
    for (; i >= 0; --i)
        if (gBidRecords[i].code != kBidPass) return 1;
    return 0;
}

void MarkEndOfBidding()
{
    // The marker goes at the unclamped position, so one outside the records writes nothing rather
    // than overwriting the last bid.
    if (gBidPosition >= 0 && gBidPosition < kBidRecordCount) gBidRecords[gBidPosition].code = kBidEndMarker;
}

namespace {

// The first bid other than a pass settles the contract, as nobody may outbid it. Otherwise the
// auction runs out after four passes, or eight when there are two rounds.
bool ClassicAuctionEnds()
{
    const int position = Position();
    if (position > 0 && gBidRecords[position - 1].code != kBidPass) return true;
    return position >= (IsSingleBiddingRound() ? 4 : 8);
}

bool ModernAuctionEnds()
{
    const int last = GetLastBidCode();
    const bool closed = IsAuctionClosedByPasses();
    // Four opening passes count as closed at position 4, yet the auction goes on to a second round
    // and ends at position 8. Under the four-suits rule there is no second round to wait for.
    if (last == kBidPass) {
        if (!closed) return false;
        return gRuleFourSuitsFirstRound.current || gBidPosition >= 8;
    }
    if (closed) return true;
    if (gRuleTwoBiddingRoundsMax.current && gBidPosition >= 8) return true;
    // A redouble is final when doubles block further bids, or when it stands on all trump, which
    // no contract outranks.
    if (last == kBidRedouble) return IsBlockingDoubleOn() || GetLastContractCode() == kBidAllTrump;
    return false;
}

// A redouble also ends the auction when the value beneath it is the highest, since no player could
// then raise it.
bool CoincheAuctionEnds()
{
    if (IsAuctionClosedByPasses()) return true;
    return GetLastBidCode() == kBidRedouble && (IsBlockingDoubleOn() || GetLastValueCode() == kBidValueLast);
}

}  // namespace

void CheckEndOfBidding()
{
    // When the position is the first unrecorded one, its old content is wiped to a pass before the
    // tests, so an earlier end marker cannot linger there if the auction goes on.
    if (gBidPosition == gBidsRecorded && gBidsRecorded >= 0 && gBidsRecorded < kBidRecordCount)
        gBidRecords[gBidsRecorded].code = kBidPass;
    bool ends;
    switch (gRuleBeloteType.current) {
    case kClassique:
    case kTournoi: ends = ClassicAuctionEnds(); break;
    case kCoinchee: ends = CoincheAuctionEnds(); break;
    case kModerne:
        // The position has already moved past the bid just made, so 4 still means the fourth bid
        // of the first round; that is why this test has <= 4 where the validity tests have < 4.
        // Four passes lead on to the second round.
        if (gRuleClassicFirstRound.current && gBidPosition <= 4) {
            ends = gBidPosition > 0 && gBidRecords[Position() - 1].code != kBidPass;
            break;
        }
        ends = ModernAuctionEnds();
        break;
    default: ends = ModernAuctionEnds(); break;
    }
    // A full record can take no further bid: the auction ends there.
    if (ends || gBidPosition >= kBidRecordCount - 1) MarkEndOfBidding();
}

// ---- The contract ----

int FindFirstTeamBidderOfSuit(int trump, int lastBidder)
{
    // Searches from the start of the auction, so the player who first named the suit is found even
    // if his partner raised it later. A suit's bid code is trump + 2.
    const int count = gBidsRecorded < kBidRecordCount ? gBidsRecorded : kBidRecordCount;
    for (int i = 0; i < count; ++i) {
        const BidRecord& r = gBidRecords[i];
        if (r.code == trump + 2 && !AreOpponents(r.player, lastBidder) && IsValidPlayer(r.player)) return r.player;
    }
    return lastBidder;
}

void DetermineContract()
{
    // Everything is cleared before the early return, so while the bidding is still running the
    // taker reads as kNoPlayer and there is no contract to act on.
    gTaker = kNoPlayer;
    gTakerPartner = kNoPlayer;
    gTakerTeam = kNoTeam;
    gContractValue = kNone;
    gDoubleState = kNone;
    if (gBiddingPhase && !IsBiddingEndReached()) return;

    const int type = gRuleBeloteType.current;
    const bool classic = type == kClassique || type == kTournoi;
    int count = gBidsRecorded < kBidRecordCount ? gBidsRecorded : kBidRecordCount;
    int contract = -1;
    for (int i = count - 1; i >= 0; --i) {
        const int code = gBidRecords[i].code;
        if (classic) {
            if (code != kBidPass) { contract = i; break; }
            continue;
        }
        if (code == kBidPass) continue;
        // Going backwards, the latest of double and redouble is met first and kept: clubs, double,
        // redouble gives a redouble. The walk stops at the contract, so doubles of an earlier,
        // outbid contract do not count.
        if ((code == kBidDouble || code == kBidRedouble) && gDoubleState == kNone) gDoubleState = code;
        if (IsContractCode(code)) { contract = i; break; }
    }
    // kAllPassed tells a finished auction without a contract from one that is still open, which
    // leaves kNoPlayer.
    if (contract < 0 || !IsContractCode(gBidRecords[contract].code) || !IsValidPlayer(gBidRecords[contract].player)) {
        gTaker = kAllPassed;
        return;
    }
    const BidRecord& bid = gBidRecords[contract];
    gTrump = bid.code == kBidTake ? GetTurnedCardSuit() : bid.code - 2;
    gTaker = bid.player;
    if (type == kCoinchee) {
        gContractValue = bid.value;
        gTaker = FindFirstTeamBidderOfSuit(gTrump, bid.player);
    }
    // Partners sit two seats apart, so flipping bit 1 pairs 0 with 2 and 1 with 3, and the low bit
    // is the team.
    gTakerPartner = gTaker ^ 2;
    gTakerTeam = gTaker & 1;
}

// Trump jacks and nines live in a second slot, 6 above their plain one. A player number 0 to 3
// already in that slot shows the move was made, so a repeated call does not overwrite it with the
// emptied plain slot.
void MoveCardToTrumpSlot(int suit, int rank)
{
    if (gTrueDeal[suit][rank + 6] >= 4) {
        gTrueDeal[suit][rank + 6] = gTrueDeal[suit][rank];
        gTrueDeal[suit][rank] = kNone;
    }
}

void ApplyTrumpSlots()
{
    for (int suit = 0; suit < 4; ++suit) {
        // All trump moves the two cards in each of the four suits, a suit contract only in its
        // own.
        if (suit != gTrump && gTrump != kAllTrump) continue;
        MoveCardToTrumpSlot(suit, kJack);
        MoveCardToTrumpSlot(suit, kNine);
    }
}

void SetCurrentBidder()
{
    const int position = Position();
    // The dealer counts as the bidder before the first, so the opening turn goes to the player
    // after him; he also stands in when the last record holds no valid player.
    const int before = position == 0 ? gDealer : gBidRecords[position - 1].player;
    SetPlayerToAct(GetNextPlayer(IsValidPlayer(before) ? before : gDealer));
}

// ---- Value helpers ----

int GetBidValuePoints(int valueIndex) { return GetContractValueTens(valueIndex); }
int GetBidValuePointsOfCode(int code) { return GetBidValuePoints(code - kBidValueFirst); }

// Rounds down to a ten and takes the highest value code not above it: 95 gives 90, or 92 under
// gRuleContractPlus2. Below 80 there is no value to bid and the result is 0; from 80 on, the
// lowest value is the fallback.
int GetValueBidCode(int points)
{
    if (points < 80) return 0;
    const int p = points / 10 * 10 + (gRuleContractPlus2.current ? 2 : 0);
    for (int code = kBidValueLast; code >= kBidValueFirst + 1; --code)
        if (GetContractValue(code - kBidValueFirst) <= p) return code;
    return kBidValueFirst;
}

// ---- Auction queries ----

int GetLastBidCode()
{
    for (int i = Position() - 1; i >= 0; --i)
        if (gBidRecords[i].code != kBidPass) return gBidRecords[i].code;
    // An empty auction and one made only of passes give the same answer; a caller that must tell
    // them apart has to look at the position.
    return kBidPass;
}

int GetLastBidder()
{
    const int position = Position();
    if (position == 0) return gCurrentPlayer;
    for (int i = position - 1; i >= 0; --i)
        if (gBidRecords[i].code != kBidPass) return gBidRecords[i].player;
    return gBidRecords[0].player;
}

// Looks beneath doubles and redoubles to the contract they apply to. The kBidPass returned when
// there is none ranks below every contract code.
int GetLastContractCode()
{
    for (int i = Position() - 1; i >= 0; --i)
        if (IsContractCode(gBidRecords[i].code)) return gBidRecords[i].code;
    return kBidPass;
}

// The record must hold both a suit and a value, so doubles and passes are skipped whatever their
// value field contains.
int GetLastValueCode()
{
    for (int i = Position() - 1; i >= 0; --i)
        if (IsValueBid(gBidRecords[i].value) && IsSuitBid(gBidRecords[i].code)) return gBidRecords[i].value;
    return -1;
}

int FindLastTakeBidIndex() { return FindPreviousTakeBid(Position()); }
