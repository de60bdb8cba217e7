// Fixed arrays keep their bounds, and the second instance gets its path whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/auction.h"
#include "engine/bidding_box.h"
#include "engine/command_states.h"
#include "engine/game_lifecycle.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "tests/engine/engine_fixture.h"

namespace {

TEST(Bounds, AFullSoundQueueDropsTheNewEntry)
{
    ClearSoundQueue();
    const std::string file = std::string(QUORVIN_DATA_DIR) + "/texts/engine.txt";
    gSoundFiles[1] = std::wstring(file.begin(), file.end());
    for (int i = 0; i < 15; ++i) EnqueueSound(1, i % 4);
    EXPECT_EQ(gSoundQueueCount, kSoundQueueCapacity);
    EXPECT_EQ(gSoundQueue[0].player, 0);
    EXPECT_EQ(gSoundQueue[kSoundQueueCapacity - 1].player, (kSoundQueueCapacity - 1) % 4);
    // The queue waits for the head's player only.
    EXPECT_TRUE(IsSoundQueueReadyFor(0));
    EXPECT_FALSE(IsSoundQueueReadyFor(1));
    // A sound without a file is not queued.
    ClearSoundQueue();
    gSoundFiles[2] = L"/no/such/sound.wav";
    EnqueueSound(2, 0);
    EnqueueSound(40, 0);
    EXPECT_EQ(gSoundQueueCount, 0);
    gSoundFiles[1].clear();
    gSoundFiles[2].clear();
}

TEST(Bounds, TheChangedChoiceStackKeepsTwoEntries)
{
    gUserChoiceCount = 0;
    PushUserChoice({1, 0, kHearts, kAce});
    PushUserChoice({1, 1, kHearts, kKing});  // same step: replaces the top
    EXPECT_EQ(gUserChoiceCount, 1);
    PushUserChoice({6, 0, kClubs, kTen});
    PushUserChoice({11, 0, kSpades, kSeven});
    EXPECT_EQ(gUserChoiceCount, kUserChoiceCapacity);
    EXPECT_EQ(gUserChoices[0].step, 1);
    EXPECT_EQ(gUserChoices[1].step, 6);
    gUserChoiceCount = 0;
}

TEST(Bounds, AnAuctionAtTheEndOfTheRecordsCloses)
{
    engine_fixture::ResetEngine(kModerne);
    gBiddingPhase = 1;
    gBidPosition = gBidsRecorded = kBidRecordCount - 2;
    gChosenBid = {kBidPass, kNone};
    RecordChosenBid();
    EXPECT_EQ(gBidPosition, kBidRecordCount - 1);
    RecordChosenBid();  // no room: nothing written past the records
    EXPECT_EQ(gBidPosition, kBidRecordCount - 1);
    CheckEndOfBidding();
    EXPECT_EQ(gBidRecords[kBidRecordCount - 1].code, kBidEndMarker);
    // Records read from a file are checked before the position moves over them.
    gBidRecords[3] = {7, kBidPass, kNone};
    EXPECT_FALSE(ValidateBidRecordRange(0, 5));
    EXPECT_FALSE(ValidateBidRecordRange(0, kBidRecordCount + 3));
}

TEST(SecondInstance, ThePathIsQuoted)
{
    EXPECT_EQ(FormatNewInstanceArguments(L"/home/u/Parties/Donnes de partie 1.qvn", 12),
              L"\"/home/u/Parties/Donnes de partie 1.qvn\" F #12");
    EXPECT_EQ(FormatNewInstanceArguments(L"/tmp/a.qvn", -3), L"\"/tmp/a.qvn\" F #-3");
    EXPECT_EQ(FormatNewInstanceArguments(L"/tmp/odd\"name.qvn", 1), L"");
}

TEST(RuleOptions, OneTableReadByKeys)
{
    EXPECT_EQ(kRuleOptionCount, 62);
    EXPECT_EQ(FindRuleOptionByDealKey(L"Type_de_belote"), 0);
    const int plus2 = FindRuleOptionByDealKey(L"Gain_contrat_plus_2");
    ASSERT_GE(plus2, 0);
    EXPECT_EQ(kRuleOptionTable[plus2].boolOption, &gRuleContractPlus2);
    EXPECT_EQ(FindRuleOptionBySettingsKey(L"Sous-coupe obligatoire"), FindRuleOptionByDealKey(L"Souscoupe_obligatoire"));
    EXPECT_EQ(FindRuleOptionByDealKey(L"Nope"), -1);
    // Deal-key order, and both kinds counted as declared.
    int ints = 0;
    for (int i = 0; i < kRuleOptionCount; ++i) {
        if (i > 0) EXPECT_LT(kRuleOptionTable[i - 1].dealKeyNumber, kRuleOptionTable[i].dealKeyNumber);
        ints += kRuleOptionTable[i].kind == kRuleOptionInt;
    }
    EXPECT_EQ(ints, 14);
    // Copies: clamps, backup and the change test.
    ResetRuleOptionsToDefaults();
    EXPECT_EQ(HaveRuleOptionsChanged(), 0);
    SetRuleOptionValue(0, kRuleCopyCurrent, 9);
    EXPECT_EQ(gRuleBeloteType.current, 3);
    RestoreRuleOptionsFromBackup();
    EXPECT_EQ(gRuleBeloteType.current, 0);
    // A missing "Total_classique" takes the preference; "Niveau_carte" its constant.
    gRuleTargetClassic.preference = 1500;
    EXPECT_EQ(GetRuleOptionDealDefault(FindRuleOptionByDealKey(L"Total_classique")), 1500);
    EXPECT_EQ(GetRuleOptionDealDefault(FindRuleOptionByDealKey(L"Niveau_carte")), 3);
    ResetRuleOptionsToDefaults();
}

}  // namespace
