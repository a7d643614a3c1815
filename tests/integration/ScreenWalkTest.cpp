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

// The menu and economy panels through the same check, each as the player meets it: the daily
// reward claimed, the ads closed by their own close, every panel and box at every size.
TEST(ScreenWalk, EveryMenuAndEconomyPanelReadsAndPresses) {
    ScreenWalkOptions o;
    o.match = false;
    std::ostringstream out;
    const ScreenWalkResult r = WalkScreens(o, out);
    std::cout << out.str();
    for (const char* screen : {"menu: root", "menu: squad", "menu: options", "menu: stats", "menu: rate", "menu: broke", "splash",
                               "economy: shop", "economy: spin", "economy: spinprize", "economy: daily", "economy: daily claimed",
                               "economy: interstitial", "economy: interstitial closed", "economy: rewarded",
                               "economy: rewarded closed", "economy: chance"})
        EXPECT_NE(std::find(r.screens.begin(), r.screens.end(), screen), r.screens.end()) << screen << " was not walked";
    EXPECT_EQ(r.findings, 0) << out.str();
}
