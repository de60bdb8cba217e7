// Discard signals on random deals under every convention: trumps and sure
// winners make no call, the convention in force is in every record, and the
// belote signal is one of its two codes.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/discard_signal_features.h"
#include "ai/play/situation_features.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

// Each round draws a position, a convention and the belote option, builds the features once and
// checks every record against the globals of that build.
TEST(DiscardSignalFeatures, CallsOnlyWithPlainCardsThatAreNoSureWinners)
{
    std::mt19937 rng(1290);
    int calls = 0;
    for (int deal = 0; deal < 600; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        // Gives 0 to 4. Both options are set ahead of the build so that the records reflect them.
        gRuleDiscardSignalConvention.current = static_cast<int>(rng() % 5);
        gRuleSignalByBelote.current = rng() % 2;
        feature_fixture::BuildFeatures();
        for (int i = 0; i < gCandidateCount; ++i) {
            const int* f = gCandidateCards[i].field;
            EXPECT_EQ(f[kCardFieldSignalConvention], gDiscardSignalConvention);
            EXPECT_EQ(f[kCardFieldSuitWorthCall], gSuitWorthCall[f[kCardFieldCardSuit]]);
            const int belote = f[kCardFieldBeloteSignal];
            EXPECT_TRUE(belote == 0 || belote == 5 || belote == 6) << belote;
            // Without an offset the winner field is the first of its three levels, so a card sure
            // at that level alone must already stay silent.
            if (f[kCardFieldIsTrump] || f[kCardFieldIsSureWinner]) {
                EXPECT_EQ(f[kCardFieldSignalKind], 0);
                EXPECT_EQ(f[kCardFieldSignalSuit], kNone);
                EXPECT_EQ(f[kCardFieldCallsPartner], 0);
                EXPECT_EQ(f[kCardFieldCallsWithTop], 0);
            }
            EXPECT_GE(f[kCardFieldSignalKind], 0);
            EXPECT_LE(f[kCardFieldSignalKind], 4);
            // Counts the records that do signal; if none did, the zero checks above would pass
            // without proving anything.
            calls += f[kCardFieldSignalKind] != 0;
        }
        EXPECT_LE(gCallCandidateCount, 4);
    }
    // Later tests in the same program would otherwise inherit the last random settings.
    gRuleDiscardSignalConvention.current = 0;
    gRuleSignalByBelote.current = 0;
    EXPECT_GT(calls, 0);
}

}  // namespace
