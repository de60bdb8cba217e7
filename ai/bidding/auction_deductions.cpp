/*
 * Turns the bids of a coinchée auction into knowledge about the bidders' hands, written into one
 * view and level of the vision table. DeduceFromCoincheAuction walks the bids in auction order;
 * for each one it fills the shared state S, loads the meaning into gBidMeaning and runs the Apply
 * functions, which place cards, rule them out or move suit counts. Later bids build on what
 * earlier ones wrote, so the order of the walk matters. Promised aces and tens that cannot yet be
 * located stay as counts per level and player, which the two HasUnlocated queries read. During the
 * card play the auction part of this work is kept and given back while its key is unchanged.
 */
#include "ai/bidding/auction_deductions.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/kept_table_pages.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

std::uint8_t gSuitBidDeductionDone;
std::uint8_t gMasterCardDeductionDone;
// Set by DeduceFromCoincheAuction once its arguments pass, before the belote type is looked at, so
// it reads 1 even when no bid was read.
std::uint8_t gAuctionDeductionDone;
int gFirstSuitBidSuit = kNone;
int gFirstSuitBidder = kNoPlayer;
// Indexed by level, then player. The view is no part of the index, so a run for one view replaces
// what a run for the other left at the same level.
int gPromisedAcesLeft[4][4];
int gPromisedTensLeft[4][4];

// Both globals are reset first, so an auction without a suit bid leaves no suit and no bidder
// rather than stale ones. The suit is the bid code counted from kBidClubs.
void UpdateFirstSuitBid()
{
    gFirstSuitBidSuit = kNone;
    gFirstSuitBidder = kNoPlayer;
    const int index = FindFirstSuitBid(GetBidCountToShow());
    if (index < 0) return;
    gFirstSuitBidSuit = gBidRecords[index].code - kBidClubs;
    gFirstSuitBidder = gBidRecords[index].player;
}

// Every coinchée bid read as promises and denials about the bidder's hand,
// applied bid by bid in auction order to one view and level of the vision.

int gAceShownByRaise[4][4];
// Trumps left for a relay capot bidder once the partner's promised length is taken from eight: a
// partner who promised 3 gives 5. Written for the common view only.
int gRelayCapotTrumpCount[4][4];

