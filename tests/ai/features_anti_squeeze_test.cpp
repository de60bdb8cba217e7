// The anti-squeeze signal on random deals: nothing with the option off, and
// with it on the codes and counts agree with the records.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/anti_squeeze_features.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

// Each round draws a position, sets the option at random and rebuilds the features, then compares
// the per-suit tables with the records made in that same build.
TEST(AntiSqueezeFeatures, CodesOnlyWithTheOptionAndConsistentWithTheRecords)
{
    std::mt19937 rng(129);
    for (int deal = 0; deal < 600; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        const bool option = rng() % 2;
        // Set before the build, so that the tables and records checked below belong to this
        // round's setting.
        gRuleAntiSqueezeSignal.current = option;
        feature_fixture::BuildFeatures();
        if (!option) {
            EXPECT_EQ(gAntiSqueezeSignal, 0);
        }
        int count = 0;
        for (int s = 0; s < 4; ++s) {
            EXPECT_GE(gAntiSqueezeSignalCode[s], 0);
            EXPECT_LE(gAntiSqueezeSignalCode[s], 2);
            // Adds one for a suit with a code, whatever the code is: codes 0, 2, 1, 0 give 2, not
            // 3.
            count += gAntiSqueezeSignalCode[s] != 0;
            EXPECT_GE(gAntiSqueezeKeep[s], 0);
            EXPECT_LE(gAntiSqueezeKeep[s], 3);
        }
        EXPECT_EQ(count, gAntiSqueezeSignalCount);
        for (int i = 0; i < gCandidateCount; ++i) {
            const int* f = gCandidateCards[i].field;
            if (!option) {
                EXPECT_EQ(f[kCardFieldAntiSqueezeCode], 0);
                EXPECT_EQ(f[kCardFieldAntiSqueezeEarlier], 0);
            }
            EXPECT_EQ(f[kCardFieldAntiSqueezeCode], gAntiSqueezeSignalCode[f[kCardFieldCardSuit]]);
        }
    }
    // These globals outlive the test, so both go back to zero for the tests that follow in the
    // same program.
    gRuleAntiSqueezeSignal.current = 0;
    gAntiSqueezeSignal = 0;
}

}  // namespace
