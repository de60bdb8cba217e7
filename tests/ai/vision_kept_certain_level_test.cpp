// Within one rebuild the common view's certain level, built to read the card
// just played, serves again for the common view's own rebuild, and what the
// first replay read from the history serves every view's replay after it. At every step of random
// deals of every variant and rule mix (random and computer cards, melds), the
// vision, the card readings, the signal records, the play statistics and the
// meld marks equal, field by field, those of a rebuild that builds every level
// afresh and replays the history for each view.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/meld_finder.h"
#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/meld_declaration.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDealsPerKind = 6;
#else
constexpr int kDealsPerKind = 30;
#endif

// The card play's rebuild with every certain level built and every replay
// counted.
void PlainRebuild()
{
    UpdateFirstSuitBid();
    if (gPlayPosition % 5 != 0) {
        gVisionLastStep = gPlayPosition - 2;
        BuildCertainLevel(kViewCommon);
        DeriveUncertainLevels(kViewCommon, gPlayPosition - 2);
        InterpretLastPlayedCard();
    }
    KeepBidMeaningsWhileAuctionStandsStill(true);
    RebuildView(kViewCommon);
    RebuildView(kViewOwn);
    KeepBidMeaningsWhileAuctionStandsStill(false);
}

// Everything a rebuild leaves that a reader may look at, as named byte blocks.
struct Block {
    const char* name;
    const void* at;
    std::size_t size;
};
const Block kBlocks[] = {
    {"cells", gVisionTable, sizeof gVisionTable},
    {"exact counts", gVisionExactCount, sizeof gVisionExactCount},
    {"minimums", gVisionMinCount, sizeof gVisionMinCount},
    {"maximums", gVisionMaxCount, sizeof gVisionMaxCount},
    {"card readings", gPlayMeanings, sizeof gPlayMeanings},
    {"played by suit", gPlayedCountBySuit, sizeof gPlayedCountBySuit},
    {"plain aces played", gPlainAcesPlayed, sizeof gPlainAcesPlayed},
    {"leads by suit", gLeadCountBySuit, sizeof gLeadCountBySuit},
    {"suit leads", gSuitLeadCount, sizeof gSuitLeadCount},
    {"player leads", gPlayerLeadCount, sizeof gPlayerLeadCount},
    {"aces led", gAcesLed, sizeof gAcesLed},
    {"failures to follow", gFailedToFollowCount, sizeof gFailedToFollowCount},
    {"off-suit plays", gOffSuitPlayCount, sizeof gOffSuitPlayCount},
    {"follows by suit", gFollowedCountBySuit, sizeof gFollowedCountBySuit},
    {"first leads", gFirstLeadStep, sizeof gFirstLeadStep},
    {"last trump lead", &gLastTrumpLeadStep, sizeof gLastTrumpLeadStep},
    {"last lead by another", &gLastLeadByOtherStep, sizeof gLastLeadByOtherStep},
    {"steps of the cards", gCardPlayedAtStep, sizeof gCardPlayedAtStep},
    {"step replayed last", &gReplayedStep, sizeof gReplayedStep},
    {"meld card marks", gMeldCardMarked, sizeof gMeldCardMarked},
    {"melds placed", gMeldApplied, sizeof gMeldApplied},
    {"melds placed in the own view", gMeldAppliedOwnView, sizeof gMeldAppliedOwnView},
    {"sequence rank marks", gSequenceRankMarks, sizeof gSequenceRankMarks},
    {"meld candidate count", &gMeldCandidateCount, sizeof gMeldCandidateCount},
    {"meld candidates", gMeldCandidates, sizeof gMeldCandidates},
    {"aces promised left", gPromisedAcesLeft, sizeof gPromisedAcesLeft},
    {"tens promised left", gPromisedTensLeft, sizeof gPromisedTensLeft},
};

struct Outcome {
    std::string bytes[sizeof kBlocks / sizeof kBlocks[0]];
    SignalRecord signals[kPlayStepCount];
};

Outcome Take()
{
    Outcome o;
    for (std::size_t i = 0; i < sizeof kBlocks / sizeof kBlocks[0]; ++i)
        o.bytes[i].assign(static_cast<const char*>(kBlocks[i].at), kBlocks[i].size);
    for (int i = 0; i < kPlayStepCount; ++i) o.signals[i] = gSignalRecords[i];
    return o;
}

std::string FirstDifference(const Outcome& a, const Outcome& b)
{
    for (std::size_t i = 0; i < sizeof kBlocks / sizeof kBlocks[0]; ++i)
        if (a.bytes[i] != b.bytes[i]) return kBlocks[i].name;
    return FirstSignalDifference(a.signals, b.signals);
}

TEST(VisionKeptCertainLevel, EqualsTheRebuildOfEveryLevelAtEveryStep)
{
    std::mt19937 rng(20261228);
    CheckEveryStepOfEveryVariantAndKind(rng, kDealsPerKind, [](int card) {
        // Every other step the rebuild follows the one of the step before
        // with no plain rebuild between them.
        Outcome plain, kept;
        if (card % 2 == 0) {
            PlainRebuild();
            plain = Take();
            RecomputeVision();
            kept = Take();
        } else {
            RecomputeVision();
            kept = Take();
            PlainRebuild();
            plain = Take();
        }
        return FirstDifference(plain, kept);
    });
}

}  // namespace
