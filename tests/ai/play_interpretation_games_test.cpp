// Whole games played by the computer at every seat: the program reads every
// card as it is played, leaves the closing steps unread, and a deal written
// to a deal file and read back keeps the readings of its cards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ai/play/play_meanings.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "tests/engine/game_driver.h"

namespace {

struct DealChecks {
    int lastDeal = -1;
    int deals = 0;
    int failures = 0;
    std::string firstFailure;
};

void Fail(DealChecks& c, const std::string& what)
{
    if (c.failures++ == 0) c.firstFailure = what;
}

// At the end of each deal: every card step has a record, no closing step has one.
void CheckDealRecords(void* context)
{
    DealChecks& c = *static_cast<DealChecks*>(context);
    if (!(gReviewMode && !gDealInProgress && gGameInProgress) || gDealNumber == c.lastDeal) return;
    c.lastDeal = gDealNumber;
    if (gPlayStepsRecorded <= 0) return;
    ++c.deals;
    for (int step = 0; step < gPlayStepsRecorded && step < kPlayStepCount; ++step) {
        const std::string where = "deal " + std::to_string(gDealNumber) + " step " + std::to_string(step);
        for (int field = 0; field < kPlayMeaningFieldCount; ++field) {
            const int v = gPlayMeanings[step][field];
            if (step % 5 == 4 && v != kNone) Fail(c, where + ": a closing step has a record");
            if (step % 5 != 4 && (v < 0 || v > 31)) Fail(c, where + ": a value out of 0-31");
        }
        if (step % 5 != 4 && gPlayMeanings[step][kMeaningPlayOutlook] == kNone) Fail(c, where + ": card not read");
    }
}

class PlayInterpretationGames : public ::testing::TestWithParam<int> {};

TEST_P(PlayInterpretationGames, EveryCardIsReadAndTheDealFileKeepsTheReadings)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = GetParam();
    gRuleForcedTakeLast.current = 1;
    gRuleAntiSqueezeSignal.current = 1;
    game_driver::Options o;
    o.moves = game_driver::MoveSource::kFallbackChoosers;
    o.seed = 880u + static_cast<unsigned>(GetParam());
    o.windowShown = false;
    game_driver::Driver driver(o);
    ClearPlayMeanings();
    DealChecks checks;
    ASSERT_TRUE(driver.PlayGames(1, CheckDealRecords, &checks)) << driver.failure();
    EXPECT_EQ(checks.failures, 0) << checks.firstFailure;
    EXPECT_GT(checks.deals, 0);

    // The last deal, as it stands at the end of the game, written and read back.
    ASSERT_GT(gPlayStepsRecorded, 0);
    int played[kPlayStepCount][kPlayMeaningFieldCount];
    std::memcpy(played, gPlayMeanings, sizeof played);
    std::wstring text;
    gCurrentTextSource = &text;
    ASSERT_TRUE(WriteDeal(1, false, false));
    ClearPlayMeanings();
    ReadDeal(1, false);
    ASSERT_GT(gPlayStepsRecorded, 0);
    for (int step = 0; step < gPlayStepsRecorded; ++step)
        for (int f = 0; f < kPlayMeaningFieldCount; ++f)
            ASSERT_EQ(gPlayMeanings[step][f], played[step][f]) << "step " << step << " field " << f;
}

INSTANTIATE_TEST_SUITE_P(Variants, PlayInterpretationGames,
                         ::testing::Values(kClassique, kTournoi, kModerne, kCoinchee));

}  // namespace
