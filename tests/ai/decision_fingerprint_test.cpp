// The computer's bids and cards over a fixed set of games of every variant.
// A change to the bidding or the card play that alters any decision changes
// the pinned hash: pin the new one knowingly and say so in the commit message.
#include <gtest/gtest.h>

#include <string>

#include "tests/ai/decision_fingerprint.h"

namespace {

TEST(DecisionFingerprint, FixedGamesGiveThePinnedDecisions)
{
    decision_fingerprint::Fingerprint f;
    std::string failure;
    ASSERT_TRUE(decision_fingerprint::Compute(f, failure)) << failure;
    EXPECT_EQ(f.decisions, 9768);
    EXPECT_EQ(f.hash, 0xc0eae53f5f6081baull) << std::hex << "hash " << f.hash;

    // Played again, the same games give the same decisions.
    decision_fingerprint::Fingerprint again;
    ASSERT_TRUE(decision_fingerprint::Compute(again, failure)) << failure;
    EXPECT_EQ(again.decisions, f.decisions);
    EXPECT_EQ(again.hash, f.hash);
}

}  // namespace
