// Leaving the step speed when a review has nothing left to step through.
#include <gtest/gtest.h>

#include "engine/deal_model.h"
#include "files/view_options.h"

namespace {

TEST(LeaveStepSpeed, OnlyAStepReviewOfATakenDealThatSouthPlaysHidden)
{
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
        gPaused = 0;
        gTaker = c.taker;
        gAllHandsVisible = c.allHands ? 1 : 0;
        gSouthByComputer = c.southByComputer ? 1 : 0;
        LeaveStepSpeed(c.run);
        EXPECT_EQ(gPlaySpeed, c.speedAfter);
        EXPECT_EQ(gPaused, c.pausedAfter);
    }
    gPlaySpeed = 0;
    gPaused = 0;
    gTaker = kNone;
    gAllHandsVisible = gSouthByComputer = 0;
}

}  // namespace
