#include "ai/bidding/bid_meld_features.h"

#include <cstring>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/play/meld_finder.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"

namespace {

// The finder's results are also what the engine reads when it prepares the
// meld buttons; a bid evaluation leaves them as it found them.
struct SavedFoundMelds {
  FoundMeld melds[3];
  int count;
  int types[3];
};

SavedFoundMelds SaveFoundMelds()
{
  SavedFoundMelds s;
  std::memcpy(s.melds, gFoundMelds, sizeof s.melds);
  s.count = gFoundMeldCount;
  std::memcpy(s.types, gFoundMeldTypes, sizeof s.types);
  return s;
}

void RestoreFoundMelds(const SavedFoundMelds& s)
{
  std::memcpy(gFoundMelds, s.melds, sizeof s.melds);
  gFoundMeldCount = s.count;
  std::memcpy(gFoundMeldTypes, s.types, sizeof s.types);
}

int IsCarre(int type) { return type == kMeldCarre || type == kMeldCarreDouble ? 1 : 0; }

}  // namespace

void ComputeBidMeldFields(int* f, int t)
{
  f[kBidFieldMeldPoints] = 0;
  f[kBidFieldCarreOfTurnedRank] = 0;
  f[kBidFieldCarreRank] = 0;
  if (!AreMeldsAllowed()) return;
  // Without a trump yet (a pass before any take) the melds are looked for as
  // under a suit contract.
  const int finderTrump = t == kNone ? 0 : t;
  const SavedFoundMelds saved = SaveFoundMelds();
  FindMelds(1, finderTrump);
  for (int i = 0; i < gFoundMeldCount && i < 3; ++i) {
    const FoundMeld& meld = gFoundMelds[i];
    f[kBidFieldMeldPoints] += GetMeldValue(meld.type, meld.top, t);
    if (!IsCarre(meld.type)) continue;
    const int rank = GetMeldCardRank(kMeldCarre, meld.top, finderTrump);
    f[kBidFieldCarreRank] = rank;
    if (rank == gBidTurnedRank) f[kBidFieldCarreOfTurnedRank] = 1;
  }
  RestoreFoundMelds(saved);
}
