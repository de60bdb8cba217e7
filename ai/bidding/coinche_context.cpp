// The coinchée auction context and the coinchée fields of the rows.
#include "ai/bidding/coinche_context.h"

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_features.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/bidding_rules.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

// Reads the auction as the player to move sees it and writes the result into every candidate bid
// row. EvaluateCoincheeRows drives it: suit statistics come first, then the globals below are
// computed once from the bid records, and the rows are filled from them one at a time. The globals
// and gPerSuit are shared state that is overwritten at each evaluation, so nothing here may read
// them before ComputeContextValues has run. Within a row, the trump features choose the suit in
// which the remaining fields are read, and double and redouble rows get score flags at the end.
int gCoincheLastSuitBid = -1;
int gCoincheLastValue = -1;
int gCoincheLastBidder = kNoPlayer;
int gCoincheLastSuit = -1;
int gCoincheLastSideOpener = kNoPlayer;
// 0 or 1 is the parity of the bidder's seat; 2 means neither team, so it matches no player's
// parity.
int gCoincheLastTeam = 2;
int gCoinchePlayerFirstBid = -1;
int gCoincheTeamFirstBid = -1;
int gCoincheTeamLastBid = -1;
CoincheSuitBid gCoincheOpponentsFirstBid;
CoincheSuitBid gCoincheOpponentsLastBid;
CoincheSuitBid gCoinchePlayerLastBid;
CoincheSuitBid gCoinchePartnerFirstBid;
CoincheSuitBid gCoinchePartnerLastBid;
std::uint8_t gCoincheTeamBidWinsGame = 0;
std::uint8_t gCoincheOpponentsBidWinsGame = 0;
std::uint8_t gCoincheOpponentsWinningBidIsLast = 0;
std::uint8_t gCoinchePlayerHoldsOpponentsJack = 0;
std::uint8_t gCoinchePlayerHoldsOpponentsNine = 0;
std::uint8_t gCoincheOpponentsMayHoldBelote = 0;
std::uint8_t gCoincheLastDoubled = 0;
std::uint8_t gCoincheLastRedoubled = 0;
// Stays 1 when there is no suit bid, and drops to 0 only for a last bid that is one step over the
// opponents.
std::uint8_t gCoincheNotOneStepOver = 1;
// 1: no suit bid yet; 2: none by the player's team; 3: none by the partner; 4 or 5: chosen by the
// kind of the partner's last suit bid; 0: any other kind.
int gCoincheSituation = 0;
std::uint8_t gCoincheOpponentsRaisedTo130 = 0;

