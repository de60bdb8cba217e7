// Within a card decision the trick prediction keeps the cards that each side
// of a simulation plays: every prediction asked inside a decision, in any
// order and again, answers as the same prediction asked outside one, at every
// step of random deals of every variant and rule mix, for every card of the
// hand, view, level and setting.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ai/vision/decision_memo.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

struct Ask {
    int view, level, suit, slot, partnerIgnored, ruffs;
};

struct Answer {
    int result, winner, winnerSuit, probable;
    bool operator==(const Answer&) const = default;
};

Answer Predict(const Ask& a)
{
    const int result = PredictTrickWinner(a.view, a.level, gPlayPosition % 5 + 1, gCurrentPlayer, a.suit, a.slot,
                                          gLedSuit, gMasterSuit, gMasterSlot, gTrickMaster, a.partnerIgnored, a.ruffs);
    return {result, gPredictionWinner, gPredictionWinnerSuit, gPredictionProbable};
}

// Every card the player to act holds, legal or not, under every view, level
// and setting.
std::vector<Ask> AllAsks()
{
    std::vector<Ask> asks;
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot) {
            if (gTrueDeal[suit][slot] != gCurrentPlayer) continue;
            for (int view = 0; view < kViewCount; ++view)
                for (int level = kLevel70; level <= kLevel100; ++level)
                    for (int partnerIgnored = 0; partnerIgnored < 2; ++partnerIgnored)
                        for (int ruffs = 0; ruffs < 2; ++ruffs)
                            asks.push_back({view, level, suit, slot, partnerIgnored, ruffs});
        }
    return asks;
}

std::string Describe(const Ask& a)
{
    return "view " + std::to_string(a.view) + " level " + std::to_string(a.level) + " card " +
           std::to_string(a.suit) + "/" + std::to_string(a.slot) + " partner ignored " +
           std::to_string(a.partnerIgnored) + " ruffs " + std::to_string(a.ruffs);
}

// Returns the number of predictions compared; marks the variants met.
long CompareOverDeals(std::uint32_t seed, int deals, Play play, bool (&variants)[4])
{
    std::mt19937 rng(seed);
    long compared = 0;
    for (int deal = 0; deal < deals; ++deal) {
        SetUpDeal(rng, play);
        const int variant = gRuleBeloteType.current;
        if (variant >= 0 && variant < 4) variants[variant] = true;
        for (int card = 0; card < 32; ++card) {
            if (play == Play::Melds) DeclareSomeMelds(rng);
            RecomputeVision();
            CompletePendingVision();
            const std::vector<Ask> asks = AllAsks();
            std::vector<Answer> fresh;
            for (const Ask& a : asks) fresh.push_back(Predict(a));
            {
                const DecisionMemoScope memo;
                // Backwards, then forwards: each kept value is met both
                // before and after the asks that share it.
                for (int round = 0; round < 2; ++round)
                    for (std::size_t n = 0; n < asks.size(); ++n) {
                        const std::size_t i = round == 0 ? asks.size() - 1 - n : n;
                        const Answer kept = Predict(asks[i]);
                        if (kept == fresh[i]) {
                            ++compared;
                            continue;
                        }
                        ADD_FAILURE()
                            << "deal " << deal << " variant " << variant << " trump " << gTrump << " step "
                            << gPlayPosition << " " << Describe(asks[i]) << ": kept " << kept.result << "/"
                            << kept.winner << "/" << kept.winnerSuit << ", fresh " << fresh[i].result << "/"
                            << fresh[i].winner << "/" << fresh[i].winnerSuit;
                        RestoreDefaults();
                        return compared;
                    }
            }
            PlayOn(rng, play);
        }
    }
    RestoreDefaults();
    return compared;
}

TEST(TrickPredictionKept, KeptPredictionsAnswerAsFreshOnesAtEveryStep)
{
    bool variants[4] = {};
    long compared = 0;
    compared += CompareOverDeals(20271201u, 24, Play::Random, variants);
    compared += CompareOverDeals(20271202u, 12, Play::Computer, variants);
    compared += CompareOverDeals(20271203u, 8, Play::Melds, variants);
    EXPECT_GT(compared, 100000);
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(variants[v]) << "variant " << v;
}

}  // namespace
