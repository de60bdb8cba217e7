// At a trick's end the engine leaves the views' rebuild to their first reader.
// At every trick end of random and computer-played deals of every variant and
// rule mix, the views a reader then gets, and those of the next step, equal,
// cell by cell with the card readings and signal records, what the rebuild at
// once gives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "ai/play/card_choice.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_interpretation.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/deal_model.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDeals = 60;
#else
constexpr int kDeals = 300;
#endif

using Outcome = VisionOutcome;

Outcome Take() { return TakeVisionOutcome(); }

void Restore(const Outcome& o)
{
    std::memcpy(gPlayMeanings, o.meanings, sizeof o.meanings);
    NotePlayMeaningsWritten();
    std::memcpy(gSignalRecords, o.signals, sizeof o.signals);
}

bool Same(const Outcome& a, const Outcome& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void StandAt(int position)
{
    gPlayPosition = position;
    UpdateTrickState();
}

// From the trick end just before the current position: the outcomes at the
// trick end (as a reader sees it) and at the next step.
struct TwoSteps {
    Outcome trickEnd, next;
};

TwoSteps RebuildAcrossTrickEnd(bool deferred, bool readAtTrickEnd)
{
    const int next = gPlayPosition;
    TwoSteps t;
    StandAt(next - 1);
    if (deferred) RecomputeVisionForLaterReaders();
    else RecomputeVision();
    if (readAtTrickEnd) CompletePendingVision();
    t.trickEnd = Take();
    StandAt(next);
    RecomputeVision();
    t.next = Take();
    return t;
}

TEST(VisionTrickEnd, ViewsRebuiltOnDemandEqualTheRebuildAtOnce)
{
    std::mt19937 rng(20261228);
    long trickEnds = 0;
    for (const bool computer : {false, true}) {
        for (int deal = 0; deal < kDeals; ++deal) {
            CardOptions o = RandomOptions(rng);
            if (computer) o.cardPlayLevel = 2 + static_cast<int>(rng() % 2);
            DealRandomCardPlay(rng, o);
            ClearPlayMeanings();
            for (int card = 0; card < 32; ++card) {
                if (gPlayPosition > 0 && gPlayPosition % 5 == 0) {
                    const Outcome before = Take();
                    const TwoSteps atOnce = RebuildAcrossTrickEnd(false, false);
                    Restore(before);
                    const TwoSteps read = RebuildAcrossTrickEnd(true, true);
                    Restore(before);
                    const TwoSteps unread = RebuildAcrossTrickEnd(true, false);
                    const std::string where = "deal " + std::to_string(deal) + " position " + std::to_string(gPlayPosition);
                    ASSERT_TRUE(Same(atOnce.trickEnd, read.trickEnd)) << where;
                    ASSERT_TRUE(Same(atOnce.next, read.next)) << where;
                    ASSERT_TRUE(Same(atOnce.next, unread.next)) << where;
                    ++trickEnds;
                } else {
                    RecomputeVision();
                }
                if (computer) PlayComputerCard(rng);
                else PlayRandomLegalCard(rng);
            }
        }
    }
    EXPECT_EQ(trickEnds, 2L * kDeals * 7);
}

}  // namespace
