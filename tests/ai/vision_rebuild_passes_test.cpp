// A rebuild leaves out the second pass of the deduction rules when the first
// one left everything it reads as it found it, and a meld family saves the
// level for its possible undoing only when a family before it wrote it. At every step of random deals
// of every variant and rule mix (the computer's own cards, the signal
// conventions, melds), the vision, the card readings and the signal records
// equal, cell by cell, those of the whole rebuild that always runs both passes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/meld_finder.h"
#include "ai/play/play_deductions.h"
#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/meld_declaration.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDeals = 60;
#else
constexpr int kDeals = 300;
#endif

// ---- The whole rebuild, both passes and every save always ----

void ClearDoneFlags() { gSuitBidDeductionDone = gMasterCardDeductionDone = gAuctionDeductionDone = 0; }

// The meld families' cycle saving the level afresh before every family, to
// put it back when the family's change contradicts the level.
void WholeMeldDeductions(int view, int level)
{
    if (level == kLevel100) {
        RunMeldDeductions(view, level);
        return;
    }
    if (!AreMeldsAllowed()) return;
    int counter = 3;
    for (int family = 0; counter > 0; family = (family + 1) % 3) {
        --counter;
        VisionLevelCopy before;
        SaveVisionLevel(view, level, before);
        bool changed = family == 0   ? DeduceAnnouncedMelds(view, level)
                       : family == 1 ? DeduceCarreSuitCounts(view, level)
                                     : DeduceExcludedMelds(view, level);
        if (changed && !IsLevelConsistent(view, level)) {
            RestoreVisionLevel(view, level, before);
            changed = false;
        }
        if (changed) counter = 2;
    }
}

void WholePasses(int view, int level, int lastStep)
{
    ClearDoneFlags();
    if (lastStep >= 0)
        for (int pass = 1; pass <= 2; ++pass) {
            ClearDoneFlags();
            ApplyDeductionRules(view, level, lastStep, pass);
            WholeMeldDeductions(view, level);
        }
    DeduceTakerTrumpLength(view, level);
    DeduceFromSuitBid(view, level, gSuitBidDeductionDone);
    DeduceTakerMasterCards(view, level, gMasterCardDeductionDone);
    DeduceFromCoincheAuction(view, level, gAuctionDeductionDone);
    WholeMeldDeductions(view, level);
}

void WholeUncertainLevels(int view, int lastStep)
{
    CopyVisionLevel(view, kLevel100, kLevel90);
    gDeductionLastStep = lastStep;
    DeduceFromUnannouncedBelote(view, kLevel90);
    WholePasses(view, kLevel90, lastStep);
    DeduceTakerTrumpHonours(view, kLevel90);
    DeduceFromSuitBid(view, kLevel90, 0);
    WholeMeldDeductions(view, kLevel90);
    CopyVisionLevel(view, kLevel90, kLevel70);
    DeduceFromUnannouncedBelote(view, kLevel70);
    WholePasses(view, kLevel70, lastStep);
}

void WholeView(int view)
{
    gVisionLastStep = gPlayPosition - 1;
    BuildCertainLevel(view);
    WholeUncertainLevels(view, gPlayPosition - 1);
}

// The card play's rebuild.
void WholeRebuild()
{
    UpdateFirstSuitBid();
    if (gPlayPosition % 5 != 0) {
        gVisionLastStep = gPlayPosition - 2;
        BuildCertainLevel(kViewCommon);
        WholeUncertainLevels(kViewCommon, gPlayPosition - 2);
        InterpretLastPlayedCard();
    }
    KeepBidMeaningsWhileAuctionStandsStill(true);
    WholeView(kViewCommon);
    WholeView(kViewOwn);
    KeepBidMeaningsWhileAuctionStandsStill(false);
}

TEST(VisionRebuild, EqualsTheWholeRebuildWithBothPassesAtEveryStep)
{
    std::mt19937 rng(20261227);
    for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
        for (int deal = 0; deal < kDeals; ++deal) {
            SetUpDeal(rng, play);
            for (int card = 0; card < 32; ++card) {
                WholeRebuild();
                const VisionOutcome whole = TakeVisionOutcome();
                RecomputeVision();
                const std::string difference = FirstDifference(whole, TakeVisionOutcome());
                ASSERT_TRUE(difference.empty()) << "play " << static_cast<int>(play) << " deal " << deal << " card "
                                                << card << ": " << difference;
                PlayOn(rng, play);
            }
        }
    }
    RestoreDefaults();
}

// Leaves the pattern in the stack below the caller, where the next call's
// temporaries will stand.
[[gnu::noinline, gnu::no_sanitize_address]] void SoilStack(unsigned char pattern)
{
    volatile unsigned char area[4096];
    for (volatile unsigned char& b : area) b = pattern;
}

// The pass keeps the signal records as bytes and compares them with what the
// first pass leaves: cleared records are the same bytes, padding included,
// whatever the records and the stack held before, or a pass that changed
// nothing would be run again.
TEST(VisionRebuild, ClearedSignalRecordsAreTheSameBytesWhateverWasThere)
{
    unsigned char cleared[2][sizeof gSignalRecords];
    const unsigned char patterns[2] = {0x5a, 0xa5};
    for (int i = 0; i < 2; ++i) {
        std::memset(gSignalRecords, patterns[i], sizeof gSignalRecords);
        SoilStack(patterns[i]);
        ClearSignalRecords();
        std::memcpy(cleared[i], gSignalRecords, sizeof gSignalRecords);
    }
    EXPECT_EQ(std::memcmp(cleared[0], cleared[1], sizeof cleared[0]), 0);
    for (const SignalRecord& r : gSignalRecords)
        ASSERT_TRUE(!r.discardSignal && !r.followSignal && r.player == kNoPlayer && r.suit == kNone);
}

}  // namespace