namespace {

// Cards of a suit as the promises name them: 9 the Jack, 8 the Nine, 7 the
// Ace, 6 the Ten, 5 the King, 4 the Queen, 0 the Seven.
constexpr int kCardJack = 9, kCardNine = 8, kCardAce = 7, kCardTen = 6, kCardKing = 5, kCardQueen = 4,
              kCardSeven = 0;

// Filled in two stages. FillAuctionState sets everything that follows from the auction and can be
// kept between rebuilds; FillVisionState then sets view, level, knownCount, possibleCount and
// beloteLikely, which depend on the table at that moment.
struct AuctionDeductionState {
    int view, level;
    int bidIndex, code, value;
    int bidder, partner, team, otherTeam;
    int firstSpeaker, firstSpeakerTeam;
    int suit, aceExcludedSuit;
    bool isPlayTrump;
    int knownCount, possibleCount;
    bool notOneStep, beloteLikely, daring;
    int answeredBid;
    int firstSuitBid, firstSuitBidTeam, lastSuitBid, lastSuitBidTeam;
    int teamFirstBidInSuit, teamLastBidInSuit, bidderFirstBidInSuit;
    int extraStrength;
    int partnerAces, partnerTens, partnerTopTrumps, partnerTrumpLength, bidderTopTrumps;
    int n;          // bids counted by the totals: this bid's index in the auction, all of them in the play
    int auctionEnd; // the bids recorded so far
};
// The one working state behind the helpers below. It belongs to the bid being applied, so none of
// them may be called before ApplyBidPromises has filled it.
AuctionDeductionState S;

bool InPlay() { return gCardPlayPhase != 0; }
bool IsValidSuit(int suit) { return suit >= kClubs && suit <= kSpades; }

// The slot of a promised card in the state's suit.
int SlotOf(int card)
{
    // The trump suit keeps its Jack and Nine in slots of their own; the other ranks use one slot
    // number in both kinds of suit. During the auction isPlayTrump is false, so the plain slots
    // apply even to the bid suit.
    if (card == kCardJack) return S.isPlayTrump ? kTrumpJackSlot : kJack;
    if (card == kCardNine) return S.isPlayTrump ? kTrumpNineSlot : kNine;
    return card;
}

int* SuitRow() { return GetVisionRow(S.view, S.level, S.suit); }
// The cell of a played card holds kCellPlayedBase plus the seat that played it.
bool Played(int card) { return SuitRow()[SlotOf(card)] == kCellPlayedBase + S.bidder; }
bool Known(int card) { return IsKnownAt(SuitRow(), SlotOf(card), S.bidder) != 0; }
bool CanHold(int card) { return CanBeAt(SuitRow(), SlotOf(card), S.bidder) != 0; }
// A promise was made about the hand as dealt, so a card he has played since fulfils it as well as
// one still in his hand.
bool HasOrPlayed(int card) { return Known(card) || Played(card); }
bool CanHoldOrPlayed(int card) { return CanHold(card) || Played(card); }
// These hand out references, but the code here only reads through them; bounds are changed by
// RaiseMinSuitCount and LowerMaxSuitCount.
int& MinCount(int suit) { return gVisionMinCount[S.view][S.level][S.bidder][suit]; }
int& MaxCount(int suit) { return gVisionMaxCount[S.view][S.level][S.bidder][suit]; }

// A promise speaks of a whole hand: never more cards of a suit are put with
// the bidder than his count of the suit allows (five cards in the auction).
bool HasRoomInSuit(int suit)
{
    // Only cells holding the bidder's own number are counted, so played cards take up no room.
    // With a maximum of 3 and two cards located, one more fits; with three located, none does.
    return CountCellsEqual(GetVisionRow(S.view, S.level, suit), S.bidder) < MaxCount(suit);
}

// Returns true when the card is his afterwards. The cell is looked at before the room, so a card
// he already holds or has played succeeds even when the suit is full.
bool AssumeBidderCard(int suit, int slot)
{
    const int cell = GetVisionRow(S.view, S.level, suit)[slot];
    if (cell == S.bidder || cell == kCellPlayedBase + S.bidder) return true;
    return HasRoomInSuit(suit) && AssumeCardWithPlayer(S.view, S.level, suit, slot, S.bidder);
}

// Has no shortcut for a card already his and does not propagate. The callers place several cards
// in a row and call PropagateVision after the loop.
bool SetBidderCard(int suit, int slot)
{
    return HasRoomInSuit(suit) && SetVisionCardHolder(S.view, S.level, suit, slot, S.bidder);
}

// A length below 1 means that the promise says nothing of length; AssumeTopCardsOnly relies on
// this by passing 0.
void RaiseBidderLength(int n)
{
    if (n >= 1) RaiseMinSuitCount(S.view, S.level, S.suit, S.bidder, n);
}

// The cards top, top-1 ... (count of them) are the bidder's; stops at the
// first that cannot be. The length is raised whether or not they were placed.
bool AssumeTopCards(int top, int count, int minLength)
{
    // From top kCardJack a count of 2 tries the Jack, then the Nine; a count of 3 adds the Ace.
    // Cards placed before a failure stay placed although the result is false.
    bool placed = true;
    for (int card = top; card > top - count && card >= 0; --card) {
        if (HasOrPlayed(card)) continue;
        if (!AssumeBidderCard(S.suit, SlotOf(card))) {
            placed = false;
            break;
        }
    }
    // A caller that falls back to another combination keeps this length. In ApplyPlainSuitBid a
    // failed Jack and Nine still leaves a minimum of 3 before the Nine is tried with 4.
    RaiseBidderLength(minLength);
    return placed;
}

bool AssumeTopCardsOnly(int top, int count) { return AssumeTopCards(top, count, 0); }

// Cards he holds or has played are skipped, because a denial must not contradict what is
// established. Propagation runs once, after all cards, and only if something changed.
void ExcludeTopCards(int top, int count)
{
    bool changed = false;
    for (int card = top; card > top - count && card >= 0; --card)
        if (!HasOrPlayed(card)) changed |= ExcludeVisionCardHolder(S.view, S.level, S.suit, SlotOf(card), S.bidder);
    if (changed) PropagateVision(S.view, S.level);
}

// Reads "Jack or Nine", or with exclusive "exactly one of them". The result is true only when one
// of the two is located; while both stay open neither is chosen, and only the counts can move.
bool AssumeJackOrNine(int minLength, bool exclusive)
{
    // With both honours ruled out this leaves before the length is raised, so a caller that needs
    // the length anyway must raise it beforehand.
    if (!CanHoldOrPlayed(kCardJack) && !CanHoldOrPlayed(kCardNine)) return false;
    const int c = CountCardsPlayerCanHold(S.view, S.level, S.bidder, S.suit, 0, 9);
    bool result = false;
    if (HasOrPlayed(kCardJack) || HasOrPlayed(kCardNine)) {
        result = true;
        if (exclusive) ExcludeTopCards(HasOrPlayed(kCardJack) ? kCardNine : kCardJack, 1);
    } else if (CanHold(kCardJack) && CanHold(kCardNine)) {
        // Exactly one of two open honours is his, so one of the c cards he could hold is not. With
        // c = 4 and a maximum of 4 the limit drops to 3; cards already played are added because
        // they are part of the count passed on.
        if (exclusive && c == MaxCount(S.suit)) LowerMaxSuitCount(S.view, S.level, S.suit, S.bidder,
                                                                  MaxCount(S.suit) - 1 + GetPlayedCountInSuit(S.bidder, S.suit));
    } else {
        result = AssumeTopCardsOnly(CanHold(kCardJack) ? kCardJack : kCardNine, 1);
    }
    RaiseBidderLength(minLength);
    if (!result && c >= 3) {
        const int honours = (CanHold(kCardJack) ? 1 : 0) + (CanHold(kCardNine) ? 1 : 0);
        // Tests whether his minimum uses up all the cards other than the two honours. Exclusive,
        // with c = 5 and a minimum of 4: one honour leaves 3 cards to find among 5 - 2 = 3, so
        // these are all his. Not exclusive, the minimum has to be 5.
        if (MinCount(S.suit) - (exclusive ? 1 : 2) == c - 2 && honours == 2) {
            for (int slot = 0; slot < 10; ++slot) {
                if (slot == SlotOf(kCardJack) || slot == SlotOf(kCardNine)) continue;
                if (CanBeAt(SuitRow(), slot, S.bidder) && !IsKnownAt(SuitRow(), slot, S.bidder))
                    AssumeBidderCard(S.suit, slot);
            }
        }
    }
    return result;
}

int LaterTeamBidInSuit() { return FindTeamBidInSuitBetween(S.bidIndex + 1, S.auctionEnd, S.bidder, S.suit); }
// Gives kNone both for a missing bid (index below 0) and for a bid without a point value, so the
// results of the Find functions can be passed in unchecked.
int ValueAt(int bidIndex) { return bidIndex >= 0 && IsValueBid(gBidRecords[bidIndex].value) ? gBidRecords[bidIndex].value : kNone; }
// The low bit of the seat is the team: seats 0 and 2 against seats 1 and 3.
int TeamOf(int bidIndex) { return bidIndex >= 0 ? (gBidRecords[bidIndex].player & 1) : kNoTeam; }
bool ContractAtLeast(int valueCode) { return IsValueBid(gContractValue) && gContractValue >= valueCode; }

// ---- The state of one bid ----

bool MayBidderHoldBelote()
{
    const int* row = SuitRow();
    if (!InPlay()) {
        const int opponent = GetNextPlayer(gCurrentPlayer);
        return gRuleBeloteAllowed.current && CanBeWithTeam(row, kQueen, opponent) && CanBeWithTeam(row, kKing, opponent);
    }
    // Both honours have to pass; a single one he has not played and cannot hold is enough to
    // answer no.
    for (int slot : {kQueen, kKing}) {
        // Played by the bidder: trumps played without the belote call deny it.
        const bool played = row[slot] == kCellPlayedBase + S.bidder;
        if (played && S.isPlayTrump && !WasOtherHonourAnnounced(S.suit, slot)) return false;
        if (!played && !IsKnownAt(row, slot, S.bidder) && !CanBeAt(row, slot, S.bidder)) return false;
    }
    return true;
}

// What the auction alone says of the bid, the view and level aside.
void FillAuctionState(int bidIndex)
{
    const BidRecord& r = gBidRecords[bidIndex];
    // Wipes everything left from the bid before, view and level included, so this has to run
    // before FillVisionState.
    S = AuctionDeductionState{};
    S.bidIndex = bidIndex;
    S.code = r.code;
    S.value = r.value;
    S.bidder = r.player;
    S.partner = GetPartner(r.player);
    S.team = r.player & 1;
    S.otherTeam = S.team ^ 1;
    S.firstSpeaker = GetNextPlayer(gDealer);
    S.firstSpeakerTeam = S.firstSpeaker & 1;
    S.auctionEnd = InPlay() ? gBidsRecorded : gBidPosition;
    S.n = InPlay() ? gBidsRecorded : bidIndex;
    S.daring = GetBiddingRiskType() == 2;
    S.answeredBid = FindAnsweredPartnerBid(bidIndex, S.bidder);
    // A bid that is no suit bid takes over the suit of the partner's bid it answers, so that a
    // pass can deny cards in that suit.
    S.suit = IsSuitBid(r.code) ? r.code - kBidClubs
                                : S.answeredBid >= 0 ? gBidRecords[S.answeredBid].code - kBidClubs : kNone;
    S.firstSuitBid = FindFirstSuitBidOfAuction(bidIndex);
    S.firstSuitBidTeam = TeamOf(S.firstSuitBid);
    S.lastSuitBid = FindLastSuitBid(bidIndex);
    S.lastSuitBidTeam = TeamOf(S.lastSuitBid);
    S.aceExcludedSuit = kNone;
    // Nothing known and all eight cards of a suit possible are the widest bounds; they remain when
    // the bid has no suit to measure.
    S.knownCount = 0;
    S.possibleCount = 8;
    S.teamFirstBidInSuit = S.teamLastBidInSuit = S.bidderFirstBidInSuit = -1;
    S.partnerTrumpLength = GetPromisedTrumpLength(S.n, S.partner);
    S.bidderTopTrumps = CountTopTrumpsPromised(S.n, S.bidder);
    // Without a suit the searches below would have nothing to look for, and the fields they set
    // keep their defaults.
    if (!IsValidSuit(S.suit)) return;
    // Normally the Ace of the bid suit is left out when promised aces are counted. With kNone here
    // all four aces count.
    S.aceExcludedSuit = HasNoStrongBidInSuit(bidIndex, S.partner, S.suit) ? kNone : S.suit;
    S.isPlayTrump = InPlay() && (S.suit == gTrump || gTrump == kAllTrump);
    // Chooses the reading of a trump class in ApplyTrumpPromise: one table for a bid one step over
    // the opponents, another for the rest.
    S.notOneStep = !IsOneStepOverOpponents(bidIndex, S.bidder, ValueAt(bidIndex));
    S.teamFirstBidInSuit = FindTeamFirstBidInSuit(bidIndex, S.bidder, S.suit);
    S.teamLastBidInSuit = FindTeamLastBidInSuit(bidIndex, S.bidder, S.suit);
    S.bidderFirstBidInSuit = FindPlayerFirstBidInSuit(bidIndex, S.bidder, S.suit);
    S.extraStrength = GetExtraStrengthPromised(S.n, S.bidder, S.suit);
    S.partnerAces = CountAcesPromised(S.n, S.partner);
    S.partnerTens = CountTensPromised(S.n, S.partner);
    S.partnerTopTrumps = CountTopTrumpsPromised(S.n, S.partner);
}

// What the view and level show of the bidder's hand in the bid's suit.
void FillVisionState(int view, int level)
{
    S.view = view;
    S.level = level;
    if (!IsValidSuit(S.suit)) return;
    // Both counts include cards already played, so they describe the whole hand and stay
    // comparable with the promised lengths as the play goes on.
    S.knownCount = CountKnownOrPlayed(view, level, S.bidder, S.suit);
    S.possibleCount = CountPossibleOrPlayed(view, level, S.bidder, S.suit);
    S.beloteLikely = MayBidderHoldBelote();
}

// ---- What the auction says, kept through the card play ----

// During the card play the auction stands still, yet every step rebuilds both
// views at two levels, and deduction rules ask for the auction's reading
// again: each time every bid's auction state would be searched out of the
// records anew, and its meaning looked up. Both follow from the records,
// their stored meanings, the extra strength explained so far (the reading
// clears it bid by bid), the dealer, the trump, the options the state and
// the meaning tables read, whether each suit bid would win the game, and
// which bids the view reads (the own view skips the mover's): kept by view,
// and for the own view by mover, they are given back while all of these
// stand as they stood.
constexpr int kKeptAuctionBids = 48;
struct AuctionReadingKey {
    // The bids read, the records compared, the bid position, the bids
    // recorded, the dealer, the trump, the risk style, the belote option, the
    // turning direction, the sacrifice bids, the 80 opening, the two relay
    // capot values, whether the game is played in points.
    int header[14];
    BidRecord bidRecords[kKeptAuctionBids];
    int meanings[kKeptAuctionBids][kBidMeaningFields];
    int extraStrength[kKeptAuctionBids];
    int winsGame[kKeptAuctionBids];  // of a suit bid, in a game in points
};
// state is stored before the vision part is filled in, so one reading serves both levels of a
// view. valid is true only between a completed walk and the next request.
struct KeptAuctionReading {
    bool valid = false;
    AuctionReadingKey key;
    AuctionDeductionState state[kKeptAuctionBids];
    // The meaning each bid's reading looked up, and the run it left.
    bool meaningKept[kKeptAuctionBids];
    BidMeaning meaning[kKeptAuctionBids];
    RuleRunOutcome outcome[kKeptAuctionBids];
};
// The common view, then the own view by mover.
KeptAuctionReading gKeptAuctionReadings[1 + 4];
const KeptTablePages kKeptAuctionReadingPages(gKeptAuctionReadings);
// When off, FindKeptReading returns nothing and every bid is worked out anew.
bool gKeepAuctionReadings = true;

// The key as things stand, written into the kept one; whether it was already
// there. False for an auction too long to keep.
bool KeyOfReading(AuctionReadingKey& key, int bids, bool& same)
{
    // In the play the totals run over all recorded bids, not only those read, so the key has to
    // cover the longer of the two ranges.
    const int records = std::max(bids, std::min(gBidsRecorded, kBidRecordCount));
    if (records > kKeptAuctionBids) return false;
    const int inPoints = IsGameInPoints();
    const int header[] = {bids,
                          records,
                          gBidPosition,
                          gBidsRecorded,
                          gDealer,
                          gTrump,
                          GetBiddingRiskType(),
                          gRuleBeloteAllowed.current,
                          gCounterClockwise ? 1 : 0,
                          gRuleSacrificeBids.current,
                          gRuleOpening80Type.current,
                          GetFirstRelayValue(),
                          GetSecondRelayValue(),
                          inPoints};
    static_assert(sizeof header == sizeof key.header);
    // Comparing and updating happen in one pass. After a mismatch the key already describes the
    // present state, so the caller has to treat the stored reading as outdated.
    same = std::memcmp(key.header, header, sizeof header) == 0;
    if (!same) std::memcpy(key.header, header, sizeof header);
    for (int i = 0; i < records; ++i) {
        const BidRecord& r = gBidRecords[i];
        BidRecord& kept = key.bidRecords[i];
        if (kept.player != r.player || kept.code != r.code || kept.value != r.value) same = false, kept = r;
        if (std::memcmp(key.meanings[i], gBidMeanings[i], sizeof key.meanings[i]) != 0) {
            same = false;
            std::memcpy(key.meanings[i], gBidMeanings[i], sizeof key.meanings[i]);
        }
        // In the play each bid read sets its value to 0. A 20 left by the auction is therefore
        // stored in the key on the first call, differs once more on the second, and matches from
        // the third on.
        if (key.extraStrength[i] != gExtraStrengthExplained[i]) same = false, key.extraStrength[i] = gExtraStrengthExplained[i];
        const int wins = inPoints && IsSuitBid(r.code) ? WouldBidWinGame(i) : 0;
        if (key.winsGame[i] != wins) same = false, key.winsGame[i] = wins;
    }
    return true;
}

// The kept reading of the view for this call: given back (fresh false) or to
// be filled bid by bid (fresh true); none outside the card play or for an
// auction too long to keep.
KeptAuctionReading* FindKeptReading(int view, int bids, bool& fresh)
{
    if (!gKeepAuctionReadings || !InPlay()) return nullptr;
    // Slot 0 is the common view; the own view of seat 2 uses slot 3. Without a valid player to
    // move the own view has no slot, and nothing is kept.
    const int slot = view == kViewCommon ? 0 : IsValidPlayer(gCurrentPlayer) ? 1 + gCurrentPlayer : -1;
    if (slot < 0) return nullptr;
    KeptAuctionReading& kept = gKeptAuctionReadings[slot];
    bool same = false;
    if (!KeyOfReading(kept.key, bids, same)) {
        kept.valid = false;
        return nullptr;
    }
    fresh = !kept.valid || !same;
    // Stays false until DeduceFromCoincheAuction has finished its walk, so a reading filled only
    // halfway is never given back.
    kept.valid = false;
    // Only meanings need a mark for each bid: one that names no suit is looked up only when it is
    // the last bid read. A state is stored for every bid that reaches the point where it would be
    // used.
    if (fresh) std::fill(std::begin(kept.meaningKept), std::end(kept.meaningKept), false);
    return &kept;
}

// ---- Aces and tens ----

int& AcesLeft() { return gPromisedAcesLeft[S.level][S.bidder]; }

bool AceCounts(int suit) { return suit != S.aceExcludedSuit; }

void ExcludeOpenAces()
{
    // An ace already located with him is left alone, and so is the ace of the excluded suit, since
    // the promise never counted it.
    bool changed = false;
    for (int s = 0; s < 4; ++s) {
        const int* row = GetVisionRow(S.view, S.level, s);
        if (AceCounts(s) && CanBeAt(row, kAce, S.bidder) && !IsKnownAt(row, kAce, S.bidder))
            changed |= ExcludeVisionCardHolder(S.view, S.level, s, kAce, S.bidder);
    }
    if (changed) PropagateVision(S.view, S.level);
}

// n aces of the bidder outside the excluded suit: placed when only that many
// can be his, else kept as a count.
void PlaceAces(int n, bool mayExclude)
{
    // known and possible do not overlap: an ace is either located or played by him, or merely
    // open.
    int known = 0, possible = 0;
    for (int s = 0; s < 4; ++s) {
        if (!AceCounts(s)) continue;
        const int* row = GetVisionRow(S.view, S.level, s);
        if (IsKnownAt(row, kAce, S.bidder) || row[kAce] == kCellPlayedBase + S.bidder) ++known;
        else if (CanBeAt(row, kAce, S.bidder)) ++possible;
    }
    // A later bid shows more aces, so nothing is placed yet. The count waits in AcesLeft, and
    // ApplyAcePromise adds it when it reaches that later bid.
    if (HasShownExtraAcesSince(S.bidIndex, S.auctionEnd, S.bidder)) {
        AcesLeft() = n;
        return;
    }
    // With n = 2, one ace known and one open, 2 - 1 >= 1 holds and the open one is his. With n =
    // 1, none known and three open, nothing can be chosen and AcesLeft becomes 1. A promise larger
    // than the open aces takes those there are.
    if (n <= known || n - known >= possible) {
        if (n > known) {
            bool changed = false;
            for (int s = 0; s < 4; ++s)
                if (AceCounts(s) && CanBeAt(GetVisionRow(S.view, S.level, s), kAce, S.bidder))
                    changed |= SetBidderCard(s, kAce);
            if (changed) PropagateVision(S.view, S.level);
        }
        AcesLeft() = 0;
        // known still has its value from before the placing, so open aces are denied only when the
        // promise had been met without them, or when a later bid denied further aces.
        if ((mayExclude && known >= n && possible >= 1) || HasDeniedExtraAcesSince(S.bidIndex, S.auctionEnd, S.bidder))
            ExcludeOpenAces();
        return;
    }
    AcesLeft() = n - known;
}

void ApplyAcePromise()
{
    if (gBidMeaning.kind == 0 || gBidMeaning.aces == kNone) return;
    // For a first bid in the suit with at least four cards shown, the Ace of that suit stops
    // counting. The change stays in S, so the denials and the extra strength of the same bid
    // follow it.
    if (S.aceExcludedSuit == kNone && S.bidderFirstBidInSuit < 0 && S.value != 10 && S.knownCount >= 4)
        S.aceExcludedSuit = S.suit;
    // Aces promised earlier and not yet located are added to the new promise. For a class worth 1
    // with 2 left over, the total is 2 when a suit is excluded and 3 when none is; a single
    // leftover ace is always added in full.
    const int left = AcesLeft();
    const int n = AcesOfClass(gBidMeaning.aces) + (left > 1 && S.aceExcludedSuit != kNone ? left - 1 : left);
    // A bid of kind 1 promises its aces without denying more.
    PlaceAces(n, gBidMeaning.kind != 1);
}

void ExcludeTens()
{
    bool changed = false;
    for (int s = 0; s < 4; ++s) {
        if (s == S.suit) continue;
        const int* row = GetVisionRow(S.view, S.level, s);
        // A promised ten counts only with a second card beside it, so its denial reaches only
        // suits where he has shown two cards or some card other than the ten. Elsewhere a bare ten
        // stays possible.
        bool shown = gVisionMinCount[S.view][S.level][S.bidder][s] >= 2;
        for (int slot = 0; slot < 10; ++slot)
            if (slot != kTen) shown = shown || IsKnownAt(row, slot, S.bidder) || row[slot] == kCellPlayedBase + S.bidder;
        if (shown && CanBeAt(row, kTen, S.bidder) && !IsKnownAt(row, kTen, S.bidder))
            changed |= ExcludeVisionCardHolder(S.view, S.level, s, kTen, S.bidder);
    }
    if (changed) PropagateVision(S.view, S.level);
}

void ApplyTenPromise()
{
    int tens = gBidMeaning.tens;
    if (gBidMeaning.kind == 0 || tens == kNone) return;
    // "3 tens or 1 ace" is three tens once the first card was not a plain Ace.
    if (tens == 4 && InPlay() && gPlayPosition >= 1 &&
        !(gPlayHistory[0].slot == kAce && gPlayHistory[0].suit != gTrump))
        tens = 3;
    // Still "3 tens or 1 ace": nothing can be placed or denied.
    if (tens == 4) return;
    const int n = TensOfClass(tens);
    int p[4] = {};
    int known = 0, possible = 0, aceKnown = 0, acePossible = 0;
    for (int s = 0; s < 4; ++s) {
        if (s == S.suit) continue;
        p[s] = CountPossibleOrPlayed(S.view, S.level, S.bidder, s);
        // A suit in which he can have fewer than two cards cannot hold a guarded ten and is left
        // out of both counts.
        if (p[s] < 2) continue;
        const int* row = GetVisionRow(S.view, S.level, s);
        const bool tenKnown = IsKnownAt(row, kTen, S.bidder) || row[kTen] == kCellPlayedBase + S.bidder;
        const bool tenPossible = !tenKnown && CanBeAt(row, kTen, S.bidder);
        known += tenKnown;
        possible += tenPossible;
        // In class 5 an ace may stand in for a ten, but only in a suit where the ten is ruled out.
        if (tens == 5 && !tenKnown && !tenPossible) {
            aceKnown += IsKnownAt(row, kAce, S.bidder) || row[kAce] == kCellPlayedBase + S.bidder;
            acePossible += CanBeAt(row, kAce, S.bidder) && !IsKnownAt(row, kAce, S.bidder);
        }
    }
    // Three tens no longer fit into the side suits, for instance none known and two open, and no
    // ace can fill the gap. The bid is then read as three cards in its own suit.
    if (n == 3 && 3 - known > possible && aceKnown + acePossible == 0) RaiseBidderLength(3);
    if (n <= known || n - known >= possible) {
        if (n > known) {
            for (int s = 0; s < 4; ++s) {
                if (s == S.suit) continue;
                const int* row = GetVisionRow(S.view, S.level, s);
                const bool tenOpen = CanBeAt(row, kTen, S.bidder) && !IsKnownAt(row, kTen, S.bidder);
                if (p[s] >= 2 && tenOpen && SetBidderCard(s, kTen)) {
                    // Placing the ten also fixes its guard, hence a minimum of two cards in that
                    // suit.
                    RaiseMinSuitCount(S.view, S.level, s, S.bidder, 2);
                } else if (tens == 5 && (p[s] == 1 || !CanBeAt(row, kTen, S.bidder)) && CanBeAt(row, kAce, S.bidder) &&
                           !IsKnownAt(row, kAce, S.bidder) && SetBidderCard(s, kAce)) {
                    RaiseMinSuitCount(S.view, S.level, s, S.bidder, 2);
                }
            }
            PropagateVision(S.view, S.level);
        }
        // As with the aces, known dates from before the placing: the remaining tens are denied
        // only if the promise was already met.
        if (known >= n && possible >= 1) ExcludeTens();
        return;
    }
    // More open tens than promised ones, so none can be singled out: 2 promised, none known and 3
    // open leaves 2 to be located.
    gPromisedTensLeft[S.level][S.bidder] = n - known;
}

// ---- Trumps ----

void ApplyTwoSuitedShape()
{
    int suits = 0;
    // A suit counts as shown through the bid itself, a minimum of one card, or a card played. Only
    // with exactly two shown can the others be closed; with one, the second suit is still unknown.
    for (int s = 0; s < 4; ++s)
        suits += s == S.suit || MinCount(s) >= 1 || GetPlayedCountInSuit(S.bidder, s) > 0;
    if (suits != 2) return;
    for (int s = 0; s < 4; ++s)
        if (s != S.suit && MinCount(s) == 0 && GetPlayedCountInSuit(S.bidder, s) == 0)
            LowerMaxSuitCount(S.view, S.level, s, S.bidder, 0);
}

// The partner answered the small-suit 80 in a way that says the Jack or Nine is his.
bool SmallSuitEightyAnswered()
{
    if (S.value != 10 || S.possibleCount <= 4) return false;
    const int next = LaterTeamBidInSuit();
    if (next < 0 || gBidRecords[next].player != S.partner) return false;
    // An answer of more than one step settles it at once. A one-step answer counts only in the
    // play of this trump, when the bidder made the opening lead and it was neither his trump Jack
    // nor his trump Nine.
    if (!IsOneStepOverOpponents(next, S.partner, ValueAt(next))) return true;
    if (!InPlay() || S.suit != gTrump || gPlayPosition < 1 || gPlayHistory[0].player != S.bidder) return false;
    return gPlayHistory[0].suit != S.suit || gPlayHistory[0].slot < kTrumpNineSlot;
}

bool IsPlayerToMovePartner() { return S.view == kViewOwn && gCurrentPlayer == S.partner; }

void ApplyTrumpsNotOneStep(int trumps)
{
    switch (trumps) {
    case 1:
        // The honour tried first is the preferred reading. Once it is located the other is denied;
        // if it cannot be placed, the Jack is assumed and the Nine is not denied.
        if (AssumeTopCardsOnly(kCardNine, 1)) ExcludeTopCards(kCardJack, 1);
        else AssumeTopCardsOnly(kCardJack, 1);
        break;
    case 2:
        if (AssumeTopCardsOnly(kCardJack, 1)) {
            ExcludeTopCards(kCardNine, 1);
        } else if (AssumeTopCardsOnly(kCardNine, 1)) {
            ExcludeTopCards(kCardJack, 1);
        }
        break;
    case 3: AssumeJackOrNine(1, true); break;
    case 4:
        if (IsPlayerToMovePartner()) {
            // Setting tens to 0 reaches beyond the trumps: ApplyTenPromise and ApplyDenials run
            // later for the same bid and then read it as denying guarded tens.
            if (!AssumeTopCardsOnly(kCardJack, 2) &&
                (AssumeTopCards(kCardJack, 1, 4) || AssumeTopCards(kCardNine, 1, 5)))
                gBidMeaning.tens = 0;
        } else {
            AssumeJackOrNine(2, false);
        }
        break;
    case 5:
        if (!AssumeTopCards(kCardJack, 2, 3)) break;
        // With so few cards possible the Ace is taken as the third card. If the Ace is ruled out,
        // four cards are asked for instead.
        if (S.possibleCount == 3 || CountPossibleOrPlayedExcept(S.view, S.level, S.bidder, S.suit, kAce) == 3)
            AssumeTopCardsOnly(kCardAce, 1);
        else if (!CanHoldOrPlayed(kCardAce)) RaiseBidderLength(4);
        break;
    case 6: {
        if (!CanHold(kCardNine) && !Played(kCardNine)) {
            AssumeTopCards(kCardJack, 1, 7);
            break;
        }
        if (!AssumeTopCards(kCardJack, 2, 4)) break;
        if (S.possibleCount == 4) AssumeTopCardsOnly(kCardAce, 2);
        else if (S.possibleCount < 7) AssumeTopCardsOnly(kCardAce, InPlay() ? 1 : 2);
        // Jack, Nine, Ace and Ten alone can make up the four cards set above. While the Ten is
        // possible and no smaller card is shown, the length therefore stays; otherwise it becomes
        // 5, or 6 without the Ace.
        const bool ten = CanHoldOrPlayed(kCardTen);
        const bool noSmall = !HasOrPlayed(kCardSeven) && !HasOrPlayed(1) && !HasOrPlayed(kCardQueen) && !HasOrPlayed(kCardKing);
        if (!ten && S.possibleCount == 5) AssumeTopCards(kCardAce, 1, 5);
        else if (CanHoldOrPlayed(kCardAce)) RaiseBidderLength(ten && noSmall ? 0 : 5);
        else RaiseBidderLength(6);
        break;
    }
    case 7:
        // Raised separately because AssumeJackOrNine returns without touching the length when both
        // honours are ruled out.
        RaiseBidderLength(3);
        AssumeJackOrNine(4, true);
        break;
    case 8:
        // The shape goes unread only when three things hold together: the first suit bid was not
        // made by the bidder's team, the contract is at least 15, and the player to move is on the
        // bidder's team.
        if (S.firstSuitBidTeam == S.team || !ContractAtLeast(15) || (gCurrentPlayer & 1) != S.team) ApplyTwoSuitedShape();
        AssumeTopCards(kCardJack, 2, 4);
        break;
    case 9: case 13:
        // The third card decides: without the Ace the length has to be 4, and with just three
        // cards possible those are the Jack, Nine and Ace.
        if (!CanHoldOrPlayed(kCardAce)) AssumeTopCards(kCardJack, 2, 4);
        else if (S.possibleCount != 3) AssumeTopCards(kCardJack, 2, 3);
        else AssumeTopCards(kCardJack, 3, 3);
        break;
    case 10: case 16: case 17: AssumeTopCards(kCardJack, 1, 3); break;
    case 11:
        AssumeTopCards(kCardJack, 1, 7);
        AssumeTopCardsOnly(kCardKing, 2);
        break;
    case 12:
        RaiseBidderLength(1);
        ExcludeTopCards(kCardSeven, 1);
        break;
    case 14: AssumeTopCards(kCardJack, 1, 7); break;
    case 15: AssumeTopCardsOnly(kCardAce, 1); break;
    case 18: {
        // Three cards normally. For an 80 in the play with both honours possible and no other card
        // of the suit shown, two are enough.
        int length = 3;
        if (S.value == 10 && InPlay() && CanHoldOrPlayed(kCardJack) && CanHoldOrPlayed(kCardNine) &&
            CountKnownOrPlayedExcept(S.view, S.level, S.bidder, S.suit, SlotOf(kCardJack), SlotOf(kCardNine)) == 0)
            length = 2;
        if (SmallSuitEightyAnswered()) break;
        AssumeJackOrNine(length, false);
        break;
    }
    case 19: AssumeTopCards(kCardJack, 2, 3); break;
    default: break;
    }
}

void ApplyTrumpsOneStep(int trumps)
{
    switch (trumps) {
    case 3: AssumeJackOrNine(0, false); break;
    case 4: AssumeTopCardsOnly(kCardJack, 2); break;
    // The fallbacks run from strong to weak: Jack and Nine with three cards, Jack with three, then
    // Nine with four, the weaker honour asking for one card more.
    case 5:
        if (S.value == 11 && (InPlay() || S.beloteLikely)) {
            if (!AssumeTopCards(kCardJack, 1, 3)) AssumeTopCards(kCardJack, 1, 4);
        } else if (!AssumeTopCards(kCardJack, 2, 3) && !AssumeTopCards(kCardJack, 1, 3)) {
            AssumeTopCards(kCardNine, 1, 4);
        }
        break;
    case 6:
        if (S.value == 13 && S.beloteLikely) {
            if (!AssumeTopCards(kCardJack, 1, 3)) AssumeTopCards(kCardNine, 1, 4);
        } else if (!AssumeTopCards(kCardJack, 2, 3) && !AssumeTopCards(kCardJack, 1, 4)) {
            AssumeTopCards(kCardNine, 1, 5);
        }
        break;
    case 7: {
        const bool rebid = HasRebidSuitSince(S.bidIndex, S.auctionEnd, S.bidder, S.suit) != 0;
        // Three cards suffice while the Jack is possible and he has not bid the suit again;
        // otherwise four are needed.
        AssumeJackOrNine(!rebid && CanHoldOrPlayed(kCardJack) ? 3 : 4, false);
        break;
    }
    case 8: AssumeTopCards(kCardJack, 1, 4); break;
    case 9: case 13: case 10: AssumeTopCards(kCardJack, 2, 3); break;
    case 16: case 17: AssumeTopCards(kCardJack, 1, 3); break;
    case 18:
        // Kept apart from the call below so that the length holds even when neither honour can be
        // his.
        RaiseBidderLength(3);
        AssumeJackOrNine(3, false);
        break;
    case 11: case 12: case 14: case 15: case 19: ApplyTrumpsNotOneStep(trumps); break;
    default: break;   // 1, 2: a one-step overcall says nothing of them
    }
}

void ApplyTrumpPromise()
{
    const BidMeaning& m = gBidMeaning;
    if (m.kind != 0 && m.trumps != kNone) {
        if (S.notOneStep) ApplyTrumpsNotOneStep(m.trumps);
        else ApplyTrumpsOneStep(m.trumps);
        return;
    }
    if (m.kind != 1 || S.value != 10) return;
    // An 80 opening without a trump class.
    const int later = LaterTeamBidInSuit();
    // He went on himself to 12 or more in the same suit, which is read as the Jack with three
    // cards, not as a bare 80.
    if (later >= 0 && gBidRecords[later].player == S.bidder && ValueAt(later) != kNone && ValueAt(later) >= 12) {
        AssumeTopCards(kCardJack, 1, 3);
        return;
    }
    // The Jack makes up for a card: two cards are enough while it is possible, three once it is
    // not.
    RaiseBidderLength(CanHoldOrPlayed(kCardJack) ? 2 : 3);
    if (!Known(kCardJack) && CanHold(kCardJack) &&
        CountPossibleOrPlayedExcept(S.view, S.level, S.bidder, S.suit, SlotOf(kCardJack)) == 2)
        AssumeTopCardsOnly(kCardJack, 1);
}

// ---- Rebids, denials, capots, raises ----

void ApplyRebidRequests()
{
    const BidMeaning& m = gBidMeaning;
    if (m.kind != 5) return;
    if (m.request == 2) {
        AssumeTopCards(kCardJack, 1, 3);
        // A call of its own instead of a count of 2 from the Jack, since that would stop at a Jack
        // that cannot be placed and never try the Nine.
        AssumeTopCardsOnly(kCardNine, 1);
        return;
    }
    if (m.request != 3) return;
    AssumeTopCards(kCardJack, 1, S.partnerTrumpLength > 0 ? 3 : 4);
    AssumeTopCardsOnly(kCardNine, 1);
    if (!InPlay() && (ValueAt(S.bidIndex) == kNone || ValueAt(S.bidIndex) < 16)) return;
    // Aces are read only while fewer than five cards of the suit are known, and only by the
    // partner to move or when the partner has promised none.
    if (S.knownCount >= 5 || !(IsPlayerToMovePartner() || S.partnerAces == 0)) return;
    if (InPlay() && IsPlayerToMovePartner() && S.partnerAces == 2 && S.knownCount >= 4 && S.possibleCount >= 5) {
        bool opponentsOutOfTrumps = IsValidSuit(gTrump);
        for (int p : {GetNextPlayer(S.bidder), GetPreviousPlayer(S.bidder)})
            if (IsValidSuit(gTrump) && gVisionMaxCount[S.view][S.level][p][gTrump] > 0) opponentsOutOfTrumps = false;
        // A trick takes five positions in the play history, so a remainder of 0 means that a trick
        // is about to be led. With two aces of his own the partner reads further ones only then,
        // and only while an opponent may still hold trumps.
        if (gPlayPosition % 5 != 0 || opponentsOutOfTrumps) return;
    }
    // Every ace he can still hold is placed, not just a number of them. The Ace of his own suit
    // joins in only when his first bid there was the 80.
    const int excluded = ValueAt(S.bidderFirstBidInSuit) == 10 ? kNone : S.suit;
    bool changed = false;
    for (int s = 0; s < 4; ++s)
        if (s != excluded && CanBeAt(GetVisionRow(S.view, S.level, s), kAce, S.bidder))
            changed |= SetBidderCard(s, kAce);
    if (changed) PropagateVision(S.view, S.level);
}

void ApplyDenials()
{
    const BidMeaning& m = gBidMeaning;
    if (!IsValidSuit(S.suit)) return;
    // Class 0 is an outright denial, here of the Jack and the Nine, whereas kNone means that the
    // bid is silent on the point.
    if (m.trumps == 0) ExcludeTopCards(kCardJack, 2);
    if (m.aces == 0) ExcludeOpenAces();
    if (m.tens == 0) ExcludeTens();
    if (m.aces == 5 && S.aceExcludedSuit == S.suit && CanHold(kCardAce) &&
        SetVisionCardHolder(S.view, S.level, S.suit, kAce, S.bidder))
        PropagateVision(S.view, S.level);
    // A pass that could have raised the partner by two steps under 160 denies his Jack.
    if (m.kind == 0 && S.lastSuitBidTeam != S.team && S.answeredBid >= 0) {
        // Partner at 10 and opponents at 11: 10 + 2 = 12 beats 11 and is below 18, so passing
        // denies the Jack. With the opponents at 12 the raise would not have been enough, and
        // nothing is read.
        const int raised = ValueAt(S.answeredBid) + 2, last = ValueAt(S.lastSuitBid);
        if (last != kNone && raised > last && raised < 18 && FindPlayerFirstBidInSuit(S.bidIndex, S.bidder, S.suit) < 0)
            ExcludeTopCards(kCardJack, 1);
    }
}

void ApplyCapotPromises()
{
    const int kind = gBidMeaning.kind;
    if (!IsCapotKind(kind)) return;
    if (S.teamLastBidInSuit < 0) {
        AssumeTopCards(kCardJack, 2, 3);
    } else {
        // True when the team has bid the suit just once before. The same value then speaks of less
        // strength than it does after a repeated bid.
        const bool first = S.teamLastBidInSuit == S.teamFirstBidInSuit;
        switch (ValueAt(S.teamLastBidInSuit)) {
        case 10: AssumeTopCards(kCardJack, 2, 2); break;
        case 11: if (!first) AssumeTopCards(kCardJack, 1, 3); break;
        case 12:
            if (!first && gBidRecords[S.teamFirstBidInSuit].player == S.bidder) AssumeJackOrNine(3, true);
            else if (first && kind == 16) { if (!AssumeTopCards(kCardNine, 1, 2)) AssumeJackOrNine(2, true); }
            else if (first) AssumeJackOrNine(1, true);
            break;
        default: break;
        }
    }
    if (kind == 16) {
        // Takes the first of Nine, Ace and Ten that can be placed; each attempt leaves a length of
        // two.
        if (!AssumeTopCards(kCardNine, 1, 2) && !AssumeTopCards(kCardAce, 1, 2)) AssumeTopCards(kCardTen, 1, 2);
        if (S.view == kViewCommon) gRelayCapotTrumpCount[S.level][S.bidder] = 8 - S.partnerTrumpLength;
    }
    if (InPlay() && S.view == kViewOwn && S.bidder != gCurrentPlayer) {
        // Seven of the eight trumps in the mover's own hand leave at most one for the bidder, so
        // the Jack and Nine are not assumed together.
        const bool ownLongTrumps = CountKnownOrPlayed(S.view, S.level, gCurrentPlayer, S.suit) >= 7 &&
                                   HasTopCardOfSuit(S.view, S.level, gCurrentPlayer, S.suit);
        if (!ownLongTrumps) AssumeTopCardsOnly(kCardJack, 2);
    }
    // The mover has told of one or two aces of his own, so the side aces he does not hold are
    // taken to be the bidder's.
    if (IsPlayerToMovePartner() && AreOpponents(S.firstSpeaker, S.bidder) && (S.partnerAces == 1 || S.partnerAces == 2)) {
        for (int s = 0; s < 4; ++s) {
            const int* row = GetVisionRow(S.view, S.level, s);
            if (s != S.suit && IsCardInPlay(row, kAce) && row[kAce] != S.partner)
                AssumeBidderCard(s, kAce);
        }
        if (S.partnerTens == 0 && S.partnerTopTrumps == 0) {
            int voids = 0, voidSuit = kNone;
            for (int s = 0; s < 4; ++s)
                if (s != S.suit && MaxCount(s) == 0 && GetPlayedCountInSuit(S.bidder, s) == 0) ++voids, voidSuit = s;
            // With exactly one side suit known to be empty, each of the other two gets at least
            // one card. With none or several the shape is not clear enough.
            if (voids == 1)
                for (int s = 0; s < 4; ++s)
                    if (s != S.suit && s != voidSuit) RaiseMinSuitCount(S.view, S.level, s, S.bidder, 1);
        }
    }
    if (ValueAt(S.bidIndex) == 21) {
        const int* row = SuitRow();
        // King and Queen are taken as a pair, so there must be room for two more cards: a maximum
        // of 5 over a minimum of 3 passes, a minimum of 4 does not.
        if (IsCardInPlay(row, kQueen) && IsCardInPlay(row, kKing) && MaxCount(S.suit) - MinCount(S.suit) >= 2)
            AssumeTopCardsOnly(kCardKing, 2);
    }
}

int CountLeadsOf(int player, int suit)
{
    int count = 0;
    // Leads stand at every fifth entry of the play history, so stepping by five skips the cards
    // that follow them.
    for (int i = 0; i < gPlayPosition && i < kPlayStepCount; i += 5)
        count += gPlayHistory[i].player == player && gPlayHistory[i].suit == suit;
    return count;
}

bool IsStrongRaise()
{
    // A belote is worth 20 points and could account for the raise by itself, so only a strength of
    // 21 or more still speaks of top trumps.
    if (S.beloteLikely && S.extraStrength < 21) return false;
    const int partnerOfMover = GetPartner(gCurrentPlayer);
    if (InPlay() && S.extraStrength < 21 && IsValidPlayer(partnerOfMover) && gPlainAcesPlayed[partnerOfMover] >= 2)
        return false;
    if (InPlay() && S.level != kLevel70 && !ContractAtLeast(14)) return false;
    const int value = ValueAt(S.bidIndex);
    if (S.answeredBid != S.teamFirstBidInSuit && (value == kNone || value < 15 || Known(kCardNine))) return false;
    const int first = ValueAt(S.teamFirstBidInSuit);
    // An opening at 10 raised to 11 is too little and to 12 enough; an opening at 12 needs at
    // least 15.
    return (first == 10 && value >= 12) || (first == 12 && value >= 15);
}

bool MayReadOneAce()
{
    if (S.beloteLikely && (S.extraStrength < 21 || S.knownCount >= 4)) return false;
    if (InPlay() && IsValidSuit(gTrump) && S.extraStrength < 21 && S.bidderTopTrumps == 0 &&
        CountKnownCardsAtTime(S.view, S.level, S.bidIndex, S.bidder, gTrump, kTrumpNineSlot, kTrumpJackSlot) >= 1)
        return false;
    if (InPlay() && S.possibleCount >= 3 && S.extraStrength < 21 && S.level != kLevel70) return false;
    // PlaceAces(1) would overwrite the waiting count, so no ace is read while earlier promised
    // ones are still to be located.
    return AcesLeft() == 0;
}

void ApplyExtraStrength()
{
    if (gBidMeaning.kind != 6 || S.teamFirstBidInSuit < 0) return;
    int points = 0;
    const int opener = gBidRecords[S.teamFirstBidInSuit].player;
    // The bidder's own suit bid again is read as length with an honour; a raise of the partner's
    // suit goes through IsStrongRaise to a single honour.
    if (opener == S.bidder) {
        const bool applies = (ValueAt(S.teamFirstBidInSuit) == 10 && !InPlay()) || S.level == kLevel70 || ContractAtLeast(14);
        if (applies) {
            // A bidder who has led this trump twice or more is no longer given a Jack or Nine on
            // the strength of the bid.
            if (!(InPlay() && S.isPlayTrump && CountLeadsOf(S.bidder, S.suit) >= 2)) AssumeJackOrNine(1, false);
            if (ValueAt(S.bidIndex) >= 13) AssumeTopCards(kCardJack, 1, 3);
            points = 20;
        }
    } else if (opener == S.partner && IsStrongRaise()) {
        bool found = HasOrPlayed(kCardJack);
        if (!found) found = AssumeTopCardsOnly(kCardNine, 1);
        if (!found && !(InPlay() && S.isPlayTrump && CountLeadsOf(S.bidder, S.suit) >= 1))
            found = AssumeTopCardsOnly(kCardJack, 1);
        if (found) points = 20;
    }
    // One ace is the second choice, tried when no trump reading accounted for the strength.
    if (points == 0 && MayReadOneAce()) {
        PlaceAces(1, false);
        if (!InPlay()) gAceShownByRaise[S.level][S.bidder] = 1;
        points = 15;
    }
    // Only the auction records how many points this reading accounts for: 20 for trumps, 15 for an
    // ace, 0 for neither.
    if (!InPlay() && S.daring) gExtraStrengthExplained[S.bidIndex] = points;
}

bool TeamBidSuitBeforeOtherThanEighty()
{
    for (int i = 0; i < S.bidIndex; ++i) {
        const BidRecord& r = gBidRecords[i];
        if (IsSuitBid(r.code) && r.code - kBidClubs == S.suit && (r.player & 1) == S.team && r.value != 10) return true;
    }
    return false;
}

// A suit bid without a convention, and the rescue after a double.
void ApplyPlainSuitBid()
{
    if (!IsValidSuit(S.suit)) return;
    const int value = ValueAt(S.bidIndex);
    if (value != kNone && value >= 14) {
        // At 14 and above only an earlier team bid other than the 80 silences the reading; below
        // that any earlier team bid in the suit does.
        if (TeamBidSuitBeforeOtherThanEighty()) return;
        if (!AssumeTopCards(kCardJack, 2, 3)) AssumeTopCards(kCardNine, 1, 4);
        return;
    }
    if (S.teamFirstBidInSuit >= 0) return;
    if (!AssumeTopCards(kCardJack, 1, 3)) AssumeTopCards(kCardNine, 1, 3);
}

// The player to move knows his own hand: his bids teach him nothing.
bool IsReadInView(int view, int bidIndex)
{
    const int bidder = gBidRecords[bidIndex].player;
    return IsValidPlayer(bidder) && !(view == kViewOwn && bidder == gCurrentPlayer);
}

// A bid that is no suit bid and answers no suit bid of the partner's names
// no suit: whatever it means, no promise or denial of it can be placed.
// suitBidders holds a bit for each seat that made a suit bid before it.
bool NamesSuit(int bidIndex, unsigned suitBidders)
{
    const BidRecord& r = gBidRecords[bidIndex];
    if (IsSuitBid(r.code)) return true;
    // The bit test spares the search when the partner has made no suit bid. For seat 3, whose
    // partner is seat 1, bit 1 has to be set.
    return (suitBidders >> GetPartner(r.player) & 1) && FindAnsweredPartnerBid(bidIndex, r.player) >= 0;
}

// The bid's meaning, and the run of the meaning tables it leaves, given back
// when kept.
void InterpretReadBid(int bidIndex, KeptAuctionReading* kept, bool fresh)
{
    if (kept && !fresh && kept->meaningKept[bidIndex]) {
        // The run outcome goes back together with the meaning, so code that looks at either finds
        // the same as after a real lookup.
        RestoreRuleRunOutcome(kept->outcome[bidIndex]);
        gBidMeaning = kept->meaning[bidIndex];
        return;
    }
    const BidRecord& r = gBidRecords[bidIndex];
    InterpretBid(bidIndex, r.code, r.value);
    if (!kept) return;
    // Copied before the promises are applied, since ApplyTrumpsNotOneStep may change
    // gBidMeaning.tens and the kept meaning has to stay as it was looked up.
    kept->meaning[bidIndex] = gBidMeaning;
    CaptureRuleRunOutcome(kept->outcome[bidIndex]);
    kept->meaningKept[bidIndex] = true;
}

// The last bid read leaves its meaning and the run of the meaning tables
// behind for the readers after the rebuild, as every bid read once did.
void ApplyBidPromises(int view, int level, int bidIndex, bool leavesMeaning, unsigned suitBidders,
                      KeptAuctionReading* kept, bool fresh)
{
    const BidRecord& r = gBidRecords[bidIndex];
    if (!NamesSuit(bidIndex, suitBidders)) {
        gExtraStrengthExplained[bidIndex] = 0;
        if (leavesMeaning) InterpretReadBid(bidIndex, kept, fresh);
        return;
    }
    if (kept && !fresh) {
        S = kept->state[bidIndex];
    } else {
        FillAuctionState(bidIndex);
        if (kept) kept->state[bidIndex] = S;
    }
    // Done for every bid even when the auction part is given back, because the bids applied before
    // this one may have changed the table.
    FillVisionState(view, level);
    gExtraStrengthExplained[bidIndex] = 0;
    InterpretReadBid(bidIndex, kept, fresh);
    if (!HasBidMeaning()) {
        ApplyPlainSuitBid();
        return;
    }
    if (!IsSuitBid(r.code)) {
        ApplyDenials();
        return;
    }
    // The order matters. The trump promise may clear the tens before they are read, and the ace
    // promise settles aceExcludedSuit and AcesLeft, on which the denials and the extra strength
    // rely.
    ApplyCapotPromises();
    ApplyTrumpPromise();
    ApplyAcePromise();
    ApplyTenPromise();
    ApplyRebidRequests();
    ApplyDenials();
    ApplyExtraStrength();
    if (gBidMeaning.kind == 19) ApplyPlainSuitBid();
}

}  // namespace

