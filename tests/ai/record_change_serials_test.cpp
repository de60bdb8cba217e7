// The deduction walks, the triggers' kept answers and the steps' records they
// read take the card readings as standing without comparing them while no
// change of the steps they read was noted since. At every step of random
// deals of every variant and kind of play, with records changed by hand and
// put back, every such judgement equals the byte compare of the records and
// the rebuilt vision stays that of the plain walk; and every writer of the
// records (the reading of a played card, a game restore, a deal read) notes
// what it wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "ai/play/play_deductions.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDeals = 12;
#else
constexpr int kDeals = 60;
#endif

// The rebuild with the walks kept equals that of the plain walk.
void ExpectTheRebuildOfThePlainWalk(const char* when, int deal)
{
    UsePlainDeductionWalk(true);
    RecomputeVision();
    UsePlainDeductionWalk(false);
    const VisionOutcome plain = TakeVisionOutcome();
    RecomputeVision();
    const std::string difference = FirstDifference(plain, TakeVisionOutcome());
    EXPECT_TRUE(difference.empty()) << when << " deal " << deal << " position " << gPlayPosition << ": "
                                    << difference;
}

void ExpectNoMismatch(const char* when, int deal)
{
    ASSERT_EQ(GetRecordJudgementCheck().mismatches, 0) << when << " deal " << deal << " position " << gPlayPosition;
}

// An earlier record changed by hand, noted as its writers note.
void ChangeARecord(std::mt19937& rng)
{
    const int changed = static_cast<int>(rng() % static_cast<unsigned>(gPlayPosition - 1));
    gPlayMeanings[changed][rng() % kPlayMeaningFieldCount] = static_cast<int>(rng() % 26);
    NotePlayMeaningsWritten(changed, changed);
}

// The deal kept, a record changed, and the deal put back as a game restore
// does (which leaves the deal at its start, for a replay).
void ChangeAndRestore(std::mt19937& rng)
{
    SaveCountingDealSnapshot();
    ChangeARecord(rng);
    RecomputeVision();
    RestoreCountingDealSnapshot();
}

// The deal written, a record changed, and the deal read back.
void ChangeAndReadBack(std::mt19937& rng)
{
    std::wstring text;
    gCurrentTextSource = &text;
    ASSERT_TRUE(WriteDeal(1, false, false));
    ChangeARecord(rng);
    RecomputeVision();
    const bool counterClockwise = gCounterClockwise;
    ReadDeal(1, false);
    // The deals of these tests know one direction of play.
    gCounterClockwise = counterClockwise;
}

TEST(RecordChangeSerials, RecordsJudgedStandingWithoutACompareCompareEqual)
{
    std::mt19937 rng(20261234);
    CheckRecordJudgements(true);
    long restores = 0, reads = 0, changes = 0;
    for (int variant = 0; variant < 4; ++variant) {
        for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
            if (play == Play::Melds && (variant == 1 || variant == 3)) continue;
            for (int deal = 0; deal < kDeals / 4; ++deal) {
                DealSetUp setUp;
                setUp.variant = variant;
                SetUpDeal(rng, play, setUp);
                // The deal ends with a restore or a read: what follows is the
                // engine's, which the deals of these tests do not hold.
                const int endAt = 2 + static_cast<int>(rng() % 27);
                while (true) {
                    RecomputeVision();
                    ASSERT_TRUE(AreNotedPlayMeaningsCurrent()) << "played, deal " << deal;
                    ExpectNoMismatch("played", deal);
                    if (gPlayPosition >= 2 && rng() % 4 == 0) {
                        // The records changed by hand, read, and put back.
                        int kept[kPlayStepCount][kPlayMeaningFieldCount];
                        std::memcpy(kept, gPlayMeanings, sizeof kept);
                        ChangeARecord(rng);
                        RecomputeVision();
                        ExpectNoMismatch("changed", deal);
                        std::memcpy(gPlayMeanings, kept, sizeof kept);
                        NotePlayMeaningsWritten();
                        RecomputeVision();
                        ExpectNoMismatch("put back", deal);
                        ExpectTheRebuildOfThePlainWalk("put back", deal);
                        ++changes;
                    }
                    if (gPlayPosition >= endAt) break;
                    const int before = gPlayPosition;
                    PlayOn(rng, play);
                    ASSERT_NE(gPlayPosition, before);
                }
                // Each writer of the records notes what it wrote.
                if (deal % 2 == 0) {
                    ChangeAndRestore(rng);
                    ASSERT_TRUE(AreNotedPlayMeaningsCurrent()) << "restored, deal " << deal;
                    ++restores;
                } else {
                    ChangeAndReadBack(rng);
                    ASSERT_TRUE(AreNotedPlayMeaningsCurrent()) << "read back, deal " << deal;
                    ++reads;
                }
            }
        }
    }
    const RecordJudgementCheck check = GetRecordJudgementCheck();
    CheckRecordJudgements(false);
    RestoreDefaults();
    EXPECT_GE(restores, kDeals / 2);
    EXPECT_GE(reads, kDeals / 2);
    EXPECT_GT(changes, kDeals * 2L);
    EXPECT_GT(check.judged, kDeals * 200L);
}

}  // namespace
