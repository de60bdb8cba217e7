// Leaving the step speed when a review has nothing left to step through.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/auction.h"
#include "engine/bidding_box.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/deal_file_state.h"
#include "files/view_options.h"

namespace {

TEST(LeaveStepSpeed, OnlyAStepReviewOfATakenDealThatSouthPlaysHidden)
{
    // The first two rows meet all the conditions and differ in run alone: false leaves the review
    // paused at the new speed. In the third the speed is already 1, so even run = false does not
    // pause it. The last three each break one condition and must stay at 0.
    const struct {
        const char* name;
        int speed;
        int taker;
        bool allHands;
        bool southByComputer;
        bool run;
        int speedAfter;
        int pausedAfter;
    } kCases[] = {
        {"goes on at once", 0, kEast, false, false, true, 1, 0},
        {"goes on paused", 0, kEast, false, false, false, 1, 1},
        {"not stepping", 1, kEast, false, false, false, 1, 0},
        {"every player passed", 0, kAllPassed, false, false, true, 0, 0},
        {"all hands shown", 0, kEast, true, false, true, 0, 0},
        {"South played by the computer", 0, kEast, false, true, true, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gPlaySpeed = c.speed;
        // Starts unpaused, so a 1 afterwards can come only from the call.
        gPaused = 0;
        gTaker = c.taker;
        gAllHandsVisible = c.allHands ? 1 : 0;
        gSouthByComputer = c.southByComputer ? 1 : 0;
        LeaveStepSpeed(c.run);
        EXPECT_EQ(gPlaySpeed, c.speedAfter);
        EXPECT_EQ(gPaused, c.pausedAfter);
    }
    // These globals are shared with the other tests of the program, so they go back to their
    // resting values.
    gPlaySpeed = 0;
    gPaused = 0;
    gTaker = kNone;
    gAllHandsVisible = gSouthByComputer = 0;
}

// A bid or card made past the recorded ones marks the deal edited; in a
// studied deal the step speed gives way, so the computer plays on by itself.
TEST(LeaveStepSpeed, AMoveBeyondTheRecordOfAStudiedDeal)
{
    // The move at position 2 is the third one. With 2 recorded it goes beyond the record; with 5
    // it replays a move already there, and neither the edit state nor the speed may change.
    const struct {
        const char* name;
        bool card;
        bool fileMode;
        int recorded;  // moves recorded; the move is made at position 2
        int editAfter;
        int speedAfter;
    } kCases[] = {
        {"bid in a studied deal", false, true, 2, 2, 1},
        {"card in a studied deal", true, true, 2, 2, 1},
        {"bid in a game", false, false, 2, 2, 0},
        {"card in a game", true, false, 2, 2, 0},
        {"bid replayed as recorded", false, true, 5, 0, 0},
        {"card replayed as recorded", true, true, 5, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gDealFileMode = c.fileMode;
        gDealEditState = 0;
        gPlaySpeed = 0;
        gPaused = 1;
        // No taker yet does not hold the step speed, unlike kAllPassed in the test above.
        gTaker = kNoPlayer;
        gAllHandsVisible = gSouthByComputer = 0;
        gCurrentPlayer = kEast;
        if (c.card) {
            gChosenCard = {kHearts, 3, 0};
            // The record at position 2 matches the chosen card, so the replay rows really repeat
            // what was recorded.
            gPlayHistory[2] = {kEast, kHearts, 3, 0};
            gPlayPosition = 2;
            gPlayStepsRecorded = gPlayReplayLimit = c.recorded;
            RecordCardPlayed();
            // The count grows from 2 to 3 but stays 5 in a replay: going over a recorded move must
            // not cut off those after it.
            EXPECT_EQ(gPlayStepsRecorded, std::max(c.recorded, 3));
        } else {
            gChosenBid = {kBidPass, kNone};
            gBidRecords[2] = {kEast, kBidPass, kNone};
            gBidPosition = 2;
            gBidsRecorded = gBidReplayLimit = c.recorded;
            RecordChosenBid();
            EXPECT_EQ(gBidsRecorded, std::max(c.recorded, 3));
        }
        EXPECT_EQ(gDealEditState, c.editAfter);
        EXPECT_EQ(gPlaySpeed, c.speedAfter);
        // The pause set before the move is lifted only where the step speed gives way.
        EXPECT_EQ(gPaused, c.speedAfter == 1 ? 0 : 1);
    }
    gDealFileMode = false;
    gDealEditState = 0;
    gPlaySpeed = 0;
    gPaused = 0;
    gTaker = kNone;
    gBidsRecorded = gBidPosition = gBidReplayLimit = 0;
    gPlayStepsRecorded = gPlayPosition = gPlayReplayLimit = 0;
}

}  // namespace
