// The card rules of a player who follows the suit led.
#pragma once

// In the FollowSuit situation: runs the follow list and chooses.
void RunFollowSuitRules();
