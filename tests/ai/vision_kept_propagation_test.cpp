// The propagation kept for a level that is built again and again: it gives
// back the kept result only while nothing the propagation reads has changed.
#include <gtest/gtest.h>

#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

namespace {

void SetAuctionInputs()
{
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    gCurrentPlayer = 0;
    for (int i = 0; i < 4; ++i) {
        gHandSize[i] = 5;
        gSuitCardsInHands[i] = 8;
    }
}

void SetCardPlayInputs()
{
    SetAuctionInputs();
    gBiddingPhase = 0;
    gCardPlayPhase = 1;
}

// The certain level as an auction starts it: every dealt card open to every
// player, every count between 0 and 8.
void SetOpenLevel(int view)
{
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k) gVisionTable[view][kLevel100][s][k] = k >= kTrumpNineSlot ? kCellNoCard : kCellUnknown;
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s) {
            gVisionExactCount[view][kLevel100][p][s] = -1;
            gVisionMinCount[view][kLevel100][p][s] = 0;
            gVisionMaxCount[view][kLevel100][p][s] = 8;
        }
}

TEST(KeptPropagation, GivesBackOnlyWhatTheSameInputsGive)
{
    struct Case {
        const char* name;
        void (*inputs)();       // before the kept call and the checked one
        void (*change)(int);    // before the checked one only, on its view
        int view;
    } cases[] = {
        {"nothing", SetAuctionInputs, [](int) {}, kViewCommon},
        {"a hand size", SetAuctionInputs, [](int) { gHandSize[2] = 8; }, kViewCommon},
        {"a cell", SetAuctionInputs, [](int v) { gVisionTable[v][kLevel100][kHearts][kAce] = 1; }, kViewCommon},
        {"a bound", SetAuctionInputs, [](int v) { gVisionMinCount[v][kLevel100][3][kSpades] = 2; }, kViewCommon},
        {"the hands the view sees", SetAuctionInputs, [](int) {}, kViewOwn},
        {"the phase", SetAuctionInputs,
         [](int) {
             gBiddingPhase = 0;
             gCardPlayPhase = 1;
             for (int s = 0; s < 4; ++s) gSuitCardsInHands[s] = 2;
         },
         kViewCommon},
        {"the cards left in a suit", SetCardPlayInputs, [](int) { gSuitCardsInHands[kClubs] = 3; }, kViewCommon},
    };
    for (const Case& c : cases) {
        c.inputs();
        SetOpenLevel(kViewCommon);
        PropagateRecurringLevel(kViewCommon, kLevel100);
        VisionLevelCopy kept;
        SaveVisionLevel(kViewCommon, kLevel100, kept);

        c.inputs();
        SetOpenLevel(c.view);
        c.change(c.view);
        VisionLevelCopy start, expected;
        SaveVisionLevel(c.view, kLevel100, start);
        PropagateVision(c.view, kLevel100);
        SaveVisionLevel(c.view, kLevel100, expected);
        // A change must matter, or its case would prove nothing.
        EXPECT_EQ(IsVisionLevelAsSaved(c.view, kLevel100, kept), &c == &cases[0]) << c.name;
        RestoreVisionLevel(c.view, kLevel100, start);
        PropagateRecurringLevel(c.view, kLevel100);
        EXPECT_TRUE(IsVisionLevelAsSaved(c.view, kLevel100, expected)) << c.name;
    }
}

}  // namespace
