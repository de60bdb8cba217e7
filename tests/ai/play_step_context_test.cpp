// The step contexts the deduction rules read during a rebuild come from facts
// of the history kept from replay to replay: at every step of random deals of
// every variant and rule mix, for both views and every level, they equal the
// context set afresh, and the counts they read from the vision equal those
// the step queries give over the vision as it stands. They do so too after
// the history was taken back and played otherwise, after a rule or the
// contract changed under the same history (where whether they stood since an
// earlier rebuild is answered as the scan of every step's serial answers it),
// and at every step of computer games with their auctions (the coinchée's
// promised aces).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/play/play_step_context.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/rule_options.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/engine/game_driver.h"
#include "tests/engine/turn_watch.h"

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

// The first step whose kept facts differ from those set afresh, or empty.
std::string FirstKeptFactsDifference()
{
    for (int step = 0; step < gPlayPosition && step < kPlayStepCount; ++step) {
        PlayStepContext replayed;
        std::memset(&replayed, 0x55, sizeof replayed);
        const bool hasCard = SetReplayedStepContext(step, kViewCommon, kLevel90, replayed);
        if (hasCard != SetPlayStepContext(step, kViewCommon, kLevel90)) return "step " + std::to_string(step) + " card";
        if (hasCard && std::memcmp(&replayed, &gPlayStepContext, sizeof replayed) != 0)
            return "step " + std::to_string(step) + " facts";
    }
    return {};
}

// One rule or fact of the contract that the step facts read, changed.
void ChangeOneFactAbove(std::mt19937& rng)
{
    switch (rng() % 5) {
    case 0: gRuleDiscardSignalConvention.current = (gRuleDiscardSignalConvention.current + 1) % 5; break;
    case 1: gRuleNoUndertrumpOnPartner.current = !gRuleNoUndertrumpOnPartner.current; break;
    case 2: gRuleNoOvertrumpOnPartner.current = !gRuleNoOvertrumpOnPartner.current; break;
    case 3: gRuleMustGoHigherInSuit.current = !gRuleMustGoHigherInSuit.current; break;
    default: gContractValue = gContractValue == kNone ? 20 : kNone; break;
    }
}

// Whether the facts stood since each serial counter taken before, up to each
// last step, is answered as the scan of every step's serial answers it.
void ExpectStoodSinceAsTheScan(const std::vector<std::uint64_t>& serials, int deal)
{
    for (const std::uint64_t serial : serials)
        for (int last = -1; last < kPlayStepCount; ++last)
            ASSERT_EQ(HaveStepFactsStoodSince(serial, last), HaveStepFactsStoodSincePlainly(serial, last))
                << "deal " << deal << " position " << gPlayPosition << " serial " << serial << " last step " << last;
}

TEST(PlayStepContext, KeptFactsEqualFreshOnesAfterTheHistoryWasTakenBackOrARuleChanged)
{
    std::mt19937 rng(20261229);
    long rewinds = 0, changes = 0;
    std::vector<std::uint64_t> serials;   // counters taken at the last rebuilds
    for (int deal = 0; deal < kDeals / 3; ++deal) {
        const CardOptions options = RandomOptions(rng);
        const std::mt19937 dealRng = rng;
        DealRandomCardPlay(rng, options);
        std::vector<PlayStep> played;
        while (gPlayPosition < 31) {
            RecomputeVision();
            std::string difference = FirstKeptFactsDifference();
            ASSERT_TRUE(difference.empty()) << "deal " << deal << " position " << gPlayPosition << ": " << difference;
            serials.push_back(GetReplayedStepFactsSerialCounter());
            if (serials.size() > 6) serials.erase(serials.begin());
            ExpectStoodSinceAsTheScan(serials, deal);
            const unsigned roll = rng() % 8;
            if (roll == 0 && !played.empty()) {
                // The same deal again, played up to an earlier card.
                const std::size_t keep = rng() % played.size();
                std::mt19937 again = dealRng;
                DealRandomCardPlay(again, options);
                played.resize(keep);
                for (const PlayStep& card : played) ASSERT_TRUE(PlayCard(card.suit, card.slot, card.flags));
                ++rewinds;
                continue;
            }
            if (roll == 1) {
                const RuleOptions rules = gRuleOptions;
                const int contract = gContractValue;
                ChangeOneFactAbove(rng);
                RecomputeVision();
                ExpectStoodSinceAsTheScan(serials, deal);
                difference = FirstKeptFactsDifference();
                gRuleOptions = rules;
                gContractValue = contract;
                ASSERT_TRUE(difference.empty()) << "deal " << deal << " position " << gPlayPosition
                                                << " changed: " << difference;
                ++changes;
                continue;
            }
            const int before = gPlayPosition;
            PlayRandomLegalCard(rng);
            if (gPlayPosition == before) break;
            played.push_back(gPlayHistory[before]);
        }
    }
    EXPECT_GT(rewinds, kDeals / 3);
    EXPECT_GT(changes, kDeals / 3);
}

// At each new step of computer games, the kept facts equal fresh ones.
TEST(PlayStepContext, KeptFactsEqualFreshOnesAtEveryStepOfComputerGames)
{
    std::uint32_t seed = 20261230;
    for (int variant : {kCoinchee, kCoinchee, kClassique, kTournoi, kModerne}) {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = variant;
        turn_watch::Watch watch(FirstKeptFactsDifference);
        std::string failure;
        ASSERT_TRUE(game_driver::PlayComputerGames(seed++, 1, turn_watch::AtCardStep, &watch, failure)) << failure;
        EXPECT_GT(watch.turns, 100);
        ASSERT_TRUE(watch.failure.empty()) << "variant " << variant << ", " << watch.failure;
    }
    ResetRuleOptionsToDefaults();
}

}  // namespace
