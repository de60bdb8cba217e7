// The gravity of each warning code and whether a gravity is shown.
#include <gtest/gtest.h>

#include "ai/bidding/user_move_warnings.h"
#include "engine/game_lifecycle.h"
#include "files/settings_keys.h"

namespace {

// The index in the array is the warning code, so the order of the entries is what is tested: codes
// 1 to 3 are critical, 4 to 6 strong and 7 to 9 weak.
TEST(UserMoveWarnings, EachCodeHasItsGravity)
{
    const int expected[] = {kWarningNone,   kWarningCritical, kWarningCritical, kWarningCritical, kWarningStrong,
                            kWarningStrong, kWarningStrong,   kWarningWeak,     kWarningWeak,     kWarningWeak};
    for (int code = 0; code < 10; ++code) EXPECT_EQ(GetWarningLevelOfCode(code), expected[code]) << code;
    // Codes outside the table, above or below it, count as weak rather than as no warning.
    EXPECT_EQ(GetWarningLevelOfCode(42), kWarningWeak);
    EXPECT_EQ(GetWarningLevelOfCode(-1), kWarningWeak);
}

TEST(UserMoveWarnings, AGravityIsShownBySettingOrByThePreparedGamesFile)
{
    // The settings and the prepared game's flags are globals shared with other tests, so they are
    // kept here and put back at the end.
    const bool saved[3] = {gShowWeakWarnings, gShowStrongWarnings, gShowCriticalWarnings};
    const std::uint8_t savedPrepared = gPreparedGame, savedHeader = gHeaderAllowWarnings;
    struct Case {
        bool weak, strong, critical;
        std::uint8_t prepared, header;
        // Level 0 means no warning and is false in every row, even with all three settings on.
        bool shown[4];   // by level 0-3
    } const cases[] = {
        {true, true, true, 0, 0, {false, true, true, true}},
        {false, true, false, 0, 0, {false, false, true, false}},
        {false, false, false, 0, 1, {false, false, false, false}},   // the header counts only in a prepared game
        {false, false, false, 1, 0, {false, false, false, false}},
        {false, false, false, 1, 1, {false, true, true, true}},
    };
    // With every setting off, the header's permission shows levels 1 to 3 only when the game is
    // also a prepared one; either flag alone shows nothing.
    for (const Case& c : cases) {
        gShowWeakWarnings = c.weak, gShowStrongWarnings = c.strong, gShowCriticalWarnings = c.critical;
        gPreparedGame = c.prepared, gHeaderAllowWarnings = c.header;
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(IsWarningLevelEnabled(level), c.shown[level])
                << "level " << level << " settings " << c.weak << c.strong << c.critical << " prepared " << int(c.prepared)
                << " header " << int(c.header);
    }
    // The loop uses EXPECT, which carries on after a failure, so this is reached even when a row
    // fails.
    gShowWeakWarnings = saved[0], gShowStrongWarnings = saved[1], gShowCriticalWarnings = saved[2];
    gPreparedGame = savedPrepared, gHeaderAllowWarnings = savedHeader;
}

}  // namespace
