// The sounds and result words at the end of a deal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/score_panel.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "platform/system/sound.h"
#include "tests/engine/game_driver.h"

namespace {

struct EndCase {
    int takerTeam;
    int result;
    int lastTrickBonus;
    int opponentTricks;
    int gameOutcome;
    bool replay;
    int sound;
    int word;
};

const EndCase kEndCases[] = {
    {kTeamNorthSouth, kDealMade, 10, 3, kGameGoesOn, false, 3, 32001},
    {kTeamNorthSouth, kDealMade, 100, 0, kGameGoesOn, false, 4, 32007},   // made capot
    {kTeamNorthSouth, kDealDown, 0, 5, kGameGoesOn, false, 5, 32004},
    {kTeamNorthSouth, kDealLitige, 10, 4, kGameGoesOn, false, 6, 32005},
    {kTeamEastWest, kDealMade, 10, 2, kGameGoesOn, false, 8, 32001},
    {kTeamEastWest, kDealDown, 0, 6, kGameGoesOn, false, 10, 32004},
    {kTeamEastWest, kDealMade, 10, 2, 1, false, 12, 32001},               // East-West won the game
    {kTeamNorthSouth, kDealMade, 10, 2, 0, false, 7, 32001},
    {kTeamNorthSouth, kDealMade, 10, 2, 0, true, 3, 32001},               // a replay: the deal's own sound
};

TEST(EndOfDeal, SoundAndResultWordByResult)
{
    for (const EndCase& c : kEndCases) {
        gPlayPosition = kPlayStepCount;
        gTakerTeam = c.takerTeam;
        gDealResult = c.result;
        gLastTrickBonus[c.takerTeam] = c.lastTrickBonus;
        gLastTrickBonus[1 - c.takerTeam] = 0;
        gTricksWon[1 - c.takerTeam] = c.opponentTricks;
        gTricksWon[c.takerTeam] = 8 - c.opponentTricks;
        gGameOutcome = c.gameOutcome;
        gDealIsReplay = c.replay;
        EXPECT_EQ(GetEndOfDealSound(false), c.sound) << c.result << " " << c.takerTeam;
        EXPECT_EQ(GetDealResultWordId(), c.word);
    }
    EXPECT_EQ(GetEndOfDealSound(true), 13);
    gPlayPosition = 12;
    EXPECT_EQ(GetEndOfDealSound(false), -1);
    gPlayPosition = 0;
    gDealIsReplay = 0;
    gGameOutcome = kGameGoesOn;
}

TEST(EndOfDeal, ComparisonSound)
{
    gGameOutcome = kGameGoesOn;
    gMatchTotalsBefore[0] = gMatchTotalsBefore[1] = 100;
    gMatchTotals[0] = 110, gMatchTotals[1] = 100;
    EXPECT_EQ(GetComparisonSound(), 14);
    gMatchTotals[0] = 100, gMatchTotals[1] = 120;
    EXPECT_EQ(GetComparisonSound(), 15);
    gMatchTotals[1] = 100;
    EXPECT_EQ(GetComparisonSound(), 16);
    gGameOutcome = 0;
    gMatchTotals[0] = 130;
    EXPECT_EQ(GetComparisonSound(), 17);
    gMatchTotals[1] = 140;
    EXPECT_EQ(GetComparisonSound(), 18);
    gMatchTotals[1] = 130;
    EXPECT_EQ(GetComparisonSound(), 19);
    gGameOutcome = kGameGoesOn;
    gMatchTotals[0] = gMatchTotals[1] = gMatchTotalsBefore[0] = gMatchTotalsBefore[1] = 0;
}

// Only a comparison replay ends with the sound; a resumed game replays its
// comparison silently; otherwise the sound is queued for nobody in particular.
TEST(EndOfDeal, ComparisonSoundNotWhileResuming)
{
    const bool soundsOn = gSoundsOn;
    gSoundsOn = true;
    gReviewMode = 0;
    gGameOutcome = kGameGoesOn;
    const std::string file = ::testing::TempDir() + "comparison_sound_" + std::to_string(getpid()) + ".wav";
    std::ofstream(file) << "RIFF";
    const std::wstring savedFile = gSoundFiles[16];
    gSoundFiles[16] = std::wstring(file.begin(), file.end());
    ClearSoundQueue();
    gComparisonRunning = 0;
    PlayComparisonSound();
    EXPECT_EQ(gSoundQueueCount, 0);
    gComparisonRunning = 1;
    gGameResumed = 1;
    PlayComparisonSound();
    EXPECT_EQ(gSoundQueueCount, 0);
    gGameResumed = 0;
    // The replay ends in review at full speed, which silences the other sounds.
    gReviewMode = 1;
    const int speed = gPlaySpeed;
    gPlaySpeed = 2;
    PlayComparisonSound();
    gPlaySpeed = speed;
    gReviewMode = 0;
    gComparisonRunning = 0;
    ASSERT_EQ(gSoundQueueCount, 1);
    EXPECT_EQ(gSoundQueue[0].index, 16);
    EXPECT_EQ(gSoundQueue[0].player, kNoPlayer);
    ClearSoundQueue();
    gSoundFiles[16] = savedFile;
    std::remove(file.c_str());
    gSoundsOn = soundsOn;
}

}  // namespace

