/*
 * Checks that MAKELPARAM keeps a negative x through the sign-extending GET_X_LPARAM.
 */
#include "platform/platform.h"
#include <gtest/gtest.h>
TEST(Types, MakeLparamRoundTrip) { LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 7); EXPECT_EQ(GET_X_LPARAM(lp), -5); EXPECT_EQ(GET_Y_LPARAM(lp), 7); }