namespace {

using namespace bid_rows;

// Strongest first. The two functions that walk this array stop at the first card that settles the
// answer, so the order matters.
constexpr int kTrumpOrder[8] = {kJack, kNine, kAce, kTen, kKing, kQueen, kEight, kSeven};

// What the partner promised in each suit, who first bid it, and the fields of
// a row in that trump that follow from the auction alone.
struct PerSuit {
  int partnerTopFourTrumps[4];
  int partnerJackOrNineLong[4];
  int partnerRaiseShowsBelote[4];
  int ownFirstTeamBid[4];
  int firstBidder[4];
  int partnerNoStrongBid[4];
  int acesPromisedByPlayer[4];
};
PerSuit gPerSuit;

// An index outside the records gives the default bid, which callers recognise by its negative
// index. The suit is the distance from kBidClubs, so the index must point to a suit bid, as the
// finders supply. Kind and request are left at their defaults here.
CoincheSuitBid SuitBidAt(int index)
{
  CoincheSuitBid b;
  if (index < 0 || index >= kBidRecordCount) return b;
  b.index = index;
  b.suit = gBidRecords[index].code - kBidClubs;
  b.value = gBidRecords[index].value;
  return b;
}

// Flipping the low bit reaches a seat of the other parity, for example 2 gives 3 and 3 gives 2.
// Either opponent will do, because the result goes only to queries about a whole team.
int Opponent() { return Player() ^ 1; }

// The tests run from the widest case to the narrowest, so the switch is reached only when the
// partner has a suit bid and its kind has been read.
int SituationOf()
{
  if (gCoincheLastSuitBid < 0) return 1;
  if (gCoincheTeamFirstBid < 0) return 2;
  if (gCoinchePartnerLastBid.index < 0) return 3;
  switch (gCoinchePartnerLastBid.kind) {
  case 1: case 5: case 7: case 8: case 9: case 17: case 18: return 4;
  case 2: case 3: case 4: return 5;
  default: return 0;
  }
}

void ComputeLastSuitBid(int n)
{
  const CoincheSuitBid last = SuitBidAt(FindLastSuitBid(n));
  gCoincheLastSuitBid = last.index;
  gCoincheLastValue = last.value;
  gCoincheLastSuit = last.suit;
  gCoincheLastBidder = last.index >= 0 ? gBidRecords[last.index].player : kNoPlayer;
  // Checked before masking, so that kNoPlayer is not turned into a team by its low bit.
  gCoincheLastTeam = IsValidPlayer(gCoincheLastBidder) ? gCoincheLastBidder & 1 : 2;
  gCoincheLastSideOpener =
      last.index >= 0 ? FindTeamSuitOwner(n, gCoincheLastBidder, gCoincheLastSuit) : kNoPlayer;
  gCoincheNotOneStepOver =
      last.index < 0 ? 1 : B(!IsOneStepOverOpponents(last.index, gCoincheLastBidder, gCoincheLastValue));
}

// A promise, an opening or a strong bid in a suit needs a bid of that suit:
// where nobody concerned bid it, the answers are known without a search.
void ComputePerSuit(int n)
{
  const int p = Player(), partner = PartnerOf(p);
  const PlayersSuitBids bids = ReadPlayersSuitBids();
  // Without a valid player to move every search is made.
  const bool seated = IsValidPlayer(p);
  // Bit s stands for suit s; 0xF marks all four suits as bid, which forces the searches below.
  const unsigned partnerBids = seated ? bids.bid[partner] : 0xFu;
  const unsigned teamBids = seated ? bids.bid[p] | partnerBids : 0xFu;
  // Counted once, because the answer is the same for each suit the partner did not bid.
  const int ownAces = seated ? CountAcesPromised(n, p) : 0;
  for (int s = 0; s < 4; ++s) {
    const bool byPartner = (partnerBids >> s) & 1u;
    gPerSuit.partnerTopFourTrumps[s] = byPartner ? HasPromisedTopFourTrumps(n, partner, s) : 0;
    gPerSuit.partnerJackOrNineLong[s] = byPartner ? HasPromisedJackOrNineWithLength(n, partner, s) : 0;
    gPerSuit.partnerRaiseShowsBelote[s] =
        B(Stat(s, kStatOpponentsMayHoldBelote) && byPartner && WasSuitOpenedOneStepOver(n, partner, s));
    // With no team bid in the suit, nobody is ahead of the player there, so the answer is 1.
    gPerSuit.ownFirstTeamBid[s] = (teamBids >> s) & 1u ? LeadsSuitForTeam(n, p, s) : 1;
    gPerSuit.firstBidder[s] = (bids.any >> s) & 1u ? FindFirstBidderOfSuit(n, s) : kNoPlayer;
    gPerSuit.partnerNoStrongBid[s] = byPartner ? HasNoStrongBidInSuit(n, partner, s) : 1;
    // Without a strong bid of the partner in the suit no promised ace is set aside.
    gPerSuit.acesPromisedByPlayer[s] = byPartner ? CountAcesPromisedAdjusted(n, p, s) : ownAces;
  }
}

// Needs the suit statistics of this evaluation, which it reads through Stat here and in
// ComputePerSuit.
void ComputeContextValues()
{
  const int n = BidsConsidered();
  const int p = Player(), partner = PartnerOf(p);
  ComputeLastSuitBid(n);
  gCoinchePlayerFirstBid = FindPlayerFirstSuitBid(n, p);
  gCoincheTeamFirstBid = FindTeamFirstSuitBid(n, p);
  gCoincheTeamLastBid = FindLastSuitBidOfTeam(n, p);
  gCoincheOpponentsFirstBid = SuitBidAt(FindTeamFirstSuitBid(n, Opponent()));
  gCoincheOpponentsLastBid = SuitBidAt(FindLastSuitBidOfTeam(n, Opponent()));
  gCoincheTeamBidWinsGame = IsGameWinningBid(gCoincheTeamLastBid);
  gCoincheOpponentsBidWinsGame = IsGameWinningBid(gCoincheOpponentsLastBid.index);
  // A winning bid of the opponents counts here only while no later suit bid has replaced it.
  gCoincheOpponentsWinningBidIsLast =
      B(gCoincheOpponentsBidWinsGame && gCoincheOpponentsLastBid.index == gCoincheLastSuitBid);
  gCoinchePlayerLastBid = SuitBidAt(FindLastSuitBidOfPlayer(n, p));
  gCoinchePartnerFirstBid = SuitBidAt(FindPlayerFirstSuitBid(n, partner));
  gCoinchePartnerLastBid = SuitBidAt(FindLastSuitBidOfPlayer(n, partner));
  // Only the partner's last bid is given a kind and a request; the other bids keep the defaults.
  if (gCoinchePartnerLastBid.index >= 0) {
    gCoinchePartnerLastBid.kind = GetBidMeaningKind(gCoinchePartnerLastBid.index);
    gCoinchePartnerLastBid.request = GetBidMeaningRequest(gCoinchePartnerLastBid.index);
  }
  const int oppSuit = gCoincheOpponentsLastBid.suit;
  // Cleared first because the globals outlive an evaluation and the block below is skipped when
  // the opponents have no suit bid.
  gCoinchePlayerHoldsOpponentsJack = 0;
  gCoinchePlayerHoldsOpponentsNine = 0;
  gCoincheOpponentsMayHoldBelote = 0;
  if (IsSuit(oppSuit)) {
    const int* row = GetVisionRow(kViewOwn, kLevel100, oppSuit);
    gCoinchePlayerHoldsOpponentsJack = B(IsKnownAt(row, kJack, p));
    gCoinchePlayerHoldsOpponentsNine = B(IsKnownAt(row, kNine, p));
    gCoincheOpponentsMayHoldBelote = B(Stat(oppSuit, kStatOpponentsMayHoldBelote));
  }
  gCoincheLastDoubled = B(IsContractDoubled(n));
  gCoincheLastRedoubled = B(IsContractRedoubled(n));
  // Must follow the partner's last bid and its kind, which select the situation.
  gCoincheSituation = SituationOf();
  ComputePerSuit(n);
}

// The hand needs more trumps than there are cards above its best one, up to two such cards: two
// above with three trumps passes, two above with two trumps fails. Three or more above never pass,
// whatever the length.
bool IsStrongHolding(const int* v)
{
  const int len = v[kStatLength], above = v[kStatCardsAboveOwnTopTrump];
  return (len > 0 && above == 0) || (above == 1 && len >= 2) || (above == 2 && len >= 3);
}

// The opponents opened a suit at 90 and raised it to 130 with the player short of it.
std::uint8_t OpponentsRaisedTo130()
{
  const int s = gCoincheLastSuit;
  if (!IsSuit(s) || gCoincheLastTeam == 2 || gCoincheLastTeam == (Player() & 1)) return 0;
  // The suit must have been opened by the player just before this one, even if the other opponent
  // made the raise.
  if (gCoincheLastSideOpener != GetPreviousPlayer(Player())) return 0;
  // Values climb by one for every ten points, so 11 is 90 and the 15 tested below is 130.
  if (gCoincheOpponentsFirstBid.suit != s || gCoincheOpponentsFirstBid.value != 11) return 0;
  if (gCoincheLastValue != 15 || gCoincheTeamBidWinsGame) return 0;
  if (IsStrongHolding(gBidSuitStats[s].value)) return 0;
  // A short side suit with a high card also rules the case out: one or two cards headed by the
  // best, or two cards with just one above them. Voids and suits of three or more cards do not.
  for (int o = 0; o < 4; ++o) {
    if (o == s) continue;
    const int* v = gBidSuitStats[o].value;
    const int len = v[kStatLength], above = v[kStatCardsAboveOwnTopPlain];
    if (len >= 1 && len <= 2 && above == 0) return 0;
    if (len == 2 && above == 1) return 0;
  }
  return B(!Stat(s, kStatOpponentsMayHoldBelote));
}

// Field 173: the doubled last suit bid calls for a bid of the player.
int DoubledBidCallsAction(const int* f)
{
  // The suit test also protects the statistics lookup below from a negative index.
  if (!gCoincheLastDoubled || !IsSuit(gCoincheLastSuit) || IsBlockingDoubleOn()) return 0;
  const int p = Player();
  const int* v = gBidSuitStats[gCoincheLastSuit].value;
  const int len = v[kStatLength], above = v[kStatCardsAboveOwnTopTrump];
  // A doubled bid of the opponents gives 1 without looking at the hand.
  if (gCoincheLastTeam != (p & 1)) return 1;
  if (gCoincheLastBidder == PartnerOf(p)) {
    if (v[kStatHasBelote]) return 0;
    const bool weak = len < 3 && above != 0;
    // Makes an exception for exactly two trumps with one card above them when the team's jack-nine
    // count is 2; that holding gives 0 although it is weak.
    const bool notSecondJackNine = len < 2 || above != 1 || v[kStatTeamJackNine] != 2;
    // The row field read here must be filled before EvaluateCoincheRow is called, since nothing
    // sets it earlier in that function.
    const bool stillOpen = !f[kBidFieldPreviousOpponentLastPassed] || !gCoincheTeamBidWinsGame;
    return B(weak && notSecondJackNine && stillOpen);
  }
  if (v[kStatHasBelote]) return 0;
  // The player's own bid stands only with four trumps and both jack and nine: five trumps with
  // just the jack still give 1.
  return B(len < 4 || v[kStatJackNineHeld] < 2);
}

// Keeps a running count of cards not held minus cards held, from the top down, and succeeds once
// held cards lead. The jack alone does it at once; nine and ace go 1, 0, -1 and succeed; nine and
// ten go 1, 0, 1, 0 and never get below zero.
int OwnTrumpRunDominates(int t)
{
  const int* row = GetVisionRow(kViewOwn, kLevel90, t);
  int count = 0;
  for (int slot : kTrumpOrder) {
    count += IsKnownAt(row, slot, Player()) ? -1 : 1;
    if (count < 0) return 1;
  }
  return 0;
}

// Counts the trumps above the player's best one. The first two of them must be known to lie with
// the opener, and the player needs more trumps than the count. With jack and nine at the opener
// and the ace as best card, the count is 2 and three trumps are needed; holding the jack leaves it
// at 0.
int SitsOverSuitOpener(int t)
{
  const int o = gCoincheLastSideOpener;
  if (!IsValidPlayer(o) || GetNextPlayer(o) != Player()) return 0;
  const int* row = GetVisionRow(kViewOwn, kLevel90, t);
  int counted = 0;
  for (int slot : kTrumpOrder) {
    if (IsKnownAt(row, slot, Player())) break;
    if (!IsKnownAt(row, slot, o) && counted < 2) return 0;
    ++counted;
  }
  return B(Stat(t, kStatLength) > counted);
}

void FillSuitRowFields(int* f, int t)
{
  const int n = BidsConsidered();
  const int p = Player();
  f[kBidFieldOwnSuitBidTrump] = gCoinchePlayerLastBid.suit;
  f[kBidFieldOwnSuitBidValue] = gCoinchePlayerLastBid.value;
  f[kBidFieldOwnFirstTeamBidInSuit] = gPerSuit.ownFirstTeamBid[t];
  const int ps = gCoinchePartnerLastBid.suit;
  // Without a partner suit these three fields are not written and keep what the row already held.
  if (IsSuit(ps)) {
    f[kBidFieldPartnerBidSuitLength] = Stat(ps, kStatLength);
    f[kBidFieldPartnerBidSuitJackNine] = Stat(ps, kStatJackNineHeld);
    f[kBidFieldPartnerBidSuitAboveOwn] = Stat(ps, kStatCardsAboveOwnTopTrump);
  }
  if (IsSuit(gCoincheOpponentsLastBid.suit))
    f[kBidFieldOpponentBidSuitLength] = Stat(gCoincheOpponentsLastBid.suit, kStatLength);
  f[kBidFieldPartnerSuitBidTrump] = ps;
  f[kBidFieldPartnerSuitBidValue] = gCoinchePartnerLastBid.value;
  f[kBidFieldPartnerBidRequest] = gCoinchePartnerLastBid.request;
  f[kBidFieldPartnerBidKind] = gCoinchePartnerLastBid.kind;
  f[kBidFieldPartnerTopFourTrumps] = gPerSuit.partnerTopFourTrumps[t];
  f[kBidFieldPartnerRaiseShowsBelote] = gPerSuit.partnerRaiseShowsBelote[t];
  f[kBidFieldPartnerStrongTrumpClass] = Stat(t, kStatPartnerStrongTrumpClass);
  // New means that the player himself has never bid the partner's latest suit.
  f[kBidFieldPartnerBidSuitNew] = B(IsSuit(ps) && FindPlayerFirstBidInSuit(n, p, ps) < 0);
  f[kBidFieldPartnerFirstSuitTrump] = gCoinchePartnerFirstBid.suit;
  f[kBidFieldPartnerFirstSuitValue] = gCoinchePartnerFirstBid.value;
  f[kBidFieldFirstSuitBidderOfSuit] = gPerSuit.firstBidder[t];
  f[kBidFieldPartnerNoStrongBidInSuit] = gPerSuit.partnerNoStrongBid[t];
  f[kBidFieldAcesPromisedByPlayer] = gPerSuit.acesPromisedByPlayer[t];
  f[kBidFieldLastValue] = gCoincheLastValue;
  f[kBidFieldLastSideOpener] = gCoincheLastSideOpener;
  f[kBidFieldLastSuitBidder] = gCoincheLastBidder;
  f[kBidFieldNotOneStepOverOpponent] = gCoincheNotOneStepOver;
  f[kBidFieldOpponentsBidThisSuit] = Stat(t, kStatOpponentsBidSuit);
  f[kBidFieldBothOpponentsBidSuit] = Stat(t, kStatBothOpponentsBidSuit);
  f[kBidFieldOpponentStrongTrumpClass] = Stat(t, kStatOpponentStrongTrumpClass);
  // One uncovered suit among the three others is enough to clear the flag; the trump itself is not
  // tested.
  int covered = 1;
  for (int s = 0; s < 4; ++s)
    if (s != t && !Stat(s, kStatSuitCoveredAgainstOpponents)) covered = 0;
  f[kBidFieldOtherSuitsCovered] = covered;
  f[kBidFieldPlayerNoSuitBid] = B(gCoinchePlayerFirstBid < 0);
  f[kBidFieldTeamNoSuitBid] = B(gCoincheTeamFirstBid < 0);
  f[kBidFieldOwnTrumpRunDominates] = OwnTrumpRunDominates(t);
  f[kBidFieldSitsOverSuitOpener] = SitsOverSuitOpener(t);
  const int o = gCoincheLastSideOpener;
  // The three fields describe the opener of the last suit for its side, who differs from the last
  // bidder after a partner's raise. Both checks guard the table indexes.
  if (IsValidPlayer(o) && IsSuit(gCoincheLastSuit)) {
    f[kBidFieldLastBidderMaxInLastSuit] = gVisionMaxCount[kViewOwn][kLevel90][o][gCoincheLastSuit];
    f[kBidFieldLastBidderMinInLastSuit] = gVisionMinCount[kViewOwn][kLevel90][o][gCoincheLastSuit];
    f[kBidFieldLastBidderJackOrNineLong] = HasPromisedJackOrNineWithLength(n, o, gCoincheLastSuit);
  }
  f[kBidFieldPlayerOvercallOneStep] = Stat(t, kStatPlayerOvercallOneStep);
  f[kBidFieldPartnerOvercallOneStep] = Stat(t, kStatPartnerOvercallOneStep);
  f[kBidFieldOpponentsNoSuitBid] = B(gCoincheOpponentsFirstBid.index < 0);
  f[kBidFieldOpponentFirstSuitValue] = gCoincheOpponentsFirstBid.value;
}

// Fields 48 and 49 of a double or redouble row: the contract at its last value.
void CoincheDoubleScoreFlags(int* f)
{
  // Cleared before the early return, so a game not counted in points, or a missing suit bid,
  // leaves all three at 0.
  f[kBidFieldGameWonAtCurrentLevel] = 0;
  f[kBidFieldOpponentsWinIfMade] = 0;
  f[kBidFieldDeficitJustifiesDouble] = 0;
  const int t = gCoincheLastSuit, v = gCoincheLastValue;
  if (!IsGameInPoints() || !IsSuit(t) || v < kBidValueFirst) return;
  const bool redouble = f[kBidFieldCode] == kBidRedouble;
  const int P = kCardPointsTotalByTrump[t] + 10, belote = f[kBidFieldBelotePoints];
  int C = GetContractValue(v - kBidValueFirst);
  // Under this rule a lowest-value contract with belote needs ten more points, which raises the
  // score used for a double row.
  if (v == kBidValueFirst && belote > 0 && gRuleMustBeatOpponents.current) C += 10;
  // The score is taken as it stands before the row's own bid: undoubled for a double row, already
  // doubled for a redouble row.
  const int state = redouble ? kBidDouble : kNone;
  const int target = GetGameTargetPoints();
  f[kBidFieldGameWonAtCurrentLevel] = B(PlayerTeamTotal() + ComputeDealScore(t, v, state, P, 0, belote, true) >= target);
  const int X = ComputeDealScore(t, v, state, redouble ? P : C, 0, 0, true);
  // The margin of 5 applies only to double rows below value 16 when bid points are not scored
  // alone. If X is 130 and the target 1000, opponents at 865 then reach it exactly.
  const int margin = gRuleScoreBidPointsOnly.current || redouble || v >= 16 ? 0 : 5;
  f[kBidFieldOpponentsWinIfMade] =
      B(OpponentTeamTotal() + X + margin >= target && IsCardStrategyAtLeast(2) && !gRuleNoEndOfGameDouble.current);
}

// The row's array is changed in place, and the order counts: the trump must be known before the
// suit fields and the value estimate.
void EvaluateCoincheRow(int* f)
{
  f[kBidFieldDoubledBidCallsAction] = DoubledBidCallsAction(f);
  f[kBidFieldOpponentWinningBidIsLast] = gCoincheOpponentsWinningBidIsLast;
  f[kBidFieldOpponentBidWinsGame] = gCoincheOpponentsBidWinsGame;
  const int t = ComputeRowTrumpFeatures(f);
  if (IsSuit(t)) {
    // The pass, double and redouble rows are read in the last suit bid's trump.
    FillSuitRowFields(f, t);
    EstimateBidValue(f, t);
  }
  ComputeRowBeloteFeatures(f);
  const int code = f[kBidFieldCode];
  // Comes last because the score flags read the row's belote points.
  if (code == kBidDouble || code == kBidRedouble) CoincheDoubleScoreFlags(f);
}

}  // namespace

// Returns 0 for a negative index, so callers can pass a failed search straight in.
int IsGameWinningBid(int bidIndex)
{
  if (bidIndex < 0 || !IsGameInPoints()) return 0;
  return WouldBidWinGame(bidIndex) ? 1 : 0;
}

// The order of the calls is fixed: caches are emptied before anything is evaluated, the statistics
// precede the context that reads them, and the 130 test needs both. The rows come last, as they
// only read these shared results.
void EvaluateCoincheeRows()
{
  ResetMeaningFitCache();
  ForgetTriedValueResults();
  ComputeBidAuctionContext();
  ComputeBidSuitStats();
  ComputeContextValues();
  gCoincheOpponentsRaisedTo130 = OpponentsRaisedTo130();
  for (int r = 0; r < gBidCandidateCount; ++r) EvaluateCoincheRow(gBidCandidates[r].field);
}
