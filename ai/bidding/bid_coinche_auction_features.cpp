/*
 * Fills the auction fields of one coinchée row from the bids considered so far. Each lookup gives
 * the index of a bid record, negative when there is no such bid, and the helpers turn that index
 * into a suit and a value. What the hand is worth in those suits comes from the suit statistics,
 * which must be computed before the call.
 */
#include "ai/bidding/bid_features.h"

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_meanings.h"
#include "rules/rule_fields.h"

// What the coinchée auction says of the row's trump t and of the suits the
// partner and the opponents bid.

namespace {

using namespace bid_rows;

// Suit codes follow each other from kBidClubs, so that code gives suit 0. A missing bid gives -1,
// not kNone.
int SuitOfBid(int bidIndex) { return bidIndex >= 0 ? gBidRecords[bidIndex].code - kBidClubs : -1; }
int ValueOfBid(int bidIndex) { return bidIndex >= 0 ? gBidRecords[bidIndex].value : -1; }

}  // namespace

void ComputeCoincheeAuctionFeatures(int* f, int t)
{
  const int n = BidsConsidered();
  const int p = Player(), partner = PartnerOf(p);
  const int own = FindLastSuitBidOfPlayer(n, p);
  f[kBidFieldOwnSuitBidTrump] = SuitOfBid(own);
  f[kBidFieldOwnSuitBidValue] = ValueOfBid(own);
  f[kBidFieldOwnFirstTeamBidInSuit] = LeadsSuitForTeam(n, p, t);

  const int partnerLast = FindLastSuitBidOfPlayer(n, partner);
  f[kBidFieldPartnerSuitBidTrump] = SuitOfBid(partnerLast);
  f[kBidFieldPartnerSuitBidValue] = ValueOfBid(partnerLast);
  f[kBidFieldPartnerBidRequest] = partnerLast >= 0 ? GetBidMeaningRequest(partnerLast) : kNone;
  f[kBidFieldPartnerBidKind] = partnerLast >= 0 ? GetBidMeaningKind(partnerLast) : kNone;
  // Without a partner bid these four fields are not written and keep the row's earlier contents.
  if (partnerLast >= 0) {
    const int s = SuitOfBid(partnerLast);
    f[kBidFieldPartnerBidSuitLength] = Stat(s, kStatLength);
    f[kBidFieldPartnerBidSuitJackNine] = Stat(s, kStatJackNineHeld);
    f[kBidFieldPartnerBidSuitAboveOwn] = Stat(s, kStatCardsAboveOwnTopTrump);
    // 1 while the player has not bid the partner's suit himself.
    f[kBidFieldPartnerBidSuitNew] = B(FindPlayerFirstBidInSuit(n, p, s) < 0);
  }
  // The low bit of a player number is the team, so p ^ 1 is an opponent: 2 gives 3.
  const int theirs = FindLastSuitBidOfTeam(n, p ^ 1);
  if (theirs >= 0) f[kBidFieldOpponentBidSuitLength] = Stat(SuitOfBid(theirs), kStatLength);

  f[kBidFieldPartnerTopFourTrumps] = HasPromisedTopFourTrumps(n, partner, t);
  f[kBidFieldPartnerRaiseShowsBelote] = B(Stat(t, kStatOpponentsMayHoldBelote) && WasSuitOpenedOneStepOver(n, partner, t));
  f[kBidFieldPartnerStrongTrumpClass] = Stat(t, kStatPartnerStrongTrumpClass);
  const int partnerFirst = FindPlayerFirstSuitBid(n, partner);
  f[kBidFieldPartnerFirstSuitTrump] = SuitOfBid(partnerFirst);
  f[kBidFieldPartnerFirstSuitValue] = ValueOfBid(partnerFirst);
}
