// Whole deals played by the computer at every seat, over random contracts and
// rule options: every card it chooses is legal, a player who follows or
// discards is never left to the error fallback, and the same deal gives the
// same cards twice.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/play/card_choice.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/belote.h"
#include "engine/card_rules.h"
#include "tests/ai/vision_deal_fixture.h"
#include "tests/engine/game_driver.h"

namespace {

using namespace vision_fixture;

struct DealRun {
    std::vector<int> cards;   // suit * 10 + slot, in play order
    int illegal = 0;
    int fallbacksFollowOrDiscard = 0;
    int followOrDiscardChoices = 0;
    int fallbacks = 0;   // in any situation, with a choice to make
};

DealRun PlayDealByComputer(unsigned seed)
{
    std::mt19937 rng(seed);
    DealRandomCardPlay(rng, RandomOptions(rng));
    DealRun run;
    for (int card = 0; card < 32; ++card) {
        RecomputeVision();
        ChooseComputerCard();
        const int suit = gChosenCardSuit, slot = gChosenCardSlot;
        if (!IsValidSuitAndSlot(suit, slot) || !IsCardAllowed(suit, slot)) {
            ++run.illegal;
            break;
        }
        if (gLegalCardCount > 1)
            for (int i = 0; i < gExplanationCount; ++i)
                if (gExplanationIds[i] == kExplainCardError) ++run.fallbacks;
        if (gLegalCardCount > 1 && (gPlaySituation == kSituationFollowSuit || gPlaySituation == kSituationFreeChoice)) {
            ++run.followOrDiscardChoices;
            if (gExplanationCount == 1 && gExplanationIds[0] == kExplainCardError) ++run.fallbacksFollowOrDiscard;
        }
        const std::uint32_t flags = gChosenCardBeloteCall == kBeloteFirst    ? kFlagBelote
                                    : gChosenCardBeloteCall == kBeloteSecond ? kFlagRebelote
                                                                             : 0;
        run.cards.push_back(suit * 10 + slot);
        if (!PlayCard(suit, slot, flags)) {
            ++run.illegal;
            break;
        }
    }
    return run;
}

// QUORVIN_SOAK_DEALS plays more deals than the default thousand.
TEST(CardRuleListGames, ComputerFollowsAndDiscardsByItsListsInWholeDeals)
{
    const int deals = game_driver::NumberFromEnvironment("QUORVIN_SOAK_DEALS", 1000);
    int choices = 0, fallbacks = 0;
    for (unsigned seed = 1; seed <= static_cast<unsigned>(deals); ++seed) {
        const DealRun first = PlayDealByComputer(seed);
        ASSERT_EQ(first.illegal, 0) << "deal " << seed;
        ASSERT_EQ(first.cards.size(), 32u) << "deal " << seed;
        EXPECT_EQ(first.fallbacksFollowOrDiscard, 0) << "deal " << seed;
        choices += first.followOrDiscardChoices;
        fallbacks += first.fallbacks;
        if (seed % 10 == 0) EXPECT_EQ(PlayDealByComputer(seed).cards, first.cards) << "deal " << seed;
    }
    EXPECT_GT(choices, 5 * deals);
    EXPECT_EQ(fallbacks, 0) << "cards left to the error fallback in " << deals << " deals";
    ::testing::Test::RecordProperty("deals", deals);
}

}  // namespace