void DeduceFromCoincheAuction(int view, int level, std::uint8_t done)
{
    if (done || level < 0 || level >= 4) return;
    gAuctionDeductionDone = 1;
    // The counts are cleared even when the belote type then ends the run, so no promise survives
    // from an earlier one. The relay count is left alone for the own view, which does not write
    // it.
    for (int p = 0; p < 4; ++p) {
        gPromisedAcesLeft[level][p] = 0;
        gPromisedTensLeft[level][p] = 0;
        gAceShownByRaise[level][p] = 0;
        if (view == kViewCommon) gRelayCapotTrumpCount[level][p] = 0;
    }
    if (gRuleBeloteType.current != kCoinchee) return;
    const int bids = gBidPosition < kBidRecordCount ? gBidPosition : kBidRecordCount;
    int lastRead = -1;
    // Found ahead of the walk, because the last bid read has to leave its meaning behind even when
    // it names no suit.
    for (int i = 0; i < bids; ++i)
        if (IsReadInView(view, i)) lastRead = i;
    bool fresh = true;
    KeptAuctionReading* kept = FindKeptReading(view, bids, fresh);
    unsigned suitBidders = 0;
    for (int i = 0; i < bids; ++i) {
        if (IsReadInView(view, i)) ApplyBidPromises(view, level, i, i == lastRead, suitBidders, kept, fresh);
        // The seat is marked after its bid has been applied, so suitBidders covers only earlier
        // bids. Bids the view skips are marked too, as the partner may be answering one of them.
        const BidRecord& r = gBidRecords[i];
        if (IsSuitBid(r.code) && IsValidPlayer(r.player)) suitBidders |= 1u << r.player;
    }
    if (kept) kept->valid = true;
}

void KeepAuctionReadingsInCardPlay(bool keep) { gKeepAuctionReadings = keep; }

int HasUnlocatedPromisedAces(int level, int player)
{
    // Answers 0 for a level or player out of range and for other belote types. The count is the
    // one left by the latest run for this level, whichever view that was.
    return gRuleBeloteType.current == kCoinchee && level >= 0 && level < 4 && IsValidPlayer(player) &&
                   gPromisedAcesLeft[level][player] >= 1
               ? 1 : 0;
}

int HasUnlocatedPromisedTens(int level, int player)
{
    return gRuleBeloteType.current == kCoinchee && level >= 0 && level < 4 && IsValidPlayer(player) &&
                   gPromisedTensLeft[level][player] >= 1
               ? 1 : 0;
}
