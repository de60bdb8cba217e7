// The step contexts the deduction rules read during a rebuild come from facts
// of the history taken once per replay: at every step of random deals of
// every variant and rule mix, for both views and every level, they equal the
// context set afresh, and the counts they read from the vision equal those
// the step queries give over the vision as it stands.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "ai/play/play_step_context.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDeals = 150;
#else
constexpr int kDeals = 600;
#endif

std::string Where(int deal, int position, int view, int level, int step)
{
    return "deal " + std::to_string(deal) + " position " + std::to_string(position) + " view " +
           std::to_string(view) + " level " + std::to_string(level) + " step " + std::to_string(step);
}

// The counts read from the vision, from the step queries.
void ExpectVisionCountsAsQueried(const PlayStepContext& c, const std::string& where)
{
    for (int seat = 0; seat < 4; ++seat)
        ASSERT_EQ(PossibleLowCount(c, seat),
                  CountPossibleCardsAtTimeCapped(c.view, c.level, c.step, seat, c.suit, 0, 7, 1))
            << where << " seat " << seat;
    ASSERT_EQ(OutAbove(c), CountOutAboveAtTime(c.step, c.suit, c.slot)) << where;
    const bool suitContract = gTrump >= 0 && gTrump <= 3;
    const int known = suitContract ? CountKnownCardsAtTimeFloored(c.view, c.level, c.step, c.player, gTrump, 0, 9, 1) : 0;
    ASSERT_EQ(KnownTrumps(c), known) << where;
    int nine = 0;
    if (suitContract)
        nine = GetVisionRow(kViewCommon, c.level, gTrump)[kTrumpNineSlot] == c.partner ||
                       WasPlayedAfterBy(c.step, gTrump, kTrumpNineSlot, c.partner)
                   ? 1
                   : 0;
    ASSERT_EQ(PartnerHasTrumpNine(c), nine) << where;
}

TEST(PlayStepContext, ReplayedContextsEqualFreshOnesAtEveryStep)
{
    std::mt19937 rng(20261227);
    long compared = 0;
    for (int deal = 0; deal < kDeals; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        for (int position = 0; position < 32; ++position) {
            RecomputeVision();
            for (int view = 0; view < kViewCount; ++view)
                for (int level = kLevel70; level <= kLevel100; ++level)
                    for (int step = 0; step < gPlayPosition; ++step) {
                        const std::string where = Where(deal, position, view, level, step);
                        PlayStepContext replayed;
                        std::memset(&replayed, 0x55, sizeof replayed);
                        const bool hasCard = SetReplayedStepContext(step, view, level, replayed);
                        ASSERT_EQ(hasCard, SetPlayStepContext(step, view, level)) << where;
                        if (!hasCard) continue;
                        ASSERT_EQ(std::memcmp(&replayed, &gPlayStepContext, sizeof replayed), 0) << where;
                        ExpectVisionCountsAsQueried(replayed, where);
                        ++compared;
                    }
            PlayRandomLegalCard(rng);
        }
    }
    EXPECT_GT(compared, kDeals * 1000L);
}

}  // namespace
