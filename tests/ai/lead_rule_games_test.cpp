// Whole deals played by the computer at every seat: whoever leads is never
// left to the error fallback, whatever the contract and the hand.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/card_choice.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/belote.h"
#include "engine/card_rules.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// Plays 400 seeded random deals to the end, the computer choosing for whichever seat is to play.
// Each turn rebuilds the vision, chooses a card, checks the reason given if it was a lead, then
// plays that card, so the next choice starts from the new position.
TEST(LeadRuleGames, EveryLeadIsChosenByTheLeadList)
{
    int leads = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 rng(seed * 7919u);
        DealRandomCardPlay(rng, RandomOptions(rng));
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            ChooseComputerCard();
            // A lead with a single legal card is left out, since nothing is chosen there.
            if (gPlaySituation == kSituationLead && gLegalCardCount > 1) {
                ++leads;
                ASSERT_GT(gExplanationCount, 0);
                EXPECT_NE(gExplanationIds[gExplanationCount - 1], kExplainCardError) << "deal " << seed << " card " << card;
            }
            const std::uint32_t flags = gChosenCardBeloteCall == kBeloteFirst    ? kFlagBelote
                                        : gChosenCardBeloteCall == kBeloteSecond ? kFlagRebelote
                                                                                 : 0;
            ASSERT_TRUE(PlayCard(gChosenCardSuit, gChosenCardSlot, flags)) << "deal " << seed << " card " << card;
        }
    }
    // At most 2800 leads can count, seven per deal, as the eighth is a lone card; the floor keeps
    // the test from passing unchecked.
    EXPECT_GT(leads, 2000);
}

}  // namespace
