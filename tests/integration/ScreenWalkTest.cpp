// Every screen of a played match, as the player meets it, through the screen check at the sizes
// of the phones the game is laid out for (16:9 to 20:9) and a small window.
#include <gtest/gtest.h>

#include <algorithm>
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
                               "match: innings break", "match: end box", "match: end box scorecard 1",
                               "match: end box scorecard 2", "match: end box scorecard 3", "match: end box scorecard 4"})
        EXPECT_NE(std::find(r.screens.begin(), r.screens.end(), screen), r.screens.end()) << screen << " never came";
    EXPECT_EQ(r.findings, 0) << out.str();
}

// The menu and economy panels through the same check. Their findings are printed for the panels'
// own work (the light buttons' white captions, the spin wheel's labels on pictures the check reads
// by their tint); the walk must reach and look at every one of them.
TEST(ScreenWalk, EveryMenuAndEconomyPanelIsLookedAt) {
    ScreenWalkOptions o;
    o.match = false;
    std::ostringstream out;
    const ScreenWalkResult r = WalkScreens(o, out);
    std::cout << out.str();
    EXPECT_EQ(out.str().find(": not built"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find(": no canvas"), std::string::npos) << out.str();
    for (const char* screen : {"menu: root", "menu: squad", "menu: options", "menu: stats", "splash", "economy: shop",
                               "economy: spin", "economy: daily", "economy: rewarded"})
        EXPECT_NE(std::find(r.screens.begin(), r.screens.end(), screen), r.screens.end()) << screen << " was not walked";
}
