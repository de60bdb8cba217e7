// The decision-wide situation values reach every candidate record: written
// into the first record and copied from it to the others in blocks, they
// leave every record with the same value in each field written and every
// other field as it was, at every step of random deals of every variant and
// rule mix.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/situation_features.h"
#include "ai/vision/vision_rebuild.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// A value no feature takes, distinct for every record and field.
int Sentinel(int record, int field) { return 0x5A000000 + field * kMaxCandidates + record; }

// The first field where the copy went wrong, or "" when each field is either
// written alike into every record (the first record's value no longer its
// mark) or left as it was in every record.
std::string CheckCopy()
{
    for (int field = 0; field < kCardFieldCount; ++field) {
        bool untouched = true, alike = gCandidateCards[0].field[field] != Sentinel(0, field);
        for (int i = 0; i < gCandidateCount; ++i) {
            const int v = gCandidateCards[i].field[field];
            untouched = untouched && v == Sentinel(i, field);
            alike = alike && v == gCandidateCards[0].field[field];
        }
        if (!untouched && !alike) return "field " + std::to_string(field);
    }
    return "";
}

TEST(SituationCopy, EveryRecordTakesTheSameSituationFieldsAndNoOthers)
{
    std::mt19937 rng(20271210u);
    int variantsSeen[4] = {};
    int written = 0;
    PlayDealsThrough(rng, 40, {Play::Computer, Play::Melds, Play::Random}, variantsSeen, [&](int deal, Play) {
        RecomputeVision();
        ChooseComputerCard();
        const StepCard chosen{gChosenCardSuit, gChosenCardSlot, gChosenCardBeloteCall};
        for (int i = 0; i < gCandidateCount; ++i)
            for (int field = 0; field < kCardFieldCount; ++field) gCandidateCards[i].field[field] = Sentinel(i, field);
        CopySituationIntoCandidates();
        EXPECT_EQ(CheckCopy(), "") << "deal " << deal << " variant " << gRuleBeloteType.current << " step "
                                   << gPlayPosition << " records " << gCandidateCount;
        written += gCandidateCount > 1;
        return chosen;
    });
    EXPECT_GT(written, 500);
    for (int v = 0; v < 4; ++v) EXPECT_GT(variantsSeen[v], 0) << "variant " << v;
}

}  // namespace
