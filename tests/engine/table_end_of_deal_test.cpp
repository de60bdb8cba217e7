// The sounds and result words at the end of a deal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/score_panel.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"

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

// A resumed game replays its comparison silently; otherwise the sound is
// queued for nobody in particular.
TEST(EndOfDeal, ComparisonSoundNotWhileResuming)
{
    const bool soundsOn = gSoundsOn;
    gSoundsOn = true;
    gReviewMode = 0;
    gGameOutcome = kGameGoesOn;
    const std::string file = ::testing::TempDir() + "comparison_sound.wav";
    std::ofstream(file) << "RIFF";
    const std::wstring savedFile = gSoundFiles[16];
    gSoundFiles[16] = std::wstring(file.begin(), file.end());
    ClearSoundQueue();
    gGameResumed = 1;
    PlayComparisonSound();
    EXPECT_EQ(gSoundQueueCount, 0);
    gGameResumed = 0;
    PlayComparisonSound();
    ASSERT_EQ(gSoundQueueCount, 1);
    EXPECT_EQ(gSoundQueue[0].index, 16);
    EXPECT_EQ(gSoundQueue[0].player, kNoPlayer);
    ClearSoundQueue();
    gSoundFiles[16] = savedFile;
    std::remove(file.c_str());
    gSoundsOn = soundsOn;
}

}  // namespace
