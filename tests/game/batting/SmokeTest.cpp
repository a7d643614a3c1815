/*
 * Passes once BattingRig.h compiles and the test binary links and starts.
 */
#include <gtest/gtest.h>
#include "game/batting/BattingRig.h"
TEST(BattingSmoke, Links) { SUCCEED(); }