namespace {

// One stand-in file for the sound slots first to last, the others silent.
class StandInSounds {
public:
    // One file per test and process: the tests, and other builds of them, may
    // run side by side in other processes.
    StandInSounds(int first, int last)
        : file_(::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(getpid()) + ".wav")
    {
        std::ofstream(file_) << "RIFF";
        for (int slot = 0; slot < kSoundSlotCount; ++slot) {
            saved_[slot] = gSoundFiles[slot];
            gSoundFiles[slot] = slot >= first && slot <= last ? std::wstring(file_.begin(), file_.end()) : L"";
        }
    }
    ~StandInSounds()
    {
        for (int slot = 0; slot < kSoundSlotCount; ++slot) gSoundFiles[slot] = saved_[slot];
        std::remove(file_.c_str());
    }

private:
    std::string file_;
    std::wstring saved_[kSoundSlotCount];
};

// The sounds queued since the deal started, taken from the queue after
// every message (the sound tick is stopped, so nothing plays them).
struct DealSounds {
    bool inDeal = false;
    std::vector<int> queued;
    int deals = 0, voidDeals = 0, comparisons = 0;
    std::vector<std::string> faults;
};

void WatchDealSounds(void* context)
{
    DealSounds& w = *static_cast<DealSounds*>(context);
    if (gDealInProgress && !w.inDeal) w.queued.clear();
    for (int i = 0; i < gSoundQueueCount; ++i) w.queued.push_back(gSoundQueue[i].index);
    ClearSoundQueue();
    if (!gDealInProgress && w.inDeal && gReviewMode) {
        ++w.deals;
        const bool voidDeal = gTaker == kAllPassed;
        const bool comparison = gComparisonDone && gDealIsReplay;
        if (voidDeal) ++w.voidDeals;
        if (comparison) ++w.comparisons;
        // The comparison replay ends in review at full speed: only its own sound.
        const int expected = comparison ? GetComparisonSound() : voidDeal ? 13 : GetEndOfDealSound(false);
        if (w.queued != std::vector<int>{expected}) {
            std::string got;
            for (int s : w.queued) got += " " + std::to_string(s);
            w.faults.push_back("deal " + std::to_string(gDealNumber) + " expected " + std::to_string(expected) +
                               ", queued" + got);
        }
    }
    w.inDeal = gDealInProgress != 0;
}

// A sound device whose sounds never end: a sound tick left running by an
// earlier test can start the queue's head but never move the queue on, so
// the watch still finds every queued sound.
const SoundDevice kEndlessDevice = {
    [] { return true; },
    [](const std::string&, SoundKind) { return 1; },
    [](int, bool) { return true; },
    [](int) { return true; },
    [](int) {},
    [](int) {},
};

// Whole games at normal speed (at full speed a deal's review would silence
// its sounds), the sounds of every deal's end collected.
DealSounds PlayGamesWatchingSounds(int games, int comparisonMode)
{
    ResetRuleOptionsToDefaults();
    game_driver::Options o;
    o.seed = 31;
    o.veryFast = false;
    game_driver::Driver driver(o);
    const StandInSounds sounds(3, 19);
    KillTimer(gMainWindow, kTimerSoundTick);
    SetSoundDevice(&kEndlessDevice);
    gSoundsOn = true;
    gComparisonMode = comparisonMode;
    DealSounds watch;
    EXPECT_TRUE(driver.PlayGames(games, WatchDealSounds, &watch)) << driver.failure();
    gComparisonMode = 0;
    gSoundsOn = false;
    ClearSoundQueue();
    SetSoundDevice(nullptr);
    StartTimers();
    for (const std::string& f : watch.faults) ADD_FAILURE() << f;
    return watch;
}

// Played deals and passed-out deals alike end with exactly one sound, and
// no comparison sound without a comparison.
TEST(EndOfDeal, EveryDealEndsWithOneSound)
{
    const DealSounds watch = PlayGamesWatchingSounds(2, 0);
    EXPECT_GT(watch.deals, watch.voidDeals);
    EXPECT_GT(watch.voidDeals, 0);
    EXPECT_EQ(watch.comparisons, 0);
}

// In comparison mode each deal is replayed by the computer, and the replay
// ends with the comparison sound of the match totals.
TEST(EndOfDeal, EveryComparisonReplayEndsWithTheComparisonSound)
{
    const DealSounds watch = PlayGamesWatchingSounds(1, 1);
    EXPECT_GT(watch.comparisons, 0);
}

}  // namespace
