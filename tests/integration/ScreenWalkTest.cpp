// Every screen of a played match, as the player meets it, through the screen check at the sizes
// of the phones the game is laid out for (16:9 to 20:9) and a small window.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "game/sim/ScreenWalk.h"

TEST(ScreenWalk, EveryScreenOfAPlayedMatchReadsAndPresses) {
    ScreenWalkOptions o;
    o.menus = o.economy = false;
    std::ostringstream out;
    const ScreenWalkResult r = WalkScreens(o, out);
    std::cout << out.str();
    for (const char* screen : {"match: pre-match summary", "match: toss call", "match: toss result", "match: intro box",
                               "match: batting controls", "match: bowling controls", "match: pause box", "match: bowling card 1",
                               "match: innings break", "match: end box"})
        EXPECT_NE(std::find(r.screens.begin(), r.screens.end(), screen), r.screens.end()) << screen << " never came";
    EXPECT_EQ(r.findings, 0) << out.str();
}
