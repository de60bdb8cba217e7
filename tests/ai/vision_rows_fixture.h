// Hand-built vision tables for the query tests: every cell empty (no card),
// bounds 0..8, the card play under way with South to move at the start of a
// trick, and helpers to write rows and bounds.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "ai/vision/play_replay.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/settings_keys.h"

namespace vision_rows {

constexpr int U = kCellUnknown;   // unknown, nobody excluded
constexpr int X0 = U + 1, X1 = U + 2, X2 = U + 4, X3 = U + 8;
constexpr int N = kCellNoCard;

class VisionRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int v = 0; v < kViewCount; ++v)
            for (int l = 0; l < kLevelSlots; ++l)
                for (int s = 0; s < 4; ++s) {
                    for (int k = 0; k < 10; ++k) gVisionTable[v][l][s][k] = N;
                    for (int p = 0; p < 4; ++p) {
                        gVisionMinCount[v][l][p][s] = 0;
                        gVisionMaxCount[v][l][p][s] = 8;
                        gVisionExactCount[v][l][p][s] = -1;
                    }
                }
        std::memset(gPlayHistory, 0, sizeof gPlayHistory);
        std::memset(gPlayedCountBySuit, 0, sizeof gPlayedCountBySuit);
        for (auto& suit : gCardPlayedAtStep)
            for (int& step : suit) step = -1;
        gCounterClockwise = true;
        gBiddingPhase = 0;
        gCardPlayPhase = 1;
        gPlayPosition = 0;
        gTrump = kHearts;
        gTaker = kSouth;
        gTakerPartner = kNorth;
        gTakerTeam = 0;
        gLedSuit = gMasterSuit = gMasterSlot = kNone;
        gTrickMaster = kSouth;
        for (int p = 0; p < 4; ++p) gHandSize[p] = 8;
        for (int s = 0; s < 4; ++s) gSuitCardsInHands[s] = 8;
        SetPlayerToAct(kSouth);
    }
    // Writes a row in every view and level from slot 0 up.
    static void SetRowEverywhere(int suit, std::initializer_list<int> cells)
    {
        for (int v = 0; v < kViewCount; ++v)
            for (int l = 0; l < kLevelSlots; ++l) SetRow(v, l, suit, cells);
    }
    static void SetRow(int view, int level, int suit, std::initializer_list<int> cells)
    {
        int k = 0;
        for (int c : cells) gVisionTable[view][level][suit][k++] = c;
    }
    // Bounds of one player and suit in every view and level.
    static void SetBounds(int p, int suit, int min, int max)
    {
        for (int v = 0; v < kViewCount; ++v)
            for (int l = 0; l < kLevelSlots; ++l) {
                gVisionMinCount[v][l][p][suit] = min;
                gVisionMaxCount[v][l][p][suit] = max;
            }
    }
};

}  // namespace vision_rows
