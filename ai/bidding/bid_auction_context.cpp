// The auction context of a bid decision and fields 7-44 of every row.
#include <algorithm>

#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_features.h"
#include "engine/bidding_rules.h"
#include "engine/game_lifecycle.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

// Filled outside coinchée only; in coinchée both stay at their none values.
int gBidFirstSuitBidSuit = kNone;
int gBidFirstSuitBidder = kNoPlayer;
// May hold all-trump or no-trump as well as a suit, so check it with IsSuit before using it as an
// index.
int gBidLastTakeTrump = kNone;
int gBidLastTakeBidder = kNoPlayer;
std::uint8_t gBidOrdinaryTakeWinsGame = 0;

namespace {

using namespace bid_rows;

// The player's last bid so far is a pass (0 when he has not bid).
int LastBidWasPass(int player)
{
  for (int i = BidsConsidered() - 1; i >= 0; --i)
    if (gBidRecords[i].player == player) return B(gBidRecords[i].code == kBidPass);
  return 0;
}

void FindTakeContext()
{
  const int n = BidsConsidered();
  // All four are reset first, because the branches below fill only what they find and would
  // otherwise leave the values of an earlier decision.
  gBidFirstSuitBidSuit = kNone;
  gBidFirstSuitBidder = kNoPlayer;
  gBidLastTakeTrump = kNone;
  gBidLastTakeBidder = kNoPlayer;
  if (IsCoinchee()) {
    for (int i = n - 1; i >= 0; --i) {
      if (!IsSuitBid(gBidRecords[i].code)) continue;
      gBidLastTakeTrump = gBidRecords[i].code - kBidClubs;
      gBidLastTakeBidder = gBidRecords[i].player;
      break;
    }
    return;
  }
  const int first = FindFirstSuitBid(n);
  if (first >= 0) {
    gBidFirstSuitBidSuit = gBidRecords[first].code - kBidClubs;
    gBidFirstSuitBidder = gBidRecords[first].player;
  }
  const int take = FindPreviousTakeBid(n);
  if (take >= 0) {
    const int code = gBidRecords[take].code;
    // A plain take names no suit, so its trump is the turned one; other codes give theirs by their
    // distance from kBidClubs.
    gBidLastTakeTrump = code == kBidTake ? gBidTurnedSuit : code - kBidClubs;
    gBidLastTakeBidder = gBidRecords[take].player;
  }
}

int SuitsHeldWithTurnedCard()
{
  const int p = Player();
  int held = 0;
  for (int s = 0; s < 4; ++s) held += B(gHandSuitCount[p][s] > 0);
  // The turned card adds a suit only when the hand has none of it: two suits held and a third one
  // turned give 3.
  if (IsSuit(gBidTurnedSuit) && held < 4 && gHandSuitCount[p][gBidTurnedSuit] == 0) ++held;
  return held;
}

int RelayCapotLevel(int withAllow170, int without)
{
  // Both rules must agree, otherwise there is no level. When 170 is allowed each level sits one
  // code higher: 18 instead of 17, and 19 instead of 18.
  if (!gRuleRelayCapots.current || gRuleMustTrumpPartner.current) return kNone;
  return gRuleAllow170.current ? withAllow170 : without;
}

// Field 41: the all-trump contract stands against a first suit bid.
int LastTakeAllTrumpFlag()
{
  if (gBidLastTakeTrump != kAllTrump) return 0;
  const int bidder = gBidLastTakeBidder;
  if (gBidFirstSuitBidder == bidder) return 0;
  // A first suit bid by an opponent gives 1, and so does none at all, since kNoPlayer is not the
  // partner. After the partner's own bid, only a turned Jack of the suit he bid sets the flag.
  if (gBidFirstSuitBidder != PartnerOf(bidder)) return 1;
  return B(gBidFirstSuitBidSuit == gBidTurnedSuit && gBidTurnedRank == kJack);
}

int LastTakeNoTrumpFlag()
{
  if (gBidLastTakeTrump != kNoTrump) return 0;
  // Unlike the all-trump flag, this one is also 1 when the bidder himself made the first suit bid.
  return B(gBidFirstSuitBidder != PartnerOf(gBidLastTakeBidder));
}

// Reads the take globals, so FindTakeContext must have run for the same decision.
void WriteContextFields(int* f)
{
  const int p = Player(), partner = PartnerOf(p);
  const int firstSpeaker = GetNextPlayer(gDealer);
  const int risk = GetBiddingRiskType();
  f[kBidFieldSuitsHeld] = SuitsHeldWithTurnedCard();
  f[kBidFieldTurnedSuitLength] = IsSuit(gBidTurnedSuit) ? gHandSuitCount[p][gBidTurnedSuit] : 0;
  f[kBidFieldTurnedSuit] = gBidTurnedSuit;
  f[kBidFieldTurnedRank] = gBidTurnedRank;
  f[kBidFieldFirstRound] = B(gBidPosition < 4);
  f[kBidFieldBidPosition] = gBidPosition;
  f[kBidFieldMeldsOn] = AreMeldsAllowed();
  f[kBidFieldFirstToSpeak] = B(p == firstSpeaker);
  f[kBidFieldPartnerFirstToSpeak] = B(partner == firstSpeaker);
  f[kBidFieldIsDealer] = B(p == gDealer);
  f[kBidFieldDealerIsOpponent] = AreOpponents(gDealer, p);
  f[kBidFieldPlayerLastPassed] = LastBidWasPass(p);
  f[kBidFieldPartnerLastPassed] = LastBidWasPass(partner);
  f[kBidFieldPreviousOpponentLastPassed] = LastBidWasPass(GetPreviousPlayer(p));
  f[kBidFieldNextOpponentLastPassed] = LastBidWasPass(GetNextPlayer(p));
  f[kBidFieldBeloteType] = gRuleBeloteType.current;
  f[kBidFieldPlayer] = p;
  f[kBidFieldPartner] = partner;
  f[kBidFieldNextPlayer] = GetNextPlayer(p);
  f[kBidFieldPreviousPlayer] = GetPreviousPlayer(p);
  f[kBidFieldCardPlayLevel] = gRuleCardPlayLevel.current;
  // Also set at risk 0 when passing is not among the candidates.
  f[kBidFieldRiskAboveCautious] = B(risk != 0 || !PassIsCandidate());
  f[kBidFieldRiskPrudent] = B(risk == 0);
  f[kBidFieldRiskNormal] = B(risk == 1);
  f[kBidFieldRiskReckless] = B(risk == 2);
  f[kBidFieldReserved32] = 0;
  f[kBidFieldOpeningEightySmallSuit] = IsOpeningEightyWithSmallSuit();
  f[kBidFieldRelayCapotLevel1] = RelayCapotLevel(18, 17);
  f[kBidFieldRelayCapotLevel2] = RelayCapotLevel(19, 18);
  f[kBidFieldBeloteOn] = B(gRuleBeloteAllowed.current);
  f[kBidFieldSacrificeOn] = B(gRuleSacrificeBids.current);
  f[kBidFieldDoubleAllowed] = B(FindBidCandidateRow(kBidDouble) >= 0);
  f[kBidFieldRedoubleAllowed] = B(FindBidCandidateRow(kBidRedouble) >= 0);
  // The fields below are written in moderne only; the double and redouble fields come before this
  // return because every variant needs them.
  if (!IsModernBelote()) return;
  f[kBidFieldNoEarlierTake] = B(gBidLastTakeBidder == kNoPlayer);
  const int take = FindPreviousTakeBid(BidsConsidered());
  f[kBidFieldPartnerTakeCode] = take >= 0 && gBidLastTakeBidder == partner ? gBidRecords[take].code : kNone;
  f[kBidFieldOwnLengthInTakeTrump] = IsSuit(gBidLastTakeTrump) ? gHandSuitCount[p][gBidLastTakeTrump] : 0;
  f[kBidFieldLastTakeAllTrumpFlag] = LastTakeAllTrumpFlag();
  f[kBidFieldLastTakeNoTrumpFlag] = LastTakeNoTrumpFlag();
}

std::uint8_t OrdinaryTakeWinsGame()
{
  // The 162 card points of a deal split as 110 to 52. With a target of 1000, totals of 900 and 950
  // become 1010 and 1002: both sides reach it and the higher one wins, while a tie gives 0.
  const int own = PlayerTeamTotal() + 110, theirs = OpponentTeamTotal() + 52;
  if (IsGameInPoints()) {
    const int target = GetGameTargetPoints();
    return own >= target && (theirs < target || theirs < own) ? 1 : 0;
  }
  // Without a points target, only the last deal can end the game.
  return gDealNumber + 1 >= gRuleDealsPerGame.current && theirs < own ? 1 : 0;
}

// The context fields say nothing of the row's own bid, so every row gets the
// first row's: fields 7-37 and 43-44, and 38-42 in moderne.
static_assert(kBidFieldSacrificeOn + 1 == kBidFieldNoEarlierTake &&
                  kBidFieldLastTakeNoTrumpFlag + 1 == kBidFieldDoubleAllowed &&
                  kBidFieldDoubleAllowed + 1 == kBidFieldRedoubleAllowed,
              "the context fields lie in the ranges copied");

void CopyContextFields(const int* from, int* to, bool modern)
{
  const int last = modern ? kBidFieldRedoubleAllowed : kBidFieldSacrificeOn;
  std::copy(from + kBidFieldSuitsHeld, from + last + 1, to + kBidFieldSuitsHeld);
  // Needed outside moderne, where the first copy stops before these two fields; in moderne it
  // repeats values already copied. Fields 38-42 of the target row are left untouched outside
  // moderne.
  std::copy(from + kBidFieldDoubleAllowed, from + kBidFieldRedoubleAllowed + 1, to + kBidFieldDoubleAllowed);
}

}  // namespace

void ComputeBidAuctionContext()
{
  FindTakeContext();
  gBidOrdinaryTakeWinsGame = OrdinaryTakeWinsGame();
  // The globals above are set even when there is no candidate row to fill.
  if (gBidCandidateCount < 1) return;
  const int* first = gBidCandidates[0].field;
  // The first row must be complete before the loop, as it is the source of every copy.
  WriteContextFields(gBidCandidates[0].field);
  const bool modern = IsModernBelote();
  for (int r = 1; r < gBidCandidateCount; ++r) CopyContextFields(first, gBidCandidates[r].field, modern);
}
